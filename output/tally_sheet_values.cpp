/*
 * Turns the parts list into a flat list of cell positions and values, five cells to an entry,
 * without touching a workbook. An empty list gives no cells, not even a total, and SheetValuesFit
 * accepts it.
 */
#include "output/tally_sheet_values.h"

#include "core/settings/leading_number.h"
#include "output/attribute_tally.h"
#include "parts/maker_data.h"

#include <algorithm>

namespace sora {

double PriceValue(const QString &price) { return LeadingNumber(price); }

std::vector<SheetValue> TallySheetValues(const TallyList &tally, const TallySheetLink &link)
{
    std::vector<SheetValue> values;
    double total = 0;
    int row = link.startRow;
    const int c = link.startColumn;
    for (const TallyList::Entry &entry : tally.entries()) {
        const QString price = SlotPrice(entry.slot);
        bool whole = false;
        // The cell needs the whole text to be a number, while the amount uses only its start:
        // "1200 yen" with count 3 stays text in the price column but adds 3600 to the total.
        const double wholePrice = price.toDouble(&whole);
        const double amount = PriceValue(price) * entry.count;
        total += amount;
        values.push_back(SheetValue::ofText({row, c}, TrimmedSpaces(SlotField(entry.slot, AttributeText::Name))));
        values.push_back(
            SheetValue::ofText({row, c + 1}, TrimmedSpaces(SlotField(entry.slot, AttributeText::ModelNumber))));
        values.push_back(whole ? SheetValue::ofNumber({row, c + 2}, wholePrice) : SheetValue::ofText({row, c + 2}, price));
        values.push_back(SheetValue::ofNumber({row, c + 3}, entry.count));
        values.push_back(SheetValue::ofNumber({row, c + 4}, amount));
        ++row;
    }
    if (tally.entryCount() > 0) {
        // With startRow 5 and three entries, the rows are 5 to 7 and the total goes to row 9,
        // leaving row 8 empty.
        values.push_back(SheetValue::ofNumber({link.startRow + tally.entryCount() + 1, c + 4}, total));
        values.push_back(SheetValue::ofNumber({link.sumRow, link.sumColumn}, total));
    }
    return values;
}

bool SheetValuesFit(const std::vector<SheetValue> &values)
{
    return std::all_of(values.begin(), values.end(), [](const SheetValue &v) { return v.at.valid(); });
}

} // namespace sora
