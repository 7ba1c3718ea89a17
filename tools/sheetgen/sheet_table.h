#pragma once
// The rows of a workbook table (assets/tally_sheet.tsv says the format).

#include "output/xlsx/cell_reference.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sora::sheetgen {

struct SheetRow {
    enum class Kind { Sheet, Width, Text, Blank };
    Kind kind = Kind::Sheet;
    QString name;                ///< sheet name, or the column letters of a width
    CellPosition first, last;    ///< the cell or range of text and blank rows
    QString style;
    QString text;
    double width = 0;
};

/// The rows of `table`; nothing (and `error` says the line) when a line is
/// not one of the table's rows. Blank lines and lines starting with "#" are skipped.
std::optional<std::vector<SheetRow>> ReadSheetTable(const QString &table, QString *error);

} // namespace sora::sheetgen
