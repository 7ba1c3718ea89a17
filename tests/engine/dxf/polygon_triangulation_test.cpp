// Triangulating polygons: concave outlines in any plane and winding are
// covered exactly, without overlap.

#include "geometry/polygon_triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Half the length of the cross product of the two edges from a, so it works in any plane and comes
// out positive for either winding. Since signs cannot cancel, overlapping triangles raise a sum of
// these areas.
double triangleArea(const qv::Point3d &a, const qv::Point3d &b, const qv::Point3d &c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

/// A flat outline (u, v) placed in a plane of space.
enum class Plane { XY, YX, YZ, ZX };

std::vector<qv::Point3d> place(const std::vector<std::pair<double, double>> &outline, Plane plane)
{
    std::vector<qv::Point3d> out;
    for (const auto &[u, v] : outline) {
        // The fixed third coordinate is nonzero in each case, so the outline lies in a plane that
        // misses the origin.
        switch (plane) {
        case Plane::XY: out.push_back({u, v, 7}); break;
        case Plane::YX: out.push_back({v, u, 7}); break; // seen from below
        case Plane::YZ: out.push_back({-3, u, v}); break;
        case Plane::ZX: out.push_back({v, 5, u}); break;
        }
    }
    return out;
}

struct PolygonRow {
    const char *label;
    std::vector<std::pair<double, double>> outline;
    // Area enclosed by the outline, the same in each plane and winding. For the L it is 60 * 20 +
    // 20 * 40 = 2000.
    double area;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the row.
void PrintTo(const PolygonRow &row, std::ostream *os) { *os << row.label; }

const std::vector<std::pair<double, double>> kL{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
const std::vector<std::pair<double, double>> kU{{0, 0}, {30, 0}, {30, 30}, {20, 30},
                                                {20, 10}, {10, 10}, {10, 30}, {0, 30}};
const std::vector<std::pair<double, double>> kComb{{0, 0}, {50, 0}, {50, 30}, {40, 30}, {40, 10}, {30, 10},
                                                   {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};

std::string polygonRowName(const testing::TestParamInfo<std::tuple<PolygonRow, Plane>> &info)
{
    // Indexed by the enum's value, so the order must follow Plane. The L row in Plane::YX becomes
    // "LInYX".
    static const char *const planes[] = {"XY", "YX", "YZ", "ZX"};
    return std::string(std::get<0>(info.param).label) + "In" + planes[int(std::get<1>(info.param))];
}

class PolygonTriangulation : public testing::TestWithParam<std::tuple<PolygonRow, Plane>> {};

TEST_P(PolygonTriangulation, CoversTheOutlineExactly)
{
    const auto &[row, plane] = GetParam();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as given");
        std::vector<qv::Point3d> corners = place(row.outline, plane);
        if (reversed)
            std::reverse(corners.begin(), corners.end());
        const auto triangles = qv::triangulatePolygon(corners);
        // A simple outline of n corners splits into n - 2 triangles: 4 for the six corners of the
        // L.
        EXPECT_EQ(triangles.size(), corners.size() - 2);
        double area = 0;
        for (const auto &t : triangles)
            area += triangleArea(corners[t[0]], corners[t[1]], corners[t[2]]);
        // The count alone would accept a wrong diagonal. Cutting ConcaveQuad from (0, 0) to (20,
        // 0) also gives two triangles, but their areas are 50 and 200, not 150 in total.
        EXPECT_NEAR(area, row.area, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonTriangulation,
    testing::Combine(testing::Values(PolygonRow{"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
                                     PolygonRow{"ConcaveQuad", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 150},
                                     PolygonRow{"L", kL, 2000}, PolygonRow{"U", kU, 700},
                                     PolygonRow{"Comb", kComb, 1100}),
                     testing::Values(Plane::XY, Plane::YX, Plane::YZ, Plane::ZX)),
    polygonRowName);

} // namespace
