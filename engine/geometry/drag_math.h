#pragma once
// The geometry of editing an object with the mouse: where a ray meets a
// plane or passes a line, snapping to the grid, resizing by a handle and
// turning by a handle. Plain functions over value types; every length is in
// whatever unit the caller uses for all of them. Arithmetic runs in double
// precision.

#include "vec.h"

#include <optional>

namespace qv {

/// Where a line meets a plane.
struct LinePlaneHit {
    enum Kind {
        Ahead,    ///< at or beyond the line's origin along its direction
        Behind,   ///< on the line, but behind its origin
        Parallel, ///< the line runs parallel to the plane (or something is degenerate): no point
    };
    Kind kind = Parallel;
    Vec3 point; ///< the meeting point; the line's origin when Parallel
};

/// The line origin + t * direction against the plane through `planePoint`
/// spanned by `axisA` and `axisB`. A line within 1e-6 radians of the plane,
/// a zero direction or axes that span no plane count as Parallel.
LinePlaneHit intersectLinePlane(const Vec3 &origin, const Vec3 &direction, const Vec3 &planePoint,
                                const Vec3 &axisA, const Vec3 &axisB);

/// The point of the line through `linePoint` along `lineDirection` that
/// comes closest to the line origin + t * direction; nothing when the two run
/// parallel or a direction is zero.
std::optional<Vec3> closestPointOnLine(const Vec3 &origin, const Vec3 &direction, const Vec3 &linePoint,
                                       const Vec3 &lineDirection);

/// Each coordinate of `point` moved to the nearest multiple of `interval`
/// when it lies within `tolerance` of it (a tolerance of half the interval
/// always snaps); an interval of 0 or less leaves the point as it is.
Vec3 adjustToGrid(const Vec3 &point, float interval, float tolerance);

/// The angle in degrees, in (-180, 180], that turns (first - centre) into
/// (second - centre) about `normal` (right-handed), both taken in the plane
/// normal to it; nothing when the normal is zero or either point lies on the
/// axis through the centre.
std::optional<float> angleAbout(const Vec3 &centre, const Vec3 &normal, const Vec3 &first, const Vec3 &second);

/// The fixed-axis angles in degrees (X applied first: M = Rz * Ry * Rx) of
/// the rotation part of `m`. Of the two solutions (and, at ±90 degrees about
/// Y, of the many) the one nearest `near` is given, each angle within 180
/// degrees of its counterpart in `near`.
Vec3 eulerFromRotation(const Mat4 &m, const Vec3 &near);

/// The rotation `rotation` (fixed-axis degrees) followed by a turn of `angle`
/// degrees about `axis` (any length but 0); the result lies near `rotation`
/// (see eulerFromRotation) and is rounded to 1/10000 degree. A zero axis or
/// angle gives `rotation` unchanged.
Vec3 turnRotation(const Vec3 &rotation, const Vec3 &axis, float angle);

/// `angle` to the nearest multiple of `unit` (unit 0 or less: unchanged).
float snapAngle(float angle, float unit);

/// What a resize by a handle gives.
struct HandleResize {
    Vec3 position;
    Vec3 size;
};

/// Moves one face of an object's box along `axis` (unit length) to the
/// point `hit` and scales the object with it: `lo` and `hi` are the box's
/// extent along the axis measured from `position` (lo < hi), `side` above 0
/// moves the face at `hi`, below 0 the one at `lo`; the opposite face stays
/// where it is. With a grid interval above 0 the moved face snaps to the grid
/// when within `tolerance` of a grid line. The box never becomes thinner than
/// `minimumExtent`. Component `sizeIndex` (0..2) of `size` scales with the
/// box, and the position moves so that the opposite face stays. Nothing when
/// the size index is not 0..2, the side is 0, the axis is zero or lo >= hi.
std::optional<HandleResize> resizeAlongAxis(const Vec3 &position, const Vec3 &size, const Vec3 &axis,
                                            int sizeIndex, float lo, float hi, int side, const Vec3 &hit,
                                            float gridInterval, float tolerance, float minimumExtent);

} // namespace qv
