/*
 * Checks the texture projection on plain numbers, without the engine. The table cases build a
 * TextureProjector from a record and a box, call it with one position and normal, and compare the
 * coordinates, grouped by parallel, cylinder, sphere and box projection. The later tests go from
 * single points to spans, to whole meshes through projectTexture and to one face through
 * projectTextureOnFace. The shared boxes are constants, so the cases depend on no order and keep
 * no state.
 */
#include "geometry/texture_projection.h"
#include "geometry/shape_mesh.h"

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

// Sets just the fields the projection cases vary; the rest of TextureInfo keeps its defaults.
TextureInfo record(int mode, int direction, float width, float height, int reverse = 0, float rotation = 0)
{
    TextureInfo t;
    t.mode = mode;
    t.direction = direction;
    t.width = width;
    t.height = height;
    t.reverse = reverse;
    t.rotation = rotation;
    return t;
}

// One point to project: `box` is what the texture is spread over, and `position` need not be a
// corner or lie on a surface.
struct PointCase {
    std::string what;
    TextureInfo info;
    Aabb box;
    Vec3 position;
    Vec3 normal;
    Vec2 expected;
};

// Lets GoogleTest print a failing case by its description instead of its raw bytes.
std::ostream &operator<<(std::ostream &os, const PointCase &c) { return os << c.what; }

class ProjectPoint : public testing::TestWithParam<PointCase> {};

TEST_P(ProjectPoint, GivesTheCoordinates)
{
    const PointCase &c = GetParam();
    // The projector takes the record and the box once and is then called like a function for each
    // point. A fresh one is built per case.
    const Vec2 uv = TextureProjector(c.info, c.box)(c.position, c.normal);
    EXPECT_NEAR(uv.x, c.expected.x, 1e-4) << c.what;
    EXPECT_NEAR(uv.y, c.expected.y, 1e-4) << c.what;
}

// A wall 2000 mm long (X), 200 mm thick (Y) and 1000 mm high (Z).
const Aabb kWall{{0, 0, 0}, {2000, 200, 1000}};
// A column 1000 mm across and 2000 mm high, and a cube of 1000 mm about the origin.
const Aabb kColumn{{-500, -500, 0}, {500, 500, 2000}};
// Centred on the origin, so the angles of the cylinder and sphere cases can be read straight from
// the position's signs.
const Aabb kCentredCube{{-500, -500, -500}, {500, 500, 500}};
const Aabb kCube{{0, 0, 0}, {1000, 1000, 1000}};
// Used where the position alone decides the result; the box cases give normals of their own.
const Vec3 kUp{0, 0, 1};

// The first case gives 1000 / 2000 * 2 = 1 and 500 / 1000 * 3 = 1.5. A mirror counts back from the
// far end: 4 - 500 / 500 = 3. At 90 degrees x is the height over the width, 1000 / 250 = 4, and y
// runs back along the wall, (2000 - 0) / 500 = 4. The mirror comes after the turn, so (0, 4)
// becomes (4, 4). A side without extent gives 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Parallel, ProjectPoint,
    testing::Values(
        PointCase{"along Y: across X, down Z, counts over the span", record(0, 1, 2, 3), kWall, {1000, 0, 500}, kUp, {1, 1.5f}},
        PointCase{"along Y: the far corner gives the full counts", record(0, 1, 2, 3), kWall, {2000, 200, 1000}, kUp, {2, 3}},
        PointCase{"along Y: the near corner is the origin", record(0, 1, 2, 3), kWall, {0, 200, 0}, kUp, {0, 0}},
        PointCase{"along Z: across X, down Y", record(0, 0, 1, 1), kWall, {500, 50, 999}, kUp, {0.25f, 0.25f}},
        PointCase{"along X: across Y, down Z", record(0, 2, 1, 1), kWall, {1234, 100, 250}, kUp, {0.5f, 0.25f}},
        PointCase{"tile sizes: a 2000 mm wall with 500 mm tiles repeats 4 times", record(4, 1, 500, 250), kWall, {2000, 0, 1000}, kUp, {4, 4}},
        PointCase{"tile sizes count from the box's corner", record(4, 1, 500, 250), kWall, {250, 0, 125}, kUp, {0.5f, 0.5f}},
        PointCase{"horizontal mirror", record(4, 1, 500, 250, 1), kWall, {0, 0, 0}, kUp, {4, 0}},
        PointCase{"vertical mirror", record(4, 1, 500, 250, 2), kWall, {0, 0, 0}, kUp, {0, 4}},
        PointCase{"both mirrors", record(4, 1, 500, 250, 3), kWall, {500, 0, 250}, kUp, {3, 3}},
        PointCase{"mirror with repeat counts", record(0, 1, 2, 3, 1), kWall, {500, 0, 0}, kUp, {1.5f, 0}},
        PointCase{"90 degrees: the picture's across runs up the wall", record(4, 1, 250, 500, 0, 90), kWall, {0, 0, 1000}, kUp, {4, 4}},
        PointCase{"90 degrees: the wall's far lower corner is the origin", record(4, 1, 250, 500, 0, 90), kWall, {2000, 0, 0}, kUp, {0, 0}},
        PointCase{"90 degrees: the near lower corner", record(4, 1, 250, 500, 0, 90), kWall, {0, 0, 0}, kUp, {0, 4}},
        PointCase{"270 degrees", record(4, 1, 250, 500, 0, 270), kWall, {0, 0, 0}, kUp, {4, 0}},
        PointCase{"-90 degrees is 270", record(4, 1, 250, 500, 0, -90), kWall, {0, 0, 0}, kUp, {4, 0}},
        PointCase{"450 degrees is 90", record(4, 1, 250, 500, 0, 450), kWall, {0, 0, 0}, kUp, {0, 4}},
        PointCase{"180 degrees turns the counts round", record(0, 1, 2, 3, 0, 180), kWall, {0, 0, 0}, kUp, {2, 3}},
        PointCase{"90 degrees with repeat counts", record(0, 1, 2, 3, 0, 90), kWall, {0, 0, 1000}, kUp, {2, 3}},
        PointCase{"rotation, then the mirror of the turned picture", record(4, 1, 250, 500, 1, 90), kWall, {0, 0, 0}, kUp, {4, 4}},
        PointCase{"a flat box gives 0 across its empty side", record(0, 1, 1, 1), Aabb{{0, 0, 0}, {1000, 100, 0}}, {500, 0, 0}, kUp, {0.5f, 0}}));

