// The palette model: positions, growing arrays, the shared file list and
// clean refusals of bad indexes.
#include "library/palette_class.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using sora::PaletteClass;

namespace {

// Checks the palette model through its public setters and getters only, with a sample model and a
// text snapshot as the shared tools. Setters act on the current palette, tab and item, so the
// sample is built from the outside in: palette, tabs, items, then files. Array reads return an
// optional, and the tests keep three answers apart: a value, a neutral value and a failure. Tests
// of refused calls and of pure lookups take a snapshot before and after and expect the two to be
// equal.
QString show(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("fail");
}

// Quotes surround a present string so that an empty one appears as "" and cannot be mistaken for a
// failed read, which appears as the bare word fail.
QString show(const std::optional<QString> &v)
{
    return v ? QLatin1Char('"') + *v + QLatin1Char('"') : QStringLiteral("fail");
}

/// Everything the current palette's getters show (and, through palette 0 and
/// back, nothing of the other palettes is disturbed by reading).
QStringList fingerprint(const PaletteClass &model)
{
    QStringList lines;
    lines << QStringLiteral("PalPos=%1 TabNum=%2 TabPos=%3").arg(model.PalPos()).arg(model.TabNum()).arg(model.TabPos());
    // The loop runs past the end on purpose. Three tabs give readable slots 0 to 3, so 4 to 7 show
    // fail, and an array that grew by mistake changes those lines.
    for (int t = 0; t < 8; ++t)
        lines << QStringLiteral("TabPath(%1)=%2").arg(t).arg(show(model.TabPath(t)));
    lines << QStringLiteral("PopupItemNum=%1 CurPopupItemPos=%2 CurFileNum=%3")
                 .arg(show(model.PopupItemNum()), show(model.CurPopupItemPos()), show(model.CurFileNum()));
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral("item %1: %2 sel %3").arg(i).arg(show(model.PopupItemPath(i)), show(model.PopupItemSelFile(i)));
    lines << QStringLiteral("FilePt=%1 SelFile=%2").arg(show(model.CurPopupItemFilePt()), show(model.CurPopupItemSelFile()));
    // 24 entries reach beyond the largest count the refusal rows try. If a refused
    // setCurFileNum(20) had resized the list of four after all, entries 5 to 20 would turn from
    // fail into empty values.
    for (int k = 0; k < 24; ++k)
        lines << QStringLiteral("file %1: %2 %3 %4").arg(k).arg(show(model.CurFileName(k)), show(model.CurFullPathFileName(k)),
                                                            show(model.CurFileWidth(k)));
    return lines;
}

/// Palette 2 with three tabs; tab 1 current with three items and a list of
/// four files spread over its items.
PaletteClass populated()
{
    PaletteClass model;
    // The palette has to be chosen first, because the tab setters below work on the current
    // palette. A new model stands on palette 0, which stays at its initial state here.
    model.setPalPos(2);
    model.setTabNum(3);
    for (int t = 0; t < 3; ++t)
        model.setTabPath(t, QStringLiteral("/lib/parts/tab%1").arg(t));
    // Popup items belong to the current tab, so this must come before setPopupItemNum. Tabs 0 and
    // 2 are left without items, and later tests rely on that.
    model.setTabPos(1);
    model.setPopupItemNum(3);
    for (int i = 0; i < 3; ++i)
        model.setPopupItemPath(i, QStringLiteral("/lib/parts/tab1/item%1").arg(i));
    // Selection, scroll position and file count are stored in the current item. Setting them
    // before this call would put them in item 0 instead of item 1.
    model.setCurPopupItemPos(1);
    model.setCurPopupItemSelFile(2);
    model.setCurPopupItemFilePt(1);
    model.setCurFileNum(4);
    for (int k = 0; k < 4; ++k) {
        // Each file names the item whose folder it lies in: files 0 to 3 go to items 0, 1, 2 and
        // 0. File 3 therefore resolves to the folder of item0, which the refusal test checks.
        model.setCurFilePathNo(k, k % 3);
        model.setCurFileName(k, QStringLiteral("f%1.qrm").arg(k));
        model.setCurFileWidth(k, 100 + k);
    }
    return model;
}

} // namespace

