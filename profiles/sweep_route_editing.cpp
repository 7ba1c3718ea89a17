/*
 * Turns presses and drags in the orthographic panes into changes of the shared route, and computes
 * the marks and curves to paint. A press tries the route points first and the curve's chords
 * second; either hit leaves its index in SelectedRoutePoint, on which the drag steps and the
 * release then act. Hit tests and moves work in world coordinates, and m_frame converts whenever a
 * route point is read or written, so begin has to supply the frame first. setData and routeChanged
 * report the results to whoever is connected.
 */
#include "profiles/sweep_route_editing.h"

#include "panes/viewpoint_markers.h"
#include "profiles/section_mouse_editing.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace sora {

RouteFrame RouteFrame::of(const qv::Mat4 &partToWorld, const Vector3 &location, const Vector3 &rotation,
                          const Vector3 &size)
{
    RouteFrame f;
    // The rightmost factor acts first: a point is scaled, rotated, moved to the shape's location
    // and then carried along by the part.
    f.toWorld = partToWorld * qv::Mat4::translation(location) * qv::Mat4::rotationXYZ(rotation)
              * qv::Mat4::scaling(size);
    f.toShape = f.toWorld.inverted();
    return f;
}

RouteFrame RouteFrame::ofShape(int model, int shape, int spacePart)
{
    qv::Mat4 part;
    // If the part has no matrix to give, the shape's own offset counts as its placement in the
    // world.
    if (Qvi_GetPartsWorldMatrix(spacePart, part) != 0)
        part = qv::Mat4::identity();
    // The size starts at 1 because a scale of 0 would leave the matrix without an inverse.
    Vector3 location, rotation, size{1, 1, 1};
    Qvi_GetShapeOffset(model, shape, location, rotation, size);
    return of(part, location, rotation, size);
}

PaneAxes RoutePaneAxes(int pane)
{
    switch (pane) {
    case 0:
        return {0, 2, 1};
    case 1:
        return {1, 2, 0};
    default:
        return {0, 1, 2};
    }
}

float InsertedPointDepth(int pane, const Vector3 &before, const Vector3 &inserted, const Vector3 &after)
{
    const PaneAxes ax = RoutePaneAxes(pane);
    const float da = std::fabs(inserted[ax.a] - before[ax.a]);
    const float db = std::fabs(inserted[ax.b] - before[ax.b]);
    const int c = db >= da ? ax.b : ax.a;
    const float span = after[c] - before[c];
    // The division below needs a span other than 0.
    if (span == 0.0f)
        return (before[ax.depth] + after[ax.depth]) * 0.5f;
    // With `before` at 0, `after` at 10 and `inserted` at 4 along c, a depth running from 0 to 5
    // comes out as 2.
    return before[ax.depth] + (after[ax.depth] - before[ax.depth]) * (inserted[c] - before[c]) / span;
}

// ---- the engine's answers ----------------------------------------------------------------

bool RoutePaneQueries::sceneAt(int pane, float x, float y, Vector3 &world) const
{
    return Qvi_GetVirtualCoordinates(pane, x, y, world) == 0;
}

QPointF RoutePaneQueries::pixelOf(int pane, const Vector3 &world) const
{
    Vector3 centre;
    Qvi_GetTheCenter(centre);
    float vw = 1, vh = 1;
    Qvi_GetVirtualWindowSize(pane, vw, vh);
    const QSizeF size = paneSize ? paneSize(pane) : QSizeF();
    if (vw == 0 || vh == 0)
        return {};
    return ViewpointEyeInPane(pane, world, centre, QSizeF(vw, vh), size);
}

void RoutePaneQueries::pixelExtent(int pane, float &across, float &up) const
{
    float vw = 0, vh = 0;
    Qvi_GetVirtualWindowSize(pane, vw, vh);
    const QSizeF size = paneSize ? paneSize(pane) : QSizeF();
    // World units per pixel: 8 units over 400 pixels give 0.02. Without a pane size the result is
    // 0, and the strict comparison in selectPoint then matches no point.
    across = size.width() > 0 ? float(vw / size.width()) : 0.0f;
    up = size.height() > 0 ? float(vh / size.height()) : 0.0f;
}

float RoutePaneQueries::segmentTolerance() const
{
    // Three pixels, as near as a point must be pressed to be picked: the
    // unit factor is the panes' display units per pixel.
    float factor = 0;
    Qvi_GetUnitFactor(factor);
    return factor * 3.0f;
}

