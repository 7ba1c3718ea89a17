// The timeline's columns, the key under a position, the keys of a range, the
// overlap check and the frame-rate change.

#include "actions_fixture.h"

#include "actions/action_timeline.h"

namespace sora::test {
namespace {

// ---------------------------------------------------------------- columns

struct ColumnCase {
    const char *name;
    double seconds;
    int fps;
    int column;
};

// Checks how a time in seconds becomes a column at a given frame rate, the conversion that marks,
// hits, ranges and the overlap check depend on.
class FrameColumns : public testing::TestWithParam<ColumnCase> {};

TEST_P(FrameColumns, ATimeFallsIntoItsFrame)
{
    EXPECT_EQ(FrameColumn(GetParam().seconds, GetParam().fps), GetParam().column);
}

// A time belongs to the frame it has reached: 0.2 s at 4 fps is 0.8 frames and stays in column 0.
// A float stored a hair below a frame is the exception: 0.2499999 s gives 0.9999996 frames and
// must still count as column 1, so plain truncation would not do.
INSTANTIATE_TEST_SUITE_P(Actions, FrameColumns,
                         testing::Values(ColumnCase{"Start", 0.0, 4, 0}, ColumnCase{"BelowAFrame", 0.2, 4, 0},
                                         ColumnCase{"OnAFrame", 0.25, 4, 1},
                                         ColumnCase{"StoredJustBelowAFrame", double(0.2499999f), 4, 1},
                                         ColumnCase{"SumOfPathTimes", 2.1, 4, 8},
                                         ColumnCase{"TenthsAtTenFps", double(0.3f), 10, 3},
                                         ColumnCase{"TwentyFps", 0.75, 20, 15}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ActionTimeline, TheScrollBarGrowsByTenColumnsAtItsEndWithinItsLimit)
{
    // The bar grows when its position stands at the maximum: 40 of 40 becomes 50, while 39 of 40
    // stays. At 32760 it no longer grows.
    EXPECT_EQ(ExtendedScrollMaximum(40, 40), 50);
    EXPECT_EQ(ExtendedScrollMaximum(39, 40), 40);
    EXPECT_EQ(ExtendedScrollMaximum(32760, 32760), 32760);
}

// ---------------------------------------------------------------- the seconds ruler

struct RulerCase {
    const char *name;
    int fps;
    int firstColumn;
    std::vector<int> xs;
    std::vector<int> seconds;
};

// Checks the labels above the timeline, given the first visible column and a picture 100 pixels
// wide.
class SecondsRuler : public testing::TestWithParam<RulerCase> {};

TEST_P(SecondsRuler, LabelsEveryWholeSecondInView)
{
    TimelineGrid grid;
    grid.Fps = GetParam().fps;
    grid.CellWidth = 8;
    std::vector<int> xs, seconds;
    for (const RulerMark &m : RulerMarks(grid, GetParam().firstColumn, 100)) {
        xs.push_back(m.x);
        seconds.push_back(m.second);
    }
    EXPECT_EQ(xs, GetParam().xs);
    EXPECT_EQ(seconds, GetParam().seconds);
}

// At 4 fps and 8 pixels per cell a second is 32 pixels wide. Only 12 whole columns fit into 100
// pixels, so second 3, at x 96, gets no label. Scrolled to column 6, second 2 (column 8) stands at
// x 16. At 20 fps a second takes 160 pixels, which leaves room for one label.
INSTANTIATE_TEST_SUITE_P(Actions, SecondsRuler,
                         testing::Values(RulerCase{"FromTheStart", 4, 0, {0, 32, 64}, {0, 1, 2}},
                                         RulerCase{"ScrolledIntoASecond", 4, 6, {16, 48, 80}, {2, 3, 4}},
                                         RulerCase{"OneSecondWiderThanThePicture", 20, 20, {0}, {1}}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- marks

TEST_F(ActionEditorTest, KeysSharingAColumnShowOneMark)
{
    load({0, 0.5f, 0.55f, 2});
    // 0.5 s and 0.55 s are 2 and 2.2 frames, both column 2, so x 16 appears once; 2 s is column 8,
    // x 64.
    EXPECT_EQ(editor->keyMarkXs(100), (std::vector<int>{0, 16, 64}));
    editor->setActionScrollX(2);
    EXPECT_EQ(editor->keyMarkXs(100), (std::vector<int>{0, 48})) << "the leftmost visible column's key";
    // Only five columns fit into 40 pixels, so the key six columns to the right of the view's
    // start is left out.
    EXPECT_EQ(editor->keyMarkXs(40), (std::vector<int>{0}));
}

TEST_F(ActionEditorTest, TheCursorOrTheRangeIsMarked)
{
    load({0, 1});
    editor->setSync(false);
    EXPECT_TRUE(editor->cursorCellXs(100).empty());
    pressColumn(3);
    EXPECT_EQ(editor->cursorCellXs(100), std::vector<int>{24});
    // The range is marked from column 1 through the cursor's own column 3, although the second
    // press lies to the left of the cursor.
    pressColumn(1, true);
    EXPECT_EQ(editor->cursorCellXs(100), (std::vector<int>{8, 16, 24}));
    editor->setActionScrollX(2);
    // Column 1 has scrolled out on the left; columns 2 and 3 become x 0 and 8.
    EXPECT_EQ(editor->cursorCellXs(100), (std::vector<int>{0, 8}));
}

// ---------------------------------------------------------------- the key under x

struct HitCase {
    const char *name;
    int x;
    bool found;
    int index;
};

// Checks the hit test for a content x: either the key found there, or the index at which a new key
// would have to be inserted to keep the keys in time order.
class KeyUnderX : public ActionEditorTest, public testing::WithParamInterface<HitCase> {};

// Keys at 0, 0.25 and 1 s: columns 0, 1 and 4, content x 0, 8 and 32.
TEST_P(KeyUnderX, FindsTheKeyOrWhereOneWouldGo)
{
    load({0, 0.25f, 1});
    const KeyAtX at = editor->FindKeyAtX(GetParam().x);
    EXPECT_EQ(at.found, GetParam().found);
    EXPECT_EQ(at.index, GetParam().index);
}

// A key answers on the first 7 of its cell's 8 pixels. The last pixel is a gap and counts as
// empty: x 6 hits the start key, while x 7 gives insert index 1. Past the last key the index
// equals the number of keys, 3; left of time zero there is no place for a key, so it is -1.
INSTANTIATE_TEST_SUITE_P(Actions, KeyUnderX,
                         testing::Values(HitCase{"LeftOfTimeZero", -1, false, -1},
                                         HitCase{"StartKey", 0, true, 0}, HitCase{"StartKeyLastPixel", 6, true, 0},
                                         HitCase{"GapOfTheStartKey", 7, false, 1},
                                         HitCase{"SecondKey", 8, true, 1}, HitCase{"GapOfSecondKey", 15, false, 2},
                                         HitCase{"BetweenKeys", 20, false, 2}, HitCase{"LastKey", 38, true, 2},
                                         HitCase{"GapOfLastKey", 39, false, 3},
                                         HitCase{"RightOfAllKeys", 200, false, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the keys of a range

struct RangeCase {
    const char *name;
    int fromColumn; ///< the cursor
    int toColumn;   ///< the Shift press
    std::vector<int> keys;
};

// Checks which keys a Shift press selects and how the selection switches the menu entries.
class KeysInRange : public ActionEditorTest, public testing::WithParamInterface<RangeCase> {};

// Keys at 0, 0.2499999 (column 1), 1 and 2 s (columns 0, 1, 4, 8).
TEST_P(KeysInRange, AShiftPressSelectsTheKeysFromTheFirstColumnUpToTheLast)
{
    load({0, 0.2499999f, 1, 2});
    editor->setSync(false);
    pressColumn(GetParam().fromColumn);
    pressColumn(GetParam().toColumn, true);
    EXPECT_EQ(editor->SelectedKeys(), GetParam().keys);
    EXPECT_EQ(editor->Menus().CopyMenu, !GetParam().keys.empty());
    // The selected indices are in ascending order, so the front one tells whether the start key is
    // included. Such a range can be copied but neither cut nor deleted.
    const bool movable = !GetParam().keys.empty() && GetParam().keys.front() > 0;
    EXPECT_EQ(editor->Menus().CutMenu, movable);
    EXPECT_EQ(editor->Menus().DeleteMenu, movable);
    // Adding needs a single cursor column, so it is off for a range even when the range holds no
    // keys.
    EXPECT_FALSE(editor->Menus().AddMenu);
}

// Selection goes by column, not by raw time: the key at 0.2499999 s is drawn in column 1 and
// belongs to a range starting there. The last column is exclusive, so a range from 5 to 8 misses
// the key in column 8. The order of the two presses does not matter, as 9 to 1 shows.
INSTANTIATE_TEST_SUITE_P(Actions, KeysInRange,
                         testing::Values(RangeCase{"KeyDrawnInTheFirstColumn", 1, 5, {1, 2}},
                                         RangeCase{"RightToLeft", 9, 1, {1, 2, 3}},
                                         RangeCase{"FromTheStart", 0, 2, {0, 1}},
                                         RangeCase{"KeyInTheLastColumnLeftOut", 5, 8, {}},
                                         RangeCase{"NoKey", 5, 7, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- overlapping keys

struct OverlapCase {
    const char *name;
    std::vector<float> keys;
    // A value of 4, the rate already set, runs the check alone; another value goes through the
    // rate change, which includes the check.
    int newFps;
    MessagePresenter::Answer answer;
    // Whether the question must appear at all; without shared columns the answer below it is never
    // used.
    bool asked;
    bool accepted;
    std::vector<float> after;
};

class OverlapCheck : public ActionEditorTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapCheck, KeysSharingAColumnGoOnlyWhenTheUserAgrees)
{
    const OverlapCase &c = GetParam();
    load(c.keys);
    // The answer is queued in every case, even where no question is expected, so that an unwanted
    // question shows up in the count of messages and not as a missing answer.
    messages.answers.push_back(c.answer);
    const bool accepted = c.newFps == 4 ? editor->CheckOverlappedKeys() : editor->FPSMenu_Click(c.newFps, 400);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(times(), c.after);
    ASSERT_EQ(messages.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("削除確認"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("キーが重なって表示されています。重なったキーを削除しますか？"));
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::OkCancel);
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(shown, 1);
    }
    // A refused change must leave the rate at 4.
    EXPECT_EQ(editor->Fps(), c.accepted && c.newFps != 4 ? c.newFps : 4);
    // Only an actual deletion modifies the action; a new frame rate on its own does not.
    EXPECT_EQ(editor->Modified(), c.asked && c.accepted);
}

// At 4 fps 0.2 s is column 0, shared with the start key, and the later key is the one to go. 0.5,
// 0.55 and 0.6 s all fall into column 2 and only the first survives. At 20 fps 0.2 s is column 4,
// so nothing overlaps and the queued Cancel has no effect.
INSTANTIATE_TEST_SUITE_P(
    Actions, OverlapCheck,
    testing::Values(
        OverlapCase{"SeparateColumns", {0, 0.25f, 0.5f}, 4, MessagePresenter::Answer::Ok, false, true, {0, 0.25f, 0.5f}},
        OverlapCase{"SharedColumnDeleted", {0, 0.2f, 1}, 4, MessagePresenter::Answer::Ok, true, true, {0, 1}},
        OverlapCase{"ThreeInOneColumnKeepTheFirst",
                    {0, 0.5f, 0.55f, 0.6f, 1},
                    4,
                    MessagePresenter::Answer::Ok,
                    true,
                    true,
                    {0, 0.5f, 1}},
        OverlapCase{"Declined", {0, 0.2f, 1}, 4, MessagePresenter::Answer::Cancel, true, false, {0, 0.2f, 1}},
        OverlapCase{"FinerRateNeedsNoQuestion", {0, 0.2f, 1}, 20, MessagePresenter::Answer::Cancel, false, true,
                    {0, 0.2f, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ActionEditorTest, ACoarserRateRefusedKeepsTheOldRateAndKeys)
{
    load({0, 0.1f, 0.2f});
    // At 20 fps the keys stand in columns 0, 2 and 4, so the change needs no question. Back at 4
    // fps all three would share column 0, which brings up the question that is then refused.
    ASSERT_TRUE(editor->FPSMenu_Click(20, 400));
    messages.answers.push_back(MessagePresenter::Answer::Cancel);
    EXPECT_FALSE(editor->FPSMenu_Click(4, 400));
    EXPECT_EQ(editor->Fps(), 20);
    EXPECT_EQ(times(), (std::vector<float>{0, 0.1f, 0.2f}));
}

TEST_F(ActionEditorTest, ARateChangeKeepsTheCursorsTime)
{
    load({0, 2});
    editor->setSync(false);
    pressColumn(3); // 0.75 s
    ASSERT_TRUE(editor->FPSMenu_Click(20, 400));
    // The time 0.75 s is kept and not the column: 3 columns at 4 fps become 15 at 20 fps, and 3
    // again on the way back.
    EXPECT_EQ(editor->ActionCursorX(), 15 * kCell);
    // Centring column 15 in 50 columns would need a negative scroll, so it stops at 0.
    EXPECT_EQ(editor->ActionScrollX(), 0) << "column 15 centred in a 50-column picture";
    ASSERT_TRUE(editor->FPSMenu_Click(4, 400));
    EXPECT_EQ(editor->ActionCursorX(), 3 * kCell);
    EXPECT_TRUE(editor->Menus().AddMenu);
}

TEST_F(ActionEditorTest, TheScrollMaximumReachesPastTheLastKey)
{
    load({0, 30});
    // The result is the larger of the argument and the last key's column plus 10.
    EXPECT_EQ(editor->fittedScrollMaximum(40), 130); // 30 s at 4 fps: column 120
    EXPECT_EQ(editor->fittedScrollMaximum(500), 500);
}

TEST_F(ActionEditorTest, FindsAKeyByItsTimeAsStored)
{
    load({0, 0.3f, 1});
    // The stored time is the float nearest to 0.3, which differs from the double 0.3, so an exact
    // comparison in double would miss the key. A time 0.01 s away must still find nothing, which
    // is reported as -1.
    EXPECT_EQ(editor->FindActionKeyByTime(0.3), 1);
    EXPECT_EQ(editor->FindActionKeyByTime(0.31), -1);
}

} // namespace
} // namespace sora::test
