/*
 * Builds meshes of the parametric shapes and checks them against geometry worked out
 * independently. One table of shapes drives the tests of array sizes, bounds, normals, winding and
 * paired edges, and its entries with a known volume also drive a test of the enclosed solid.
 * Further tables cover triangle bounds, face numbers and out-of-range parameters. The tests at the
 * end deal with revolved, extruded and swept profiles: how loops close, how frames turn along a
 * route and how finely smooth curves are cut. Small helpers fill the parameter records by
 * position.
 */
#include "geometry/mesh_topology.h"
#include "geometry/profile_mesh.h"
#include "geometry/shape_mesh.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

// Fills the record by position, so a change in its field order would silently swap values here:
// divisions from pole to pole, divisions round, upper and lower latitude, start and end angle in
// degrees, and the switch for section faces.
SphereParams sphere(int v, int h, float top, float bottom, float start, float end, int sections)
{
    return {v, h, top, bottom, start, end, sections};
}

// The ratio is that of the top radius to the bottom one: 1 gives a cylinder, 0 a cone. The
// remaining values are the divisions round, the angles in degrees and the section switch.
CylinderParams cylinder(float ratio, int n, float start, float end, int sections)
{
    return {ratio, n, start, end, sections};
}

// The outline starts and ends on the axis x = 0 and has no side along it. Turned round, its three
// stretches give a floor, a wall and a roof: with 16 divisions 16 + 32 + 16 = 64 triangles, since
// floor and roof are fans.
std::vector<ProfilePoint> rectangleProfile() { return {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}; }

RevolveParams revolve(std::vector<ProfilePoint> profile, int n, float start, float end, int smoothing, int caps)
{
    // Must come before the return, which moves the profile away. The flag 0 makes each point a
    // corner; the number of flags has to match the number of points.
    std::vector<std::int32_t> flags(profile.size(), 0);
    return {n, start, end, smoothing, caps, std::move(profile), std::move(flags)};
}

// The leading 1 switches the end caps on. The outline is listed without repeating its first point,
// as the extrusion closes it by itself.
ExtrusionParams extrusion(std::vector<ProfilePoint> profile)
{
    std::vector<std::int32_t> flags(profile.size(), 0);
    return {1, std::move(profile), std::move(flags)};
}

// A U open towards +Y, listed clockwise.
std::vector<ProfilePoint> clockwiseU()
{
    // The points are written counter-clockwise and then reversed, which yields the clockwise
    // listing. The notch is 0.4 wide and 0.7 deep, so the area is 1 - 0.28 = 0.72.
    std::vector<ProfilePoint> u{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f},   {0.2f, 0.5f},
                                {0.2f, -0.2f},  {-0.2f, -0.2f}, {-0.2f, 0.5f}, {-0.5f, 0.5f}};
    std::reverse(u.begin(), u.end());
    return u;
}

// A square section beside the axis, returning to its first point:
// counter-clockwise, or clockwise.
std::vector<ProfilePoint> closedSquareSection(bool clockwise = false)
{
    // The repeated first point is what marks the section as a loop. Reversing the list keeps first
    // and last equal, so both directions stay closed.
    std::vector<ProfilePoint> s{{0.25f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.25f, 0.5f}, {0.25f, -0.5f}};
    if (clockwise)
        std::reverse(s.begin(), s.end());
    return s;
}

// A route round a regular polygon of n corners and radius 0.4 in the plane
// z = 0, back to its first point, carrying a square 0.1 across.
SweepParams closedPolygonSweep(int n)
{
    SweepParams p;
    p.sectionFaces = 1;
    // Runs to n inclusive and takes k modulo n, so the last point is computed exactly like the
    // first and equals it bit for bit.
    for (int k = 0; k <= n; ++k) {
        const double a = 2 * std::numbers::pi * (k % n) / n;
        // At multiples of 90 degrees the cosine and sine are taken from exact values, because the
        // library functions give a tiny remainder instead of 0 there. For n = 8 and k = 2 the test
        // 4 * 2 % 8 == 0 holds and q is 1, giving the direction (0,1); k = 1 goes through cos and
        // sin.
        const bool quarter = (4 * (k % n)) % n == 0;
        const int q = quarter ? 4 * (k % n) / n : 0;
        const float c = quarter ? std::array{1.0f, 0.0f, -1.0f, 0.0f}[std::size_t(q)] : float(std::cos(a));
        const float s = quarter ? std::array{0.0f, 1.0f, 0.0f, -1.0f}[std::size_t(q)] : float(std::sin(a));
        p.route.push_back({0.4f * c, 0.4f * s, 0});
    }
    // Sized from the finished route, which has n + 1 points and not n.
    p.routeFlags.assign(p.route.size(), 0);
    p.profile = {{-0.05f, -0.05f}, {0.05f, -0.05f}, {0.05f, 0.05f}, {-0.05f, 0.05f}};
    p.profileFlags.assign(p.profile.size(), 0);
    return p;
}

SweepParams straightSquareSweep()
{
    // A unit square carried one unit along Z, which makes the unit cube.
    return {1, {{0, 0, -0.5f}, {0, 0, 0.5f}}, {0, 0},
            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {0, 0, 0, 0}};
}

// Volume of a prism of height 1 whose base is the sector polygon of n segments
// over an angle span on a circle of radius 0.5.
double sectorPrismVolume(int n, double spanDegrees)
{
    // The base is n triangles with two sides r and the angle step between them, each of area r * r
    // * sin(step) / 2. For 32 segments over 360 degrees this gives about 0.7804, a little under
    // the 0.7854 of the true circle, so the polygon can be checked to a tight tolerance.
    const double r = 0.5, step = spanDegrees / n * std::numbers::pi / 180;
    return 0.5 * n * r * r * std::sin(step);
}

// Reads without a bounds check: t must be below the triangle count and k from 0 to 2.
Vec3 triangleCorner(const Mesh &m, std::size_t t, int k) { return m.positions[m.indices[3 * t + std::size_t(k)]]; }

// Signed volume enclosed by the triangles (divergence theorem); positive when
// they are wound counter-clockwise seen from outside.
double signedVolume(const Mesh &m)
{
    // Each triangle spans a tetrahedron with the origin, whose signed volume is the triple product
    // over 6. Parts outside the solid cancel, so the origin may lie anywhere, but only for a
    // closed surface. The sum is kept in double, so that thousands of small terms add up without
    // much loss.
    double v = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        v += dot(triangleCorner(m, t, 0), cross(triangleCorner(m, t, 1), triangleCorner(m, t, 2))) / 6.0;
    return v;
}

// One shape with the values expected of it. The tables fill it by position, so an entry that sets
// edgesPaired has to spell out the tolerance, the normal agreement and the convex flag before it.
// Where volume is empty the tolerance is not used.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> build;
    // Counts face numbers, including those without triangles: a cone still has 3, for its side,
    // its vanished top and its bottom.
    int faceCount;
    std::size_t triangleCount;
    Aabb bounds;
    std::optional<double> volume; ///< set for closed shapes
    double volumeTolerance = 1e-5;
    /// Least cosine between a corner's normal and its triangle's plane
    /// normal: smooth normals stay close to the facets they shade.
    float normalAgreement = 0.9f;
    // Lets the volume test also check that normals point away from the centre, which holds for
    // convex solids but not, for example, for the inside of a ring.
    bool convex = true;
    /// Every edge is met by the same edge run the other way: a surface
    /// without holes, slits or T-junctions.
    bool edgesPaired = false;
};

void PrintTo(const ShapeCase &c, std::ostream *os) { *os << c.name; }

// Adds both corners to an empty box, so they may be given in any order.
Aabb box(Vec3 lo, Vec3 hi)
{
    Aabb b;
    b.add(lo);
    b.add(hi);
    return b;
}

// The box of side 1 about the origin, which the shapes fill when they are built whole.
const Aabb kUnit = box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});

class ShapeMeshes : public testing::TestWithParam<ShapeCase> {};

// Compares the counts first and then the rules by which the arrays fit together: normals and
// texture coordinates run parallel to positions, and triangleFace has one entry per triangle. The
// other tests index these arrays without checking.
TEST_P(ShapeMeshes, HaveConsistentArraysAndFaceNumbers)
{
    const ShapeCase &c = GetParam();
    const Mesh m = c.build();
    EXPECT_EQ(m.faceCount, c.faceCount);
    EXPECT_EQ(m.triangleCount(), c.triangleCount);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.triangleFace.size(), m.triangleCount());
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.positions.size());
    for (std::uint32_t f : m.triangleFace)
        ASSERT_LT(f, std::uint32_t(m.faceCount));
}