// Across is the angle as a part of a full turn, up is the height in the box. With tile sizes the
// circumference counts: pi * 1000 divided by tiles of pi * 1000 / 4 is 4 around, so a quarter turn
// gives 1, and 1000 / 500 gives 2 up.
INSTANTIATE_TEST_SUITE_P(
    Cylinder, ProjectPoint,
    testing::Values(
        PointCase{"around Z from +X", record(1, 0, 1, 1), kColumn, {500, 0, 0}, kUp, {0, 0}},
        PointCase{"around Z: +Y is a quarter turn, halfway up", record(1, 0, 1, 1), kColumn, {0, 500, 1000}, kUp, {0.25f, 0.5f}},
        PointCase{"around Z: -X is half a turn, at the top", record(1, 0, 1, 1), kColumn, {-500, 0, 2000}, kUp, {0.5f, 1}},
        PointCase{"around Z: -Y is three quarters", record(1, 0, 1, 1), kColumn, {0, -500, 0}, kUp, {0.75f, 0}},
        PointCase{"repeat counts multiply", record(1, 0, 4, 2), kColumn, {0, 500, 1000}, kUp, {1, 1}},
        PointCase{"tile sizes measure the circumference", record(5, 0, kPiF * 1000 / 4, 500), kColumn, {0, 500, 1000}, kUp, {1, 2}},
        PointCase{"around Y: from +Z towards +X", record(1, 1, 1, 1), kCentredCube, {500, 500, 0}, kUp, {0.25f, 1}},
        PointCase{"around Y: +Z at the bottom", record(1, 1, 1, 1), kCentredCube, {0, -500, 500}, kUp, {0, 0}},
        PointCase{"around X: from +Y towards +Z", record(1, 2, 1, 1), kCentredCube, {-500, 0, 500}, kUp, {0.25f, 0}}));

// Up is the latitude from -90 to 90 degrees spread over 0 to 1, so 45 degrees north gives (45 +
// 90) / 180 = 0.75. That point, (300, 0, 300), is not on the sphere: only its direction from the
// box's centre counts. At the poles, where the angle around has no meaning, across is 0.
INSTANTIATE_TEST_SUITE_P(
    Sphere, ProjectPoint,
    testing::Values(
        PointCase{"equator at +X", record(2, 0, 1, 1), kCentredCube, {500, 0, 0}, kUp, {0, 0.5f}},
        PointCase{"equator at +Y", record(2, 0, 1, 1), kCentredCube, {0, 500, 0}, kUp, {0.25f, 0.5f}},
        PointCase{"north pole", record(2, 0, 1, 1), kCentredCube, {0, 0, 500}, kUp, {0, 1}},
        PointCase{"south pole", record(2, 0, 1, 1), kCentredCube, {0, 0, -500}, kUp, {0, 0}},
        PointCase{"45 degrees north", record(2, 0, 1, 1), kCentredCube, {300, 0, 300}, kUp, {0, 0.75f}},
        PointCase{"around Y the poles lie on Y", record(2, 1, 1, 1), kCentredCube, {0, 500, 0}, kUp, {0, 1}},
        PointCase{"tile sizes of the whole circumference and meridian", record(6, 0, kPiF * 1000, kPiF * 500), kCentredCube, {0, 500, 0}, kUp, {0.25f, 0.5f}}));

