// A part's switches through the selected part: the live handles a part's
// stored switches give, the lock (also from the Lock command), the display
// and layer-listing switches, and the two hierarchy helpers.

#include "level_fixture.h"

#include "parts/level_hierarchy.h"

#include <string>

namespace sora::test {

// Checks how a part's stored handle switches become the engine's live ones, and how locking,
// display and listing act on the selected part. Stored triples belong to a part, while the live
// triple is a single engine setting that SetPartHandleControl fills from one part and
// g_SizeTiltDrag. The fixture hooks the same rule into the selection, so tests reach it directly,
// through a click or through the Lock command. The last tests walk the part hierarchy, looking for
// shapes below a part and summing positions up to a level.
struct HandleRuleCase {
    const char *name;
    int move, rotate, size; ///< stored
    // Goes into g_SizeTiltDrag: with 0 the live size is cleared and rotation is reduced, with 1
    // the stored values pass unchanged.
    qint16 sizeTilt;
    int liveMove, liveRotate, liveSize;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandleRuleCase. A failing row then shows its name and not the bytes of the struct.
void PrintTo(const HandleRuleCase &c, std::ostream *os) { *os << c.name; }

class HandleRule : public LevelFixture, public testing::WithParamInterface<HandleRuleCase> {};

TEST_P(HandleRule, TurnsTheStoredSwitchesIntoTheLiveOnes)
{
    const HandleRuleCase &c = GetParam();
    // The stored triple and the flag must both be in place before SetPartHandleControl runs, as
    // the live values are worked out from them during that call.
    Qvi_SetPartsHandleControlSW(left, c.move, c.rotate, c.size);
    st().g_SizeTiltDrag = c.sizeTilt;
    switches.SetPartHandleControl(left);
    EXPECT_EQ(liveSwitches(), std::vector<int>({c.liveMove, c.liveRotate, c.liveSize}));
    EXPECT_EQ(storedSwitches(left), std::vector<int>({c.move, c.rotate, c.size})) << "the stored ones stay";
}

// With the flag off, 7,7,7 gives 7,4,0: move passes, rotation keeps only its 4 and size goes to 0.
// The rows with rotation 0 and 4 show that the rule limits the stored value and does not simply
// write 4, which would bring turning back to a part that has none.
INSTANTIATE_TEST_SUITE_P(
    Switches, HandleRule,
    testing::Values(HandleRuleCase{"unlocked_size_and_tilt_off", 7, 7, 7, 0, 7, 4, 0},
                    HandleRuleCase{"unlocked_size_and_tilt_on", 7, 7, 7, 1, 7, 7, 7},
                    HandleRuleCase{"locked_off", 0, 0, 0, 0, 0, 0, 0},
                    HandleRuleCase{"locked_on", 0, 0, 0, 1, 0, 0, 0},
                    HandleRuleCase{"no_turning_stays_none", 7, 0, 7, 0, 7, 0, 0},
                    HandleRuleCase{"vertical_only_stays", 4, 4, 4, 0, 4, 4, 0},
                    HandleRuleCase{"partial_on", 0, 0, 7, 1, 0, 0, 7}),
    [](const testing::TestParamInfo<HandleRuleCase> &i) { return std::string(i.param.name); });

TEST_F(LevelFixture, ASelectedPartsHandlesFollowTheRuleWhenClicked)
{
    wiredSelection.Mai_PickSelection(2, 80, 130, kPickEditing, 0);
    // An assertion, because the handle checks below mean something only if the click really hit
    // this part.
    ASSERT_EQ(st().g_SelectedParts, left);
    // Nothing here calls SetPartHandleControl itself. The values arrive through the wired
    // selection hook, so this also covers the path from click to live switches.
    EXPECT_EQ(liveSwitches(), std::vector<int>({7, 4, 0}));
    EXPECT_EQ(wiredSelection.Mai_PickSelection(2, 147, 197, kPickEditing, 0), kPickedObject)
        << "no resize handle at the corner: the click picks the part again";
}

TEST_F(LevelFixture, APartWithSomeSwitchesOffIsNotLockedAndLockingStoresNone)
{
    st().g_SelectedParts = left;
    // One switch that is not 0 is enough to count as unlocked; only 0,0,0 reads as locked.
    Qvi_SetPartsHandleControlSW(left, 0, 0, 7);
    EXPECT_EQ(switches.Prt_IsPartLocked(), 0);
    switches.Prt_SetPartLock(1);
    EXPECT_EQ(storedSwitches(left), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(switches.Prt_IsPartLocked(), 1);
    EXPECT_EQ(liveSwitches(), std::vector<int>({0, 0, 0}));
    switches.Prt_SetPartLock(0);
    // Unlocking stores full switches and does not bring back the mix from before the lock: 0,0,7
    // became 0,0,0 and is now 7,7,7.
    EXPECT_EQ(storedSwitches(left), std::vector<int>({7, 7, 7}));
    EXPECT_EQ(liveSwitches(), std::vector<int>({7, 4, 0}));
}

TEST_F(LevelFixture, WithoutASelectedPartTheAccessorsAnswerTheirDefaults)
{
    // Each value is the opposite of the default expected below. An accessor that wrongly read this
    // part would answer locked, hidden and listed.
    Qvi_SetPartsHandleControlSW(left, 0, 0, 0);
    Qvi_SetPartsDisp(left, 0);
    Qvi_SetPartsLayerDispSW(left, 1);
    EXPECT_EQ(switches.Prt_IsPartLocked(), 0);
    EXPECT_EQ(switches.Prt_GetPartDisplay(), 1);
    EXPECT_EQ(switches.Prt_GetPartLayerListing(), 0);
    // Both setters would change this part if they reached it, to 7,7,7 and to shown, so the
    // unchanged values prove that they wrote nothing.
    switches.Prt_SetPartLock(0);
    switches.Prt_SetPartDisplay(1);
    EXPECT_EQ(storedSwitches(left), std::vector<int>({0, 0, 0}));
    // Starts at a value that is neither on nor off, so an output left unfilled cannot pass for 0.
    int shown = -1;
    Qvi_GetPartsDisp(left, shown);
    EXPECT_EQ(shown, 0);
}

TEST_F(LevelFixture, DisplayAndListingSwitchesOfTheSelectedPart)
{
    st().g_SelectedParts = left;
    EXPECT_EQ(switches.Prt_GetPartDisplay(), 1);
    switches.Prt_SetPartDisplay(0);
    EXPECT_EQ(switches.Prt_GetPartDisplay(), 0);
    // A value of -1 also means on, and the getter answers it as 1.
    switches.Prt_SetPartDisplay(-1);
    EXPECT_EQ(switches.Prt_GetPartDisplay(), 1);
    EXPECT_EQ(switches.Prt_GetPartLayerListing(), 0);
    Qvi_SetPartsLayerDispSW(left, 1);
    EXPECT_EQ(switches.Prt_GetPartLayerListing(), 1);
}

// ---------------------------------------------------------------- the Lock command

TEST_F(LevelFixture, TheLockCommandLocksAndUnlocksTheSelectedPart)
{
    wiredSelection.selectPart(left, true);
    // Drops what selecting the part recorded, so the single refresh expected below belongs to the
    // command.
    forgetCalls();
    level.LockMenu_Click();
    EXPECT_EQ(storedSwitches(left), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(liveSwitches(), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(st().g_DocumentModified, 1);
    EXPECT_EQ(window.refreshes, 1);
    level.LockMenu_Click();
    EXPECT_EQ(storedSwitches(left), std::vector<int>({7, 7, 7}));
    // One entry for each click, in order: the mark is set by the lock and cleared by the unlock.
    EXPECT_EQ(window.checks, QStringList({"LockMenu=1", "LockMenu=0"}));
}

TEST_F(LevelFixture, WithAShapeSelectedTheLockCommandLocksTheShapeOnly)
{
    wiredSelection.selectShape(rootModel, 0, 0, true);
    level.LockMenu_Click();
    int m, r, s;
    // A shape has a switch triple of its own, addressed by group and index, apart from the triple
    // of the part that holds the group.
    Qvi_GetShapeHandleControlSW(rootModel, 0, m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(storedSwitches(0), std::vector<int>({7, 7, 7})) << "the part holding the group keeps its switches";
}

TEST_F(LevelFixture, TheLockCommandFollowsTheSelectionNotAStaleMenuMark)
{
    // The mark still shows the unlocked part selected before.
    wiredSelection.selectPart(left, true);
    // Two clicks lock and unlock the part again, which leaves the mark at 0.
    level.LockMenu_Click();
    level.LockMenu_Click();
    ASSERT_EQ(window.checks.last(), QStringLiteral("LockMenu=0"));
    // A locked part is selected and the shortcut runs the command.
    Qvi_SetPartsHandleControlSW(high, 0, 0, 0);
    wiredSelection.selectPart(high, true);
    // The mark still says 0 although this part is locked. A command that flipped the mark would go
    // to 1 and lock the part again; reading the part's own switches unlocks it.
    level.LockMenu_Click();
    EXPECT_EQ(storedSwitches(high), std::vector<int>({7, 7, 7})) << "a locked part is unlocked";
    EXPECT_EQ(window.checks.last(), QStringLiteral("LockMenu=0"));
}

TEST_F(LevelFixture, TheLockCommandWithNothingSelectedChangesNothing)
{
    // With no part or shape to act on, the command must neither mark the document as modified nor
    // touch the menu mark.
    level.LockMenu_Click();
    EXPECT_EQ(st().g_DocumentModified, 0);
    EXPECT_TRUE(window.checks.isEmpty());
}

// ---------------------------------------------------------------- hierarchy helpers

TEST_F(LevelFixture, PartHasShapesLooksAtEveryDepth)
{
    // The chain is root, house, storey, and the cube part added later hangs below storey. The
    // search therefore has to go down more than one step to find a shape.
    const int house = Qvi_CreateChildParts(0);
    const int storey = Qvi_CreateChildParts(house);
    EXPECT_FALSE(PartHasShapes(house));
    const int emptyGroup = Qvi_CreateModel();
    Qvi_AddModel(house, emptyGroup);
    EXPECT_FALSE(PartHasShapes(house)) << "an empty group and no shapes below";
    cubePart(storey, {0, 0, 0});
    EXPECT_TRUE(PartHasShapes(house)) << "a grandchild holds a shape";
    EXPECT_TRUE(PartHasShapes(left));
    // An index that belongs to no part answers false.
    EXPECT_FALSE(PartHasShapes(9999));
}

struct OffsetCase {
    const char *name;
    Vector3 rotation;  ///< of the middle part
    Vector3 size;      ///< of the middle part
    bool found;
};
void PrintTo(const OffsetCase &c, std::ostream *os) { *os << c.name; }

class WorldOffset : public LevelFixture, public testing::WithParamInterface<OffsetCase> {};

// The level `room` at (100, 0, 0) holds `middle` at (0, 200, 0) holding `item` at (0, 0, 30).
TEST_P(WorldOffset, SumsThePositionsUpToTheLevelThroughUnturnedUnscaledParts)
{
    const OffsetCase &c = GetParam();
    Vector3 none{}, one{1, 1, 1}, roomAt{100, 0, 0}, middleAt{0, 200, 0}, itemAt{0, 0, 30};
    // The level gets a position of its own so that adding it by mistake would show as 101 in x.
    Qvi_SetPartsOffset(room, roomAt, none, one);
    const int middle = Qvi_CreateChildParts(room);
    Vector3 rotation = c.rotation, size = c.size;
    Qvi_SetPartsOffset(middle, middleAt, rotation, size);
    const int item = Qvi_CreateChildParts(middle);
    Qvi_SetPartsOffset(item, itemAt, none, one);

    // Starts at 1,1,1 because the function adds to the vector it is given. The item's 30 and the
    // middle part's 200 make it 1,201,31.
    Vector3 offset{1, 1, 1};
    EXPECT_EQ(GetPartWorldOffset(item, room, offset), c.found);
    if (c.found) {
        EXPECT_NEAR(offset.x, 1, 1e-3);
        EXPECT_NEAR(offset.y, 201, 1e-3);
        EXPECT_NEAR(offset.z, 31, 1e-3);
    } else {
        EXPECT_NEAR(offset.y, 1, 1e-3) << "a failure leaves the vector as it was";
        // Would read 31 if the item's own position had been added before the turned or scaled
        // middle part ended the walk.
        EXPECT_NEAR(offset.z, 1, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, WorldOffset,
    testing::Values(OffsetCase{"plain", {0, 0, 0}, {1, 1, 1}, true},
                    OffsetCase{"turned_90_about_z", {0, 0, 90}, {1, 1, 1}, false},
                    OffsetCase{"turned_minus_90_about_z", {0, 0, -90}, {1, 1, 1}, false},
                    OffsetCase{"turned_a_hair", {0.0005f, 0, 0}, {1, 1, 1}, true},
                    OffsetCase{"scaled_by_1_0005", {0, 0, 0}, {1.0005f, 1, 1}, true},
                    OffsetCase{"scaled_by_1_01", {0, 0, 0}, {1, 1.01f, 1}, false}),
    [](const testing::TestParamInfo<OffsetCase> &i) { return std::string(i.param.name); });

TEST_F(LevelFixture, WorldOffsetOfTheLevelItselfAndOfPartsOutsideIt)
{
    Vector3 offset{5, 6, 7};
    // From the level to itself there is nothing to add, so the call succeeds and the vector keeps
    // its values.
    EXPECT_TRUE(GetPartWorldOffset(room, room, offset));
    EXPECT_NEAR(offset.x, 5, 1e-6);
    EXPECT_NEAR(offset.z, 7, 1e-6);
    EXPECT_FALSE(GetPartWorldOffset(left, room, offset)) << "a part beside the level";
    EXPECT_NEAR(offset.x, 5, 1e-6);
    EXPECT_FALSE(GetPartWorldOffset(4242, room, offset));
}

} // namespace sora::test