// Compares both ends of each axis, so a shape of the right size in the wrong place fails as well.
TEST_P(ShapeMeshes, SpanTheExpectedBox)
{
    const ShapeCase &c = GetParam();
    const Aabb b = c.build().bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], c.bounds.min[k], 1e-5f) << "axis " << k;
        EXPECT_NEAR(b.max[k], c.bounds.max[k], 1e-5f) << "axis " << k;
    }
}

// Applies to the stored vertices, including any that no triangle uses. Normals must already have
// length 1 as stored, and texture coordinates may touch 0 and 1 but not pass them.
TEST_P(ShapeMeshes, HaveUnitNormalsAndTextureCoordinatesInRange)
{
    const Mesh m = GetParam().build();
    for (const Vec3 &n : m.normals)
        ASSERT_NEAR(length(n), 1.0f, 1e-5f);
    for (const Vec2 &uv : m.uvs) {
        ASSERT_GE(uv.x, 0.0f);
        ASSERT_LE(uv.x, 1.0f);
        ASSERT_GE(uv.y, 0.0f);
        ASSERT_LE(uv.y, 1.0f);
    }
}

TEST_P(ShapeMeshes, WindTrianglesWithTheirNormals)
{
    const ShapeCase &shape = GetParam();
    const Mesh m = shape.build();
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = triangleCorner(m, t, 0), b = triangleCorner(m, t, 1), c = triangleCorner(m, t, 2);
        // The cross product of two sides points outwards for counter-clockwise winding, and its
        // length is twice the area.
        const Vec3 g = cross(b - a, c - a);
        // Comes before the normalisation below, which has no meaning for a triangle without area.
        // Builders are thus held to leaving out the empty triangles that arise at poles and tips.
        ASSERT_GT(length(g), 1e-9f) << "degenerate triangle " << t;
        // Compares the plane normal with the stored normal at each corner. The default of 0.9
        // allows about 26 degrees between them; coarse round shapes set a lower limit, as the
        // octahedron does with 0.5, or 60 degrees.
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(dot(normalized(g), m.normals[m.indices[3 * t + std::size_t(k)]]), shape.normalAgreement)
                << "triangle " << t << " corner " << k;
    }
}

// Holds only cases whose volume is set, since its test reads the optional without asking.
class ClosedShapeMeshes : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshes, PairEveryEdgeWhereTheSurfaceIsWatertight)
{
    const ShapeCase &c = GetParam();
    if (!c.edgesPaired)
        return;
    const Mesh m = c.build();
    using Corner = std::array<float, 3>;
    // Counts directed edges by the positions of their ends and not by index, because faces with
    // different normals repeat their corners. The comparison is exact: two vertices meant to meet
    // must have equal coordinates, as even the last bit of difference would show as a slit.
    std::map<std::pair<Corner, Corner>, int> edges;
    const auto corner = [](const Vec3 &p) { return Corner{p.x, p.y, p.z}; };
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            ++edges[{corner(triangleCorner(m, t, k)), corner(triangleCorner(m, t, (k + 1) % 3))}];
    for (const auto &[edge, count] : edges) {
        // Looks for the same edge run the other way. The counts must be equal and not necessarily
        // 1, so an edge shared by two pairs of triangles passes.
        const auto back = edges.find({edge.second, edge.first});
        ASSERT_TRUE(back != edges.end() && back->second == count)
            << "edge (" << edge.first[0] << ", " << edge.first[1] << ", " << edge.first[2] << ") - ("
            << edge.second[0] << ", " << edge.second[1] << ", " << edge.second[2] << ")";
    }
}

TEST_P(ClosedShapeMeshes, EncloseTheirVolumeWithOutwardNormals)
{
    const ShapeCase &c = GetParam();
    const Mesh m = c.build();
    // The vector area of a closed surface vanishes: no holes, no doubled faces.
    Vec3 area;
    // Sums twice the area vector of each triangle. A missing triangle leaves its own vector over,
    // and a flipped one leaves it doubled.
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = triangleCorner(m, t, 0);
        area += cross(triangleCorner(m, t, 1) - a, triangleCorner(m, t, 2) - a);
    }
    EXPECT_NEAR(length(area), 0.0f, 1e-4f);
    // The sign matters: a solid wound inwards would give the right size with a minus and fail the
    // comparison.
    const double volume = signedVolume(m);
    // The tolerance is a fraction of the volume. The default sphere allows 0.03 of pi / 6, about
    // 0.016, since its flat facets lie inside the true sphere.
    EXPECT_NEAR(volume, *c.volume, c.volumeTolerance * *c.volume);

    // The convex shapes: seen from their centre of volume every face is seen
    // from inside, so every normal points away from it.
    if (!c.convex)
        return;
    // The centre of volume is the mean of the tetrahedra's centres weighted by volume. With the
    // origin as fourth corner a centre is (a + b + d) / 4 and a volume is the triple product over
    // 6, hence the 24.
    Vec3 centre;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = triangleCorner(m, t, 0), b = triangleCorner(m, t, 1), d = triangleCorner(m, t, 2);
        centre += (a + b + d) * float(dot(a, cross(b, d)) / 24.0 / volume);
    }
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        // A point within the triangle. The step from the centre to it leads outwards, so a normal
        // that makes an obtuse angle with that step points into the solid.
        const Vec3 mid = (triangleCorner(m, t, 0) + triangleCorner(m, t, 1) + triangleCorner(m, t, 2)) / 3.0f;
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(dot(m.normals[m.indices[3 * t + std::size_t(k)]], mid - centre), 0.0f) << "triangle " << t;
    }
}

const double kPi = std::numbers::pi;
/// A ring of inner ratio 0.5 by Pappus: the ellipse pi * 0.125 * 0.5 about
/// the radius 0.375.
const double kRingVolume = 2 * kPi * 0.375 * kPi * 0.125 * 0.5;
/// A wall 4 m long, 0.2 m thick.
const Vec3 kWallSize{4000, 200, 2400};

/// A hip roof whose top is xf by yf of the base: its level sections shrink
/// linearly from the base to the top.
double hipVolume(double xf, double yf)
{
    // At height h the level section measures (1 - a h) by (1 - b h); integrating from 0 to 1 gives
    // the formula below. A full top gives 1, a point 1 - 1 + 1/3 = 1/3, and the ridge with xf =
    // 0.5 and yf = 0 gives 1 - 0.75 + 0.5/3, about 0.417.
    const double a = 1 - xf, b = 1 - yf;
    return 1 - (a + b) / 2 + a * b / 3;
}

