// Picking and selecting through the engine: what a press in the top pane
// selects at each level, handles first, the rules that keep a selection
// when it is clicked again or while a dialog is open, the end of a
// selection, the cycle through overlapping hits, the pointer over handles
// and the drop pick.

#include "selection_fixture.h"

#include <string>

namespace sora::test {

namespace {

// One click and its expected outcome. A pixel converts to world millimetres as (10 * (x - 200), 10
// * (150 - y)): pixel (80, 130) is (-1200, 200), inside the cube of `left`, which spans
// -1500..-500 by -500..500.
struct PickCase {
    const char *name;
    int level;       ///< 0 the root, 1 the room
    const char *before; ///< selected before the click: "left", "high" or "none"
    float x, y;      ///< pixel of the top pane, away from the handles
    const char *expect; ///< "left", "room", "chair", "high", "rootShape" or "none"
    int state;       ///< program state afterwards
};
void PrintTo(const PickCase &c, std::ostream *os) { *os << c.name; }

} // namespace

class PickSelects : public SelectionFixture, public testing::WithParamInterface<PickCase> {};

TEST_P(PickSelects, ThePartOrShapeTheClickStandsFor)
{
    const PickCase &c = GetParam();
    // The current level is held both in the working state and in the engine, and the two must name
    // the same part before the pick.
    if (c.level == 1) {
        st().g_CurrentLevel = room;
        Qvi_SetCurrentParts(room);
    }
    // An earlier selection makes the click replace or end something. Values other than "left" and
    // "none" select `high`.
    const std::string before = c.before;
    if (before != "none")
        selection.selectPart(before == "left" ? left : high, true);
    // Drops what selectPart caused, so the counts below belong to the click alone.
    forgetCalls();

    const int result = selection.Mai_PickSelection(2, c.x, c.y, kPickEditing, 0);
    const std::string expect = c.expect;
    // "rootShape" and "none" both give -1 here: when a shape is selected, no part may be.
    const int part = expect == "left" ? left : expect == "room" ? room : expect == "chair" ? chair
                     : expect == "high" ? high : -1;
    EXPECT_EQ(result, expect == "none" ? kPickedNothing : kPickedObject);
    EXPECT_EQ(st().g_SelectedParts, part);
    EXPECT_EQ(engineSelectedPart(), part) << "the engine shows the selected part";
    if (expect == "rootShape") {
        EXPECT_EQ(st().g_SelectedModel, rootModel);
        EXPECT_EQ(st().g_SelectedShape, 0);
        // 2 is the type the fixture passes to Qvi_CreateShape for its cubes.
        EXPECT_EQ(st().g_SelectedShapeType, 2);
        EXPECT_EQ(engineSelectedShape(), std::make_pair(rootModel, 0));
    } else {
        EXPECT_EQ(st().g_SelectedModel, -1);
        EXPECT_EQ(st().g_SelectedShape, -1);
    }
    EXPECT_EQ(context.g_ProgramState, c.state);
    // Exactly one switch is expected even when an old selection ends on the way, because ending it
    // writes state 1 directly and not through the window.
    EXPECT_EQ(window.states, std::vector<int>{c.state});
    EXPECT_EQ(window.refreshes, 1);
}

// Pixel (280, 130) lies on the cube of `chair` in both level cases: from the root the hit climbs
// to `room`, inside `room` it stops at `chair`. At (180, 230) `low` and `high` overlap, and `high`
// wins because its top is at z = 2500 against 500, nearer to the top view. The first case starts
// from `high`, since clicking `left` while it is selected would be a repeated click and not a new
// selection.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PickSelects,
    testing::Values(PickCase{"a_child_of_the_level", 0, "high", 80, 130, "left", 2},
                    PickCase{"the_hit_climbs_to_the_levels_child", 0, "left", 280, 130, "room", 2},
                    PickCase{"a_shape_of_the_levels_own_group", 0, "left", 192, 42, "rootShape", 4},
                    PickCase{"the_nearest_of_overlapping_parts", 0, "left", 180, 230, "high", 2},
                    PickCase{"an_empty_click_ends_the_selection", 0, "left", 380, 20, "none", 1},
                    PickCase{"nothing_selected_before", 0, "none", 280, 130, "room", 2},
                    PickCase{"inside_a_level_its_child_is_selected", 1, "none", 280, 130, "chair", 2},
                    PickCase{"inside_a_level_what_lies_outside_is_not_hit", 1, "none", 80, 130, "none", 1}),
    [](const testing::TestParamInfo<PickCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionFixture, ANewSelectionIsMarkedForTheMoveDrag)
{
    EXPECT_EQ(selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0), kPickedObject);
    EXPECT_TRUE(selection.NewSelectionPicked);
    // The object pick leaves handle kind 0, the same value that a hit on the move handle gives.
    EXPECT_EQ(st().g_HandleKind, 0);
}

