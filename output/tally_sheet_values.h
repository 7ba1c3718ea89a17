#pragma once
// The parts list as cells of a spreadsheet: one row per entry from the link's
// first cell on (name, number, price, count, amount), then the grand total
// one row below the last entry in the amount column and again in the total
// cell.

#include "output/excel_link_settings.h"
#include "output/xlsx/sheet_values.h"

#include <vector>

namespace sora {

class TallyList;

/// The number a price stands for: the number its text starts with
/// (LeadingNumber), 0 when it does not start with one ("¥1234" gives 0).
double PriceValue(const QString &price);

/// The cells of `tally` placed as `link` says. Name and number are texts
/// without their padding; the price is a number when its whole text reads as
/// one, otherwise the text; count, amount (price value times count) and total
/// are numbers. Positions outside a sheet are kept as they are (the caller
/// checks them with SheetValuesFit).
std::vector<SheetValue> TallySheetValues(const TallyList &tally, const TallySheetLink &link);

/// True when every value lies on the sheet.
bool SheetValuesFit(const std::vector<SheetValue> &values);

} // namespace sora
