// The view operations in the running program: the view mode commands with
// their menu marks and pane cursors, the whole-scene fits and their undo,
// the zoom by click, band and wheel through the panes' mouse events, and
// the double-click action of a pane.

#include "running_session.h"
#include "view_pose.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/view_operations_session.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/view_operations.h"

#include <cmath>
#include <ostream>

namespace {

// Compares each axis by itself with an absolute tolerance. The default of 0.001 suits values that
// are stored and given back; results computed from pixels need a wider one.
void expectVec(const Vector3 &a, const Vector3 &b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

float unitFactor()
{
    float f = 0;
    Qvi_GetUnitFactor(f);
    return f;
}

Vector3 centre()
{
    Vector3 c;
    Qvi_GetTheCenter(c);
    return c;
}

} // namespace

// Runs the whole program and drives it in two ways: commands by name and index, as the menus do,
// and mouse input by emitting the panes' own signals. Results are read back from the state and
// from the engine's view, centre and scale.
class ViewOperationsSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_TRUE(start());
        // The tests use fixed pixel positions in pane 2 and divide by its width, so they must wait
        // until the layout has given the pane a real size.
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 100; }));
    }

    bool run(const char *name, int index) { return window().commands().run(sora::commandId(QString::fromLatin1(name), index)); }
    // An unknown command reads as unchecked. An expectation of false therefore does not prove that
    // the entry exists; only an expectation of true does.
    bool checked(const char *name, int index)
    {
        const sora::Command *c = window().commands().find(QString::fromLatin1(name), index);
        return c && c->isChecked();
    }
    sora::DrawAreaMouse &mouse() { return session->drawingArea().mouse(); }
    sora::ViewOperations &views() { return session->drawingArea().views().operations(); }
    sora::PaneSurface &pane(int index) { return *window().drawAreaPicture(index); }

    void press(int p, float x, float y) { emit pane(p).mousePressed(p, sora::PaneInput::LeftButton, 0, x, y); }
    void moveTo(int p, float x, float y) { emit pane(p).mouseMoved(p, sora::PaneInput::LeftButton, 0, x, y); }
    void release(int p, float x, float y) { emit pane(p).mouseReleased(p, sora::PaneInput::LeftButton, 0, x, y); }
    // There is no move between press and release. That is what makes it a click to the zoom, as
    // against a band, however small.
    void click(int p, float x, float y)
    {
        press(p, x, y);
        release(p, x, y);
    }

    /// A part holding one cuboid of `size` mm centred at `at`.
    static int cuboid(Vector3 at, Vector3 size)
    {
        const int part = Qvi_CreateChildParts(0);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 loc{};
        Qvi_SetShapeOffset(model, shape, loc, rot, size);
        return part;
    }
};

// ---- modes, marks and cursors

struct ModeCase {
    const char *name;
    const char *command;
    int index;
    int zoom, ortho, perspective; ///< the modes afterwards
    const char *orthoCursor, *perspectiveCursor;
};

// Lets the test framework print the case by its name when it fails.
std::ostream &operator<<(std::ostream &os, const ModeCase &c) { return os << c.name; }

// Joins the running session with the table of cases, so each case starts a session of its own.
class ViewModeCommands : public ViewOperationsSession, public testing::WithParamInterface<ModeCase> {};

