// The walk-through in the running program: the start-up's eye height and
// threshold units, entering and leaving through the menu, the methods
// changing the eye height, the custom method's row kept over a restart,
// hidden parts staying hidden after the walk, a held walk key walking, the
// mouse walk following the pane's drag, leaving a click-to-walk glide, and
// leaving stopping the part actions that play.

#include "running_session.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/main_timer.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_session.h"
#include "frame/session/walk_session.h"
#include "frame/status/status_bar.h"
#include "views/walk_state.h"

namespace {

// Runs the walk-through inside a started program and checks what it leaves in the engine, the
// program context, the motion state and the menus. A test starts the session, mostly through
// startWalkable(), then runs menu commands by id or calls the main timer's tick itself. Glides and
// held keys are imitated by writing the motion state that the timer and the leave command work on.
// The accessors reach through the session, so they are used after the start, while settings that
// the start-up reads must be written before it.
class WalkSessionTest : public RunningSession {
protected:
    void startWalkable()
    {
        // A failed ASSERT returns from this helper alone, not from the test that called it; the
        // test goes on and fails later.
        ASSERT_TRUE(start());
        // A document is open in normal use: the walk-through menu is enabled then.
        window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
    }
    sora::DrawingAreaSession &area() { return session->drawingArea(); }
    sora::WalkSession &walk() { return area().walk(); }
    sora::MotionState &motion() { return session->lifecycle().mainTimer().motion(); }
    bool run(const QString &id) { return window().commands().run(id); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    // The engine holds the eye height in display units, so the tests compare it with ToDisplayUnit
    // of a value in millimetres.
    static float tall()
    {
        float t = 0;
        Qvi_GetTall(t);
        return t;
    }
    static sora::ViewPose view()
    {
        sora::ViewPose v;
        v.readFromEngine();
        return v;
    }
    static void setView(Vector3 eye, Vector3 direction)
    {
        // The present pose is read first so that what the test does not set, beyond eye and
        // direction, goes back to the engine unchanged.
        sora::ViewPose v = view();
        v.eye = eye;
        v.direction = direction;
        v.writeToEngine();
    }
};

TEST_F(WalkSessionTest, StartUpGivesTheEngineEyeHeightAndThresholdInMillimetres)
{
    setUserInt("Environment", "Tall", 1600);
    setUserInt("Environment", "Threshold", 300);
    ASSERT_TRUE(start());
    EXPECT_FLOAT_EQ(tall(), sora::ToDisplayUnit(1600));
    float threshold = 0;
    Qvi_GetThreshold(threshold);
    EXPECT_FLOAT_EQ(threshold, sora::ToDisplayUnit(300));
    EXPECT_FLOAT_EQ(context->g_WalkCtl.WalkingSpeed, -500);
}

TEST_F(WalkSessionTest, TheMenuEntersAndLeavesTheWalkThrough)
{
    startWalkable();
    ASSERT_TRUE(run(QStringLiteral("StartWalkThrough")));
    EXPECT_EQ(context->g_ProgramState, 15);
    EXPECT_EQ(area().palette().paletteType(), 4);
    // The entry glide is already marked as running here. Leaving sets -1, and tests that need to
    // walk at once set 0.
    EXPECT_EQ(motion().WarpInProgress, 1);

    ASSERT_TRUE(run(QStringLiteral("StopWalkThrough")));
    EXPECT_NE(context->g_ProgramState, 15);
    EXPECT_NE(area().palette().paletteType(), 4);
    EXPECT_EQ(motion().WarpInProgress, -1);
}

TEST_F(WalkSessionTest, TheWalksStartMessageGoesWithTheWalk)
{
    startWalkable();
    ASSERT_TRUE(run(QStringLiteral("StartWalkThrough")));
    EXPECT_EQ(message(), QStringLiteral("ウォークスルーを開始します"));
    ASSERT_TRUE(run(QStringLiteral("StopWalkThrough")));
    EXPECT_EQ(message(), QString());

    // A perspective drag mode that ends the walk says what it does.
    ASSERT_TRUE(run(QStringLiteral("StartWalkThrough")));
    // The walk ends here without StopWalkThrough, so the message must be the drag mode's own and
    // not the empty text that a plain leave gives.
    ASSERT_TRUE(run(sora::commandId(QStringLiteral("PerspectiveViewChange"), 3)));
    EXPECT_NE(context->g_ProgramState, 15);
    EXPECT_EQ(message(), QStringLiteral("マウスドラッグで注視点を中心に回転します"));
}

TEST_F(WalkSessionTest, LeavingDuringAClickToWalkGlideTakesNoSecondStep)
{
    startWalkable();
    run(QStringLiteral("StartWalkThrough"));
    // Set by hand in place of a click in the pane: a second step is now waiting, and leaving has
    // to cancel it.
    motion().WarpFollowUp = 1;
    run(QStringLiteral("StopWalkThrough"));
    EXPECT_EQ(motion().WarpFollowUp, 0);
}

TEST_F(WalkSessionTest, MethodsChangeTheEyeHeightAndTheSpeedMenuTheSpeed)
{
    startWalkable();
    run(QStringLiteral("StartWalkThrough"));
    ASSERT_TRUE(run(sora::commandId(QStringLiteral("MethodCheck"), 1))); // barrier-free: 1000 mm
    EXPECT_NEAR(tall(), sora::ToDisplayUnit(1000), 0.5);
    // Neither -1 is an expected value, so a getter that fills in nothing cannot pass.
    int wall = -1, height = -1;
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(height, 1);
    run(sora::commandId(QStringLiteral("MethodCheck"), 2)); // fly-through: the engine flies
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(height, 0);
    EXPECT_NEAR(tall(), sora::ToDisplayUnit(5000), 0.5);
    // The methods exclude each other in the menu: choosing 2 must also take the check mark off 1,
    // chosen before.
    EXPECT_TRUE(window().commands().find(sora::commandId(QStringLiteral("MethodCheck"), 2))->isChecked());
    EXPECT_FALSE(window().commands().find(sora::commandId(QStringLiteral("MethodCheck"), 1))->isChecked());

    run(sora::commandId(QStringLiteral("SpeedSelectMenu"), 1));
    // The start-up speed is -500, so -1000 shows that the menu entry took effect; the caption
    // shows this speed as 10.
    EXPECT_FLOAT_EQ(context->g_WalkCtl.WalkingSpeed, -1000);
    EXPECT_EQ(window().commands().find(QStringLiteral("SpeedMenu"))->caption(), QStringLiteral("速度(10) (&V)"));
}

TEST_F(WalkSessionTest, TheCustomMethodsRowSurvivesARestart)
{
    startWalkable();
    // The four values, in the order Tall, Look, Fovy, Threshold, all differ, so two columns
    // swapped in saving or loading would show.
    walk().state().WalkParamTable[5] = sora::WalkParam{1234, -15, 70, 22};
    // The answer is queued before the command runs, because quitting asks its question while run()
    // is still under way.
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // "終了します。よろしいですか？"
    ASSERT_TRUE(run(QStringLiteral("QuitMenu")));
    endSession();

    // A fresh context replaces the first run's, so the row can come back only from what was
    // stored. The old session has to end first, since this assignment destroys the context it
    // worked with, and setProgram() must follow before the new start.
    context = std::make_unique<sora::ProgramContext>();
    sora::setProgram(context.get());
    ASSERT_TRUE(start());
    const sora::WalkParam &row = walk().state().WalkParamTable[5];
    EXPECT_FLOAT_EQ(row.Tall, 1234);
    EXPECT_FLOAT_EQ(row.Look, -15);
    EXPECT_FLOAT_EQ(row.Fovy, 70);
    EXPECT_FLOAT_EQ(row.Threshold, 22);
    // Reads the stored setting itself, under the key as it is spelled there.
    EXPECT_EQ(userInt("WalkParam", "Heiht"), 1234);
}

TEST_F(WalkSessionTest, PartsTheUserHidStayHiddenAfterTheWalk)
{
    startWalkable();
    const int part = Qvi_CreateChildParts(0);
    // Hidden before the walk starts, so a leave that simply showed the parts again would turn this
    // to 1.
    Qvi_SetPartsDisp(part, 0);
    run(QStringLiteral("StartWalkThrough"));
    run(QStringLiteral("StopWalkThrough"));
    int shown = -1;
    Qvi_GetPartsDisp(part, shown);
    EXPECT_EQ(shown, 0);
}

// A door a click set swinging during the walk stops when the user leaves.
TEST_F(WalkSessionTest, LeavingStopsThePartActionsThatArePlaying)
{
    startWalkable();
    const int door = cubePart();
    // The action is defined on the model group, but it is queued and its status is read by part.
    const int group = Qvi_GetPartsModelIndex(door);
    ASSERT_EQ(Qvi_CreateNewAction(group), 0);
    Qvi_SetActionNum(group, 2);
    Qvi_SetActionOffset(group, 1, 1.0f, {0, 0, 0}, {0, 0, 90}, {1, 1, 1});
    Qvi_SetActionType(group, 2, 0); // there and back until stopped
    ASSERT_TRUE(run(QStringLiteral("StartWalkThrough")));
    ASSERT_EQ(Qvi_QueAction(door), 0);
    // Without this check the 0 after leaving could mean that the action never started. As it
    // swings until stopped, it cannot reach 0 by simply running out.
    ASSERT_EQ(Qvi_GetActionStatus(door), 1);

    ASSERT_TRUE(run(QStringLiteral("StopWalkThrough")));
    EXPECT_EQ(Qvi_GetActionStatus(door), 0);
}

TEST_F(WalkSessionTest, AHeldWalkKeyWalksForwardOnTheTimersTicks)
{
    startWalkable();
    run(QStringLiteral("StartWalkThrough"));
    motion().WarpInProgress = 0; // the entry glide is over
    // Looking along +y from x 0, a step forward raises y and leaves x at 0, which is what the
    // checks below read.
    setView({0, 0, 1500}, {0, 1, 0});
    motion().WalkKeyCode = 2; // Up
    // One tick is called directly, so the test does not depend on when the real timer fires.
    session->lifecycle().mainTimer().MainTimer_Timer();
    motion().WalkKeyCode = -1;
    EXPECT_GT(view().eye.y, 0);
    EXPECT_FLOAT_EQ(view().eye.x, 0);
}

TEST_F(WalkSessionTest, TheMouseWalkFollowsTheDragInThePerspectivePane)
{
    startWalkable();
    run(QStringLiteral("StartWalkThrough"));
    motion().WarpInProgress = 0;
    setView({0, 0, 1500}, {0, 1, 0});
    bool dragging = false;
    float pressY = 0, currentY = 0;
    // The callback runs while the button is still down. It copies the drag state out because the
    // release changes it, and the walk's tick must also fall inside the drag. Here the pointer is
    // at 40 after a press at 100, 60 above it, which walks forward.
    drag(3, {100, 100}, {100, 40}, [&] {
        dragging = motion().DrawAreaDragState == -2 && motion().g_DragRedrawPane == 3;
        pressY = motion().pressY;
        currentY = motion().currentY;
        session->lifecycle().mainTimer().MainTimer_Timer(); // the timer walks: mouse above the press is forward
    });
    EXPECT_TRUE(dragging);
    EXPECT_FLOAT_EQ(pressY, 100);
    EXPECT_FLOAT_EQ(currentY, 40);
    EXPECT_GT(view().eye.y, 0);
    EXPECT_NE(motion().DrawAreaDragState, -2); // released: no more walking
}

} // namespace
