/*
 * Turns a parsed library table into files under the share folder. generateLibrary walks the table
 * one kind of row at a time, and the small converters above it turn a row into the record, text or
 * picture that the writers take. Parts and samples take the longest path: the row becomes script
 * text, the script reader builds a scene from it, and makeItem adds the maker's data and view
 * before it paints the preview and saves. Owned folders have to be emptied before anything is
 * written. The first failure ends the run with a message, and files written before it stay on
 * disk.
 */
#include "librarygen/library_generator.h"

#include "librarygen/item_script.h"
#include "librarygen/preview_painter.h"
#include "librarygen/style_pack_painter.h"
#include "librarygen/texture_painter.h"

#include "io/scene_file.h"
#include "platform/colour_file.h"
#include "platform/colour_sample.h"
#include "platform/light_file.h"
#include "scene/lights.h"
#include "platform/texture_bank.h"
#include "io/script_reader.h"
#include "scene/scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace sora::librarygen {

namespace {

// Gives back false so that a caller can report and leave in one statement. A null `error` just
// drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed write leaves an
// earlier file as it was. The result of mkpath is not looked at, because a missing folder shows up
// as a failed open.
bool writeText(const QString &path, const QByteArray &bytes, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

// A null image counts as a failed write. The conversion to RGB888 drops any alpha channel before
// the picture is saved.
bool writeBmp(const QString &path, const QImage &image, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        return fail(error, QStringLiteral("cannot write %1").arg(path));
    return true;
}

/// The definition beside a style pack's picture (docs/formats/style-pack.md):
/// an exterior pack colours the walls and roofs, an interior one the floors
/// (the second colour) and the inner walls and ceilings (the first).
/// `base` scaled so that its largest component is `level` (black stays black).
qv::Rgb atLevel(const qv::Rgb &base, float level)
{
    // The largest component becomes `level` and the others keep their ratio to it: (0.8, 0.4, 0.2)
    // at 0.6 gives (0.6, 0.3, 0.15). Black has to leave early, since it would divide by zero.
    const float m = std::max({base.r, base.g, base.b});
    if (m == 0)
        return {};
    return {base.r / m * level, base.g / m * level, base.b / m * level};
}

/// A colour row as the colour dialog would keep it: ambient at 60 %,
/// reflection at 30 %, no emission; its sample painted as the dialog shows it.
qv::ColourFile colourFileOf(const ColourRow &row)
{
    qv::ColourFile file;
    qv::ColourRecord &r = file.record;
    // The colour comes first because ambient and reflection are worked out from it. The table's
    // percentages become fractions, so an opacity of 50 is stored as 0.5.
    r.colour = {float(row.colour.redF()), float(row.colour.greenF()), float(row.colour.blueF())};
    r.ambient = atLevel(r.colour, 0.6f);
    r.reflection = atLevel(r.colour, 0.3f);
    r.opacity = float(row.opacity / 100);
    r.highlight = float(row.highlight / 100);
    // Painted from the finished record, so this has to follow every field set above.
    file.picture = qv::paintColourSample(r, QSize(64, 64));
    file.name = row.name;
    return file;
}

/// A light row as the light dialog would keep it: the colour twice, a
/// parallel light's position the unit vector of its angles, switched on.
qv::Light lightOf(const LightRow &row)
{
    qv::Light light;
    qv::LightRecord &r = light.record;
    r.colour = r.secondColour = {float(row.colour.redF()), float(row.colour.greenF()), float(row.colour.blueF())};
    r.ambient = float(row.ambient / 100);
    r.elevation = float(row.elevation);
    r.direction = qv::foldedDirection(float(row.direction));
    r.spotAngle = float(row.spotAngle);
    r.type = row.type;
    // A parallel light ignores the place in its row. The other types need one, and readLight
    // refuses their rows without it.
    r.position = row.type == 0 ? qv::lightAngleVector(r.elevation, r.direction)
                               : qv::Vec3{float(row.position[0]), float(row.position[1]), float(row.position[2])};
    light.name = row.name;
    light.on = true;
    return light;
}

// The folder in the file's path decides the kind: "Changer/外装/a.bmp" is exterior, and a path with
// any other start is interior. The accent is not written here; it goes to the painter of the
// picture only.
QByteArray stylePackDefinition(const StylePackRow &pack)
{
    const auto rgb = [](const QColor &c) { return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()); };
    const bool exterior = pack.file.startsWith(QStringLiteral("Changer/外装/"));
    QString text = QStringLiteral("soraberuta style pack 1\nkind %1\n").arg(exterior ? "exterior" : "interior");
    if (exterior) {
        text += QStringLiteral("colour *外壁 %1\n").arg(rgb(pack.wall));
        text += QStringLiteral("colour *屋根 %1\n").arg(rgb(pack.trim));
    } else {
        for (const char *floor : {"*インテリア", "*床"})
            text += QStringLiteral("colour %1 %2\n").arg(QString::fromUtf8(floor), rgb(pack.trim));
        for (const char *wall : {"*内壁", "*天井"})
            text += QStringLiteral("colour %1 %2\n").arg(QString::fromUtf8(wall), rgb(pack.wall));
    }
    return text.toUtf8();
}

/// The settings file text: one section per key, in the order first named.
QByteArray settingsText(const QList<SettingRow> &rows)
{
    // The sections are collected first so that scattered rows end up together: rows for A, B and A
    // give one [A] with two entries, then [B].
    QStringList sections;
    for (const SettingRow &row : rows) {
        if (!sections.contains(row.section))
            sections << row.section;
    }
    QString text = QStringLiteral("; The machine-wide settings of the starter library, made at build time.\n"
                                  "; Relative folders count from this file's folder.\n");
    for (const QString &section : sections) {
        text += QStringLiteral("\n[%1]\n").arg(section);
        for (const SettingRow &row : rows) {
            if (row.section != section)
                continue;
            QString value = row.value;
            // One blank at either end is written as "\s", so " a " becomes "\sa\s". The table
            // reader refuses setting rows with a backslash, so this mark cannot be mixed up with
            // the value's own text.
            if (value.startsWith(QLatin1Char(' ')))
                value.replace(0, 1, QStringLiteral("\\s"));
            if (value.endsWith(QLatin1Char(' ')))
                value.replace(value.size() - 1, 1, QStringLiteral("\\s"));
            // The letter before the colon tells the value's type: an integer row gives "name=i:5",
            // a text row "name=s:5".
            text += QStringLiteral("%1=%2:%3\n").arg(row.name, QLatin1String(row.integer ? "i" : "s"), value);
        }
    }
    return text.toUtf8();
}

/// The first field of a "tabname.txt": quoted when it holds a comma or a quote.
QByteArray captionText(const QString &caption)
{
    // Quotes inside the caption are removed, not doubled, before the outer pair is added: a
    // caption of a,"b" is written as "a,b".
    if (caption.contains(QLatin1Char(',')) || caption.contains(QLatin1Char('"')))
        return (QLatin1Char('"') + QString(caption).remove(QLatin1Char('"')) + QStringLiteral("\"\n")).toUtf8();
    return (caption + QLatin1Char('\n')).toUtf8();
}

/// The eye of a sample document: from the front left and above, far enough
/// back to see the whole scene.
qv::ViewRecord sampleView(const qv::Scene &scene)
{
    qv::ViewRecord view;
    const qv::Aabb box = scene.worldBounds(0);
    const qv::Vec3 centre = (box.min + box.max) * 0.5f;
    // Half the diagonal of the scene's box, but at least 1000, so that a tiny scene does not pull
    // the eye right up to it.
    const float radius = std::max(qv::length(box.max - box.min) * 0.5f, 1000.f);
    view.direction = qv::normalized(qv::Vec3{0.55f, 0.8f, -0.45f});
    // Dividing by 360 turns the field of view into half its angle in radians. At 90 degrees the
    // tangent is 1 and the distance equals the radius; a narrower view moves the eye further back.
    view.distance = radius / std::tan(float(M_PI) * view.fieldOfView / 360.f);
    view.eye = centre - view.direction * view.distance;
    return view;
}

// Builds the scene in memory and saves it last, so a refused script or a missing group leaves no
// file for this row.
bool makeItem(const LibraryTable &table, const ItemRow &item, const QString &path, QString *error)
{
    QString why;
    const std::optional<qv::LoadedScript> built = qv::readScript(itemScript(table, item), QString(), &why);
    if (!built)
        return fail(error, QStringLiteral("%1 (row %2): the script is refused: %3").arg(item.file).arg(item.line).arg(why));
    qv::Scene &scene = *built->scene;
    // Part 0 is the root; its first child is the top part that the script opens with. -1 stands
    // for a scene without one.
    const int top = scene.part(0) && !scene.part(0)->children.empty() ? scene.part(0)->children.front() : -1;
    if (top < 0)
        return fail(error, QStringLiteral("%1: nothing was built").arg(item.file));
    // The maker has a field of its own, while the other attributes are packed into one fixed-width
    // text. Both are attached to the model of the top part, so a part without a model is an error
    // here.
    if (!item.attributes.isEmpty()) {
        qv::Attribute attribute;
        attribute.maker = item.attributes.value(QStringLiteral("maker"));
        attribute.text = attributeText(item.attributes);
        attribute.tally = 1;
        const int model = scene.part(top)->model;
        if (model < 0 || !scene.attachAttribute(model, scene.createAttribute(attribute)))
            return fail(error, QStringLiteral("%1: the maker's data has no group to go with").arg(item.file));
    }
    // Set before the preview and the save, since both are handed this scene.
    if (item.sample)
        scene.currentView = sampleView(scene);
    const QImage preview = paintPreview(scene, item.preview);
    // A part file (.v3i) holds the part with everything below it; a
    // document (.qrm) the whole scene, here that one part.
    const int level = item.file.endsWith(QLatin1String(".v3i")) ? top : 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!qv::saveSceneFile(path, preview, scene, level, item.comment, 0, &why))
        return fail(error, QStringLiteral("%1: %2").arg(item.file, why));
    return true;
}

} // namespace

