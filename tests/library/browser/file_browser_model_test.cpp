// The browser's rules without a window: fitting, grid geometry, paging,
// OK rules, the search and the comments of files.

#include "browser_files.h"

#include "library/file_browser_model.h"
#include "library/file_comments.h"
#include "library/thumbnail_cache.h"

#include <gtest/gtest.h>

using namespace sora;
using namespace browser_test;

// ---------------------------------------------------------------- CalcImgSize

struct FitCase {
    // Becomes the last part of the generated test's name, so it must be unique within the suite
    // and hold only letters, digits and underscores.
    const char *name;
    // The box is square: one number serves as both its width and its height.
    int box, picWidth, picHeight;
    // Left, top, width and height of the fitted picture inside the box.
    FitResult expected;
};

class CalcImgSizeTest : public testing::TestWithParam<FitCase> {};

TEST_P(CalcImgSizeTest, FitsAndCentres)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(CalcImgSize(c.box, c.box, c.picWidth, c.picHeight), c.expected);
}

// The longer side fills the box and the other is scaled and centred. For 256 x 128 in 64 the scale
// is 1/4, giving 64 x 32 with (64 - 32) / 2 = 16 above. Small pictures are enlarged, as 50 x 50 in
// 128 shows, and a picture with a zero side takes the whole cell, which avoids dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcImgSizeTest,
    testing::Values(FitCase{"wide_in_64", 64, 256, 128, {0, 16, 64, 32}},
                    // 10.67 rounds to 11; (32 - 11) / 2 = 10.5 rounds to the even 10
                    FitCase{"tall_in_32", 32, 100, 300, {10, 0, 11, 32}},
                    FitCase{"wide_in_32_rounds_to_even", 32, 300, 100, {0, 10, 32, 11}},
                    FitCase{"square_fills", 128, 50, 50, {0, 0, 128, 128}},
                    FitCase{"no_picture_fills_the_cell", 64, 0, 0, {0, 0, 64, 64}},
                    FitCase{"zero_height_fills_the_cell", 32, 40, 0, {0, 0, 32, 32}}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- geometry

TEST(GridGeometryTest, CellsRowByRowWithTheFirstRowTopMarginOfGapX)
{
    // Medium grid in a 432 x 300 area: gapX (432 - 384) / 7 = 6.86 -> 7,
    // gapY (300 - 256) / 5 = 8.8 -> 9.
    const GridGeometry g(GridForOption(1), 432, 300);
    EXPECT_EQ(g.gapX(), 7);
    EXPECT_EQ(g.gapY(), 9);
    EXPECT_EQ(g.cellRect(0), QRect(7, 7, 64, 64));
    // With six columns, cell 7 is row 1, column 1: x = 7 + 64 + 7 = 78 and y = 7 + 64 + 9 = 80.
    // Only the top margin uses gapX; the step between rows uses gapY.
    EXPECT_EQ(g.cellRect(7), QRect(78, 80, 64, 64)); // row 1, column 1
    // The 256 x 128 picture fits as 64 x 32, so it starts 16 below the cell's top, at 80 + 16 =
    // 96.
    EXPECT_EQ(g.thumbnailRect(7, 256, 128), QRect(78, 96, 64, 32));
    // The name takes the gap under the cell: it starts at 80 + 64 = 144 and is gapY, 9 pixels,
    // high.
    EXPECT_EQ(g.nameRect(7), QRect(78, 144, 64, 9));
    // The frame runs one pixel outside the thumbnail: (x - 1, y - 1) to (x + w, y + h).
    const QRect frame = GridGeometry::frameRect(g.thumbnailRect(7, 256, 128));
    EXPECT_EQ(frame.topLeft(), QPoint(77, 95));
    // The far edge is worked out from x and width because QRect::right() is one less than their
    // sum.
    EXPECT_EQ(frame.x() + frame.width(), 78 + 64);
    EXPECT_EQ(frame.y() + frame.height(), 96 + 32);
    EXPECT_EQ(g.cellAt(QPoint(80, 82)), 7);
    // A point in the margin belongs to no cell.
    EXPECT_EQ(g.cellAt(QPoint(2, 2)), -1);
}

// ---------------------------------------------------------------- paging

TEST(BrowserPagingTest, NinetySevenFilesInTheSmallGridMakeTwoPages)
{
    // The small grid shows 96 files a page, so file 96, the 97th, is alone on page 1. The bar
    // counts pages: its maximum is the last page's index, and the cell after the last file gives
    // -1.
    BrowserPaging p;
    p.chooseGrid(0);
    p.newSearch(97);
    EXPECT_TRUE(p.scrollEnabled);
    EXPECT_EQ(p.scrollMaximum, 1);
    p.scrollChanged(1);
    EXPECT_EQ(p.firstShown, 96);
    EXPECT_EQ(p.fileOfCell(0), 96);
    EXPECT_EQ(p.fileOfCell(1), -1);
}

TEST(BrowserPagingTest, AnEmptyFolderDisablesTheBar)
{
    // No grid is chosen here, so the paging must also work from its default state.
    BrowserPaging p;
    p.newSearch(0);
    EXPECT_FALSE(p.scrollEnabled);
    EXPECT_EQ(p.fileOfCell(0), -1);
}

TEST(BrowserPagingTest, ScrollingDropsTheSelectionAndScrollingBackDoesNotBringItBack)
{
    BrowserPaging p;
    p.chooseGrid(2);
    p.newSearch(20);
    // File 1 is on page 0 of the large grid, whose pages hold six files, so page 1 starts at file
    // 6 and no longer shows it.
    p.selectedIndex = 1;
    p.scrollChanged(1);
    EXPECT_EQ(p.selectedIndex, -1);
    p.scrollChanged(0);
    EXPECT_EQ(p.selectedIndex, -1);
}

TEST(BrowserPagingTest, AnotherGridKeepsTheFirstFileSelectedOnTheFirstPage)
{
    BrowserPaging p;
    p.chooseGrid(1);
    p.newSearch(40);
    // Index 0 is a real selection, not "none", which is -1. It must survive the change of grid.
    p.selectedIndex = 0;
    p.chooseGrid(2);
    EXPECT_EQ(p.selectedIndex, 0);
    EXPECT_EQ(p.firstShown, 0);
}

TEST(BrowserPagingTest, FiftyFilesWithFileFortySelectedThenTheLargeGrid)
{
    BrowserPaging p;
    p.chooseGrid(0);
    p.newSearch(50);
    // All 50 files fit on the small grid's single page, so file 40 is in view before the grid
    // changes.
    p.selectedIndex = 40;
    // Kept in view at 39, then the bar's page 6 starts at 36 and the
    // selection (not below 36 + 3) is dropped.
    p.chooseGrid(2);
    // 39 is the start of the row of three that holds file 40. Whole pages of six give 39 / 6 = 6,
    // and 6 * 6 = 36 is the first file shown.
    EXPECT_EQ(p.scrollValue, 6);
    EXPECT_EQ(p.firstShown, 36);
    EXPECT_EQ(p.selectedIndex, -1);
}

TEST(BrowserPagingTest, ANewSearchReturnsToTheFirstPageWithNothingSelected)
{
    BrowserPaging p;
    p.chooseGrid(2);
    p.newSearch(30);
    // Page 3 of the large grid shows files 18 to 23, so the selection set next is one that is in
    // view. The second search finds the same number of files, so the reset cannot depend on the
    // count changing.
    p.scrollChanged(3);
    p.selectedIndex = 19;
    p.newSearch(30);
    EXPECT_EQ(p.firstShown, 0);
    EXPECT_EQ(p.scrollValue, 0);
    EXPECT_EQ(p.selectedIndex, -1);
}

// ---------------------------------------------------------------- OK rules

struct OkCase {
    const char *name;
    int mode, family;
    // "drag" is the way the browser was opened; "check" turns on the texture rules for colour
    // depth and size.
    bool drag, check;
    int width, height, bits; ///< the selected file; width -1: nothing selected
    OkOutcome::Action action;
    int result;
    // Empty when the outcome shows no message.
    QString message;
};

class DecideOkTest : public testing::TestWithParam<OkCase> {};

TEST_P(DecideOkTest, ResultActionAndMessage)
{
    const OkCase &c = GetParam();
    BrowserFile file;
    file.name = QStringLiteral("f.bmp");
    file.width = c.width;
    file.height = c.height;
    file.bits = c.bits;
    file.length = 100;
    // A negative width in the case stands for "nothing selected", which the rule receives as a
    // null file.
    const OkOutcome out = DecideOk(c.mode, c.family, c.drag, c.check, c.width < 0 ? nullptr : &file);
    EXPECT_EQ(out.action, c.action);
    EXPECT_EQ(out.browseResult, c.result);
    EXPECT_EQ(out.message, c.message);
}

// Width comes before height in the text. Of the two sides, 256 is 2 to the power 8 and 100 is no
// power of two, which is why the image is refused.
const QString kSizeMessage256x100 = QStringLiteral("このイメージのサイズは、256×100です。\n"
                                                   "テクスチャは縦及び横のサイズがそれぞれ\n"
                                                   "２のべき乗のイメージでないと利用できません。");
const QString kBlackAndWhite = QStringLiteral("このイメージは、白黒です。\nテクスチャはカラーでないと利用できません。");

// Refusals keep the browser open with result 0. With the checks on, 1 x 1 passes because 1 is 2 to
// the power 0; with them off, even a 1-bit image of 256 x 100 is taken. No selection stays open in
// image mode but closes with result 1 in background mode. A model opened for dragging is read
// before closing, while the waiting caller just gets the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecideOkTest,
    testing::Values(
        OkCase{"texture_1bit_refused", ImageMode, ImageFamily, false, true, 64, 64, 1, OkOutcome::StayOpen, 0, kBlackAndWhite},
        OkCase{"texture_256x100_refused", ImageMode, ImageFamily, false, true, 256, 100, 24, OkOutcome::StayOpen, 0,
               kSizeMessage256x100},
        OkCase{"texture_1x1_accepted", ImageMode, ImageFamily, false, true, 1, 1, 24, OkOutcome::Close, 1, QString()},
        OkCase{"texture_512x256_accepted", ImageMode, ImageFamily, false, true, 512, 256, 24, OkOutcome::Close, 1, QString()},
        OkCase{"image_without_checks_any_size", ImageMode, ImageFamily, false, false, 256, 100, 1, OkOutcome::Close, 1,
               QString()},
        OkCase{"nothing_selected_stays", ImageMode, ImageFamily, false, true, -1, 0, 0, OkOutcome::StayOpen, 0, QString()},
        OkCase{"model_waiting", ModelMode, ModelFamily, false, false, 96, 64, 24, OkOutcome::Close, 1, QString()},
        OkCase{"model_drag_reads", ModelMode, ModelFamily, true, false, 96, 64, 24, OkOutcome::ReadAndClose, 1, QString()},
        OkCase{"background_without_selection", BackgroundMode, ImageFamily, false, false, -1, 0, 0, OkOutcome::Close, 1,
               QString()}),
    [](const testing::TestParamInfo<OkCase> &info) { return std::string(info.param.name); });

