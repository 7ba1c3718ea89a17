// The views in the running program: the tool bar's view list and the view
// menu filled from the engine's views, the fixed viewpoints from the list
// and the menu, "その他の視点" marking its choice in the list, and the
// two-point command driven through the top pane's mouse events, gliding
// through the main timer's ticks against a stepped engine clock and ending
// without a glide on a right-button release or Escape.

#include "running_session.h"

#include "core/lifecycle/main_timer.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_view_requests.h"
#include "frame/session/walk_session.h"
#include "frame/session/views_session.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/pane_surface.h"
#include "qvi.h"
#include "views/fixed_views.h"
#include "views/other_view_dialog.h"
#include "views/two_point.h"
#include "core/start/view_requests.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Scales a direction to length one, so that directions differing only in length compare equal: {1,
// 1, 1} becomes about {0.577, 0.577, 0.577}. The vector must not be zero; the division would give
// NaN, which fails every EXPECT_NEAR.
Vector3 unit(const Vector3 &v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

// Compares component by component, so a failure shows which axis is off, and goes on after a
// failed axis because EXPECT_NEAR does not end the test.
void expectVec(const Vector3 &a, const Vector3 &b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Reads the engine's view into a new copy at each call. Changing the copy moves nothing until
// writeToEngine is called on it, so a test can hold an earlier pose and compare it with a later
// one.
sora::ViewPose view()
{
    sora::ViewPose p;
    p.readFromEngine(0, 0);
    return p;
}

// The engine gets a local, non-const copy of the name, so a temporary can be passed in. The tests
// call Viw_FillViewList and Mai_ViewPointToMenu afterwards, before they look at the list or the
// menu.
int registerView(const QString &name, Vector3 eye, Vector3 direction)
{
    QString n = name;
    return Qvi_CreateView(eye, direction, 60, 0, 3000, n);
}

} // namespace

class ViewsSession : public RunningSession {
protected:
    // The order matters: the setting must be stored before start(), and the pane must have a real
    // size before a test projects world points to its pixels. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        RunningSession::SetUp();
        // The instructions stay away: the command starts at once.
        setUserInt("Environment", "ShowTwoViewDialog", 0);
        ASSERT_TRUE(start());
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(2)->width() > 100; }));
    }
    void TearDown() override
    {
        // The clock goes first. A test may have installed a lambda that refers to its own local
        // variable, which is gone by now, so nothing in the shutdown below may still ask it for
        // the time.
        qv::setClock({});
        RunningSession::TearDown();
    }

    sora::ToolBar &bar() { return window().toolBars().mainToolBar(); }
    sora::ViewsSession &views() { return session->drawingArea().viewsSession(); }
    sora::MainTimer &timer() { return session->lifecycle().mainTimer(); }
    // A negative index looks up a plain command; otherwise the index picks one entry of a numbered
    // family, such as "ViewData" 1 for the first registered view.
    sora::Command *command(const char *name, int index = -1)
    {
        return index < 0 ? window().commands().find(QString::fromLatin1(name))
                         : window().commands().find(QString::fromLatin1(name), index);
    }
    // Uses the same index rule as command(), but the registry runs a numbered entry by the single
    // id that commandId builds from name and index.
    bool run(const char *name, int index = -1)
    {
        return window().commands().run(index < 0 ? QString::fromLatin1(name)
                                                 : sora::commandId(QString::fromLatin1(name), index));
    }
    QStringList listTexts()
    {
        QStringList texts;
        for (int i = 0; i < bar().listCount(sora::MainBarItem::ViewList); ++i)
            texts << bar().listEntry(sora::MainBarItem::ViewList, i);
        return texts;
    }
    sora::PaneSurface &top() { return *window().drawAreaPicture(2); }
    QPointF topPixel(Vector3 world)
    {
        // The engine answers in whole pixels, so a point that is projected here and then clicked
        // comes back slightly shifted. The glide test allows 60 units for that.
        int x = 0, y = 0;
        Qvi_GetPosInWindow(2, world, x, y);
        return QPointF(x, y);
    }
    // Emits the pane's signals directly, without a real mouse event. Press and release share one
    // position, so the pair is a click and not a drag.
    void leftClick(QPointF p)
    {
        emit top().mousePressed(2, sora::PaneInput::LeftButton, 0, float(p.x()), float(p.y()));
        emit top().mouseReleased(2, sora::PaneInput::LeftButton, 0, float(p.x()), float(p.y()));
    }
};

