// The palette's selection and scroll position over a tab of 25 pictures:
// the scroll range one row a step, a value far past the end taken as the
// last row, a selection dropped once its row is scrolled away, a file found
// by name brought into view (also with no whole cell on show), and files
// that cannot be selected: the selection goes, with a log line.
#include "core/settings_fixture.h"
#include "library_tree.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"
#include "utf8_text.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace sora;

namespace {

/// Collects the palette's warnings while alive.
class Warnings {
public:
    Warnings() { s_lines.clear(), m_previous = qInstallMessageHandler(&Warnings::handle); }
    ~Warnings() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && QString::fromLatin1(context.category) == QStringLiteral("soraberuta.palette"))
            s_lines << text;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

/// Textures: tab 外壁材 with 25 pictures t00..t24; parts: tab 家具 with a
/// part file whose head is no picture.
class Selection : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        tree.captioned(S("lib/TEXTURE/01_wall"), S("外壁材"));
        for (int i = 0; i < 25; ++i)
            tree.file(QStringLiteral("lib/TEXTURE/01_wall/t%1.bmp").arg(i, 2, 10, QLatin1Char('0')), LibraryBmp(8, 8));
        tree.captioned(S("lib/PARTS/01_furniture"), S("家具"));
        tree.file(S("lib/PARTS/01_furniture/damaged.qrm"), QByteArray("no preview here"));
        setUserString("Directories", "TextureLibDir0", tree.path(S("lib/TEXTURE")));
        setUserString("Directories", "PartsLibDir0", tree.path(S("lib/PARTS")));
        view.loadAllTabs(tree.path(S("install")), tree.path(S("data")));
        ASSERT_TRUE(view.selectKind(2));
        ASSERT_EQ(view.fileCount(), 25);
    }

    LibraryTree tree;
    PaletteClass model;
    LibraryFolderLists lists;
    PaletteThumbnailCache thumbnails{tree.path(S("cache"))};
    PaletteView view{model, lists, thumbnails};
};

struct RangeRow {
    const char *name;
    int files;
    int columns;
    int firstShown;
    PaletteView::ScrollRange range;
};
std::ostream &operator<<(std::ostream &out, const RangeRow &row) { return out << row.name; }

class ScrollRanges : public Selection, public testing::WithParamInterface<RangeRow> {};

TEST_P(ScrollRanges, OneStepARow)
{
    const RangeRow &row = GetParam();
    for (int i = row.files; i < 25; ++i)
        QFile::remove(tree.path(QStringLiteral("lib/TEXTURE/01_wall/t%1.bmp").arg(i, 2, 10, QLatin1Char('0'))));
    view.showFolder();
    ASSERT_EQ(view.fileCount(), row.files);
    view.setFirstShown(row.firstShown);
    EXPECT_EQ(view.scrollRange(row.columns), row.range);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollRanges,
    testing::Values(RangeRow{"three_rows", 25, 10, 0, {true, 2, 0}},
                    RangeRow{"two_rows", 20, 10, 0, {true, 1, 0}},
                    RangeRow{"one_row", 10, 10, 0, {false, 0, 0}},
                    RangeRow{"on_the_last_row", 25, 10, 20, {true, 2, 2}},
                    RangeRow{"no_whole_cell", 25, 0, 0, {false, 0, 0}},
                    RangeRow{"empty", 0, 10, 0, {false, 0, 0}}),
    [](const testing::TestParamInfo<RangeRow> &info) { return std::string(info.param.name); });

struct ScrollRow {
    const char *name;
    int value;
    int taken;
    int firstShown;
};
std::ostream &operator<<(std::ostream &out, const ScrollRow &row) { return out << row.name; }

class ScrollValues : public Selection, public testing::WithParamInterface<ScrollRow> {};

