// Workbook templates (.xlsx) as the parts list's spreadsheet output reads
// them: the package, its workbook and relationships, and the sheet the list
// is written into; the same bytes are also read as a sheet's XML on their
// own. What is accepted reads again, and writing the same cells a second
// time changes nothing.

#include "fuzz_support.h"

#include "output/xlsx/sheet_values.h"
#include "output/xlsx/xlsx_sheet_fill.h"
#include "output/xlsx/zip_library.h"

#include <vector>

namespace {

const std::vector<sora::SheetValue> &values()
{
    using sora::SheetValue;
    static const std::vector<SheetValue> list{
        SheetValue::ofText({1, 1}, QStringLiteral("名称 <&>")), SheetValue::ofText({2, 2}, QStringLiteral(" 椅子 ")),
        SheetValue::ofNumber({2, 5}, 12000), SheetValue::ofNumber({7, 4}, 1.5e15),
        SheetValue::ofText({10, 2}, QStringLiteral("DC-\"1\"")), SheetValue::ofNumber({10, 6}, 0.1),
        SheetValue::ofNumber({1048576, 16384}, -1)};
    return list;
}

void expectSteady(const QByteArray &written)
{
    const std::optional<QByteArray> again = sora::WriteSheetValues(written, values());
    if (!again)
        sorafuzz::fail("a written sheet does not read again");
    if (*again != written)
        sorafuzz::fail("writing the same cells twice changes the sheet");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // libzip is loaded on first use: without it every package would be
    // refused and nothing of the reader would run.
    static const bool zipLoaded = sora::zipLibrary() != nullptr;
    if (!zipLoaded)
        sorafuzz::fail("libzip could not be loaded");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const sora::SheetFillPlan plan = sora::PlanSheetFill(bytes, QStringLiteral("Sheet1"), values());
    if (plan.result == sora::SheetFillResult::Filled) {
        if (plan.part.isEmpty())
            sorafuzz::fail("a filled plan names no part");
        expectSteady(plan.xml);
    } else if (!plan.xml.isEmpty()) {
        sorafuzz::fail("a refused plan carries a sheet");
    }
    if (const std::optional<QByteArray> written = sora::WriteSheetValues(bytes, values()))
        expectSteady(*written);
    return 0;
}