TEST_F(SelectionFixture, ClickingTheSelectionAgainNeitherDeselectsNorRedraws)
{
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    // Replaces the part with the root's shape, which is the selection that gets clicked again
    // below.
    selection.Mai_PickSelection(2, 200, 50, kPickEditing, 0);
    forgetCalls();
    // The earlier picks set this flag, so it is cleared by hand to show that the repeated click
    // does not set it again.
    selection.NewSelectionPicked = false;
    // The shape again, away from its handles.
    EXPECT_EQ(selection.Mai_PickSelection(2, 194, 44, kPickEditing, 0), kPickedObject);
    EXPECT_EQ(st().g_SelectedShape, 0);
    EXPECT_TRUE(window.states.empty());
    EXPECT_EQ(window.refreshes, 0);
    EXPECT_FALSE(selection.NewSelectionPicked);
    // Prt_Deselect calls AutoSave, so its absence shows that the selection was not ended and then
    // made anew.
    EXPECT_FALSE(hooks.calls.contains("AutoSave")) << "the selection did not end";
}

TEST_F(SelectionFixture, ShiftClickSelectsWithoutTheStateSwitchOrARedraw)
{
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    forgetCalls();
    // The last argument 1 stands for Shift. The selection itself still changes in the state and in
    // the engine; the switch to state 2 and the redraw are left out.
    EXPECT_EQ(selection.Mai_PickSelection(2, 100, 150, kPickEditing, 1), kPickedObject);
    EXPECT_EQ(st().g_SelectedParts, left);
    EXPECT_EQ(engineSelectedPart(), left);
    EXPECT_TRUE(window.states.empty());
    EXPECT_EQ(window.refreshes, 0);
    // The first pick had set state 2. Ending that selection put it back to 1, and no switch
    // followed, so a part is now selected while the state is 1.
    EXPECT_EQ(context.g_ProgramState, 1) << "the ended selection wrote state 1 directly";

    EXPECT_EQ(selection.Mai_PickSelection(2, 200, 50, kPickEditing, 1), kPickedObject);
    EXPECT_EQ(st().g_SelectedParts, -1) << "a part and a shape are never both selected";
    EXPECT_EQ(st().g_SelectedShape, 0);
    EXPECT_TRUE(window.states.empty());
}

// A second click made while `left` is selected. `handleKind` is the kind left in the state
// afterwards, and `selectionKept` tells whether `left` is still the selected part.
struct HandleClickCase {
    const char *name;
    float mode;
    float x, y;
    int result;
    int handleKind;
    bool selectionKept;
};
void PrintTo(const HandleClickCase &c, std::ostream *os) { *os << c.name; }

class HandleClicks : public SelectionFixture, public testing::WithParamInterface<HandleClickCase> {};

// `left` is selected: its centre handle at (100, 150), its rotate ring on the
// +X face at (150, 150), its corner at (150, 200).
TEST_P(HandleClicks, HandlesComeBeforeObjects)
{
    const HandleClickCase &c = GetParam();
    // With nothing selected there are no handles to hit, so this press selects the part. The same
    // pixel clicked once more, as in "move_handle", then finds its centre handle.
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    forgetCalls();
    EXPECT_EQ(selection.Mai_PickSelection(2, c.x, c.y, c.mode, 0), c.result);
    EXPECT_EQ(st().g_HandleKind, c.handleKind);
    EXPECT_EQ(st().g_SelectedParts == left, c.selectionKept);
    // The case that selects another object does switch the state, so the check is limited to
    // clicks that keep the selection.
    if (c.selectionKept) {
        EXPECT_TRUE(window.states.empty());
    }
}

