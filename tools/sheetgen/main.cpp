// sora-sheetgen --table TABLE --out WORKBOOK.xlsx
// Writes the workbook a table of cells describes (tools/sheetgen/sheet_table.h).

#include "tools/sheetgen/sheet_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <xlsxwriter.h>

#include <cstdio>
#include <map>

using namespace sora;
using namespace sora::sheetgen;

namespace {

// Prints the message in the terminal's encoding and returns the exit code 1, so that main can end
// with "return fail(...)".
int fail(const QString &text)
{
    std::fprintf(stderr, "sora-sheetgen: %s\n", text.toLocal8Bit().constData());
    return 1;
}

/// The workbook's formats by the table's style names.
std::map<QString, lxw_format *> makeStyles(lxw_workbook *book)
{
    std::map<QString, lxw_format *> styles;
    // Each call adds a new format, since a format is shared by all the cells written with it: a
    // property set on one later would show in every one of them. The formats belong to the
    // workbook and are freed with it.
    const auto framed = [book] {
        lxw_format *f = workbook_add_format(book);
        format_set_border(f, LXW_BORDER_THIN);
        return f;
    };
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 14);
    styles[QStringLiteral("title")] = title;
    lxw_format *label = workbook_add_format(book);
    format_set_bold(label);
    format_set_align(label, LXW_ALIGN_RIGHT);
    styles[QStringLiteral("label")] = label;
    lxw_format *heading = framed();
    format_set_bold(heading);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_bg_color(heading, 0xDDEBF7);
    styles[QStringLiteral("heading")] = heading;
    styles[QStringLiteral("cell")] = framed();
    lxw_format *money = framed();
    // Shows 12500 as 12,500. This program writes only strings and blank cells, so a number format
    // takes effect once somebody enters a figure in the cell.
    format_set_num_format(money, "#,##0");
    styles[QStringLiteral("money")] = money;
    lxw_format *count = framed();
    format_set_num_format(count, "0");
    styles[QStringLiteral("count")] = count;
    lxw_format *total = framed();
    format_set_bold(total);
    format_set_num_format(total, "#,##0");
    styles[QStringLiteral("total")] = total;
    return styles;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype tableAt = args.indexOf(QStringLiteral("--table"));
    const qsizetype outAt = args.indexOf(QStringLiteral("--out"));
    // Each option needs a value after it, so an option standing last on the command line gives the
    // usage message as well.
    if (tableAt < 0 || outAt < 0 || tableAt + 1 >= args.size() || outAt + 1 >= args.size())
        return fail(QStringLiteral("usage: sora-sheetgen --table TABLE --out WORKBOOK.xlsx"));
    QFile file(args[tableAt + 1]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    QString error;
    const std::optional<std::vector<SheetRow>> rows = ReadSheetTable(QString::fromUtf8(file.readAll()), &error);
    if (!rows)
        return fail(error);

    const QString out = args[outAt + 1];
    // The library doesn't create folders. The result is not looked at here, because a folder that
    // could not be made shows up as an error when the workbook is closed.
    QDir().mkpath(QFileInfo(out).absolutePath());
    const QByteArray outName = QFile::encodeName(out);
    lxw_workbook *book = workbook_new(outName.constData());
    if (!book)
        return fail(QStringLiteral("cannot write %1").arg(out));
    const std::map<QString, lxw_format *> styles = makeStyles(book);
    // Stays null until the first Sheet row. ReadSheetTable refuses a table that starts with
    // another kind of row, so the cases below come after a sheet has been added.
    lxw_worksheet *sheet = nullptr;
    for (const SheetRow &row : *rows) {
        const auto style = styles.find(row.style);
        lxw_format *format = style == styles.end() ? nullptr : style->second;
        // Sheet and Width rows carry no style, so a failed lookup is normal for them. A text or
        // blank row must name one of the styles made above.
        if (row.kind != SheetRow::Kind::Sheet && row.kind != SheetRow::Kind::Width && !format)
            return fail(QStringLiteral("no style %1").arg(row.style));
        switch (row.kind) {
        case SheetRow::Kind::Sheet:
            // The new sheet becomes the target of the rows that follow, up to the next Sheet row.
            sheet = workbook_add_worksheet(book, row.name.toUtf8().constData());
            break;
        case SheetRow::Kind::Width: {
            // Column letters alone are no cell reference, so row 1 is appended: "C" is read as
            // "C1", column 3, which the library counts as 2. The result can be dereferenced
            // because ReadSheetTable has parsed the same text already.
            const lxw_col_t column = lxw_col_t(ParseCellReference(row.name + QStringLiteral("1"))->column - 1);
            worksheet_set_column(sheet, column, column, row.width, nullptr);
            break;
        }
        case SheetRow::Kind::Text:
            // Table positions count from 1 and the library's from 0. The text is written as a
            // string, so digits stay text too.
            worksheet_write_string(sheet, lxw_row_t(row.first.row - 1), lxw_col_t(row.first.column - 1),
                                   row.text.toUtf8().constData(), format);
            break;
        case SheetRow::Kind::Blank:
            // Both ends are included: B2:C3 writes four cells. The library ignores a blank cell
            // that has no format, which is why the style is required above.
            for (int r = row.first.row; r <= row.last.row; ++r)
                for (int c = row.first.column; c <= row.last.column; ++c)
                    worksheet_write_blank(sheet, lxw_row_t(r - 1), lxw_col_t(c - 1), format);
            break;
        }
    }
    // The library writes the file only when the workbook is closed, so a path that can't be
    // written is noticed here and not at workbook_new.
    if (workbook_close(book) != LXW_NO_ERROR)
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