// ---- the editing -------------------------------------------------------------------------

SweepRouteEditing::SweepRouteEditing(ProfileArrays &arrays, const RoutePaneQueries &panes)
    : m_arrays(arrays), m_panes(panes)
{
}

void SweepRouteEditing::begin(const RouteFrame &frame)
{
    m_frame = frame;
    SelectedRoutePoint = 0;
    PointInserted = false;
    m_dragged = false;
    // Called directly because setSelectedPoint would stay silent if point 0 was already selected,
    // although the frame may be new.
    changed();
}

Vector3 SweepRouteEditing::worldPoint(int i) const
{
    return m_frame.toWorld.transformPoint(m_arrays.g_RoutePoints[std::size_t(i)]);
}

void SweepRouteEditing::setWorldPoint(int i, const Vector3 &world)
{
    m_arrays.g_RoutePoints[std::size_t(i)] = m_frame.toShape.transformPoint(world);
}

Vector3 SweepRouteEditing::curvePoint(int i, float t) const
{
    const int n = m_arrays.g_RouteCount;
    Vector3 out;
    // The outer neighbours are clamped at the route's ends: with 4 points, segment 0 uses points
    // 0, 0, 1, 2 and segment 2 uses 1, 2, 3, 3. The caller must keep i + 1 below the count.
    Qvi_Complete(worldPoint(std::max(i - 1, 0)), worldPoint(i), worldPoint(i + 1), worldPoint(std::min(i + 2, n - 1)),
                 t, out);
    return out;
}

void SweepRouteEditing::changed()
{
    if (routeChanged)
        routeChanged();
}

void SweepRouteEditing::setSelectedPoint(int index)
{
    if (index == SelectedRoutePoint)
        return;
    SelectedRoutePoint = index;
    changed();
}

bool SweepRouteEditing::press(int pane, float x, float y)
{
    // Cleared on each press, so that a click without a drag does not move the point on release.
    m_dragged = false;
    if (selectPoint(pane, x, y))
        return true;
    return selectLine(pane, x, y) >= 0;
}

bool SweepRouteEditing::selectPoint(int pane, float x, float y)
{
    Vector3 v;
    if (pane >= 0 && pane <= 2 && m_panes.sceneAt(pane, x, y, v)) {
        float across = 0, up = 0;
        m_panes.pixelExtent(pane, across, up);
        // At 0.02 units per pixel the reach is 0.06 each way; a point exactly that far off is
        // missed.
        const float reachA = 3 * across, reachB = 3 * up;
        const PaneAxes ax = RoutePaneAxes(pane);
        for (int i = 0; i < m_arrays.g_RouteCount; ++i) {
            const Vector3 p = worldPoint(i);
            if (std::fabs(p[ax.a] - v[ax.a]) < reachA && std::fabs(p[ax.b] - v[ax.b]) < reachB) {
                setSelectedPoint(i);
                // Kept in the shape's space as the route stores it, unlike `v` and `p`, which are
                // world points.
                DragStartPoint = m_arrays.g_RoutePoints[std::size_t(i)];
                if (setData)
                    setData();
                return true;
            }
        }
    }
    // A miss, another pane or a position without a world point all drop the selection, after which
    // MovePoint refuses to act.
    setSelectedPoint(-1);
    return false;
}

int SweepRouteEditing::hitRouteSegment(int pane, float x, float y) const
{
    Vector3 v;
    if (pane < 0 || pane > 2 || m_arrays.g_RouteCount < 2 || !m_panes.sceneAt(pane, x, y, v))
        return -1;
    // At least one step, so that the division is defined and a segment is tested as one straight
    // chord when no steps are set.
    const int steps = std::max(1, m_arrays.g_RouteCurveSteps);
    const float dt = 1.0f / float(steps);
    const float tolerance = m_panes.segmentTolerance();
    const PaneAxes ax = RoutePaneAxes(pane);
    // Carried over from segment to segment, so each chord starts where the last one ended.
    Vector3 prev = worldPoint(0);
    for (int s = 0; s + 1 < m_arrays.g_RouteCount; ++s) {
        for (int k = 1; k <= steps; ++k) {
            const Vector3 cur = curvePoint(s, float(k) * dt);
            const float d = Shp_DistPLin(v[ax.a], v[ax.b], prev[ax.a], prev[ax.b], cur[ax.a], cur[ax.b]);
            // A hit on segment 1, between points 1 and 2, answers 2: the index the new point will
            // take.
            if (tolerance >= d)
                return s + 1;
            prev = cur;
        }
    }
    return -1;
}

