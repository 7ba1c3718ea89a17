// The frame of the shape dialogs on the sphere dialog with the real engine:
// what Preview, Restore, OK, Cancel, Esc and the close box leave on a shape
// that existed and on one just created, the keys, the lock and the place
// the dialogs share.

#include "shape_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/cuboid_dialog.h"
#include "shapes/sphere_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace sora::test {
namespace {

// Checks how a shape dialog's life cycle ends up in the engine, the program context and the
// opener. The table-driven test opens the sphere's dialog, types a width, a name and a division
// count, runs one row's action and compares the result with that row. The single tests after it
// follow one behaviour at a time through the recorded calls, the lock, the stored place and the
// edit record. They share the fixture's state, which SetUp builds anew for each test. Order
// matters: a shape is marked as created after its dialog opens, and the recorded calls are cleared
// before the step under test.
struct Outcome {
    const char *name;
    bool created;                                   ///< the shape was just made and never confirmed
    bool aloneInItsGroup;                           ///< the other shapes of the group are gone first
    std::function<void(ShapePropertyDialog &)> act; ///< after a size, the name and a division were typed
    bool typedReachTheShape;                        ///< else the values of the opening
    bool shapeKept;
    bool groupKept;
    int programState;
    int openDialogType;
};

// One fresh engine per row, so shapes or groups deleted by one row are back for the next.
class FrameOutcome : public ShapeDialogFixture, public testing::WithParamInterface<Outcome> {};

TEST_P(FrameOutcome, LeavesTheShapeAndTheProgramAsItShould)
{
    const Outcome &o = GetParam();
    // Leaves the sphere as the group's last shape, so that discarding it empties the group.
    // Without this the group survives, as the row with the other shapes expects.
    if (o.aloneInItsGroup) {
        Qvi_DeleteShape(group, cuboid);
        Qvi_DeleteShape(group, cylinder);
    }
    // Read before the dialog opens, so the comparison does not depend on what the dialog shows or
    // rounds.
    const ShapeState before = stateOf(sphere);
    SphereDialog &d = open<SphereDialog>(sphere, 1);
    // A dialog the creation itself shows on the shape it made: the
    // properties command would have cleared the mark.
    if (o.created)
        markCreated(sphere);
    // ShapeState holds no division counts, so the opening value is taken from the dialog before
    // anything is typed.
    const SphereParameters opened = d.parameters();
    // The fixture started in state 4; an open dialog means 5.
    ASSERT_EQ(context.g_ProgramState, 5);
    type(d.sizeBox(0), QStringLiteral("2500"));
    type(d.nameBox(), QStringLiteral("大きな球"));
    type(d.verticalDivisionsBox(), QStringLiteral("12"));

    // The action may close the dialog, so nothing below uses d; the checks ask the engine, the
    // context and the opener.
    o.act(d);

    // The sphere was created with type 1, so another answer means that the shape is gone.
    const bool exists = Qvi_GetShapeType(group, sphere) == 1;
    EXPECT_EQ(exists, o.shapeKept);
    QString groupName;
    EXPECT_EQ(Qvi_GetModelName(group, groupName) == 0, o.groupKept);
    EXPECT_EQ(context.g_ProgramState, o.programState);
    EXPECT_EQ(context.state.g_OpenShapeDialogType, o.openDialogType);
    // The opener's pointer and the type in the state must agree: -1 goes with no open dialog.
    // There is no wait, so the opener has to forget a closed dialog at once.
    EXPECT_EQ(opener.openDialog() != nullptr, o.openDialogType != -1);
    // A discarded shape must not stay selected, and the handle switches must read 7. The locals
    // start at 0, so a 7 can come from the engine alone.
    if (!exists) {
        EXPECT_EQ(context.state.g_SelectedModel, -1);
        EXPECT_EQ(context.state.g_SelectedShape, -1);
        int move = 0, rotate = 0, size = 0;
        Qvi_GetHandleControlSW(move, rotate, size);
        EXPECT_EQ((std::array{move, rotate, size}), (std::array{7, 7, 7}));
        return;
    }
    // Just the typed values may differ. When they reach the shape, its size goes from (1000, 1000,
    // 1000) to (2500, 1000, 1000), while position and rotation stay.
    ShapeState expected = before;
    int divisions = opened.verticalDivisions;
    if (o.typedReachTheShape) {
        expected.size.x = 2500;
        expected.name = QStringLiteral("大きな球");
        divisions = 12;
    }
    EXPECT_EQ(stateOf(sphere), expected);
    int v = 0, h = 0, section = 0;
    float a = 0, b = 0, c = 0, e = 0;
    Qvi_GetSphereParameter(group, sphere, v, h, a, b, c, e, section);
    EXPECT_EQ(v, divisions);
}

// Keeps a pointer to the member function and looks the button up when the action runs, because no
// dialog exists while the table is built.
auto click(QPushButton *(EditDialogButtons::*button)() const)
{
    return [button](ShapePropertyDialog &d) { (d.buttons().*button)()->click(); };
}

// The last two columns are the program state and the open dialog's type: 5 and 1 while the dialog
// stays open, 4 and -1 after it closes on a kept shape, 1 and -1 after a new shape is discarded. A
// new shape is discarded by Cancel, Esc and the close box alike, and its group goes with it when
// no other shape is left.
INSTANTIATE_TEST_SUITE_P(
    Sphere, FrameOutcome,
    testing::Values(
        Outcome{"Preview", false, false, click(&EditDialogButtons::previewButton), true, true, true, 5, 1},
        Outcome{"PreviewThenRestore", false, false,
                [](ShapePropertyDialog &d) {
                    d.buttons().previewButton()->click();
                    // Restore does not touch the shape: the row still expects the previewed 2500
                    // in the engine.
                    d.buttons().restoreButton()->click();
                },
                true, true, true, 5, 1},
        Outcome{"PreviewThenCancel", false, false,
                [](ShapePropertyDialog &d) {
                    d.buttons().previewButton()->click();
                    // Cancel takes the previewed values back, so the shape must equal the one read
                    // before opening.
                    d.buttons().cancelButton()->click();
                },
                false, true, true, 4, -1},
        Outcome{"RestoreThenOk", false, false,
                [](ShapePropertyDialog &d) {
                    d.buttons().restoreButton()->click();
                    // OK after Restore writes the opening values, which shows that the typed ones
                    // have left the boxes.
                    d.buttons().okButton()->click();
                },
                false, true, true, 4, -1},
        Outcome{"Ok", false, false, click(&EditDialogButtons::okButton), true, true, true, 4, -1},
        Outcome{"CloseBoxAfterPreview", false, false,
                [](ShapePropertyDialog &d) {
                    d.buttons().previewButton()->click();
                    // The close box counts as Cancel, so it undoes the preview too.
                    d.close();
                },
                false, true, true, 4, -1},
        Outcome{"NewOk", true, false, click(&EditDialogButtons::okButton), true, true, true, 4, -1},
        Outcome{"NewCancelKeepsTheGroupOfOthers", true, false, click(&EditDialogButtons::cancelButton), false, false,
                true, 1, -1},
        Outcome{"NewCancelAloneTakesTheGroup", true, true, click(&EditDialogButtons::cancelButton), false, false,
                false, 1, -1},
        Outcome{"NewCloseBox", true, true, [](ShapePropertyDialog &d) { d.close(); }, false, false, false, 1, -1},
        Outcome{"NewEscape", true, true,
                [](ShapePropertyDialog &d) { QTest::keyClick(&d.sizeBox(1), Qt::Key_Escape); }, false, false, false,
                1, -1}),
    [](const testing::TestParamInfo<Outcome> &info) { return std::string(info.param.name); });

using ShapeFrameTest = ShapeDialogFixture;

TEST_F(ShapeFrameTest, EnterInABoxReadsEveryBoxAndPressesOk)
{
    SphereDialog &d = open<SphereDialog>(sphere, 1);
    type(d.locateBox(2), QStringLiteral("750"));
    type(d.horizontalDivisionsBox(), QStringLiteral("20"));
    // The key goes to one box, yet the division count typed in the other must reach the engine as
    // well.
    QTest::keyClick(&d.locateBox(2), Qt::Key_Return);
    EXPECT_EQ(stateOf(sphere).position.z, 750.0f);
    int v = 0, h = 0, section = 0;
    float a = 0, b = 0, c = 0, e = 0;
    Qvi_GetSphereParameter(group, sphere, v, h, a, b, c, e, section);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(opener.openDialog(), nullptr);
    EXPECT_EQ(context.g_ProgramState, 4);
}

TEST_F(ShapeFrameTest, UntouchedRowsKeepTheShapesExactValues)
{
    const ShapeState before = stateOf(cuboid);
    ShapePropertyDialog &d = open(cuboid, 2);
    // The box shows two decimals, so 30.125 appears as 30.13. Reading that text back on OK would
    // turn the shape by 0.005 degrees.
    EXPECT_EQ(d.rotateBox(2).text(), QStringLiteral("30.13"));
    d.buttons().okButton()->click();
    // The comparison is exact, so a value that had passed through its rounded text would fail
    // here.
    EXPECT_EQ(stateOf(cuboid), before);
}

TEST_F(ShapeFrameTest, OkTellsTheShownTreeAndPutsItBackOnTop)
{
    // Set before opening, since the opening itself already makes calls on the tree. The recorder
    // holds a reference to this flag and sees the change.
    treeShown = true;
    ShapePropertyDialog &d = open(cuboid, 2);
    EXPECT_EQ(calls, (QStringList{"setPartsWindowPos(-2)", "SuspendFloorTabs"}));
    calls.clear();
    d.buttons().okButton()->click();
    // The whole list is compared, so the order counts: the tree is put back and its tabs resume
    // before the edit is reported and the panes are redrawn.
    EXPECT_EQ(calls,
              (QStringList{"setPartsWindowPos(-1)", "ResumeFloorTabs", "Lev_AfterShapeEdit", "RefreshAllPanes"}));
}

TEST_F(ShapeFrameTest, CancelOfANewShapeRebuildsTheShownTree)
{
    treeShown = true;
    ShapePropertyDialog &d = open(cuboid, 2);
    markCreated(cuboid);
    calls.clear();
    d.buttons().cancelButton()->click();
    // The group started with three shapes, so 2 means that the cuboid marked as new was deleted.
    EXPECT_EQ(Qvi_GetShapeNum(group), 2);
    EXPECT_TRUE(calls.contains("rebuildPartsTree"));
    EXPECT_TRUE(calls.contains("ResumeFloorTabs"));
    // A discarded creation is no edit, so the tree is rebuilt instead of being told of a change.
    EXPECT_FALSE(calls.contains("Lev_AfterShapeEdit"));
}

TEST_F(ShapeFrameTest, TheLockAppliesAtOnceAndSurvivesCancel)
{
    ShapePropertyDialog &d = open(cuboid, 2);
    ASSERT_FALSE(d.lockCheck().isChecked());
    d.lockCheck().click();
    // Starts at 7 so that the expected zeros must have been written by the engine.
    int move = 7, rotate = 7, size = 7;
    Qvi_GetShapeHandleControlSW(group, cuboid, move, rotate, size);
    EXPECT_EQ((std::array{move, rotate, size}), (std::array{0, 0, 0}));
    // The lock is not among the values Cancel takes back.
    d.buttons().cancelButton()->click();
    Qvi_GetShapeHandleControlSW(group, cuboid, move, rotate, size);
    EXPECT_EQ((std::array{move, rotate, size}), (std::array{0, 0, 0}));
    ShapePropertyDialog &again = open(cuboid, 2);
    EXPECT_TRUE(again.lockCheck().isChecked());
}

TEST_F(ShapeFrameTest, TheNextDialogOpensWhereTheLastOneWasClosed)
{
    // The place is the client area's top left, inside any window frame.
    ShapePropertyDialog &first = open(sphere, 1);
    // Stored places are in twips, 15 to a pixel; integer division gives (66, 133).
    EXPECT_EQ(first.geometry().topLeft(), QPoint(1000 / 15, 2000 / 15));
    first.move(120, 220);
    // Copied while the dialog is open, because OK closes it.
    const QRect moved = first.geometry();
    first.buttons().okButton()->click();
    // Another shape type on purpose: the place is shared by the dialogs, not kept for each kind.
    ShapePropertyDialog &second = open(cuboid, 2);
    EXPECT_EQ(second.geometry().topLeft(), moved.topLeft());
    EXPECT_EQ(second.pos(), QPoint(120, 220));
    second.buttons().cancelButton()->click();
    opener.position().Mdl_SetDefaultDialogPos();
    EXPECT_EQ(opener.position().g_ShapeDialogLeft, 1000);
    EXPECT_EQ(opener.position().g_ShapeDialogTop, 2000);
}

TEST_F(ShapeFrameTest, TheOpenDialogShowsTheEditRecordAfterAPaneEdit)
{
    ShapePropertyDialog &d = open(cuboid, 2);
    // Writes to the edit record alone, so the dialog keeps showing -500.0 until it is told to
    // refresh.
    nameOffset.record().g_EditPosition = {1234.5f, 0, 0};
    // The refresh is addressed by form name, and one meant for the sphere's form must leave the
    // cuboid's boxes alone.
    opener.Mdl_SetData(QStringLiteral("Mdl_SphereForm"));
    EXPECT_EQ(d.locateBox(0).text(), QStringLiteral("-500.0")) << "another dialog's refresh";
    opener.Mdl_SetData(QStringLiteral("Mdl_CubeForm"));
    EXPECT_EQ(d.locateBox(0).text(), QStringLiteral("1234.5"));
}

TEST_F(ShapeFrameTest, AFloorSlabOpensTheCuboidDialog)
{
    ShapePropertyDialog &d = open(cuboid, 99);
    EXPECT_NE(dynamic_cast<CuboidDialog *>(&d), nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("直方体プロパティ"));
    EXPECT_EQ(d.sizeLabel(0).text(), QStringLiteral("幅"));
    EXPECT_EQ(d.sizeLabel(1).text(), QStringLiteral("奥行"));
    EXPECT_EQ(d.sizeLabel(2).text(), QStringLiteral("高さ"));
    // The state keeps the type asked for, 99, and not the cuboid's own 2.
    EXPECT_EQ(context.state.g_OpenShapeDialogType, 99);
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d.parentWidget(), nullptr);
    // The cuboid's form name must reach a dialog opened as type 99 too, and the refresh must keep
    // the width.
    opener.Mdl_SetData(QStringLiteral("Mdl_CubeForm"));
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("1200.0"));
}

} // namespace
} // namespace sora::test
