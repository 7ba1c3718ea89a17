/*
 * Draws the route being edited over an orthographic pane and keeps no copy of it. Each paint asks
 * the editing callback for the current route, strokes its curves and then lays the point marks on
 * top, while painter() hands out the same step as a callable.
 */
#include "profiles/sweep_route_overlay.h"

#include "profiles/sweep_route_editing.h"

#include <QPainter>
#include <QPen>

namespace sora {

namespace {

void paintMark(QPainter &painter, const RouteMark &mark, const QColor &colour)
{
    const QPointF c = mark.at;
    if (mark.smooth) {
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, 2, 2);
        painter.drawEllipse(c, 3, 3);
    } else {
        painter.setPen(QPen(colour, 2));
        painter.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
        painter.drawLine(c + QPointF(-3, 3), c + QPointF(3, -3));
    }
}

} // namespace

void SweepRouteOverlay::paint(QPainter &painter, int pane) const
{
    // An empty callback must be caught here, since calling an empty std::function throws.
    if (pane < 0 || pane > 2 || !editing)
        return;
    const SweepRouteEditing *route = editing();
    if (!route)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(RouteColour(), 1));
    for (const std::vector<QPointF> &line : route->curves(pane))
        painter.drawPolyline(line.data(), int(line.size()));
    for (const RouteMark &mark : route->marks(pane)) {
        paintMark(painter, mark, mark.selected ? SelectedRoutePointColour() : RouteColour());
        // The 10 by 10 square is centred on the selected point and left out while PointInserted is
        // set.
        if (mark.selected && !route->PointInserted) {
            painter.setPen(QPen(RouteSelectionMarkColour(), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(mark.at - QPointF(5, 5), QSizeF(10, 10)));
        }
    }
    painter.restore();
}

OverlayPainter SweepRouteOverlay::painter() const
{
    // The callable holds this, so the overlay must outlive it and stay at its address.
    return [this](QPainter &painter, int pane) { paint(painter, pane); };
}

} // namespace sora
