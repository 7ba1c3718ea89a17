// Which surfaces close a solid turned outwards: the shapes' own meshes,
// and the ways a surface fails to (a hole, inward or mixed winding, a
// mirror image, an edge of three faces).

#include "geometry/mesh_topology.h"
#include "geometry/shape_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace qv;

// Swapping the second and third corner of each triangle turns its winding round, while positions
// and stored normals stay as they were. A case built with this therefore differs from the sound
// mesh in index order alone.
Mesh reversed(Mesh m)
{
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        std::swap(m.indices[t + 1], m.indices[t + 2]);
    return m;
}

// Takes three indices and one face entry together, so that triangleFace keeps one entry per
// triangle. The mesh must have a triangle: on an empty one the subtraction would wrap round.
Mesh withoutLastTriangle(Mesh m)
{
    m.indices.resize(m.indices.size() - 3);
    m.triangleFace.pop_back();
    return m;
}

// The cubes have side 1, so moving one by 3 leaves a gap of 2 and they share no corner position.
Mesh twoApartCubes()
{
    Mesh m = buildCuboidMesh();
    Mesh other = buildCuboidMesh();
    other.transform(Mat4::translation({3, 0, 0}));
    m.append(other);
    return m;
}

// The field closed is the expected answer of the check, so it is false for a surface that is
// closed but wound inwards.
struct SurfaceCase {
    const char *name;
    std::function<Mesh()> mesh;
    bool closed;
};

std::ostream &operator<<(std::ostream &out, const SurfaceCase &c) { return out << c.name; }

class ClosedSurface : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(ClosedSurface, IsTakenForASolidOnlyWhenClosedAndTurnedOutwards)
{
    const Mesh m = GetParam().mesh();
    EXPECT_EQ(enclosesSolidOutward(m, 0, m.triangleCount()), GetParam().closed);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ClosedSurface,
    ::testing::Values(
        // Corners repeated per face (flat normals) are one corner by position.
        SurfaceCase{"Cuboid", [] { return buildCuboidMesh(); }, true},
        // The poles' triangles without area are passed over.
        SurfaceCase{"Sphere", [] { return buildSphereMesh({}); }, true},
        SurfaceCase{"Cylinder", [] { return buildCylinderMesh({}); }, true},
        SurfaceCase{"Cone", [] { CylinderParams p; p.topRadiusRatio = 0; return buildCylinderMesh(p); }, true},
        SurfaceCase{"TwoSolidsApart", twoApartCubes, true},
        SurfaceCase{"HalfSphereWithoutItsCut", [] { SphereParams p; p.verticalEnd = 0; return buildSphereMesh(p); }, false},
        SurfaceCase{"HalfSphereWithItsCutClosed",
                    [] { SphereParams p; p.verticalEnd = 0; p.sectionFaces = 1; return buildSphereMesh(p); }, true},
        SurfaceCase{"CuboidWithAHole", [] { return withoutLastTriangle(buildCuboidMesh()); }, false},
        SurfaceCase{"CuboidWoundInwards", [] { return reversed(buildCuboidMesh()); }, false},
        SurfaceCase{"MirroredCuboid", [] { Mesh m = buildCuboidMesh(); m.transform(Mat4::scaling({-1, 1, 1})); return m; }, false},
        SurfaceCase{"OneFaceTurnedOver",
                    [] {
                        Mesh m = buildCuboidMesh();
                        // Both triangles of the face are flipped, so their shared diagonal still
                        // matches. What fails is the rim, whose edges now run the same way as
                        // those of the neighbouring faces.
                        std::swap(m.indices[1], m.indices[2]);
                        std::swap(m.indices[4], m.indices[5]);
                        return m;
                    },
                    false},
        SurfaceCase{"EdgeOfThreeFaces",
                    [] {
                        Mesh m = buildCuboidMesh();
                        // A fin on a cube edge: that edge now belongs to three faces.
                        const auto a = m.indices[0], b = m.indices[1];
                        // Taken before the push below, so it is the index of the new corner.
                        const auto base = std::uint32_t(m.positions.size());
                        m.positions.push_back({5, 5, 5});
                        m.normals.push_back({0, 0, 1});
                        m.uvs.push_back({});
                        // The fin is one triangle laid down twice, back to back, so each of its
                        // edges is run once each way. Direction alone would balance; what gives it
                        // away is the edge a-b, now run twice each way.
                        m.indices.insert(m.indices.end(), {b, a, base, a, b, base});
                        m.triangleFace.insert(m.triangleFace.end(), {0, 0});
                        return m;
                    },
                    false},
        SurfaceCase{"Empty", [] { return Mesh{}; }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClosedSurfaceRange, OnlyTheTrianglesOfTheRangeCount)
{
    // Triangles 0 to 11 are a whole cube and 12 to 22 the same cube with one triangle missing, in
    // the same place. The first range passes only if the triangles after it are left out of the
    // reckoning.
    Mesh m = buildCuboidMesh();
    m.append(withoutLastTriangle(buildCuboidMesh()));
    EXPECT_TRUE(enclosesSolidOutward(m, 0, 12));
    EXPECT_FALSE(enclosesSolidOutward(m, 12, m.triangleCount()));
    EXPECT_FALSE(enclosesSolidOutward(m, 0, m.triangleCount()));
    EXPECT_FALSE(enclosesSolidOutward(m, 12, 12)) << "an empty range";
    EXPECT_TRUE(enclosesSolidOutward(buildCuboidMesh(), 0, 1000)) << "a range past the end ends at the last triangle";
}

TEST(ClosedSurfaceRange, TooManyTrianglesAreNotLookedAt)
{
    // Cubes side by side, each closed: one cube more than the limit allows.
    const Mesh cube = buildCuboidMesh();
    Mesh m;
    // The division rounds down, so one cube more exceeds the limit whatever the remainder, and one
    // cube fewer is at or below it.
    const std::size_t cubes = kMostSolidTriangles / cube.triangleCount() + 1;
    for (std::size_t i = 0; i < cubes; ++i) {
        Mesh placed = cube;
        // Rows of 1000 cubes at a spacing of 2 leave a gap of 1 between neighbours, so no two
        // cubes share an edge.
        placed.transform(Mat4::translation({2.0f * float(i % 1000), 2.0f * float(i / 1000), 0}));
        m.append(placed);
    }
    EXPECT_FALSE(enclosesSolidOutward(m, 0, m.triangleCount()));
    // The same mesh less its last cube is accepted, which shows that the refusal above came from
    // the number of triangles and not from their shape.
    EXPECT_TRUE(enclosesSolidOutward(m, 0, m.triangleCount() - cube.triangleCount()));
}

TEST(ClosedSurfaceRange, CornerIndexOutsideThePositionsIsNotASolid)
{
    Mesh m = buildCuboidMesh();
    // The number of positions is the smallest index that is out of range, so a bound off by one
    // would show here.
    m.indices[5] = std::uint32_t(m.positions.size());
    EXPECT_FALSE(enclosesSolidOutward(m, 0, m.triangleCount()));
}

} // namespace