// Counts and volumes are written as the sums that lead to them. A whole sphere has h * (2v - 2)
// triangles, as the two pole rows have one triangle a column and the others two: 32 * 30 = 960 for
// 16 by 32. A frustum with half the top radius holds (1 + 0.5 + 0.25) / 3 = 7/12 of the cylinder.
// The band of the sphere between 30 and -30 degrees reaches z = 0.25, and integrating pi * (0.25 -
// z * z) gives its volume.
std::vector<ShapeCase> shapeCases()
{
    // A gable uses only the top size across its ridge. A band of 0.2 gives (1 + 0.2) / 2 = 0.6,
    // and the 0.9 in the same entry has no effect. For the roof of boards the hollow underneath is
    // 0.8 wide at the base, 0.2 at its top and 0.75 high, so (0.8 + 0.2) / 2 * 0.75 = 0.375 is
    // taken off.
    return {
        ShapeCase{"Cuboid", [] { return buildCuboidMesh(); }, 6, 12, kUnit, 1.0},
        ShapeCase{"SphereDefault", [] { return buildSphereMesh({}); }, 1, 32 * (2 * 16 - 2), kUnit,
                  kPi / 6, 0.03},
        ShapeCase{"SphereFine", [] { return buildSphereMesh(sphere(64, 128, 90, -90, 0, 360, 0)); }, 1,
                  128 * (2 * 64 - 2), kUnit, kPi / 6, 0.002},
        ShapeCase{"SphereEqualHorizontalAnglesIsFullTurn",
                  [] { return buildSphereMesh(sphere(16, 32, 90, -90, 45, 45, 0)); }, 1, 32 * 30, kUnit,
                  kPi / 6, 0.03},
        ShapeCase{"SphereTwoVerticalDivisions", [] { return buildSphereMesh(sphere(2, 4, 90, -90, 0, 360, 0)); },
                  1, 8, kUnit, 1.0 / 6, 1e-5, 0.5f}, // an octahedron
        ShapeCase{"UpperHemisphereWithSection",
                  [] { return buildSphereMesh(sphere(8, 32, 90, 0, 0, 360, 1)); }, 5, 32 + 7 * 64 + 32,
                  box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.5f}), kPi / 12, 0.03},
        ShapeCase{"SphereBandWithSections",
                  [] { return buildSphereMesh(sphere(4, 32, 30, -30, 0, 360, 1)); }, 5, 4 * 64 + 2 * 32,
                  box({-0.5f, -0.5f, -0.25f}, {0.5f, 0.5f, 0.25f}), kPi * (0.125 - 0.03125 / 3), 0.03},
        ShapeCase{"SphereQuarterWedgeWithSections",
                  [] { return buildSphereMesh(sphere(16, 8, 90, -90, 0, 90, 1)); }, 5, 8 * 30 + 2 * 16,
                  box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), kPi / 24, 0.03},
        ShapeCase{"SphereWedgeWithoutSectionsIsOpen",
                  [] { return buildSphereMesh(sphere(16, 8, 90, -90, 0, 90, 0)); }, 1, 8 * 30,
                  box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), std::nullopt},
        ShapeCase{"SphereSpanPastZero",
                  [] { return buildSphereMesh(sphere(16, 16, 90, -90, 270, 90, 0)); }, 1, 16 * 30,
                  box({0, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), std::nullopt},
        ShapeCase{"CylinderDefault", [] { return buildCylinderMesh({}); }, 3, 4 * 32, kUnit,
                  sectorPrismVolume(32, 360)},
        ShapeCase{"Cone", [] { return buildCylinderMesh(cylinder(0, 32, 0, 360, 0)); }, 3, 2 * 32, kUnit,
                  sectorPrismVolume(32, 360) / 3},
        ShapeCase{"FrustumHalfTop", [] { return buildCylinderMesh(cylinder(0.5f, 32, 0, 360, 0)); }, 3, 4 * 32,
                  kUnit, sectorPrismVolume(32, 360) * 7 / 12},
        ShapeCase{"CylinderQuarterWithSections",
                  [] { return buildCylinderMesh(cylinder(1, 8, 0, 90, 1)); }, 5, 16 + 8 + 8 + 2 + 2,
                  box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), sectorPrismVolume(8, 90)},
        ShapeCase{"ConeHalfWithSections", [] { return buildCylinderMesh(cylinder(0, 16, 90, 270, 1)); }, 5,
                  16 + 16 + 1 + 1, box({-0.5f, -0.5f, -0.5f}, {0, 0.5f, 0.5f}), sectorPrismVolume(16, 180) / 3},
        ShapeCase{"CylinderFullTurnWithSectionsHasNoCut",
                  [] { return buildCylinderMesh(cylinder(1, 32, 0, 360, 1)); }, 5, 4 * 32, kUnit,
                  sectorPrismVolume(32, 360)},
        ShapeCase{"CylinderSpanPastZeroWithoutSections",
                  [] { return buildCylinderMesh(cylinder(1, 8, 270, 90, 0)); }, 3, 16 + 8 + 8,
                  box({0, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), std::nullopt},
        ShapeCase{"SquarePrism", [] { return buildPoleMesh({}); }, 6, 12, kUnit, 1.0},
        ShapeCase{"TriangularPrism", [] { return buildPoleMesh({1, 3, 0}); }, 5, 6 + 1 + 1, kUnit, 0.5},
        ShapeCase{"HexagonalPrism", [] { return buildPoleMesh({1, 6, 0}); }, 8, 12 + 4 + 4, kUnit, 0.75},
        ShapeCase{"SquarePyramid", [] { return buildPoleMesh({0, 4, 0}); }, 6, 4 + 2, kUnit, 1.0 / 3},
        ShapeCase{"SquareFrustum", [] { return buildPoleMesh({0.5f, 4, 1}); }, 6, 12, kUnit, 7.0 / 12},
        // Rings: the tube's ellipse (across 0.125, up 0.5) about the radius 0.375.
        // The tube's ends up and down turn fast in 16 divisions.
        ShapeCase{"RingDefault", [] { return buildRingMesh({}); }, 1, 2 * 16 * 32, kUnit, std::nullopt, 0, 0.7f},
        ShapeCase{"RingFine", [] { return buildRingMesh({0.5f, 64, 128, 0, 360, 0, 360, 0}); }, 1, 2 * 64 * 128,
                  kUnit, kRingVolume, 0.005, 0.9f, false, true},
        ShapeCase{"RingQuarterTurnWithSections", [] { return buildRingMesh({0.5f, 64, 32, 0, 360, 0, 90, 1}); }, 4,
                  2 * 64 * 32 + 2 * 64, box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), kRingVolume / 4, 0.005, 0.9f,
                  false, true},
        ShapeCase{"RingUpperHalfSectionClosedByItsChord",
                  [] { return buildRingMesh({0.5f, 32, 128, 0, 180, 0, 360, 1}); }, 4, 2 * 32 * 128 + 2 * 128,
                  box({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0.5f}), kRingVolume / 2, 0.005, 0.9f, false, true},
        ShapeCase{"RingSectionSpanPastZeroIsOpen", [] { return buildRingMesh({0.5f, 8, 16, 270, 90, 0, 360, 0}); },
                  1, 2 * 8 * 16, box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), std::nullopt, 0, 0.7f},
        ShapeCase{"RingReachingTheAxisDropsItsEmptyTriangles",
                  [] { return buildRingMesh({0, 16, 32, 0, 360, 0, 360, 0}); }, 1, 2 * 16 * 32 - 2 * 32, kUnit,
                  std::nullopt},
        // Walls: 8 cells of a 3 x 3 grid around an opening, two triangles a side.
        ShapeCase{"WallWithoutOpening", [] { return buildWallMesh({}, kWallSize); }, 7, 12, kUnit, 1.0, 1e-5, 0.9f,
                  true, true},
        ShapeCase{"WallWithoutEndsIsOpen", [] { return buildWallMesh({0, 0, 0, 0, 0, 0, 0}, kWallSize); }, 5, 8,
                  kUnit, std::nullopt},
        ShapeCase{"WallWindow", [] { return buildWallMesh({2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, kWallSize); }, 7,
                  16 + 16 + 6 + 6 + 12 + 8, kUnit, 1 - 0.25 * 0.5, 1e-5, 0.9f, false, true},
        ShapeCase{"WallDoorStandsOnTheBottom",
                  [] { return buildWallMesh({1, 0.25f, 2 / 3.0f, 0.375f, 0.3f, 1, 0}, kWallSize); }, 7,
                  10 + 10 + 6 + 4 + 8 + 6, kUnit, 1 - 0.25 * 2 / 3.0, 1e-5, 0.9f, false, true},
        ShapeCase{"WallWindowOpenAtItsEnd",
                  [] { return buildWallMesh({2, 0.25f, 0.5f, 0, 0.25f, 1, 0}, kWallSize); }, 7,
                  10 + 10 + 4 + 4 + 4 + 6 + 6, kUnit, 1 - 0.25 * 0.5, 1e-5, 0.9f, false, true},
        ShapeCase{"WallOpeningPastTheEndIsClipped",
                  [] { return buildWallMesh({2, 0.5f, 0.5f, 0.75f, 0.25f, 1, 0}, kWallSize); }, 7,
                  10 + 10 + 4 + 4 + 6 + 4 + 6, kUnit, 1 - 0.25 * 0.5, 1e-5, 0.9f, false, true},
        // With the inner offset the +Y face is shorter by 200 / 4000 at each end.
        ShapeCase{"WallInnerOffset", [] { return buildWallMesh({0, 0, 0, 0, 0, 1, 1}, kWallSize); }, 7, 12, kUnit,
                  0.95, 1e-5, 0.9f, true, true},
        // The cells between the end and the opening lose their back faces and
        // have triangles for tops and bottoms.
        ShapeCase{"WallInnerOffsetKeepsTheOpeningInTheWholeThickness",
                  [] { return buildWallMesh({2, 0.25f, 0.5f, 0, 0.25f, 1, 1}, kWallSize); }, 7, 64 - 6 - 2, kUnit,
                  0.95 - 0.25 * 0.5, 1e-5, 0.9f, false, true},
        // Roofs.
        ShapeCase{"HipRoofRidgeByDefault", [] { return buildRoofMesh({}); }, 6, 8, kUnit, hipVolume(0.5, 0), 1e-5,
                  0.9f, true, true},
        ShapeCase{"HipRoofPyramid", [] { return buildRoofMesh({0, 0, 0, 0, 0}); }, 6, 6, kUnit, 1.0 / 3, 1e-5, 0.9f,
                  true, true},
        ShapeCase{"HipRoofTopRectangle", [] { return buildRoofMesh({0, 0.5f, 0.3f, 0, 0}); }, 6, 12, kUnit,
                  hipVolume(0.5, 0.3), 1e-5, 0.9f, true, true},
        ShapeCase{"HipRoofWholeTopIsABox", [] { return buildRoofMesh({0, 1, 1, 0, 0}); }, 6, 12, kUnit, 1.0, 1e-5,
                  0.9f, true, true},
        ShapeCase{"GableRoofAlongX", [] { return buildRoofMesh({1, 0.9f, 0, 0, 0}); }, 7, 8, kUnit, 0.5, 1e-5, 0.9f,
                  true, true},
        ShapeCase{"GableRoofBandAlongY", [] { return buildRoofMesh({1, 0.2f, 0.9f, 0, 1}); }, 7, 12, kUnit, 0.6,
                  1e-5, 0.9f, true, true},
        // Boards 0.1 thick across a slope 0.4 wide: the underside 0.25 lower.
        ShapeCase{"GableRoofOfBoards", [] { return buildRoofMesh({1, 0.2f, 0.6f, 0.1f, 1}); }, 7, 16 + 12, kUnit,
                  0.6 - 0.375, 1e-5, 0.9f, false, true},
        ShapeCase{"GableRoofBoardsAsThickAsTheSlopeAreSolid", [] { return buildRoofMesh({1, 0.2f, 0, 0.45f, 1}); },
                  7, 12, kUnit, 0.6, 1e-5, 0.9f, true, true},
        // Profile shapes: a rectangle from the axis turned fully is a cylinder
        // of 16 sides, the floor and roof fanned to the axis.
        ShapeCase{"RevolveFullTurnWithCaps", [] { return buildRevolveMesh(revolve(rectangleProfile(), 16, 90, 90, 1, 1)); },
                  4, 64, box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), sectorPrismVolume(16, 360), 1e-5, 0.97f,
                  true, true},
        ShapeCase{"RevolveHalfTurnClosedByItsCuts",
                  [] { return buildRevolveMesh(revolve(rectangleProfile(), 8, 0, 180, 0, 1)); }, 4, 8 + 16 + 8 + 4,
                  box({-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), sectorPrismVolume(8, 180), 1e-5, 0.99f, true, true},
        ShapeCase{"RevolveStartAfterEndWrapsAround",
                  [] { return buildRevolveMesh(revolve(rectangleProfile(), 8, 270, 90, 0, 1)); }, 4, 36,
                  box({0, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}), sectorPrismVolume(8, 180), 1e-5, 0.99f, true, true},
        ShapeCase{"RevolveOpenQuarterCone",
                  [] { return buildRevolveMesh(revolve({{0.5f, -0.5f}, {0, 0.5f}}, 4, 0, 90, 0, 0)); }, 1, 4,
                  box({0, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), std::nullopt, 1e-5, 0.99f, false, false},
        // The vase: 30 pieces once its smooth points are rounded (its
        // flattest stretch turns little enough for five pieces), the first
        // and the rim's lid fanned to the axis.
        ShapeCase{"RevolveDefaultVaseIsClosed", [] { return buildRevolveMesh(defaultRevolveParams()); }, 4,
                  24 + 29 * 48 + 24, kUnit, std::nullopt, 1e-5, 0.8f, false, true},
        // A section that returns to its start turns into a ring: a tube of
        // 16 sides without discs across its hole (the inner quarter of the
        // section's radius squared is left out), either way round.
        ShapeCase{"RevolveClosedSectionIsARingWithoutDiscs",
                  [] { return buildRevolveMesh(revolve(closedSquareSection(), 16, 90, 90, 1, 1)); }, 4, 4 * 16 * 2,
                  kUnit, sectorPrismVolume(16, 360) * 0.75, 1e-5, 0.97f, false, true},
        ShapeCase{"RevolveClockwiseClosedSectionTurnsOutwards",
                  [] { return buildRevolveMesh(revolve(closedSquareSection(true), 16, 90, 90, 0, 1)); }, 4,
                  4 * 16 * 2, kUnit, sectorPrismVolume(16, 360) * 0.75, 1e-5, 0.99f, false, true},
        ShapeCase{"RevolveClosedSectionWithoutSectionFacesIsARingToo",
                  [] { return buildRevolveMesh(revolve(closedSquareSection(), 16, 90, 90, 1, 0)); }, 1, 4 * 16 * 2,
                  kUnit, sectorPrismVolume(16, 360) * 0.75, 1e-5, 0.97f, false, true},
        // Half a turn: each cut is the section itself, two triangles.
        ShapeCase{"RevolveClosedSectionHalfTurnIsCutByTheSection",
                  [] { return buildRevolveMesh(revolve(closedSquareSection(), 8, 0, 180, 0, 1)); }, 4,
                  4 * 8 * 2 + 2 + 2, box({-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}), sectorPrismVolume(8, 180) * 0.75,
                  1e-5, 0.99f, false, true},
        ShapeCase{"ExtrusionL", [] { return buildExtrusionMesh(defaultExtrusionParams()); }, 3, 12 + 2 * 4, kUnit,
                  1 - 0.6 * 0.6, 1e-5, 0.9f, false, true},
        ShapeCase{"ExtrusionConcaveClockwiseU", [] { return buildExtrusionMesh(extrusion(clockwiseU())); }, 3,
                  16 + 2 * 6, kUnit, 1 - 0.4 * 0.7, 1e-5, 0.9f, false, true},
        ShapeCase{"SweepStraightSquareIsACube", [] { return buildSweepMesh(straightSquareSweep()); }, 3, 8 + 4, kUnit,
                  1.0, 1e-5, 0.9f, true, true},
        // Round a closed octagon the sweep is a ring with no caps: the
        // octagon's corners carry the square as a polygonal solid of
        // revolution does, n sin(2 pi / n) times the radius times the area.
        ShapeCase{"SweepAlongAClosedRouteIsARing", [] { return buildSweepMesh(closedPolygonSweep(8)); }, 3,
                  4 * 8 * 2, box({-0.45f, -0.45f, -0.05f}, {0.45f, 0.45f, 0.05f}),
                  8 * std::sin(kPi / 4) * 0.4 * 0.01, 1e-4, 0.9f, false, true},
    };
}

