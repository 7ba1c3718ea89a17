// The walk session's share for the on-screen joystick and the game controller: its objects and the hooks they answer.

#include "walk_session.h"

#include "frame/session/drawing_area_session.h"
#include "views/walk_aims.h"
#include "views/walk_hooks.h"
#include "views/walk_joystick.h"
#include "views/walk_palette.h"
#include "qvi.h"

#include <memory>

namespace sora {

void WalkSession::connectJoystick()
{
    WalkJoystickHooks h(m_area.requests());
    h.Mai_LookSelectDirection = [this](int direction) {
        if (m_aims)
            m_aims->Mai_LookSelectDirection(direction);
    };
    m_joystick = std::make_shared<WalkJoystick>(m_c, motion(), *m_state, std::move(h));
    WalkJoystick &joystick = *m_joystick;

    // The start reads the settings once the controllers can be asked, which
    // is after the window is up: the start does not wait for SDL.
    m_subsystemHooks.Mai_ReadJoystickSettings = [weak = std::weak_ptr<WalkJoystick>(m_joystick)] {
        Qvi_AfterJoystickStarted([weak] {
            if (const auto joystick = weak.lock())
                joystick->Mai_ReadJoystickSettings();
        });
    };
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
