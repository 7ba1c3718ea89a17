/*
 * Supplies a VRML output with its background texture and its option value. The texture is found
 * through the engine's background settings and then either copied byte for byte or decoded and
 * encoded again; the option comes from the stored settings first and from the engine second.
 */
#include "output/vrml_output_support.h"

#include "core/settings/environment_settings.h"
#include "core/settings/registry_key.h"
#include "output/output_file.h"

#include "qvi.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace sora {

namespace {

/// The file `source` written again whole at `target`, replacing it only once complete.
bool copyWhole(const QString &source, const QString &target)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). Each early
    // return therefore drops the partial copy and leaves an existing target as it was.
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

} // namespace

QString Mai_CopyBackImage(const QString &texpath, int AscOption, int format)
{
    int useImage = 0, fitMode = 0;
    QString imageName, picture;
    Qvi_GetBackInfo(useImage, fitMode, imageName);
    if (useImage != 1 || imageName.isEmpty() || Qvi_FindFile(imageName, picture) != 0)
        return {};
    QString suffix;
    switch (format) {
    case VrmlTextureJpeg: suffix = QStringLiteral(".jpg"); break;
    case VrmlTextureBmp: suffix = QStringLiteral(".bmp"); break;
    case VrmlTexturePng: suffix = QStringLiteral(".png"); break;
    default: return {};
    }
    // Only the last extension is dropped, so "sky.v2.png" written as JPEG becomes "sky.v2.jpg".
    const QString base = AscOption != 0 ? QStringLiteral("qrtex_bk") : QFileInfo(picture).completeBaseName();
    const QString target = (texpath.endsWith(u'/') ? texpath : texpath + u'/') + base + suffix;

    QImageReader reader(picture);
    // A BMP goes as it is; any other picture is converted, so that the
    // file's contents are what its name says.
    if (format == VrmlTextureBmp && reader.format() == "bmp")
        return copyWhole(picture, target) ? target : QString();
    const QImage image = reader.read();
    if (image.isNull() || !writeImageFile(image, target))
        return {};
    return target;
}

int Mai_GetVRMLOption()
{
    const RegistryKey environment(QLatin1String(env::Key));
    // What counts is whether a value is present: a stored 0 is returned as it is and does not fall
    // through to the engine's default.
    if (const std::optional<int> stored = environment.readInt(QLatin1String(env::VRMLOutput.name)))
        return *stored;
    int option = 0;
    Qvi_GetVRMLOption(1, option);
    return option;
}

} // namespace sora
