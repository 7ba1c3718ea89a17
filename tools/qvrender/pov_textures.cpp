/*
 * Gathers the pictures a snapshot names into one folder under short generated names, which the
 * scene text can then use in place of the original paths. Material pictures pass through a map
 * from source path to placed name; the background picture is handled separately afterwards. A
 * picture that fails leaves an empty name and adds a line to the problems, and the work goes on
 * with the next one.
 */
#include "pov_textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <map>

namespace qvrender {

namespace {

// The comparison is case-sensitive, so the caller lowers the suffix first: photo.JPG arrives here
// as jpg and matches.
bool povReads(const QString &suffix)
{
    static const QStringList kSuffixes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("gif"), QStringLiteral("tga")};
    return kSuffixes.contains(suffix);
}

} // namespace

PovTextures preparePovTextures(const qv::RaytraceSnapshot &snapshot, const QString &workFolder)
{
    PovTextures result;
    result.files.resize(snapshot.materials.size());
    std::map<QString, QString> placed; // picture path -> name in the work folder, empty when unusable
    const QDir folder(workFolder);
    for (std::size_t i = 0; i < snapshot.materials.size(); ++i) {
        const QString &picture = snapshot.materials[i].texture;
        if (picture.isEmpty())
            continue;
        // Failed pictures are in the map too, with an empty name, so a bad file shared by several
        // materials is tried and reported once.
        if (const auto known = placed.find(picture); known != placed.end()) {
            result.files[i] = known->second;
            continue;
        }
        const QString suffix = QFileInfo(picture).suffix().toLower();
        // The map's size counts the distinct pictures met so far, failed ones included, so no two
        // share a number: materials using a.png, a.png and b.bmp get texture0.png, texture0.png
        // and texture1.png.
        const QString base = QStringLiteral("texture%1").arg(placed.size());
        QString name;
        if (povReads(suffix)) {
            name = base + QLatin1Char('.') + suffix;
            if (!QFile::copy(picture, folder.filePath(name))) {
                result.problems << QStringLiteral("%1: cannot be copied").arg(picture);
                name.clear();
            }
        } else {
            const QImage image(picture);
            name = base + QStringLiteral(".png");
            if (image.isNull()) {
                result.problems << QStringLiteral("%1: cannot be read").arg(picture);
                name.clear();
            } else if (!image.save(folder.filePath(name), "PNG")) {
                result.problems << QStringLiteral("%1: cannot be converted").arg(picture);
                name.clear();
            }
        }
        placed.emplace(picture, name);
        result.files[i] = name;
    }
    const QString &background = snapshot.background.picture;
    if (!background.isEmpty()) {
        const QImage image(background);
        const QString name = QStringLiteral("background.png");
        if (image.isNull())
            result.problems << QStringLiteral("%1: cannot be read").arg(background);
        else if (!image.save(folder.filePath(name), "PNG"))
            result.problems << QStringLiteral("%1: cannot be converted").arg(background);
        else {
            result.background = name;
            result.backgroundSize = image.size();
        }
    }
    return result;
}

} // namespace qvrender