// Picks the entries with a volume, so a new closed shape joins the volume test by setting that one
// field in the main table.
std::vector<ShapeCase> closedShapeCases()
{
    std::vector<ShapeCase> closed;
    for (const ShapeCase &c : shapeCases())
        if (c.volume)
            closed.push_back(c);
    return closed;
}

// GoogleTest builds the test names from this, so names within one table must be unique and consist
// of letters, digits and underscores.
auto caseName = [](const auto &info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshes, testing::ValuesIn(shapeCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapeMeshes, testing::ValuesIn(closedShapeCases()), caseName);

// The bound is worked out from the parameters alone, so it has to follow the same defaults and
// limits as the builders. A row with 100000 and -7 divisions checks that both read bad values
// alike, and the rows with 512 divisions check the large end.
TEST(ShapeTriangleBound, IsNeverBelowWhatTheBuilderMakesNorFarAbove)
{
    struct Row {
        ShapeType type;
        ShapeParamsVariant params;
    };
    // An entry of std::monostate carries no record and stands for the defaults of its type.
    const Row rows[] = {
        {ShapeType::Cuboid, std::monostate{}},
        {ShapeType::Sphere, SphereParams{}},
        {ShapeType::Sphere, SphereParams{512, 512, 90, -90, 0, 360, 1}},
        {ShapeType::Sphere, SphereParams{512, 512, 60, -30, 10, 300, 1}},
        {ShapeType::Sphere, SphereParams{100000, -7, 90, -90, 0, 360, 1}},
        {ShapeType::Sphere, SphereParams{2, 3, 45, 44, 0, 1, 1}},
        {ShapeType::Cylinder, CylinderParams{}},
        {ShapeType::Cylinder, CylinderParams{0, 512, 30, 270, 1}},
        {ShapeType::Cylinder, CylinderParams{0.5f, 3, 0, 360, 1}},
        {ShapeType::Pole, PoleParams{1, 512, 1}},
        {ShapeType::Pole, PoleParams{0, 3, 0}},
        {ShapeType::Ring, RingParams{}},
        {ShapeType::Ring, RingParams{0, 512, 512, 0, 90, 0, 90, 1}},
        {ShapeType::Ring, RingParams{0.5f, 3, 3, 0, 360, 0, 360, 0}},
        {ShapeType::Wall, WallParams{}},
        {ShapeType::Wall, WallParams{2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}},
        {ShapeType::Roof, RoofParams{}},
        {ShapeType::Roof, RoofParams{1, 0.2f, 0.6f, 0.1f, 1}},
        {ShapeType::Revolution, std::monostate{}},
        {ShapeType::Revolution, revolve(rectangleProfile(), 80, 0, 90, 0, 1)},
        {ShapeType::Extrusion, std::monostate{}},
        {ShapeType::Extrusion, extrusion(clockwiseU())},
        {ShapeType::Sweep, std::monostate{}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.type));
        const std::size_t built = buildShapeMesh(row.type, row.params).triangleCount();
        const std::size_t bound = shapeTriangleBound(row.type, row.params);
        EXPECT_GE(bound, built);
        // The added 64 leaves room for small shapes, where a few spare triangles would be a large
        // share: a cuboid has 12 triangles, so its bound may go up to 88.
        EXPECT_LE(bound, 2 * built + 64) << "a bound far above refuses sound files";
    }
}

