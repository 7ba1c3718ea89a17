/*
 * Turns mouse positions in the perspective pane into the outline of the shape being drawn. Each
 * move casts a ray through the pixel, meets it with a plane or line chosen by the creation phase,
 * stores the result in the shared creation state and projects the outline's corners back to pixels
 * for painting. Phases go in pairs, an even one for a step not yet moved and the odd one after it
 * for a step with an outline. The code here only goes from even to odd; the start of the next step
 * must be set from outside. Later steps build on the corners the earlier ones left in the state.
 */
#include "shapes/perspective_creation.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/basics/number_format.h"
#include "core/start/program_context.h"
#include "panes/drag_geometry.h"
#include "panes/drop_placement.h"
#include "panes/pane_coordinates.h"
#include "core/start/part_requests.h"
#include "shapes/creation_controller.h"
#include "shapes/rubber_band.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace sora {

namespace {

float distance(const Vector3 &a, const Vector3 &b) { return qv::length(b - a); }

/// The next odd phase: 0 and 1 give 1, 2 and 3 give 3, 4 and 5 give 5.
int nextOddPhase(int phase) { return phase % 2 == 0 ? phase + 1 : phase; }

// Three or more points make a closed polygon and two a line; fewer draw nothing.
void drawPolyline(QPainter &painter, const std::vector<QPoint> &points)
{
    if (points.size() >= 3)
        painter.drawPolygon(points.data(), int(points.size()));
    else if (points.size() == 2)
        painter.drawLine(points[0], points[1]);
}

} // namespace

PerspectiveBasePlane PerspectiveBasePlaneOf(int perspectiveAxis)
{
    // A setting outside 0 to 2 is clamped, so the normal axis can safely index a vector's
    // components.
    const int axis = std::clamp(perspectiveAxis, 0, 2);
    return {2 - axis, (axis + 2) % 3};
}

std::vector<Vector3> PerspectiveOutlineCorners(BandKind kind, int sides, int normalAxis, const Vector3 &a,
                                               const Vector3 &b, float wallThickness)
{
    switch (kind) {
    case BandKind::WallFootprint: {
        const Vector3 d = b - a;
        const float length = qv::length(d);
        // Without a length there is no direction to widen across, and the division below would be
        // by zero.
        if (length == 0)
            return {};
        const Vector3 u = d / length;
        const float t = wallThickness;
        // The offset is the unit direction turned a quarter within the plane and scaled to half
        // the thickness. For normal axis 2, a (0, 0, 0), b (10, 0, 0) and thickness 2 it is (0,
        // -1, 0), so the wall reaches from y -1 to y 1.
        Vector3 o;
        switch (normalAxis) {
        case 2: o = {t * u.y / 2, -t * u.x / 2, 0}; break;
        case 1: o = {t * u.z / 2, 0, -t * u.x / 2}; break;
        default: o = {0, t * u.z / 2, -t * u.y / 2}; break;
        }
        // The corners go round the footprint; listing both plus sides first would make the polygon
        // cross itself.
        return {a + o, a - o, b - o, b + o};
    }
    case BandKind::Rectangle:
        // The two added corners each mix one in-plane coordinate of a with the other of b, again
        // in order round the edge. The coordinate along the normal is taken as equal in a and b.
        switch (normalAxis) {
        case 0: return {a, {a.x, a.y, b.z}, b, {a.x, b.y, a.z}};
        case 1: return {a, {a.x, a.y, b.z}, b, {b.x, a.y, a.z}};
        default: return {a, {a.x, b.y, a.z}, b, {b.x, a.y, a.z}};
        }
    case BandKind::Ellipse:
    case BandKind::RegularPolygon: {
        // Fewer than three sides would not enclose an area, so they count as three.
        const int n = std::max(sides, 3);
        const Vector3 m = (a + b) * 0.5f;
        const Vector3 half{std::abs(b.x - a.x) / 2, std::abs(b.y - a.y) / 2, std::abs(b.z - a.z) / 2};
        std::vector<Vector3> points;
        for (int i = 0; i < n; ++i) {
            const double angle = i * 2 * std::numbers::pi / n;
            const float c = float(std::cos(normalAxis == 0 ? angle + std::numbers::pi / 2 : angle));
            const float s = float(std::sin(normalAxis == 0 ? angle + std::numbers::pi / 2 : angle));
            switch (normalAxis) {
            case 2: points.push_back({m.x + half.x * c, m.y + half.y * s, m.z}); break;
            case 1: points.push_back({m.x + half.x * c, m.y, m.z + half.z * s}); break;
            default: points.push_back({m.x, m.y + half.y * c, m.z + half.z * s}); break;
            }
        }
        return points;
    }
    }
    return {};
}

