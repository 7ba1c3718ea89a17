/*
 * Turns the two corners of a dragged band into an outline in window pixels, paints it, and words
 * the status bar text. MakeBandOutline reduces each kind of band to a shape with points, which
 * PaintBandOutline draws without knowing the kind. The square rule and the texts work on scene
 * coordinates instead, and choose their axes by pane through the two axis tables.
 */
#include "shapes/rubber_band.h"

#include "core/basics/display_units.h"
#include "core/basics/number_format.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace sora {

namespace {

// A rounded figure: 33 square metres are shown as 10 tsubo.
constexpr double kSquareMetresPerTsubo = 3.3;

int rounded(double v) { return int(std::lround(v)); }

} // namespace

// Differs from PaneStatusAxes only in the side pane, where a and b are swapped; the depth is the
// same in both. Mixing the two up would exchange Y and Z there.
CreationPaneAxes PaneCreationAxes(int pane)
{
    switch (pane) {
    case 0: return {0, 2, 1};
    case 1: return {2, 1, 0};
    default: return {0, 1, 2};
    }
}

CreationPaneAxes PaneStatusAxes(int pane)
{
    switch (pane) {
    case 0: return {0, 2, 1};
    case 1: return {1, 2, 0};
    default: return {0, 1, 2};
    }
}

BandOutline MakeBandOutline(BandKind kind, int sides, int pane, QPoint p, QPoint q, double wallHalfWidth)
{
    BandOutline outline;
    const double cx = (p.x() + q.x()) * 0.5, cy = (p.y() + q.y()) * 0.5;
    switch (kind) {
    case BandKind::WallFootprint: {
        const double dx = q.x() - p.x(), dy = q.y() - p.y();
        const double length = std::hypot(dx, dy);
        // Without a length there is no direction to divide by, so the shape stays None.
        if (length == 0)
            return outline;
        const double ux = dx / length, uy = dy / length, hw = wallHalfWidth;
        // The corners are offset by the unit normal (uy, -ux) and run round the footprint, so its
        // sides do not cross. From (0,0) to (10,0) with half width 2 they are (0,-2), (10,-2),
        // (10,2) and (0,2).
        outline.points = {{rounded(p.x() + hw * uy), rounded(p.y() - hw * ux)},
                          {rounded(q.x() + hw * uy), rounded(q.y() - hw * ux)},
                          {rounded(q.x() - hw * uy), rounded(q.y() + hw * ux)},
                          {rounded(p.x() - hw * uy), rounded(p.y() + hw * ux)}};
        // A footprint thinner than a pixel is its centre line.
        if (outline.points[0] == outline.points[3])
            outline.points.resize(2);
        // Also holds for the two points of a thin wall: PaintBandOutline draws a two-point polygon
        // as a line.
        outline.shape = OutlineShape::Polygon;
        return outline;
    }
    case BandKind::Rectangle:
        outline.points = {p, q};
        outline.shape = OutlineShape::Box;
        return outline;
    case BandKind::Ellipse: {
        // A flat band has no ellipse, and a zero width would be the divisor of the aspect below; a
        // line from p to q stands in.
        if (p.x() == q.x() || p.y() == q.y()) {
            outline.points = {p, q};
            outline.shape = OutlineShape::Segment;
            return outline;
        }
        const double w = std::abs(p.x() - q.x()), h = std::abs(p.y() - q.y());
        outline.points = {{rounded(cx), rounded(cy)}};
        // A band 20 wide and 40 high gives aspect 2 and radius 20; one 40 wide and 20 high gives
        // aspect 0.5 and the same radius.
        outline.aspect = h / w;
        outline.radius = outline.aspect <= 1 ? w / 2 : h / 2;
        outline.shape = OutlineShape::Ellipse;
        return outline;
    }
    case BandKind::RegularPolygon: {
        // Fewer than three sides are drawn as a triangle.
        const int n = std::max(sides, 3);
        const double w = std::abs(p.x() - q.x()), h = std::abs(p.y() - q.y());
        // The first corner lies at the middle of the right edge, or with the turn at the middle of
        // the lower edge, since y runs down. Four sides in a 20 by 20 band centred on (10,10) give
        // (20,10), (10,20), (0,10) and (10,0) without the turn.
        const double turn = pane == 1 ? std::numbers::pi / 2 : 0.0;
        for (int i = 0; i < n; ++i) {
            const double a = i * 2 * std::numbers::pi / n + turn;
            outline.points.emplace_back(rounded(w * std::cos(a) / 2 + cx), rounded(h * std::sin(a) / 2 + cy));
        }
        outline.shape = OutlineShape::Polygon;
        return outline;
    }
    }
    return outline;
}

