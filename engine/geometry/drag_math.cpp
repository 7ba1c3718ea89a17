/*
 * Answers the geometric questions of a mouse drag: where a ray meets a plane or passes a line, and
 * which position, size or angles follow from it. Vectors are widened to D3, worked on in double
 * and narrowed to float on return. Nothing is kept between calls, so their order doesn't matter.
 * turnRotation reads its angles back through eulerFromRotation, and resizeAlongAxis snaps through
 * adjustToGrid.
 */
#include "drag_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

struct D3 {
    double x = 0, y = 0, z = 0;
};

D3 toD(const Vec3 &v) { return {v.x, v.y, v.z}; }
Vec3 toF(const D3 &v) { return {float(v.x), float(v.y), float(v.z)}; }
D3 operator+(const D3 &a, const D3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(const D3 &a, const D3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(const D3 &a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dotD(const D3 &a, const D3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 crossD(const D3 &a, const D3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double lengthD(const D3 &a) { return std::sqrt(dotD(a, a)); }

constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;

/// `value` moved by whole turns to within 180 degrees of `near`.
double unwrapNear(double value, double near)
{
    // A value of 350 near 10 gives round(-340 / 360) = -1 turn, hence -10.
    return value + 360.0 * std::round((near - value) / 360.0);
}

// Halves go away from zero: 7.5 by step 5 gives 10, -7.5 gives -10. The step must not be 0;
// callers rule that out first.
double roundTo(double value, double step) { return std::round(value / step) * step; }

} // namespace

LinePlaneHit intersectLinePlane(const Vec3 &origin, const Vec3 &direction, const Vec3 &planePoint,
                                const Vec3 &axisA, const Vec3 &axisB)
{
    const D3 o = toD(origin), d = toD(direction);
    const D3 n = crossD(toD(axisA), toD(axisB));
    const double nl = lengthD(n), dl = lengthD(d);
    LinePlaneHit hit;
    hit.point = origin;
    if (nl == 0 || dl == 0)
        return hit;
    const double denom = dotD(n, d);
    // Sine of the angle between the line and the plane.
    if (std::abs(denom) <= 1e-6 * nl * dl)
        return hit;
    // Solves n · (o + d t - planePoint) = 0. Neither vector needs unit length, as t counts
    // multiples of d: from height 10 along (0, -2, 0) to the plane y = 0, t is 5.
    const double t = dotD(n, toD(planePoint) - o) / denom;
    hit.point = toF(o + d * t);
    hit.kind = t >= 0 ? LinePlaneHit::Ahead : LinePlaneHit::Behind;
    return hit;
}

std::optional<Vec3> closestPointOnLine(const Vec3 &origin, const Vec3 &direction, const Vec3 &linePoint,
                                       const Vec3 &lineDirection)
{
    const D3 d1 = toD(direction), d2 = toD(lineDirection);
    const D3 w = toD(origin) - toD(linePoint);
    const double a = dotD(d1, d1), b = dotD(d1, d2), c = dotD(d2, d2);
    // Both sides grow with the squared lengths, so the test depends on the angle alone; 1e-12 is a
    // sine of 1e-6 squared.
    const double den = a * c - b * b;
    // den = a c sin² of the angle between the lines.
    if (a == 0 || c == 0 || den <= 1e-12 * a * c)
        return std::nullopt;
    // s counts multiples of lineDirection from linePoint. The matching point on the first line may
    // lie behind its origin.
    const double s = (a * dotD(d2, w) - b * dotD(d1, w)) / den;
    return toF(toD(linePoint) + d2 * s);
}

Vec3 adjustToGrid(const Vec3 &point, float interval, float tolerance)
{
    // Written as a negation so that a NaN interval also returns the point unchanged.
    if (!(interval > 0))
        return point;
    Vec3 out = point;
    for (int i = 0; i < 3; ++i) {
        const double v = point[i];
        const double g = roundTo(v, interval);
        // With interval 10 and tolerance 2, 11.5 becomes 10 while 13 stays.
        if (std::abs(v - g) <= tolerance)
            out[i] = float(g);
    }
    return out;
}

std::optional<float> angleAbout(const Vec3 &centre, const Vec3 &normal, const Vec3 &first, const Vec3 &second)
{
    const D3 n0 = toD(normal);
    const double nl = lengthD(n0);
    if (nl == 0)
        return std::nullopt;
    const D3 n = n0 * (1.0 / nl);
    D3 v1 = toD(first) - toD(centre), v2 = toD(second) - toD(centre);
    // Dropping the part along n leaves both arms in the plane of the turn.
    v1 = v1 - n * dotD(v1, n);
    v2 = v2 - n * dotD(v2, n);
    if (lengthD(v1) == 0 || lengthD(v2) == 0)
        return std::nullopt;
    // Both arguments carry the same factor |v1| |v2|, so the arms need no normalizing. About +Z,
    // from +X to +Y gives 90, and the reverse -90.
    double deg = std::atan2(dotD(n, crossD(v1, v2)), dotD(v1, v2)) * kDegPerRad;
    if (deg <= -180.0)
        deg += 360.0;
    return float(deg);
}

Vec3 eulerFromRotation(const Mat4 &m, const Vec3 &near)
{
    const double m00 = m.at(0, 0), m10 = m.at(1, 0), m20 = m.at(2, 0);
    const double m01 = m.at(0, 1), m11 = m.at(1, 1), m21 = m.at(2, 1), m22 = m.at(2, 2);
    const D3 nearD = toD(near);

    std::array<D3, 2> candidates;
    int count = 0;
    // Rounding can leave the element slightly outside [-1, 1].
    const double s = std::clamp(-m20, -1.0, 1.0);
    const double cb = std::hypot(m21, m22); // cosine of the Y angle
    // The elements that give X and Z below all shrink with cb, so near 0 their ratios would be
    // mostly rounding noise.
    if (cb < 1e-4) {
        // About Y by ±90 degrees: only the sum or difference of the X and Z
        // angles is fixed; keep X as it was.
        const double y = s > 0 ? 90.0 : -90.0;
        const double x = nearD.x;
        double z;
        if (s > 0)
            z = x - std::atan2(m01, m11) * kDegPerRad; // x - z fixed
        else
            z = std::atan2(-m01, m11) * kDegPerRad - x; // x + z fixed
        candidates[count++] = {x, y, z};
    } else {
        const double y = std::atan2(s, cb) * kDegPerRad;
        const double x = std::atan2(m21, m22) * kDegPerRad;
        const double z = std::atan2(m10, m00) * kDegPerRad;
        candidates[count++] = {x, y, z};
        // The same rotation written the other way. It lets Y pass 90 smoothly: for (0, 100, 0) the
        // first candidate is (180, 80, 180), while this one unwraps to (0, 100, 0) and wins.
        candidates[count++] = {x + 180.0, 180.0 - y, z + 180.0};
    }
    D3 best;
    double bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const D3 c{unwrapNear(candidates[i].x, nearD.x), unwrapNear(candidates[i].y, nearD.y),
                   unwrapNear(candidates[i].z, nearD.z)};
        const double distance = std::abs(c.x - nearD.x) + std::abs(c.y - nearD.y) + std::abs(c.z - nearD.z);
        // A negative distance means nothing is chosen yet; on a tie the first candidate stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return toF(best);
}

Vec3 turnRotation(const Vec3 &rotation, const Vec3 &axis, float angle)
{
    const D3 a0 = toD(axis);
    const double al = lengthD(a0);
    if (al == 0 || angle == 0 || !std::isfinite(angle))
        return rotation;
    const D3 k = a0 * (1.0 / al);
    const double t = angle / kDegPerRad, c = std::cos(t), s = std::sin(t), v = 1 - c;
    // Rodrigues' rotation about k.
    Mat4 turn;
    turn.at(0, 0) = float(c + k.x * k.x * v);
    turn.at(0, 1) = float(k.x * k.y * v - k.z * s);
    turn.at(0, 2) = float(k.x * k.z * v + k.y * s);
    turn.at(1, 0) = float(k.y * k.x * v + k.z * s);
    turn.at(1, 1) = float(c + k.y * k.y * v);
    turn.at(1, 2) = float(k.y * k.z * v - k.x * s);
    turn.at(2, 0) = float(k.z * k.x * v - k.y * s);
    turn.at(2, 1) = float(k.z * k.y * v + k.x * s);
    turn.at(2, 2) = float(c + k.z * k.z * v);
    // The turn stands on the left, so it acts after the existing rotation and its axis is not
    // carried along by it.
    const Vec3 e = eulerFromRotation(turn * Mat4::rotationXYZ(rotation), rotation);
    return {float(roundTo(e.x, 1e-4)), float(roundTo(e.y, 1e-4)), float(roundTo(e.z, 1e-4))};
}

float snapAngle(float angle, float unit)
{
    if (!(unit > 0))
        return angle;
    return float(roundTo(angle, unit));
}

std::optional<HandleResize> resizeAlongAxis(const Vec3 &position, const Vec3 &size, const Vec3 &axis,
                                            int sizeIndex, float lo, float hi, int side, const Vec3 &hit,
                                            float gridInterval, float tolerance, float minimumExtent)
{
    const D3 e = toD(axis);
    const double extent = double(hi) - double(lo);
    if (sizeIndex < 0 || sizeIndex > 2 || side == 0 || lengthD(e) == 0 || !(extent > 0))
        return std::nullopt;
    const D3 p0 = toD(position);
    // Only the part of the hit along the axis counts; sideways movement is ignored.
    double q = dotD(toD(hit) - p0, e);
    if (gridInterval > 0) {
        // The grid applies to the face's actual coordinates, not to the distance q, so the face is
        // placed, snapped and projected back onto the axis.
        const Vec3 face = toF(p0 + e * q);
        q = dotD(toD(adjustToGrid(face, gridInterval, tolerance)) - p0, e);
    }
    const double fixed = side > 0 ? lo : hi;
    double newExtent = side > 0 ? q - lo : hi - q;
    // Dragging past the fixed face makes the extent negative; it is raised to the minimum, and if
    // that is 0 no result is given.
    newExtent = std::max(newExtent, double(std::max(minimumExtent, 0.0f)));
    if (!(newExtent > 0))
        return std::nullopt;
    // With lo -1, hi 1, side 1 and q 3, the extent goes from 2 to 4 and k is 2. The position moves
    // by -1 * (1 - 2) = 1, leaving the faces at -1 and 3.
    const double k = newExtent / extent;
    HandleResize out;
    out.size = size;
    out.size[sizeIndex] = float(size[sizeIndex] * k);
    // Scaling about the position carries the fixed face from `fixed` to
    // k * fixed along the axis; the position takes the difference back.
    out.position = toF(p0 + e * (fixed * (1 - k)));
    return out;
}

} // namespace qv
