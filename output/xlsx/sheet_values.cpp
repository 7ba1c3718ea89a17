#include "output/xlsx/sheet_values.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>

namespace sora {

namespace {

/// A cell of the sheet as found: where its text lies and its style.
struct FoundCell {
    int column = 0;
    qsizetype from = 0, to = 0;
    QString style; ///< the `s` attribute, empty when none
};

struct FoundRow {
    int number = 0;
    qsizetype from = 0;      ///< the start tag's "<"
    qsizetype tagEnd = 0;    ///< after the start tag's ">"
    qsizetype closeFrom = 0; ///< the end tag's "<" (== to for an empty row)
    qsizetype to = 0;        ///< after the row
    bool empty = false;      ///< written as <row .../>
    QString style;           ///< the style of the row's cells when it has one of its own (customFormat)
    std::vector<FoundCell> cells;
};

/// A column range's style (<col min max style>).
struct ColumnStyle {
    int first = 0, last = 0;
    QString style;
};

struct FoundSheet {
    qsizetype dataFrom = 0, dataTagEnd = 0, dataCloseFrom = 0, dataTo = 0;
    bool dataEmpty = false;
    bool hasData = false;
    QString prefix; ///< the sheet's element prefix with its colon ("x:"), usually none
    qsizetype dimensionFrom = -1, dimensionTo = -1;
    QString dimensionRef;
    std::vector<FoundRow> rows;
    std::vector<ColumnStyle> columns;

    /// The style a new cell takes, as a spreadsheet program formats a cell
    /// typed into: its row's own, else its column's; empty for none.
    QString styleFor(const FoundRow *row, int column) const
    {
        if (row && !row->style.isEmpty())
            return row->style;
        for (const ColumnStyle &c : columns)
            if (column >= c.first && column <= c.last)
                return c.style;
        return {};
    }
};

struct Edit {
    qsizetype from, to;
    QString text;
};

QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&')
            out += QStringLiteral("&amp;");
        else if (u == u'<')
            out += QStringLiteral("&lt;");
        else if (u == u'>')
            out += QStringLiteral("&gt;");
        else if (attribute && u == u'"')
            out += QStringLiteral("&quot;");
        else if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            out += QStringLiteral("_x%1_").arg(int(u), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x');
        else if (u == 0xFFFE || u == 0xFFFF)
            continue; // not a character of XML
        else
            out += c;
    }
    return out;
}

/// The start of the tag that ends just before `end` (attribute values hold no "<").
qsizetype tagStart(const QString &text, qsizetype end) { return text.lastIndexOf(u'<', end - 1); }

bool endsEmpty(const QString &text, qsizetype from, qsizetype to)
{
    return to - from >= 2 && text.at(to - 2) == u'/' && text.at(to - 1) == u'>';
}

std::optional<FoundSheet> findCells(const QString &text, const SheetProgress &progress)
{
    QXmlStreamReader xml(text);
    int tokens = 0;
    FoundSheet sheet;
    int depth = 0;
    int inData = 0; // depth of sheetData, 0 outside
    bool inRow = false;
    int lastRow = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const qsizetype end = xml.characterOffset();
        if (progress && ++tokens % 8192 == 0 && !progress(end, text.size()))
            return std::nullopt;
        // A worksheet has no document type; one could bring entities whose
        // elements lie outside the text, where no place can be found for them.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return std::nullopt;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            const qsizetype from = tagStart(text, end);
            if (from < 0)
                return std::nullopt;
            if (depth == 1 && name != u"worksheet")
                return std::nullopt;
            if (depth == 3 && name == u"col" && !inData) {
                const QXmlStreamAttributes a = xml.attributes();
                ColumnStyle c{a.value(QStringLiteral("min")).toInt(), a.value(QStringLiteral("max")).toInt(),
                              a.value(QStringLiteral("style")).toString()};
                if (c.first >= 1 && c.last >= c.first && !c.style.isEmpty())
                    sheet.columns.push_back(c);
            } else if (depth == 2 && name == u"dimension") {
                sheet.dimensionFrom = from;
                sheet.dimensionTo = end;
                sheet.dimensionRef = xml.attributes().value(QStringLiteral("ref")).toString();
            } else if (depth == 2 && name == u"sheetData") {
                if (sheet.hasData)
                    return std::nullopt;
                sheet.hasData = true;
                inData = depth;
                sheet.dataFrom = from;
                sheet.dataTagEnd = end;
                sheet.dataEmpty = endsEmpty(text, from, end);
                if (!xml.prefix().isEmpty())
                    sheet.prefix = xml.prefix().toString() + u':';
            } else if (inData && depth == inData + 1 && name == u"row") {
                inRow = true;
                FoundRow row;
                const QStringView r = xml.attributes().value(QStringLiteral("r"));
                bool ok = true;
                row.number = r.isEmpty() ? lastRow + 1 : r.toInt(&ok);
                if (!ok || row.number <= lastRow || row.number > CellPosition::kMaxRow)
                    return std::nullopt;
                lastRow = row.number;
                row.from = from;
                row.tagEnd = end;
                row.empty = endsEmpty(text, from, end);
                const QStringView custom = xml.attributes().value(QStringLiteral("customFormat"));
                if (custom == u"1" || custom == u"true")
                    row.style = xml.attributes().value(QStringLiteral("s")).toString();
                sheet.rows.push_back(row);
            } else if (inRow && depth == inData + 2 && name == u"c") {
                FoundRow &row = sheet.rows.back();
                FoundCell cell;
                const QStringView r = xml.attributes().value(QStringLiteral("r"));
                const int previous = row.cells.empty() ? 0 : row.cells.back().column;
                if (r.isEmpty()) {
                    cell.column = previous + 1;
                } else {
                    const std::optional<CellPosition> at = ParseCellReference(r);
                    if (!at || at->row != row.number)
                        return std::nullopt;
                    cell.column = at->column;
                }
                if (cell.column <= previous || cell.column > CellPosition::kMaxColumn)
                    return std::nullopt;
                cell.from = from;
                cell.style = xml.attributes().value(QStringLiteral("s")).toString();
                row.cells.push_back(cell);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (inRow && depth == inData + 2 && name == u"c") {
                sheet.rows.back().cells.back().to = end;
            } else if (inRow && depth == inData + 1 && name == u"row") {
                inRow = false;
                FoundRow &row = sheet.rows.back();
                row.to = end;
                row.closeFrom = row.empty ? end : tagStart(text, end);
            } else if (inData && depth == inData) {
                sheet.dataTo = end;
                sheet.dataCloseFrom = sheet.dataEmpty ? end : tagStart(text, end);
                inData = 0;
            }
            --depth;
        }
    }
    if (xml.hasError() || !sheet.hasData)
        return std::nullopt;
    return sheet;
}