// The cube is 100 pixels wide round (100, 150), which puts its +X face at x = 150 and its corner
// at (150, 200). Pixel (300, 150) is on `chair`: in editing mode the click selects another part,
// while with a dialog open the same click reports nothing, keeps `left` and sets kind -1.
INSTANTIATE_TEST_SUITE_P(
    Modes, HandleClicks,
    testing::Values(HandleClickCase{"move_handle", kPickEditing, 100, 150, kPickedHandle, 0, true},
                    HandleClickCase{"rotate_handle", kPickEditing, 150, 150, kPickedHandle, 2, true},
                    HandleClickCase{"resize_handle", kPickEditing, 150, 200, kPickedHandle, 1, true},
                    HandleClickCase{"beside_the_handles_picks_objects", kPickEditing, 300, 150, kPickedObject, 0, false},
                    HandleClickCase{"dialog_open_handle_still_reacts", kPickHandlesOnly, 100, 150, kPickedHandle, 0, true},
                    HandleClickCase{"dialog_open_click_beside_keeps_the_selection", kPickHandlesOnly, 300, 150,
                                    kPickedNothing, -1, true},
                    HandleClickCase{"dialog_open_empty_click_keeps_the_selection", kPickHandlesOnly, 380, 20,
                                    kPickedNothing, -1, true}),
    [](const testing::TestParamInfo<HandleClickCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionFixture, TheHandleNumberComesWithTheHandle)
{
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    selection.Mai_PickSelection(2, 150, 150, kPickEditing, 0);
    // The handle number goes into the state beside the kind; a rotate drag needs both, as the kind
    // alone does not give the axis.
    EXPECT_EQ(st().g_HandleIndex, 3) << "the ring on the X face turns about Z in the top pane";
}

TEST_F(SelectionFixture, WithADialogOpenAndNothingSelectedAClickStillPicks)
{
    // kPickHandlesOnly holds back object picks only while something is selected; with no selection
    // to protect, the click goes on to the objects.
    EXPECT_EQ(selection.Mai_PickSelection(2, 100, 150, kPickHandlesOnly, 0), kPickedObject);
    EXPECT_EQ(st().g_SelectedParts, left);
}

TEST_F(SelectionFixture, WithTheScheduleEditorOpenClicksSelectNothing)
{
    hooks.scheduleEditor = true;
    // The result still reports the object under the click, though neither the state nor the engine
    // selects it, so the return value does not prove a selection.
    EXPECT_EQ(selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0), kPickedObject);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(engineSelectedPart(), -1);
    EXPECT_EQ(st().g_HandleKind, 0);
    EXPECT_EQ(selection.Mai_PickSelection(2, 380, 20, kPickEditing, 0), kPickedNothing);
    // Unlike the dialog cases above, which leave -1 after a miss, this path ends with kind 0.
    EXPECT_EQ(st().g_HandleKind, 0) << "a negative handle kind is raised to 0";
    EXPECT_TRUE(window.states.empty());
}

// ---------------------------------------------------------------- floor mode

/// Floor mode: the root is the level, `floor` (a child of the root holding
/// its own group with one 400 mm shape at (-1500, -1000, 0), pixel (50,
/// 250)) the allocation layer.
class FloorMode : public SelectionFixture {
protected:
    void SetUp() override
    {
        // The base resets the engine, so the floor part has to be created after it.
        SelectionFixture::SetUp();
        floor = Qvi_CreateChildParts(0);
        floorModel = Qvi_CreateModel();
        Qvi_AddModel(floor, floorModel);
        addCube(floorModel, {-1500, -1000, 0}, 400);
        // Floor mode takes three settings that must agree: the mode reported by the hooks, the
        // layer in the working state and the layer in the engine.
        hooks.layerMode = 1;
        st().g_AllocateLayer = floor;
        Qvi_SetAllocateLayer(floor);
    }
    int floor = -1, floorModel = -1;
};