// A count of n leaves n + 1 usable slots, 0 to n. With one tab, slot 1 reads as an empty string
// and slot 2 fails.
TEST(PaletteClass, NewModelHasOneTabWithOneUnselectedItemInPaletteZero)
{
    PaletteClass model;
    EXPECT_EQ(model.PalPos(), 0);
    EXPECT_EQ(model.TabNum(), 1);
    EXPECT_EQ(model.PopupItemNum(), 1);
    EXPECT_EQ(model.PopupItemSelFile(0), -1);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    EXPECT_EQ(model.CurFileNum(), 0);
    EXPECT_EQ(model.TabPath(1), QString()); // capacity 1
    EXPECT_EQ(model.TabPath(2), std::nullopt);

    // Palette 1 starts with no tab storage at all, so even slot 0 fails here. That differs from a
    // tab that exists but has no items, which answers neutral values.
    ASSERT_TRUE(model.setPalPos(1));
    EXPECT_EQ(model.TabNum(), 0);
    EXPECT_EQ(model.TabPath(0), std::nullopt);
    EXPECT_EQ(model.PopupItemNum(), std::nullopt);
    EXPECT_FALSE(model.setTabPath(0, QStringLiteral("/x")));
}

// The tab position is remembered per palette: palette 0 is left on tab 2 and palette 1 on tab 3,
// and each is found there again. Selecting the current palette once more must not reset its
// position.
TEST(PaletteClass, EachPaletteComesBackOnItsOwnTab)
{
    PaletteClass model;
    model.setTabNum(4);
    model.setTabPos(2);
    ASSERT_TRUE(model.setPalPos(1));
    EXPECT_EQ(model.TabPos(), 0); // first visit
    model.setTabPos(3);           // palette 1 has no tabs: taken all the same
    ASSERT_TRUE(model.setPalPos(0));
    EXPECT_EQ(model.TabPos(), 2);
    ASSERT_TRUE(model.setPalPos(1));
    EXPECT_EQ(model.TabPos(), 3);
    ASSERT_TRUE(model.setPalPos(1)); // the current palette again: nothing changes
    EXPECT_EQ(model.TabPos(), 3);
}

// Lowering the count from 5 to 2 changes only the number reported. The slots 0 to 5 made for five
// tabs stay readable with their contents, so the folder in slot 4 survives while slot 6 was never
// there.
TEST(PaletteClass, TabsOnlyGrowAndKeepTheirFoldersBeyondASmallerCount)
{
    PaletteClass model;
    ASSERT_TRUE(model.setTabNum(5));
    ASSERT_TRUE(model.setTabPath(4, QStringLiteral("/lib/COLOR/04")));
    ASSERT_TRUE(model.setTabNum(2));
    EXPECT_EQ(model.TabNum(), 2);
    EXPECT_EQ(model.TabPath(4), QStringLiteral("/lib/COLOR/04"));
    EXPECT_EQ(model.TabPath(5), QString());
    EXPECT_EQ(model.TabPath(6), std::nullopt);
}

// The selection is set to -1 when an item first comes within the count, not each time the count
// rises.
TEST(PaletteClass, NewPopupItemsAreUnselectedAndReusedItemsKeepTheirState)
{
    PaletteClass model;
    ASSERT_TRUE(model.setPopupItemNum(3));
    EXPECT_EQ(model.PopupItemSelFile(1), -1);
    EXPECT_EQ(model.PopupItemSelFile(2), -1);
    EXPECT_EQ(model.PopupItemSelFile(3), 0); // the spare slot above the count
    ASSERT_TRUE(model.setPopupItemNum(1));
    // The count is 1 now, but slot 2 still exists from the earlier count of 3, so the write is
    // accepted. Raising the count again must leave the 7 alone instead of resetting it to -1.
    ASSERT_TRUE(model.setPopupItemSelFile(2, 7));
    ASSERT_TRUE(model.setPopupItemNum(3));
    EXPECT_EQ(model.PopupItemSelFile(2), 7);
}

