// The Edit commands on the selection and one-step Undo, through the real
// engine: where copies land, what a cut and a delete leave, and what Undo
// brings back where.

#include "clipboard_fixture.h"

#include <functional>

namespace sora::test {
namespace {

class ClipboardTest : public ClipboardFixture {
protected:
    void selectPart(int part) { selection.selectPart(part, true); }
    void selectShape(int model, int shape) { selection.selectShape(model, shape, -1, true); }
    /// Makes `left` 400 mm wide and deep, so its copies sit side by side.
    void makeLeftSmall()
    {
        // The part stands at x = -1000 and keeps its height; only x and y are scaled, and these
        // are the two axes along which pastes are shifted.
        Vector3 at{-1000, 0, 0}, rot{}, scale{0.4f, 0.4f, 1};
        Qvi_SetPartsOffset(left, at, rot, scale);
    }
    // A part that was cut or deleted has no parent any more and reports -1; a part directly under
    // the root reports 0.
    static bool alive(int part) { return Qvi_GetParentPartsIndex(part) != -1; }
};

TEST_F(ClipboardTest, CopiesOfASmallPartStandSideBySide)
{
    makeLeftSmall();
    selectPart(left);
    clipboard->CopyMenu_Click(0);
    // Kind 2 stands for a part on the clipboard, 1 for a shape.
    EXPECT_EQ(st().g_ClipObjectKind, 2);
    // Copying changes nothing in the scene, so the document stays unmodified until the first
    // paste.
    EXPECT_EQ(st().g_DocumentModified, 0);

    clipboard->PasteMenu_Click();
    // A paste selects what it made, which is how the test learns the new part's index. It has to
    // be read before the next paste moves the selection on.
    const int first = st().g_SelectedParts;
    clipboard->PasteMenu_Click();
    const int second = st().g_SelectedParts;
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(Qvi_GetParentPartsIndex(first), 0);
    // Each paste goes one part width and depth further, 400 mm on both axes: from (-1000, 0) to
    // (-600, 400), then to (-200, 800).
    EXPECT_EQ(offsetOfPart(first).location, (Vector3{-600, 400, 0}));
    EXPECT_EQ(offsetOfPart(second).location, (Vector3{-200, 800, 0}));
    EXPECT_EQ(offsetOfPart(second).size, (Vector3{0.4f, 0.4f, 1}));
    EXPECT_EQ(engineSelectedPart(), second);
    // The program state follows the selection: 2 with a part selected, 4 with a shape, and 1 after
    // a cut has left nothing selected.
    EXPECT_EQ(context.g_ProgramState, 2);
    EXPECT_EQ(st().g_PendingUndoKind, PasteUndo);
    EXPECT_EQ(st().g_DocumentModified, 1);
    EXPECT_EQ(window.helps, (QStringList{"Copy", "Paste", "Paste"}));
}

TEST_F(ClipboardTest, APasteAfterACutKeepsTheCutPartsPlaceAndTheNextIsShifted)
{
    makeLeftSmall();
    selectPart(left);
    clipboard->CutMenu_Click();
    EXPECT_FALSE(alive(left));
    EXPECT_EQ(st().g_SelectedParts, -1);
    EXPECT_EQ(st().g_PendingUndoKind, CutUndo);
    EXPECT_EQ(context.g_ProgramState, 1);

    clipboard->PasteMenu_Click();
    // The cut has freed the original place, so the first paste goes there unshifted. The one after
    // it would cover that part and moves on by 400 mm on both axes.
    EXPECT_EQ(offsetOfPart(st().g_SelectedParts).location, (Vector3{-1000, 0, 0}));
    clipboard->PasteMenu_Click();
    EXPECT_EQ(offsetOfPart(st().g_SelectedParts).location, (Vector3{-600, 400, 0}));
}

TEST_F(ClipboardTest, AShapeIsPastedIntoTheLevelsGroupCreatedWhenMissing)
{
    selectShape(rootModel, 0);
    clipboard->CopyMenu_Click(1); // a shape's link copy is a plain copy
    EXPECT_EQ(st().g_ClipObjectKind, 1);
    // The engine's current part and the working state's level have to be set together, as the
    // fixture's own level change does.
    Qvi_SetCurrentParts(room);
    st().g_CurrentLevel = room;
    // Without this condition the paste would find a group and the creation of one would go
    // untested.
    ASSERT_EQ(Qvi_GetPartsModelIndex(room), -1);

    clipboard->PasteMenu_Click();
    const int group = Qvi_GetPartsModelIndex(room);
    ASSERT_NE(group, -1);
    EXPECT_EQ(st().g_ModelAdded, 0);
    EXPECT_EQ(st().g_SelectedModel, group);
    // The group is new, so the pasted shape is its first and has index 0.
    EXPECT_EQ(st().g_SelectedShape, 0);
    EXPECT_EQ(engineSelectedShape(), std::make_pair(group, 0));
    EXPECT_EQ(context.g_ProgramState, 4);
    // Shifted by the shape's own width and depth: 400 mm each.
    EXPECT_EQ(offsetOfShape(group, 0).location, (Vector3{400, 1400, 0}));
}

TEST_F(ClipboardTest, CuttingAnotherObjectAfterAPasteTakesItsOwnPlace)
{
    makeLeftSmall();
    selectPart(left);
    clipboard->CopyMenu_Click(0);
    // This paste leaves a shift that belongs to `left`. The cut below has to start afresh with the
    // place of `low`, or the last paste would land relative to the wrong object.
    clipboard->PasteMenu_Click();
    selection.Prt_Deselect();
    selectPart(low);
    clipboard->CutMenu_Click();
    clipboard->PasteMenu_Click();
    // The cut part comes back at its own place, not at the earlier copy's.
    EXPECT_EQ(offsetOfPart(st().g_SelectedParts).location, (Vector3{0, -1000, 0}));
}

TEST_F(ClipboardTest, UndoOfAPasteCutsTheCopyEvenWhenAnotherPartIsSelected)
{
    makeLeftSmall();
    selectPart(left);
    clipboard->CopyMenu_Click(0);
    clipboard->PasteMenu_Click();
    // Kept here because the selection moves to `low` before Undo, which has to find the copy
    // through its own record and not through the selection.
    const int copy = st().g_SelectedParts;
    selection.Prt_Deselect();
    selectPart(low);

    clipboard->UndoMenu_Click();
    EXPECT_FALSE(alive(copy));
    EXPECT_TRUE(alive(low));
    // Undo goes back one step, so taking the paste back uses up the record and leaves nothing
    // pending.
    EXPECT_EQ(st().g_PendingUndoKind, NoUndo);
    // The next paste lands where the undone copy stood.
    clipboard->PasteMenu_Click();
    EXPECT_EQ(offsetOfPart(st().g_SelectedParts).location, (Vector3{-600, 400, 0}));
}

TEST_F(ClipboardTest, ACopyAfterACutLeavesNothingForUndoToPutBack)
{
    selectPart(left);
    clipboard->CutMenu_Click();
    selectPart(low);
    clipboard->CopyMenu_Click(0);
    // Undoing a cut pastes the clipboard, which now holds `low` instead of the cut part. The copy
    // therefore has to drop the pending record.
    EXPECT_EQ(st().g_PendingUndoKind, NoUndo);
    const auto before = childrenOf(0);
    clipboard->UndoMenu_Click();
    EXPECT_EQ(childrenOf(0), before) << "the copied part is not pasted by Undo";
}

TEST_F(ClipboardTest, DeleteWithNothingSelectedOnlySwitchesToEditing)
{
    const auto before = childrenOf(0);
    // Starts from the part-selected state so that the change to 1 can be seen.
    context.g_ProgramState = 2;
    clipboard->DeleteMenu_Click();
    EXPECT_EQ(childrenOf(0), before);
    EXPECT_EQ(context.g_ProgramState, 1);
    EXPECT_EQ(st().g_DocumentModified, 0);
    EXPECT_EQ(st().g_PendingUndoKind, NoUndo);
    EXPECT_EQ(window.refreshes, 1);
}

// ---------------------------------------------------------------- the level across an edit

class LevelKeptAcrossAnEdit;

struct LevelKeptRow {
    const char *name;
    // Takes the fixture by reference, which is why the class is declared ahead: it is itself
    // derived from an interface over this row type.
    std::function<void(LevelKeptAcrossAnEdit &)> edit;
};
// Lets GoogleTest print a row by its name, as the std::function inside has no readable form.
void PrintTo(const LevelKeptRow &row, std::ostream *os) { *os << row.name; }

// The row lambdas are written outside the class and cannot reach the fixture's protected members,
// so what they need is offered again as public.
class LevelKeptAcrossAnEdit : public ClipboardTest, public testing::WithParamInterface<LevelKeptRow> {
public:
    void selectPart(int part) { ClipboardTest::selectPart(part); }
    ClipboardCommands &commands() { return *clipboard; }
};

// In list mode an edit that changes the hierarchy refills the layer lists;
// the level stays and only its layer is shown again: no level change, whose
// view fitting would make the panes jump at every edit.
TEST_P(LevelKeptAcrossAnEdit, ShowsTheLevelsLayerWithoutALevelChange)
{
    Qvi_SetCurrentParts(room);
    st().g_CurrentLevel = room;
    // The edit works on a child of the level, so the level itself survives a cut or delete and can
    // still be current afterwards.
    const int other = Qvi_CreateChildParts(room);
    selectPart(other);

    GetParam().edit(*this);

    // One refill for each row. The paste row runs two commands, but its copy leaves the hierarchy
    // alone and adds none.
    EXPECT_EQ(parts().layerListRefills, 1);
    EXPECT_TRUE(parts().levelsShown.empty());
    // Just the layer of `room`, shown once, is what puts the level back on display after the
    // refill.
    EXPECT_EQ(parts().partsLayers, std::vector<int>{room});
    EXPECT_EQ(st().g_CurrentLevel, room);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, LevelKeptAcrossAnEdit,
    testing::Values(LevelKeptRow{"Cut", [](LevelKeptAcrossAnEdit &t) { t.commands().CutMenu_Click(); }},
                    LevelKeptRow{"Delete", [](LevelKeptAcrossAnEdit &t) { t.commands().DeleteMenu_Click(); }},
                    LevelKeptRow{"Paste",
                                 [](LevelKeptAcrossAnEdit &t) {
                                     // Needed only to fill the clipboard for the paste, which is
                                     // the edit under test.
                                     t.commands().CopyMenu_Click(0);
                                     t.commands().PasteMenu_Click();
                                 }}),
    [](const testing::TestParamInfo<LevelKeptRow> &info) { return info.param.name; });

// ---------------------------------------------------------------- undo, kind by kind

class UndoKinds;

struct UndoRow {
    const char *name;
    int kind;      ///< the undo record the edit leaves
    // Differs from `kind` where Undo runs the opposite command: a paste is taken back by a cut and
    // shown with the cut's text, and a cut the other way round.
    int textKind;  ///< the record the "Undo" help is shown with
    // Has to leave `kind` as the pending record. Rows whose change is made outside the Edit
    // commands, such as a move or a colour, write that record by hand.
    std::function<void(UndoKinds &)> edit;
    std::function<void(UndoKinds &)> check; ///< after Undo
};

class UndoKinds : public ClipboardTest, public testing::WithParamInterface<UndoRow> {
public:
    using ClipboardTest::alive;
    using ClipboardTest::childrenOf;
    using ClipboardTest::offsetOfPart;
    using ClipboardTest::offsetOfShape;
    using ClipboardTest::selectPart;
    using ClipboardTest::selectShape;
    WorkingState &state() { return st(); }
    ClipboardCommands &commands() { return *clipboard; }
    // This list, the shape count and the first shape's offset are taken before the edit, so a
    // check can compare the scene after Undo with the untouched one.
    std::vector<int> rootChildren;
    int shapesOfRoot = 0;
    OffsetTriple rootShape;
    // 0 is left, 1 room, 2 chair, 3 low and 4 high, filled in before the edit runs. Inside this
    // class the array hides the fixture's function of the same name.
    int parts[6] = {};
    // Sets the part the fixture names as receiver of new objects. Rows call it after the edit, so
    // an Undo that went by the receiver instead of its own record would put the object in the
    // wrong place.
    int theTarget(int part) { return target = part; }
    int rootModelIndex() const { return rootModel; }
};

TEST_P(UndoKinds, BringBackWhatTheEditChangedWhereItWas)
{
    const UndoRow &row = GetParam();
    rootChildren = childrenOf(0);
    shapesOfRoot = Qvi_GetShapeNum(rootModel);
    rootShape = offsetOfShape(rootModel, 0);
    parts[0] = left, parts[1] = room, parts[2] = chair, parts[3] = low, parts[4] = high;
    row.edit(*this);
    // Checked before Undo, since with no record pending Undo would do nothing and a check on an
    // unchanged scene could pass by accident.
    EXPECT_EQ(st().g_PendingUndoKind, row.kind);

    // Drops the help calls of the edit, so what is found afterwards comes from Undo. Only the last
    // entry is compared, which allows for others before it.
    window.helps.clear();
    clipboard->UndoMenu_Click();
    ASSERT_FALSE(window.helps.isEmpty());
    EXPECT_EQ(window.helps.last(), "Undo");
    // The help's text is the one of the record that names what was taken back.
    EXPECT_EQ(ClipboardCommands::undoTextKind(row.kind), row.textKind);
    EXPECT_EQ(st().g_PendingUndoKind, NoUndo);
    row.check(*this);
}

// The table is built before any fixture exists, so the lambdas capture nothing and reach the scene
// through the argument they are given.
const UndoRow kUndoRows[] = {
    {"PasteOfAPart", PasteUndo, CutUndo,
     [](UndoKinds &t) {
         t.selectPart(t.parts[0]);
         t.commands().CopyMenu_Click(0);
         t.commands().PasteMenu_Click();
     },
     [](UndoKinds &t) { EXPECT_EQ(t.childrenOf(0), t.rootChildren); }},
    {"CutOfAPartComesBackAtItsPlaceAmongTheChildren", CutUndo, PasteUndo,
     [](UndoKinds &t) {
         t.selectPart(t.parts[0]);
         t.commands().CutMenu_Click();
     },
     [](UndoKinds &t) {
         const std::vector<int> now = t.childrenOf(0);
         // Guards the access to now[0]. Size and place are compared rather than the indices,
         // because a cut part comes back by way of a paste and may have a new index.
         ASSERT_EQ(now.size(), t.rootChildren.size());
         EXPECT_EQ(t.offsetOfPart(now[0]).location, (Vector3{-1000, 0, 0}));
         EXPECT_EQ(t.state().g_SelectedParts, now[0]);
     }},
    {"CutOfAPartBelowTheTargetGoesBackUnderItsOwnParent", CutUndo, PasteUndo,
     [](UndoKinds &t) {
         // The level moves into `room` first, because the part to be cut is a child of it.
         Qvi_SetCurrentParts(t.parts[1]);
         t.state().g_CurrentLevel = t.parts[1];
         t.selectPart(t.parts[2]);
         t.commands().CutMenu_Click();
         t.theTarget(t.parts[3]); // the part that receives new objects is elsewhere now
     },
     [](UndoKinds &t) {
         // The chair was the only child of `room`, so a count of 1 means that it came back there,
         // and 0 under `low` that it did not follow the receiver.
         ASSERT_EQ(Qvi_GetChildPartsNum(t.parts[1]), 1);
         EXPECT_EQ(Qvi_GetChildPartsNum(t.parts[3]), 0);
     }},
    {"CutOfAShapeGoesBackIntoItsOwnGroup", CutUndo, PasteUndo,
     [](UndoKinds &t) {
         t.selectShape(t.rootModelIndex(), 0);
         t.commands().CutMenu_Click();
         t.theTarget(t.parts[3]);
     },
     [](UndoKinds &t) {
         EXPECT_EQ(Qvi_GetShapeNum(t.rootModelIndex()), t.shapesOfRoot);
         // The shape returns at the end of its group, not at its old index 0, so its place is
         // looked up under the last index.
         EXPECT_EQ(t.offsetOfShape(t.rootModelIndex(), t.shapesOfRoot - 1).location, t.rootShape.location);
         // `low` holds the one shape it had before, although it was the receiver at the time of
         // Undo.
         EXPECT_EQ(Qvi_GetShapeNum(Qvi_GetPartsModelIndex(t.parts[3])), 1);
     }},
    {"DeleteOfAPartKeepsItsIndexAndPlace", DeleteUndo, DeleteUndo,
     [](UndoKinds &t) {
         t.selectPart(t.parts[3]);
         t.commands().DeleteMenu_Click();
         EXPECT_FALSE(t.alive(t.parts[3]));
     },
     [](UndoKinds &t) {
         // Unlike a cut, a delete gives the part back under the same index, so the whole list of
         // children can be compared.
         EXPECT_EQ(t.childrenOf(0), t.rootChildren);
         EXPECT_EQ(t.state().g_SelectedParts, t.parts[3]);
     }},
    {"DeleteOfAPartAfterAShapeWasCopied", DeleteUndo, DeleteUndo,
     [](UndoKinds &t) {
         t.selectPart(t.parts[3]);
         t.commands().DeleteMenu_Click();
         // A copy leaves the pending delete record in place, unlike a pending cut, because undoing
         // a delete does not use the clipboard. Undo must then go by the record and restore a part
         // even though the clipboard holds a shape.
         t.selectShape(t.rootModelIndex(), 0);
         t.commands().CopyMenu_Click(0); // the clipboard kind says "shape" now
         t.theTarget(t.parts[1]);        // a part without a group receives new objects
     },
     [](UndoKinds &t) {
         EXPECT_EQ(t.childrenOf(0), t.rootChildren);
         EXPECT_EQ(Qvi_GetPartsModelIndex(t.parts[1]), -1) << "no group made for nothing";
     }},
    {"DeleteOfAShapeGoesBackIntoItsOwnGroup", DeleteUndo, DeleteUndo,
     [](UndoKinds &t) {
         t.selectShape(t.rootModelIndex(), 0);
         t.commands().DeleteMenu_Click();
         EXPECT_EQ(Qvi_GetShapeNum(t.rootModelIndex()), t.shapesOfRoot - 1);
         t.theTarget(t.parts[1]);
     },
     [](UndoKinds &t) {
         EXPECT_EQ(Qvi_GetShapeNum(t.rootModelIndex()), t.shapesOfRoot);
         // Index 0 again: a deleted shape returns to its old position, where a cut one is
         // appended.
         EXPECT_EQ(t.offsetOfShape(t.rootModelIndex(), 0).location, t.rootShape.location);
         EXPECT_EQ(Qvi_GetPartsModelIndex(t.parts[1]), -1);
         EXPECT_EQ(t.state().g_SelectedModel, t.rootModelIndex());
     }},
    {"MoveGivesTheMovedPartItsOffsetWhateverIsSelected", MoveUndo, MoveUndo,
     [](UndoKinds &t) {
         // A move record is spread over several fields: the old location is kept in the eye of the
         // current view, with rotation, size and object beside it.
         t.state().g_CurrentView.eye = {-1000, 0, 0};
         t.state().g_UndoRotation = {};
         t.state().g_UndoSize = {1, 1, 1};
         // The triple is part, model and shape; -1 in the last two says that the record is about a
         // part.
         t.state().g_UndoObject = {t.parts[0], -1, -1};
         t.state().g_PendingUndoKind = MoveUndo;
         Vector3 at{5000, 5000, 0}, rot{0, 0, 45}, size{1, 1, 1};
         Qvi_SetPartsOffset(t.parts[0], at, rot, size);
         // Another part is selected on purpose, and the check makes sure that it has not received
         // the old offset.
         t.selectPart(t.parts[3]);
     },
     [](UndoKinds &t) {
         EXPECT_EQ(t.offsetOfPart(t.parts[0]).location, (Vector3{-1000, 0, 0}));
         EXPECT_EQ(t.offsetOfPart(t.parts[0]).rotation, (Vector3{}));
         EXPECT_EQ(t.offsetOfPart(t.parts[3]).location, (Vector3{0, -1000, 0}));
     }},
    {"ColourOfAPartComesFromTheBackup", PartColourUndo, PartColourUndo,
     [](UndoKinds &t) {
         Qvi_SetPartsColor(t.parts[0], -1);
         // The backup has to be taken while the colour is still -1, before the new one is set,
         // because Undo restores what the backup holds.
         Qvi_BackupParts(t.parts[0]);
         const int colour = Qvi_CreateColor();
         Qvi_SetPartsColor(t.parts[0], colour);
         t.state().g_PendingUndoKind = PartColourUndo;
     },
     [](UndoKinds &t) {
         // Starts at 0 so that the expected -1 can only have come from the engine.
         int colour = 0;
         Qvi_GetPartsColor(t.parts[0], colour);
         EXPECT_EQ(colour, -1);
     }},
    {"ColourOfAShapeComesFromTheBackup", ShapeColourUndo, ShapeColourUndo,
     [](UndoKinds &t) {
         Qvi_SetShapeColor(t.rootModelIndex(), 0, -1);
         // Same order as for a part: backup first, then the change. The shape is named by its
         // group and its index in it.
         Qvi_BackupShape(t.rootModelIndex(), 0);
         Qvi_SetShapeColor(t.rootModelIndex(), 0, Qvi_CreateColor());
         t.state().g_PendingUndoKind = ShapeColourUndo;
     },
     [](UndoKinds &t) {
         int colour = 0;
         Qvi_GetShapeColor(t.rootModelIndex(), 0, colour);
         EXPECT_EQ(colour, -1);
     }},
    {"PerspectiveViewComesBackAsTheCurrentView", PerspectiveViewUndo, PerspectiveViewUndo,
     [](UndoKinds &t) {
         ViewPose saved;
         // Reading the engine's view first fills the remaining fields of the pose, so only the eye
         // differs between the saved and the moved one.
         saved.readFromEngine();
         saved.eye = {1000, -8000, 1600};
         // For this kind the whole old pose is kept here, in the same field whose eye holds the
         // old location in a move record.
         t.state().g_CurrentView = saved;
         ViewPose moved = saved;
         moved.eye = {9000, 9000, 9000};
         moved.writeToEngine();
         t.state().g_PendingUndoKind = PerspectiveViewUndo;
     },
     [](UndoKinds &) {
         // Read back from the engine, which showed the moved pose until Undo, so this tests that
         // the saved one was really written there.
         ViewPose now;
         now.readFromEngine();
         EXPECT_EQ(now.eye, (Vector3{1000, -8000, 1600}));
         EXPECT_EQ(now.name, QStringLiteral("現在の視点"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Edits, UndoKinds, testing::ValuesIn(kUndoRows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace sora::test
