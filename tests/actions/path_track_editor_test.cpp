// The walk-path page over the real engine: the one column rule of keys and
// path actions, hit tests after the arrow keys, the range's ends, moves
// within their limits, the shift command's target, paste into the chosen
// rows, cancel, the names OK refuses, and the preview's time folding.

#include "actions_fixture.h"
#include "engine_reads.h"

#include "actions/action_preview_time.h"
#include "actions/path_track_editor.h"

#include <QString>
#include <Qt>

#include <cmath>

namespace sora::test {
namespace {

constexpr int kRow = 12;

class PathEditorTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        partA = addCuboidPart(0, {1000, 0, 0});
        partB = addCuboidPart(0, {3000, 0, 0});
        PathTrackEditorHooks hooks(program);
        hooks.setStatusText = [this](const QString &text) { status = text; };
        hooks.choosePart = [this] { return chosenPart; };
        hooks.loadPartAction = [this](int part) { loaded.push_back(part); };
        hooks.askOkCancel = [this](const QString &, const QString &text) {
            asked.push_back(text);
            return allowDelete;
        };
        editor = std::make_unique<PathTrackEditor>(hooks);
        editor->setCellSize(kCell, kRow);
    }

    /// A path whose keys stand at `times` (the first 0), key k's eye at (1000 k, 0, 1500).
    int makePath(const std::vector<double> &times, double lastInterval = 1.0)
    {
        const int lead = Qvi_CreateLead();
        for (size_t k = 0; k < times.size(); ++k) {
            const int key = Qvi_CreateView(lead);
            Vector3 eye{1000.0f * float(k), 0, 1500}, dir{0, 1, 0};
            float angle = 60, tilt = 0, distance = 1000;
            QString name = k == 0 ? QStringLiteral("散歩") : QString();
            const double interval = k + 1 < times.size() ? times[k + 1] - times[k] : lastInterval;
            EXPECT_EQ(Qvi_SetViewWithTime(lead, key, eye, dir, angle, tilt, distance, name, interval), 0);
        }
        return lead;
    }

    int addPathAction(int lead, int part, double time)
    {
        const int index = Qvi_CreatePathAction(lead);
        EXPECT_EQ(Qvi_SetPathAction(lead, index, part, time), 0);
        return index;
    }

    void open(int lead) { ASSERT_TRUE(editor->choosePath(lead, false)); }

    /// A press in the middle of column `column` of `area` (row `row` of the path-action rows).
    void press(int area, int column, int row = 0, bool shift = false)
    {
        editor->press(area, column * kCell + kCell / 2, row * kRow + kRow / 2, shift);
    }
    void dragTo(int column, bool shift = false) { editor->drag(column * kCell + kCell / 2, shift); }
    void releaseAt(int column, bool shift = false) { editor->release(column * kCell + kCell / 2, shift); }

    static std::vector<double> engineKeyTimes(int lead) { return pathKeyTimes(lead); }
    /// The engine's path actions as (part, time), in order.
    static std::vector<std::pair<int, double>> enginePathActions(int lead)
    {
        auto list = pathActionsOf(lead);
        std::sort(list.begin(), list.end());
        return list;
    }

    /// The columns of the working list's slots of `part`.
    std::vector<int> slotColumns(int part) const
    {
        std::vector<int> columns;
        for (int s = 0; s < int(editor->Slots().size()); ++s)
            if (editor->Slots()[size_t(s)].part == part)
                columns.push_back(editor->slotX(s) / kCell);
        return columns;
    }

    RecordingProgramRequests program;
    std::unique_ptr<PathTrackEditor> editor;
    int partA = -1;
    int partB = -1;
    int chosenPart = -1;
    std::vector<int> loaded;
    QString status;
    std::vector<QString> asked;
    bool allowDelete = false;
};

// ---------------------------------------------------------------- the column rule

