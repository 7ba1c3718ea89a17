#pragma once
// The walk path that the schedule editor edits, drawn over the orthographic
// panes (0 front, 1 side, 2 top) while its "軌跡表示" is on: a polyline in
// (160, 160, 80) through the points the editor works out for each pane. It
// is an overlay painted from the editor's state at every paint of the pane
// (OverlayOrder::Paths), so a dragged key moves it at the next paint and it
// is gone once the display is off or the editor has closed.

#include "panes/pane_surface.h"

#include <QColor>
#include <QPoint>

#include <functional>
#include <vector>

class QPainter;

namespace sora {

/// The colour of the edited walk path over the panes.
inline QColor PathRouteColour() { return QColor(160, 160, 80); }

/// What the overlay asks of the schedule editor; empty draws nothing.
struct PathRouteOverlayHooks {
    /// The edited path's polyline in pane `pane`'s pixels; empty while the
    /// editor is closed or its route display is off.
    std::function<std::vector<QPoint>(int pane)> routePolyline;
};

class PathRouteOverlay {
public:
    PathRouteOverlayHooks &hooks() { return m_hooks; }

    /// The overlay step of pane `pane`: the polyline the editor gives, when
    /// it has two points or more; nothing in the perspective pane.
    void paint(QPainter &painter, int pane) const;
    /// The painter to add to the surfaces of panes 0..2.
    OverlayPainter painter() const;

private:
    PathRouteOverlayHooks m_hooks;
};

} // namespace sora
