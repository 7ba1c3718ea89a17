#pragma once
// Editing a sweep's route in the orthographic panes (0 front X-Z, 1 side
// Y-Z, 2 top X-Y): a press near a route point picks it, a press near a
// segment inserts a corner point there, a drag moves the picked point in the
// two coordinates the pane shows. The route in the shared arrays is in the
// shape's unit space, the panes show world points in the display unit: every
// pane point goes through the inverse of the shape's world matrix before it
// lands in the route. No widgets here: the panes paint the route from this
// state (SweepRouteOverlay) and the route point dialog reads and edits it.

#include "profiles/profile_arrays.h"

#include <QPointF>
#include <QSizeF>

#include <functional>
#include <vector>

namespace sora {

/// The shape's placement: shape space (the route's) to world and back.
struct RouteFrame {
    qv::Mat4 toWorld;
    qv::Mat4 toShape;

    /// From the world matrix of the part the shape's group lies in and the
    /// shape's offset (location and size in the display unit, rotation in
    /// degrees), as the engine places the shape's unit mesh.
    static RouteFrame of(const qv::Mat4 &partToWorld, const Vector3 &location, const Vector3 &rotation,
                         const Vector3 &size);
    /// The frame of shape `shape` of group `model`, seen from part `spacePart`.
    static RouteFrame ofShape(int model, int shape, int spacePart);
};

/// The two coordinates pane 0..2 shows (a across, b up) and its depth.
struct PaneAxes {
    int a, b, depth;
};
PaneAxes RoutePaneAxes(int pane);

/// The depth of a point inserted between `before` and `after` at `inserted`
/// (whose pane pair is set): linear along the pane coordinate in which the
/// split segment runs further (b on a tie). A segment with no extent along
/// that coordinate (seen end-on) takes the depth half way between its ends.
float InsertedPointDepth(int pane, const Vector3 &before, const Vector3 &inserted, const Vector3 &after);

/// What the route editing asks of the panes; the engine's answers by default.
class RoutePaneQueries {
public:
    virtual ~RoutePaneQueries() = default;
    /// The world point under pixel (x, y) of pane 0..2 (Qvi_GetVirtualCoordinates).
    virtual bool sceneAt(int pane, float x, float y, Vector3 &world) const;
    /// The pixel of world point `world` in pane 0..2 (centre, world extent
    /// and pixel size of the pane).
    virtual QPointF pixelOf(int pane, const Vector3 &world) const;
    /// The world extent of one pixel of pane 0..2 across and up.
    virtual void pixelExtent(int pane, float &across, float &up) const;
    /// The segment tolerance in world units: three pixels of the panes.
    virtual float segmentTolerance() const;
    /// Pixel size of pane 0..2; the composition connects it to the surfaces.
    std::function<QSizeF(int pane)> paneSize;
};

/// A route point as the panes show it.
struct RouteMark {
    QPointF at;
    bool smooth = false;
    bool selected = false;
};

class SweepRouteEditing {
public:
    /// `arrays` and `panes` must outlive the object.
    SweepRouteEditing(ProfileArrays &arrays, const RoutePaneQueries &panes);

    /// RouteCmd_Click's share: `frame` places the route in the world; point 0
    /// is the selected one.
    void begin(const RouteFrame &frame);
    const RouteFrame &frame() const { return m_frame; }

    /// The press of a pane in route editing: selectPoint, and when it hits
    /// nothing selectLine. Answers whether a point was picked or inserted.
    bool press(int pane, float x, float y);
    /// selectPoint: picks the first point within 3 pixels each way.
    bool selectPoint(int pane, float x, float y);
    /// selectLine: inserts a corner point on the first chord within the
    /// tolerance; the new point's index, -1 when none.
    int selectLine(int pane, float x, float y);
    /// MovePoint: one drag step; false when no point is selected.
    bool MovePoint(int pane, float x, float y);
    /// releasePoint: the press cycle ends. The point follows the release
    /// position only after a drag, so a plain click leaves it where it was.
    void releasePoint(int pane, float x, float y);

    /// hitRouteSegment: the insertion index (segment + 1) of the first chord
    /// within the tolerance, -1 when none or in the perspective pane.
    int hitRouteSegment(int pane, float x, float y) const;

    /// Route point i in the world.
    Vector3 worldPoint(int i) const;
    /// Sets route point i from a world point.
    void setWorldPoint(int i, const Vector3 &world);
    /// InterpolatePathPoints in the world: segment i at t.
    Vector3 curvePoint(int i, float t) const;

    /// The marks of pane 0..2, in route order.
    std::vector<RouteMark> marks(int pane) const;
    /// The route as drawn in pane 0..2: one polyline of g_RouteCurveSteps
    /// chords per segment, in route order.
    std::vector<std::vector<QPointF>> curves(int pane) const;

    int SelectedRoutePoint = 0;
    Vector3 DragStartPoint{};
    bool PointInserted = false;

    /// The route point dialog's setData, after every pick, insertion and move.
    std::function<void()> setData;
    /// The route's look changed: the panes paint their overlay again.
    std::function<void()> routeChanged;

private:
    void setSelectedPoint(int index);
    void changed();

    ProfileArrays &m_arrays;
    const RoutePaneQueries &m_panes;
    RouteFrame m_frame;
    bool m_dragged = false;
};

} // namespace sora
