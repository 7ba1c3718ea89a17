/*
 * Shows the perspective camera in an orthographic pane by turning the engine's current view into a
 * few pixel lines and drawing them. Painting starts in ViewpointMarkers, which checks the program
 * state, reads view, centre and scene size from the engine, and places the eye in the pane. The
 * direction then becomes angles, the angles become a turn and a mirroring for that pane, and from
 * these come the body, lens and wedge points. Only the last result per pane is kept; the geometry
 * functions depend on their arguments alone.
 */
#include "viewpoint_markers.h"
#include "core/start/program_numbers.h"

#include "core/start/program_context.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// The far edge of the view area lies this many pixels ahead of the eye.
constexpr double ViewLength = 50;

/// The marker's pen: what the old XOR pen of colour &H5FA0A0 gave over the
/// orthographic panes' light grey ground.
const QColor MarkerColour(0x50, 0x50, 0xaf);

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

/// The point `ahead` along and `across` the direction `angle` from `eye`.
QPointF aheadAcross(QPointF eye, double angle, double flip, double ahead, double across)
{
    const double a = radians(angle);
    // `flip` mirrors x only. Pixel y grows downwards, so a positive angle carries the ahead
    // direction down the pane: with an elevation of 30 the camera looks down and the symbol points
    // down.
    return {eye.x() + flip * (ahead * std::cos(a) + across * std::sin(a)),
            eye.y() + ahead * std::sin(a) - across * std::cos(a)};
}

/// The point at `distance` from `eye` in direction `angle`.
QPointF atDistance(QPointF eye, double angle, double flip, double distance)
{
    const double a = radians(angle);
    return {eye.x() + flip * distance * std::cos(a), eye.y() + distance * std::sin(a)};
}

/// How a pane turns the symbol and whether, and which way, it shows the view
/// area; `area` 0 means no view area.
struct MarkerTurn {
    double angle = 0;
    double body = -1;
    double area = 0;
};

// Headings tell where the eye stands, so the view runs the opposite way: in the front pane heading
// 0 puts the eye on the +X side, looking left, hence -1. The top pane turns by heading instead,
// where -1 on x together with downward pixel y reverses both axes. Whenever `area` is not 0 it
// equals `body`, which keeps lens and wedge pointing the same way.
MarkerTurn turnIn(int pane, double elevation, double heading)
{
    const double absHeading = std::abs(heading);
    switch (pane) {
    case 2: return {heading, -1, (elevation > -75 && elevation < 75) ? -1.0 : 0.0};
    case 0: return {elevation, absHeading > 90 ? 1.0 : -1.0, absHeading < 75 ? -1.0 : absHeading > 105 ? 1.0 : 0.0};
    default: {
        // Strict bounds: a heading of exactly 15 or 165 either way gives no view area, and the
        // body then falls back to -1.
        const bool towardsPlusY = heading > -165 && heading < -15;
        const bool towardsMinusY = heading > 15 && heading < 165;
        return {elevation, towardsPlusY ? 1.0 : -1.0, towardsPlusY ? 1.0 : towardsMinusY ? -1.0 : 0.0};
    }
    }
}

/// The horizontal and vertical world coordinates of orthographic pane 0..2.
QPointF paneAxesOf(int pane, const Vector3 &v)
{
    switch (pane) {
    case 0: return {v.x, v.z};
    case 1: return {v.y, v.z};
    default: return {v.x, v.y};
    }
}

} // namespace

ViewAngles ViewAnglesOf(const Vector3 &direction, float angleOfView)
{
    ViewAngles a;
    a.angleOfView = angleOfView;
    const double length = std::sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y +
                                    double(direction.z) * direction.z);
    // A zero or NaN length leaves elevation and heading at 0, with the angle of view already set.
    if (!(length > 0))
        return a;
    // The eye as seen from the point looked at: back along the direction.
    const double bx = -direction.x / length, by = -direction.y / length, bz = -direction.z / length;
    // Rounding can push the quotient just past 1, where asin would give NaN. Direction (1, 0, -1)
    // gives bz = 0.707 and so an elevation of 45.
    a.elevation = float(degrees(std::asin(std::clamp(bz, -1.0, 1.0))));
    // Looking straight up or down has no heading. The negations above can yield -0, for which
    // atan2 would answer 180 or -180 instead of 0.
    a.heading = (bx == 0 && by == 0) ? 0.0f : float(degrees(std::atan2(by, bx)));
    if (a.heading <= -180) // straight along +X (a -0 in y) is 180
        a.heading += 360;
    return a;
}

void BuildCameraSymbol(QPointF eye, float angle, float flip, std::array<QPointF, 4> &body, std::array<QPointF, 4> &lens)
{
    // The corners run around the rectangle; another order would make the closed polygon cross
    // itself.
    body = {aheadAcross(eye, angle, flip, 5, 10), aheadAcross(eye, angle, flip, 5, -10),
            aheadAcross(eye, angle, flip, -5, -10), aheadAcross(eye, angle, flip, -5, 10)};
    // Starts and ends on the body's front edge, 5 ahead, which closes the open side of the box.
    lens = {aheadAcross(eye, angle, flip, 5, 5), aheadAcross(eye, angle, flip, 10, 5),
            aheadAcross(eye, angle, flip, 10, -5), aheadAcross(eye, angle, flip, 5, -5)};
}

