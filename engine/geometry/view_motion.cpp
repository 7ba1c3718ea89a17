/*
 * Turns pointer drags and typed angles into new camera poses, with Z as the vertical. Each
 * function works from the pose it is given and keeps nothing between calls, so a drag's dx and dy
 * count from the start pose. The functions that return an optional refuse non-finite input, and
 * test the result again because finite numbers can still overflow. Headings come from
 * levelForward, which also answers for vertical views; viewAngles and poseFromAngles convert
 * between a pose and the angles of the eye as seen from its target.
 */
#include "view_motion.h"

#include <cmath>

namespace qv {

namespace {

constexpr Vec3 kUp{0, 0, 1};
/// Turns stop this short of looking straight up or down, where the heading is lost.
constexpr float kMaxPitch = 89;

bool finitePose(const CameraPose &p)
{
    // A direction of no length is refused as well, since normalizing it would leave nothing to
    // look along.
    return isFinite(p.eye) && isFinite(p.direction) && length(p.direction) > 0 && std::isfinite(p.fieldOfView)
           && std::isfinite(p.tilt) && std::isfinite(p.distance);
}

std::optional<CameraPose> checked(const CameraPose &p)
{
    if (!finitePose(p))
        return std::nullopt;
    return p;
}

/// `v` turned by `radians` about the unit axis `k` (right-handed).
Vec3 rotated(const Vec3 &v, const Vec3 &k, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    // Rodrigues' formula; an axis that is not of unit length would also change the length of v.
    // Turning (1, 0, 0) by 90 degrees about kUp leaves just the cross term, (0, 1, 0).
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}

/// The direction's heading on the level; a view straight down has the
/// pane's screen up (+Y) ahead, one straight up -Y, as the perspective pane shows them.
Vec3 levelForward(const Vec3 &direction)
{
    const Vec3 f = normalized(Vec3{direction.x, direction.y, 0});
    if (length(f) > 0)
        return f;
    return direction.z < 0 ? Vec3{0, 1, 0} : Vec3{0, -1, 0};
}

// A quarter turn clockwise seen from above: ahead +Y gives right +X.
Vec3 levelRight(const Vec3 &forward) { return {forward.y, -forward.x, 0}; }

// The clamp keeps rounding just past 1 from making asin return NaN.
float pitchDegrees(const Vec3 &unit) { return radToDeg(std::asin(std::clamp(unit.z, -1.0f, 1.0f))); }

/// `direction` turned about the vertical by `yawDeg` (counter-clockwise seen
/// from above) and raised by `pitchDeg`, never past kMaxPitch.
Vec3 turned(const Vec3 &direction, float yawDeg, float pitchDeg)
{
    const Vec3 d = normalized(direction);
    const Vec3 f = levelForward(d);
    const float heading = std::atan2(f.y, f.x) + degToRad(yawDeg);
    // A pitch of 80 raised by 20 stops at 89. A start at exactly -90 comes out at -89 even when
    // pitchDeg is 0.
    const float pitch = degToRad(std::clamp(pitchDegrees(d) + pitchDeg, -kMaxPitch, kMaxPitch));
    return {std::cos(pitch) * std::cos(heading), std::cos(pitch) * std::sin(heading), std::sin(pitch)};
}

/// An angle in degrees brought into -180..180.
float wrapDegrees(float degrees)
{
    // remainder gives -180..180 with both ends possible; the step below folds -180 into 180. So
    // 270 becomes -90 and 540 becomes 180.
    float a = std::remainder(degrees, 360.0f);
    if (a <= -180)
        a += 360;
    return a;
}

} // namespace

// Fields that the chosen motion does not write pass through from `start`, and a motion number
// without a case gives nullopt. dy grows downwards on the screen.
std::optional<CameraPose> moveView(int motion, const CameraPose &start, float dx, float dy, const MotionScale &scale)
{
    if (!finitePose(start) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    CameraPose p = start;
    p.direction = normalized(start.direction);
    const float L = scale.lengthPerPixel, deg = scale.degreesPerPixel;
    const Vec3 forward = levelForward(p.direction);
    const Vec3 right = levelRight(forward);
    switch (static_cast<ViewMotion>(motion)) {
    case ViewMotion::HorizontalMove:
        // The scene follows the pointer: a drag up carries the eye forwards.
        p.eye = start.eye - right * (dx * L) - forward * (dy * L);
        break;
    case ViewMotion::VerticalMove:
        p.eye = start.eye - right * (dx * L) + kUp * (dy * L);
        break;
    case ViewMotion::TurnAboutTarget: {
        // The target is fixed from the old direction before the turn; the eye is then set back
        // from it along the new one, so the target stays put and the distance holds.
        const Vec3 target = start.eye + p.direction * start.distance;
        p.direction = turned(p.direction, -dx * deg, -dy * deg);
        p.eye = target - p.direction * start.distance;
        break;
    }
    case ViewMotion::MoveAlongView:
        // Follows the full direction, height included, unlike HorizontalMove, which keeps the eye
        // level.
        p.eye = start.eye - p.direction * (dy * L);
        break;
    case ViewMotion::LookAround:
        p.direction = turned(p.direction, -dx * deg, -dy * deg);
        break;
    case ViewMotion::AngleOfView:
        p.fieldOfView = std::clamp(start.fieldOfView + dy * deg, kMinFieldOfView, kMaxFieldOfView);
        break;
    case ViewMotion::Bank:
        p.tilt = wrapDegrees(start.tilt + dx * deg);
        break;
    default:
        return std::nullopt;
    }
    return checked(p);
}

std::optional<CameraPose> orbitView(const CameraPose &start, const Vec3 &centre, float dx, float dy,
                                    float degreesPerPixel)
{
    if (!finitePose(start) || !isFinite(centre) || !std::isfinite(dx) || !std::isfinite(dy)
        || !std::isfinite(degreesPerPixel))
        return std::nullopt;
    CameraPose p = start;
    Vec3 dir = normalized(start.direction);
    Vec3 v = start.eye - centre;
    // About the vertical through the centre.
    const float yaw = degToRad(-dx * degreesPerPixel);
    // The eye's offset and the direction get the same turns, so the centre keeps its place in the
    // view. The yaw comes first because the tilting axis below is taken from the turned offset.
    v = rotated(v, kUp, yaw);
    dir = rotated(dir, kUp, yaw);
    // Over the centre: a drag down raises the eye, never past the vertical.
    const float r = length(v);
    // An eye on the centre has no elevation to change, so just the yaw applies.
    if (r > 0) {
        const float elevation = pitchDegrees(v / r);
        // With elevation 80, dy = 40 and 0.5 degrees per pixel the sum of 100 is cut to 89,
        // leaving a turn of 9.
        const float raised = std::clamp(elevation + dy * degreesPerPixel, -kMaxPitch, kMaxPitch);
        Vec3 axis = normalized(cross(v, kUp));
        // Straight above or below the centre the cross product is zero. The view's heading then
        // supplies the axis, and the eye swings out behind that heading.
        if (length(axis) == 0)
            axis = levelRight(levelForward(dir)) * -1.0f;
        const float pitch = degToRad(raised - elevation);
        v = rotated(v, axis, pitch);
        dir = rotated(dir, axis, pitch);
    }
    p.eye = centre + v;
    p.direction = normalized(dir);
    return checked(p);
}

// Gives the two axes lying in the pane and the one across it; the outputs are left untouched when
// it returns false.
bool orthoPaneAxes(int pane, int &first, int &second, int &depth)
{
    switch (pane) {
    case 0: first = 0, second = 2, depth = 1; return true;
    case 1: first = 1, second = 2, depth = 0; return true;
    case 2: first = 0, second = 1, depth = 2; return true;
    default: return false;
    }
}

std::optional<Vec3> moveInPanePlane(int pane, const Vec3 &eye, const Vec3 &from, const Vec3 &to)
{
    int a = 0, b = 0, depth = 0;
    if (!orthoPaneAxes(pane, a, b, depth))
        return std::nullopt;
    Vec3 moved = eye;
    // The depth coordinate of the eye stays: in pane 0, from (2, 9, 3) to (5, 1, 4) adds 3 to X
    // and 1 to Z.
    moved[a] += to[a] - from[a];
    moved[b] += to[b] - from[b];
    if (!isFinite(moved))
        return std::nullopt;
    return moved;
}

std::optional<CameraPose> turnInPane(int pane, const CameraPose &start, float degrees)
{
    // The axis pointing out of the pane towards the viewer.
    static const Vec3 axes[3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    // The pane range has to be tested before it indexes `axes`.
    if (pane < 0 || pane > 2 || !finitePose(start) || !std::isfinite(degrees))
        return std::nullopt;
    CameraPose p = start;
    // Positive degrees turn counter-clockwise as the viewer sees it: in pane 2, +X turned by 90
    // becomes +Y. The eye does not move.
    p.direction = normalized(rotated(normalized(start.direction), axes[pane], degToRad(degrees)));
    return checked(p);
}

ViewAngles viewAngles(const CameraPose &pose)
{
    const Vec3 d = normalized(pose.direction);
    ViewAngles a;
    a.target = pose.eye + d * pose.distance;
    a.elevation = radToDeg(std::asin(std::clamp(-d.z, -1.0f, 1.0f)));
    // Both angles describe the way from the target back to the eye, hence the minus signs: looking
    // along +Y gives -90, reported as 270.
    float heading = radToDeg(std::atan2(-d.y, -d.x));
    if (heading < 0)
        heading += 360;
    // Adding 360 to a tiny negative angle can round to 360 itself, which is brought back to 0 to
    // keep the range below 360.
    a.heading = heading >= 360 ? 0 : heading;
    return a;
}

std::optional<CameraPose> poseFromAngles(const CameraPose &base, float elevation, float heading, const Vec3 &target,
                                         float distance)
{
    if (!std::isfinite(elevation) || !std::isfinite(heading) || !isFinite(target) || !std::isfinite(distance)
        || distance < 0)
        return std::nullopt;
    // In double, so that 90 degrees gives an exact vertical and 270 the exact -Y.
    constexpr double kDegree = 3.14159265358979323846 / 180;
    const double e = double(elevation) * kDegree, h = double(heading) * kDegree;
    const auto clean = [](double v) { return std::abs(v) < 1e-7 ? 0.0 : v; };
    const double ce = clean(std::cos(e));
    const Vec3 out{float(clean(ce * clean(std::cos(h)))), float(clean(ce * clean(std::sin(h)))),
                   float(clean(std::sin(e)))};
    // `base` supplies the field of view and tilt. The direction comes from the angles and not from
    // eye and target, so a distance of 0 still gives a valid one.
    CameraPose p = base;
    p.direction = normalized(out * -1.0f);
    p.eye = target + out * distance;
    p.distance = distance;
    return checked(p);
}

Vec3 pannedDirection(const Vec3 &direction, float tilt, float turn)
{
    Vec3 d = normalized(direction);
    if (tilt == 0 && turn == 0)
        return d;
    if (std::isfinite(turn))
        d = rotated(d, kUp, degToRad(turn));
    // Taken after the turn, so that the tilt follows the new heading. A vertical direction has no
    // right, and the tilt is skipped.
    const Vec3 right = normalized(cross(d, kUp));
    if (std::isfinite(tilt) && length(right) > 0)
        d = rotated(d, right, -degToRad(tilt));
    return normalized(d);
}

} // namespace qv