// Names a flat face by its number and gives the one normal that all its corners must have.
struct FaceCase {
    std::string name;
    std::function<Mesh()> build;
    std::uint32_t face;
    Vec3 normal;
};

void PrintTo(const FaceCase &c, std::ostream *os) { *os << c.name; }

class FlatFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(FlatFaces, CarryTheirNumberOnTheirSide)
{
    const FaceCase &c = GetParam();
    const Mesh m = c.build();
    // Without this count a face number that no triangle carries would pass, as the loop would have
    // nothing to compare.
    std::size_t found = 0;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        if (m.triangleFace[t] != c.face)
            continue;
        ++found;
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = m.normals[m.indices[3 * t + std::size_t(k)]];
            EXPECT_NEAR(n.x, c.normal.x, 1e-5f);
            EXPECT_NEAR(n.y, c.normal.y, 1e-5f);
            EXPECT_NEAR(n.z, c.normal.z, 1e-5f);
        }
    }
    EXPECT_GT(found, 0u);
}

// The component of a unit normal halfway between two axes, about 0.7071. The second side of an
// octagonal prism is turned 45 degrees from the front one and faces (0.7071, -0.7071, 0).
const float kDiag = std::sqrt(0.5f);

// Spheres and cylinders number the curved side 0, the upper cut 1, the lower cut 2 and the start
// and end cuts 3 and 4. A quarter from 0 to 90 degrees fills +X and +Y, so its start cut faces -Y
// and its end cut -X. From 90 to 180 degrees the start cut lies in x = 0 and faces +X. Prisms
// number their sides first, counter-clockwise from the front, then top and bottom.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FlatFaces,
    testing::Values(FaceCase{"CuboidFront", buildCuboidMesh, 0, {0, -1, 0}},
                    FaceCase{"CuboidRight", buildCuboidMesh, 1, {1, 0, 0}},
                    FaceCase{"CuboidBack", buildCuboidMesh, 2, {0, 1, 0}},
                    FaceCase{"CuboidLeft", buildCuboidMesh, 3, {-1, 0, 0}},
                    FaceCase{"CuboidTop", buildCuboidMesh, 4, {0, 0, 1}},
                    FaceCase{"CuboidBottom", buildCuboidMesh, 5, {0, 0, -1}},
                    FaceCase{"CylinderTop", [] { return buildCylinderMesh({}); }, 1, {0, 0, 1}},
                    FaceCase{"CylinderBottom", [] { return buildCylinderMesh({}); }, 2, {0, 0, -1}},
                    FaceCase{"CylinderStartCut", [] { return buildCylinderMesh(cylinder(1, 8, 0, 90, 1)); }, 3,
                             {0, -1, 0}},
                    FaceCase{"CylinderEndCut", [] { return buildCylinderMesh(cylinder(1, 8, 0, 90, 1)); }, 4,
                             {-1, 0, 0}},
                    FaceCase{"SphereUpperCut", [] { return buildSphereMesh(sphere(8, 16, 45, -90, 0, 360, 1)); },
                             1, {0, 0, 1}},
                    FaceCase{"SphereLowerCut", [] { return buildSphereMesh(sphere(8, 16, 90, 0, 0, 360, 1)); }, 2,
                             {0, 0, -1}},
                    FaceCase{"SphereStartCut", [] { return buildSphereMesh(sphere(8, 16, 90, -90, 90, 180, 1)); },
                             3, {1, 0, 0}},
                    FaceCase{"SphereEndCut", [] { return buildSphereMesh(sphere(8, 16, 90, -90, 90, 180, 1)); },
                             4, {0, -1, 0}},
                    FaceCase{"PrismFirstSideIsFront", [] { return buildPoleMesh({}); }, 0, {0, -1, 0}},
                    FaceCase{"PrismSidesRunCounterClockwise", [] { return buildPoleMesh({}); }, 1, {1, 0, 0}},
                    FaceCase{"PrismBack", [] { return buildPoleMesh({}); }, 2, {0, 1, 0}},
                    FaceCase{"PrismLeft", [] { return buildPoleMesh({}); }, 3, {-1, 0, 0}},
                    FaceCase{"PrismTop", [] { return buildPoleMesh({}); }, 4, {0, 0, 1}},
                    FaceCase{"PrismBottom", [] { return buildPoleMesh({}); }, 5, {0, 0, -1}},
                    FaceCase{"OctagonalPrismSecondSide", [] { return buildPoleMesh({1, 8, 0}); }, 1,
                             {kDiag, -kDiag, 0}},
                    FaceCase{"TriangularPrismFront", [] { return buildPoleMesh({1, 3, 0}); }, 0, {0, -1, 0}}),
    [](const testing::TestParamInfo<FaceCase> &info) { return info.param.name; });

// Relies on triangleFace having one entry per triangle; a number that does not occur gives 0.
std::size_t trianglesOnFace(const Mesh &m, std::uint32_t face)
{
    return std::size_t(std::count(m.triangleFace.begin(), m.triangleFace.end(), face));
}

// A top shrunk to a point has no triangles, yet the faces after it must not move up, or a face
// number would mean another side once the ratio reaches 0.
TEST(ShapeMeshes, ConeAndPyramidKeepTheTopFaceNumberWithoutTriangles)
{
    const Mesh cone = buildCylinderMesh(cylinder(0, 16, 0, 360, 0));
    EXPECT_EQ(trianglesOnFace(cone, 1), 0u);
    EXPECT_EQ(trianglesOnFace(cone, 2), 16u); // the bottom keeps its number
    // Five sides take the numbers 0 to 4, the top 5 and the bottom 6. A pentagon is cut into 5 - 2
    // = 3 triangles.
    const Mesh pyramid = buildPoleMesh({0, 5, 0});
    EXPECT_EQ(trianglesOnFace(pyramid, 5), 0u);
    EXPECT_EQ(trianglesOnFace(pyramid, 6), 3u);
}

// A record with bad values builds the same mesh as the record they stand for.
struct SanitiseCase {
    std::string name;
    std::function<Mesh()> bad;
    std::function<Mesh()> good;
};

void PrintTo(const SanitiseCase &c, std::ostream *os) { *os << c.name; }

class BadParameters : public testing::TestWithParam<SanitiseCase> {};