TEST(OkEnabledTest, TheBackgroundColourOptionEnablesOkWhateverIsSelected)
{
    EXPECT_TRUE(OkEnabled(BackgroundMode, true, false));
    EXPECT_FALSE(OkEnabled(BackgroundMode, false, false));
    EXPECT_FALSE(OkEnabled(ImageMode, true, false)); // the option counts in background mode only
    EXPECT_TRUE(OkEnabled(ModelMode, false, true));
}

// ---------------------------------------------------------------- bank comments

struct BankCase {
    const char *name;
    // Five values in display order; empty ones are dropped together with their separator.
    QStringList values;
    // 1 writes the two numbers as a size in millimetres, 0 as repeat counts.
    int sizeMode;
    double width, height;
    QString expected;
};

class BankCommentTest : public testing::TestWithParam<BankCase> {};

TEST_P(BankCommentTest, ValuesThenTheSizeLine)
{
    const BankCase &c = GetParam();
    EXPECT_EQ(BankCommentText(c.values, c.sizeMode, c.width, c.height), c.expected);
}

// The values that remain are joined by a full-width space, then a line break leads to the size
// line. With all five empty the line break goes too, so the text is the size line alone. Whole
// numbers print without decimals, as 300, while 0.5 keeps its fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankCommentTest,
    testing::Values(
        BankCase{"sizes", {"maker", "", "M-1", "", "notes"}, 1, 300, 450,
                 QStringLiteral("maker\u3000M-1\u3000notes\r\nサイズ（300×450mm）")},
        BankCase{"repeat_counts", {"maker", "", "M-1", "", "notes"}, 0, 2, 3,
                 QStringLiteral("maker\u3000M-1\u3000notes\r\n反復回数（2×3）")},
        BankCase{"no_values_no_empty_line", {"", "", "", "", ""}, 1, 0.5, 1200, QStringLiteral("サイズ（0.5×1200mm）")}),
    [](const testing::TestParamInfo<BankCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- files

class BrowserFilesTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test writes into a
    // folder that was not made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Ends with a slash, the form in which the folder is handed to SearchFolder.
    QString folder() const { return m_dir.path() + u'/'; }
    QTemporaryDir m_dir;
};

