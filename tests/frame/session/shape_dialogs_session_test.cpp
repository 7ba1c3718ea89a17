// The shape property dialogs in the running program: the Edit menu's
// "プロパティ(&E)..." opens the dialog of the selected shape's type, OK and
// Cancel end in the program states they should, Cancel of a shape just made
// deletes it and takes its nodes out of the open hierarchy window, and an
// edit of the shape in a pane shows in the open dialog.

#include "running_session.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "panes/drag_edit_dialog_refresh.h"
#include "panes/selection.h"
#include "parts/tree_service.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "panes/drawing_panes.h"
#include "profiles/profile_shape_dialog.h"
#include "profiles/route_point_form.h"
#include "profiles/sweep_dialog.h"
#include "profiles/sweep_route_editing.h"
#include "shapes/sphere_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <vector>

// Drives the shape dialogs through the program's own commands and buttons and reads the results
// back from the engine. After start(), selectNewSphere() leaves a selected sphere and
// g_ProgramState at 4; the "AllocateMenu" command then opens the dialog of the selected shape. The
// tests edit through the dialog's boxes or the panes, end the dialog, and compare the engine's
// values and the shared state in context with those from before. group and sphere carry the made
// shape from the helper to the checks, and start() has to come first because the helper works
// through the session.
class ShapeDialogsSession : public RunningSession {
protected:
    /// A sphere in the root's own group (made for it), selected as a pick selects it.
    void selectNewSphere()
    {
        // -1 means the root has no group yet. An existing group is reused, so the sphere is alone
        // in it only when the group was made here.
        group = Qvi_GetPartsModelIndex(0);
        if (group == -1) {
            group = Qvi_CreateModel();
            Qvi_AddModel(0, group);
        }
        sphere = Qvi_CreateShape(group, 1);
        // Later tests rely on these numbers: Cancel has to bring back the x size 1000 and the x
        // position 0.
        Vector3 at{0, 0, 500}, rotation{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(group, sphere, at, rotation, size);
        session->drawingArea().selection().selectShape(group, sphere, -1, true);
    }
    // Asks the opener afresh at each call, so a null result also serves as the check that the
    // dialog has ended.
    sora::ShapePropertyDialog *dialog() { return session->drawingArea().shapeDialogs().opener().openDialog(); }
    // Reads the engine rather than the dialog's boxes, so a check sees what really reached the
    // shape.
    Vector3 sizeOfSphere()
    {
        Vector3 at, rotation, size;
        Qvi_GetShapeOffset(group, sphere, at, rotation, size);
        return size;
    }

    int group = -1, sphere = -1;
};

TEST_F(ShapeDialogsSession, ThePropertyCommandOpensTheSpheresDialogAndOkKeepsWhatWasTyped)
{
    ASSERT_TRUE(start());
    selectNewSphere();
    ASSERT_EQ(context->g_ProgramState, 4);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    // The cast gives null both for no dialog and for a dialog of another type, so the one
    // assertion below covers the two.
    auto *d = dynamic_cast<sora::SphereDialog *>(dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(context->g_ProgramState, 5);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, 1);
    EXPECT_TRUE(d->isVisible());

    // The boxes count 0, 1, 2 for x, y, z: 2500 typed into box 2 is read back below as size.z. OK
    // is clicked without a Preview, so it has to store the typed values itself.
    d->sizeBox(2).setText(QStringLiteral("2500"));
    d->verticalDivisionsBox().setText(QStringLiteral("20"));
    d->buttons().okButton()->click();
    EXPECT_EQ(sizeOfSphere().z, 2500.0f);
    int v = 0, h = 0, section = 0;
    float a = 0, b = 0, c = 0, e = 0;
    Qvi_GetSphereParameter(group, sphere, v, h, a, b, c, e, section);
    EXPECT_EQ(v, 20);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(context->g_ProgramState, 4);
    EXPECT_EQ(context->state.g_OpenShapeDialogType, -1);
}

TEST_F(ShapeDialogsSession, CancelGivesAnExistingShapeItsValuesBack)
{
    ASSERT_TRUE(start());
    selectNewSphere();
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(dialog(), nullptr);
    dialog()->sizeBox(0).setText(QStringLiteral("3000"));
    // Preview puts the 3000 on the shape while the dialog stays open. Without it the size might
    // still be 1000, and the check after Cancel would prove nothing.
    dialog()->buttons().previewButton()->click();
    ASSERT_EQ(sizeOfSphere().x, 3000.0f);
    dialog()->buttons().cancelButton()->click();
    EXPECT_EQ(sizeOfSphere().x, 1000.0f);
    EXPECT_EQ(context->g_ProgramState, 4);
    // An existing shape stays selected after Cancel, unlike a shape just made.
    EXPECT_EQ(context->state.g_SelectedShape, sphere);
}

TEST_F(ShapeDialogsSession, CancelOfTheShapeJustMadeDeletesItAndItsNodesInTheTree)
{
    ASSERT_TRUE(start());
    sora::PartsTreeService &tree = session->drawingArea().tree();
    tree.open();
    ASSERT_NE(tree.window(), nullptr);
    selectNewSphere();
    // The sphere was made by direct engine calls, so the tree is refreshed by hand. The nodes must
    // be there now, or finding none after Cancel would say nothing.
    tree.Lev_RefreshCurrentModelNodes();
    ASSERT_FALSE(tree.window()->TV().groupNodes(group).empty()) << "the tree shows the new shape's group";

    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(dialog(), nullptr);
    // As a creation shows the dialog of the shape it made: the shape is new
    // (the properties command itself clears the mark).
    context->state.g_ShapeIsNew = 1;
    // The record holds the group, the shape and the group's shape count, taken while the sphere is
    // still there.
    context->state.g_CreatedShape = {group, sphere, Qvi_GetShapeNum(group)};
    EXPECT_FALSE(tree.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "lowered while the dialog is open";
    dialog()->buttons().cancelButton()->click();

    QString name;
    // A nonzero result means the engine no longer finds the group, which shows that the group went
    // together with its last shape.
    EXPECT_NE(Qvi_GetModelName(group, name), 0) << "the group held only the new shape";
    EXPECT_EQ(context->g_ProgramState, 1);
    EXPECT_EQ(context->state.g_SelectedShape, -1);
    EXPECT_TRUE(tree.window()->TV().groupNodes(group).empty()) << "its nodes went with it";
    EXPECT_TRUE(tree.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "back on top";
    tree.close();
}

TEST_F(ShapeDialogsSession, AnEditInAPaneShowsInTheOpenDialog)
{
    ASSERT_TRUE(start());
    selectNewSphere();
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    ASSERT_NE(dialog(), nullptr);
    Vector3 at{750, 0, 500}, rotation{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(group, sphere, at, rotation, size); // as a drag leaves it
    // The engine call above changes the shape behind the dialog's back; this refresh brings the
    // new place into the boxes.
    session->drawingArea().editDialogRefresh().Prt_RefreshEditDialog();
    EXPECT_EQ(dialog()->locateBox(0).text(), QStringLiteral("750.0"));
    dialog()->close();
    // at still holds x = 750 from the edit, so the 0 expected below can only come from this read.
    Qvi_GetShapeOffset(group, sphere, at, rotation, size);
    EXPECT_EQ(at.x, 0.0f) << "the close box is Cancel: the place of the opening comes back";
}

TEST_F(ShapeDialogsSession, ThePropertyCommandOpensTheDialogsOfTheProfileShapes)
{
    ASSERT_TRUE(start());
    // Needed here for the group it sets up; the profile shapes below are added beside the sphere.
    selectNewSphere();
    const struct {
        int type;
        const char *caption;
    } cases[] = {{6, "回転体プロパティ"}, {7, "押し出しプロパティ"}, {8, "掃引体プロパティ"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const int shape = Qvi_CreateShape(group, c.type);
        ASSERT_GE(shape, 0);
        session->drawingArea().selection().selectShape(group, shape, -1, true);
        ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
        // The three types share this base class, so the caption and the open type tell their
        // dialogs apart.
        auto *d = dynamic_cast<sora::ProfileShapeDialog *>(dialog());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(context->state.g_OpenShapeDialogType, c.type);
        // The shared arrays hold the shape's default profile.
        EXPECT_GE(session->drawingArea().shapeDialogs().profileArrays().g_ProfileCount, 2);
        d->buttons().okButton()->click();
        // Each round has to end with no dialog and state 4, as the next one selects and opens
        // again.
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(context->g_ProgramState, 4);
    }
}

namespace {

// Reads the route stored on the shape, not the arrays being edited: first the counts, then the
// points.
std::vector<Vector3> EngineRoute(int group, int shape)
{
    int routeCount = 0, profileCount = 0;
    Qvi_GetSweepPointNum(group, shape, routeCount, profileCount);
    // One spare slot keeps the buffers from being empty for a route of 0 points; the resize below
    // cuts it off again.
    std::vector<Vector3> points(std::size_t(routeCount) + 1);
    std::vector<int> flags(points.size());
    Qvi_GetSweepPoint(group, shape, routeCount, points, flags);
    points.resize(std::size_t(routeCount));
    return points;
}

} // namespace

TEST_F(ShapeDialogsSession, TheRouteButtonHandsTheTopPaneADragOfTheTurnedSweepsRoute)
{
    ASSERT_TRUE(start());
    // The drag is given in pixels, so the top pane must have its real size before positions in it
    // mean anything.
    ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 200; }));
    selectNewSphere();
    const int sweep = Qvi_CreateShape(group, 8);
    // The quarter turn and the three unlike sizes keep world and unit coordinates apart, so a drag
    // stored in the wrong space fails the checks below.
    Vector3 at{200, 100, 0}, rotation{0, 0, 90}, size{800, 400, 2000};
    Qvi_SetShapeOffset(group, sweep, at, rotation, size);
    session->drawingArea().selection().selectShape(group, sweep, -1, true);
    ASSERT_TRUE(window().commands().run(QStringLiteral("AllocateMenu")));
    auto *sweepDialog = dynamic_cast<sora::SweepDialog *>(dialog());
    ASSERT_NE(sweepDialog, nullptr);
    // Copied before the route form opens, as the yardstick for its Cancel.
    const std::vector<Vector3> opening = EngineRoute(group, sweep);
    ASSERT_GE(opening.size(), 2u);

    sora::ShapeDialogsSession &dialogs = session->drawingArea().shapeDialogs();
    sweepDialog->routeButton().click();
    sora::RoutePointForm *form = dialogs.routeForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(sweepDialog->isVisible());
    EXPECT_EQ(context->state.g_PathEditMode, 1);
    // The form counts from 1: route point 0 shows as "1", and point 1, once picked, as "2".
    EXPECT_EQ(form->pointText(0).text(), QStringLiteral("1"));

    // Drag route point 1 in the top pane, from where the pane shows it.
    sora::SweepRouteEditing &editing = dialogs.routeEditing();
    Vector3 world = editing.worldPoint(1);
    int px = 0, py = 0;
    ASSERT_EQ(Qvi_GetPosInWindow(2, world, px, py), 0);
    sora::PaneSurface &top = *window().drawAreaPicture(2);
    sora::PaneRedraw &redraw = session->drawingArea().drawingPanes().redraw();
    // The hidden sweep dialog uncovers the panes, and the window system has
    // them painted again; a display without a window manager need not, so
    // the test exposes the top pane as an uncovering would.
    emit top.exposed(2);
    // A press sent while the pane still ignores input would be lost, and no point would be picked.
    ASSERT_TRUE(waitFor([&redraw] { return !redraw.ignoresInput(2); }));
    emit top.mousePressed(2, sora::PaneInput::LeftButton, 0, float(px), float(py));
    ASSERT_EQ(editing.SelectedRoutePoint, 1);
    // Both moves are measured from the press, so the drag ends at (30, 15); a drag that added them
    // up would end at (50, 25) and miss.
    emit top.mouseMoved(2, sora::PaneInput::LeftButton, 0, float(px + 20), float(py + 10));
    emit top.mouseMoved(2, sora::PaneInput::LeftButton, 0, float(px + 30), float(py + 15));
    emit top.mouseReleased(2, sora::PaneInput::LeftButton, 0, float(px + 30), float(py + 15));

    // The expected place is the world position under the pixel of the release.
    Vector3 under;
    float rx = float(px + 30), ry = float(py + 15);
    ASSERT_EQ(Qvi_GetVirtualCoordinates(2, rx, ry, under), 0);
    const Vector3 moved = editing.worldPoint(1);
    EXPECT_NEAR(moved.x, under.x, 0.5f);
    EXPECT_NEAR(moved.y, under.y, 0.5f);
    EXPECT_NEAR(moved.z, world.z, 0.5f) << "the top pane leaves the height alone";
    // The route itself stays in the shape's unit space.
    const Vector3 local = editing.frame().toShape.transformPoint(under);
    const Vector3 stored = dialogs.profileArrays().g_RoutePoints[1];
    EXPECT_NEAR(stored.x, local.x, 1e-3f);
    EXPECT_NEAR(stored.y, local.y, 1e-3f);
    EXPECT_EQ(form->pointText(0).text(), QStringLiteral("2"));

    // Preview writes it to the shape; Cancel takes the opening route back.
    form->previewButton().click();
    EXPECT_NEAR(EngineRoute(group, sweep)[1].x, stored.x, 1e-5f);
    form->reject();
    EXPECT_EQ(context->state.g_PathEditMode, 0);
    EXPECT_TRUE(sweepDialog->isVisible());
    // The form may outlive reject() for a moment, hence the wait; the form pointer is not used
    // after this.
    EXPECT_TRUE(waitFor([&dialogs] { return dialogs.routeForm() == nullptr; }));
    const std::vector<Vector3> back = EngineRoute(group, sweep);
    ASSERT_EQ(back.size(), opening.size());
    EXPECT_EQ(back[1].x, opening[1].x);
    EXPECT_EQ(back[1].y, opening[1].y);
    // Ends the sweep dialog, which came back when the form closed, so the test leaves no dialog
    // open.
    sweepDialog->buttons().okButton()->click();
}
