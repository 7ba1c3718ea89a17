/*
 * Parses the tab-separated text of a workbook table into SheetRow values, in the order of the
 * lines. The first field together with the number of fields decides the kind of row, and cell
 * references go through range. One bad line discards the whole table, so a caller gets all the
 * rows or none.
 */
#include "tools/sheetgen/sheet_table.h"

namespace sora::sheetgen {

namespace {

// A single reference such as "B2" splits into one part, so front and back are the same and the
// range is one cell. "C3:B2" is refused because the end may not lie above or left of the start. On
// failure `row` is unchanged.
bool range(const QString &text, SheetRow &row)
{
    const QStringList ends = text.split(u':');
    if (ends.size() > 2)
        return false;
    const std::optional<CellPosition> first = ParseCellReference(ends.front());
    const std::optional<CellPosition> last = ParseCellReference(ends.back());
    if (!first || !last || last->row < first->row || last->column < first->column)
        return false;
    row.first = *first;
    row.last = *last;
    return true;
}

} // namespace

std::optional<std::vector<SheetRow>> ReadSheetTable(const QString &table, QString *error)
{
    std::vector<SheetRow> rows;
    int number = 0;
    for (const QString &line : table.split(u'\n')) {
        // Skipped lines count as well, so the number in the error message is the line's place in
        // the file.
        ++number;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QStringList f = trimmed.split(u'\t');
        SheetRow row;
        bool ok = false;
        if (f[0] == u"sheet" && f.size() == 2) {
            row.kind = SheetRow::Kind::Sheet;
            row.name = f[1];
            ok = !row.name.isEmpty();
        } else if (f[0] == u"width" && f.size() == 3) {
            row.kind = SheetRow::Kind::Width;
            row.name = f[1];
            row.width = f[2].toDouble(&ok);
            ok = ok && ParseCellReference(f[1] + QStringLiteral("1")).has_value();
        } else if (f[0] == u"text" && f.size() == 4) {
            row.kind = SheetRow::Kind::Text;
            row.style = f[2];
            row.text = f[3];
            ok = range(f[1], row) && row.first == row.last;
        } else if (f[0] == u"blank" && f.size() == 3) {
            row.kind = SheetRow::Kind::Blank;
            row.style = f[2];
            ok = range(f[1], row);
        }
        // ok is still false for an unknown keyword or a wrong number of fields. The first row must
        // be a sheet, since the others need one to go to.
        if (!ok || (row.kind != SheetRow::Kind::Sheet && rows.empty())) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(number).arg(trimmed);
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace sora::sheetgen