QString cellText(const SheetValue &value, const QString &style, const QString &p)
{
    QString out = u'<' + p + QStringLiteral("c r=\"") + CellReference(value.at) + u'"';
    if (!style.isEmpty())
        out += QStringLiteral(" s=\"") + escaped(style, true) + u'"';
    if (value.number && std::isfinite(*value.number))
        return out + u'>' + u'<' + p + u'v' + u'>' + SheetNumberText(*value.number) + QStringLiteral("</") + p
               + QStringLiteral("v></") + p + QStringLiteral("c>");
    const QString &text = value.text;
    const bool keepBlanks = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    return out + QStringLiteral(" t=\"inlineStr\"><") + p + QStringLiteral("is><") + p + u't'
           + (keepBlanks ? QStringLiteral(" xml:space=\"preserve\"") : QString()) + u'>' + escaped(text, false)
           + QStringLiteral("</") + p + QStringLiteral("t></") + p + QStringLiteral("is></") + p + QStringLiteral("c>");
}

/// The row's start tag without its `spans` hint, open (ending in ">").
QString openRowTag(const QString &text, const FoundRow &row)
{
    static const QRegularExpression spans(QStringLiteral("\\s+spans\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString tag = text.mid(row.from, row.tagEnd - row.from);
    tag.remove(spans);
    if (row.empty) {
        tag.chop(2);
        while (tag.endsWith(u' ') || tag.endsWith(u'\t') || tag.endsWith(u'\n') || tag.endsWith(u'\r'))
            tag.chop(1);
        tag += u'>';
    }
    return tag;
}

/// The dimension's range grown to hold `values`; empty when it cannot be read.
QString grownDimension(const QString &ref, const std::map<int, std::map<int, const SheetValue *>> &rows)
{
    const qsizetype colon = ref.indexOf(u':');
    const std::optional<CellPosition> first = ParseCellReference(colon < 0 ? QStringView(ref) : QStringView(ref).left(colon));
    const std::optional<CellPosition> last = colon < 0 ? first : ParseCellReference(QStringView(ref).mid(colon + 1));
    if (!first || !last)
        return {};
    CellPosition low{std::min(first->row, last->row), std::min(first->column, last->column)};
    CellPosition high{std::max(first->row, last->row), std::max(first->column, last->column)};
    // A sheet without cells says "A1", which is not a cell to keep in the range.
    const bool blank = colon < 0 && first == CellPosition{1, 1};
    bool firstValue = true;
    for (const auto &[row, cells] : rows)
        for (const auto &[column, value] : cells) {
            if (blank && firstValue)
                low = high = value->at;
            firstValue = false;
            low = {std::min(low.row, row), std::min(low.column, column)};
            high = {std::max(high.row, row), std::max(high.column, column)};
        }
    return low == high ? CellReference(low) : CellReference(low) + u':' + CellReference(high);
}

} // namespace

QString SheetNumberText(double number) { return QString::number(number, 'g', 15); }

std::optional<QByteArray> WriteSheetValues(const QByteArray &sheetXml, const std::vector<SheetValue> &values,
                                           const SheetProgress &progress)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const bool hasBom = sheetXml.startsWith(bom);
    const QByteArray body = hasBom ? sheetXml.mid(bom.size()) : sheetXml;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    const std::optional<FoundSheet> sheet = findCells(text, progress);
    if (!sheet)
        return std::nullopt;

    std::map<int, std::map<int, const SheetValue *>> wanted;
    for (const SheetValue &value : values) {
        if (!value.at.valid())
            return std::nullopt;
        wanted[value.at.row][value.at.column] = &value;
    }

    const QString &p = sheet->prefix;
    std::vector<Edit> edits;
    QString newRows; // rows going in before the row `nextRow` (or at the end)
    auto nextRow = sheet->rows.begin();
    qsizetype newRowsAt = -1;
    const auto flushRows = [&] {
        if (!newRows.isEmpty())
            edits.push_back({newRowsAt, newRowsAt, newRows});
        newRows.clear();
    };
    for (const auto &[number, cells] : wanted) {
        while (nextRow != sheet->rows.end() && nextRow->number < number)
            ++nextRow;
        if (nextRow == sheet->rows.end() || nextRow->number != number) {
            const qsizetype at = nextRow == sheet->rows.end() ? sheet->dataCloseFrom : nextRow->from;
            if (at != newRowsAt)
                flushRows();
            newRowsAt = at;
            newRows += u'<' + p + QStringLiteral("row r=\"") + QString::number(number) + QStringLiteral("\">");
            for (const auto &[column, value] : cells)
                newRows += cellText(*value, sheet->styleFor(nullptr, column), p);
            newRows += QStringLiteral("</") + p + QStringLiteral("row>");
            continue;
        }
        const FoundRow &row = *nextRow;
        if (row.empty) {
            QString whole = openRowTag(text, row);
            for (const auto &[column, value] : cells)
                whole += cellText(*value, sheet->styleFor(&row, column), p);
            edits.push_back({row.from, row.to, whole + QStringLiteral("</") + p + QStringLiteral("row>")});
            continue;
        }
        const QString tag = openRowTag(text, row);
        if (tag != QStringView(text).mid(row.from, row.tagEnd - row.from))
            edits.push_back({row.from, row.tagEnd, tag});
        auto nextCell = row.cells.begin();
        QString inserted;
        qsizetype insertedAt = -1;
        for (const auto &[column, value] : cells) {
            while (nextCell != row.cells.end() && nextCell->column < column)
                ++nextCell;
            if (nextCell != row.cells.end() && nextCell->column == column) {
                edits.push_back({nextCell->from, nextCell->to, cellText(*value, nextCell->style, p)});
                continue;
            }
            const qsizetype at = nextCell == row.cells.end() ? row.closeFrom : nextCell->from;
            if (at != insertedAt && !inserted.isEmpty()) {
                edits.push_back({insertedAt, insertedAt, inserted});
                inserted.clear();
            }
            insertedAt = at;
            inserted += cellText(*value, sheet->styleFor(&row, column), p);
        }
        if (!inserted.isEmpty())
            edits.push_back({insertedAt, insertedAt, inserted});
    }
    flushRows();

    // An empty <sheetData/> opens to take the new rows.
    if (sheet->dataEmpty && !edits.empty()) {
        QString all;
        for (const Edit &edit : edits)
            all += edit.text;
        edits.clear();
        edits.push_back({sheet->dataFrom, sheet->dataTo,
                         openRowTag(text, FoundRow{0, sheet->dataFrom, sheet->dataTagEnd, 0, 0, true, {}, {}}) + all
                             + QStringLiteral("</") + p + QStringLiteral("sheetData>")});
    }
    if (sheet->dimensionFrom >= 0 && !wanted.empty()) {
        const QString ref = grownDimension(sheet->dimensionRef, wanted);
        if (!ref.isEmpty() && ref != sheet->dimensionRef) {
            QString tag = text.mid(sheet->dimensionFrom, sheet->dimensionTo - sheet->dimensionFrom);
            static const QRegularExpression refAttribute(QStringLiteral("(\\sref\\s*=\\s*)(\"[^\"]*\"|'[^']*')"));
            tag.replace(refAttribute, QStringLiteral("\\1\"") + ref + u'"');
            edits.push_back({sheet->dimensionFrom, sheet->dimensionTo, tag});
        }
    }

    // Put together from the front in one pass (editing in place would move
    // the rest of a large sheet once per cell); an insertion goes before a
    // replacement that starts at the same place.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) {
        return a.from != b.from ? a.from < b.from : a.to < b.to;
    });
    QString out;
    qsizetype room = text.size();
    for (const Edit &edit : edits)
        room += edit.text.size();
    out.reserve(room);
    qsizetype at = 0;
    for (const Edit &edit : edits) {
        out += QStringView(text).mid(at, edit.from - at);
        out += edit.text;
        at = edit.to;
    }
    out += QStringView(text).mid(at);
    text = std::move(out);
    return (hasBom ? bom : QByteArray()) + text.toUtf8();
}

} // namespace sora
