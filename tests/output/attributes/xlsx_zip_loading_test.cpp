// libzip is loaded when a workbook is first filled, not with the program: a
// program of its own that does not link libzip, as the main program does not.

#include "library_loaded.h"
#include "output/xlsx/xlsx_sheet_fill.h"

#include <gtest/gtest.h>

namespace {

bool zipLoaded() { return sora::test::libraryLoaded("libzip.so.4"); }

TEST(XlsxZipLoading, LibzipIsLoadedByTheFirstFill)
{
    EXPECT_FALSE(zipLoaded()) << "the program must not load libzip at start";
    // A legacy workbook is told apart by its first bytes alone.
    const QByteArray legacy("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    EXPECT_EQ(sora::PlanSheetFill(legacy, QStringLiteral("Sheet1"), {}).result, sora::SheetFillResult::LegacyWorkbook);
    EXPECT_FALSE(zipLoaded());
    EXPECT_EQ(sora::PlanSheetFill(QByteArray("no zip package"), QStringLiteral("Sheet1"), {}).result,
              sora::SheetFillResult::NotAWorkbook);
    EXPECT_TRUE(zipLoaded());
}

} // namespace
