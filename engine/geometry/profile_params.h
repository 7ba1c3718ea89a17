#pragma once
// Parameter records of the profile shapes: the solid of revolution, the
// extrusion and the sweep. Each keeps a 2D profile (a polyline with a smooth
// flag per point) and, for the sweep, a 3D route, in unit-normalised
// coordinates: the same space as the other shapes' unit meshes, so a profile
// point of 0.5 lies on the unit box's side before the shape's size scales it.

#include "vec.h"

#include <cstdint>
#include <vector>

namespace qv {

/// One point of a profile, in the profile's own plane.
struct ProfilePoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const ProfilePoint &, const ProfilePoint &) = default;
};

/// Fewest points a profile or a route keeps.
inline constexpr int kLeastProfilePoints = 2;
/// Most points a profile or a route may hold (records read from files and
/// scripts are bounded by it).
inline constexpr int kMaxProfilePoints = 4096;
/// Largest coordinate, either way, of a profile or route point (the section
/// editor's widest view).
inline constexpr float kMaxProfileCoordinate = 64;
/// Distance in unit space within which the last point of a profile or route
/// counts as its first again, closing it into a loop: 0.1 mm on a shape a
/// metre large, below what the point dialogs show, and above what a point
/// typed in world coordinates is left off by the single-precision trip
/// through the shape's frame.
inline constexpr float kProfileJoinDistance = 1e-4f;
/// Divisions of a solid of revolution around its axis.
inline constexpr int kLeastRevolveDivisions = 2;
inline constexpr int kMaxRevolveDivisions = 80;
/// Most straight pieces each curved stretch of a profile or route is drawn
/// with on either side of a smooth point.
inline constexpr int kProfileCurveSteps = 6;
/// Degrees a curved stretch may turn within one of its pieces: a stretch
/// that turns less gets fewer pieces than kProfileCurveSteps.
inline constexpr float kProfileCurveTurn = 5.0f;

/// Solid of revolution: the profile (x = distance from the Z axis, y = height)
/// turned counter-clockwise about Z from startAngle to endAngle (0 = +X,
/// equal angles a full turn).
struct RevolveParams {
    std::int32_t divisions = 24;   ///< segments of the angle span, 2..80
    float startAngle = 0;          ///< start of the span around the axis
    float endAngle = 0;            ///< end; equal to the start for a full turn, at most start + 360
    std::int32_t smoothing = 1;    ///< 1 = normals smooth around the axis
    std::int32_t sectionFaces = 1; ///< 1 = the ends and cuts closed with flat faces
    std::vector<ProfilePoint> profile;
    std::vector<std::int32_t> profileFlags; ///< 1 = smooth point, one per profile point
    friend bool operator==(const RevolveParams &, const RevolveParams &) = default;
};

/// Extrusion: the closed profile in the XY plane pulled straight along Z
/// from -0.5 to 0.5.
struct ExtrusionParams {
    std::int32_t sectionFaces = 1; ///< 1 = top and bottom closed
    std::vector<ProfilePoint> profile;
    std::vector<std::int32_t> profileFlags;
    friend bool operator==(const ExtrusionParams &, const ExtrusionParams &) = default;
};

/// Sweep: the closed profile carried along the route (points in the shape's
/// unit space) on a rotation-minimising frame.
struct SweepParams {
    std::int32_t sectionFaces = 1; ///< 1 = both ends closed
    std::vector<Vec3> route;
    std::vector<std::int32_t> routeFlags; ///< 1 = smooth point, one per route point
    std::vector<ProfilePoint> profile;
    std::vector<std::int32_t> profileFlags;
    friend bool operator==(const SweepParams &, const SweepParams &) = default;
};

/// A new solid of revolution's record: a vase outline from the axis at the
/// bottom up to the rim.
RevolveParams defaultRevolveParams();
/// A new extrusion's record: an L.
ExtrusionParams defaultExtrusionParams();
/// A new sweep's record: a circle along three points.
SweepParams defaultSweepParams();

} // namespace qv
