// The walk session's share for the on-screen joystick and the game controller: its objects and the hooks they answer.

#include "walk_session.h"

#include "core/basics/call_hook.h"
#include "core/basics/view_pose.h"
#include "frame/session/main_window_services.h"
#include "views/walk_aims.h"
#include "views/walk_hooks.h"
#include "views/walk_joystick.h"
#include "views/walk_palette.h"

namespace sora {

void WalkSession::connectJoystick()
{
    WalkJoystickHooks h;
    h.WalkTurnStepWithDrag = [this] { callHook(m_timerHooks.WalkTurnStepWithDrag); };
    h.PlayWalkStepSound = [this](int result, float eyeHeight) {
        callHook(m_timerHooks.PlayWalkStepSound, result, eyeHeight);
    };
    h.Mai_LookSelectDirection = [this](int direction) {
        if (m_aims)
            m_aims->Mai_LookSelectDirection(direction);
    };
    h.walkAlong = [](ViewPose &view, float turn, float advance) { return view.walkAlong(0, turn, advance); };
    h.playbackRunning = [this] { return m_hooks->playbackRunning && m_hooks->playbackRunning(); };
    h.Ply_StopPlay = [this] { callHook(m_hooks->Ply_StopPlay); };
    h.enableWalkUndo = [this] { m_services.setMenuEnabled(QStringLiteral("WalkUndoMenu"), true); };
    h.palette = [this] { return m_paletteView; };
    m_joystick = std::make_shared<WalkJoystick>(m_c, motion(), *m_state, std::move(h));
    WalkJoystick &joystick = *m_joystick;

    m_subsystemHooks.Mai_ReadJoystickSettings = [&joystick] { joystick.Mai_ReadJoystickSettings(); };
    m_timerHooks.ReleaseJoyButtons = [&joystick](int how) { joystick.Mai_ReleaseWalkJoyBtn(how); };
    m_timerHooks.Mai_DealWithJoystick = [&joystick](bool &redraw) { redraw = joystick.Mai_DealWithJoystick(); };

    if (m_palette) {
        WalkPaletteHooks &palette = m_palette->hooks();
        palette.WalkJoyBtn_MouseDown = [&joystick](int i, float x, float y) { joystick.WalkJoyBtn_MouseDown(i, x, y); };
        palette.WalkJoyBtn_MouseMove = [&joystick](int i, float x, float y) { joystick.WalkJoyBtn_MouseMove(i, x, y); };
        palette.WalkJoyBtn_MouseUp = [&joystick](int i) { joystick.WalkJoyBtn_MouseUp(i); };
    }
}

} // namespace sora
