#include "walk_joystick.h"

#include "core/basics/call_hook.h"
#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_palette_view.h"
#include "views/walk_state.h"

#include <cmath>

namespace sora {

namespace {

/// Rounds to a whole number, halves to the even one.
int roundEven(double v) { return int(std::nearbyint(v)); }

int sign(float v) { return (v > 0) - (v < 0); }

// The controller's step: the stick's reading times this, squared.
constexpr float StickScale = 30;
/// A shaped deflection above this walks or turns.
constexpr float StickThreshold = 50;
/// What a held turn button adds to the turn.
constexpr float ButtonTurn = 500;
/// The tilt's step per tick and its limit, degrees.
constexpr float PanStep = 5;
constexpr float PanLimit = 85;

// The values of g_JoystickButtons the walk compares.
constexpr int ButtonUp = 2, ButtonDown = 3, ButtonLeft = 4, ButtonRight = 5;
// Look directions of the click operation.
constexpr int LookLeft = 0, LookRight = 1, LookDown = 2, LookUp = 3;

} // namespace

WalkJoystick::WalkJoystick(ProgramContext &context, MotionState &motion, WalkState &state, WalkJoystickHooks hooks)
    : m_c(context), m_motion(motion), m_s(state), m_hooks(std::move(hooks))
{
}

StickRegion WalkJoystick::RegionAt(QSize stick, int x, int y)
{
    const int w = stick.width(), h = stick.height();
    const int c = roundEven(w / 3.0);
    const int a = roundEven(2 * h / 9.0), b = roundEven(5 * h / 9.0);
    const int t = roundEven(h / 9.0), m = roundEven(h / 2.0);
    if (x <= c) {
        if (y <= a)
            return {4, 2};
        return y <= b ? StickRegion{12, 3} : StickRegion{14, 4};
    }
    if (x <= 2 * c) {
        if (y <= t)
            return {2, 1};
        return y <= m ? StickRegion{0, 0} : StickRegion{3, 5};
    }
    if (y <= a)
        return {5, 8};
    return y <= b ? StickRegion{13, 7} : StickRegion{15, 6};
}

QString WalkJoystick::buttonPicture(int index, bool pressed, int region)
{
    switch (index) {
    case 1:
        return pressed ? QStringLiteral("bitmap/walkleft2.bmp") : QStringLiteral("bitmap/walkleft1.bmp");
    case 2:
        return pressed ? QStringLiteral("bitmap/walkright2.bmp") : QStringLiteral("bitmap/walkright1.bmp");
    default:
        return QStringLiteral("bitmap/walkjoy%1.bmp").arg(pressed ? region : 0);
    }
}

void WalkJoystick::showPicture(int index, const QString &relPath)
{
    if (WalkPaletteView *view = m_hooks.program().views().walkPalette())
        view->setJoyButtonPicture(index, relPath);
}

// ---------------------------------------------------------------- game controller

void WalkJoystick::Mai_ReadJoystickSettings()
{
    m_motion.g_JoystickMode = ReadJoystickSettings(m_s.g_JoystickButtons, m_s.g_JoystickHatSwitch);
}

bool WalkJoystick::Mai_DealWithJoystick()
{
    float x = 0, y = 0, z = 0;
    int button = 0;
    Qvi_GetJoystickPos(x, y, z, button);
    if (!m_s.JoystickWalkActive)
        return false;
    ViewPose view;
    view.readFromEngine();

    x *= StickScale;
    y *= StickScale;
    x = -float(sign(x)) * x * x; // to the right is a negative turn
    y = float(sign(y)) * y * y;  // forward (negative) is a negative advance

    // The first of right, left, up and down that is held acts. No button held
    // is code 0, which no stored value stands for.
    const auto held = [&](int which) { return button != 0 && button == m_s.g_JoystickButtons[which]; };
    bool panned = false;
    if (m_c.environment.g_WalkOperateMode == 1) {
        for (const auto &[which, look] :
             {std::pair{ButtonRight, LookRight}, {ButtonLeft, LookLeft}, {ButtonUp, LookUp}, {ButtonDown, LookDown}}) {
            if (held(which)) {
                callHook(m_hooks.Mai_LookSelectDirection, look);
                break;
            }
        }
    } else if (held(ButtonRight)) {
        x -= ButtonTurn;
    } else if (held(ButtonLeft)) {
        x += ButtonTurn;
    } else if (held(ButtonUp) || held(ButtonDown)) {
        float &pan = m_s.WalkPanVertical;
        if (held(ButtonUp) && pan > -PanLimit) {
            pan -= PanStep;
            panned = true;
        } else if (held(ButtonDown) && pan < PanLimit) {
            pan += PanStep;
            panned = true;
        }
        if (panned)
            Qvi_SetPanning(m_s.WalkPanVertical, m_s.WalkPanHorizontal);
    }

    if (std::abs(x) > StickThreshold || std::abs(y) > StickThreshold || panned) {
        m_s.JoystickMoving = true;
        z += 0.5f;
        const int result = m_hooks.program().views().walkAlong(0, view, z * x, z * y);
        m_hooks.program().views().PlayWalkStepSound(result, view.eye.z);
        Qvi_SetDragMode(1);
        return true;
    }
    if (m_s.JoystickMoving) {
        Qvi_SetDragMode(0);
        m_s.JoystickMoving = false;
    }
    return false;
}

// ---------------------------------------------------------------- on-screen joystick

void WalkJoystick::WalkJoyBtn_MouseDown(int index, float x, float y)
{
    if (m_hooks.program().views().walkPlayback())
        m_hooks.program().views().Ply_StopPlay();
    // A step of length zero settles the eye on the floor before the walk.
    ViewPose view;
    view.readFromEngine();
    m_hooks.program().views().walkAlong(0, view, 0, 0);

    m_motion.JoyButtonCode = 0;
    WalkJoyBtn_MouseMove(index, x, y);
    if (m_motion.JoyButtonCode != 0)
        m_c.state.g_CurrentView.readFromEngine(); // what the walk undo puts back
    m_hooks.program().views().WalkTurnStepWithDrag();
    Qvi_SetDragMode(1);
    Qvi_GetCurrentTime(m_motion.JoyPressTime);
    m_motion.JoyButtonReleased = 0;
}

void WalkJoystick::WalkJoyBtn_MouseMove(int index, float x, float y)
{
    if (m_motion.JoyButtonCode == -1)
        return;
    switch (index) {
    case 1:
        showPicture(1, buttonPicture(1, true));
        m_motion.JoyButtonCode = 8;
        break;
    case 2:
        showPicture(2, buttonPicture(2, true));
        m_motion.JoyButtonCode = 9;
        break;
    case 0: {
        const WalkPaletteView *view = m_hooks.program().views().walkPalette();
        if (!view)
            return;
        const StickRegion region = RegionAt(view->joyStickSize(), roundEven(x), roundEven(y));
        if (region.code != m_motion.JoyButtonCode) {
            showPicture(0, buttonPicture(0, true, region.picture));
            m_motion.JoyButtonCode = qint16(region.code);
        }
        break;
    }
    default:
        break;
    }
}

void WalkJoystick::WalkJoyBtn_MouseUp(int index)
{
    double now = 0;
    Qvi_GetCurrentTime(now);
    if (now - m_motion.JoyPressTime > m_motion.JoyHoldTime)
        Mai_ReleaseWalkJoyBtn(index);
    else
        m_motion.JoyButtonReleased = 1; // the main timer lets go once the time has passed
}

void WalkJoystick::Mai_ReleaseWalkJoyBtn(int index)
{
    m_motion.JoyButtonReleased = 0;
    m_motion.JoyButtonCode = -1;
    for (int i = 0; i < 3; ++i) {
        if (index == -1 || index == i)
            showPicture(i, buttonPicture(i, false));
    }
    Qvi_SetDragMode(0);
    m_hooks.program().views().enableWalkUndo();
}

} // namespace sora
