/*
 * Reads the tab-separated text of a library table into typed rows and checks them on the way, so
 * that the generator can use the values without testing them again. One loop looks at the first
 * cell of each line and hands the rest to the branch for that kind. Shape, place and action rows
 * have no list of their own: they add to the part or sample most recently opened, and a row of
 * another kind closes it. Helpers report a fault by throwing a Refusal, which readLibraryTable
 * catches and turns into a message with the row number. The result is the whole table or nothing.
 */
#include "librarygen/library_table.h"

#include <QSet>

namespace sora::librarygen {

namespace {

/// A refusal: the reason of the first faulty row.
struct Refusal {
    // Holds no row number, since the helpers do not know it; readLibraryTable adds it when it
    // catches the refusal.
    QString reason;
};

/// `count` numbers separated by blanks.
bool readNumbers(const QString &text, double *out, int count)
{
    // Runs of blanks count as one separator. A wrong count leaves `out` untouched, but a bad
    // number leaves the ones before it written: "1 2 x" fails with two values already stored.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = parts[i].toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// Takes "#rrggbb" only; colour names and the short "#rgb" fail the length or the "#" test. Faulty
// text gives an invalid QColor instead of a refusal, so callers have to ask isValid and can word
// their own message.
QColor readColour(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 7 || !t.startsWith(QLatin1Char('#')))
        return {};
    return QColor::fromString(t);
}

/// A file or folder name relative to the share folder, "/" separated.
void checkRelative(const QString &path, const QStringList &extensions)
{
    // The path is split at "/" so that only a whole ".." step is refused: "a/../b" fails, while
    // "a..b/c" passes.
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))
        || path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        throw Refusal{QStringLiteral("\"%1\" is not a path inside the share folder").arg(path)};
    // An empty list means that the ending does not matter. Otherwise one match is enough, and case
    // counts: ".BMP" does not pass for ".bmp".
    if (extensions.isEmpty())
        return;
    for (const QString &ext : extensions) {
        if (path.endsWith(ext))
            return;
    }
    throw Refusal{QStringLiteral("\"%1\" must end in %2").arg(path, extensions.join(QStringLiteral(" or ")))};
}

/// "key=value;key=value"; an empty text gives none.
QMap<QString, QString> readAttributes(const QString &text, const QStringList &keys)
{
    QMap<QString, QString> out;
    for (const QString &pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so "name=a=b" gives the value "a=b". Without one, `eq` is
        // -1 and `key` is the whole text; the test of `eq` below refuses that pair even if the
        // text is a known key.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = pair.left(eq).trimmed();
        if (eq <= 0 || !keys.contains(key))
            throw Refusal{QStringLiteral("\"%1\" is not one of the attributes %2").arg(pair, keys.join(QLatin1Char(' ')))};
        // A key given twice keeps its last value.
        out.insert(key, pair.mid(eq + 1).trimmed());
    }
    return out;
}

// Both bounds are allowed values. Text that is no integer, or too large for an int, clears `ok`
// and gets the same refusal as a value out of range.
int readWhole(const QString &text, int low, int high, const char *what)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        throw Refusal{QStringLiteral("%1 must be a whole number from %2 to %3").arg(QLatin1String(what)).arg(low).arg(high)};
    return value;
}

/// "WxH", 16 to 4096 pixels each.
QSize readPictureSize(const QString &text, const char *what)
{
    const QStringList wh = text.trimmed().split(QLatin1Char('x'));
    // value() gives an empty text for a missing half and toInt gives 0 for text that is no number,
    // so "640" and "640xabc" both end up below 16 and are refused. The count of parts is tested as
    // well because "640x480x2" would otherwise pass as 640 by 480.
    const QSize size(wh.value(0).toInt(), wh.value(1).toInt());
    if (wh.size() != 2 || size.width() < 16 || size.height() < 16 || size.width() > 4096 || size.height() > 4096)
        throw Refusal{QStringLiteral("%1's size is WxH, 16 to 4096 pixels each").arg(QLatin1String(what))};
    return size;
}

// The counts include the kind in cell 0, so 5 to 7 for a shape means four to six values after the
// word. Call this before reading cells by index: the code after it relies on the least count being
// there.
void columns(const QStringList &cells, int least, int most)
{
    if (cells.size() < least || cells.size() > most) {
        const QString wanted = least == most ? QString::number(least) : QStringLiteral("%1 to %2").arg(least).arg(most);
        throw Refusal{QStringLiteral("%1 rows take %2 columns, %3 found").arg(cells[0], wanted).arg(cells.size())};
    }
}