// Indices and face numbers must be identical, while positions may differ by 1e-6, because equal
// angles can be reached through different arithmetic, such as -300 against 60 degrees.
TEST_P(BadParameters, AreReadAsTheNearestSaneRecord)
{
    const SanitiseCase &c = GetParam();
    const Mesh bad = c.bad(), good = c.good();
    EXPECT_EQ(bad.faceCount, good.faceCount);
    EXPECT_EQ(bad.indices, good.indices);
    EXPECT_EQ(bad.triangleFace, good.triangleFace);
    // Has to stop the test on a mismatch, since the loop below reads both arrays with the same
    // index.
    ASSERT_EQ(bad.positions.size(), good.positions.size());
    for (std::size_t i = 0; i < bad.positions.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(bad.positions[i][k], good.positions[i][k], 1e-6f) << "vertex " << i;
}

// Numbers outside their range go to the nearest limit: latitudes 120 and -100 become 90 and -90, a
// ratio of 5 becomes 1 and of -1 becomes 0. NaN and infinite values take the default instead.
// Latitudes in the wrong order are swapped. A span from -300 to 300 is more than a turn, and its
// start is brought round to 60, which leaves 240 degrees. Spheres need at least 2 divisions each
// way, cylinders and prisms 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadParameters,
    testing::Values(
        SanitiseCase{"SphereTooFewDivisions", [] { return buildSphereMesh(sphere(1, -4, 90, -90, 0, 360, 0)); },
                     [] { return buildSphereMesh(sphere(2, 2, 90, -90, 0, 360, 0)); }},
        SanitiseCase{"SphereTooManyDivisions",
                     [] { return buildSphereMesh(sphere(100000, 3, 90, -90, 0, 360, 0)); },
                     [] { return buildSphereMesh(sphere(kMaxShapeDivisions, 3, 90, -90, 0, 360, 0)); }},
        SanitiseCase{"SphereNaNAnglesTakeDefaults",
                     [] { return buildSphereMesh(sphere(8, 8, kNaN, kNaN, kNaN, kNaN, 1)); },
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, 0, 360, 1)); }},
        SanitiseCase{"SphereInfiniteAngleTakesDefault",
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, 0, std::numeric_limits<float>::infinity(), 0)); },
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, 0, 360, 0)); }},
        SanitiseCase{"SphereVerticalSpanUpsideDown",
                     [] { return buildSphereMesh(sphere(8, 8, 30, 60, 0, 360, 1)); },
                     [] { return buildSphereMesh(sphere(8, 8, 60, 30, 0, 360, 1)); }},
        SanitiseCase{"SphereLatitudesBeyondPoles",
                     [] { return buildSphereMesh(sphere(8, 8, 120, -100, 0, 360, 1)); },
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, 0, 360, 1)); }},
        SanitiseCase{"SphereSpanOverFullTurn",
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, -300, 300, 0)); },
                     [] { return buildSphereMesh(sphere(8, 8, 90, -90, 60, 300, 0)); }},
        SanitiseCase{"CylinderRatioAboveOne", [] { return buildCylinderMesh(cylinder(5, 8, 0, 360, 0)); },
                     [] { return buildCylinderMesh(cylinder(1, 8, 0, 360, 0)); }},
        SanitiseCase{"CylinderNegativeRatio", [] { return buildCylinderMesh(cylinder(-1, 8, 0, 360, 0)); },
                     [] { return buildCylinderMesh(cylinder(0, 8, 0, 360, 0)); }},
        SanitiseCase{"CylinderNaNRatio", [] { return buildCylinderMesh(cylinder(kNaN, 8, 0, 360, 0)); },
                     [] { return buildCylinderMesh(cylinder(1, 8, 0, 360, 0)); }},
        SanitiseCase{"CylinderTooFewDivisions", [] { return buildCylinderMesh(cylinder(1, 0, 0, 360, 0)); },
                     [] { return buildCylinderMesh(cylinder(1, 3, 0, 360, 0)); }},
        SanitiseCase{"CylinderAnyNonZeroSwitchMeansSections",
                     [] { return buildCylinderMesh(cylinder(1, 8, 0, 90, 7)); },
                     [] { return buildCylinderMesh(cylinder(1, 8, 0, 90, 1)); }},
        SanitiseCase{"PoleTooFewCorners", [] { return buildPoleMesh({1, 2, 0}); },
                     [] { return buildPoleMesh({1, 3, 0}); }},
        SanitiseCase{"PoleTooManyCorners", [] { return buildPoleMesh({1, 1 << 30, 0}); },
                     [] { return buildPoleMesh({1, kMaxShapeDivisions, 0}); }},
        SanitiseCase{"PoleNaNRatio", [] { return buildPoleMesh({kNaN, 5, 0}); },
                     [] { return buildPoleMesh({1, 5, 0}); }}),
    [](const testing::TestParamInfo<SanitiseCase> &info) { return info.param.name; });

// Equal latitudes leave no height and so no surface, unlike equal horizontal angles, which stand
// for a full turn. The face count still reports the 5 numbers that go with section faces.
TEST(ShapeMeshes, EmptyVerticalSpanBuildsNothing)
{
    const Mesh m = buildSphereMesh(sphere(8, 8, 20, 20, 0, 360, 1));
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(m.faceCount, 5);
}

TEST(ShapeMeshes, SmoothingAveragesTheFacesMeetingAtACorner)
{
    const Mesh flat = buildCuboidMesh();
    // Smoothing may change only the normals. The cuboid's repeated corners stay separate vertices,
    // so the positions and indices must come back unchanged.
    const Mesh smooth = smoothedMesh(flat);
    ASSERT_EQ(smooth.positions, flat.positions);
    EXPECT_EQ(smooth.indices, flat.indices);
    for (std::size_t i = 0; i < smooth.positions.size(); ++i) {
        const Vec3 &p = smooth.positions[i];
        // Three faces at right angles meet at each cube corner, so the mean direction has equal
        // parts along the axes, signed like the corner itself: about 0.577 each. The vertices
        // repeated at one corner must all end up with this same normal.
        const Vec3 corner = normalized(Vec3{p.x > 0 ? 1.0f : -1.0f, p.y > 0 ? 1.0f : -1.0f, p.z > 0 ? 1.0f : -1.0f});
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(smooth.normals[i][k], corner[k], 1e-6f) << "vertex " << i;
    }
}

// Compares the general builder with the one for each type. A missing record or one of another type
// leads to the defaults and not to an empty mesh; a polyhedron has no parameters to build from and
// comes out empty.
TEST(ShapeMeshes, DispatchBuildsByTypeAndFallsBackToDefaults)
{
    const CylinderParams cone = cylinder(0, 12, 0, 360, 0);
    EXPECT_EQ(buildShapeMesh(ShapeType::Cylinder, cone).indices, buildCylinderMesh(cone).indices);
    EXPECT_EQ(buildShapeMesh(ShapeType::Cuboid, std::monostate{}).positions, buildCuboidMesh().positions);
    // A record of the wrong type is ignored.
    EXPECT_EQ(buildShapeMesh(ShapeType::Sphere, cone).indices, buildSphereMesh({}).indices);
    EXPECT_TRUE(buildShapeMesh(ShapeType::Polyhedron, std::monostate{}).empty());
    EXPECT_EQ(buildShapeMesh(ShapeType::Revolution, std::monostate{}).indices,
              buildRevolveMesh(defaultRevolveParams()).indices);
    EXPECT_EQ(buildShapeMesh(ShapeType::Sweep, std::monostate{}).indices, buildSweepMesh(defaultSweepParams()).indices);
    EXPECT_EQ(buildShapeMesh(ShapeType::Wall, std::monostate{}).triangleCount(), 12u) << "a wall's defaults";
}

// A route bending in the plane z = 0 carries a square section without
// turning it about the route: its corners stay at z = +-0.1 all along.
TEST(SweepMesh, FrameDoesNotTwistAroundABend)
{
    // The two middle points are smooth and the ends are corners, so the curve between them is
    // rounded as well. The caps are off, which leaves just the sides to look at.
    SweepParams p;
    p.sectionFaces = 0;
    p.route = {{-0.4f, -0.4f, 0}, {0.3f, -0.3f, 0}, {0.4f, 0.4f, 0}, {-0.2f, 0.3f, 0}};
    p.routeFlags = {0, 1, 1, 0};
    p.profile = {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}};
    p.profileFlags = {0, 0, 0, 0};
    const Mesh m = buildSweepMesh(p);
    // An empty mesh would pass the loop below without a single comparison.
    ASSERT_FALSE(m.empty());
    // Bends in this plane turn the frame about Z alone, so a corner of the square keeps its
    // height. Any roll about the route would lift one corner and lower another, and the absolute
    // height would leave 0.1.
    for (const Vec3 &v : m.positions)
        ASSERT_NEAR(std::abs(v.z), 0.1f, 1e-5f);
}

// The default sweep's tube is closed: every edge met the other way round.
TEST(SweepMesh, DefaultTubeWithCapsIsClosed)
{
    const Mesh m = buildSweepMesh(defaultSweepParams());
    ASSERT_FALSE(m.empty());
    // The positive sign shows that the tube is wound outwards, which the area sum below cannot
    // tell: that sum also vanishes for a closed surface turned inside out.
    EXPECT_GT(signedVolume(m), 0.0);
    Vec3 area;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = triangleCorner(m, t, 0);
        area += cross(triangleCorner(m, t, 1) - a, triangleCorner(m, t, 2) - a);
    }
    EXPECT_NEAR(length(area), 0.0f, 1e-4f);
}

// The point where a smooth section closes is rounded like every other:
// the ring is the same whichever point the loop starts from.
TEST(RevolveMesh, AClosedSmoothSectionRoundsWhereItCloses)
{
    std::vector<ProfilePoint> circle;
    // Nine points for eight corners: taking k modulo 8 makes the last equal to the first, which
    // closes the loop.
    for (int k = 0; k <= 8; ++k)
        circle.push_back({0.3f + 0.15f * float(std::cos(kPi * (k % 8) / 4)), 0.15f * float(std::sin(kPi * (k % 8) / 4))});
    // Takes points 3 to 7, leaving out the repeated last one. The next line adds points 0 to 3, so
    // the list again has nine entries and begins and ends with point 3.
    std::vector<ProfilePoint> turned(circle.begin() + 3, circle.end() - 1);
    turned.insert(turned.end(), circle.begin(), circle.begin() + 4);
    // Equal start and end angles mean a full turn, so the ring closes on itself.
    RevolveParams p = revolve(circle, 32, 0, 0, 1, 1);
    // The helper marks the points as corners; here they all become smooth, including both copies
    // of the closing point.
    p.profileFlags.assign(p.profile.size(), 1);
    RevolveParams q = revolve(turned, 32, 0, 0, 1, 1);
    q.profileFlags.assign(q.profile.size(), 1);
    const Mesh a = buildRevolveMesh(p), b = buildRevolveMesh(q);
    EXPECT_TRUE(enclosesSolidOutward(a, 0, a.triangleCount()));
    EXPECT_EQ(a.triangleCount(), b.triangleCount());
    // A torus by Pappus, less what the polygons leave out.
    const double torus = 2 * kPi * 0.3 * kPi * 0.15 * 0.15;
    // The full torus holds about 0.133, so the facets may take off up to about 0.0027. The two
    // rings are then held to each other far more tightly, to 1e-6, since they differ only in where
    // the loop starts.
    EXPECT_NEAR(signedVolume(a), torus, 0.02 * torus);
    EXPECT_NEAR(signedVolume(a), signedVolume(b), 1e-6);
    // The bound must also cover the pieces that rounding adds between the given points.
    EXPECT_GE(profileTriangleBound(p), a.triangleCount());
}