// A hit in the group of an ordinary child of the level, such as `left`, selects that child as a
// part. The allocation layer is treated like the level itself, so its own shape is selected and
// the state becomes 4.
TEST_F(FloorMode, AShapeOfTheAllocationLayersGroupIsPickedAsAShape)
{
    EXPECT_EQ(selection.Mai_PickSelection(2, 50, 250, kPickEditing, 0), kPickedObject);
    EXPECT_EQ(st().g_SelectedModel, floorModel);
    EXPECT_EQ(st().g_SelectedShape, 0);
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(context.g_ProgramState, 4);
}

TEST_F(FloorMode, AShapeOfAnotherGroupWithTheSameIndexIsANewSelection)
{
    // Both shapes have index 0 in their groups. Comparing the index without the model would take
    // the next click for a repeated one and keep the old shape.
    selection.Mai_PickSelection(2, 200, 50, kPickEditing, 0);
    ASSERT_EQ(st().g_SelectedModel, rootModel);
    ASSERT_EQ(st().g_SelectedShape, 0);
    forgetCalls();
    selection.Mai_PickSelection(2, 50, 250, kPickEditing, 0);
    EXPECT_EQ(st().g_SelectedModel, floorModel) << "shape 0 of another group is another shape";
    EXPECT_EQ(engineSelectedShape(), std::make_pair(floorModel, 0));
    EXPECT_EQ(window.states, std::vector<int>{4});
}

TEST_F(FloorMode, TheClimbEndsBelowTheAllocationLayerOrElseBelowTheLevel)
{
    // Pixel (50, 50) is the middle of this cube, which is a child of the layer and not of the
    // root, so the climb must stop one step earlier than usual.
    const int table = cubePart(floor, {-1500, 1000, 0}); // pixel (50, 50)
    selection.Mai_PickSelection(2, 50, 50, kPickEditing, 0);
    EXPECT_EQ(st().g_SelectedParts, table) << "a child of the allocation layer";
    // `chair` is not below the floor part, so its climb runs on to `room`, the child of the root.
    selection.Mai_PickSelection(2, 300, 150, kPickEditing, 0);
    EXPECT_EQ(st().g_SelectedParts, room) << "outside the layer the level's child is selected";
}

// ---------------------------------------------------------------- the end of a selection

TEST_F(SelectionFixture, DeselectEndsAPartSelectionEverywhere)
{
    // Stored switches other than 7, 7, 7 become the live ones on selection, so the reset by the
    // deselect can be seen.
    Qvi_SetPartsHandleControlSW(left, 7, 4, 0);
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    hooks.windowShown = true;
    // Set by hand to a rotate handle, so that -1 afterwards must come from the deselect.
    st().g_HandleKind = 2;
    forgetCalls();

    selection.Prt_Deselect();
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(st().g_SelectedModel, -1);
    EXPECT_EQ(st().g_SelectedShape, -1);
    EXPECT_EQ(st().g_SelectedShapeType, -1);
    EXPECT_EQ(st().g_HandleKind, -1);
    EXPECT_EQ(engineSelectedPart(), -1);
    int m, r, s;
    Qvi_GetHandleControlSW(m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({7, 7, 7}));
    EXPECT_EQ(context.g_ProgramState, 1) << "state 2 becomes 1 without the switch";
    EXPECT_TRUE(window.states.empty());
    // The whole list is compared, so an extra hook call or another order fails as well.
    EXPECT_EQ(hooks.calls, QStringList({"Lev_ClearHighlight", "clearPasteShift", "AutoSave"}));
}

