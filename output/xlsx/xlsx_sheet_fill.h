#pragma once
// Fills a copy of a workbook template (.xlsx): the values go into one
// worksheet of the copy, every other part of the package is carried over as
// it was stored. The template itself is only read.

#include "output/xlsx/sheet_values.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sora {

enum class SheetFillResult {
    Filled,
    LegacyWorkbook,  ///< a workbook of the binary format before .xlsx (.xls)
    NotAWorkbook,    ///< no zip package, or one without a readable workbook
    NoSuchSheet,     ///< the workbook has no worksheet of that name
    SheetUnreadable, ///< the worksheet's part is damaged or no worksheet
    CopyNotWritten,  ///< the copy could not be made or written
};

/// The worksheet part and its new XML, before anything is written.
struct SheetFillPlan {
    SheetFillResult result = SheetFillResult::NotAWorkbook;
    QString part;   ///< the worksheet's name inside the package
    QByteArray xml; ///< its new content
};

/// True for the start of a binary workbook (an OLE compound file).
bool IsLegacyWorkbook(const QByteArray &head);

/// The plan for the package held in `package`: what FillSheetCopy would write.
SheetFillPlan PlanSheetFill(const QByteArray &package, const QString &sheetName, const std::vector<SheetValue> &values);

/// Copies `templatePath` to `copyPath` (which must not exist yet) and writes
/// `values` into the copy's sheet `sheetName`. On any result but Filled no
/// copy is left behind.
SheetFillResult FillSheetCopy(const QString &templatePath, const QString &copyPath, const QString &sheetName,
                              const std::vector<SheetValue> &values);

} // namespace sora
