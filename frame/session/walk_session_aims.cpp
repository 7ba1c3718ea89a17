// The walk session's share for the camera aims and click-to-walk: its objects and the hooks they answer.

#include "walk_session.h"

#include "actions/clicked_objects.h"
#include "core/lifecycle/main_timer.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/view_operations_session.h"
#include "panes/mouse_dispatch.h"
#include "panes/view_operations.h"
#include "views/walk_aims.h"
#include "views/walk_palette_view.h"

namespace sora {

void WalkSession::connectAims()
{
    WalkAimHooks h(m_area.requests());
    // The aims look at the press of the click: a click that does not move
    // and a double-click both end where they were pressed.
    h.mousePoint = [this] {
        const DrawAreaDragState &s = m_area.mouse().state();
        return QPointF(s.PressX, s.PressY);
    };
    h.setSliderText = [this](int k, const QString &text) {
        if (m_paletteView)
            m_paletteView->setSliderText(k, text);
    };
    h.dialogParent = [this] { return static_cast<QWidget *>(&m_window); };
    m_aims = std::make_shared<WalkAims>(m_c, std::move(h));

    DrawAreaMouseHooks &mouse = m_area.mouse().hooks();
    mouse.Mai_LookDirection = [this](float x, float y, float pressX, float pressY) {
        return m_aims->Mai_LookDirection(x, y, pressX, pressY);
    };
    mouse.Mai_SetSelectPartsDirection = [this] { m_aims->Mai_SetSelectPartsDirection(); };

    ViewOperationHooks &views = m_area.views().operations().hooks();
    views.Mai_WalkToClickedPoint = [this] { m_aims->Mai_WalkToClickedPoint(); };

    m_timerHooks.ContinueClickWalk = [this] { m_aims->ContinueClickWalk(); };
}

void WalkSession::connectClicks()
{
    m_clicks = std::make_shared<ClickedObjects>(m_c, *m_aims, *m_recorder);
    DrawAreaMouseHooks &mouse = m_area.mouse().hooks();
    mouse.HasClickableAction = [this](float x, float y) { return m_clicks->HasClickableAction(x, y); };
}

} // namespace sora
