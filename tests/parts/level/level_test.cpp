// The editing level: the level change, the commands that walk the hierarchy,
// and what is kept when the engine refuses a level.

#include "level_fixture.h"

#include <string>

namespace sora::test {

namespace {

// Drives level changes and the move commands, then compares the working state with what the engine
// reports, since both hold the level, the allocation layer and the selection and must agree. The
// recorders for window and hooks show which updates a command caused and, where whole lists are
// compared, in what order. The view centre read here tells whether the views were fitted again.
// Tests that need a clean record clear it after their setup, so the counts belong to the command
// alone.
Vector3 orthoCentre()
{
    Vector3 c;
    Qvi_GetTheCenter(c);
    return c;
}

} // namespace

TEST_F(LevelFixture, ALevelChangeMakesThePartTheLevelAndTheAllocationLayer)
{
    // Gives the level change a selection to drop, which the checks for -1 in the state and in the
    // engine rely on.
    wiredSelection.selectPart(left, true);
    levelHooks.windowShown = true;
    forgetCalls();

    ASSERT_TRUE(level.Mai_DispSelectLevel(room, true));
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(st().g_AllocateLayer, room);
    EXPECT_EQ(Qvi_GetCurrentParts(), room);
    EXPECT_EQ(Qvi_GetAllocateLayer(), room);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(engineSelectedPart(), -1);
    EXPECT_NEAR(orthoCentre().x, 1000, 1) << "the views are fitted to what the level holds";
    // State 1 goes with an empty selection; the tests that end with a part selected expect 2.
    EXPECT_EQ(window.states, std::vector<int>{1});
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(window.gridTexts, 1);
    EXPECT_EQ(window.baseSizeTexts, 1);
    // The whole list is compared, so an extra call or another order fails. The -1 passed to the
    // icon refresh shows that the selection is already gone by then.
    EXPECT_EQ(levelHooks.calls, QStringList({"requestPointerReset", QStringLiteral("Lev_RefreshPartsIcons(%1,-1)").arg(room),
                                             "resetFixedViewList"}));
}

struct RedrawCase {
    const char *name;
    bool drawflag;
    bool floorTabSetting;
    // In these rows -1 lets the redraw through and 0 holds it back.
    int loadPartsLayerRedraw;
    int refreshes;
};
void PrintTo(const RedrawCase &c, std::ostream *os) { *os << c.name; }

class LevelRedraw : public LevelFixture, public testing::WithParamInterface<RedrawCase> {};

TEST_P(LevelRedraw, RedrawsOnlyWhenAskedAndNoLayerIsBeingChosen)
{
    const RedrawCase &c = GetParam();
    levelHooks.tabSetting = c.floorTabSetting;
    st().g_LoadPartsLayer_Redraw = c.loadPartsLayerRedraw;
    level.Mai_DispSelectLevel(room, c.drawflag);
    EXPECT_EQ(window.refreshes, c.refreshes);
}

// The first row is the only one that redraws. Each other row changes one condition from it, so
// every condition is shown to stop the redraw by itself.
INSTANTIATE_TEST_SUITE_P(
    Flags, LevelRedraw,
    testing::Values(RedrawCase{"drawflag", true, false, -1, 1}, RedrawCase{"no_drawflag", false, false, -1, 0},
                    RedrawCase{"floor_tab_being_set", true, true, -1, 0},
                    RedrawCase{"layer_lists_being_rebuilt", true, false, 0, 0}),
    [](const testing::TestParamInfo<RedrawCase> &i) { return std::string(i.param.name); });

TEST_F(LevelFixture, ALevelTheEngineRefusesLeavesEverythingAsItWas)
{
    // Starts from a level other than the root, so that falling back to the root would be noticed
    // as well.
    level.Mai_DispSelectLevel(room, true);
    wiredSelection.selectPart(chair, true);
    const Vector3 centre = orthoCentre();
    forgetCalls();
    levelHooks.calls.clear();

    // No part has this index. A refusal must leave level, layer, selection, program state and view
    // alone and record no window or hook call, so nothing may be updated ahead of the engine's
    // answer.
    EXPECT_FALSE(level.Mai_DispSelectLevel(4242, true));
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(st().g_AllocateLayer, room);
    EXPECT_EQ(Qvi_GetCurrentParts(), room);
    EXPECT_EQ(st().g_SelectedParts, chair);
    EXPECT_EQ(engineSelectedPart(), chair);
    EXPECT_EQ(context.g_ProgramState, 2);
    EXPECT_NEAR(orthoCentre().x, centre.x, 1e-3);
    EXPECT_TRUE(window.states.empty());
    EXPECT_EQ(window.refreshes, 0);
    EXPECT_TRUE(levelHooks.calls.isEmpty());
}

TEST_F(LevelFixture, MovingDownMakesTheSelectedPartTheLevel)
{
    wiredSelection.selectPart(room, true);
    forgetCalls();
    level.MoveDownMenu_Click();
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(context.g_ProgramState, 1);
    EXPECT_EQ(window.helps, QStringList{"MoveDown"});
    // The layer list has to follow the new level, which is the part that was selected before.
    EXPECT_TRUE(levelHooks.calls.contains(QStringLiteral("SelectPartsLayer(%1)").arg(room)));
    EXPECT_EQ(window.refreshes, 2) << "the level change and the command each redraw";
}

TEST_F(LevelFixture, MovingOneLevelUpSelectsTheLevelLeftWithItsHandles)
{
    level.Mai_DispSelectLevel(room, true);
    forgetCalls();
    level.MoveUpMenu_Click(0);
    EXPECT_EQ(st().g_CurrentLevel, 0);
    EXPECT_EQ(Qvi_GetCurrentParts(), 0);
    // The level just left becomes the selection in its parent, so moving down again would return
    // to it.
    EXPECT_EQ(st().g_SelectedParts, room);
    EXPECT_EQ(engineSelectedPart(), room);
    EXPECT_EQ(liveSwitches(), std::vector<int>({7, 4, 0})) << "size and tilt are off";
    EXPECT_EQ(context.g_ProgramState, 2);
    // Exactly one state change is recorded: the command goes straight to 2 without passing through
    // the state for an empty selection.
    EXPECT_EQ(window.states, std::vector<int>{2});
    EXPECT_EQ(window.helps, QStringList{"MoveUp"});
    EXPECT_TRUE(levelHooks.calls.contains("SelectPartsLayer(0)"));
}

TEST_F(LevelFixture, MovingToTheTopSelectsNothing)
{
    level.Mai_DispSelectLevel(room, true);
    forgetCalls();
    // The argument 1 asks for the top and 0 for one step up. From this level both end at the root,
    // so the difference lies in the selection and the help entry.
    level.MoveUpMenu_Click(1);
    EXPECT_EQ(st().g_CurrentLevel, 0);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(engineSelectedPart(), -1);
    EXPECT_EQ(window.states, std::vector<int>{1});
    EXPECT_EQ(window.helps, QStringList{"MoveTop"});
}

TEST_F(LevelFixture, MovingUpAtTheRootChangesNothing)
{
    wiredSelection.selectPart(left, true);
    forgetCalls();
    // The root has no level above it, so the command ends without dropping the selection or
    // setting a state.
    level.MoveUpMenu_Click(0);
    EXPECT_EQ(st().g_CurrentLevel, 0);
    EXPECT_EQ(st().g_SelectedParts, left);
    EXPECT_TRUE(window.states.empty());
}

TEST_F(LevelFixture, InFloorModeMovingUpMovesTheAllocationLayerToo)
{
    // Mode 1 is the floor mode, in which moving up also chooses the allocation layer in its list.
    levelHooks.layerMode = 1;
    const int shelf = cubePart(chair, {0, 0, 0});
    level.Mai_DispSelectLevel(chair, true);
    levelHooks.calls.clear();
    // One step from the chair leads to the room, and the call with 1 further down goes on to the
    // root. The allocation layer has to follow both times, in the state and in the layer list.
    level.MoveUpMenu_Click(0);
    EXPECT_EQ(st().g_CurrentLevel, room);
    EXPECT_EQ(st().g_AllocateLayer, room);
    EXPECT_EQ(Qvi_GetAllocateLayer(), room);
    EXPECT_EQ(st().g_SelectedParts, chair);
    EXPECT_TRUE(levelHooks.calls.contains(QStringLiteral("SelectAllocationLayer(%1)").arg(room)));
    level.MoveUpMenu_Click(1);
    EXPECT_EQ(st().g_AllocateLayer, 0);
    EXPECT_TRUE(levelHooks.calls.contains("SelectAllocationLayer(0)"));
    EXPECT_NE(shelf, -1);
}

TEST_F(LevelFixture, TheLevelLeftStaysSelectedWhateverItsIndex)
{
    // A part index beyond 16 bits.
    int big = -1;
    // Indices above 32767 do not fit a signed 16-bit variable: 40001 would come back as -25535 and
    // the wrong part, or none, would be selected.
    while (big <= 40000)
        big = Qvi_CreateChildParts(0);
    level.Mai_DispSelectLevel(big, true);
    // Makes the recorded SelectPartsLayer(0) overwrite the selection with part 0. The command must
    // still end with the level it left selected, in the state and in the engine.
    levelHooks.layerSelectsPart = true; // choosing the root's layer selects part 0
    level.MoveUpMenu_Click(0);
    EXPECT_EQ(st().g_SelectedParts, big);
    EXPECT_EQ(engineSelectedPart(), big);
}

TEST_F(LevelFixture, ThePartsWindowCommandOpensTheWindowAndRefreshesTheState)
{
    // Set by hand so that the check below can tell a refresh of the current state from a change to
    // another one.
    context.g_ProgramState = 2;
    level.PartsLevelViewMenu_Click();
    EXPECT_EQ(window.helps, QStringList{"PartsLevelView"});
    EXPECT_TRUE(levelHooks.calls.contains("showPartsWindow"));
    EXPECT_EQ(window.states, std::vector<int>{2});
}

} // namespace sora::test
