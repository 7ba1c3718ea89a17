// The walk session's share for the walk palette's widgets and sliders: its objects and the hooks they answer.

#include "walk_session.h"

#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "frame/keys/main_window_keys.h"
#include "frame/panels/palette_panel.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/keys_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "frame/session/view_operations_session.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "panes/camera_drag.h"
#include "panes/mouse_dispatch.h"
#include "panes/redraw.h"
#include "panes/view_operations.h"
#include "views/walk_palette.h"

#include <QLabel>

namespace sora {

void WalkSession::connectPalette()
{
    MotionState &m = motion();
    WalkSliderHooks sliders(m_area.requests());
    m_palette = std::make_shared<WalkPalette>(*m_window.palettePanel().WalkPalettePanel(), *m_state, m, m_c,
                                              m_area.assets(), WalkPaletteHooks{}, std::move(sliders));
    m_paletteView = m_palette.get();
    WalkPalette &palette = *m_palette;
    m_window.keepWalkPaletteWhole();

    m_subsystemHooks.Mai_InitWalkPalette = [&palette] { palette.Mai_InitWalkPalette(); };

    // The knobs as the main timer's warp and rotation move them.
    m_timerHooks.setWalkSliderTop = [&palette](int k, float top) { palette.setKnobTop(k, top); };
    QLabel *turnPoint = new QLabel(m_window.palettePanel().ExterCtrl());
    turnPoint->setObjectName(QStringLiteral("EnterTurnPoint"));
    turnPoint->setScaledContents(true);
    turnPoint->setPixmap(QPixmap::fromImage(m_area.assets().image(QStringLiteral("bitmap/WALKKURO.bmp"), QSize(5, 11))));
    m_timerHooks.setEnterTurnPointLeft = [turnPoint](int left) { turnPoint->move(left, turnPoint->y()); };

    // The knobs stand where their boxes say once the layout gives the track its ends.
    PaletteKindHooks &kinds = m_area.palette().kindHooks;
    kinds.setWalkSliderLimits = [limits = kinds.setWalkSliderLimits, &palette](float top, float bottom, float range) {
        if (limits)
            limits(top, bottom, range);
        palette.sliders().placeKnobsFromBoxes();
    };

    ViewOperationHooks &ops = m_area.views().operations().hooks();
    ops.setWalkSlider = [&palette](int k, float top, const QString &text) {
        palette.setKnobTop(k, top);
        palette.setSliderText(k, text);
    };
    ops.walkSliderRange = [&m](float &highest, float &lowest) {
        highest = m.g_WalkSliderTop;
        lowest = m.g_WalkSliderBottom;
    };

    // The walk keys share the palette buttons' repeat.
    MainWindowKeys &keys = m_area.keys().windowKeys();
    MainWindowKeyHooks &keyHooks = keys.hooks();
    keyHooks.setSliderTimerEnabled = [&palette, &keys](bool on) { palette.setSliderRepeat(on, keys.walkSliderIndex()); };
    keyHooks.sliderTextFocused = [&palette] { return palette.sliders().WalkSliderTextFocused(); };
}

} // namespace sora
