// Presses, drags and the shift placement on the action timeline.

#include "actions_fixture.h"

namespace sora::test {
namespace {

// Base for the presses and drags: a test loads key times, presses a column to pick up a key or
// range, drags and releases, and then reads the times back. The columns assume 4 frames per
// second, so one column is 0.25 s and the expected floats are exact enough for EXPECT_EQ.
class TimelineDrag : public ActionEditorTest {
protected:
    void SetUp() override
    {
        ActionEditorTest::SetUp();
        // With sync on, a press also moves the part to the pose at the cursor; these tests look at
        // times and cursor, not at the part.
        editor->setSync(false);
    }
    // The extra pixel puts the position inside the column's cell instead of on its left edge.
    void dragTo(int column, bool shift = false) { editor->drag(column * kCell + 1, shift); }
    void releaseAt(int column, bool shift = false) { editor->release(column * kCell + 1, shift); }
};

// ---------------------------------------------------------------- one key

struct KeyDragCase {
    const char *name;
    int toColumn;
    // With Shift the keys after the dragged one move by the same amount and so set no right limit.
    bool shift;
    std::vector<float> times;
};

class DragOneKey : public TimelineDrag, public testing::WithParamInterface<KeyDragCase> {};

// Keys at 0, 1, 2 and 3 s (columns 0, 4, 8, 12); key 2 is dragged.
TEST_P(DragOneKey, TheKeyStopsOneFrameShortOfItsNeighbours)
{
    load({0, 1, 2, 3});
    pressColumn(8);
    // A press on a movable key arms the drag, which reads as mode -1; 0 means that no drag is
    // running.
    ASSERT_EQ(editor->DragMode(), -1);
    dragTo(GetParam().toColumn, GetParam().shift);
    releaseAt(GetParam().toColumn, GetParam().shift);
    EXPECT_EQ(times(), GetParam().times);
    EXPECT_EQ(engineTimes(), GetParam().times) << "the release stores the action";
    EXPECT_EQ(editor->DragMode(), 0);
}

// Without Shift, key 2 is held between columns 5 and 11, one frame from the keys at columns 4 and
// 12, hence 1.25 s and 2.75 s. With Shift to column 13 it lands on 3.25 s, and key 3 moves by the
// same 1.25 s to 4.25 s.
INSTANTIATE_TEST_SUITE_P(Actions, DragOneKey,
                         testing::Values(KeyDragCase{"OneColumnRight", 9, false, {0, 1, 2.25f, 3}},
                                         KeyDragCase{"OntoTheKeyBefore", 4, false, {0, 1, 1.25f, 3}},
                                         KeyDragCase{"PastTheKeyAfter", 14, false, {0, 1, 2.75f, 3}},
                                         KeyDragCase{"WithShiftTheLaterKeysFollow", 10, true, {0, 1, 2.5f, 3.5f}},
                                         KeyDragCase{"WithShiftPastWhereTheNextWas", 13, true, {0, 1, 3.25f, 4.25f}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TimelineDrag, TheLastKeyHasNoUpperLimit)
{
    load({0, 1});
    pressColumn(4);
    // Column 40 is 10 s, far past where the keys ended.
    dragTo(40);
    releaseAt(40);
    EXPECT_EQ(times(), (std::vector<float>{0, 10}));
    EXPECT_EQ(editor->ActionCursorX(), 40 * kCell);
}

TEST_F(TimelineDrag, TheStartKeyIsNeverDragged)
{
    load({0, 1});
    pressColumn(0);
    // The press leaves no drag armed, so the drag and release that follow must change nothing.
    EXPECT_EQ(editor->DragMode(), 0);
    dragTo(2);
    releaseAt(2);
    EXPECT_EQ(times(), (std::vector<float>{0, 1}));
}

TEST_F(TimelineDrag, ADragInAScrolledTimelineCountsFromTimeZero)
{
    load({0, 5});
    editor->setActionScrollX(10);
    editor->press(10 * kCell + 2, false); // content column 20: the key at 5 s
    ASSERT_EQ(editor->CurrentKey(), 1);
    // No drag step comes before this release: the release itself applies the move. View column 11
    // plus the scroll of 10 is content column 21, or 5.25 s.
    editor->release(11 * kCell + 2, false);
    EXPECT_EQ(times(), (std::vector<float>{0, 5.25f}));
}

// ---------------------------------------------------------------- a range

TEST_F(TimelineDrag, ARangeMovesItsKeysAndStopsAtTheKeyAfter)
{
    load({0, 1, 1.5f, 3});
    pressColumn(4);
    pressColumn(7, true); // keys 1 and 2
    ASSERT_EQ(editor->SelectedKeys(), (std::vector<int>{1, 2}));
    pressColumn(5); // inside the range: a range drag from column 5
    EXPECT_EQ(editor->DragMode(), -1);
    EXPECT_EQ(editor->CurrentKey(), 1) << "the current key stays";
    // Asks for 15 columns to the right of the press at column 5; the limit allows 5.
    dragTo(20);
    releaseAt(20);
    // Key 2 stops one frame before key 3 (column 11): both moved by 5 columns.
    EXPECT_EQ(times(), (std::vector<float>{0, 2.25f, 2.75f, 3}));
    // The marked range travels with its keys, from column 4 to column 9.
    EXPECT_EQ(editor->ActionRangeStart(), 9 * kCell);
    EXPECT_EQ(engineTimes(), times());
}

TEST_F(TimelineDrag, ARangeWithShiftTakesTheLaterKeysAlong)
{
    load({0, 1, 1.5f, 3});
    pressColumn(4);
    pressColumn(7, true);
    pressColumn(4);
    // Four columns are asked for, but key 1 may go no further than column 1. All three keys
    // therefore move by 3 columns, 0.75 s, and key 3 goes from 3 s to 2.25 s.
    dragTo(0, true); // left: key 1 stops one frame after key 0
    releaseAt(0, true);
    EXPECT_EQ(times(), (std::vector<float>{0, 0.25f, 0.75f, 2.25f}));
}

TEST_F(TimelineDrag, ARangeWithShiftGoesPastWhereTheNextKeyWas)
{
    load({0, 1, 1.5f, 3});
    pressColumn(4);
    pressColumn(7, true);
    pressColumn(4);
    dragTo(10, true);
    // Successive steps count from the pressed column 4: this one means 12 columns in all, 3 s, and
    // is not added to the 6 columns of the step before.
    dragTo(16, true);
    releaseAt(16, true);
    EXPECT_EQ(times(), (std::vector<float>{0, 4, 4.5f, 6}));
}

TEST_F(TimelineDrag, ARangeFromTheStartKeyIsNotDragged)
{
    load({0, 1, 2});
    pressColumn(0);
    pressColumn(6, true);
    // The press is inside the range, but the range holds the start key, so it can be copied and
    // neither dragged nor cut.
    pressColumn(2);
    EXPECT_EQ(editor->DragMode(), 0);
    EXPECT_TRUE(editor->Menus().CopyMenu);
    EXPECT_FALSE(editor->Menus().CutMenu);
}

TEST_F(TimelineDrag, APressOutsideTheRangeClearsIt)
{
    load({0, 1, 2});
    pressColumn(4);
    pressColumn(9, true);
    ASSERT_TRUE(editor->hasRange());
    pressColumn(12);
    EXPECT_FALSE(editor->hasRange());
    EXPECT_EQ(editor->ActionCursorX(), 12 * kCell);
}

TEST_F(TimelineDrag, AShiftPressOnTheCursorsColumnIsAnOrdinaryPress)
{
    load({0, 1});
    pressColumn(4);
    // A range needs two different columns; here the press picks up the key in column 4 as it would
    // without Shift.
    pressColumn(4, true);
    EXPECT_FALSE(editor->hasRange());
    EXPECT_EQ(editor->DragMode(), -1);
}

// ---------------------------------------------------------------- cursor keys

TEST_F(TimelineDrag, TheArrowsMoveOnlyTheCursorWithinThePicture)
{
    load({0, 1});
    pressColumn(4);
    editor->moveCursorLeft();
    EXPECT_EQ(editor->ActionCursorX(), 3 * kCell);
    EXPECT_EQ(editor->CurrentKey(), 1);
    // The argument is the picture's width. Five columns fit, 0 to 4, so the second step right has
    // nowhere to go.
    editor->moveCursorRight(5 * kCell);
    EXPECT_EQ(editor->ActionCursorX(), 4 * kCell);
    editor->moveCursorRight(5 * kCell);
    EXPECT_EQ(editor->ActionCursorX(), 4 * kCell) << "the last visible column";
}

// ---------------------------------------------------------------- the shift command

TEST_F(TimelineDrag, TheShiftCommandPlacesTheKeyAndTheLaterOnes)
{
    load({0, 1, 2, 3});
    pressColumn(8);
    editor->ShiftMenu_Click();
    EXPECT_EQ(status, QStringLiteral("シフトする先をマウスクリックしてください"));
    // A refused target leaves the command armed and the keys alone, so the next press can still
    // choose another column.
    pressColumn(4); // onto the key before: refused
    EXPECT_EQ(status, QStringLiteral("１つ前のキーよりも左にはシフトできません"));
    EXPECT_TRUE(editor->ShiftArmed());
    EXPECT_EQ(times(), (std::vector<float>{0, 1, 2, 3}));
    // Key 2 goes from column 8 to column 5, and key 3 follows by the same 0.75 s, from 3 s to 2.25
    // s.
    pressColumn(5);
    EXPECT_FALSE(editor->ShiftArmed());
    EXPECT_EQ(times(), (std::vector<float>{0, 1, 1.25f, 2.25f}));
    EXPECT_EQ(editor->ActionCursorX(), 5 * kCell);
    EXPECT_TRUE(editor->Modified());
}

TEST_F(TimelineDrag, TheShiftCommandMovesARangeByItsFirstColumn)
{
    load({0, 1, 1.5f, 3});
    pressColumn(3);
    pressColumn(7, true); // from 0.75 s; key 1 lies 0.25 s into the range
    editor->ShiftMenu_Click();
    // The range's first column, 3, is what lands on column 8, not its first key. Everything from
    // key 1 on moves by 5 columns, 1.25 s.
    pressColumn(8);
    EXPECT_EQ(times(), (std::vector<float>{0, 2.25f, 2.75f, 4.25f}));
}

} // namespace
} // namespace sora::test