TEST_F(PathEditorTest, KeysAndPathActionsAtOneTimeShareOneColumn)
{
    // Times a little below a frame boundary count as that frame for both.
    struct Case {
        double time;
        int column;
    };
    const Case cases[] = {{2.1, 8}, {2.999875, 12}, {0.2499999, 1}, {0.25, 1}, {1.0, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        const int lead = makePath({0, c.time});
        addPathAction(lead, partA, c.time);
        open(lead);
        EXPECT_EQ(editor->keyX(1) / kCell, c.column);
        EXPECT_EQ(editor->slotX(0) / kCell, c.column);
        EXPECT_EQ(editor->HitTestTrack(KeyArea, c.column * kCell, 0), 1);
        EXPECT_EQ(editor->HitTestTrack(PathActionArea, c.column * kCell, 0), 0);
    }
}

// ---------------------------------------------------------------- cursor

TEST_F(PathEditorTest, ArrowKeysLookUpWhatLiesUnderTheMovedCursor)
{
    const int lead = makePath({0, 1, 2}); // columns 0, 4, 8
    addPathAction(lead, partA, 1.5);      // column 6
    open(lead);
    struct Case {
        int area, column, key;
        int item;
        bool add, cut;
    };
    const Case cases[] = {
        {KeyArea, 4, Qt::Key_Right, -1, true, false},       // off the key: Add, not Cut
        {KeyArea, 5, Qt::Key_Left, 1, false, true},         // onto key 1
        {KeyArea, 1, Qt::Key_Left, 0, false, false},        // onto key 0: never cut
        {PathActionArea, 5, Qt::Key_Right, 0, false, true}, // onto the path action
        {PathActionArea, 6, Qt::Key_Right, -1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        press(c.area, c.column);
        releaseAt(c.column);
        editor->moveCursor(c.key, 400, 5 * kRow);
        EXPECT_EQ(editor->CurrentItem(), c.item);
        EXPECT_EQ(editor->Menus().AddMenu, c.add);
        EXPECT_EQ(editor->Menus().CutMenu, c.cut);
        EXPECT_EQ(editor->Menus().DeleteMenu, c.cut);
        EXPECT_FALSE(editor->DragMode());
    }
    // Delete after a key move deletes what lies under the cursor, not what was clicked.
    press(KeyArea, 8);
    releaseAt(8);
    editor->moveCursor(Qt::Key_Left, 400, kRow); // column 7: nothing
    editor->DeleteMenu_Click();
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 3);
}

TEST_F(PathEditorTest, RangeListsTheItemsOfBothEndColumns)
{
    const int lead = makePath({0, 1, 2, 3}); // columns 0, 4, 8, 12
    addPathAction(lead, partA, 1);
    addPathAction(lead, partA, 2);
    open(lead);
    press(KeyArea, 4);
    press(KeyArea, 8, 0, true);
    EXPECT_EQ(editor->SelectedKeys(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(editor->Menus().CutMenu);
    press(PathActionArea, 4);
    press(PathActionArea, 8, 0, true);
    EXPECT_EQ(editor->SelectedKeys().size(), 2u);
}

TEST_F(PathEditorTest, ShiftClickInTheOtherPictureIsAPlainClick)
{
    const int lead = makePath({0, 1, 2});
    addPathAction(lead, partA, 2);
    open(lead);
    press(KeyArea, 4);
    press(PathActionArea, 8, 0, true);
    EXPECT_FALSE(editor->hasRange());
    EXPECT_EQ(editor->PathCursorArea(), PathActionArea);
    EXPECT_EQ(editor->CurrentItem(), 0);
    EXPECT_EQ(editor->PartIndex(), partA);
}

// ---------------------------------------------------------------- moves

TEST_F(PathEditorTest, KeyDragsStopANeighbourColumnAway)
{
    struct Case {
        int to;
        bool shift;
        std::vector<double> times;
    };
    // Keys at 0, 2.1 and 4 s: key 1 in column 8, key 2 in column 16.
    const Case cases[] = {
        {0, false, {0, 0.35, 4}},   // far left: column 1
        {40, false, {0, 3.85, 4}},  // far right: column 15, before key 2
        {10, true, {0, 2.6, 4.5}},  // with Shift the later keys ride along
        {40, true, {0, 10.1, 12}},  // and nothing limits them on the right
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        const int lead = makePath({0, 2.1, 4});
        open(lead);
        press(KeyArea, 8);
        ASSERT_TRUE(editor->DragMode());
        dragTo(c.to, c.shift);
        releaseAt(c.to, c.shift);
        const std::vector<double> t = engineKeyTimes(lead);
        ASSERT_EQ(t.size(), c.times.size());
        for (size_t k = 0; k < t.size(); ++k)
            EXPECT_NEAR(t[k], c.times[k], 1e-4) << k;
        EXPECT_TRUE(editor->Modified());
    }
}

TEST_F(PathEditorTest, KeyZeroIsNeverDragged)
{
    const int lead = makePath({0, 1});
    open(lead);
    press(KeyArea, 0);
    EXPECT_FALSE(editor->DragMode());
    EXPECT_TRUE(editor->Menus().CopyMenu);
    EXPECT_FALSE(editor->Menus().CutMenu);
}

TEST_F(PathEditorTest, PathActionDragsKeepToTheirPartsNeighbours)
{
    struct Case {
        int to;
        std::vector<int> columns; ///< part A's slots after the move
    };
    // Part A at columns 4 and 12, part B at column 6 (no limit for A).
    const Case cases[] = {{20, {11, 12}}, {-1, {0, 12}}, {6, {6, 12}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to);
        const int lead = makePath({0, 5});
        addPathAction(lead, partA, 1);
        addPathAction(lead, partA, 3);
        addPathAction(lead, partB, 1.5);
        open(lead);
        press(PathActionArea, 4, 0);
        ASSERT_TRUE(editor->DragMode());
        editor->drag(c.to * kCell + 1, false);
        editor->release(c.to * kCell + 1, false);
        EXPECT_EQ(slotColumns(partA), c.columns);
        // The engine has the moved time, at the start of its column.
        const auto actions = enginePathActions(lead);
        EXPECT_NEAR(actions.front().second, c.columns.front() / 4.0, 1e-6);
    }
}

TEST_F(PathEditorTest, RangeOfPathActionsDragsWithinTheLimitsOfEveryPart)
{
    const int lead = makePath({0, 5});
    addPathAction(lead, partA, 1);   // column 4
    addPathAction(lead, partB, 1.5); // column 6
    addPathAction(lead, partB, 3);   // column 12, not in the range
    open(lead);
    press(PathActionArea, 4, 0);
    press(PathActionArea, 6, 0, true);
    ASSERT_EQ(editor->SelectedKeys().size(), 2u);
    press(PathActionArea, 5, 0); // inside the range: arms the drag
    ASSERT_TRUE(editor->DragMode());
    dragTo(30);
    releaseAt(30);
    // B's second action stops B's first one a column before it; A moves as far.
    EXPECT_EQ(slotColumns(partB), (std::vector<int>{11, 12}));
    EXPECT_EQ(slotColumns(partA), (std::vector<int>{9}));
}

TEST_F(PathEditorTest, ShiftTargetInTheOtherPictureIsIgnored)
{
    const int lead = makePath({0, 1, 2});
    addPathAction(lead, partA, 1);
    open(lead);
    press(KeyArea, 4);
    editor->ShiftMenu_Click();
    EXPECT_EQ(status, QStringLiteral("シフトする先をマウスクリックしてください"));
    press(PathActionArea, 20, 0);
    EXPECT_TRUE(editor->ShiftArmed());
    EXPECT_NEAR(engineKeyTimes(lead)[1], 1.0, 1e-9);
    EXPECT_EQ(slotColumns(partA), (std::vector<int>{4}));
    // The target in the key row moves key 1 and the later keys.
    press(KeyArea, 6);
    EXPECT_FALSE(editor->ShiftArmed());
    EXPECT_NEAR(engineKeyTimes(lead)[1], 1.5, 1e-9);
    EXPECT_NEAR(engineKeyTimes(lead)[2], 2.5, 1e-9);
}

TEST_F(PathEditorTest, ShiftTargetOnThePreviousKeyIsRefusedAndStaysArmed)
{
    const int lead = makePath({0, 1, 2, 3});
    open(lead);
    press(KeyArea, 12); // key 3
    editor->ShiftMenu_Click();
    press(KeyArea, 8); // key 2's column
    EXPECT_EQ(status, QStringLiteral("１つ前のキーよりも左にはシフトできません"));
    EXPECT_TRUE(editor->ShiftArmed());
    EXPECT_NEAR(engineKeyTimes(lead)[3], 3.0, 1e-9);
    press(KeyArea, 9);
    EXPECT_NEAR(engineKeyTimes(lead)[3], 2.25, 1e-9);
}

// ---------------------------------------------------------------- commands

TEST_F(PathEditorTest, CutRangeOfKeysAndPasteAtTheCursor)
{
    const int lead = makePath({0, 1, 2, 3}); // columns 0, 4, 8, 12
    open(lead);
    press(KeyArea, 4);
    press(KeyArea, 8, 0, true);
    editor->CutMenu_Click();
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 2);
    EXPECT_NEAR(engineKeyTimes(lead)[1], 3.0, 1e-9); // key 3 kept its time
    EXPECT_EQ(editor->copyBuffer().pathKeys.Count, 2);
    press(KeyArea, 20);
    editor->PasteMenu_Click();
    const std::vector<double> t = engineKeyTimes(lead);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[2], 5.0, 1e-6);
    EXPECT_NEAR(t[3], 6.0, 1e-6);
}

TEST_F(PathEditorTest, OneKeyAtTheCursorLeavesOnlyAPathOfMoreThanTwoKeys)
{
    // Delete and Cut of the key at the cursor: a path keeps two keys, and a
    // key it keeps is not copied either; the key before takes over the time.
    struct Case {
        const char *name;
        std::vector<double> times;
        bool cut;
        std::vector<double> after;
    };
    const Case cases[] = {
        {"delete from two", {0, 1}, false, {0, 1}},
        {"cut from two", {0, 1}, true, {0, 1}},
        {"delete from three", {0, 1, 2}, false, {0, 2}},
        {"cut from three", {0, 1, 2}, true, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int lead = makePath(c.times);
        editor = std::make_unique<PathTrackEditor>(PathTrackEditorHooks(program));
        editor->setCellSize(kCell, kRow);
        open(lead);
        press(KeyArea, 4); // key 1
        ASSERT_EQ(editor->CurrentItem(), 1);
        ASSERT_TRUE(editor->Menus().DeleteMenu);
        if (c.cut)
            editor->CutMenu_Click();
        else
            editor->DeleteMenu_Click();
        const std::vector<double> t = engineKeyTimes(lead);
        ASSERT_EQ(t.size(), c.after.size());
        for (size_t k = 0; k < t.size(); ++k)
            EXPECT_NEAR(t[k], c.after[k], 1e-9);
        const bool kept = c.times.size() <= 2;
        EXPECT_EQ(editor->Modified(), !kept);
        if (c.cut) {
            EXPECT_EQ(editor->copyBuffer().pathKeys.isEmpty(), kept);
        }
    }
}

TEST_F(PathEditorTest, PastedPathActionsGoIntoTheChosenRowForItsPart)
{
    // A row's part takes every pasted entry; below the rows each entry keeps
    // its own part and row. Part A acts at 1.5 s (row 0), B at 2 s (row 1),
    // C at 9 s (row 2); A's and B's actions are copied from a range starting
    // at A's column 6 (relative times 0 and 0.5) and pasted at column 20 (5 s).
    struct Case {
        const char *name;
        int row;      ///< the row clicked at column 20
        int firstRow; ///< the first row shown
        std::vector<int> a, b, c;
    };
    const Case cases[] = {
        {"on C's row", 2, 0, {6}, {8}, {20, 22, 36}},
        {"on C's row scrolled", 1, 1, {6}, {8}, {20, 22, 36}},
        {"on B's row", 1, 0, {6}, {8, 20, 22}, {36}},
        {"below the rows", 3, 0, {6, 20}, {8, 22}, {36}},
    };
    const int partC = addCuboidPart(0, {5000, 0, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int lead = makePath({0, 10});
        addPathAction(lead, partA, 1.5);
        addPathAction(lead, partB, 2);
        addPathAction(lead, partC, 9);
        open(lead);
        press(PathActionArea, 6, 0);
        press(PathActionArea, 8, 0, true);
        editor->CopyMenu_Click();
        ASSERT_EQ(editor->copyBuffer().pathActions.Count, 2);
        EXPECT_NEAR(editor->copyBuffer().pathActions.times[1], 0.5, 1e-9);
        editor->setPathScrollRow(c.firstRow);
        press(PathActionArea, 20, c.row);
        editor->PasteMenu_Click();
        EXPECT_EQ(slotColumns(partA), c.a);
        EXPECT_EQ(slotColumns(partB), c.b);
        EXPECT_EQ(slotColumns(partC), c.c);
        EXPECT_EQ(editor->PartRowCount(), 3);
        for (const PathActionSlot &s : editor->Slots())
            EXPECT_EQ(editor->PartRows()[size_t(s.row)], s.part);
        EXPECT_EQ(enginePathActions(lead).size(), 5u);
        // What was pasted lies under the cursor, ready for the next command.
        EXPECT_GE(editor->CurrentItem(), 0);
        EXPECT_TRUE(editor->Menus().CutMenu);
        // The same paste into the same row adds nothing: a part acts once in a
        // column. (Below the rows, the cursor has followed A to A's row.)
        editor->PasteMenu_Click();
        EXPECT_EQ(enginePathActions(lead).size(), c.row < 3 ? 5u : 6u);
        Qvi_DeleteLead(lead);
    }
}

TEST_F(PathEditorTest, PastedPathActionsOfALabelsRowGoToTheSelectedRowAtTheirOwnTimes)
{
    const int lead = makePath({0, 10});
    addPathAction(lead, partA, 1.5); // column 6
    addPathAction(lead, partA, 3);   // column 12
    addPathAction(lead, partB, 2);   // column 8
    open(lead);
    editor->pressLabel(0 * kRow + 1);
    editor->CopyMenu_Click();
    ASSERT_EQ(editor->copyBuffer().pathActions.Count, 2);
    editor->pressLabel(1 * kRow + 1);
    editor->PasteMenu_Click();
    EXPECT_EQ(slotColumns(partB), (std::vector<int>{6, 8, 12}));
    EXPECT_EQ(slotColumns(partA), (std::vector<int>{6, 12}));
    // Neither a time cursor nor a label: nothing is pasted.
    editor->cancelEdits();
    open(lead);
    editor->PasteMenu_Click();
    EXPECT_EQ(enginePathActions(lead).size(), 3u);
}

TEST_F(PathEditorTest, APathActionPastedBelowTheRowsForAPartWithoutARowMakesItsRow)
{
    const int lead = makePath({0, 10});
    addPathAction(lead, partA, 1);   // column 4
    addPathAction(lead, partB, 2.5); // column 10
    open(lead);
    press(PathActionArea, 10, 1);
    editor->CutMenu_Click(); // B's row goes with its only action
    ASSERT_EQ(editor->PartRows(), (std::vector<int>{partA}));
    loaded.clear();
    press(PathActionArea, 16, 1);
    editor->PasteMenu_Click();
    EXPECT_EQ(editor->PartRows(), (std::vector<int>{partA, partB}));
    EXPECT_EQ(slotColumns(partB), (std::vector<int>{16}));
    EXPECT_EQ(loaded, (std::vector<int>{partB})) << "the new row's part gets an action to edit";
    EXPECT_EQ(editor->PartIndex(), partB);
    EXPECT_EQ(editor->PathCursorRow(), 1);
}

TEST_F(PathEditorTest, ASecondPathActionWithinTheBarEndsItAndStartsNone)
{
    // Part A's action lasts 2 s (8 columns) once, or runs until clicked again.
    struct Case {
        const char *name;
        int loops;
        std::vector<double> times;
        std::vector<int> columns; ///< the bar's columns in A's row
    };
    const auto span = [](int from, int to) {
        std::vector<int> c;
        for (int x = from; x <= to; ++x)
            c.push_back(x);
        return c;
    };
    const auto join = [](std::vector<int> a, const std::vector<int> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"half a second apart", 1, {1.0, 1.5}, {5}},
        {"beyond the bar", 1, {1.0, 4.0}, join(span(5, 12), span(17, 24))},
        {"the third after one within", 1, {1.0, 1.5, 2.0}, join({5}, span(9, 16))},
        // The bar reaches the right edge: the second lies within it.
        {"until clicked again", 0, {1.0, 4.0}, span(5, 15)},
        {"until clicked again, alone", 0, {1.0}, span(5, 40)},
    };
    const int model = Qvi_GetPartsModelIndex(partA);
    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    ASSERT_EQ(Qvi_SetActionNum(model, 2), 0);
    const Vector3 origin{}, unit{1, 1, 1}, moved{100, 0, 0};
    ASSERT_EQ(Qvi_SetActionOffset(model, 0, 0.0f, origin, origin, unit), 0);
    ASSERT_EQ(Qvi_SetActionOffset(model, 1, 2.0f, moved, origin, unit), 0);
    const int lastX = 40 * kCell;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Qvi_SetActionType(model, 1, c.loops), 0);
        const int lead = makePath({0, 10});
        for (double t : c.times)
            addPathAction(lead, partA, t);
        open(lead);
        std::vector<int> columns;
        for (const TrackCell &cell : editor->actionBars(lastX)) {
            EXPECT_EQ(cell.row, 0);
            columns.push_back(cell.x / kCell);
        }
        EXPECT_EQ(columns, c.columns);
        Qvi_DeleteLead(lead);
    }
}

