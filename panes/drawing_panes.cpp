/*
 * Wires the four pane surfaces to the shared redraw object and registers the overlay painters,
 * whose order value accompanies each registration. The redraw object is built on the pane window,
 * so that member has to be declared before it.
 */
#include "drawing_panes.h"

#include "panes/pane_overlays.h"

namespace sora {

DrawingPanes::DrawingPanes(ProgramContext &context, const std::array<PaneSurface *, 4> &surfaces)
    : m_panes(surfaces)
    , m_redraw(context, m_panes)
{
    const OverlayPainter labels = PaneLabelsPainter(context, m_panes);
    for (PaneSurface *surface : surfaces) {
        QObject::connect(surface, &PaneSurface::exposed, &m_redraw, &PaneRedraw::DrawAreaPicture_Paint);
        surface->addOverlayPainter(labels, OverlayOrder::Labels);
    }
    // Stops before pane 3, so the perspective pane gets no path.
    for (int pane = 0; pane < 3; ++pane)
        m_panes.surface(pane).addOverlayPainter(m_route.painter(), OverlayOrder::Paths);
}

void DrawingPanes::addOverlayPainter(const OverlayPainter &painter, int order)
{
    for (int pane = 0; pane < 4; ++pane)
        m_panes.surface(pane).addOverlayPainter(painter, order);
}

} // namespace sora
