#pragma once
// Where the perspective camera stands and where it looks, shown in each
// orthographic pane (0 front, 1 side, 2 top): a small camera symbol at the
// eye, turned to the viewing direction, with a lens and, when the setting
// "DisplayViewArea" asks for it, the view area as a wedge with a centre line.
//
// The marker is an overlay painted from the current view at every paint of
// the pane (OverlayOrder::ViewpointMarkers, screen only: pictures made for
// output leave it out). When only the perspective view changes, the panes
// paint their overlays again over the scene pictures they keep
// (PaneRedraw::RedrawViewpointMarkers), so the camera moves without the
// orthographic scenes being drawn again.
//
// The geometry is worked out by pure functions in pane pixels (origin top
// left, y down); ViewpointMarkers reads the engine and remembers what it
// worked out last for each pane.

#include "panes/pane_surface.h"
#include "qvi.h"

#include <QLineF>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>

class QPainter;

namespace sora {

class ProgramContext;

/// The current view as angles in degrees: the eye as seen from the point
/// looked at, `elevation` above the X-Y plane (positive: the camera looks
/// down) and `heading` about Z from +X, in (-180, 180]; `angleOfView` the
/// vertical angle of view.
struct ViewAngles {
    float elevation = 0;
    float heading = 0;
    float angleOfView = 45;
};

/// The angles of a view looking along `direction` (any length but 0) with
/// the angle of view `angleOfView`.
ViewAngles ViewAnglesOf(const Vector3 &direction, float angleOfView);

/// The lines of one pane's marker, in pane pixels.
struct ViewpointMarkerLines {
    QPointF eye;
    std::array<QPointF, 4> body{}; ///< the camera body, a closed 10 x 20 rectangle about the eye
    std::array<QPointF, 4> lens{}; ///< an open 5 x 10 box in front of the body
    /// True when the lens and the view area are drawn. Said outright: any of
    /// the points below may lie at x = 0 in a real marker.
    bool hasViewArea = false;
    QPointF innerLeft, farLeft, farRight, innerRight; ///< the view area's wedge, drawn as one polyline
    QLineF centreLine;
};

/// BuildCameraSymbol: the body and lens of a camera at `eye`, turned by
/// `angle` degrees, `flip` +1 or -1 mirroring it left to right.
void BuildCameraSymbol(QPointF eye, float angle, float flip, std::array<QPointF, 4> &body,
                       std::array<QPointF, 4> &lens);

/// The marker of orthographic pane 0..2 for an eye at pixel `eye` and a view
/// of `angles` (heading taken into (-180, 180] first). The view area (and
/// with it the lens) is left out when the camera looks too nearly along the
/// pane's viewing direction: in the top pane when the elevation is 75 degrees
/// or more either way; in the front pane for headings from 75 to 105 degrees
/// either way; in the side pane for headings within 15 degrees of 0 or 180.
/// Its far edge lies 50 pixels ahead of the eye.
ViewpointMarkerLines ViewpointMarkerGeometry(int pane, QPointF eye, const ViewAngles &angles);

/// The pixel of world point `eye` in orthographic pane 0..2 of `paneSize`
/// pixels showing `virtualSize` (scene width and height) around `centre`.
QPointF ViewpointEyeInPane(int pane, const Vector3 &eye, const Vector3 &centre, QSizeF virtualSize, QSizeF paneSize);

/// Paints `lines`: the body, then with a view area the lens and, when
/// `showViewArea`, the wedge and the centre line.
void PaintViewpointMarker(QPainter &painter, const ViewpointMarkerLines &lines, bool showViewArea);

class ViewpointMarkers {
public:
    /// `context` holds the program state, the working state (the panes'
    /// g_PaneMarkersActive, g_MarkersSuppressed) and "DisplayViewArea"; it
    /// must outlive the object.
    explicit ViewpointMarkers(const ProgramContext &context);

    /// ComputeViewpointMarker: the marker of `pane` of `paneSize` pixels for
    /// the engine's current view, remembered for the pane; none for the
    /// perspective pane, in view editing (state 7), while the pane's markers
    /// are not active, or when the engine gives no view.
    std::optional<ViewpointMarkerLines> ComputeViewpointMarker(int pane, QSizeF paneSize);

    /// The overlay painter step: works the marker out and paints it unless
    /// g_MarkersSuppressed is set.
    void paint(QPainter &painter, int pane, QSizeF paneSize);

    /// What was worked out last for pane 0..2 (none before the first time,
    /// or when the engine gave no view then); a pane that got no marker
    /// since (view editing, markers not active) keeps it.
    const std::optional<ViewpointMarkerLines> &lines(int pane) const { return m_lines[std::size_t(pane)]; }

private:
    const ProgramContext &m_c;
    std::array<std::optional<ViewpointMarkerLines>, 3> m_lines;
};

} // namespace sora
