#pragma once
// The geometric rules of drag editing in the panes: the plane a move slides
// in for each pane, grid snapping, the handle numbers of a resize or turn,
// the drop of gravity, the wall membership test of the wall-opening fit and
// the window position of a point in the perspective pane. The rules are
// plain functions over values; the few that ask the engine say so.

#include "qvi.h"

#include <array>

namespace sora {

/// The plane a move slides in: spanned by axisA and axisB through the start
/// position. The move is multiplied by `mask` component by component, and
/// grid snapping leaves `keptAxis` (0 x, 1 y, 2 z) alone.
struct MovePlane {
    Vector3 axisA;
    Vector3 axisB;
    int keptAxis = 2;
    Vector3 mask{1, 1, 1};
};

/// sin 5°: a perspective view whose press ray climbs or falls less steeply
/// than this counts as nearly horizontal.
inline constexpr float kNearlyHorizontalSine = 0.0871557f;

/// True when the (normalised) direction is nearly horizontal: abs(z) < sin 5°.
bool IsNearlyHorizontal(const Vector3 &unitDirection);

/// The move plane of `pane` (0 front X-Z, 1 side Y-Z, 2 top X-Y, 3 the
/// perspective X-Y). In the perspective pane, when the press ray `pressDirection`
/// (any length) is nearly horizontal, the plane is the upright one facing the
/// viewer and the move stays horizontal (mask 1, 1, 0), keeping x when the
/// ray runs more along x than along y, else y. Any other pane index gives
/// the top pane's plane.
MovePlane MovePlaneForPane(int pane, const Vector3 &pressDirection);

/// Snapping is on while the engine's grid mode is odd.
constexpr bool IsGridSnapOn(int gridMode) { return (gridMode & 1) != 0; }

/// The coordinates of `snapped` that the mode takes over into `point`:
/// mode 0 all three, 1 only `axis`, 2 all but `axis`; any other mode none.
Vector3 MergeSnapped(int mode, int axis, const Vector3 &point, const Vector3 &snapped);

/// SnapPointToGrid: snaps `point` to the engine's grid (Qvi_AdjustToGrid with
/// half the grid interval, so every coordinate goes to its nearest grid
/// line) in the coordinates the mode names (see MergeSnapped). Used by the
/// drag, the shape creation and the sensor move.
void SnapPointToGrid(int mode, int axis, Vector3 &point);

/// GetPanePosition: the window position of the world point (x, y, z) in the
/// perspective pane (Qvi_GetPosInWindow on pane 3). Returns the engine's
/// answer: 0, or non-zero (outputs unchanged) when the point lies behind the eye.
int GetPanePosition(float x, float y, float z, int &outX, int &outY);

// ---- handles

/// The two axes a turn by rotate handle `handleIndex` works in: (k, j) =
/// (index mod 3, (index + 1) mod 3), remainders taken in 0..2 also for a
/// negative index. The axis it turns about is the third one, index - 1 mod 3.
struct TurnAxes {
    int first = 0;  ///< k
    int second = 1; ///< j
};
TurnAxes TurnAxesOfHandle(int handleIndex);

/// The handle axis (0..2) a resize by handle `handleIndex` works along:
/// abs(index) - 1; -1 for an index that names no axis (0, ±4 and beyond).
int ResizeAxisOfHandle(int handleIndex);

/// The point a turn is measured about: the start position moved along the
/// turn's normal by half the handle box's extent, component by component
/// ((box1 - box0) / 2 × normal).
Vector3 TurnCentre(const Vector3 &start, const Vector3 &box0, const Vector3 &box1, const Vector3 &normal);

/// Which of an object's own axes runs along each world axis: entry i is the
/// own axis (0..2) most nearly parallel to world axis i, given the object's
/// own-to-world matrix. The three entries are always a permutation.
std::array<int, 3> OwnAxesAlongWorld(const qv::Mat4 &ownToWorld);

// ---- gravity

/// Where the drop ray of gravity starts: 2 metres above `point`. The ray
/// points straight down; the point lands at the start's height less the
/// distance to the first surface hit.
Vector3 GravityRayStart(const Vector3 &point, int unitCode);

/// A part is lowered only when its own box does not float more than 1 unit
/// above its origin (a hanging lamp keeps its height).
constexpr bool PartRestsOnItsOrigin(float ownBoxMinimumZ) { return !(ownBoxMinimumZ > 1); }

// ---- wall-opening fit

/// An angle in degrees brought into (-180, 180]: 270 is -90.
double AngleInHalfTurn(double degrees);

/// Prt_IsPointInWall: whether `point` lies inside a wall turned by `angle`
/// degrees about z, between heights `lower` and `upper`. The point's x and y
/// are relative to the wall's centre, its z absolute; `size` holds the
/// wall's length (x) and thickness (y). The heights get a margin of 1 % of
/// the wall's height; across the wall a point may lie up to thickness / 1.8
/// from its middle line (the bound itself counts), along it less than half
/// the length (measured from the centre, with 1 % slack).
bool Prt_IsPointInWall(float angle, float upper, float lower, const Vector3 &point, const Vector3 &size);

} // namespace sora