// A closed route out of one plane (a trefoil knot) turns the frame about
// the route on the way round; that twist is spread along the ring, so its
// last stretch leads into the first without a kink and every side faces out.
TEST(SweepMesh, AClosedRouteOutOfOnePlaneJoinsWithoutATwist)
{
    SweepParams p;
    p.sectionFaces = 1;
    constexpr int corners = 48;
    // The last step repeats the first point exactly, through the modulo below, so the route has 49
    // points and is recognised as closed.
    for (int k = 0; k <= corners; ++k) {
        const double t = 2 * kPi * (k % corners) / corners;
        const double r = 0.3 + 0.1 * std::cos(3 * t);
        p.route.push_back({float(r * std::cos(2 * t)), float(r * std::sin(2 * t)), float(0.1 * std::sin(3 * t))});
    }
    p.routeFlags.assign(p.route.size(), 0);
    p.profile = {{-0.02f, -0.02f}, {0.02f, -0.02f}, {0.02f, 0.02f}, {-0.02f, 0.02f}};
    p.profileFlags.assign(p.profile.size(), 0);
    const Mesh m = buildSweepMesh(p);
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(enclosesSolidOutward(m, 0, m.triangleCount()));
    // The caps are switched on in the record, but a ring has no ends to carry them, so only the
    // side face may occur.
    for (std::uint32_t f : m.triangleFace)
        EXPECT_EQ(f, 0u) << "no caps on a ring";
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 a = triangleCorner(m, t, 0), b = triangleCorner(m, t, 1), c = triangleCorner(m, t, 2);
        const Vec3 g = normalized(cross(b - a, c - a));
        // A twist left over at the joint would skew the last stretch, and its normals would part
        // from the planes of its triangles.
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(dot(g, m.normals[m.indices[3 * t + std::size_t(k)]]), 0.9f) << "triangle " << t;
    }
    EXPECT_GE(profileTriangleBound(p), m.triangleCount());
    // Smooth all round it stays closed and outward.
    p.routeFlags.assign(p.route.size(), 1);
    const Mesh smooth = buildSweepMesh(p);
    // The same corners with smooth flags give a finer ring, which has to join just as cleanly and
    // stay within the bound worked out anew from the changed record.
    EXPECT_TRUE(enclosesSolidOutward(smooth, 0, smooth.triangleCount()));
    EXPECT_GE(profileTriangleBound(p), smooth.triangleCount());
}