TEST_F(PathEditorTest, AddOnTheEmptyRowMakesARowForTheChosenPart)
{
    const int lead = makePath({0, 10});
    open(lead);
    press(PathActionArea, 16, 0);
    EXPECT_TRUE(editor->Menus().AddMenu);
    chosenPart = partB;
    editor->AddMenu_Click();
    EXPECT_EQ(editor->PartRows(), (std::vector<int>{partB}));
    EXPECT_EQ(slotColumns(partB), (std::vector<int>{16}));
    EXPECT_EQ(enginePathActions(lead), (std::vector<std::pair<int, double>>{{partB, 4.0}}));
    EXPECT_EQ(loaded, (std::vector<int>{partB}));
    // Cancelled chooser: nothing added.
    press(PathActionArea, 20, 1);
    chosenPart = -1;
    editor->AddMenu_Click();
    EXPECT_EQ(editor->Slots().size(), 1u);
}

TEST_F(PathEditorTest, CancelPutsThePathBackAsItWasChosen)
{
    const int lead = makePath({0, 1, 2});
    addPathAction(lead, partA, 1);
    open(lead);
    press(KeyArea, 4);
    dragTo(6);
    releaseAt(6);
    press(PathActionArea, 4, 0);
    editor->DeleteMenu_Click();
    press(PathActionArea, 12, 0);
    chosenPart = partB;
    editor->AddMenu_Click();
    editor->cancelEdits();
    const std::vector<double> t = engineKeyTimes(lead);
    EXPECT_NEAR(t[1], 1.0, 1e-9);
    EXPECT_EQ(enginePathActions(lead), (std::vector<std::pair<int, double>>{{partA, 1.0}}));
}

