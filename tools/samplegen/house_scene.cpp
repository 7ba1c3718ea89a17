/*
 * Turns a parsed house into files: its script is read into a scene, its textured shapes get their
 * coordinates, and the scene is saved beside its pictures. WriteSampleDocument drives the run
 * through HouseOfTable, BuildHouseScene and WritePictures in that order. Parsing and building come
 * before any writing, so a refused table or script leaves no file behind. A failure travels up as
 * false or an empty optional.
 */
#include "samplegen/house_scene.h"

#include "librarygen/preview_painter.h"
#include "librarygen/texture_painter.h"

#include "io/scene_file.h"
#include "scene/scene.h"
#include "scene/texture_mapping.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace samplegen {

namespace {

// Gives false so that a caller returning bool can report and leave in one statement; `error` may
// be null.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

QColor colourOf(const Triple &rgb) { return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2])); }

/// Every shape's own texture, then every face's, projected in its tiles.
void dressShapes(qv::Scene &scene)
{
    for (int m = scene.firstModel(); m >= 0; m = scene.nextModel(m)) {
        const auto shapeCount = int(scene.model(m)->shapes.size());
        for (int s = 0; s < shapeCount; ++s) {
            if (scene.textures().alive(scene.shape(m, s)->texture))
                qv::mapShapeTexture(scene, m, s);
            // Faces are looked at even when the shape has no live texture, since a face can carry
            // its own.
            const auto faceCount = int(scene.shape(m, s)->faces.size());
            for (int f = 0; f < faceCount; ++f)
                if (scene.textures().alive(scene.shape(m, s)->faces[std::size_t(f)].texture))
                    qv::mapFaceTexture(scene, m, s, f);
        }
    }
}

} // namespace

std::optional<qv::LoadedScript> BuildHouseScene(const SampleHouse &house, QString *error)
{
    QString why;
    std::optional<qv::LoadedScript> built = qv::readScript(house.script, QString(), &why);
    if (!built) {
        // The false from `fail` is dropped, as this function answers with an optional.
        fail(error, QStringLiteral("the script is refused: %1").arg(why));
        return std::nullopt;
    }
    // A script without a viewpoint leaves the scene's current view as the reader set it.
    if (built->viewpoint)
        built->scene->currentView = *built->viewpoint;
    dressShapes(*built->scene);
    return built;
}

bool WritePictures(const SampleHouse &house, const QString &shareFolder, QString *error)
{
    for (const TexturePicture &picture : house.pictures) {
        const QString path = QDir(shareFolder).filePath(picture.file);
        // The same file paints the same picture on every run.
        const QImage image = sora::librarygen::paintTexture(picture.recipe, picture.side, colourOf(picture.base),
                                                            colourOf(picture.accent),
                                                            sora::librarygen::seedOf(picture.file));
        // The file may name subfolders; a folder that cannot be made shows up as a failed save.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The format is named outright, so the suffix has no say in it; RGB888 drops any alpha.
        if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
            return fail(error, QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}

bool WriteSampleDocument(const QByteArray &table, const QString &documentPath, const QString &shareFolder,
                         const QString &comment, const QString &scriptPath, QString *error)
{
    const std::optional<SampleHouse> house = HouseOfTable(table, error);
    if (!house)
        return false;
    // A house without textures passes, as WritePictures then has nothing to loop over.
    if (!house->pictures.empty() && shareFolder.isEmpty())
        return fail(error, QStringLiteral("the table has textures: the share folder is wanted for their pictures"));
    const std::optional<qv::LoadedScript> built = BuildHouseScene(*house, error);
    if (!built)
        return false;
    if (!scriptPath.isEmpty()) {
        QDir().mkpath(QFileInfo(scriptPath).absolutePath());
        QFile out(scriptPath);
        // A short write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(house->script) != house->script.size())
            return fail(error, QStringLiteral("cannot write %1").arg(scriptPath));
    }
    if (!WritePictures(*house, shareFolder, error))
        return false;
    // The document comes last, so a picture that fails stops the run before it.
    QDir().mkpath(QFileInfo(documentPath).absolutePath());
    // The browser shows the house by its preview, drawn like the library's.
    const QImage preview = sora::librarygen::paintPreview(*built->scene, 128);
    return qv::saveSceneFile(documentPath, preview, *built->scene, 0, comment, 0, error, 2);
}

} // namespace samplegen