TEST_F(SelectionFixture, DeselectFinishesAShapeAndTheEngineShowsNothing)
{
    const int model = Qvi_GetPartsModelIndex(left);
    // Stored before the pick, because selecting the shape is what makes its switches live.
    Qvi_SetShapeHandleControlSW(rootModel, 0, 0, 0, 0);
    selection.Mai_PickSelection(2, 200, 50, kPickEditing, 0);
    int m, r, s;
    Qvi_GetHandleControlSW(m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({0, 0, 0})) << "the shape's own switches apply";
    selection.Prt_Deselect();
    EXPECT_EQ(engineSelectedShape(), std::make_pair(-1, -1));
    Qvi_GetHandleControlSW(m, r, s);
    EXPECT_EQ(std::vector<int>({m, r, s}), std::vector<int>({7, 7, 7}));
    EXPECT_NE(model, -1);
}

TEST_F(SelectionFixture, DeselectLeavesOtherProgramStatesAlone)
{
    context.g_ProgramState = 3;
    // The part is written straight into the state: a pick would have switched the program state
    // away from 3. Only state 2 is shown going back to 1 in the tests of Prt_Deselect; 3 has to
    // survive.
    st().g_SelectedParts = left;
    selection.Prt_Deselect();
    EXPECT_EQ(context.g_ProgramState, 3);
}

TEST_F(SelectionFixture, TheDeselectCommand)
{
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    forgetCalls();
    selection.DeselectMenu_Click();
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(window.helps, QStringList{"Deselect"});
    // The menu command goes through the window's state switch and redraws, whereas Prt_Deselect
    // alone does neither.
    EXPECT_EQ(window.states, std::vector<int>{1});
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_TRUE(hooks.calls.contains("Viw_CancelTwoPointMode"));
    EXPECT_TRUE(hooks.calls.contains("default"));

    // The second click runs with nothing selected; the command still works through its steps, but
    // the pointer is not set back to the default while wall openings are placed.
    hooks.wallOpening = true;
    forgetCalls();
    selection.DeselectMenu_Click();
    EXPECT_FALSE(hooks.calls.contains("default")) << "the wall-opening pointer stays";
}

// ---------------------------------------------------------------- the hit list

TEST_F(SelectionFixture, SpaceCyclesThroughTheObjectsUnderTheLastPick)
{
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    ASSERT_EQ(st().g_SelectedParts, high);
    // A cube gives two hits, one where the view ray enters and one where it leaves, so two cubes
    // make four. Moving on by one entry could land on the same part again.
    ASSERT_GE(Qvi_SelectNum(), 4) << "each cube is entered and left";
    forgetCalls();
    EXPECT_TRUE(selection.SelectNextHit());
    EXPECT_EQ(st().g_SelectedParts, low) << "the hits of the selection itself are skipped";
    EXPECT_EQ(engineSelectedPart(), low);
    EXPECT_EQ(window.states, std::vector<int>{2});
    // From `low` the search passes the end of the list and starts over, which leads back to
    // `high`.
    EXPECT_TRUE(selection.SelectNextHit());
    EXPECT_EQ(st().g_SelectedParts, high) << "the list wraps round";
}

TEST_F(SelectionFixture, SpaceDoesNothingWithoutASelectionOrOutsideTheEditingStates)
{
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    // The pick before had found hits, so the refusal comes from the missing selection and not from
    // an empty list.
    selection.Prt_Deselect();
    EXPECT_FALSE(selection.SelectNextHit());
    EXPECT_EQ(st().g_SelectedParts, -1);
    selection.Mai_PickSelection(2, 200, 250, kPickEditing, 0);
    // A part is selected and two overlap here, so state 3 is the reason for the refusal.
    context.g_ProgramState = 3;
    EXPECT_FALSE(selection.SelectNextHit());
    EXPECT_EQ(st().g_SelectedParts, high);
}

TEST_F(SelectionFixture, SpaceOverASingleObjectKeepsIt)
{
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    // Both hits under this pixel belong to `left`, so no other object is found; the call returns
    // false and the selection stays.
    EXPECT_FALSE(selection.SelectNextHit());
    EXPECT_EQ(st().g_SelectedParts, left);
}

// ---------------------------------------------------------------- the pointer

