#pragma once
// Where the four drawing panes go for a pane layout, worked out from the size
// of the drawing area and the splitter's bar cross. Pure geometry: no widgets.

#include <QRect>
#include <QSize>

#include <array>

namespace sora {

/// Pane layouts: 0 front only, 1 side only, 2 top only, 3 perspective only,
/// 4 four panes, 5 top view and perspective.
inline constexpr int PaneLayoutCount = 6;
/// The layout used when a stored layout is out of range.
inline constexpr int DefaultPaneLayout = 5;

/// The layout itself when it is 0..5, otherwise the default layout.
int ValidPaneLayout(int layout);

/// The splitter mode of a layout: 1 one pane, 2 two panes side by side
/// (vertical bar only), 4 four panes (both bars).
int PaneModeOf(int layout);

/// The rectangles (relative to the drawing area) and visibility of panes
/// 0 front, 1 side, 2 top, 3 perspective.
struct PanePlacement {
    std::array<QRect, 4> rects{};
    std::array<bool, 4> visible{};
};

/// Places the panes of `layout` in an area of `size` with the vertical bar at
/// `crossX` and the horizontal bar at `crossY`; a bar at p covers
/// p - barHalfWidth .. p + barHalfWidth. Negative widths and heights become 0.
/// Four panes: top view top left, perspective top right, front view bottom
/// left, side view bottom right. Two panes: top view left, perspective right;
/// the hidden front and side panes get the rectangles of the top and
/// perspective panes. One pane: the pane fills the area; the others are
/// hidden with empty rectangles.
PanePlacement PlacePanes(int layout, QSize size, int crossX, int crossY, int barHalfWidth);

/// The perspective pane's size as it is recorded ("PerseWidth",
/// "PerseHeight"): in a single-pane layout the whole area (whichever pane is
/// shown), otherwise the pane right of the vertical bar (above the horizontal
/// bar in four panes). Not clamped: a cross at the edge may give less than 0.
QSize PerspectivePaneSize(int layout, QSize size, int crossX, int crossY, int barHalfWidth);

} // namespace sora
