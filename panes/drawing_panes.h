#pragma once
// The drawing panes together: the four surfaces of the main window, the
// redraw procedures over them and the captions and axis indicators painted
// on each. The frame builds one after its panes exist and reaches the redraw
// procedures through it.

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
    /// handler, and each surface gets the pane labels painter.
    DrawingPanes(ProgramContext &context, const std::array<PaneSurface *, 4> &surfaces,
                 PaneRedrawHooks hooks = {});

    PaneRedraw &redraw() { return m_redraw; }
    const PaneRedraw &redraw() const { return m_redraw; }
    PaneSurfaceWindow &panes() { return m_panes; }
    PaneSurface &surface(int pane) const { return m_panes.surface(pane); }

    /// Adds `painter` at `order` (OverlayOrder) to all four surfaces.
    void addOverlayPainter(const OverlayPainter &painter, int order);

private:
    PaneSurfaceWindow m_panes;
    PaneRedraw m_redraw;
};

} // namespace sora
