/*
 * Splits the table text into lines and columns and sorts them into two stores: colour rows fill
 * the palette, the rest become asset rows in file order. Parsing stops at the first malformed
 * line. Names, kinds and column counts are checked here, whereas an asset row's size and recipe
 * are kept as plain text, to be parsed when its files are made.
 */
#include "asset_table.h"

#include "recipe_tokens.h"

#include <QRegularExpression>

namespace sora::assetgen {

// The match is exact and case-sensitive, so "Icon" is unknown; `kind` is left untouched when the
// name is not found.
bool kindFromName(const QString &name, AssetKind &kind)
{
    static const QHash<QString, AssetKind> kinds = {
        {QStringLiteral("picture"), AssetKind::Picture}, {QStringLiteral("icon"), AssetKind::Icon},
        {QStringLiteral("cursor"), AssetKind::Cursor},   {QStringLiteral("sound"), AssetKind::Sound},
        {QStringLiteral("colour"), AssetKind::Colour},   {QStringLiteral("button"), AssetKind::Button},
        {QStringLiteral("theme"), AssetKind::ThemeIcon},
    };
    const auto it = kinds.constFind(name);
    if (it == kinds.constEnd())
        return false;
    kind = *it;
    return true;
}

bool parseCanvasSize(const QString &text, QSize &size)
{
    // Four digits at most, so toInt cannot overflow and a side ends at 9999. "0x16" passes the
    // pattern and is refused by the test below, with `size` already set.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() > 0 && size.height() > 0;
}

namespace {

// A name must stay inside the output folder: relative, no "." or ".." parts.
bool isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\'))
        return false;
    const QStringList parts = name.split(u'/');
    // Splitting keeps empty parts, so "a//b.bmp" and a trailing "/" are refused here as well.
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

bool AssetTable::parse(const QString &text, QString &error)
{
    // Both stores are emptied first, so a table can be parsed again without keeping old rows.
    m_rows.clear();
    m_palette.clear();
    QHash<QString, int> seen; // lower-cased name -> line: lookups ignore case
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Counted from `i`, so blank and comment lines count too and messages match the line in
        // the file.
        const int lineNumber = i + 1;
        // "#" marks a comment only as the very first character; after a leading space the line is
        // read as a row.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList columns = line.split(u'\t');
        // Empty columns count: a colour row must have its size column although nothing reads it.
        if (columns.size() != 4) {
            error = QStringLiteral("%1: expected 4 tab-separated columns, found %2").arg(lineNumber).arg(columns.size());
            return false;
        }
        AssetRow row;
        row.line = lineNumber;
        row.name = columns[0].trimmed();
        row.size = columns[2].trimmed();
        row.recipe = columns[3].trimmed();
        if (!kindFromName(columns[1].trimmed(), row.kind)) {
            error = QStringLiteral("%1: unknown kind \"%2\"").arg(lineNumber).arg(columns[1].trimmed());
            return false;
        }
        if (row.kind == AssetKind::Colour) {
            // Receives the palette as filled so far, that is, the colours from the lines above.
            const auto colour = toColour(row.recipe, m_palette);
            if (!row.name.startsWith(u'@') || row.name.size() < 2 || !colour) {
                error = QStringLiteral("%1: a colour row needs a name \"@name\" and a colour \"#rrggbb\"").arg(lineNumber);
                return false;
            }
            m_palette.insert(row.name, *colour);
            // Leaves before the file name and duplicate checks; a repeated "@name" replaces the
            // earlier colour.
            continue;
        }
        if (!isSafeRelativeName(row.name)) {
            error = QStringLiteral("%1: \"%2\" is not a relative file name with \"/\" separators").arg(lineNumber).arg(row.name);
            return false;
        }
        // buttonFaceName replaces each "#", so exactly one gives one digit per file name.
        if (row.kind == AssetKind::Button && row.name.count(u'#') != 1) {
            error = QStringLiteral("%1: a button's name holds one \"#\" where the state digit goes").arg(lineNumber);
            return false;
        }
        if (row.kind == AssetKind::ThemeIcon && row.name.count(u'/') != 1) {
            error = QStringLiteral("%1: a theme icon is named \"<context>/<name>.png\", as \"apps/x.png\"").arg(lineNumber);
            return false;
        }
        // Uniqueness holds across kinds and ignores case: "Open.bmp" and "open.bmp" clash.
        const QString key = row.name.toLower();
        if (seen.contains(key)) {
            error = QStringLiteral("%1: \"%2\" is already listed on line %3").arg(lineNumber).arg(row.name).arg(seen.value(key));
            return false;
        }
        seen.insert(key, lineNumber);
        m_rows << row;
    }
    return true;
}

} // namespace sora::assetgen
