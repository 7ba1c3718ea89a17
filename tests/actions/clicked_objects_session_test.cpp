// Clicks on the walk-through sample in the running program: a click on the
// gate swings it and, along its route, opens the garage door; a second
// click on a running action stops it; the pointer tells over which parts a
// click would act; walking into the hall lights its lamp through the hall's
// sensor, and leaving the walk-through puts the lamp out again. The mouse
// events come from the perspective pane, the motion from the main timer
// against a stepped engine clock.

#include "walk_house_session.h"

#include "engine_reads.h"

#include "actions/clicked_objects.h"
#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/walk_session.h"
#include "panes/pane_surface.h"
#include "qvi.h"

namespace {

using sora::test::partAt;

class ClickedObjectsSession : public WalkHouseSession {
protected:
    void SetUp() override
    {
        WalkHouseSession::SetUp();
        ASSERT_TRUE(startOnSample());
        ASSERT_TRUE(waitFor([this] { return window().drawAreaPicture(3)->width() > 100; }));
        gate = partAt(QStringLiteral("塀/門扉"));
        garage = partAt(QStringLiteral("車庫扉"));
        lamp = partAt(QStringLiteral("１階/ホール照明"));
        ASSERT_GE(gate, 0);
        ASSERT_GE(garage, 0);
        ASSERT_GE(lamp, 0);
        ASSERT_TRUE(window().commands().run(QStringLiteral("StartWalkThrough")));
        ASSERT_EQ(context->g_ProgramState, 15);
        context->environment.g_WalkOperateMode = 0;
        context->environment.g_WalkClickMode = 1;
        // The walk-through's own glide to eye height ends first.
        for (int i = 0; i < 4 && timer().motion().WarpInProgress != 0; ++i)
            tick(1.5);
        ASSERT_EQ(timer().motion().WarpInProgress, 0);
    }

    sora::MainTimer &timer() { return session->lifecycle().mainTimer(); }
    sora::PaneSurface &pers() { return *window().drawAreaPicture(3); }
    sora::ClickedObjects &clicks() { return session->drawingArea().walk().clicks(); }

    /// Stands the eye at `eye` (metres) looking along `direction`.
    static void look(Vector3 eye, Vector3 direction)
    {
        sora::ViewPose p;
        p.readFromEngine(0, 0);
        p.eye = {eye.x * 1000, eye.y * 1000, eye.z * 1000};
        p.direction = direction;
        p.writeToEngine(0, 0);
    }
    QPointF pixel(Vector3 metres)
    {
        Vector3 world{metres.x * 1000, metres.y * 1000, metres.z * 1000};
        int x = 0, y = 0;
        EXPECT_EQ(Qvi_GetPosInWindow(3, world, x, y), 0);
        return QPointF(x, y);
    }
    void click(QPointF p)
    {
        const float x = float(p.x()), y = float(p.y());
        emit pers().mousePressed(3, sora::PaneInput::LeftButton, 0, x, y);
        emit pers().mouseReleased(3, sora::PaneInput::LeftButton, 0, x, y);
    }
    void tick(double seconds)
    {
        now += seconds;
        timer().MainTimer_Timer();
    }
    static bool shown(int part)
    {
        int displayed = -1;
        Qvi_GetPartsDisp(part, displayed);
        return displayed == 1;
    }

    int gate = -1, garage = -1, lamp = -1;
};

TEST_F(ClickedObjectsSession, TheGatesClickSwingsItAndOpensTheGarageAlongItsRoute)
{
    // East of the gate, outside the garden, looking west at the leaf's face.
    look({5, -7.54f, 1.35f}, {-1, 0, -0.2f});
    const QPointF leaf = pixel({1.45f, -7.54f, 0.35f});
    EXPECT_TRUE(clicks().HasClickableAction(float(leaf.x()), float(leaf.y())));
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(gate), 0);
    EXPECT_EQ(Qvi_GetActionStatus(garage), 0);

    click(leaf);
    tick(0.1);
    EXPECT_EQ(Qvi_GetActionStatus(gate), 1);
    EXPECT_EQ(Qvi_GetActionStatus(garage), 1);
    EXPECT_GE(context->state.ActionInProgress, 1);

    // A second click while the gate swings stops it.
    click(leaf);
    tick(0.1);
    EXPECT_NE(Qvi_GetActionStatus(gate), 1);
}

TEST_F(ClickedObjectsSession, ThePointerOverTheLawnSaysAClickWouldNotAct)
{
    look({0, -3, 1.5f}, {0, 0.3f, -1});
    const QPointF lawn = pixel({0, -1.5f, -0.15f});
    EXPECT_FALSE(clicks().HasClickableAction(float(lawn.x()), float(lawn.y())));
    click(lawn);
    tick(0.1);
    EXPECT_EQ(context->state.ActionInProgress, 0);
}

TEST_F(ClickedObjectsSession, WalkingIntoTheHallLightsItsLampUntilTheWalkThroughEnds)
{
    ASSERT_FALSE(shown(lamp));
    EXPECT_EQ(context->state.g_CurrentLevel, 0);
    look({2.05f, -4.5f, 1.5f}, {0, 1, 0}); // outside, on the path
    tick(0.1);
    tick(0.1);
    EXPECT_FALSE(shown(lamp));
    look({2.05f, -1.6f, 1.5f}, {0, 1, 0}); // in the hall
    tick(0.1);
    EXPECT_TRUE(shown(lamp));

    ASSERT_TRUE(window().commands().run(QStringLiteral("StopWalkThrough")));
    EXPECT_FALSE(shown(lamp));
}

} // namespace