// Moves from item 1 to item 2 and back. Item 2 shows its own initial state, and item 1 must return
// with selection 2, scroll position 1 and count 4.
TEST(PaletteClass, EachPopupItemKeepsItsScrollPositionAndSelection)
{
    PaletteClass model = populated();
    ASSERT_TRUE(model.setCurPopupItemPos(2));
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    EXPECT_EQ(model.CurPopupItemFilePt(), 0);
    EXPECT_EQ(model.CurFileNum(), 0); // the list is shared; its count belongs to the item
    ASSERT_TRUE(model.setCurPopupItemPos(1));
    EXPECT_EQ(model.CurPopupItemSelFile(), 2);
    EXPECT_EQ(model.CurPopupItemFilePt(), 1);
    EXPECT_EQ(model.CurFileNum(), 4);
    EXPECT_EQ(model.CurPopupItemPath(), QStringLiteral("/lib/parts/tab1/item1"));
}

// Unlike tabs and popup items, the file list really gives up storage when its count falls. Going
// from 10 to 4 keeps slots 0 to 4, and growing to 6 afterwards brings slot 5 back empty.
TEST(PaletteClass, FileListShrinksToTheCountSet)
{
    PaletteClass model;
    ASSERT_TRUE(model.setCurFileNum(10));
    // The bound includes 10, because the slot just above the count can be written too.
    for (int k = 0; k <= 10; ++k)
        ASSERT_TRUE(model.setCurFileName(k, QStringLiteral("f%1").arg(k)));
    ASSERT_TRUE(model.setCurFileNum(4));
    EXPECT_EQ(model.CurFileNum(), 4);
    EXPECT_EQ(model.CurFileName(4), QStringLiteral("f4"));
    EXPECT_EQ(model.CurFileName(5), std::nullopt);
    ASSERT_TRUE(model.setCurFileNum(6));
    EXPECT_EQ(model.CurFileName(5), QString()); // gone, not kept aside
}

// With no item to hold a count or selection, the setters still report success but store nothing,
// and the getters answer zero, -1 or an empty string. This is success without effect, not a
// refusal.
TEST(PaletteClass, TabWithoutPopupItemsAnswersNeutralValuesAndStoresNothing)
{
    PaletteClass model = populated();
    model.setTabPos(2); // no items yet
    EXPECT_EQ(model.PopupItemNum(), 0);
    EXPECT_TRUE(model.setCurFileNum(5));
    EXPECT_EQ(model.CurFileNum(), 0);
    // The shared list still holds f0.qrm in entry 0, but it is not shown through a tab that has no
    // items.
    EXPECT_EQ(model.CurFileName(0), QString());
    EXPECT_EQ(model.CurFullPathFileName(0), QString());
    EXPECT_EQ(model.CurFileWidth(0), 0);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    EXPECT_EQ(model.CurPopupItemFilePt(), 0);
    EXPECT_EQ(model.CurPopupItemPath(), QString());
    EXPECT_TRUE(model.setCurPopupItemSelFile(3));
    EXPECT_TRUE(model.setCurPopupItemFilePt(3));

    model.setTabPos(1);
    EXPECT_EQ(model.CurFileNum(), 4);
    EXPECT_EQ(model.CurFileName(3), QStringLiteral("f3.qrm"));
    // Four files give slots 0 to 4. Had the setCurFileNum(5) above reached the shared list, slot 5
    // would exist and read as an empty string instead of failing.
    EXPECT_EQ(model.CurFileName(5), std::nullopt); // the list was not resized to 5
}

struct FullPathRow {
    const char *name;
    const char *itemFolder;
    const char *expected;
};

// Googletest finds this overload by argument type and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const FullPathRow &row, std::ostream *os) { *os << row.name; }

class PaletteFullPath : public ::testing::TestWithParam<FullPathRow> {};