TEST_P(ViewModeCommands, SetTheModeItsMarkAndThePaneCursors)
{
    const ModeCase &c = GetParam();
    // Start from another mode of every group so that each old mark must go.
    ASSERT_TRUE(run("PerspectiveViewChange", 5));
    // Run after the perspective command, because that one ends the zoom mode. The start is then
    // zoom 2 with perspective mode 5, and the 5 is what the zoom and orthographic cases expect to
    // find unchanged.
    ASSERT_TRUE(run("BothViewChange", 2));
    context->state.g_DocumentModified = 0;
    ASSERT_TRUE(run(c.command, c.index));
    EXPECT_EQ(context->g_ProgramState, 0);
    EXPECT_EQ(context->state.g_ZoomMode, c.zoom);
    EXPECT_EQ(context->state.g_OrthoViewMode, c.ortho);
    EXPECT_EQ(context->state.g_PerspectiveViewMode, c.perspective);
    // The zoom marks shut out the others. In the ZoomIn case the modes stay at orthographic 1 and
    // perspective 5, yet neither may be marked while the zoom mode is 1.
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(checked("BothViewChange", i), c.zoom == i) << "zoom " << i;
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(checked("OrthogonalViewChange", i), c.zoom == 0 && c.ortho == i) << "ortho " << i;
    // Modes 6 and 7 are reached through another command name, PerspectiveViewChange2 with index 1
    // and 2, but their marks are looked up here with the mode number as the index.
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(checked("PerspectiveViewChange", i), c.zoom == 0 && c.perspective == i) << "perspective " << i;
    EXPECT_EQ(mouse().orthoToolCursor(), QString::fromLatin1(c.orthoCursor));
    EXPECT_EQ(mouse().perspectiveToolCursor(), QString::fromLatin1(c.perspectiveCursor));
    EXPECT_EQ(context->state.g_DocumentModified, 0) << "a view mode is no edit of the document";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ViewModeCommands,
    testing::Values(ModeCase{"ZoomIn", "BothViewChange", 1, 1, 1, 5, "Zoomin.cur", "Zoomin.cur"},
                    ModeCase{"Scroll", "OrthogonalViewChange", 1, 0, 1, 5, "scroll.cur", "Look.cur"},
                    ModeCase{"CameraDrag", "OrthogonalViewChange", 2, 0, 2, 5, "camerdrg.cur", "Look.cur"},
                    ModeCase{"Horizontal", "PerspectiveViewChange", 1, 0, 1, 1, "scroll.cur", "HorzV.cur"},
                    ModeCase{"Vertical", "PerspectiveViewChange", 2, 0, 1, 2, "scroll.cur", "VertV.cur"},
                    ModeCase{"MoveAlong", "PerspectiveViewChange", 4, 0, 1, 4, "scroll.cur", "Move.cur"},
                    ModeCase{"Orbit", "PerspectiveViewChange", 8, 0, 1, 8, "scroll.cur", "Rotate3.cur"},
                    ModeCase{"AngleOfView", "PerspectiveViewChange2", 1, 0, 1, 6, "scroll.cur", "Zoom.cur"},
                    ModeCase{"Bank", "PerspectiveViewChange2", 2, 0, 1, 7, "scroll.cur", "Bank.cur"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ViewOperationsSession, ThePerspectiveEntryThatIsNoModeSaysSoAndChangesNothing)
{
    // A zoom mode is set first because a real perspective mode would end it. That it is still 1
    // afterwards shows that the entry stopped before changing any mode.
    ASSERT_TRUE(run("BothViewChange", 1));
    ASSERT_TRUE(run("PerspectiveViewChange", 9));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("確認"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("この機能はまだ実装されていません"));
    // No perspective command with a mode ran in this test, so 8 is the mode the session already
    // had.
    EXPECT_EQ(context->state.g_PerspectiveViewMode, 8);
    EXPECT_EQ(context->state.g_ZoomMode, 1);
    EXPECT_EQ(context->state.g_DocumentModified, 0);
}

TEST_F(ViewOperationsSession, APerspectiveModeLeavesTheWalkThroughThroughItsExit)
{
    // The walk-through's exit cancels a glide (WarpInProgress -1) and switches to state 0.
    sora::MotionState &motion = session->drawingArea().mainTimer()->motion();
    // Set to 0 so that the -1 written by the exit can be told from the value before it.
    motion.WarpInProgress = 0;
    context->g_ProgramState = 15;
    ASSERT_TRUE(run("PerspectiveViewChange", 1));
    EXPECT_EQ(motion.WarpInProgress, -1);
    EXPECT_EQ(context->g_ProgramState, 0);
    // Put back to 0 for the second half: the program is now in state 0, and a needless call of the
    // exit would show as -1.
    motion.WarpInProgress = 0;
    ASSERT_TRUE(run("PerspectiveViewChange", 2));
    EXPECT_EQ(motion.WarpInProgress, 0) << "outside the walk-through there is nothing to leave";
}

TEST_F(ViewOperationsSession, TheBasePlaneOfPerspectiveMovesIsMarked)
{
    // Two different planes are set in turn, because the mark of the first must go when the second
    // is chosen.
    ASSERT_TRUE(run("PersAxisSetMenu", 2));
    EXPECT_EQ(context->state.g_PerspectiveAxis, 2);
    EXPECT_TRUE(checked("PersAxisSetMenu", 2));
    EXPECT_FALSE(checked("PersAxisSetMenu", 0));
    ASSERT_TRUE(run("PersAxisSetMenu", 1));
    EXPECT_TRUE(checked("PersAxisSetMenu", 1));
    EXPECT_FALSE(checked("PersAxisSetMenu", 2));
}

TEST_F(ViewOperationsSession, TheAngleOfViewPresetsSetTheViewAndTheCaption)
{
    for (const auto &[index, angle] : {std::pair{1, 30.0f}, std::pair{10, 120.0f}}) {
        ASSERT_TRUE(run("FovySelectMenu", index));
        EXPECT_FLOAT_EQ(currentView().angle, angle);
        const sora::Command *menu = window().commands().find(QStringLiteral("FovyMenu"));
        ASSERT_NE(menu, nullptr);
        // The caption has fixed decimals in its text, and only the whole number is filled in: 30
        // gives 30.00° and 120 gives 120.00°.
        EXPECT_EQ(menu->caption(), QStringLiteral("望遠／広角(%1.00°) (&N)").arg(int(angle)));
    }
    EXPECT_EQ(context->state.g_PendingUndoKind, 0) << "no undo record";
}

// ---- fits

TEST_F(ViewOperationsSession, FitAllBringsTheSceneIntoEveryPaneAndUndoTakesItBack)
{
    // Far from the origin and with three different sides, so that the fit has to move the views.
    // It reaches from 18000, 29000, -1500 to 22000, 31000, 1500, the two corners tested below.
    cuboid({20000, 30000, 0}, {4000, 2000, 3000});
    const Vector3 centreBefore = centre();
    const float factorBefore = unitFactor();
    const Pose viewBefore = currentView();
    ASSERT_TRUE(run("AllViewMenu", 0));
    EXPECT_EQ(context->state.g_PendingUndoKind, 14);
    int shown = 0;
    for (int p = 0; p < 4; ++p) {
        const QSize size = pane(p).size();
        if (size.isEmpty() || !pane(p).isVisible())
            continue; // a pane the layout hides
        ++shown;
        // Two opposite corners of the cuboid are projected into each visible pane, and both must
        // fall inside its pixel area, borders included.
        for (const Vector3 &corner : {Vector3{18000, 29000, -1500}, Vector3{22000, 31000, 1500}}) {
            Vector3 c = corner;
            int x = -1, y = -1;
            ASSERT_EQ(Qvi_GetPosInWindow(p, c, x, y), 0) << "pane " << p;
            EXPECT_TRUE(x >= 0 && x <= size.width() && y >= 0 && y <= size.height())
                << "pane " << p << " shows the corner at " << x << ", " << y;
        }
    }
    // Guards the loop above, which would pass without a single check if every pane were skipped.
    EXPECT_GE(shown, 2);
    ASSERT_TRUE(window().commands().run(QStringLiteral("UndoMenu")));
    // Undo kind 14 has to bring back both sides of the fit: the centre and scale of the
    // orthographic panes and the eye of the perspective view.
    expectVec(centre(), centreBefore);
    EXPECT_FLOAT_EQ(unitFactor(), factorBefore);
    expectVec(currentView().eye, viewBefore.eye);
}

TEST_F(ViewOperationsSession, EachFitLeavesItsOwnUndoKind)
{
    cuboid({0, 0, 0}, {1000, 1000, 1000});
    // Index 0 fits everything and leaves 14, index 1 leaves 6 and index 2 leaves 7. In the other
    // tests here 6 follows a change of the perspective view and 7 a change of the orthographic
    // centre and scale.
    for (const auto &[index, kind] : {std::pair{0, 14}, std::pair{1, 6}, std::pair{2, 7}}) {
        ASSERT_TRUE(run("AllViewMenu", index));
        EXPECT_EQ(context->state.g_PendingUndoKind, kind) << index;
    }
    // The whole-scene fit of a floor change keeps the undo record it finds.
    context->state.g_PendingUndoKind = 3;
    // Called directly, not through the menu. The 3 set just before is none of the kinds that the
    // fits leave, so overwriting it would be noticed.
    views().ViewWholeScene();
    EXPECT_EQ(context->state.g_PendingUndoKind, 3);
}

TEST_F(ViewOperationsSession, UndoOfAnOrthographicFitGivesBackCentreAndScale)
{
    cuboid({50000, 0, 0}, {1000, 1000, 1000});
    // A centre and a scale of 3 that the fit is unlikely to arrive at by itself, so that the undo
    // is what brings them back.
    Vector3 c{-300, 400, 0};
    Qvi_SetTheCenter(c);
    Qvi_SetUnitFactor(3);
    ASSERT_TRUE(run("AllViewMenu", 2));
    // Proves that the fit did change the scale; otherwise the undo would have nothing to show.
    EXPECT_NE(unitFactor(), 3.0f);
    ASSERT_TRUE(window().commands().run(QStringLiteral("UndoMenu")));
    expectVec(centre(), c);
    EXPECT_FLOAT_EQ(unitFactor(), 3);
}

// ---- zoom

TEST_F(ViewOperationsSession, ABandWithNoHeightZoomsByItsWidthAndNeverCollapsesThePanes)
{
    ASSERT_TRUE(run("BothViewChange", 1));
    Qvi_SetUnitFactor(20);
    const QSize size = pane(2).size();
    press(2, 100, 100);
    EXPECT_EQ(views().zoomBandPane(), 2) << "the band shows";
    // The y stays at 100 throughout, so the band is 100 pixels wide and has no height.
    moveTo(2, 150, 100);
    moveTo(2, 200, 100);
    release(2, 200, 100);
    EXPECT_EQ(views().zoomBandPane(), -1) << "the band is gone";
    // The scale shrinks by the band's share of the pane width: in a pane 400 pixels wide, 20
    // becomes 20 * 100 / 400 = 5. Using the height instead would give a scale of 0.
    EXPECT_NEAR(unitFactor(), 20.0f * 100 / float(size.width()), 1e-3f);
    EXPECT_EQ(context->state.g_PendingUndoKind, 7);
    EXPECT_EQ(context->g_ProgramState, 0);
}

TEST_F(ViewOperationsSession, ABandOfFivePixelsOrLessChangesNothing)
{
    ASSERT_TRUE(run("BothViewChange", 1));
    Qvi_SetUnitFactor(20);
    const Vector3 before = centre();
    press(2, 100, 100);
    moveTo(2, 103, 102);
    // The band ends 5 pixels from its start in both directions, which is the largest size that is
    // still ignored. The drag must not count as a zoom click either, so the scale has to stay at
    // exactly 20.
    moveTo(2, 105, 105);
    release(2, 105, 105);
    EXPECT_FLOAT_EQ(unitFactor(), 20);
    expectVec(centre(), before);
    EXPECT_EQ(views().zoomBandPane(), -1);
}

TEST_F(ViewOperationsSession, AZoomClickCentresTheClickedPointAndStepsTheScale)
{
    ASSERT_TRUE(run("BothViewChange", 2));
    Qvi_SetUnitFactor(20);
    // The height of 500 cannot come from a click in pane 2, which supplies x and y. Finding it
    // again afterwards shows that the zoom kept the centre's third coordinate.
    Vector3 c{0, 0, 500};
    Qvi_SetTheCenter(c);
    float x = 50, y = 60;
    Vector3 clicked;
    // Read before the click, because the click changes centre and scale and the same pixel then
    // stands for another point.
    Qvi_GetVirtualCoordinates(2, x, y, clicked);
    click(2, 50, 60);
    // Zoom mode 2 steps outwards by the square root of 2: 20 becomes about 28.28, and a larger
    // factor shows more of the scene.
    EXPECT_NEAR(unitFactor(), 20 * std::sqrt(2.0f), 1e-3f);
    expectVec(centre(), {clicked.x, clicked.y, 500}, 1e-2f);
    EXPECT_EQ(context->state.g_PendingUndoKind, 7);
}

TEST_F(ViewOperationsSession, APerspectiveZoomKeepsTheEyeHeightInFloorMode)
{
    // A storey at 3 m is the placement layer in floor mode: the zoom must not
    // take its height off the eye.
    const int storey = cuboid({0, 0, 3000}, {1000, 1000, 1000});
    context->state.g_PartsLayerMode = 1;
    context->state.g_AllocateLayer = storey;
    // The eye is 1500 high and looks level along x. A level view aimed at the middle of the pane
    // gives the zoom no reason to change the height, so any change must come from the storey.
    Vector3 eye{-20000, 0, 1500}, direction{1, 0, 0};
    float angle = 45, tilt = 0, distance = 10000;
    QString name;
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    ASSERT_TRUE(run("BothViewChange", 1));
    const QSize size = pane(3).size();
    // Three clicks in a row, so that an error in the height would add up and stand out from the
    // tolerance.
    for (int i = 0; i < 3; ++i)
        click(3, float(size.width()) / 2, float(size.height()) / 2);
    const Pose after = currentView();
    EXPECT_NEAR(after.eye.z, 1500, 1.0f);
    EXPECT_GT(after.eye.x, -20000) << "zoomed in towards the scene";
    EXPECT_EQ(context->state.g_PendingUndoKind, 6);
}

TEST_F(ViewOperationsSession, TheWheelZoomsAtThePointer)
{
    Qvi_SetUnitFactor(20);
    float x = 80, y = 70;
    Vector3 before;
    Qvi_GetVirtualCoordinates(2, x, y, before);
    // One notch away from the user, 120 in Qt's units. It divides the scale by the square root of
    // 2, from 20 to about 14.14, and needs no zoom mode to be set first.
    emit pane(2).wheelTurned(2, QPoint(0, 120), 0, 80, 70);
    EXPECT_NEAR(unitFactor(), 20 / std::sqrt(2.0f), 1e-3f);
    Vector3 after;
    // The same pixel is converted again under the new scale. It must give nearly the same point as
    // before, which is what zooming at the pointer means.
    Qvi_GetVirtualCoordinates(2, x, y, after);
    EXPECT_NEAR(after.x, before.x, 1.0f) << "the point under the pointer stays";
    EXPECT_NEAR(after.y, before.y, 1.0f);
    EXPECT_EQ(context->state.g_PendingUndoKind, 7);

    const Pose view = currentView();
    const QSize size = pane(3).size();
    emit pane(3).wheelTurned(3, QPoint(0, -120), 0, float(size.width()) / 2, float(size.height()) / 2);
    const Pose out = currentView();
    // Both eye positions are projected on the view direction from before the turn. A smaller value
    // means that the eye moved backwards, whichever way the camera happens to look.
    EXPECT_LT(out.eye.x * view.direction.x + out.eye.y * view.direction.y + out.eye.z * view.direction.z,
              view.eye.x * view.direction.x + view.eye.y * view.direction.y + view.eye.z * view.direction.z)
        << "the wheel towards the user backs off";
    EXPECT_EQ(context->state.g_PendingUndoKind, 6);
}

// ---- double click

TEST_F(ViewOperationsSession, ADoubleClickInCameraDragModeMovesTheEyeToThePoint)
{
    ASSERT_TRUE(run("OrthogonalViewChange", 2));
    const Pose before = currentView();
    // A double click reaches the pane as a press and a release followed by the double click
    // signal, so the same order is given here.
    press(2, 60, 70);
    release(2, 60, 70);
    emit pane(2).doubleClicked(2, sora::PaneInput::LeftButton, 0, 60, 70);
    // The expected point is taken at 61, 71, one pixel right of and below the pointer position
    // that was sent.
    float x = 61, y = 71;
    Vector3 p;
    Qvi_GetVirtualCoordinates(2, x, y, p);
    const Pose after = currentView();
    EXPECT_NEAR(after.eye.x, p.x, 1.0f);
    EXPECT_NEAR(after.eye.y, p.y, 1.0f);
    EXPECT_NEAR(after.eye.z, before.eye.z, 1e-2f) << "the top pane keeps the eye height";
    EXPECT_EQ(context->state.g_PendingUndoKind, 6);

    // The perspective pane in the view state: nothing.
    const Pose kept = currentView();
    press(3, 60, 70);
    release(3, 60, 70);
    emit pane(3).doubleClicked(3, sora::PaneInput::LeftButton, 0, 60, 70);
    expectVec(currentView().eye, kept.eye);
    // Scroll mode: nothing either.
    ASSERT_TRUE(run("OrthogonalViewChange", 1));
    press(2, 10, 10);
    release(2, 10, 10);
    emit pane(2).doubleClicked(2, sora::PaneInput::LeftButton, 0, 10, 10);
    expectVec(currentView().eye, kept.eye);
}