// Cutting and then padding makes each field exactly its width, so the fields start at 0, 48, 96
// and 112 and the text is 256 characters long. A missing attribute becomes blanks. Changing a
// width or the order shifts the fields behind it.
QString attributeText(const QMap<QString, QString> &attributes)
{
    static constexpr std::array<std::pair<const char *, int>, 4> fields{
        {{"name", 48}, {"model", 48}, {"price", 16}, {"remark", 144}}};
    QString text;
    for (const auto &[key, width] : fields)
        text += attributes.value(QLatin1String(key)).left(width).leftJustified(width, QLatin1Char(' '));
    return text;
}

bool generateLibrary(const LibraryTable &table, const QString &shareFolder, QString *error)
{
    const QString root = QDir::cleanPath(shareFolder) + QLatin1Char('/');
    // Done before any writing, or it would delete new files. A folder that does not exist yet
    // counts as removed, so a first run passes.
    for (const QString &owned : table.ownedFolders) {
        if (!QDir(root + owned).removeRecursively())
            return fail(error, QStringLiteral("cannot empty %1").arg(root + owned));
    }
    // A table without settings leaves an existing settings.ini alone.
    if (!table.settings.isEmpty() && !writeText(root + QStringLiteral("settings.ini"), settingsText(table.settings), error))
        return false;
    for (const FolderRow &folder : table.folders) {
        if (!QDir().mkpath(root + folder.path))
            return fail(error, QStringLiteral("cannot make %1").arg(root + folder.path));
        // The table reader makes folder paths end in "/", so the file name can be added directly.
        // A folder without a caption is still made, just without this file.
        if (!folder.caption.isEmpty()
            && !writeText(root + folder.path + QStringLiteral("tabname.txt"), captionText(folder.caption), error))
            return false;
    }
    for (const ItemRow &item : table.items) {
        if (!makeItem(table, item, root + item.file, error))
            return false;
    }
    for (const TextureRow &texture : table.textures) {
        // The seed is taken from the file path, so moving a row within the table does not alter
        // it, but renaming the file may.
        const QImage picture = paintTexture(texture.recipe, texture.size, texture.base, texture.accent, seedOf(texture.file));
        if (!texture.bank) {
            if (!writeBmp(root + texture.file, picture, error))
                return false;
            continue;
        }
        qv::TextureBank bank;
        bank.picture = picture;
        bank.info.sizeMode = texture.sizeMode;
        bank.info.width = texture.width;
        bank.info.height = texture.height;
        bank.info.objectIndex = texture.target;
        bank.info.methodIndex = texture.method;
        bank.info.directionIndex = texture.direction;
        bank.info.fixedFlags = std::uint32_t(texture.fixed);
        bank.info.flags = std::uint32_t(texture.flags);
        // The price is stored as a 32-bit integer and the rest as text. The conversion needs no
        // check here, because the table reader has refused prices that are not whole numbers.
        for (auto it = texture.attributes.cbegin(); it != texture.attributes.cend(); ++it) {
            if (it.key() == QStringLiteral("金額"))
                bank.attributes[it.key()] = std::int32_t(it.value().toInt());
            else
                bank.attributes[it.key()] = it.value();
        }
        QDir().mkpath(QFileInfo(root + texture.file).absolutePath());
        QString why;
        if (!qv::writeTextureBank(root + texture.file, bank, &why))
            return fail(error, QStringLiteral("%1: %2").arg(texture.file, why));
    }
    for (const ColourRow &row : table.colours) {
        QDir().mkpath(QFileInfo(root + row.file).absolutePath());
        QString why;
        if (!qv::writeColourFile(root + row.file, colourFileOf(row), &why))
            return fail(error, QStringLiteral("%1: %2").arg(row.file, why));
    }
    // Each turn takes a run of rows with the same file and writes them as one light file: files a,
    // a, b give a run of rows 0 and 1, then one of row 2. The inner loop always takes at least the
    // row at `first`, so the outer one moves on. A file split over two runs would have its first
    // lights overwritten; the table reader refuses such a table.
    for (qsizetype first = 0; first < table.lights.size();) {
        const QString &file = table.lights[first].file;
        std::vector<qv::Light> lights;
        qsizetype next = first;
        for (; next < table.lights.size() && table.lights[next].file == file; ++next)
            lights.push_back(lightOf(table.lights[next]));
        QDir().mkpath(QFileInfo(root + file).absolutePath());
        QString why;
        if (!qv::writeLightFile(root + file, lights, &why))
            return fail(error, QStringLiteral("%1: %2").arg(file, why));
        first = next;
    }
    for (const BackgroundRow &back : table.backgrounds) {
        if (!writeBmp(root + back.file, paintBackground(back.recipe, back.size, seedOf(back.file)), error))
            return false;
    }
    for (const StylePackRow &pack : table.stylePacks) {
        if (!writeBmp(root + pack.file, paintStylePack(pack.recipe, pack.size, {pack.wall, pack.trim, pack.accent}), error))
            return false;
        // The definition sits beside the picture under the same base name. completeBaseName cuts
        // only the last ending, so "a.b.bmp" gives "a.b.qsp".
        const QFileInfo picture(root + pack.file);
        if (!writeText(picture.dir().filePath(picture.completeBaseName() + QStringLiteral(".qsp")),
                       stylePackDefinition(pack), error))
            return false;
    }
    return true;
}

} // namespace sora::librarygen