// itemScript copies these names into the script unchanged, so a name added here must also be one
// that the script reader knows.
const QStringList kShapeTypes{QStringLiteral("cuboid"), QStringLiteral("sphere"), QStringLiteral("cylinder"),
                              QStringLiteral("pole"),   QStringLiteral("ring"),   QStringLiteral("wall"),
                              QStringLiteral("roof")};
// makeItem stores "maker" by itself and attributeText packs the other four. A key added only here
// would be accepted in the table but never written.
const QStringList kPartAttributes{QStringLiteral("maker"), QStringLiteral("name"), QStringLiteral("model"),
                                  QStringLiteral("price"), QStringLiteral("remark")};
// The generator writes these under the same keys into the texture bank. 金額 is the one that must
// hold a whole number.
const QStringList kBankAttributes{QStringLiteral("メーカー名"), QStringLiteral("名称"), QStringLiteral("型番"),
                                  QStringLiteral("金額"),      QStringLiteral("備考"), QStringLiteral("コメント")};

// The order matters: the position in this list is stored as the light's type, and 0 has to stay
// the parallel light, which readLight and the generator's lightOf test for.
const QStringList kLightTypes{QStringLiteral("parallel"), QStringLiteral("point"), QStringLiteral("spot")};

// Cells 1 to 6 are the file, name, type, colour, ambient percentage and the two angles; the place
// and the spot angle may follow. Whether a file's rows stand together is checked by the caller,
// which can see the rows before.
LightRow readLight(const QStringList &cells, int row)
{
    columns(cells, 7, 9);
    LightRow light;
    light.line = row;
    light.file = cells[1].trimmed();
    checkRelative(light.file, {QStringLiteral(".mlt")});
    light.name = cells[2].trimmed();
    // An unknown type gives -1, which the next test refuses together with an empty name and a bad
    // colour.
    light.type = int(kLightTypes.indexOf(cells[3].trimmed()));
    light.colour = readColour(cells[4]);
    if (light.name.isEmpty() || light.type < 0 || !light.colour.isValid())
        throw Refusal{QStringLiteral("a light needs a name, a type (%1) and a colour #rrggbb")
                          .arg(kLightTypes.join(QLatin1Char(' ')))};
    // The elevation and direction share one cell. Only the elevation has a range here; the
    // direction is folded by the generator when it builds the light.
    double angles[3];
    if (!readNumbers(cells[5], &light.ambient, 1) || !readNumbers(cells[6], angles, 2) || light.ambient < 0
        || light.ambient > 100 || angles[0] < -90 || angles[0] > 90)
        throw Refusal{QStringLiteral("a light takes its ambient percentage, then its elevation (-90..90) and "
                                     "direction")};
    light.elevation = angles[0];
    light.direction = angles[1];
    // A parallel light may carry a place too. It must still be three numbers, though the generator
    // does not use it for that type.
    if (cells.size() > 7 && !readNumbers(cells[7], light.position, 3))
        throw Refusal{QStringLiteral("a light's place takes three numbers")};
    if (cells.size() > 8 && (!readNumbers(cells[8], &light.spotAngle, 1) || light.spotAngle < 0 || light.spotAngle > 90))
        throw Refusal{QStringLiteral("the spot angle is 0..90 degrees")};
    // Eight cells are the least that include the place, so a row that stops at the angles is good
    // for a parallel light only.
    if (light.type != 0 && cells.size() < 8)
        throw Refusal{QStringLiteral("a point or spot light needs its place")};
    return light;
}