// The normal picks the axis and the record's direction is passed over: direction 0 still projects
// along Y for a face turned to Y. For the slanted normal 0.9 is the largest part, so x and y are
// used. The tile case gives 250 / 500 = 0.5 and 750 / 500 = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Box, ProjectPoint,
    testing::Values(
        PointCase{"a face turned to Y takes the projection along Y", record(3, 0, 1, 1), kCube, {250, 1000, 750}, {0, 1, 0}, {0.25f, 0.75f}},
        PointCase{"a face turned to -X takes the projection along X", record(3, 0, 1, 1), kCube, {0, 250, 750}, {-1, 0, 0}, {0.25f, 0.75f}},
        PointCase{"a face turned to Z takes the projection along Z", record(3, 2, 1, 1), kCube, {250, 750, 1000}, {0, 0, 1}, {0.25f, 0.75f}},
        PointCase{"a slanted normal takes its largest part", record(3, 0, 1, 1), kCube, {250, 750, 500}, {0.3f, 0.2f, 0.9f}, {0.25f, 0.75f}},
        PointCase{"tile sizes on a side", record(7, 0, 500, 500), kCube, {1000, 250, 750}, {1, 0, 0}, {0.5f, 1.5f}}));

/// The span of the coordinates over the wall's four corners seen along Y.
Vec2 spanOverWall(const TextureInfo &info)
{
    const TextureProjector project(info, kWall);
    // Starts the low end high and the high end low, so the first corner sets both.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    // A parallel projection is linear over the wall, so its extremes lie at the corners and four
    // points are enough.
    for (const Vec3 &p : {Vec3{0, 0, 0}, Vec3{2000, 0, 0}, Vec3{0, 0, 1000}, Vec3{2000, 0, 1000}}) {
        const Vec2 uv = project(p, {0, -1, 0});
        lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
        hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
    }
    // Returns the size of the range and not its ends, so turns that move the origin to another
    // corner can be compared.
    return {hi.x - lo.x, hi.y - lo.y};
}

TEST(TextureProjection, AQuarterTurnWithTheSwappedRecordKeepsTheTilesOnTheWall)
{
    // Tiles of 400 mm along the wall and 250 mm up: 5 along, 4 up.
    const TextureInfo straight = record(4, 1, 400, 250);
    const Vec2 flat = spanOverWall(straight);
    EXPECT_NEAR(flat.x, 5, 1e-4);
    EXPECT_NEAR(flat.y, 4, 1e-4);
    // -90 is the same turn as 270, so both must give the same span.
    for (float turn : {90.0f, 270.0f, -90.0f}) {
        TextureInfo turned = straight;
        turned.rotation = turn;
        // Swaps width and height for a quarter turn: 250 by 400 gives 1000 / 250 = 4 up the wall
        // and 2000 / 400 = 5 along it. Unswapped, the tiles would change size on the wall, 1000 /
        // 400 = 2.5 and 2000 / 250 = 8.
        turned = withSidesForRotation(turned); // as the program writes a turned texture
        const Vec2 span = spanOverWall(turned);
        // The picture's own across now runs up the wall: 4 tiles up, still 5 along.
        EXPECT_NEAR(span.x, 4, 1e-4) << turn;
        EXPECT_NEAR(span.y, 5, 1e-4) << turn;
    }
    // A half turn keeps across along the wall, so the record needs no swap and the span stays 5 by
    // 4.
    TextureInfo half = straight;
    half.rotation = 180;
    EXPECT_NEAR(spanOverWall(half).x, 5, 1e-4);
    EXPECT_NEAR(spanOverWall(half).y, 4, 1e-4);
}

