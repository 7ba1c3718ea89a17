#pragma once
// Documents (.qrm) and part files (.v3i): a BMP preview picture followed by
// the engine's data in checksummed chunks. docs/formats/document.md gives the
// exact layout.

#include "scene/scene.h"

#include <QImage>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

/// What a file holds: a whole scene, or one part with everything below it.
enum class SceneFileKind : int { Document = 1, PartFile = 2 };

/// Format version this engine writes; files of a higher version are refused.
/// Version 2 packs the polyhedrons' meshes; version 3 keeps the linked files
/// of the attribute records in the records themselves (earlier versions in a
/// chunk of their own). Files of versions 1 and 2 are read as well.
inline constexpr std::uint32_t kSceneFileVersion = 3;

/// Byte size of the BMP picture at the start of the device (its header's
/// file-size field), or nullopt when the device does not start with a BMP
/// that fits in it. The device's position is kept.
std::optional<qint64> bmpPreviewSize(QIODevice &device);
std::optional<qint64> bmpPreviewSize(const QString &path);

/// Writes the engine data after the preview picture that the file at `path`
/// already holds (its first `previewSize` bytes); anything after the picture
/// is cut off first. Saving a level other than 0 writes a part file of that
/// part's subtree, the level part becoming the file's root. With a
/// `previewSize` of 0 the file is written from scratch (created if missing).
/// `unit` is the display unit code kept with the document. False on any
/// failure, with a message in `error` when given.
bool appendSceneData(const QString &path, const Scene &scene, int level, const QString &comment,
                     qint64 previewSize, int flags, QString *error, int unit = 0);

/// Writes the engine data (no preview) to an open device at its position,
/// in format `version` (1 stores meshes as they are, for older programs).
bool writeSceneData(QIODevice &device, const Scene &scene, int level, const QString &comment,
                    int flags, QString *error, int unit = 0, std::uint32_t version = kSceneFileVersion);

/// Saves `preview` as BMP followed by the engine data into a temporary file
/// beside `target`, which replaces `target` only when all was written; on
/// failure `target` is left as it was. A null preview is saved as a 1x1
/// white picture.
bool saveSceneFile(const QString &target, const QImage &preview, const Scene &scene, int level,
                   const QString &comment, int flags, QString *error, int unit = 0);

/// The content of a document or part file.
struct LoadedFile {
    std::unique_ptr<Scene> scene;
    SceneFileKind kind = SceneFileKind::Document;
    QString comment;
    int flags = 0;
    int unit = 0;         ///< display unit code
    int level = 0;        ///< index the saved part had in its scene
    QString levelName;    ///< name of the saved part
};

/// Reads the engine data that starts at `dataOffset` (the preview's size)
/// into a new scene. Nothing is returned unless the whole file is sound:
/// a damaged, truncated or newer file gives nullopt and a message in `error`.
std::optional<LoadedFile> readSceneFile(const QString &path, qint64 dataOffset, QString *error);

/// The comment of the document or part file at `path` whose engine data
/// starts at `dataOffset`, read from its INFO chunk alone: the other chunks
/// are passed over unread. nullopt with a message in `error` when the header
/// or the INFO chunk is missing, damaged or of a newer version.
std::optional<QString> readSceneComment(const QString &path, qint64 dataOffset, QString *error);

/// Parses engine data held in memory (from the magic on).
std::optional<LoadedFile> readSceneData(const char *data, std::size_t size, QString *error);

} // namespace qv
