// The kind switch run through sequences of kind tabs, row by row: the kind
// on show, the kind to return to and the palette model's slot afterwards.

#include "palette/palette_kind_switch.h"

#include "library/palette_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace sora;

// Replays clicks on the kind tabs against a fresh PaletteClass and PaletteKindSwitch, then checks
// what the last click answers and what state it leaves in both. A row's clicks run in order on the
// same pair, since the kind to return to and the slot depend on the kinds shown before. Tab and
// kind numbers are not the same thing: tab 1 shows kind 3 and tab 3 shows kind 1. The single tests
// after the table cover the tab position kept for each slot, the texture reset flag and the lookup
// tables behind the switch.
struct SwitchRow {
    const char *name;
    // Each of these clicks must itself be carried out, or the row stops before the tab under test.
    std::vector<int> before; ///< kind tabs clicked first
    int tab;                 ///< the tab under test
    // False when the click is ignored: an unknown tab, textures or walk clicked again, or tab 0
    // with no kind on show yet.
    bool done;
    int kind;
    // Stays 0 until a material or style pack palette is entered, which stores the kind being left.
    // Walk is stored as parts: after tabs 2, 4, 5 it is 3, not 4. Going from one material palette
    // to the other keeps the value, while going from style pack 7 to 8 stores 7.
    int previousKind;        ///< PrvPaletteType afterwards
    // Parts use 2, colours 0, textures 1, walk and style pack 7 share 3, and style pack 8 uses 4.
    // Materials have no slot of their own and stay in the one they were opened from.
    int slot;                ///< PalPos afterwards
};

// Tabs: 1 parts, 2 textures, 3 colours, 4 walk, 5/6 materials, 7/8 style packs.
const SwitchRow kRows[] = {
    {"NothingBeforeTheFirstKind", {}, 0, false, 0, 0, 0},
    {"PartsTabShowsPartsInSlot2", {}, 1, true, 3, 0, 2},
    {"ColoursTabShowsColoursInSlot0", {1}, 3, true, 1, 0, 0},
    {"PartsAgainRunsTheWholeSwitch", {1}, 1, true, 3, 0, 2},
    {"ColoursAgainRunsTheWholeSwitch", {3}, 3, true, 1, 0, 0},
    {"TexturesAgainDoNothing", {2}, 2, false, 2, 0, 1},
    {"WalkAgainDoesNothing", {1, 4}, 4, false, 4, 0, 3},
    {"WalkTakesTheExteriorStyleSlot", {1}, 4, true, 4, 0, 3},
    {"ZeroKeepsTheKindAndTheSlot", {2}, 0, true, 2, 0, 1},
    {"WalkToExteriorMaterialsStoresParts", {2, 4}, 5, true, 5, 3, 3},
    {"TexturesToExteriorMaterialsStoresTextures", {2}, 5, true, 5, 2, 1},
    {"MaterialsKeepTheSlot", {3}, 6, true, 6, 1, 0},
    {"ExteriorToInteriorMaterialsKeepsTheEarlierKind", {2, 5}, 6, true, 6, 2, 1},
    {"InteriorToExteriorMaterialsKeepsTheEarlierKind", {3, 6}, 5, true, 5, 1, 0},
    {"ExteriorToInteriorStylePacksStores7", {1, 7}, 8, true, 8, 7, 4},
    {"StylePacksAgainKeepTheEarlierKind", {3, 7}, 7, true, 7, 1, 3},
    {"WalkToStylePacksStoresParts", {2, 4}, 8, true, 8, 3, 4},
    {"MaterialsToStylePacksStoreTheMaterial", {1, 5}, 7, true, 7, 5, 3},
    {"LeavingTheStylePacksKeepsTheKindToReturnTo", {2, 8}, 1, true, 3, 2, 2},
    {"AnUnknownTabDoesNothing", {2}, 9, false, 2, 0, 1},
    {"ANegativeTabDoesNothing", {2}, -1, false, 2, 0, 1},
};

class KindSwitch : public testing::TestWithParam<SwitchRow> {};