TEST_F(ViewsSession, ViewListHoldsTheCurrentViewThePresetsAndTheRegisteredViews)
{
    // Eight entries are the current view at index 0 and the seven presets at 1 to 7. Registered
    // views therefore start at index 8, and entry 9 below is the second of them.
    EXPECT_EQ(listTexts().size(), 8);
    EXPECT_EQ(listTexts().mid(1), (QStringList{sora::FixedViewText(1), sora::FixedViewText(2), sora::FixedViewText(3),
                                               sora::FixedViewText(4), sora::FixedViewText(5), sora::FixedViewText(6),
                                               sora::FixedViewText(7)}));
    EXPECT_EQ(bar().listIndex(sora::MainBarItem::ViewList), 0);
    registerView(QStringLiteral("南から"), {0, -9000, 1500}, {0, 1, 0});
    registerView(QStringLiteral("東から"), {9000, 0, 1500}, {-1, 0, 0});
    views().Viw_FillViewList();
    views().Mai_ViewPointToMenu();
    EXPECT_EQ(listTexts().mid(8), (QStringList{QStringLiteral("南から"), QStringLiteral("東から")}));
    EXPECT_EQ(bar().listIndex(sora::MainBarItem::ViewList), 0);
    // Choosing the second registered view in the list applies it.
    bar().chooseListEntry(sora::MainBarItem::ViewList, 9);
    expectVec(view().eye, {9000, 0, 1500});
    expectVec(unit(view().direction), {-1, 0, 0});
    // The view menu names them, and its entries apply them too.
    EXPECT_EQ(command("ViewData", 1)->caption(), QStringLiteral("南から"));
    // Two views are registered, so entries 1 and 2 show and 3 stays hidden. The entry for further
    // views is hidden as well, while the eleven views of a later test bring it up.
    EXPECT_TRUE(command("ViewData", 2)->isVisible());
    EXPECT_FALSE(command("ViewData", 3)->isVisible());
    EXPECT_TRUE(command("DeleteViewMenu")->isEnabled());
    EXPECT_FALSE(command("OtherViewData")->isVisible());
    run("ViewData", 1);
    expectVec(view().eye, {0, -9000, 1500});
}

TEST_F(ViewsSession, EachPresetFromTheListAndTheMenuLooksItsOwnWay)
{
    // Starts at 2 because preset 1 has no direction of its own to compare with: it returns to the
    // document's starting view and is checked after the loop.
    for (int preset = 2; preset <= 7; ++preset) {
        bar().chooseListEntry(sora::MainBarItem::ViewList, preset);
        expectVec(unit(view().direction), unit(sora::FixedViewDirection(preset)), 1e-4f);
        // Back to another direction, then the same preset from the 視点 menu.
        sora::ViewPose p = view();
        // Moves the view off the preset's direction. Otherwise the check after the menu command
        // would pass on what the list choice had left behind, even if the menu did nothing.
        p.direction = {1, 1, 1};
        p.writeToEngine(0, 0);
        ASSERT_TRUE(run("FixedViewMenu", preset)) << preset;
        expectVec(unit(view().direction), unit(sora::FixedViewDirection(preset)), 1e-4f);
    }
    // Preset 1 is the view the document started with.
    const sora::ViewPose started = context->state.startView;
    ASSERT_TRUE(run("FixedViewMenu", 1));
    expectVec(view().eye, started.eye);
    expectVec(unit(view().direction), unit(started.direction));
}

TEST_F(ViewsSession, OtherViewsMarksTheChosenViewInTheList)
{
    QStringList names;
    for (int i = 1; i <= 11; ++i)
        registerView(QStringLiteral("視点%1").arg(i), {float(i) * 1000, 0, 1500}, {0, 1, 0});
    // A deleted view frees a handle that the next view takes.
    QString name;
    Qvi_DeleteView(1, Qvi_GetViewNameTop(1, name));
    // The eye's x of 777 is not one of the multiples of 1000 used above, so the final check can
    // tell this view from the other ones.
    registerView(QStringLiteral("新しい視点"), {777, 0, 1500}, {0, 1, 0});
    views().Viw_FillViewList();
    views().Mai_ViewPointToMenu();
    ASSERT_TRUE(command("OtherViewData")->isVisible());
    bool driven = false;
    // Must be queued before the command runs: the dialog is modal, so run() comes back after it
    // closes, and the callback fires inside the dialog's own event loop. If no such dialog is
    // active, driven stays false and the test fails at the ASSERT.
    QTimer::singleShot(0, [&driven] {
        auto *dialog = qobject_cast<sora::OtherViewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QListWidget *list = dialog->viewNameList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == QStringLiteral("新しい視点"))
                dialog->chooseRow(row);
        dialog->ok();
        driven = true;
    });
    run("OtherViewData");
    ASSERT_TRUE(driven);
    // Compares the marked entry by its text and not by a fixed index, because the new view sits on
    // a reused handle and its place in the list is not what this test settles.
    const int entry = bar().listIndex(sora::MainBarItem::ViewList);
    EXPECT_EQ(bar().listEntry(sora::MainBarItem::ViewList, entry), QStringLiteral("新しい視点"));
    expectVec(view().eye, {777, 0, 1500});
}

