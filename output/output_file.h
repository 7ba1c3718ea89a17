#pragma once
// What every output command does with the file the user chose: look at what
// is there already, and write the new file beside it before it takes the
// name, so that a failed write keeps the old file.

#include <QImage>
#include <QString>

namespace sora {

/// The pattern of a temporary folder of one output command's own, named
/// after `name`, in the run's temp folder `tempFolder` (the system's when
/// that is empty): for QTemporaryDir, so that no command shares its files.
QString OutputWorkFolderPattern(const QString &tempFolder, const QString &name);

/// What lies at a chosen name: a file its owner may not write counts as
/// read-only, whoever runs the program.
enum class OutputTarget { Missing, ReadOnly, Writable };
OutputTarget outputTargetState(const QString &path);

/// The writer an image file gets by its name's suffix, whatever its case:
/// "jpg" and "jpeg" JPEG, "png" PNG, anything else BMP.
enum class ImageFileKind { Bmp, Jpeg, Png };
ImageFileKind imageFileKindForName(const QString &path);
/// The Qt image format name of a kind ("BMP", "JPEG", "PNG").
const char *imageFormatName(ImageFileKind kind);

/// Writes `image` to `path` in the format its name asks for (JPEG at
/// quality 100) through a temporary file beside it that is renamed over it.
/// False, with the old file untouched and `error` set, when it failed.
bool writeImageFile(const QImage &image, const QString &path, QString *error = nullptr);

/// Moves the finished file `source` onto `target`, replacing what is there
/// only once the move can succeed: the data is first copied beside the
/// target and then renamed over it. `source` is removed afterwards. False,
/// with the old target untouched and `error` set, when it failed.
bool replaceFileWith(const QString &source, const QString &target, QString *error = nullptr);

} // namespace sora