TEST_P(KindSwitch, FollowsTheKindTabs)
{
    const SwitchRow &row = GetParam();
    PaletteClass model;
    PaletteKindSwitch kinds(model);
    for (int tab : row.before)
        ASSERT_TRUE(kinds.Pal_ChangePalette(tab).done) << tab;
    const PaletteKindChange change = kinds.Pal_ChangePalette(row.tab);
    EXPECT_EQ(change.done, row.done);
    EXPECT_EQ(change.kind, row.kind);
    EXPECT_EQ(kinds.PaletteType(), row.kind);
    EXPECT_EQ(kinds.PrvPaletteType(), row.previousKind);
    EXPECT_EQ(model.PalPos(), row.slot);
}

// The prefix makes this suite Rows/KindSwitch, so the plain tests below can use the name
// KindSwitch as well.
INSTANTIATE_TEST_SUITE_P(Rows, KindSwitch, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SwitchRow> &info) { return std::string(info.param.name); });

TEST(KindSwitch, SwitchingSlotsBringsEachPaletteBackOnItsOwnTab)
{
    PaletteClass model;
    // Both slots get three tabs first, so that the positions 1 and 2 set below exist in each.
    for (int slot : {0, 2}) {
        model.setPalPos(slot);
        model.setTabNum(3);
    }
    PaletteKindSwitch kinds(model);
    kinds.Pal_ChangePalette(1);
    model.setTabPos(2);
    kinds.Pal_ChangePalette(3);
    model.setTabPos(1);
    kinds.Pal_ChangePalette(5); // the material palette leaves the colours' slot
    // Still slot 0, so this is the colours' position, not one belonging to the materials.
    EXPECT_EQ(model.TabPos(), 1);
    kinds.Pal_ChangePalette(1);
    // Back in slot 2, where position 2 was set before the colours were shown.
    EXPECT_EQ(model.TabPos(), 2);
}

TEST(KindSwitch, OnlyTheTextureTabResetsTheTextureDropSettings)
{
    PaletteClass model;
    PaletteKindSwitch kinds(model);
    EXPECT_FALSE(kinds.Pal_ChangePalette(1).textureDropReset);
    EXPECT_TRUE(kinds.Pal_ChangePalette(2).textureDropReset);
    // Tab 0 keeps textures on show, yet does not ask for the reset again.
    EXPECT_FALSE(kinds.Pal_ChangePalette(0).textureDropReset);
}

TEST(KindTable, TabsSwapPartsAndColoursAndPicturesFollowTheKind)
{
    EXPECT_EQ(PaletteKindOfTab(1), 3);
    EXPECT_EQ(PaletteKindOfTab(3), 1);
    EXPECT_EQ(PaletteTabOfKind(3), 1);
    for (int kind = 1; kind <= 8; ++kind) {
        // The loop number serves as a tab here and as a kind in the lines below; both run from 1
        // to 8.
        EXPECT_EQ(PaletteTabOfKind(PaletteKindOfTab(kind)), kind);
        ASSERT_NE(PaletteKindRowOf(kind), nullptr);
        EXPECT_EQ(PaletteKindRowOf(kind)->kind, kind);
    }
    // A kind outside 1 to 8 has no row, so a caller has to check for null before using the result.
    EXPECT_EQ(PaletteKindRowOf(0), nullptr);
    EXPECT_EQ(PaletteKindRowOf(9), nullptr);
    EXPECT_STREQ(PaletteKindRowOf(4)->picture, "bitmap/walksel.bmp");
    EXPECT_STREQ(PaletteKindRowOf(8)->picture, "bitmap/palpackinmt.bmp");
    // Each material palette shows its own tab chosen and its own end piece.
    EXPECT_EQ(MaterialTabPicturesOf(5).left, QStringLiteral("bitmap/PalExmtExtr0.bmp"));
    EXPECT_EQ(MaterialTabPicturesOf(5).right, QStringLiteral("bitmap/PalExmtExtr1.bmp"));
    EXPECT_EQ(MaterialTabPicturesOf(6).left, QStringLiteral("bitmap/PalExmtIntr0.bmp"));
    EXPECT_EQ(MaterialTabPicturesOf(6).right, QStringLiteral("bitmap/PalExmtIntr1.bmp"));
    EXPECT_TRUE(MaterialTabPicturesOf(3).left.isEmpty());
}

} // namespace