TEST_F(BrowserFilesTest, SearchMatchesExtensionsWithoutCaseAndSortsEachKindByName)
{
    writePart(path(QStringLiteral("b.QRM")), QString());
    writePart(path(QStringLiteral("A.v3i")), QString());
    writePart(path(QStringLiteral("c.qrm")), QString());
    writePart(path(QStringLiteral("d.V3I")), QString());
    writeBmp(path(QStringLiteral("e.bmp")), 8, 8);
    writeBytes(path(QStringLiteral("a.txt")), "x");

    // Gives the names in the order the search returned them, so the comparisons check sorting as
    // well as matching.
    auto names = [&](int family, int combo) {
        QStringList out;
        for (const BrowserFile &f : SearchFolder(folder(), family, combo))
            out << f.name;
        return out;
    };
    // Choice 0 lists both kinds, all .v3i before all .qrm, so "d.V3I" comes before "b.QRM".
    // Choices 1 and 2 narrow the list to one kind, and the text file is in none.
    EXPECT_EQ(names(ModelFamily, 0), (QStringList{"A.v3i", "d.V3I", "b.QRM", "c.qrm"}));
    EXPECT_EQ(names(ModelFamily, 1), (QStringList{"A.v3i", "d.V3I"}));
    EXPECT_EQ(names(ModelFamily, 2), (QStringList{"b.QRM", "c.qrm"}));
    EXPECT_EQ(names(ImageFamily, 0), (QStringList{"e.bmp"}));
}