TEST_F(PathEditorTest, AFrameRateThatPutsKeysInOneColumnDeletesTheLaterOnesOnlyWhenAllowed)
{
    // At 20 frames a second every key has its own column.
    const std::vector<double> times = {0, 0.3, 0.35, 1.0, 1.1};
    struct Case {
        int fps;
        bool allow;
        bool asks;
        int fpsAfter;
        std::vector<double> timesAfter;
    };
    const Case cases[] = {
        {20, false, false, 20, times},
        {10, true, true, 10, {0, 0.3, 1.0, 1.1}},    // 0.3 and 0.35 share column 3
        {4, true, true, 4, {0, 0.3, 1.0}},           // and 1.0 and 1.1 column 4
        {4, false, true, 20, times},                 // kept: the rate stays
        {7, true, false, 20, times},                 // no such rate
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fps << (c.allow ? " allowed" : " declined"));
        const int lead = makePath(times);
        open(lead);
        editor->setFps(20);
        press(KeyArea, 20); // the cursor on key 3
        asked.clear();
        allowDelete = c.allow;
        EXPECT_EQ(editor->FPSMenu_Click(c.fps), c.fpsAfter == c.fps) << "true when the rate asked for is in force";
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(editor->grid().Fps, c.fpsAfter);
        const std::vector<double> after = engineKeyTimes(lead);
        ASSERT_EQ(after.size(), c.timesAfter.size());
        for (size_t k = 0; k < after.size(); ++k)
            EXPECT_NEAR(after[k], c.timesAfter[k], 1e-9) << k;
        ASSERT_EQ(editor->KeyTimes().size(), after.size()) << "the key times are read again";
        EXPECT_TRUE(editor->overlappedKeys().empty());
        EXPECT_EQ(editor->Modified(), c.allow && c.asks);
        // The cursor keeps its time and finds key 3 (1.0 s) under it.
        EXPECT_EQ(editor->CurrentItem(), editor->HitTestTrack(KeyArea, editor->PathCursorX(), 0));
        EXPECT_GE(editor->CurrentItem(), 1);
        Qvi_DeleteLead(lead);
    }
}