TEST_F(ViewsSession, TwoClicksInTheTopPaneGlideThereInOneSecond)
{
    // The glide is timed by this variable alone, so the test steps through it without waiting. It
    // starts at 500 and should end at 501.
    double now = 500;
    qv::setClock([&now] { return now; });
    sora::ViewPose before = view();
    ASSERT_TRUE(run("ViewTwoPointMenu"));
    EXPECT_TRUE(command("ViewTwoPointMenu")->isChecked());
    // The first click sets where the eye goes and the second what it looks at: from (-3000, 2000)
    // to (2000, 2000) is (5000, 0), hence the final direction {1, 0, 0}.
    leftClick(topPixel({-3000, 2000, 0}));
    leftClick(topPixel({2000, 2000, 0}));
    EXPECT_FALSE(command("ViewTwoPointMenu")->isChecked());
    sora::MotionState &m = timer().motion();
    // The flag reads -1 while this glide runs and is back at 0 when it has ended.
    EXPECT_EQ(m.g_TwoPointWarpActive, -1);
    EXPECT_EQ(timer().interval(), sora::MainTimer::FastInterval);
    float tall = 0;
    Qvi_GetTall(tall);

    // Half of the one second has passed, so x and z must lie midway between start and goal. The
    // goal's z is the walker's height, since a click in the top pane gives no height.
    now = 500.5;
    timer().MainTimer_Timer();
    const sora::ViewPose half = view();
    EXPECT_NEAR(half.eye.x, (before.eye.x - 3000) / 2, 60);
    EXPECT_NEAR(half.eye.z, (before.eye.z + tall) / 2, 60);
    EXPECT_EQ(m.WarpInProgress, 1);

    // A quarter second past the end. The eye must rest on the goal and not be carried on beyond it
    // by the extra time.
    now = 501.25;
    timer().MainTimer_Timer();
    const sora::ViewPose end = view();
    EXPECT_NEAR(end.eye.x, -3000, 60);
    EXPECT_NEAR(end.eye.y, 2000, 60);
    EXPECT_NEAR(end.eye.z, tall, 1);
    expectVec(unit(end.direction), {1, 0, 0});
    EXPECT_FLOAT_EQ(end.angle, before.angle);
    EXPECT_EQ(m.WarpInProgress, 0);
    EXPECT_EQ(m.g_TwoPointWarpActive, 0);
    // The next tick finds nothing to move and goes back to the idle pace.
    timer().MainTimer_Timer();
    EXPECT_EQ(timer().interval(), sora::MainTimer::IdleInterval);
}

TEST_F(ViewsSession, RightReleaseOrEscapeEndsTheCommandWithoutAGlide)
{
    const sora::ViewPose before = view();
    for (const bool escape : {false, true}) {
        // The command is a toggle, so this run turns it on in the second pass only if the first
        // pass really ended it.
        ASSERT_TRUE(run("ViewTwoPointMenu"));
        ASSERT_TRUE(views().twoPoint().active());
        // One click leaves the command half done, waiting for its second point, which is the state
        // that cancelling has to clear.
        leftClick(topPixel({0, 0, 0}));
        if (escape) {
            QTest::keyClick(&window(), Qt::Key_Escape);
        } else {
            // The release comes from the perspective pane although the click was made in the top
            // pane: the command can be ended from either.
            emit window().drawAreaPicture(3)->mouseReleased(3, sora::PaneInput::RightButton, 0, 10, 10);
        }
        EXPECT_FALSE(views().twoPoint().active()) << escape;
        EXPECT_FALSE(command("ViewTwoPointMenu")->isChecked()) << escape;
        EXPECT_EQ(timer().motion().WarpInProgress, 0) << escape;
        EXPECT_EQ(top().cursor().shape(), Qt::ArrowCursor) << escape;
    }
    expectVec(view().eye, before.eye);
}

