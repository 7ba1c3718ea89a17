#pragma once
// Triangles of a polygon in space: three or more corners, roughly flat,
// convex or not (faces read from DXF files and scripts).

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

/// A point in double precision, as files give them before they are placed.
struct Point3d {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const Point3d &, const Point3d &) = default;
};

/// Most corners a polygon is ear-clipped with; larger ones are fanned.
inline constexpr std::size_t kMaxEarClippedCorners = 256;

/// Corner triples covering the polygon, in its winding. Concave polygons are
/// ear-clipped in the plane they lie closest to; a polygon without an ear
/// (one crossing itself) is finished as a fan. Degenerate triangles may
/// remain for the caller to drop.
std::vector<std::array<std::uint32_t, 3>> triangulatePolygon(const std::vector<Point3d> &corners);

} // namespace qv