int SweepRouteEditing::selectLine(int pane, float x, float y)
{
    const int k = hitRouteSegment(pane, x, y);
    // A full route is refused here, before anything in the arrays has changed.
    if (k < 0 || m_arrays.g_RouteCount >= kMaxProfilePoints)
        return -1;
    Vector3 v;
    m_panes.sceneAt(pane, x, y, v);
    // Both ends are read before the shift below, while index k still means the segment's far end.
    const Vector3 before = worldPoint(k - 1);
    const Vector3 after = worldPoint(k);

    // These refer to the vectors themselves, not to elements, so they stay valid when the resize
    // reallocates.
    auto &points = m_arrays.g_RoutePoints;
    auto &flags = m_arrays.g_RouteFlags;
    m_arrays.g_RouteCount += 1;
    m_arrays.resizeRoute(m_arrays.g_RouteCount);
    // Runs from the end downwards so that no entry is overwritten before it is copied. Inserting
    // at 2 into 4 points copies 3 to 4 and then 2 to 3, which frees slot 2.
    for (int i = m_arrays.g_RouteCount - 1; i > k; --i) {
        points[std::size_t(i)] = points[std::size_t(i - 1)];
        flags[std::size_t(i)] = flags[std::size_t(i - 1)];
    }
    flags[std::size_t(k)] = kCornerPoint;

    const PaneAxes ax = RoutePaneAxes(pane);
    Vector3 inserted = before;
    inserted[ax.a] = v[ax.a];
    inserted[ax.b] = v[ax.b];
    // Needs the pane pair already set in `inserted`, so it follows the two assignments above.
    inserted[ax.depth] = InsertedPointDepth(pane, before, inserted, after);
    setWorldPoint(k, inserted);

    PointInserted = true;
    SelectedRoutePoint = k;
    DragStartPoint = points[std::size_t(k)];
    if (setData)
        setData();
    changed();
    return k;
}

bool SweepRouteEditing::MovePoint(int pane, float x, float y)
{
    const int s = SelectedRoutePoint;
    if (s < 0 || s >= m_arrays.g_RouteCount)
        return false;
    // Set even if the position gives no world point, so the release still counts as the end of a
    // drag.
    m_dragged = true;
    Vector3 v;
    if (pane >= 0 && pane <= 2 && m_panes.sceneAt(pane, x, y, v)) {
        const PaneAxes ax = RoutePaneAxes(pane);
        // Starting from the point's present world position keeps the depth that the pane cannot
        // show.
        Vector3 w = worldPoint(s);
        w[ax.a] = v[ax.a];
        w[ax.b] = v[ax.b];
        setWorldPoint(s, w);
    }
    if (setData)
        setData();
    changed();
    return true;
}

void SweepRouteEditing::releasePoint(int pane, float x, float y)
{
    if (SelectedRoutePoint < 0)
        return;
    if (m_dragged)
        MovePoint(pane, x, y);
    // Must come after MovePoint, which sets the flag again.
    m_dragged = false;
    PointInserted = false;
    changed();
}

std::vector<RouteMark> SweepRouteEditing::marks(int pane) const
{
    std::vector<RouteMark> out;
    for (int i = 0; i < m_arrays.g_RouteCount; ++i)
        out.push_back({m_panes.pixelOf(pane, worldPoint(i)), m_arrays.g_RouteFlags[std::size_t(i)] != 0,
                       i == SelectedRoutePoint});
    return out;
}

std::vector<std::vector<QPointF>> SweepRouteEditing::curves(int pane) const
{
    std::vector<std::vector<QPointF>> out;
    // The same step count as in hitRouteSegment, so the chords drawn are the ones a press is
    // tested against.
    const int steps = std::max(1, m_arrays.g_RouteCurveSteps);
    const float dt = 1.0f / float(steps);
    for (int s = 0; s + 1 < m_arrays.g_RouteCount; ++s) {
        // The segment's first point plus one per step: 8 steps give 9 points. A route of fewer
        // than two points yields no polyline.
        std::vector<QPointF> line{m_panes.pixelOf(pane, worldPoint(s))};
        for (int k = 1; k <= steps; ++k)
            line.push_back(m_panes.pixelOf(pane, curvePoint(s, float(k) * dt)));
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace sora