TEST_F(PathEditorTest, DeletingThePathTakesItAndItsPathActionsFromTheEngine)
{
    const int before = Qvi_GetPathNum();
    const int lead = makePath({0, 1, 2});
    addPathAction(lead, partA, 0.5);
    open(lead);
    press(KeyArea, 4);
    editor->deletePath();
    EXPECT_EQ(editor->LeadHandle(), -1);
    EXPECT_EQ(Qvi_GetPathNum(), before);
    EXPECT_EQ(editor->KeyCount(), 0);
    EXPECT_TRUE(editor->Slots().empty());
    EXPECT_EQ(editor->PathCursorArea(), -1);
    EXPECT_FALSE(editor->Menus().DeleteMenu);
    editor->cancelEdits(); // nothing left to restore
    EXPECT_EQ(Qvi_GetPathNum(), before);
}

TEST_F(PathEditorTest, CancelOfANewPathDeletesIt)
{
    const int before = Qvi_GetPathNum();
    const int lead = editor->createNewPath();
    ASSERT_GE(lead, 2);
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 2);
    EXPECT_NEAR(editor->KeyTimes()[1], 2.1, 1e-9);
    EXPECT_TRUE(editor->NewPath());
    EXPECT_TRUE(editor->Modified());
    editor->cancelEdits();
    EXPECT_EQ(Qvi_GetPathNum(), before);
}