// Used for parts and samples alike. Cells 1 to 4 are the type, place, size and colour; parameters
// and a rotation are optional.
ShapeRow readShape(const QStringList &cells)
{
    columns(cells, 5, 7);
    ShapeRow shape;
    shape.type = cells[1].trimmed();
    if (!kShapeTypes.contains(shape.type))
        throw Refusal{QStringLiteral("unknown shape type \"%1\"").arg(shape.type)};
    if (!readNumbers(cells[2], shape.at, 3) || !readNumbers(cells[3], shape.size, 3))
        throw Refusal{QStringLiteral("the place and the size take three numbers each")};
    // Every side has to be above 0; a flat shape with a height of 0 is refused too.
    if (shape.size[0] <= 0 || shape.size[1] <= 0 || shape.size[2] <= 0)
        throw Refusal{QStringLiteral("a size must be above 0")};
    shape.colour = readColour(cells[4]);
    if (!shape.colour.isValid())
        throw Refusal{QStringLiteral("\"%1\" is not a colour #rrggbb").arg(cells[4])};
    // A "-" says that there are no parameters, which lets a row give a rotation in the cell after
    // it.
    if (cells.size() > 5 && cells[5].trimmed() != QLatin1String("-")) {
        for (const QString &param : cells[5].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "radius=5" has its "=" at 6, so "5" is tested as a number and "radius 5" is stored,
            // the form that the script's params line takes. A bare "5" gives -1 here: mid(0) is
            // then a good number, and only the test of `eq` refuses it. "=5" gives 0 and is
            // refused as well.
            const qsizetype eq = param.indexOf(QLatin1Char('='));
            bool ok = false;
            param.mid(eq + 1).toDouble(&ok);
            if (eq <= 0 || !ok)
                throw Refusal{QStringLiteral("\"%1\" is not a parameter name=number").arg(param)};
            shape.params << param.left(eq) + QLatin1Char(' ') + param.mid(eq + 1);
        }
    }
    if (cells.size() > 6 && !readNumbers(cells[6], shape.rotation, 3))
        throw Refusal{QStringLiteral("the rotation takes three numbers")};
    return shape;
}

} // namespace

// Samples are passed over, so a sample cannot be placed in another one. The pointer goes into
// `items` and may dangle once a row is added to that list; null means that no part has this file.
const ItemRow *LibraryTable::part(const QString &file) const
{
    for (const ItemRow &item : items) {
        if (!item.sample && item.file == file)
            return &item;
    }
    return nullptr;
}

// The names a texture or bank row may use. The generator hands the name to paintTexture as it
// stands, so the painter has to know each one listed.
QStringList texturePainterRecipes()
{
    return {QStringLiteral("brick"),  QStringLiteral("siding"), QStringLiteral("stone"),  QStringLiteral("rooftile"),
            QStringLiteral("slate"),  QStringLiteral("boards"), QStringLiteral("tatami"), QStringLiteral("floortile"),
            QStringLiteral("carpet"), QStringLiteral("plaster"), QStringLiteral("lawn"),  QStringLiteral("gravel")};
}

// Checked against the recipe of a back row, which then goes unchanged to paintBackground.
QStringList backgroundRecipes()
{
    return {QStringLiteral("sky"), QStringLiteral("dusk"), QStringLiteral("garden"), QStringLiteral("night")};
}

// Checked against the recipe of a pack row, which then goes unchanged to paintStylePack.
QStringList stylePackRecipes()
{
    return {QStringLiteral("gable"), QStringLiteral("flat"), QStringLiteral("hipped"), QStringLiteral("western"),
            QStringLiteral("japanese")};
}