// A value past the last row (the scroll control's 32767 and above
// included) shows the last row, never a row beyond the list.
TEST_P(ScrollValues, ShowTheRowOfTheValueWithinTheList)
{
    const ScrollRow &row = GetParam();
    EXPECT_EQ(view.scrollTo(row.value, 10), row.taken);
    EXPECT_EQ(view.firstShown(), row.firstShown);
    EXPECT_EQ(model.CurPopupItemFilePt(), row.firstShown);
    EXPECT_EQ(view.row(2 + 10 * 67).first, row.firstShown);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollValues,
                         testing::Values(ScrollRow{"second_row", 1, 1, 10}, ScrollRow{"last_row", 2, 2, 20},
                                         ScrollRow{"past_the_end", 7, 2, 20},
                                         ScrollRow{"limit_of_the_control", 32767, 2, 20},
                                         ScrollRow{"far_beyond", 40000, 2, 20}, ScrollRow{"negative", -3, 0, 0}),
                         [](const testing::TestParamInfo<ScrollRow> &info) { return std::string(info.param.name); });

// The selection stays while its row is on show: the bound is one row of
// columns, not columns * columns / 2.
TEST_F(Selection, ASelectionGoesOnlyWhenItsRowIsScrolledAway)
{
    view.selectFile(14);
    view.scrollTo(1, 10);
    EXPECT_EQ(view.selectedFile(), 14);
    view.scrollTo(2, 10);
    EXPECT_EQ(view.selectedFile(), -1);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);

    view.scrollTo(2, 4);
    view.selectFile(9);
    view.scrollTo(1, 4); // 9 lies after the row 4..7, though before 4 + 4 * 4 / 2
    EXPECT_EQ(view.selectedFile(), -1);
}

TEST_F(Selection, AFileFoundByNameIsSelectedAndItsRowShown)
{
    EXPECT_TRUE(view.selectFileByName(S("/elsewhere/t23.bmp"), 10));
    EXPECT_EQ(view.selectedFile(), 23);
    EXPECT_EQ(model.CurPopupItemSelFile(), 23);
    EXPECT_EQ(view.firstShown(), 20);
    EXPECT_EQ(view.scrollRange(10).value, 2);
}

TEST_F(Selection, ANameTheFolderDoesNotHoldChangesNothing)
{
    view.selectFile(4);
    view.setFirstShown(0);
    EXPECT_FALSE(view.selectFileByName(S("t99.bmp"), 10));
    EXPECT_FALSE(view.selectFileByName(S("T04.bmp"), 10)); // names compare exactly
    EXPECT_EQ(view.selectedFile(), 4);
    EXPECT_EQ(view.firstShown(), 0);
}

// With no whole cell on show there is no row to divide by: the file is
// selected and becomes the first shown.
TEST_F(Selection, AFileFoundByNameWithNoCellOnShow)
{
    EXPECT_TRUE(view.selectFileByName(S("t17.bmp"), 0));
    EXPECT_EQ(view.selectedFile(), 17);
    EXPECT_EQ(view.firstShown(), 17);
    EXPECT_EQ(view.row(2 + 10 * 67).first, 10);
}

TEST_F(Selection, AFileThatIsGoneIsNotSelectedAndLogged)
{
    view.selectFile(2);
    ASSERT_TRUE(QFile::remove(tree.path(S("lib/TEXTURE/01_wall/t05.bmp"))));
    const Warnings warnings;
    EXPECT_EQ(view.selectFile(5), QString());
    EXPECT_EQ(view.selectedFile(), -1);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    ASSERT_EQ(warnings.lines().size(), 1);
    EXPECT_TRUE(warnings.lines().at(0).contains(S("t05.bmp")));
}

TEST_F(Selection, APartFileWithoutAReadablePreviewIsNotSelected)
{
    ASSERT_TRUE(view.selectKind(1));
    ASSERT_EQ(view.fileName(0), S("damaged.qrm"));
    const Warnings warnings;
    EXPECT_EQ(view.selectFile(0), QString());
    EXPECT_EQ(view.selectedFile(), -1);
    EXPECT_EQ(warnings.lines().size(), 1);
}

} // namespace