float PerspectiveTopRatio(const Vector3 &c, const Vector3 &q, const Vector3 &topEnd, bool gridOn)
{
    const float reach = distance(c, topEnd);
    // A top without a size counts as full instead of dividing by zero.
    float ratio = reach > 0 ? distance(c, q) / reach : 1.0f;
    // Rounding down in twentieths: 0.47 * 20 = 9.4 becomes 9, so the ratio is 0.45. The cap comes
    // afterwards, so a pointer beyond the corner still gives exactly 1.
    if (gridOn)
        ratio = std::floor(ratio * 20) / 20;
    return std::min(ratio, 1.0f);
}

QString HeightStatusText(float height, int unitCode, const QString &lengthFormat)
{
    return QStringLiteral("高さ ") + FormatNumber(height, lengthFormat) + DisplayUnitName(unitCode);
}

QString TopRatioStatusText(float ratio)
{
    return QStringLiteral("上面比率 ") + FormatNumber(double(ratio) * 100, QStringLiteral("####0.00"))
           + QStringLiteral("%");
}

PerspectiveCreation::PerspectiveCreation(ProgramContext &context, CreationState &state, PerspectiveCreationHooks hooks)
    : m_c(context)
    , m_s(state)
    , m_hooks(std::move(hooks))
{
}

bool PerspectiveCreation::rayAt(float x, float y, Vector3 &origin, Vector3 &direction) const
{
    Vector3 point;
    // The pane call takes the direction before the origin, the reverse of this method's own order;
    // the point it also fills is dropped.
    return GetPaneCoordinates(PerspectivePane, x, y, point, direction, origin);
}

void PerspectiveCreation::project(const std::vector<Vector3> &corners)
{
    // The band is emptied first and marked a polygon only if there are points, so an empty outline
    // leaves nothing of the previous one. The points keep the order of the corners, which paint
    // relies on to join base and top by index.
    m_s.g_Band = {};
    for (Vector3 corner : corners) {
        QPoint at;
        Qvi_GetPosInWindow(PerspectivePane, corner, at.rx(), at.ry());
        m_s.g_Band.points.push_back(at);
    }
    if (!m_s.g_Band.points.empty())
        m_s.g_Band.shape = OutlineShape::Polygon;
}