TEST_F(BrowserFilesTest, AFileWithoutPictureHasNoFactsEvenAfterOneWithAPicture)
{
    writePart(path(QStringLiteral("a.qrm")), QString(), QSize(96, 64));
    writeBytes(path(QStringLiteral("b.qrm")), QByteArray("not a picture at all"));
    writeTruncated(path(QStringLiteral("c.qrm")), path(QStringLiteral("a.qrm")));
    // The good file sorts first, so width, height or length values carried over from it would show
    // up in the two bad files after it.
    const std::vector<BrowserFile> files = SearchFolder(folder(), ModelFamily, 2);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].width, 96);
    EXPECT_EQ(files[0].height, 64);
    EXPECT_GT(files[0].length, 0);
    EXPECT_EQ(files[0].kind, FileKind::Qrm);
    for (int i : {1, 2}) {
        EXPECT_EQ(files[std::size_t(i)].width, 0) << i;
        EXPECT_EQ(files[std::size_t(i)].height, 0) << i;
        EXPECT_EQ(files[std::size_t(i)].length, 0) << i;
    }
}

TEST_F(BrowserFilesTest, TheHeadPictureOfAPartFileIsReadAndTheDataAfterItIgnored)
{
    writePart(path(QStringLiteral("a.v3i")), QStringLiteral("comment"), QSize(90, 30));
    const QImage picture = ReadHeadPicture(path(QStringLiteral("a.v3i")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(90, 30));
    // The preview is filled with one colour and stored without loss, so any pixel must match it
    // exactly.
    EXPECT_EQ(QColor(picture.pixel(10, 10)), QColor(30, 90, 200));
}

TEST_F(BrowserFilesTest, ThumbnailsAreDecodedOnceAndAgainWhenTheFileChanges)
{
    const QString file = writeBmp(path(QStringLiteral("a.bmp")), 40, 20);
    const int length = int(QFileInfo(file).size());
    ThumbnailCache cache;
    EXPECT_EQ(cache.thumbnail(file, length, QSize(20, 10)).size(), QSize(20, 10));
    // The same request again: the count of 1 that follows covers both calls.
    cache.thumbnail(file, length, QSize(20, 10));
    EXPECT_EQ(cache.decodeCount(), 1);
    cache.thumbnail(file, length, QSize(40, 20)); // another size is another thumbnail
    EXPECT_EQ(cache.decodeCount(), 2);
    QFile(file).remove();
    writeBmp(file, 40, 20);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The rewritten bitmap has the same size in bytes, so only its time tells it from the old one.
    // Moving the time 60 seconds ahead makes the change visible even on file systems with coarse
    // time stamps. Qt needs the file open to set it.
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    cache.thumbnail(file, length, QSize(20, 10));
    EXPECT_EQ(cache.decodeCount(), 3);
    // No picture length: nothing is read.
    EXPECT_TRUE(cache.thumbnail(file, 0, QSize(20, 10)).isNull());
    EXPECT_EQ(cache.decodeCount(), 3);
}

TEST_F(BrowserFilesTest, CommentsOfPartFilesAndBanks)
{
    const QString part = writePart(path(QStringLiteral("a.v3i")), QStringLiteral("二階の寝室"));
    int w = 0, h = 0, bits = 0, length = 0;
    // The picture's length is also where the comment is looked for, so it has to be measured
    // first; 0 means success.
    ASSERT_EQ(Qvi_GetBmpSize(part, w, h, bits, length), 0);
    EXPECT_EQ(ModelFileComment(part, length), QStringLiteral("二階の寝室"));

    // The map sorts its keys by character code, which would put the third entry's key before the
    // second's. The expected text has them in the order written here, so the comment must follow
    // its own fixed order, not the map's.
    const QString bank = writeBank(path(QStringLiteral("t.mtb")),
                                   {{QStringLiteral("メーカー名"), QStringLiteral("大和")},
                                    {QStringLiteral("型番"), QStringLiteral("W-300")},
                                    {QStringLiteral("備考"), QStringLiteral("防水")}},
                                   1, 300, 450);
    EXPECT_EQ(BankFileComment(bank), QStringLiteral("大和\u3000W-300\u3000防水\r\nサイズ（300×450mm）"));
    const QString counts = writeBank(path(QStringLiteral("u.mtb")), {}, 0, 2, 3);
    EXPECT_EQ(BankFileComment(counts), QStringLiteral("反復回数（2×3）"));
    // A plain bitmap is no bank and gives an empty comment, not an error.
    EXPECT_EQ(BankFileComment(writeBmp(path(QStringLiteral("p.bmp")), 8, 8)), QString());
}