ViewpointMarkerLines ViewpointMarkerGeometry(int pane, QPointF eye, const ViewAngles &angles)
{
    double heading = angles.heading;
    if (heading > 180)
        heading -= 360;
    const MarkerTurn turn = turnIn(pane, angles.elevation, heading);

    ViewpointMarkerLines m;
    m.eye = eye;
    BuildCameraSymbol(eye, float(turn.angle), float(turn.body), m.body, m.lens);
    if (turn.area == 0)
        return m;
    const double half = angles.angleOfView / 2.0;
    // The corners lie on slanted rays, so they need more than 50 pixels to reach the far edge: an
    // angle of view of 60 gives 50 / cos 30 = 57.7. The angle must stay below 180, where the
    // cosine reaches 0.
    const double farDistance = ViewLength / std::cos(radians(half));
    m.hasViewArea = true;
    m.innerLeft = atDistance(eye, turn.angle - half, turn.area, 11);
    m.farLeft = atDistance(eye, turn.angle - half, turn.area, farDistance);
    m.farRight = atDistance(eye, turn.angle + half, turn.area, farDistance);
    m.innerRight = atDistance(eye, turn.angle + half, turn.area, 11);
    m.centreLine = QLineF(atDistance(eye, turn.angle, turn.area, 10), atDistance(eye, turn.angle, turn.area, ViewLength));
    return m;
}

QPointF ViewpointEyeInPane(int pane, const Vector3 &eye, const Vector3 &centre, QSizeF virtualSize, QSizeF paneSize)
{
    const QPointF e = paneAxesOf(pane, eye);
    const QPointF c = paneAxesOf(pane, centre);
    // The centre lands in the middle of the pane. With 400 pixels showing 20 units, an eye 5 to
    // the right and 5 above gets x = 300 and y = 100. Both virtual sizes must be non-zero.
    return {paneSize.width() * ((e.x() - c.x()) / virtualSize.width() + 0.5),
            paneSize.height() * (0.5 - (e.y() - c.y()) / virtualSize.height())};
}

void PaintViewpointMarker(QPainter &painter, const ViewpointMarkerLines &lines, bool showViewArea)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's transform.
    painter.setPen(QPen(MarkerColour, 0));
    painter.drawPolygon(lines.body.data(), int(lines.body.size()));
    if (lines.hasViewArea) {
        painter.drawPolyline(lines.lens.data(), int(lines.lens.size()));
        if (showViewArea) {
            const QPointF wedge[] = {lines.innerLeft, lines.farLeft, lines.farRight, lines.innerRight};
            painter.drawPolyline(wedge, 4);
            painter.drawLine(lines.centreLine);
        }
    }
    painter.restore();
}

ViewpointMarkers::ViewpointMarkers(const ProgramContext &context)
    : m_c(context)
{
}

std::optional<ViewpointMarkerLines> ViewpointMarkers::ComputeViewpointMarker(int pane, QSizeF paneSize)
{
    // Must come before the pane number is used as an index below.
    if (pane < 0 || pane >= PerspectivePane)
        return std::nullopt;
    std::optional<ViewpointMarkerLines> &remembered = m_lines[std::size_t(pane)];
    if (m_c.g_ProgramState == kViewEditingState || m_c.state.g_PaneMarkersActive[std::size_t(pane)] == 0)
        return std::nullopt;
    // Cleared only after the state tests, so those returns keep the earlier marker, while a failed
    // engine call below leaves none.
    remembered.reset();
    Vector3 eye, direction, centre;
    float angle = 0, tilt = 0, distance = 0, vw = 0, vh = 0;
    QString name;
    // The engine calls report success as 0. Testing `!(vw > 0)` also turns away NaN, and keeps the
    // division by the virtual size valid.
    if (Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name) != 0 || Qvi_GetTheCenter(centre) != 0
        || Qvi_GetVirtualWindowSize(pane, vw, vh) != 0 || !(vw > 0) || !(vh > 0) || paneSize.isEmpty())
        return std::nullopt;
    const QPointF at = ViewpointEyeInPane(pane, eye, centre, QSizeF(vw, vh), paneSize);
    remembered = ViewpointMarkerGeometry(pane, at, ViewAnglesOf(direction, angle));
    return remembered;
}

void ViewpointMarkers::paint(QPainter &painter, int pane, QSizeF paneSize)
{
    // Worked out before the suppression test, so the remembered lines stay current even while
    // nothing is painted.
    const std::optional<ViewpointMarkerLines> lines = ComputeViewpointMarker(pane, paneSize);
    if (!lines || m_c.state.g_MarkersSuppressed != 0)
        return;
    PaintViewpointMarker(painter, *lines, m_c.environment.g_DisplayViewArea != 0);
}

} // namespace sora
