// The walk-through's joysticks in the running program: a game controller
// plugged in before the start is found, walks the view forward and turns it
// on the main timer's ticks once the walk-through is entered; the on-screen
// stick on the walk palette walks while it is held and lets go on release.

#include "running_session.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "engine/platform/virtual_pad.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/palette_session.h"
#include "frame/session/walk_session.h"
#include "views/walk_state.h"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

sora::ViewPose currentView()
{
    sora::ViewPose v;
    v.readFromEngine();
    return v;
}

class WalkJoystickSession : public RunningSession {
protected:
    void SetUp() override
    {
        RunningSession::SetUp();
        ASSERT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
    }
    void TearDown() override
    {
        RunningSession::TearDown();
        m_pad.reset();
    }

    /// Starts the program and enters the walk-through from the walk tab.
    void startWalking()
    {
        ASSERT_TRUE(start());
        window().commands().find(QStringLiteral("WalkThroughMenu"))->setEnabled(true);
        area().palette().Pal_SelectKind(4);
        ASSERT_EQ(context->g_ProgramState, 15);
        // Entering glides the eye to eye height; its last step sets the view,
        // so the sticks are tried once it has ended.
        ASSERT_TRUE(waitFor([&] { return walk().motion().WarpInProgress < 1; })) << "the glide in ends";
    }

    sora::DrawingAreaSession &area() { return session->drawingArea(); }
    sora::WalkSession &walk() { return area().walk(); }

    std::unique_ptr<VirtualPad> m_pad;
};

TEST_F(WalkJoystickSession, ControllerFoundAtStartWalksAndTurnsInTheWalkThrough)
{
    m_pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
    startWalking();
    EXPECT_EQ(walk().motion().g_JoystickMode, 1) << "present, not calibrated";
    EXPECT_TRUE(walk().state().JoystickWalkActive);

    const sora::ViewPose before = currentView();
    m_pad->axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed forward
    ASSERT_TRUE(waitFor([&] {
        const sora::ViewPose now = currentView();
        return std::hypot(now.eye.x - before.eye.x, now.eye.y - before.eye.y) > 100;
    })) << "the main timer's ticks walk";
    const sora::ViewPose walked = currentView();
    const float along = (walked.eye.x - before.eye.x) * before.direction.x +
                        (walked.eye.y - before.eye.y) * before.direction.y;
    EXPECT_GT(along, 0) << "forward, along the line of sight";

    // Outside the click operation the direction pad turns with the walk.
    context->environment.g_WalkOperateMode = 0;
    m_pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    m_pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    const float heading = std::atan2(walked.direction.y, walked.direction.x);
    ASSERT_TRUE(waitFor([&] {
        const sora::ViewPose now = currentView();
        return std::abs(std::atan2(now.direction.y, now.direction.x) - heading) > 0.1;
    })) << "the direction pad turns";
    const sora::ViewPose turned = currentView();
    const float cross = walked.direction.x * turned.direction.y - walked.direction.y * turned.direction.x;
    EXPECT_LT(cross, 0) << "to the right";

    m_pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    ASSERT_TRUE(waitFor([&] { return !walk().state().JoystickMoving; })) << "a quiet tick ends the walk";
    const sora::ViewPose stopped = currentView();
    QTest::qWait(100);
    EXPECT_EQ(currentView().direction.x, stopped.direction.x) << "and nothing moves after it";
}

TEST_F(WalkJoystickSession, OnScreenStickWalksWhileHeld)
{
    startWalking();
    EXPECT_EQ(walk().motion().g_JoystickMode, 0) << "no controller";
    QLabel *stick = window().palettePanel().WalkPalettePanel()->findChild<QLabel *>(QStringLiteral("WalkJoyBtn(0)"));
    ASSERT_NE(stick, nullptr);
    const sora::ViewPose before = currentView();
    QTest::mousePress(stick, Qt::LeftButton, {}, QPoint(stick->width() / 2, 3)); // the top centre: forward
    EXPECT_EQ(walk().motion().JoyButtonCode, 2);
    ASSERT_TRUE(waitFor([&] {
        const sora::ViewPose now = currentView();
        return std::hypot(now.eye.x - before.eye.x, now.eye.y - before.eye.y) > 100;
    })) << "the main timer walks while the stick is held";
    QTest::qWait(20);
    QTest::mouseRelease(stick, Qt::LeftButton, {}, QPoint(stick->width() / 2, 3));
    ASSERT_TRUE(waitFor([&] { return walk().motion().JoyButtonCode == -1; })) << "let go";
    const sora::ViewPose stopped = currentView();
    QTest::qWait(100);
    const sora::ViewPose later = currentView();
    EXPECT_EQ(later.eye.x, stopped.eye.x);
    EXPECT_EQ(later.eye.y, stopped.eye.y);
    EXPECT_TRUE(window().commands().find(QStringLiteral("WalkUndoMenu"))->isEnabled());
}

} // namespace
