// The tabs of the palette slots built from library folders made by the test:
// captions from "tabname.txt" (a broken one gives the folder's name), the
// pop-up items of sub-folders, the user's folder, missing roots, the library
// lists of the settings and the tab the palette stands on afterwards.
#include "core/settings_fixture.h"
#include "library_tree.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_library_sources.h"
#include "palette/palette_tab_builder.h"
#include "utf8_text.h"

#include <ostream>

using namespace sora;

namespace {

/// A library root with three tabs: "A" (caption 椅子) with the sub-folders
/// "x" (caption 木製) and "y", "B" without caption file, and "C" whose
/// caption file gives no caption.
class TabBuild : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = tree.folder(S("lib/parts"));
        tree.captioned(S("lib/parts/A"), S("椅子"));
        tree.captioned(S("lib/parts/A/x"), S("木製"));
        tree.folder(S("lib/parts/A/y"));
        tree.file(S("lib/parts/A/chair.v3i"));
        tree.folder(S("lib/parts/B"));
        // Only blank lines: the caption file exists but yields no caption, so the tab falls back
        // to the folder's name, C.
        tree.file(S("lib/parts/C/tabname.txt"), QByteArray("\n  \n"));
        // Outside the library root, so that it does not turn up among the root's sub-folders. The
        // closing slash stays in the tab's path, whereas library tabs are stored without one.
        m_user = tree.folder(S("data/PARTS/99MYPRTS")) + u'/';
    }

    // The builder lives for one call only, so whatever a later build still knows, such as the
    // current tab, is kept in the model or the lists.
    PaletteTabStrip build(int slot, const QStringList &roots)
    {
        return PaletteTabBuilder(model, lists).loadTabs(slot, PaletteLibrarySources{m_user, roots});
    }
    QString tabPath(int t) const { return model.TabPath(t).value_or(S("<none>")); }

    LibraryTree tree;
    PaletteClass model;
    LibraryFolderLists lists;
    QString m_root;
    QString m_user;
};

TEST_F(TabBuild, EverySubFolderOfARootIsATabWithItsCaption)
{
    const PaletteTabStrip strip = build(PartsSlot, {m_root});
    // The tabs follow the folders A, B, C after the fixed favourites tab; A shows its caption, the
    // other two their folder names.
    EXPECT_EQ(strip.captions, (QStringList{S("お気に入り"), S("椅子"), S("B"), S("C")}));
    EXPECT_EQ(model.PalPos(), PartsSlot);
    EXPECT_EQ(model.TabNum(), 4);
    EXPECT_EQ(tabPath(0), m_user);
    EXPECT_EQ(tabPath(1), tree.path(S("lib/parts/A")));
    EXPECT_EQ(tabPath(3), tree.path(S("lib/parts/C")));
}

TEST_F(TabBuild, ATabWithSubFoldersGetsTheWholeFolderItemAndOneItemEach)
{
    const PaletteTabStrip strip = build(PartsSlot, {m_root});
    ASSERT_EQ(strip.itemCaptions.size(), 4);
    EXPECT_EQ(strip.itemCaptions[1], (QStringList{S("すべて"), S("木製"), S("y")}));
    // B has no sub-folders, so the strip gets no menu items for it, yet the model still holds one
    // item for the folder itself, as checked below.
    EXPECT_TRUE(strip.itemCaptions[2].isEmpty());
    model.setTabPos(1);
    EXPECT_EQ(model.PopupItemNum(), 3);
    EXPECT_EQ(model.CurPopupItemPos(), 0);
    EXPECT_EQ(model.PopupItemPath(0), tree.path(S("lib/parts/A")));
    EXPECT_EQ(model.PopupItemPath(1), tree.path(S("lib/parts/A/x")));
    EXPECT_EQ(model.PopupItemPath(2), tree.path(S("lib/parts/A/y")));
    model.setTabPos(2);
    EXPECT_EQ(model.PopupItemNum(), 1);
    EXPECT_EQ(model.PopupItemPath(0), tree.path(S("lib/parts/B")));
}

TEST_F(TabBuild, MissingRootsAddNoTabsAndTheOthersStillDo)
{
    tree.captioned(S("lib/more/D"), S("照明"));
    // The missing root and the empty one take no tab number: favourites is 0, A to C are 1 to 3
    // and D is 4.
    const PaletteTabStrip strip = build(PartsSlot, {tree.path(S("gone")), m_root, S(""), tree.path(S("lib/more"))});
    EXPECT_EQ(strip.captions, (QStringList{S("お気に入り"), S("椅子"), S("B"), S("C"), S("照明")}));
    EXPECT_EQ(tabPath(4), tree.path(S("lib/more/D")));
}

TEST_F(TabBuild, TheUsersOwnFolderInsideARootIsNoSecondTab)
{
    // Replaces the fixture's folder before the build, giving the root a fourth sub-folder. The
    // count stays at 4, the favourites tab and three library tabs, because this folder is already
    // tab 0.
    m_user = tree.folder(S("lib/parts/99MYPRTS")) + u'/';
    const PaletteTabStrip strip = build(PartsSlot, {m_root});
    EXPECT_EQ(strip.captions, (QStringList{S("お気に入り"), S("椅子"), S("B"), S("C")}));
    EXPECT_EQ(model.TabNum(), 4);
}

