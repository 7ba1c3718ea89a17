/*
 * Draws the editor's polyline over panes 0 to 2, asking the hook for fresh points at each paint.
 */
#include "panes/path_route_overlay.h"

#include <QPainter>
#include <QPen>

namespace sora {

void PathRouteOverlay::paint(QPainter &painter, int pane) const
{
    if (pane < 0 || pane > 2 || !m_hooks.routePolyline)
        return;
    const std::vector<QPoint> line = m_hooks.routePolyline(pane);
    if (line.size() < 2)
        return;
    painter.setPen(QPen(PathRouteColour(), 1));
    painter.drawPolyline(line.data(), int(line.size()));
}

OverlayPainter PathRouteOverlay::painter() const
{
    // The painter holds this object's address, so the overlay must outlive it and stay in place.
    return [this](QPainter &painter, int pane) { paint(painter, pane); };
}

} // namespace sora