// Reads the lines once from top to bottom, so a row can refer only to rows above it. A fault at
// any row throws away all that was read before it.
std::optional<LibraryTable> readLibraryTable(const QByteArray &text, QString *error)
{
    LibraryTable table;
    // One set for all kinds of rows, so a texture and a background cannot claim the same path
    // either. Paths are compared as text, with case.
    QSet<QString> files;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    // Declared outside the try block so that the handler can still name the row that was being
    // read.
    int row = 0;
    const auto newFile = [&files](const QString &file) {
        if (files.contains(file))
            throw Refusal{QStringLiteral("\"%1\" is made twice").arg(file)};
        files.insert(file);
    };
    // Whether an item stays empty is known only once its rows have ended, so this runs at the next
    // row of another kind and again after the last line. A sample may do without shapes if it
    // places at least one part.
    const auto finishItem = [&table]() {
        if (!table.items.isEmpty() && table.items.last().shapes.isEmpty() && table.items.last().places.isEmpty())
            throw Refusal{QStringLiteral("\"%1\" has no shape").arg(table.items.last().file)};
    };
    // The part or sample that shape, place and action rows add to. It points into `table.items`,
    // so it must be cleared or set anew whenever that list grows.
    ItemRow *current = nullptr;
    try {
        for (int i = 0; i < lines.size(); ++i) {
            row = i + 1;
            QString line = lines[i];
            // Lines ending in "\r\n" keep the "\r" after the split; left there, it would become
            // part of the last cell.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            // Skipped lines do not close the current item, so its rows may have blank lines and
            // notes between them. A "#" marks a note only as the first character of the line.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList cells = line.split(QLatin1Char('\t'));
            // The kind is compared untrimmed, so a blank before the word makes the row an unknown
            // kind.
            const QString kind = cells[0];
            if (kind == QLatin1String("action")) {
                // Handled before the item is closed, so shapes may still follow an action. Samples
                // take no action of their own; they show those of the parts placed in them.
                if (!current || current->sample)
                    throw Refusal{QStringLiteral("an action row needs a part row above it")};
                if (current->action)
                    throw Refusal{QStringLiteral("a part plays one action")};
                columns(cells, 5, 5);
                ActionRow action;
                bool typeOk = false;
                action.type = cells[1].trimmed().toInt(&typeOk);
                if (!typeOk || action.type < 1 || action.type > 3)
                    throw Refusal{QStringLiteral("an action's type is 1, 2 or 3")};
                if (!readNumbers(cells[2], action.turn, 3) || !readNumbers(cells[3], action.slide, 3))
                    throw Refusal{QStringLiteral("an action's turn and slide take three numbers each")};
                // Written as !(seconds > 0), the test also turns down a nan, for which every
                // comparison is false.
                if (!readNumbers(cells[4], &action.seconds, 1) || !(action.seconds > 0))
                    throw Refusal{QStringLiteral("an action takes a time above 0 seconds")};
                current->action = action;
                continue;
            }
            if (kind == QLatin1String("shape") || kind == QLatin1String("place")) {
                // After a row such as a texture or a folder there is no current item, so a shape
                // there is refused instead of joining an earlier part.
                if (!current)
                    throw Refusal{QStringLiteral("a %1 row needs a part or sample row above it").arg(kind)};
                if (kind == QLatin1String("shape")) {
                    current->shapes << readShape(cells);
                    continue;
                }
                columns(cells, 3, 4);
                if (!current->sample)
                    throw Refusal{QStringLiteral("parts are placed in samples only")};
                PlaceRow place;
                place.file = cells[1].trimmed();
                // The part has to stand above the sample that places it. This also means that
                // itemScript finds each placed part when it looks the file up again.
                if (!table.part(place.file))
                    throw Refusal{QStringLiteral("no part row above makes \"%1\"").arg(place.file)};
                // The turn is a single number because itemScript writes it as the last of the
                // three rotation values, with 0 for the first two.
                if (!readNumbers(cells[2], place.at, 3) || (cells.size() > 3 && !readNumbers(cells[3], &place.turn, 1)))
                    throw Refusal{QStringLiteral("a place takes three numbers and a turn one")};
                current->places << place;
                continue;
            }
            // Any kind from here on ends the item above. The check has to run before the new row
            // is read, since a part row would put itself last in the list and hide an empty one.
            finishItem();
            current = nullptr;
            if (kind == QLatin1String("setting")) {
                columns(cells, 4, 4);
                // These cells are kept untrimmed so that blanks around a value survive;
                // settingsText marks them with "\s". That is why the row may not hold a backslash
                // itself.
                if (cells[1].isEmpty() || cells[2].isEmpty() || line.contains(QLatin1Char('\\')))
                    throw Refusal{QStringLiteral("a setting needs a section and a name, and no backslash")};
                table.settings << SettingRow{cells[1], cells[2], cells[3]};
            } else if (kind == QLatin1String("setting-int")) {
                columns(cells, 4, 4);
                bool number = false;
                // Only the flag is used. The value stays text, so "007" is written to the settings
                // file with its zeros.
                cells[3].trimmed().toInt(&number);
                if (cells[1].isEmpty() || cells[2].isEmpty() || line.contains(QLatin1Char('\\')) || !number)
                    throw Refusal{QStringLiteral("an integer setting needs a section, a name and a whole number")};
                table.settings << SettingRow{cells[1], cells[2], cells[3].trimmed(), true};
            } else if (kind == QLatin1String("folder")) {
                columns(cells, 3, 4);
                const QString path = cells[1].trimmed();
                // The final "/" is required because the generator adds "tabname.txt" straight to
                // the path.
                checkRelative(path, {QStringLiteral("/")});
                const QString caption = cells[2].trimmed();
                // A "-" is stored as an empty caption, which makes the generator leave out the
                // caption file.
                table.folders << FolderRow{path, caption == QLatin1String("-") ? QString() : caption};
                if (cells.size() > 3) {
                    // The path ends in "/", so exactly one slash means a folder at the top:
                    // "Textures/" may be marked, "Textures/Wood/" with two may not. The mark has
                    // the generator delete the folder with its contents before it writes.
                    if (cells[3].trimmed() != QLatin1String("fresh") || path.count(QLatin1Char('/')) != 1)
                        throw Refusal{QStringLiteral("only a top folder may be marked \"fresh\"")};
                    table.ownedFolders << path;
                }
            } else if (kind == QLatin1String("part") || kind == QLatin1String("sample")) {
                const bool sample = kind == QLatin1String("sample");
                // Only a part has the sixth cell, the attributes; a sample with one is refused.
                columns(cells, 5, sample ? 5 : 6);
                ItemRow item;
                item.line = row;
                item.sample = sample;
                item.file = cells[1].trimmed();
                // Both endings are open to parts and samples. The ending, not the kind of row,
                // later decides whether the top part or the whole scene is saved.
                checkRelative(item.file, {QStringLiteral(".v3i"), QStringLiteral(".qrm")});
                newFile(item.file);
                item.name = cells[2].trimmed();
                item.comment = cells[3].trimmed();
                if (item.name.isEmpty() || item.comment.isEmpty())
                    throw Refusal{QStringLiteral("a part needs a name and a comment")};
                item.preview = readWhole(cells[4], 16, 512, "the preview side");
                if (cells.size() > 5)
                    item.attributes = readAttributes(cells[5], kPartAttributes);
                table.items << item;
                // Taken after the append, because growing the list can move its items in memory.
                // The shapes that follow are added to the stored row, not to the local `item`.
                current = &table.items.last();
            } else if (kind == QLatin1String("texture") || kind == QLatin1String("bank")) {
                const bool bank = kind == QLatin1String("bank");
                // A plain texture stops at its colours. A bank needs a layout cell after them and
                // may add attributes.
                columns(cells, bank ? 6 : 5, bank ? 7 : 5);
                TextureRow texture;
                texture.line = row;
                texture.bank = bank;
                texture.file = cells[1].trimmed();
                checkRelative(texture.file, {bank ? QStringLiteral(".mtb") : QStringLiteral(".bmp")});
                newFile(texture.file);
                texture.size = readWhole(cells[2], 8, 1024, "the side");
                // A power of two has a single bit set, so taking away 1 leaves no bit in common:
                // 64 & 63 is 0, while 96 & 95 is 64 and is refused.
                if ((texture.size & (texture.size - 1)) != 0)
                    throw Refusal{QStringLiteral("the side %1 is not a power of two").arg(texture.size)};
                texture.recipe = cells[3].trimmed();
                if (!texturePainterRecipes().contains(texture.recipe))
                    throw Refusal{QStringLiteral("unknown texture recipe \"%1\"").arg(texture.recipe)};
                const QStringList colours = cells[4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // value() gives an empty text where a colour is missing, which reads as an invalid
                // colour, so a short cell ends in the refusal below and not in a bad index.
                texture.base = readColour(colours.value(0));
                texture.accent = readColour(colours.value(1));
                if (colours.size() != 2 || !texture.base.isValid() || !texture.accent.isValid())
                    throw Refusal{QStringLiteral("a texture takes two colours #rrggbb")};
                if (bank) {
                    // MODE W H, optionally followed by TARGET METHOD DIRECTION FIXED FLAGS.
                    double layout[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                    // The long form is tried first. When the cell holds three numbers, that try
                    // fails on the count and leaves the zeros in place, so the last five values
                    // stay 0 after the short read. Four to seven numbers fit neither form.
                    const bool full = readNumbers(cells[5], layout, 8);
                    if ((!full && !readNumbers(cells[5], layout, 3)) || (layout[0] != 0 && layout[0] != 1)
                        || layout[1] <= 0 || layout[2] <= 0)
                        throw Refusal{QStringLiteral("a bank's layout is a mode 0 or 1 and a width and height above 0")};
                    // The short form passes here by itself, since 0 lies within each of these
                    // ranges.
                    if (layout[3] < 0 || layout[3] > 3 || layout[4] < 0 || layout[4] > 4 || layout[5] < 0
                        || layout[5] > 2 || layout[6] < 0 || layout[6] > 7 || layout[7] < 0 || layout[7] > 7)
                        throw Refusal{QStringLiteral("a bank's target is 0..3, method 0..4, direction 0..2, "
                                                     "fixed and flags 0..7")};
                    texture.sizeMode = int(layout[0]);
                    texture.width = layout[1];
                    texture.height = layout[2];
                    texture.target = int(layout[3]);
                    texture.method = int(layout[4]);
                    texture.direction = int(layout[5]);
                    texture.fixed = int(layout[6]);
                    texture.flags = int(layout[7]);
                    if (cells.size() > 6)
                        texture.attributes = readAttributes(cells[6], kBankAttributes);
                    // Starts as true so that a bank without a price passes. The generator converts
                    // the price without a check of its own, so a bad one has to be stopped here.
                    bool whole = true;
                    if (texture.attributes.contains(QStringLiteral("金額")))
                        texture.attributes.value(QStringLiteral("金額")).toInt(&whole);
                    if (!whole)
                        throw Refusal{QStringLiteral("the price (金額) must be a whole number")};
                }
                table.textures << texture;
            } else if (kind == QLatin1String("back")) {
                columns(cells, 4, 4);
                BackgroundRow back;
                back.line = row;
                back.file = cells[1].trimmed();
                checkRelative(back.file, {QStringLiteral(".bmp")});
                newFile(back.file);
                back.size = readPictureSize(cells[2], "a background");
                back.recipe = cells[3].trimmed();
                if (!backgroundRecipes().contains(back.recipe))
                    throw Refusal{QStringLiteral("unknown background recipe \"%1\"").arg(back.recipe)};
                table.backgrounds << back;
            } else if (kind == QLatin1String("colour")) {
                columns(cells, 4, 5);
                ColourRow colour;
                colour.line = row;
                colour.file = cells[1].trimmed();
                checkRelative(colour.file, {QStringLiteral(".qrc")});
                newFile(colour.file);
                colour.name = cells[2].trimmed();
                colour.colour = readColour(cells[3].trimmed());
                if (colour.name.isEmpty() || !colour.colour.isValid())
                    throw Refusal{QStringLiteral("a colour needs a name and a colour #rrggbb")};
                // Without this cell the row keeps the opacity and highlight that ColourRow starts
                // with. Both are percentages here and are divided by 100 when the colour file is
                // made.
                if (cells.size() > 4) {
                    double values[2];
                    if (!readNumbers(cells[4], values, 2) || values[0] < 0 || values[0] > 100 || values[1] < 0
                        || values[1] > 100)
                        throw Refusal{QStringLiteral("opacity and highlight are two percentages")};
                    colour.opacity = values[0];
                    colour.highlight = values[1];
                }
                table.colours << colour;
            } else if (kind == QLatin1String("light")) {
                table.lights << readLight(cells, row);
                // The rows of one file follow each other: its name again after another file is refused.
                const QString &file = table.lights.last().file;
                // The light just read is already in the list, so size() - 2 is the row before it;
                // the test for a single light comes first because there is none then. Files a, a,
                // b, a register a, skip the second row, register b and refuse the last row.
                if (table.lights.size() == 1 || table.lights[table.lights.size() - 2].file != file)
                    newFile(file);
            } else if (kind == QLatin1String("pack")) {
                columns(cells, 5, 5);
                StylePackRow pack;
                pack.line = row;
                pack.file = cells[1].trimmed();
                checkRelative(pack.file, {QStringLiteral(".bmp")});
                newFile(pack.file);
                pack.size = readPictureSize(cells[2], "a style pack");
                pack.recipe = cells[3].trimmed();
                if (!stylePackRecipes().contains(pack.recipe))
                    throw Refusal{QStringLiteral("unknown style pack recipe \"%1\"").arg(pack.recipe)};
                const QStringList colours = cells[4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // The order counts: wall, trim, accent. The generator writes the first two into
                // the pack's definition and gives all three to the painter.
                pack.wall = readColour(colours.value(0));
                pack.trim = readColour(colours.value(1));
                pack.accent = readColour(colours.value(2));
                if (colours.size() != 3 || !pack.wall.isValid() || !pack.trim.isValid() || !pack.accent.isValid())
                    throw Refusal{QStringLiteral("a style pack takes three colours #rrggbb")};
                table.stylePacks << pack;
            } else {
                throw Refusal{QStringLiteral("unknown kind \"%1\"").arg(kind)};
            }
        }
        // The loop is over, so an empty item at the end of the table is reported at the last line.
        // No later row is left to trigger the check, hence the extra call.
        row = int(lines.size());
        finishItem();
    } catch (const Refusal &refusal) {
        // The row number is added here for all refusals alike. A caller that passes no `error`
        // still learns of the fault from the empty result.
        if (error)
            *error = QStringLiteral("row %1: %2").arg(row).arg(refusal.reason);
        return std::nullopt;
    }
    return table;
}

} // namespace sora::librarygen