TEST(TextureProjection, RepeatCountsSpreadOverAnySizeWhileTileSizesFollowIt)
{
    // The repeat count gives 3 at each length, while 500 mm tiles give 2, 4 and 6.
    for (float length : {1000.0f, 2000.0f, 3000.0f}) {
        const Aabb wall{{0, 0, 0}, {length, 100, 1000}};
        const Vec2 counted = TextureProjector(record(0, 1, 3, 1), wall)({length, 0, 1000}, kUp);
        const Vec2 tiled = TextureProjector(record(4, 1, 500, 1000), wall)({length, 0, 1000}, kUp);
        EXPECT_NEAR(counted.x, 3, 1e-4) << length;
        EXPECT_NEAR(tiled.x, length / 500, 1e-4) << length;
        EXPECT_NEAR(tiled.y, 1, 1e-4) << length;
    }
}

TEST(TextureProjection, AWholeMeshIsProjectedVertexByVertex)
{
    Mesh cube = buildCuboidMesh();
    cube.transform(Mat4::scaling({2000, 200, 1000}));
    // The box is taken after the scaling, from the same vertices that are projected; the unscaled
    // cube's box would not fit them.
    const Aabb box = cube.bounds();
    const TextureInfo info = record(4, 1, 500, 250);
    const std::vector<Vec2> uvs = projectTexture(info, box, cube);
    ASSERT_EQ(uvs.size(), cube.positions.size());
    const TextureProjector project(info, box);
    float most = 0;
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        const Vec2 expected = project(cube.positions[i], cube.normals[i]);
        // Exact equality: the mesh function has to give what the projector gives for the same
        // vertex and normal, in the mesh's vertex order.
        EXPECT_EQ(uvs[i], expected) << i;
        most = std::max(most, uvs[i].x);
    }
    // The far end of the 2000 mm side gives 2000 / 500 = 4, which shows the vertices were really
    // spread and not all left at 0.
    EXPECT_NEAR(most, 4, 1e-4);
    EXPECT_TRUE(projectTexture(info, box, Mesh{}).empty());
}

/// Two unit squares side by side in the XZ plane, as faces 0 and 1 with
/// vertices of their own: face 0 over x 0..1, face 1 over x 1..3.
Mesh twoFaces()
{
    Mesh m;
    // The corners at x = 1 appear twice, once for each face. With shared vertices, mapping one
    // face would change the other.
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 0, 0}, {3, 0, 0}, {3, 0, 1}, {1, 0, 1}};
    m.normals.assign(8, Vec3{0, -1, 0});
    m.uvs.assign(8, Vec2{});
    m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    m.triangleFace = {0, 0, 1, 1};
    m.faceCount = 2;
    return m;
}

TEST(TextureProjection, OneFaceTakesItsOwnBoxAndLeavesTheOthers)
{
    const Mesh m = twoFaces();
    // No projection in this test gives -7, so an untouched entry can be told from a computed one.
    std::vector<Vec2> uvs(8, Vec2{-7, -7});
    ASSERT_TRUE(projectTextureOnFace(record(0, 1, 2, 1), m, 1, uvs));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(uvs[i], (Vec2{-7, -7})) << i;
    // Face 1 spans x 1..3: its own box, so the counts cover just that face.
    EXPECT_EQ(uvs[4], (Vec2{0, 0}));
    EXPECT_EQ(uvs[5], (Vec2{2, 0}));
    // The corner at x 3, z 1 gives (3 - 1) / 2 * 2 = 2 and 1. Over the box of both faces, x 0 to
    // 3, the same count would not start at 0 on this face.
    EXPECT_EQ(uvs[6], (Vec2{2, 1}));
    EXPECT_EQ(uvs[7], (Vec2{0, 1}));
    EXPECT_EQ(faceBounds(m, 1).min, (Vec3{1, 0, 0}));
    EXPECT_EQ(faceBounds(m, 1).max, (Vec3{3, 0, 1}));
}

TEST(TextureProjection, AFaceThatIsNotThereOrCoordinatesOfAnotherMeshChangeNothing)
{
    const Mesh m = twoFaces();
    std::vector<Vec2> uvs(8, Vec2{-7, -7});
    const std::vector<Vec2> before = uvs;
    // Face numbers run from 0 to faceCount - 1, so 2 is the first one beyond.
    for (int face : {-1, 2, 100})
        EXPECT_FALSE(projectTextureOnFace(record(0, 1, 1, 1), m, face, uvs)) << face;
    EXPECT_EQ(uvs, before);
    // Five entries would be enough for face 0, which uses vertices 0 to 3, but the list has to
    // match the whole mesh's eight.
    std::vector<Vec2> shorter(5);
    EXPECT_FALSE(projectTextureOnFace(record(0, 1, 1, 1), m, 0, shorter));
    // A face that is not there has an empty box, not one of zero size at the origin.
    EXPECT_TRUE(faceBounds(m, 5).empty());
}

} // namespace
} // namespace qv
