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
    SheetTooLarge,   ///< the worksheet unpacks to more than kMaxTemplateSheetSize
    CopyNotWritten,  ///< the copy could not be made or written
    Stopped,         ///< the caller stopped it
};

/// The largest worksheet a template may have. A parts list reaches at most
/// row 65,536 (the list starts by row 32,767 and holds at most 32,767
/// entries); every one of those rows formatted across a dozen columns stays
/// well below this, while a hostile template that unpacks to gigabytes of
/// blanks is refused before it is read.
inline constexpr qint64 kMaxTemplateSheetSize = 16 * 1024 * 1024;

/// The worksheet part and its new XML, before anything is written.
struct SheetFillPlan {
    SheetFillResult result = SheetFillResult::NotAWorkbook;
    QString part;   ///< the worksheet's name inside the package
    QByteArray xml; ///< its new content
};

/// True for the start of a binary workbook (an OLE compound file).
bool IsLegacyWorkbook(const QByteArray &head);

/// The plan for the package held in `package`: what FillSheetCopy would write.
SheetFillPlan PlanSheetFill(const QByteArray &package, const QString &sheetName, const std::vector<SheetValue> &values,
                            const SheetProgress &progress = {});

/// Copies `templatePath` to `copyPath` (which must not exist yet) and writes
/// `values` into the copy's sheet `sheetName`. On any result but Filled no
/// copy is left behind. `progress` (may be empty) follows the unpacking and
/// reading of the sheet, and may stop the fill (Stopped).
SheetFillResult FillSheetCopy(const QString &templatePath, const QString &copyPath, const QString &sheetName,
                              const std::vector<SheetValue> &values, const SheetProgress &progress = {});

} // namespace sora
