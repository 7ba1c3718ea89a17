#pragma once
// Camera motions of the views, as plain functions over a pose: the drags of
// the perspective pane (move in the horizontal or the vertical plane, turn
// about the looked-at point, move along the line of sight, look around,
// change the angle of view, bank), the orbit about a centre, the camera
// moves of the orthographic panes, and the view as angles.
//
// Each motion starts from the pose the drag started with and the mouse
// offset from the press point (pixels, x to the right, y downwards), so a
// drag never accumulates rounding. A motion that would leave the numbers
// (an infinity, a NaN, no direction) answers nothing: the caller keeps its
// view.

#include "vec.h"

#include <optional>

namespace qv {

/// A viewpoint: eye, unit view direction, angle of view and tilt (degrees),
/// distance from the eye to the looked-at point.
struct CameraPose {
    Vec3 eye;
    Vec3 direction{1, 0, 0};
    float fieldOfView = 45;
    float tilt = 0;
    float distance = 1000;
    friend bool operator==(const CameraPose &, const CameraPose &) = default;
};

/// The perspective drags, numbered as the program passes them.
enum class ViewMotion : int {
    HorizontalMove = 1, ///< drag x: sideways; drag y: forwards and back on the level
    VerticalMove = 2,   ///< drag x: sideways; drag y: up and down
    TurnAboutTarget = 3,///< the eye goes round the looked-at point, which stays
    MoveAlongView = 4,  ///< drag y: along the line of sight
    LookAround = 5,     ///< the eye stays, the direction turns
    AngleOfView = 6,    ///< drag y widens (down) or narrows (up) the angle of view
    Bank = 7,           ///< drag x tilts the head
};

/// How far one pixel of mouse travel carries a motion.
struct MotionScale {
    float lengthPerPixel = 10;   ///< moves, in the pose's length unit
    float degreesPerPixel = 0.5f;///< turns
};

/// The angle of view a drag leaves is held within these limits.
inline constexpr float kMinFieldOfView = 20;
inline constexpr float kMaxFieldOfView = 140;

/// The pose `motion` (1..7, ViewMotion) makes of `start` for a mouse offset
/// (dx, dy) from the press point. Nothing for any other motion number or a
/// result that is not finite; the direction stays unit length.
std::optional<CameraPose> moveView(int motion, const CameraPose &start, float dx, float dy, const MotionScale &scale);

/// The pose `start` turned about `centre`: dx turns it about the vertical
/// through the centre, dy raises (down) or lowers (up) the eye over it. The
/// eye keeps its distance from the centre, the view its angle to the line
/// from the eye to the centre. Nothing for a result that is not finite.
std::optional<CameraPose> orbitView(const CameraPose &start, const Vec3 &centre, float dx, float dy,
                                    float degreesPerPixel);

/// The in-plane axes of orthographic pane 0..2 (front X-Z, side Y-Z, top X-Y)
/// and the axis it looks along; false for any other pane.
bool orthoPaneAxes(int pane, int &first, int &second, int &depth);

/// The eye moved by the step `to - from` in the plane of orthographic pane
/// `pane`, its depth kept; nothing for a bad pane or a non-finite result.
std::optional<Vec3> moveInPanePlane(int pane, const Vec3 &eye, const Vec3 &from, const Vec3 &to);

/// The pose `start` turned about the eye by `degrees` about the axis that
/// orthographic pane `pane` looks along (front: Y, side: X, top: Z),
/// counter-clockwise as the pane shows it; nothing for a bad pane or a
/// non-finite angle.
std::optional<CameraPose> turnInPane(int pane, const CameraPose &start, float degrees);

/// The view as angles: the elevation of the eye over the looked-at point
/// (degrees, positive when looking down), the heading of the eye seen from
/// that point (degrees 0..360 counter-clockwise from +X), and the looked-at
/// point itself.
struct ViewAngles {
    float elevation = 0;
    float heading = 0;
    Vec3 target;
};
ViewAngles viewAngles(const CameraPose &pose);

/// The inverse of viewAngles: the eye at `distance` from `target` towards
/// (cos e cos h, cos e sin h, sin e), looking at the target. At an elevation
/// of +-90 degrees the heading is lost (the view looks straight down or up).
/// Keeps `fieldOfView` and `tilt` of `base`; nothing for numbers that are not
/// finite or a negative distance.
std::optional<CameraPose> poseFromAngles(const CameraPose &base, float elevation, float heading, const Vec3 &target,
                                         float distance);

/// The view direction looked around by `tilt` degrees (positive down) and
/// `turn` degrees (positive to the left, counter-clockwise from above), as a
/// walker turns his head without moving the view itself. A vertical view
/// keeps its direction for the turn.
Vec3 pannedDirection(const Vec3 &direction, float tilt, float turn);

} // namespace qv
