/*
 * Looks at the file an output command is about to write and puts the new content in place without
 * exposing a half-written one. Both writers go through QSaveFile, which collects the data in a
 * temporary file and gives it the target's name only in commit(). Each step that fails returns
 * before that commit, with the reason passed on when the caller supplied an error string.
 */
#include "output/output_file.h"
#include "core/basics/file_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace sora {

QString OutputWorkFolderPattern(const QString &tempFolder, const QString &name)
{
    const QString base = tempFolder.isEmpty() ? QDir::tempPath() : tempFolder;
    return QDir(base).filePath(name + QStringLiteral("-XXXXXX"));
}

OutputTarget outputTargetState(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return OutputTarget::Missing;
    // A file whose owner may not write it is read-only for everyone, the
    // administrator included.
    const bool marked = !(info.permissions() & QFile::WriteOwner);
    // A folder at the chosen name also counts as read-only, since no file can be written over it.
    return info.isWritable() && !marked && !info.isDir() ? OutputTarget::Writable : OutputTarget::ReadOnly;
}

ImageFileKind imageFileKindForName(const QString &path)
{
    // Only the part after the last dot counts: "plan.png.JPG" gives "jpg" and so JPEG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return ImageFileKind::Jpeg;
    if (suffix == QLatin1String("png"))
        return ImageFileKind::Png;
    return ImageFileKind::Bmp;
}

const char *imageFormatName(ImageFileKind kind)
{
    switch (kind) {
    case ImageFileKind::Jpeg: return "JPEG";
    case ImageFileKind::Png: return "PNG";
    case ImageFileKind::Bmp: break;
    }
    return "BMP";
}

bool writeImageFile(const QImage &image, const QString &path, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("描画した画像がありません。"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(FileDeviceErrorReason(file));
    const ImageFileKind kind = imageFileKindForName(path);
    QImageWriter writer(&file, imageFormatName(kind));
    if (kind == ImageFileKind::Jpeg)
        writer.setQuality(100);
    // JPEG and BMP carry no alpha: a picture with one is flattened first.
    const QImage written = kind == ImageFileKind::Png ? image : image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(written)) {
        file.cancelWriting();
        // The device's own error, such as a full disk, says more than the writer's failure, so it
        // is preferred when there is one.
        return fail(file.error() != QFileDevice::NoError ? FileDeviceErrorReason(file)
                                                        : QStringLiteral("画像を書き出せませんでした。"));
    }
    if (!file.commit())
        return fail(FileDeviceErrorReason(file));
    return true;
}

bool replaceFileWith(const QString &source, const QString &target, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(FileDeviceErrorReason(in));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(FileDeviceErrorReason(out));
    // Copying in blocks of 1 MiB keeps memory use small however long the movie or picture is.
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        // An empty block alone is no failure; only together with a read error does it end the
        // copy.
        if (block.isEmpty() && in.error() != QFile::NoError) {
            out.cancelWriting();
            return fail(FileDeviceErrorReason(in));
        }
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            return fail(FileDeviceErrorReason(out));
        }
    }
    in.close();
    if (!out.commit())
        return fail(FileDeviceErrorReason(out));
    // The target is complete by now, so the result is true even if the source cannot be removed.
    QFile::remove(source);
    return true;
}

} // namespace sora