// The single file points at item 0, so its full path is that item's folder plus the name. A
// separator is added only where the folder does not end in one, while CurFilePath returns the
// folder exactly as it was set, trailing separator included.
TEST_P(PaletteFullPath, JoinsFolderAndNameWithOneSeparator)
{
    PaletteClass model;
    ASSERT_TRUE(model.setPopupItemPath(0, QString::fromUtf8(GetParam().itemFolder)));
    ASSERT_TRUE(model.setCurFileNum(1));
    ASSERT_TRUE(model.setCurFilePathNo(0, 0));
    ASSERT_TRUE(model.setCurFileName(0, QStringLiteral("a.qrc")));
    EXPECT_EQ(model.CurFullPathFileName(0), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(model.CurFilePath(0), QString::fromUtf8(GetParam().itemFolder));
}

INSTANTIATE_TEST_SUITE_P(Rows, PaletteFullPath,
                         ::testing::Values(FullPathRow{"WithoutSeparator", "/lib/COLOR/01", "/lib/COLOR/01/a.qrc"},
                                           FullPathRow{"WithSeparator", "/lib/COLOR/01/", "/lib/COLOR/01/a.qrc"},
                                           FullPathRow{"Japanese", "/lib/色/01", "/lib/色/01/a.qrc"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The item number of a file is stored without a range check, so 40 is accepted. The failure
// appears only when the folder is looked up, and the file's name stays readable.
TEST(PaletteClass, EntryInAnItemOutsideTheTabFailsItsFolder)
{
    PaletteClass model = populated();
    ASSERT_TRUE(model.setCurFilePathNo(0, 40));
    EXPECT_EQ(model.CurFilePath(0), std::nullopt);
    EXPECT_EQ(model.CurFullPathFileName(0), std::nullopt);
    EXPECT_EQ(model.CurFileName(0), QStringLiteral("f0.qrm"));
}

struct SpecifyRow {
    const char *name;
    // Palette, tab and item to ask for; -1 stands for the current one at that level.
    int p, t, i;
    // An empty optional means the lookup must fail, which is different from answering with an
    // empty folder.
    std::optional<QString> expected;
};

void PrintTo(const SpecifyRow &row, std::ostream *os) { *os << row.name; }

class PaletteSpecifyItemPath : public ::testing::TestWithParam<SpecifyRow> {};

TEST_P(PaletteSpecifyItemPath, AnswersAFolderWithoutMovingAnything)
{
    PaletteClass model = populated();
    // Palette 0 gets a folder of its own so that a row can ask across palettes. The model then
    // returns to palette 2, because the snapshot and the -1 rows depend on what is current.
    model.setPalPos(0);
    model.setPopupItemPath(0, QStringLiteral("/lib/colours/all"));
    model.setPalPos(2);
    const QStringList before = fingerprint(model);
    const SpecifyRow &row = GetParam();
    EXPECT_EQ(model.SpecifyItemPath(row.p, row.t, row.i), row.expected);
    EXPECT_EQ(fingerprint(model), before);
}

// An item number beyond the count falls back to the tab's folder, as 99 does in tab 1. Asking for
// the current item of a tab without items fails instead. For palette 0 a tab of -1 means that
// palette's own position, tab 0, not the tab 1 on which palette 2 stands. Tab 4 is refused because
// three tabs give slots 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, PaletteSpecifyItemPath,
    ::testing::Values(SpecifyRow{"CurrentItem", -1, -1, -1, QStringLiteral("/lib/parts/tab1/item1")},
                      SpecifyRow{"ItemOfCurrentTab", -1, -1, 2, QStringLiteral("/lib/parts/tab1/item2")},
                      SpecifyRow{"BeyondItemCountIsTabFolder", 2, 1, 99, QStringLiteral("/lib/parts/tab1")},
                      SpecifyRow{"TabWithoutItemsIsTabFolder", 2, 0, 0, QStringLiteral("/lib/parts/tab0")},
                      SpecifyRow{"OtherPaletteItem", 0, -1, 0, QStringLiteral("/lib/colours/all")},
                      SpecifyRow{"CurrentItemOfTabWithoutItems", 2, 0, -1, std::nullopt},
                      SpecifyRow{"PaletteWithoutTabs", 3, 0, 0, std::nullopt},
                      SpecifyRow{"PaletteOutOfRange", 6, 0, 0, std::nullopt},
                      SpecifyRow{"TabOutOfRange", 2, 4, 0, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// A member refused for a bad index or count leaves everything as it was,
// and the model keeps working afterwards.
struct RefusalRow {
    const char *name;
    // Returns what the refused member returned, so false is the expected answer. A row that moves
    // a position to provoke the refusal must move it back, or the snapshots would differ for that
    // reason alone.
    std::function<bool(PaletteClass &)> call;
};

void PrintTo(const RefusalRow &row, std::ostream *os) { *os << row.name; }

class PaletteRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(PaletteRefusal, ChangesNothing)
{
    PaletteClass model = populated();
    const QStringList before = fingerprint(model);
    EXPECT_FALSE(GetParam().call(model));
    EXPECT_EQ(fingerprint(model), before);
    // A valid write after the refusal shows that the model still works. File 3 lies in item 0,
    // which gives the item0 folder in the full path.
    EXPECT_TRUE(model.setCurFileName(3, QStringLiteral("later.qrm")));
    EXPECT_EQ(model.CurFullPathFileName(3), QStringLiteral("/lib/parts/tab1/item0/later.qrm"));
}

// The capacity rows use the first index past the spare slot: 4 for three tabs or three items, and
// 5 for four files.
INSTANTIATE_TEST_SUITE_P(
    Rows, PaletteRefusal,
    ::testing::Values(
        RefusalRow{"PalPosAboveFive", [](PaletteClass &m) { return m.setPalPos(6); }},
        RefusalRow{"PalPosNegative", [](PaletteClass &m) { return m.setPalPos(-1); }},
        RefusalRow{"TabNumNegative", [](PaletteClass &m) { return m.setTabNum(-1); }},
        RefusalRow{"TabPathBeyondCapacity", [](PaletteClass &m) { return m.setTabPath(4, QStringLiteral("/x")); }},
        RefusalRow{"PopupItemNumNegative", [](PaletteClass &m) { return m.setPopupItemNum(-2); }},
        RefusalRow{"PopupItemPosOfMissingTab", [](PaletteClass &m) { return m.setPopupItemPos(7, 0); }},
        RefusalRow{"ItemPathBeyondCapacity", [](PaletteClass &m) { return m.setPopupItemPath(4, QStringLiteral("/x")); }},
        RefusalRow{"SelFileOfNegativeItem", [](PaletteClass &m) { return m.setPopupItemSelFile(-1, 3); }},
        RefusalRow{"FileNumNegative", [](PaletteClass &m) { return m.setCurFileNum(-1); }},
        RefusalRow{"FileNameBeyondList", [](PaletteClass &m) { return m.setCurFileName(5, QStringLiteral("x")); }},
        RefusalRow{"FileFormatNegativeEntry", [](PaletteClass &m) { return m.setCurFileFormat(-1, 2); }},
        // The current item lies outside the item array: the list must not
        // have been resized by the time that is found out.
        RefusalRow{"FileNumWithCurrentItemOutside",
                   [](PaletteClass &m) {
                       // The position itself is taken without a range check; only the calls that
                       // then need the item are refused.
                       m.setCurPopupItemPos(9);
                       const bool done = m.setCurFileNum(20);
                       m.setCurPopupItemPos(1);
                       return done;
                   }},
        RefusalRow{"FilePtWithCurrentItemOutside",
                   [](PaletteClass &m) {
                       m.setCurPopupItemPos(9);
                       // The second call runs only when the first returns false, so the result is
                       // false only if both were refused.
                       const bool done = m.setCurPopupItemFilePt(5) || m.setCurPopupItemSelFile(5);
                       m.setCurPopupItemPos(1);
                       return done;
                   }},
        RefusalRow{"CurrentTabOutside",
                   [](PaletteClass &m) {
                       m.setTabPos(12);
                       // All three calls need the current tab, and tab 12 does not exist. A single
                       // success would make the row return true.
                       const bool done = m.setPopupItemNum(2) || m.setCurFileNum(2) || m.setCurPopupItemPos(0);
                       m.setTabPos(1);
                       return done;
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

// After a refused index the model stays on palette 0 and can still move to palette 4. The new tab
// there has no items, so asking for its item 0 answers with the tab's folder.
TEST(PaletteClass, RefusedPaletteIndexKeepsEveryPaletteUsable)
{
    PaletteClass model;
    EXPECT_FALSE(model.setPalPos(9));
    EXPECT_EQ(model.PalPos(), 0);
    EXPECT_TRUE(model.setPalPos(4));
    EXPECT_TRUE(model.setTabNum(1));
    EXPECT_TRUE(model.setTabPath(0, QStringLiteral("/lib/interior")));
    EXPECT_EQ(model.SpecifyItemPath(4, 0, 0), QStringLiteral("/lib/interior"));
}
