#pragma once
// The band a creation drags in an orthographic pane: its corners in the
// scene, the outline drawn over the pane (a wall's footprint, a box, an
// ellipse or a regular polygon inscribed in it) and what the status bar
// says about it while it is dragged.

#include "shapes/creation_kinds.h"

#include "qvi.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <vector>

class QPainter;

namespace sora {

/// The two axes of orthographic pane 0..2 in the order the new shape is
/// sized by them, and the axis the pane looks along: front x, z (depth y);
/// side z, y (depth x); top x, y (depth z).
struct CreationPaneAxes {
    int a = 0, b = 1, depth = 2;
};
CreationPaneAxes PaneCreationAxes(int pane);

/// The two axes the status bar measures the band in: front x and z, side
/// y and z, top x and y (first, second).
CreationPaneAxes PaneStatusAxes(int pane);

/// What is drawn of the band now.
enum class OutlineShape : int {
    None = -1,   ///< the band is degenerate: nothing is drawn
    Segment = 0, ///< a line from point 0 to point 1
    Box = 1,     ///< corners point 0 and point 1
    Ellipse = 2, ///< around point 0 with `radius` and `aspect`
    Polygon = 3, ///< the points in order, closed when there are 3 or more
};

struct BandOutline {
    OutlineShape shape = OutlineShape::None;
    std::vector<QPoint> points;
    /// Ellipse: the longer semi-axis in pixels and the ratio of the vertical
    /// semi-axis to the horizontal one.
    double radius = 0;
    double aspect = 0;
};

/// The outline of a band from window position `p` (start corner) to `q`
/// (end corner) of pane `pane`: a wall footprint is the segment widened by
/// `wallHalfWidth` pixels to each side, an ellipse or a polygon of `sides`
/// corners is inscribed in the rectangle of p and q (the side pane's
/// polygon starts a quarter turn later). Degenerate bands give None.
BandOutline MakeBandOutline(BandKind kind, int sides, int pane, QPoint p, QPoint q, double wallHalfWidth);

/// The colour the band is drawn in (red 80, green 160, blue 160).
QColor BandColour();
/// Paints the outline with a one-pixel pen of BandColour.
void PaintBandOutline(QPainter &painter, const BandOutline &outline);

/// Mdl_SquareRect: moves `end` so that the band becomes a square in the
/// pane's status axes: the shorter side grows to the longer one, keeping the
/// drag direction (a side of no length grows towards the negative axis).
void Mdl_SquareRect(int pane, const Vector3 &start, Vector3 &end);

/// "始点位置（x , y , z)" of the start corner; the coordinate along the
/// pane's depth is that of `basePoint`.
QString StartPointStatusText(int pane, const Vector3 &start, const Vector3 &basePoint, const QString &lengthFormat);

/// The drag's read-out: the end corner's two coordinates, the band's width
/// and height, its area in ㎡ and 坪 and its diagonal, every number in
/// `lengthFormat` and the lengths in display unit `unitCode`.
QString RectStatusText(int pane, const Vector3 &start, const Vector3 &end, int unitCode, const QString &lengthFormat);

} // namespace sora