TEST_F(TabBuild, TheColourPaletteHasTheInUseTabWithoutAFolder)
{
    const PaletteTabStrip strip = build(ColourSlot, {m_root});
    EXPECT_EQ(strip.captions.mid(0, 3), (QStringList{S("お気に入り"), S("使用中"), S("椅子")}));
    EXPECT_EQ(tabPath(1), QString());
    model.setTabPos(1);
    EXPECT_EQ(model.PopupItemNum(), 1);
    EXPECT_TRUE(strip.itemCaptions[1].isEmpty());
}

struct EmptyRow {
    const char *name;
    int slot;
    QStringList captions;
    int standsOn; ///< the tab after StandOnFirstLibraryTab
};
void PrintTo(const EmptyRow &row, std::ostream *os) { *os << row.name; }

class WithoutLibraries : public TabBuild, public testing::WithParamInterface<EmptyRow> {};

// The start-up and a change of library folders put every palette on tab 1;
// a palette that has only its favourites tab stays on tab 0.
TEST_P(WithoutLibraries, OnlyTheFixedTabsAndAValidCurrentTab)
{
    const EmptyRow &row = GetParam();
    const PaletteTabStrip strip = build(row.slot, {});
    EXPECT_EQ(strip.captions, row.captions);
    // The build itself does not choose this tab, so the step has to follow it, once the model
    // knows how many tabs there are.
    StandOnFirstLibraryTab(model);
    EXPECT_EQ(model.TabPos(), row.standsOn);
    EXPECT_TRUE(model.TabPath(model.TabPos()).has_value());
}