void PerspectiveCreation::Mdl_ShowHeightStatus(float pressX, float pressY, float x, float y, int shift)
{
    const PerspectiveBasePlane plane = PerspectiveBasePlaneOf(m_c.state.g_PerspectiveAxis);
    const int k = plane.normalAxis;
    const bool gridOn = Qvi_GetGridMode() % 2 == 1;
    Vector3 origin, direction;
    // Here and at a failed intersection the method leaves with the outline, corners and phase of
    // the last good move in place.
    if (!rayAt(x, y, origin, direction))
        return;
    std::array<Vector3, 4> &corners = m_s.g_CreateCorners;
    const auto show = [this](const QString &text) { m_hooks.program().ShowStatusMessage(text); };
    // Takes the outline off the pane but leaves the phase as it is, so a flat band does not count
    // as a step with an outline.
    const auto degenerate = [this] {
        m_s.g_Band = {};
        callHook(m_hooks.repaint);
    };

    std::vector<Vector3> outline;
    if (m_s.g_CreatePhase >= 4) {
        // The top's centre is halfway between its two stored corners. Those are not changed in
        // this step, so each move measures against the full-sized top and the ratio does not build
        // up from move to move.
        const Vector3 c = (corners[2] + corners[3]) * 0.5f;
        Vector3 q, through = c;
        if (Qvi_LinePlaneIntersect(origin, direction, through, k, q) != 0)
            return;
        const float ratio = PerspectiveTopRatio(c, q, corners[3], gridOn);
        m_s.g_BandMeasure[1] = ratio;
        // With centre (5, 5, 3), corner (10, 10, 3) and ratio 0.5 the reach is (2.5, 2.5, 0), and
        // the outline runs from (2.5, 2.5, 3) to (7.5, 7.5, 3).
        const Vector3 reach = (corners[3] - c) * ratio;
        outline = PerspectiveOutlineCorners(m_s.g_CreateBandKind, m_s.g_CreateBandSides, k, c - reach, c + reach,
                                            askHook(m_hooks.wallThickness, 0.0f));
        show(TopRatioStatusText(ratio));
    } else if (m_s.g_CreatePhase >= 2) {
        // The height is pulled along the line that rises from the base's end corner in the
        // direction of the normal.
        Vector3 h, normal{}, end = corners[1];
        normal[k] = 1;
        if (Qvi_LineLineIntersect(origin, direction, end, normal, h) != 0)
            return;
        if (gridOn)
            SnapPointToGrid(1, k, h);
        // Only the coordinate along the normal is taken from h, so the top stays exactly over the
        // base.
        corners[2] = corners[0];
        corners[3] = corners[1];
        corners[2][k] = corners[3][k] = h[k];
        // The height below is a distance and has no sign, so the side is kept apart: a base at 0
        // pulled to -3 gives height 3 and sign -1.
        m_s.g_CreateHeightSign = h[k] > corners[0][k] ? 1.0f : -1.0f;
        const float height = distance(corners[0], corners[2]);
        m_s.g_BandMeasure = {height, 1.0f};
        int unit = 0;
        Qvi_GetUnit(unit);
        show(HeightStatusText(height, unit, m_c.environment.g_LengthFormat));
        if (height == 0) {
            degenerate();
            return;
        }
        outline = PerspectiveOutlineCorners(m_s.g_CreateBandKind, m_s.g_CreateBandSides, k, corners[2], corners[3],
                                            askHook(m_hooks.wallThickness, 0.0f));
    } else {
        // Both the press and the current point are cast anew at each move, so the base depends
        // only on the two pixel positions and not on the moves between.
        Vector3 base = m_hooks.program().parts().placementBase().basePoint;
        Vector3 pressOrigin, pressDirection, start, end;
        if (!rayAt(pressX, pressY, pressOrigin, pressDirection)
            || Qvi_LinePlaneIntersect(pressOrigin, pressDirection, base, k, start) != 0
            || Qvi_LinePlaneIntersect(origin, direction, base, k, end) != 0)
            return;
        if (gridOn) {
            SnapPointToGrid(2, k, start);
            SnapPointToGrid(2, k, end);
        }
        // Squaring works on the points as already snapped.
        if (shift & 1)
            Mdl_SquareRect(plane.pane, start, end);
        corners[0] = start;
        corners[1] = end;
        m_s.g_BandMeasure = {0.0f, 1.0f};
        int unit = 0;
        Qvi_GetUnit(unit);
        show(RectStatusText(plane.pane, start, end, unit, m_c.environment.g_LengthFormat));
        const CreationPaneAxes axes = PaneStatusAxes(plane.pane);
        const bool wide = end[axes.a] != start[axes.a], high = end[axes.b] != start[axes.b];
        const bool wall = m_s.g_CreateBandKind == BandKind::WallFootprint;
        // A wall needs an extent along one axis only, other kinds along both: from (0, 0) to (5,
        // 0) is a wall but not yet a rectangle.
        if (wall ? !(wide || high) : !(wide && high)) {
            degenerate();
            return;
        }
        if (wall && x == pressX && y == pressY)
            outline.clear();
        else
            outline = PerspectiveOutlineCorners(m_s.g_CreateBandKind, m_s.g_CreateBandSides, k, start, end,
                                                askHook(m_hooks.wallThickness, 0.0f));
    }
    project(outline);
    // Reached only when the step was worked out in full; an odd phase stays as it is on further
    // moves.
    m_s.g_CreatePhase = nextOddPhase(m_s.g_CreatePhase);
    callHook(m_hooks.repaint);
}

void PerspectiveCreation::paint(QPainter &painter) const
{
    painter.save();
    painter.setPen(QPen(BandColour(), 1));
    painter.setBrush(Qt::NoBrush);
    if (m_s.g_Band.shape != OutlineShape::None)
        drawPolyline(painter, m_s.g_Band.points);
    // From the height step's first outline on, the base is drawn as well, even while the band
    // itself is empty.
    if (m_s.g_CreatePhase >= 3) {
        drawPolyline(painter, m_s.g_BasePoints);
        // Point i of the base belongs to point i of the top; the shorter list sets the limit, so
        // lists of unequal length are not overrun.
        if (m_s.g_Band.shape != OutlineShape::None)
            for (std::size_t i = 0; i < m_s.g_BasePoints.size() && i < m_s.g_Band.points.size(); ++i)
                painter.drawLine(m_s.g_BasePoints[i], m_s.g_Band.points[i]);
    }
    painter.restore();
}

} // namespace sora