TEST_F(ViewsSession, TurningTheCommandOnInASinglePaneShowsTheTopPane)
{
    session->services().Mai_SetSplitView(3);
    ASSERT_EQ(context->environment.g_PaneLayout, 3);
    ASSERT_TRUE(run("ViewTwoPointMenu"));
    EXPECT_EQ(context->environment.g_PaneLayout, 5);
    // The same command run again while active switches it off.
    ASSERT_TRUE(run("ViewTwoPointMenu"));
    EXPECT_FALSE(views().twoPoint().active());
}

// ---- what the other subsystems ask of the views

TEST_F(ViewsSession, TheViewRequestsReachTheRunningViewsAndWalkThrough)
{
    sora::ViewRequests &asked = session->drawingArea().requests().views();
    ASSERT_TRUE(run("ViewTwoPointMenu"));
    ASSERT_TRUE(views().twoPoint().active());
    // The return value tells whether there was something to cancel: true here, false for the
    // second call below.
    EXPECT_TRUE(asked.Viw_CancelTwoPointMode()) << "the command was on";
    EXPECT_FALSE(views().twoPoint().active());
    EXPECT_FALSE(command("ViewTwoPointMenu")->isChecked());
    EXPECT_FALSE(asked.Viw_CancelTwoPointMode()) << "already off";

    sora::MotionState &m = timer().motion();
    EXPECT_EQ(asked.motion(), &m);
    // Trying both values rules out an answer that is constant or was copied earlier.
    for (const bool on : {true, false}) {
        m.g_WalkRecording = on ? 1 : 0;
        m.g_WalkPlayback = on;
        EXPECT_EQ(asked.walkRecording(), on);
        EXPECT_EQ(asked.walkPlayback(), on);
    }
    EXPECT_EQ(asked.perspectivePaneSize(), window().drawAreaPicture(3)->size());
    EXPECT_EQ(asked.walkPalette(), session->drawingArea().walk().paletteView());
    // Without this the equality above would also hold if both sides were null.
    ASSERT_NE(asked.walkPalette(), nullptr);
}

TEST_F(ViewsSession, WithoutADrawingAreaTheViewRequestsDoNothing)
{
    // The command is left running as a witness: had the detached cancel below reached the running
    // views, it would be off at the end.
    ASSERT_TRUE(run("ViewTwoPointMenu"));
    sora::MainWindowViewRequests detached(*context, session->services());
    EXPECT_FALSE(detached.Viw_CancelTwoPointMode());
    EXPECT_EQ(detached.motion(), nullptr);
    EXPECT_FALSE(detached.walkRecording());
    EXPECT_FALSE(detached.walkPlayback());
    EXPECT_EQ(detached.walkPalette(), nullptr);
    EXPECT_EQ(detached.walkPlayBoard(), nullptr);
    const sora::ViewPose before = view();
    // Every request that reaches an owner through the drawing area.
    detached.RedrawViewpointMarkers();
    detached.Viw_RefreshViewDialogs();
    detached.Viw_SaveCurrentView();
    detached.Mai_FixedViewChange(3);
    detached.Mai_ViewPointToMenu();
    detached.Viw_FillViewList();
    detached.selectViewListCode(1);
    detached.resetFixedViewList();
    detached.Mai_SetSlider();
    detached.Viw_SetCenterAndUnit();
    detached.ViewWholeScene();
    detached.forgetPanePointer();
    detached.stopRotation();
    detached.WalkThrough_Click();
    detached.ExitWalkThrough_Click();
    detached.Mai_SyncWalkMethod();
    detached.SetStepThreshold(20);
    detached.WalkTurnStepWithDrag();
    detached.PlayWalkStepSound(1, 1500);
    detached.Ply_RecordView();
    detached.Ply_StopPlay();
    detached.StopRegister_Click();
    detached.showWalkPaths();
    detached.walkPathsChanged(true);
    EXPECT_TRUE(views().twoPoint().active()) << "nothing reached the running views";
    expectVec(view().eye, before.eye);
    // 15 is the program state of the walk-through.
    EXPECT_NE(context->g_ProgramState, 15) << "nor the walk-through";
}