TEST_F(SelectionFixture, ThePointerShowsTheRotateCursorOverARotateHandleOnce)
{
    // This pixel is on the ring of `left` only once that part is selected; until then the call
    // returns false and asks for no pointer.
    EXPECT_FALSE(selection.UpdateHandleCursor(2, 150, 150));
    EXPECT_TRUE(hooks.calls.isEmpty()) << "nothing selected: the pointer is left alone";
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    forgetCalls();
    EXPECT_TRUE(selection.UpdateHandleCursor(2, 150, 150));
    // One pixel on it is still the ring: the result stays true, but the rotate pointer is not
    // asked for a second time.
    EXPECT_TRUE(selection.UpdateHandleCursor(2, 151, 150));
    EXPECT_EQ(hooks.calls, QStringList{"rotate"});
    EXPECT_TRUE(selection.RotateCursorShown);
    EXPECT_FALSE(selection.UpdateHandleCursor(2, 100, 150));
    // Over the part but beside its handles. Unlike the rotate pointer, the arrow is asked for on
    // both calls.
    EXPECT_FALSE(selection.UpdateHandleCursor(2, 120, 170));
    EXPECT_EQ(hooks.calls, QStringList({"rotate", "arrow", "arrow"}));
    EXPECT_FALSE(selection.RotateCursorShown);
}

// ---------------------------------------------------------------- drops

struct DropCase {
    const char *name;
    // 0 drops on a whole part, 1 on an element and 2 on a single shape.
    int kind;
    float x, y;
    bool hit;
    const char *part;    ///< selected part afterwards: "room", "left", "none"
    const char *element; ///< PickedElementParts: "chair", "none"
    bool shapeTaken;
};
void PrintTo(const DropCase &c, std::ostream *os) { *os << c.name; }

class DropPicks : public SelectionFixture, public testing::WithParamInterface<DropCase> {};

TEST_P(DropPicks, LeaveTheTargetInTheSelectionGlobals)
{
    const DropCase &c = GetParam();
    // Names other than the three parts, such as "none", become -1, the value for no part.
    const auto index = [&](const std::string &n) { return n == "room" ? room : n == "left" ? left : n == "chair" ? chair : -1; };
    EXPECT_EQ(selection.PickDropTarget(2, c.x, c.y, c.kind), c.hit);
    EXPECT_EQ(st().g_SelectedParts, index(c.part));
    EXPECT_EQ(selection.PickedElementParts, index(c.element));
    EXPECT_EQ(st().g_SelectedShape != -1, c.shapeTaken);
    // After a drop pick the state may name a part while the engine still shows none; the two are
    // not kept in step here.
    EXPECT_EQ(engineSelectedPart(), -1) << "the engine's selection is not changed";
}

// Pixel (300, 150) hits `chair`, so the selected part is its ancestor `room` and the element is
// `chair`. On `left` the hit part is itself the level's child, so no separate element is set. Kind
// 2 leaves the part at -1 and takes just the shape. Whatever the kind, a hit also fills in the
// shape.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DropPicks,
    testing::Values(DropCase{"whole_part_deep_hit", 0, 300, 150, true, "room", "chair", true},
                    DropCase{"element_deep_hit", 1, 300, 150, true, "room", "chair", true},
                    DropCase{"shape_of_a_direct_child", 2, 100, 150, true, "none", "none", true},
                    DropCase{"whole_part_of_a_direct_child", 0, 100, 150, true, "left", "none", true},
                    DropCase{"shape_of_the_levels_own_group", 2, 200, 50, true, "none", "none", true},
                    DropCase{"nothing_under_the_drop", 0, 380, 20, false, "none", "none", false}),
    [](const testing::TestParamInfo<DropCase> &i) { return std::string(i.param.name); });

TEST_F(SelectionFixture, ADropOnAHandleOfTheSelectionFindsNoTarget)
{
    selection.Mai_PickSelection(2, 100, 150, kPickEditing, 0);
    // The same pixel and kind find `left` when nothing is selected. Here its centre handle lies on
    // top, so the drop is refused and the selection stays as it was.
    EXPECT_FALSE(selection.PickDropTarget(2, 100, 150, 0));
    EXPECT_EQ(st().g_SelectedParts, left);
}

} // namespace sora::test