// Colours stand on 1 although no library is given, because the fixed in-use tab has that number.
INSTANTIATE_TEST_SUITE_P(Slots, WithoutLibraries,
                         testing::Values(EmptyRow{"colours", ColourSlot, {S("お気に入り"), S("使用中")}, 1},
                                         EmptyRow{"textures", TextureSlot, {S("お気に入り")}, 0},
                                         EmptyRow{"parts", PartsSlot, {S("お気に入り")}, 0},
                                         EmptyRow{"styleKindMinusOne", 6, {S("お気に入り")}, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TabBuild, ALibraryPaletteStandsOnItsFirstLibraryTab)
{
    build(PartsSlot, {m_root});
    StandOnFirstLibraryTab(model);
    EXPECT_EQ(model.TabPos(), 1);
}

TEST_F(TabBuild, ARebuildKeepsTheCurrentTabWhileItStillExists)
{
    build(PartsSlot, {m_root});
    model.setTabPos(3);
    // Makes another palette current in between; the parts palette must still remember its tab 3
    // when it is built again.
    build(TextureSlot, {m_root});
    build(PartsSlot, {m_root});
    EXPECT_EQ(model.TabPos(), 3);
    // Without roots only tab 0 is left, so position 3 no longer exists and the palette falls back
    // to 0.
    build(PartsSlot, {});
    EXPECT_EQ(model.TabPos(), 0);
}

// The strip names its check pictures whether or not the share folder has
// them: the tabs themselves never depend on a picture.
TEST_F(TabBuild, TabsAreBuiltWhateverBecomesOfTheCheckPictures)
{
    const PaletteTabStrip strip = build(TextureSlot, {m_root});
    // The strip only carries these relative names. The test makes no such pictures, and the build
    // does not need them.
    EXPECT_EQ(strip.checkPicture1, S("bitmap/check1.bmp"));
    EXPECT_EQ(strip.checkPicture2, S("bitmap/check2.bmp"));
    EXPECT_EQ(strip.captions.size(), 4);
}

struct FallbackRow {
    const char *name;
    QString root;
    QString caption;
};
void PrintTo(const FallbackRow &row, std::ostream *os) { *os << row.name; }
class FallbackTab : public testing::TestWithParam<FallbackRow> {};

// A failed build leaves one tab that still shows the root's folder.
TEST_P(FallbackTab, NamesTheRootAndKeepsItsRealFolder)
{
    const auto tab = PaletteTabBuilder::fallbackTab(GetParam().root);
    // The caption is the last folder name in capitals, with a closing slash ignored: "/lib/Parts/"
    // gives PARTS. The path keeps its case and slash, so it still opens the folder.
    EXPECT_EQ(tab.caption, GetParam().caption);
    EXPECT_EQ(tab.path, GetParam().root);
}
INSTANTIATE_TEST_SUITE_P(Roots, FallbackTab,
                         testing::Values(FallbackRow{"plain", S("/lib/parts"), S("PARTS")},
                                         FallbackRow{"trailingSlash", S("/lib/Parts/"), S("PARTS")},
                                         FallbackRow{"japanese", S("/lib/家具"), S("家具")},
                                         FallbackRow{"noRoot", S(""), S("")}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- where the tabs come from -----------------------------------------------

using LibrarySettings = SettingsTest;

TEST_F(LibrarySettings, TheUsersListEndsAtItsFirstGap)
{
    setUserString("Directories", "PartsLibDir0", S("/lib/a"));
    setUserString("Directories", "PartsLibDir1", S("/lib/b"));
    // Number 2 is not set, so reading stops there and this entry is not reached.
    setUserString("Directories", "PartsLibDir3", S("/lib/d"));
    EXPECT_EQ(ReadLibraryRoots(S("PartsLibDir")), (QStringList{S("/lib/a"), S("/lib/b")}));
}

TEST_F(LibrarySettings, AMissingFirstRootIsTakenFromTheMachineWideSettings)
{
    // The user has number 1 but not 0. Number 0 comes from here, with "s:" resolved against the
    // machine-wide folder, and the user's list then goes on at 1.
    writeMachine("[Directories]\nColorLibDir0=s:COLOR/\n");
    setUserString("Directories", "ColorLibDir1", S("/lib/colours"));
    const QString machineColours = QDir::cleanPath(machineDir() + S("/COLOR")) + u'/';
    EXPECT_EQ(ReadLibraryRoots(S("ColorLibDir")), (QStringList{machineColours, S("/lib/colours")}));
    // The root taken over is also written to the user's settings, in its resolved form.
    EXPECT_EQ(userString("Directories", "ColorLibDir0"), machineColours);
}

TEST_F(LibrarySettings, NoListAtAllGivesNoRoots)
{
    // No list is set here, so the test relies on the fixture starting from settings without one.
    EXPECT_TRUE(ReadLibraryRoots(S("TextureLibDir")).isEmpty());
}

TEST_F(LibrarySettings, TheUsersFolderIsMadeAtFirstUseAndStylePacksUseTheInstallsChanger)
{
    LibraryTree tree;
    // Only a path so far; reading the sources has to make this folder along with those below it.
    const QString data = tree.path(S("data"));
    const PaletteLibrarySources parts = ReadPaletteLibrarySources(PartsSlot, S("/opt/sora/"), data);
    EXPECT_EQ(parts.userFolder, data + S("/PARTS/99MYPRTS/"));
    EXPECT_TRUE(QFileInfo(parts.userFolder).isDir());
    // The install folder is given without a closing slash here and with one above; the library
    // root still has a single slash between its parts. That root is returned without having to
    // exist, as only the user's folder is made.
    const PaletteLibrarySources style = ReadPaletteLibrarySources(7, S("/opt/sora"), data);
    EXPECT_EQ(style.userFolder, data + S("/Changer/内装/99MyStyle/"));
    EXPECT_TRUE(QFileInfo(style.userFolder).isDir());
    EXPECT_EQ(style.libraryRoots, QStringList{S("/opt/sora/Changer/内装/")});
}

TEST_F(LibrarySettings, EverySlotIsBuiltFromItsOwnSourcesAndStandsOnItsFirstLibraryTab)
{
    LibraryTree tree;
    tree.captioned(S("install/PARTS/01_living"), S("リビング"));
    tree.captioned(S("install/TEXTURE/01_exterior"), S("外壁材"));
    // Style packs are found below the install folder without a setting. Only 外装 is made, so the
    // interior palette is left with its favourites tab.
    tree.captioned(S("install/Changer/外装/洋風"), S("洋風"));
    setUserString("Directories", "PartsLibDir0", tree.path(S("install/PARTS")));
    setUserString("Directories", "TextureLibDir0", tree.path(S("install/TEXTURE")));
    PaletteClass model;
    LibraryFolderLists lists;
    const auto strips = LoadAllPaletteTabs(model, lists, tree.path(S("install")), tree.path(S("data")));
    EXPECT_EQ(strips[ColourSlot].captions, (QStringList{S("お気に入り"), S("使用中")}));
    EXPECT_EQ(strips[TextureSlot].captions, (QStringList{S("お気に入り"), S("外壁材")}));
    EXPECT_EQ(strips[PartsSlot].captions, (QStringList{S("お気に入り"), S("リビング")}));
    EXPECT_EQ(strips[ExteriorStyleSlot].captions, (QStringList{S("お気に入り"), S("洋風")}));
    EXPECT_EQ(strips[InteriorStyleSlot].captions, QStringList{S("お気に入り")});
    // Indexed by slot, so it needs one entry for each up to kPaletteSlotCount. Colours stand on
    // the in-use tab, the interior styles on 0 for want of a library tab.
    const int standsOn[] = {1, 1, 1, 1, 0};
    for (int slot = 0; slot < kPaletteSlotCount; ++slot) {
        // TabPos() answers for the current palette, so the slot is set before it is asked.
        model.setPalPos(slot);
        EXPECT_EQ(model.TabPos(), standsOn[slot]) << "slot " << slot;
    }
    // The loop leaves the last slot current, so the parts palette is chosen again before its paths
    // are read.
    model.setPalPos(PartsSlot);
    EXPECT_EQ(model.TabPath(0), tree.path(S("data/PARTS/99MYPRTS/")));
    EXPECT_EQ(model.TabPath(1), tree.path(S("install/PARTS/01_living")));
}

} // namespace