// A sweep straight up the Z axis is the extrusion of its section turned a
// quarter about Z (the first frame's x axis is +Y, its y axis -X), once for
// every stretch of the route: triangle for triangle the same corners, normals,
// texture coordinates (down the route for the extrusion's 0 to 1) and faces
// (the start cap is the extrusion's bottom). Corners, smooth points and the
// point where the section's texture wraps round each show their own normals.
TEST(SweepMesh, StraightUpTheAxisIsTheExtrusionStretchByStretch)
{
    struct Corner {
        Vec3 position, normal;
        Vec2 uv;
    };
    // Gathers what a triangle shows at one corner. The meshes are compared by these values and not
    // by index, so they may share or repeat vertices differently.
    auto corner = [](const Mesh &m, std::size_t t, int k) {
        const std::uint32_t i = m.indices[3 * t + std::size_t(k)];
        return Corner{m.positions[i], m.normals[i], m.uvs[i]};
    };
    // A quarter turn counter-clockwise about Z that takes the height separately: (0.5, -0.5)
    // becomes (0.5, 0.5). It serves positions, which get a new height, and normals, which keep
    // their own.
    auto turned = [](const Vec3 &v, float z) { return Vec3{-v.y, v.x, z}; };
    // One section with the heights its route passes. The heights must rise, since they serve to
    // place the stretches and to scale the texture from 0 to 1.
    struct Row {
        const char *name;
        std::vector<ProfilePoint> profile;
        std::vector<std::int32_t> flags;
        std::vector<float> heights;
        std::int32_t caps;
    };
    std::vector<ProfilePoint> octagon;
    // Eight points without the first repeated: the side from the last point back to the first is
    // implied.
    for (int k = 0; k < 8; ++k)
        octagon.push_back({0.3f * float(std::cos(kPi * k / 4)), 0.3f * float(std::sin(kPi * k / 4))});
    const std::vector<ProfilePoint> square{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // A smooth round section of 64 points, but for two corners a hair apart
    // (too close for the triangles between them to have an area), carried
    // up 600 storeys: over 130,000 triangles, enough to be made on threads.
    std::vector<ProfilePoint> round{{0.3f, 0}, {0.3f, 1e-10f}};
    for (int k = 1; k < 64; ++k)
        round.push_back({0.3f * float(std::cos(kPi * k / 32)), 0.3f * float(std::sin(kPi * k / 32))});
    std::vector<std::int32_t> roundFlags(round.size(), 1);
    // The two points a hair apart are corners, so the short edge between them stays a straight
    // stretch and is not rounded away.
    roundFlags[0] = roundFlags[1] = 0;
    std::vector<float> storeys;
    // Gives 601 heights from -0.5 to 0.5 and thus 600 stretches.
    for (int i = 0; i <= 600; ++i)
        storeys.push_back(float(i) / 600 - 0.5f);
    const Row rows[] = {
        {"Square", square, {0, 0, 0, 0}, {-0.5f, 0.5f}, 1},
        {"ConcaveClockwiseU", clockwiseU(), std::vector<std::int32_t>(8, 0), {-0.5f, -0.2f, 0.1f, 0.5f}, 1},
        {"SmoothOctagon", octagon, std::vector<std::int32_t>(8, 1), {-0.5f, 0, 0.5f}, 1},
        {"CornerWhereTheTextureWraps", octagon, {0, 1, 1, 1, 1, 1, 1, 1}, {-0.5f, 0.5f}, 0},
        {"OneCornerAlongTheSection", octagon, {1, 1, 1, 0, 1, 1, 1, 1}, {-0.5f, -0.4f, 0.5f}, 1},
        {"SquareWithTwoSmoothCorners", square, {1, 0, 1, 0}, {-0.5f, 0.25f, 0.5f}, 0},
        {"ManyStoreysAndAnEdgeWithoutArea", round, roundFlags, storeys, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The route is left empty here and filled from the heights just below, while its flags are
        // already sized to match; they are 0, so the route has corners only.
        SweepParams p{row.caps, {}, std::vector<std::int32_t>(row.heights.size(), 0), row.profile, row.flags};
        for (float h : row.heights)
            p.route.push_back({0, 0, h});
        const Mesh sweep = buildSweepMesh(p);
        // Uses the same caps switch, so where it is 0 neither mesh has cap triangles and the cap
        // loops further down add nothing.
        const Mesh e = buildExtrusionMesh({row.caps, row.profile, row.flags});
        const float bottom = row.heights.front(), height = row.heights.back() - bottom;
        // The extrusion's triangle t in stretch s, or as the sweep's cap `face` (s < 0).
        struct Triangle {
            std::array<Corner, 3> corners;
            std::uint32_t face;
        };
        // Filled in the order in which the sweep must produce its triangles, because the
        // comparison goes index by index: the sides stretch by stretch, then the start cap, then
        // the end cap.
        std::vector<Triangle> expected;
        // Adds the extrusion's triangle t as the sweep should show it, moved to stretch s or, for
        // a negative s, to the end of the route it caps.
        auto add = [&](std::size_t t, int s, std::uint32_t face) {
            Triangle c{{}, face};
            for (int k = 0; k < 3; ++k) {
                const Corner x = corner(e, t, k);
                // The extrusion reaches from -0.5 to 0.5, so the sign of z tells its bottom
                // corners from its top ones.
                const bool low = x.position.z < 0;
                // With heights -0.5, -0.2, 0.1, 0.5 and s = 1, bottom corners go to -0.2 and top
                // corners to 0.1. A cap goes to the first or the last height of the route.
                const float z = s < 0 ? (low ? bottom : row.heights.back())
                                      : row.heights[std::size_t(s) + (low ? 0 : 1)];
                // For a side the texture runs over the whole route: the height -0.2 out of -0.5 to
                // 0.5 gives 0.3. Caps keep the extrusion's own coordinates.
                c.corners[std::size_t(k)] = {turned(x.position, z), turned(x.normal, x.normal.z),
                                     s < 0 ? x.uv : Vec2{x.uv.x, (z - bottom) / height}};
            }
            expected.push_back(c);
        };
        for (std::size_t s = 0; s + 1 < row.heights.size(); ++s)
            for (std::size_t t = 0; t < e.triangleCount(); ++t)
                if (e.triangleFace[t] == 0)
                    add(t, int(s), 0);
        for (std::uint32_t face : {1u, 2u}) // the extrusion's bottom (2) is the sweep's start cap (1)
            for (std::size_t t = 0; t < e.triangleCount(); ++t)
                if (e.triangleFace[t] == 3 - face)
                    add(t, -1, face);
        // Must stop on a mismatch, as the loop reads both lists with one index. In the last row it
        // also checks that the empty triangles on the hair-thin edge are dropped at each storey.
        ASSERT_EQ(sweep.triangleCount(), expected.size());
        for (std::size_t t = 0; t < expected.size(); ++t) {
            ASSERT_EQ(sweep.triangleFace[t], expected[t].face) << "triangle " << t;
            float off = 0; // the farthest any corner is from the extrusion's
            for (int k = 0; k < 3; ++k) {
                const Corner got = corner(sweep, t, k), want = expected[t].corners[std::size_t(k)];
                // Gathers position, normal and texture differences into one number, so one
                // assertion covers a triangle and a small error in one part cannot be hidden by
                // the others.
                off = std::max({off, length(got.position - want.position), length(got.normal - want.normal),
                                std::abs(got.uv.x - want.uv.x) + std::abs(got.uv.y - want.uv.y)});
            }
            ASSERT_LT(off, 1e-6f) << "triangle " << t;
        }
    }
}

// A route closed by typing the first point's world coordinates into the last
// one comes back from the shape's frame a hair off the first point: it is
// still a ring. Ends a visible step apart keep their caps.
TEST(SweepMesh, EndsWithinTheJoinDistanceCloseTheRoute)
{
    // The exactly closed ring, against which the joined cases are measured.
    const Mesh ring = buildSweepMesh(closedPolygonSweep(8));
    struct Case {
        Vec3 off;
        bool joined;
    };
    // The first offset is about 1.7e-5 long, and the second lies just inside the join distance. At
    // twice the distance, or at 0.001, the ends count as separate.
    for (const Case &c : {Case{{1e-5f, -1e-5f, 1e-5f}, true}, Case{{0, 0, 0.9f * kProfileJoinDistance}, true},
                          Case{{0, 0, 2 * kProfileJoinDistance}, false}, Case{{1e-3f, 0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.off.x << " " << c.off.y << " " << c.off.z);
        SweepParams p = closedPolygonSweep(8);
        // Moves the last point only, so the gap between the two ends is exactly the offset.
        p.route.back() = p.route.back() + c.off;
        const Mesh m = buildSweepMesh(p);
        const auto caps = std::count_if(m.triangleFace.begin(), m.triangleFace.end(), [](std::uint32_t f) { return f != 0; });
        if (c.joined) {
            EXPECT_EQ(caps, 0) << "no caps on a ring";
            // The comparison is exact: a joined end takes the place of the first point, and the
            // offset leaves no trace in the ring.
            EXPECT_EQ(m.positions, ring.positions);
            EXPECT_TRUE(enclosesSolidOutward(m, 0, m.triangleCount()));
        } else {
            EXPECT_GT(caps, 0);
        }
        // Holds for both outcomes, so the bound has to decide about joining as the builder does,
        // or at least allow for the caps.
        EXPECT_GE(profileTriangleBound(p), m.triangleCount());
    }
}

// Profile records are refused where the sphere, cylinder and prism builders would pull values into
// range. The cases change one thing at a time in a record known to be accepted, so a refusal can
// be traced to that change.
TEST(ProfileParams, RecordsOutsideWhatTheBuildersTakeAreRefused)
{
    const RevolveParams vase = defaultRevolveParams();
    EXPECT_TRUE(acceptsParams(vase));
    // Works on a copy, so the cases do not build on one another.
    auto changed = [&](auto change) {
        RevolveParams p = vase;
        change(p);
        return acceptsParams(p);
    };
    EXPECT_FALSE(changed([](RevolveParams &p) { p.divisions = 1; }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.divisions = 81; }));
    // With the case above this fixes the upper limit: 80 divisions are taken and 81 are not.
    EXPECT_TRUE(changed([](RevolveParams &p) { p.divisions = 80; }));
    // A span of exactly 360 degrees is accepted although the start is negative; one degree more,
    // in the next case, is refused.
    EXPECT_TRUE(changed([](RevolveParams &p) { p.startAngle = -90, p.endAngle = 270; }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.startAngle = -90, p.endAngle = 271; }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.endAngle = std::numeric_limits<float>::quiet_NaN(); }));
    // Points and flags shrink together, so it is the single point that is refused and not a
    // difference in length. The next case tests that difference by itself.
    EXPECT_FALSE(changed([](RevolveParams &p) { p.profile.resize(1), p.profileFlags.resize(1); }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.profileFlags.pop_back(); }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.profileFlags[0] = 2; }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.profile[1].x = std::numeric_limits<float>::infinity(); }));
    EXPECT_FALSE(changed([](RevolveParams &p) { p.profile[1].y = 65; }));
    SweepParams sweep = defaultSweepParams();
    EXPECT_TRUE(acceptsParams(sweep));
    // One point beyond the limit. The flags grow along with it, so the number of points is the
    // only thing wrong.
    sweep.route.resize(std::size_t(kMaxProfilePoints) + 1);
    sweep.routeFlags.resize(sweep.route.size());
    EXPECT_FALSE(acceptsParams(sweep));
    EXPECT_TRUE(acceptsParams(defaultExtrusionParams()));
}

} // namespace
// Compares each smooth route with the same points taken as corners, whose triangle count can be
// worked out by hand. The difference shows how many pieces the rounding has added along the route.
TEST(ProfileRounding, CutsACurveIntoPiecesAsItsBendsNeedAndNoFiner)
{
    // A ring of 400 smooth route points turns under a degree a point: its
    // curve is as straight between them as the corners' polyline, so it
    // takes no more triangles; the default section (eight smooth points, 45
    // degrees a point) is cut into six pieces a segment either way.
    SweepParams ring = defaultSweepParams();
    ring.route.clear();
    // The points go round in steps of 0.9 degrees and stop at 359.1, so the ends stay about 0.0055
    // apart. The route is therefore open, with 399 stretches and two caps.
    for (int i = 0; i < 400; ++i) {
        const float a = 0.9f * float(i) * std::numbers::pi_v<float> / 180;
        ring.route.push_back({0.35f * std::cos(a), 0.35f * std::sin(a), 0});
    }
    ring.routeFlags.assign(ring.route.size(), 1);
    SweepParams corners = ring;
    corners.routeFlags.assign(corners.route.size(), 0);
    const Mesh smooth = buildSweepMesh(ring), sharp = buildSweepMesh(corners);
    EXPECT_EQ(smooth.triangleCount(), sharp.triangleCount());
    // The bound must allow for stretches that are cut finely, so for this gently curving route it
    // lies more than three times above what is built.
    EXPECT_LT(smooth.triangleCount(), profileTriangleBound(ring) / 3);
    // Section: 8 segments of 6 pieces, two triangles a piece between rings.
    EXPECT_EQ(sharp.triangleCount(), 2 * 48 * 399 + 2 * (48 - 2));

    // The default route bends by about 90 degrees at its smooth point: the
    // curves there take all six pieces.
    SweepParams bend = defaultSweepParams();
    SweepParams bendCorners = bend;
    bendCorners.routeFlags.assign(bend.route.size(), 0);
    // The 2 * 46 cap triangles are the same on both sides and are taken off first; only the sides
    // grow with the pieces along the route, and they must come to exactly six times as many.
    EXPECT_EQ(buildSweepMesh(bend).triangleCount() - 2 * (48 - 2),
              (buildSweepMesh(bendCorners).triangleCount() - 2 * (48 - 2)) * 6);
}

} // namespace qv