QColor BandColour() { return QColor(80, 160, 160); }

void PaintBandOutline(QPainter &painter, const BandOutline &outline)
{
    const std::vector<QPoint> &pts = outline.points;
    // The caller gets its own pen and brush back at the restore below.
    painter.save();
    painter.setPen(QPen(BandColour(), 1));
    painter.setBrush(Qt::NoBrush);
    switch (outline.shape) {
    case OutlineShape::None: break;
    case OutlineShape::Segment:
        if (pts.size() >= 2)
            painter.drawLine(pts[0], pts[1]);
        break;
    case OutlineShape::Box:
        // A drag may run left or up, so the corners are put in order first.
        if (pts.size() >= 2)
            painter.drawRect(QRect(pts[0], pts[1]).normalized());
        break;
    case OutlineShape::Ellipse:
        if (!pts.empty()) {
            // The radius is the longer semi-axis; the aspect is vertical over horizontal.
            const double rx = outline.aspect <= 1 ? outline.radius : outline.radius / outline.aspect;
            // Reverses the split made in MakeBandOutline: aspect 2 with radius 20 gives rx 10 and
            // ry 20.
            const double ry = outline.aspect <= 1 ? outline.radius * outline.aspect : outline.radius;
            painter.drawEllipse(QPointF(pts[0]), rx, ry);
        }
        break;
    case OutlineShape::Polygon:
        if (pts.size() >= 3)
            painter.drawPolygon(pts.data(), int(pts.size()));
        else if (pts.size() == 2)
            painter.drawLine(pts[0], pts[1]);
        break;
    }
    painter.restore();
}

// Only one coordinate of end changes. In the top pane, start (0,0) and end (10,-4) become end
// (10,-10). Equal sides take the else branch, which leaves the size as it is.
void Mdl_SquareRect(int pane, const Vector3 &start, Vector3 &end)
{
    const CreationPaneAxes axes = PaneStatusAxes(pane);
    const float d1 = end[axes.a] - start[axes.a], d2 = end[axes.b] - start[axes.b];
    const float first = std::abs(d1), second = std::abs(d2);
    if (second < first)
        end[axes.b] = d2 > 0 ? start[axes.b] + first : start[axes.b] - first;
    else
        end[axes.a] = d1 > 0 ? start[axes.a] + second : start[axes.a] - second;
}

QString StartPointStatusText(int pane, const Vector3 &start, const Vector3 &basePoint, const QString &lengthFormat)
{
    // Works on a copy, so the caller's start keeps its own depth.
    Vector3 shown = start;
    const int depth = PaneCreationAxes(pane).depth;
    shown[depth] = basePoint[depth];
    const auto f = [&](float v) { return FormatNumber(v, lengthFormat); };
    return QStringLiteral("始点位置（") + f(shown.x) + QStringLiteral(" , ") + f(shown.y) + QStringLiteral(" , ")
           + f(shown.z) + QStringLiteral(")");
}

QString RectStatusText(int pane, const Vector3 &start, const Vector3 &end, int unitCode, const QString &lengthFormat)
{
    const CreationPaneAxes axes = PaneStatusAxes(pane);
    // Widened to double before subtracting, so the difference is not rounded to float.
    const double w = std::abs(double(end[axes.a]) - start[axes.a]);
    const double h = std::abs(double(end[axes.b]) - start[axes.b]);
    const double metres = MetresPerDisplayUnit(unitCode);
    // The unit factor applies once for each side: with a unit of 0.001 m, 2000 by 3000 gives 6
    // square metres.
    const double area = w * h * metres * metres;
    const QString unit = DisplayUnitName(unitCode);
    const auto f = [&](double v) { return FormatNumber(v, lengthFormat); };
    QString label;
    // The axis letters must follow the order of PaneStatusAxes, since the numbers after them are
    // taken by axes.a and axes.b.
    switch (pane) {
    case 0: label = QStringLiteral("座標X･Z=("); break;
    case 1: label = QStringLiteral("座標Y･Z=("); break;
    default: label = QStringLiteral("座標X･Y=("); break;
    }
    return label + f(end[axes.a]) + QStringLiteral(", ") + f(end[axes.b]) + QStringLiteral(")") + QStringLiteral("：距離")
           + f(w) + unit + QStringLiteral("×") + f(h) + unit + QStringLiteral("：面積") + f(area) + QStringLiteral("㎡(約")
           + f(area / kSquareMetresPerTsubo) + QStringLiteral("坪)") + QStringLiteral("：対角線約")
           + f(std::sqrt(w * w + h * h)) + unit;
}

} // namespace sora
