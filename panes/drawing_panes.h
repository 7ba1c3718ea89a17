#pragma once
// The drawing panes together: the four surfaces of the main window, the
// redraw procedures over them, the captions and axis indicators painted
// on each, and the schedule editor's walk path over the orthographic ones. The frame builds one after its panes exist and reaches the redraw
// procedures through it.

#include "panes/path_route_overlay.h"
#include "panes/pane_surface.h"
#include "panes/pane_surface_window.h"
#include "panes/redraw.h"

#include <array>

namespace sora {

class ProgramContext;

class DrawingPanes {
public:
    /// `surfaces` are panes 0..3 (none null); they and `context` must outlive
    /// the object. Each surface's window paints go to the redraw's paint
    /// handler, and each surface gets the pane labels painter; panes 0..2
    /// the edited walk path's painter.
    DrawingPanes(ProgramContext &context, const std::array<PaneSurface *, 4> &surfaces);

    PaneRedraw &redraw() { return m_redraw; }
    const PaneRedraw &redraw() const { return m_redraw; }
    PaneSurfaceWindow &panes() { return m_panes; }
    PaneSurface &surface(int pane) const { return m_panes.surface(pane); }

    /// The edited walk path over panes 0..2; the composition connects its hook.
    PathRouteOverlay &route() { return m_route; }

    /// Adds `painter` at `order` (OverlayOrder) to all four surfaces.
    void addOverlayPainter(const OverlayPainter &painter, int order);

private:
    PaneSurfaceWindow m_panes;
    PaneRedraw m_redraw;
    PathRouteOverlay m_route;
};

} // namespace sora
