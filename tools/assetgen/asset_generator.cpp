/*
 * Each table row becomes named blobs of bytes in memory, and only writeRows puts them on disk.
 * writeAll and writeThemeIcons split the table between them by kind and pass their rows to
 * writeRows, which calls build for one row and writes its files before it turns to the next. build
 * checks size, recipe and suffix, then renders and encodes; theme icons branch off to
 * buildThemeIcon, which may borrow another row's drawing. Colours come from the table's palette,
 * so the table must be parsed before anything is built.
 */
#include "asset_generator.h"

#include "button_face.h"
#include "icon_file.h"
#include "picture_recipe.h"
#include "sound_recipe.h"
#include "wav_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace sora::assetgen {

namespace {

QString suffixOf(const QString &name) { return QFileInfo(name).suffix().toLower(); }

// Cuts off just the suffix and keeps the dot, so "icons/app.ico" becomes "icons/app." and then
// "icons/app.png".
QString pngTwinName(const QString &name) { return name.left(name.size() - QFileInfo(name).suffix().size()) + QStringLiteral("png"); }

// "WxH" or "WxH:16,32,48": the canvas and the icon sizes.
bool parseIconSize(const QString &text, QSize &canvas, QList<int> &sizes,
                   const QList<int> &defaults = AssetGenerator::defaultIconSizes())
{
    // "48x48:16,32" gives the canvas 48x48 and the sizes 16 and 32; without a colon the defaults
    // stand. A second colon is an error.
    const QStringList parts = text.split(u':');
    if (parts.size() > 2 || !parseCanvasSize(parts[0], canvas))
        return false;
    sizes = defaults;
    if (parts.size() == 2) {
        sizes.clear();
        // An empty entry fails toInt, so "48x48:" and "48x48:16,,32" are rejected rather than
        // falling back to the defaults.
        for (const QString &s : parts[1].split(u',')) {
            bool ok = false;
            const int size = s.toInt(&ok);
            if (!ok || size < 1 || size > 256)
                return false;
            sizes << size;
        }
    }
    // Callers rely on a non-empty list: build takes the maximum of the sizes without checking
    // again.
    return !sizes.isEmpty();
}

QByteArray encodePicture(const QImage &image, const QString &suffix)
{
    QImage out = image;
    if (suffix != QLatin1String("png")) {
        // BMP and JPEG keep no transparency: what is see-through lies on white.
        out = QImage(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        // The painter lives only in this block, so painting has ended before the image is saved
        // below.
        QPainter p(&out);
        p.drawImage(0, 0, image);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The suffix arrives in lower case. "jpg" is mapped to Qt's name "JPEG"; the others are just
    // upper-cased, "bmp" to "BMP".
    out.save(&buffer, suffix == QLatin1String("jpg") ? "JPEG" : suffix.toLatin1().toUpper().constData());
    return data;
}

QString themeIconName(int size, const QString &name) { return QStringLiteral("hicolor/%1x%1/").arg(size) + name; }

const QLatin1String kDrawnAs("as ");

} // namespace

// Works from name, kind and size alone, without parsing the recipe, so a name listed here does not
// mean that build will succeed. Names and order must be kept in step with build and buildThemeIcon
// by hand. A theme row with a bad size yields an empty list.
QStringList AssetGenerator::outputNames(const AssetRow &row)
{
    if (row.kind == AssetKind::ThemeIcon) {
        QSize canvas;
        QList<int> sizes;
        if (!parseIconSize(row.size, canvas, sizes, defaultThemeIconSizes()))
            return {};
        QStringList names;
        for (int size : sizes)
            names << themeIconName(size, row.name);
        return names;
    }
    if (row.kind == AssetKind::Icon)
        return {row.name, pngTwinName(row.name)};
    if (row.kind == AssetKind::Colour)
        return {};
    if (row.kind == AssetKind::Button) {
        QStringList names;
        for (ButtonState state : kButtonStates)
            names << buttonFaceName(row.name, state);
        return names;
    }
    return {row.name};
}

// New files are appended to `files`, and the checks come before the first append, so a row that
// fails adds nothing.
bool AssetGenerator::build(const AssetRow &row, QList<GeneratedFile> &files, QString &error) const
{
    const QString suffix = suffixOf(row.name);
    switch (row.kind) {
    case AssetKind::Colour:
        // A colour row is a success that makes no file.
        return true;
    case AssetKind::Sound: {
        int rate = 0;
        if (suffix != QLatin1String("wav")) {
            error = QStringLiteral("a sound is written as .wav");
            return false;
        }
        if (!parseSampleRate(row.size, rate)) {
            error = QStringLiteral("a sound's size is its sample rate, \"22050Hz\" for example");
            return false;
        }
        SoundRecipe recipe;
        if (!recipe.parse(row.recipe, error))
            return false;
        // The rate that renders the samples must also be the one handed to the encoder, or the
        // sound would play at the wrong speed.
        files << GeneratedFile{row.name, encodeWav(recipe.render(rate), rate)};
        return true;
    }
    case AssetKind::ThemeIcon:
        return buildThemeIcon(row, files, error);
    case AssetKind::Picture:
    case AssetKind::Cursor:
    case AssetKind::Icon:
    case AssetKind::Button:
        break;
    }

    QSize canvas;
    QList<int> iconSizes;
    // Only an icon may carry a size list here: "32x32:16" on a cursor, picture or button row is a
    // bad size.
    const bool sizeOk = row.kind == AssetKind::Icon ? parseIconSize(row.size, canvas, iconSizes) : parseCanvasSize(row.size, canvas);
    if (!sizeOk) {
        error = QStringLiteral("bad size \"%1\"").arg(row.size);
        return false;
    }
    PictureRecipe recipe;
    // Parsed once against the table's canvas; the icon branch below renders the same recipe at
    // several other sizes.
    if (!recipe.parse(row.recipe, canvas, m_table.palette(), error))
        return false;

    const bool pictureFormat = suffix == QLatin1String("bmp") || suffix == QLatin1String("png") || suffix == QLatin1String("jpg");
    if (row.kind == AssetKind::Picture) {
        if (!pictureFormat) {
            error = QStringLiteral("a picture is written as .bmp, .png or .jpg");
            return false;
        }
        files << GeneratedFile{row.name, encodePicture(recipe.render(canvas), suffix)};
        return true;
    }
    if (row.kind == AssetKind::Button) {
        if (!pictureFormat) {
            error = QStringLiteral("a button is written as .bmp, .png or .jpg");
            return false;
        }
        ButtonColours colours;
        QString missing;
        // The bar colours are looked up for button rows only, so a table without buttons need not
        // define them.
        if (!ButtonColours::fromPalette(m_table.palette(), colours, missing)) {
            error = QStringLiteral("a button needs the colour %1").arg(missing);
            return false;
        }
        // One rendering serves all four faces, which therefore differ only in what
        // composeButtonFace does to it.
        const QImage glyph = recipe.render(canvas);
        for (ButtonState state : kButtonStates)
            files << GeneratedFile{buttonFaceName(row.name, state), encodePicture(composeButtonFace(glyph, state, colours), suffix)};
        return true;
    }
    if (row.kind == AssetKind::Cursor) {
        if (suffix != QLatin1String("cur") || canvas.width() > 256 || canvas.height() > 256) {
            error = QStringLiteral("a cursor is written as .cur, at most 256 pixels");
            return false;
        }
        // toPoint rounds to the nearest pixel: a hotspot of (7.6, 3.2) becomes (8, 3).
        const QPoint hotspot = recipe.hotspot().toPoint();
        files << GeneratedFile{row.name, encodeCur(recipe.render(canvas), hotspot)};
        return true;
    }
    // Only icons get this far, the other kinds having returned above. The canvas must be square
    // because each image is rendered as size x size.
    if (suffix != QLatin1String("ico") || canvas.width() != canvas.height()) {
        error = QStringLiteral("an icon is written as .ico from a square canvas");
        return false;
    }
    QList<QImage> images;
    for (int size : iconSizes)
        images << recipe.render(QSize(size, size));
    // With the default sizes this is 256, wherever the largest stands in the list.
    const int largest = *std::max_element(iconSizes.cbegin(), iconSizes.cend());
    files << GeneratedFile{row.name, encodeIco(images)};
    files << GeneratedFile{pngTwinName(row.name), encodePicture(recipe.render(QSize(largest, largest)), QStringLiteral("png"))};
    return true;
}

// Returns a pointer into the table's own rows, good only while the table is unchanged. Theme icons
// are passed over, so one cannot be drawn as another and references never chain. That test also
// excludes the row itself when it comes as a copy, as from writeThemeIcons, where the addresses
// differ.
const AssetRow *AssetGenerator::drawnAs(const AssetRow &row) const
{
    const QString name = row.recipe.mid(kDrawnAs.size()).trimmed();
    for (const AssetRow &other : m_table.rows()) {
        if (&other != &row && other.kind != AssetKind::ThemeIcon && other.name.compare(name, Qt::CaseInsensitive) == 0)
            return &other;
    }
    return nullptr;
}

bool AssetGenerator::buildThemeIcon(const AssetRow &row, QList<GeneratedFile> &files, QString &error) const
{
    QSize canvas;
    QList<int> sizes;
    if (suffixOf(row.name) != QLatin1String("png")) {
        error = QStringLiteral("a theme icon is written as .png");
        return false;
    }
    if (!parseIconSize(row.size, canvas, sizes, defaultThemeIconSizes())) {
        error = QStringLiteral("bad size \"%1\"").arg(row.size);
        return false;
    }
    QString recipeText = row.recipe;
    // The model supplies canvas and recipe, while the output sizes stay the theme row's own. A row
    // sized "64x64:16,32" drawn as a model sized "48x48:256" is parsed on 48x48 and rendered at 16
    // and 32.
    if (row.recipe.startsWith(kDrawnAs)) {
        const AssetRow *model = drawnAs(row);
        if (!model) {
            error = QStringLiteral("no row \"%1\" to draw it as").arg(row.recipe.mid(kDrawnAs.size()).trimmed());
            return false;
        }
        // An icon model may carry a size list, so only the part before the colon is read:
        // "48x48:16,32" gives "48x48". A sound row named as the model fails here, its size being a
        // rate.
        if (!parseCanvasSize(model->size.section(u':', 0, 0), canvas)) {
            error = QStringLiteral("bad size \"%1\" of \"%2\"").arg(model->size, model->name);
            return false;
        }
        recipeText = model->recipe;
    }
    // Tested after the model's canvas has been taken over, so it applies to the canvas that the
    // recipe is parsed with.
    if (canvas.width() != canvas.height()) {
        error = QStringLiteral("a theme icon is drawn on a square canvas");
        return false;
    }
    PictureRecipe recipe;
    if (!recipe.parse(recipeText, canvas, m_table.palette(), error))
        return false;
    for (int size : sizes)
        files << GeneratedFile{themeIconName(size, row.name), encodePicture(recipe.render(QSize(size, size)), QStringLiteral("png"))};
    return true;
}

bool AssetGenerator::writeAll(const QString &folder, QStringList &written, QString &error) const
{
    QList<AssetRow> rows;
    for (const AssetRow &row : m_table.rows())
        if (row.kind != AssetKind::ThemeIcon)
            rows << row;
    return writeRows(rows, folder, written, error);
}

bool AssetGenerator::writeThemeIcons(const QString &folder, QStringList &written, QString &error) const
{
    QList<AssetRow> rows;
    for (const AssetRow &row : m_table.rows())
        if (row.kind == AssetKind::ThemeIcon)
            rows << row;
    return writeRows(rows, folder, written, error);
}

bool AssetGenerator::writeRows(const QList<AssetRow> &rows, const QString &folder, QStringList &written,
                               QString &error) const
{
    // Catches clashes that the table's check on row names cannot see: the twin of "app.ico"
    // collides with a picture row "app.png", and a theme row sized "64x64:16,16" with itself. The
    // map lasts for one call, so names are not compared between separate calls.
    QHash<QString, QString> outputs; // lower-cased name -> name: a lookup ignores case
    for (const AssetRow &row : rows) {
        QList<GeneratedFile> files;
        QString reason;
        // Rows are built and written in turn, so files of earlier rows stay on disk when a later
        // one fails.
        if (!build(row, files, reason)) {
            error = QStringLiteral("%1: %2: %3").arg(row.line).arg(row.name, reason);
            return false;
        }
        for (const GeneratedFile &file : files) {
            const QString key = file.name.toLower();
            if (outputs.contains(key)) {
                error = QStringLiteral("%1: %2: the file \"%3\" is made twice").arg(row.line).arg(row.name, file.name);
                return false;
            }
            outputs.insert(key, file.name);
            const QString path = QDir(folder).filePath(file.name);
            // QSaveFile does not create folders, and names may hold sub-folders such as
            // "hicolor/16x16/apps".
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile out(path);
            // QSaveFile writes to a temporary file and replaces the target on commit. The tests
            // run left to right, so a short write skips the commit and leaves an existing file as
            // it was.
            if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() || !out.commit()) {
                error = QStringLiteral("%1: %2: cannot write \"%3\"").arg(row.line).arg(row.name, path);
                return false;
            }
            // Added after the commit, so on failure the list still names exactly the files
            // finished by then.
            written << file.name;
        }
    }
    return true;
}

} // namespace sora::assetgen
