#pragma once
// A sweep's route over the orthographic panes while it is edited: its curves
// and point marks in (160, 160, 80), the selected point's mark in
// (160, 80, 160) and the selection's square in (0, 240, 240). Painted from
// the editing state at every paint of a pane (OverlayOrder::Paths), as the
// walk path is, so a drag, an insertion or a redraw never leaves a stray or
// a missing mark behind.

#include "panes/pane_surface.h"

#include <QColor>

#include <functional>

class QPainter;

namespace sora {

class SweepRouteEditing;

inline QColor RouteColour() { return QColor(160, 160, 80); }
inline QColor SelectedRoutePointColour() { return QColor(160, 80, 160); }
inline QColor RouteSelectionMarkColour() { return QColor(0, 240, 240); }

class SweepRouteOverlay {
public:
    /// The route being edited, null while no route is edited (g_PathEditMode
    /// other than 1).
    std::function<const SweepRouteEditing *()> editing;

    /// The overlay step of pane `pane`: nothing in the perspective pane.
    void paint(QPainter &painter, int pane) const;
    OverlayPainter painter() const;
};

} // namespace sora