TEST_F(PathEditorTest, NamesThatWouldHideThePathAreRefused)
{
    const struct {
        const char *name;
        bool refused;
    } cases[] = {{"", true}, {"   ", true}, {"一周まわす", true}, {"散歩", false}, {"玄関まで", false}};
    for (const auto &c : cases)
        EXPECT_EQ(!PathTrackEditor::nameRefusal(QString::fromUtf8(c.name)).isEmpty(), c.refused) << c.name;
}

// ---------------------------------------------------------------- the part actions a path editor visits

TEST_F(ActionEditorTest, CancelRestoresEveryPartActionLoaded)
{
    giveAction({0, 1, 2});
    const int other = addCuboidPart(0, {5000, 0, 0});
    ASSERT_TRUE(editor->LoadPartAction(part));
    pressColumn(4);
    editor->DeleteMenu_Click();
    editor->StorePartAction();
    ASSERT_EQ(Qvi_GetActionNum(model), 2);
    ASSERT_TRUE(editor->LoadPartAction(other)); // its action made for this opening
    const int otherModel = Qvi_GetPartsModelIndex(other);
    ASSERT_NE(Qvi_CheckAction(otherModel), 1);
    editor->cancelEdits();
    EXPECT_EQ(engineTimes(), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(Qvi_CheckAction(otherModel), 1);
}

// ---------------------------------------------------------------- the preview's time

TEST(PreviewTime, FoldingIsBoundedForEveryTimeAndLength)
{
    struct Case {
        double elapsed;
        float last;
    };
    const Case cases[] = {{1e12, 2.0f}, {1e300, 1.5f}, {5.0, 0.0f}, {1e12, 0.0f}, {3.0, -1.0f}, {NAN, 2.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elapsed);
        for (int type : {1, 2, 3}) {
            const float t = previewPlayTime(c.elapsed, c.last, type);
            EXPECT_TRUE(std::isfinite(t));
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, std::max(0.0f, 2 * c.last));
        }
        const float stop = previewStopTime(c.elapsed, c.last);
        EXPECT_GE(stop, 0.0f);
        EXPECT_LE(stop, std::max(0.0f, c.last));
    }
    EXPECT_FLOAT_EQ(previewStopTime(1.5 * 2.0, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(previewStopTime(2.5 * 2.0, 2.0f), 1.0f);
}

} // namespace
} // namespace sora::test
