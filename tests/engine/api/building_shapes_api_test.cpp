// Walls, roofs and rings in the scene: the wall's opening is a hole that rays
// pass through, a wall follows its size, and a polyhedron's hidden back faces
// are not picked.

#include "api_fixture.h"
#include "ray_pick.h"

#include "geometry/shape_params.h"
#include "scene/scene.h"

#include <string>

namespace {

/// A part holding one shape of `type` of `size` mm at the origin; its group.
int addShapePart(int type, Vector3 size, int *part = nullptr)
{
    const int p = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(p, model);
    const int shape = Qvi_CreateShape(model, type);
    Vector3 loc{}, rot{};
    Qvi_SetShapeOffset(model, shape, loc, rot, size);
    if (part)
        *part = p;
    return model;
}

struct OpeningCase {
    const char *name;
    qv::WallParams record;
    float x, z; ///< where a ray across the wall runs (mm from its centre)
    bool meetsWall;
};

class WallOpenings : public EngineTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(WallOpenings, LetRaysThroughTheHoleOnlyToWhatStandsBehind)
{
    const OpeningCase &c = GetParam();
    // A wall 4000 long, 200 thick, 2400 high, and a cube standing 2 m behind it.
    int wallPart = -1;
    const int wall = addShapePart(9, {4000, 200, 2400}, &wallPart);
    const int behind = addCuboidPart(0, {0, 2000, 0}, {6000, 500, 3000});
    qv::WallParams p = c.record;
    ASSERT_EQ(Qvi_SetWallParameter(wall, 0, p.openingType, p.widthFraction, p.heightFraction, p.leftFraction,
                                   p.sillFraction, p.sectionFaces, p.innerOffset),
              0);

    const Hit h = select({c.x, -10000, c.z}, {0, 1, 0});
    ASSERT_EQ(h.status, 0);
    EXPECT_EQ(h.part, c.meetsWall ? wallPart : behind);
    EXPECT_NEAR(h.distance, c.meetsWall ? 9900 : 11750, 1e-2);
}

// The window spans x -500..500 and z -600..600; the door x -500..500 and z
// -1200..400.
INSTANTIATE_TEST_SUITE_P(
    Table, WallOpenings,
    testing::Values(OpeningCase{"WindowCentre", {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, 0, 0, false},
                    OpeningCase{"WindowNearItsCorner", {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, 490, -590, false},
                    OpeningCase{"BesideTheWindow", {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, -600, 0, true},
                    OpeningCase{"AboveTheWindow", {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, 0, 700, true},
                    OpeningCase{"BelowTheWindowsSill", {2, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, 0, -700, true},
                    OpeningCase{"DoorAtTheFloor", {1, 0.25f, 2 / 3.0f, 0.375f, 0.25f, 1, 0}, 0, -1150, false},
                    OpeningCase{"AboveTheDoor", {1, 0.25f, 2 / 3.0f, 0.375f, 0.25f, 1, 0}, 0, 500, true},
                    OpeningCase{"NoOpeningKeepsTheFractions", {0, 0.25f, 0.5f, 0.375f, 0.25f, 1, 0}, 0, 0, true},
                    OpeningCase{"WindowAtTheEndWithoutEnds", {2, 0.25f, 0.5f, 0, 0.25f, 0, 0}, -1900, 0, false}),
    [](const testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

using BuildingShapes = EngineTest;

TEST_F(BuildingShapes, AWallsOpeningCanBeClosedAgain)
{
    const int wall = addShapePart(9, {4000, 200, 2400});
    float w = 0.25f, h = 0.5f, left = 0.375f, sill = 0.25f;
    ASSERT_EQ(Qvi_SetWallParameter(wall, 0, 2, w, h, left, sill, 1, 0), 0);
    EXPECT_EQ(select({0, -10000, 0}, {0, 1, 0}).status, -1);
    ASSERT_EQ(Qvi_SetWallParameter(wall, 0, 0, w, h, left, sill, 1, 0), 0);
    EXPECT_EQ(select({0, -10000, 0}, {0, 1, 0}).status, 0);
}

TEST_F(BuildingShapes, AWallsInnerOffsetFollowsItsThickness)
{
    // With the inner offset the wall's end is cut back by its thickness on
    // the +Y side: a ray down through the middle of the thickness, 80 mm
    // from the end, misses a wall 200 thick and meets one 40 thick.
    const int wall = addShapePart(9, {4000, 200, 2400});
    float w = 0, h = 0, left = 0, sill = 0;
    ASSERT_EQ(Qvi_SetWallParameter(wall, 0, 0, w, h, left, sill, 1, 1), 0);
    EXPECT_EQ(select({1920, 0, 5000}, {0, 0, -1}).status, -1);
    EXPECT_EQ(select({1920, -90, 5000}, {0, 0, -1}).status, 0) << "the outer face runs to the end";
    Vector3 loc{}, rot{}, thin{4000, 40, 2400};
    ASSERT_EQ(Qvi_SetShapeOffset(wall, 0, loc, rot, thin), 0);
    EXPECT_EQ(select({1920, 0, 5000}, {0, 0, -1}).status, 0) << "the mesh follows the new size";
    Vector3 low{}, high{};
    ASSERT_EQ(Qvi_GetShapeBoundary(wall, 0, 0, low), 0);
    ASSERT_EQ(Qvi_GetShapeBoundary(wall, 0, 1, high), 0);
    expectVec(low, {-2000, -20, -1200});
    expectVec(high, {2000, 20, 1200});
}

TEST_F(BuildingShapes, ARoofsTopFollowsItsRecord)
{
    // A hip roof 4000 by 2000, 1000 high, its top a ridge of 2000 along X.
    const int roof = addShapePart(10, {4000, 2000, 1000});
    int type = -1, direction = -1;
    float x = -1, y = -1, third = -1;
    ASSERT_EQ(Qvi_GetRoofParameter(roof, 0, type, x, y, third, direction), 0);
    EXPECT_EQ(type, 0);
    x = 0.5f;
    y = 0;
    ASSERT_EQ(Qvi_SetRoofParameter(roof, 0, 0, x, y, third, 0), 0);
    const Hit ridge = select({900, 0, 5000}, {0, 0, -1});
    ASSERT_EQ(ridge.status, 0);
    EXPECT_NEAR(ridge.distance, 4500, 1e-1) << "on the ridge, at the top";
    const Hit hip = select({1500, 0, 5000}, {0, 0, -1});
    ASSERT_EQ(hip.status, 0);
    EXPECT_NEAR(hip.distance, 5000, 1e-1) << "halfway down the hip";
    // A gable with its band along Y: the slopes run down towards -X and +X.
    x = 0.5f;
    third = 0;
    ASSERT_EQ(Qvi_SetRoofParameter(roof, 0, 1, x, y, third, 1), 0);
    EXPECT_NEAR(select({1500, 900, 5000}, {0, 0, -1}).distance, 5000, 1e-1);
    EXPECT_NEAR(select({900, 900, 5000}, {0, 0, -1}).distance, 4500, 1e-1);
}

TEST_F(BuildingShapes, HiddenBackFacesOfAPolyhedronAreNotPicked)
{
    const int model = addShapePart(0, {1, 1, 1});
    // One face looking up.
    qv::Mesh face;
    face.positions = {{-500, -500, 0}, {500, -500, 0}, {0, 500, 0}};
    face.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    face.uvs = {{0, 0}, {1, 0}, {0.5f, 1}};
    face.indices = {0, 1, 2};
    face.triangleFace = {0};
    face.faceCount = 1;
    qv::engine().scene().editShape(model, 0)->setPolyhedron(face);

    EXPECT_EQ(select({0, 0, -1000}, {0, 0, 1}).status, 0) << "seen from below while both sides count";
    ASSERT_EQ(Qvi_SetPolygonParameter(model, 0, 0, 1), 0);
    EXPECT_EQ(select({0, 0, 1000}, {0, 0, -1}).status, 0) << "its front";
    EXPECT_EQ(select({0, 0, -1000}, {0, 0, 1}).status, -1) << "its back";
    int smoothing = -1, hidden = -1;
    ASSERT_EQ(Qvi_GetPolygonParameter(model, 0, smoothing, hidden), 0);
    EXPECT_EQ(smoothing, 0);
    EXPECT_EQ(hidden, 1);
}

// The types the creation commands make beyond the first ones.
class NewBuildingShapes : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(NewBuildingShapes, FillTheirBoxAndHaveFaces)
{
    const int model = addShapePart(GetParam(), {3000, 2000, 1000});
    Vector3 low{}, high{};
    ASSERT_EQ(Qvi_GetShapeBoundary(model, 0, 0, low), 0) << "a new shape has a mesh";
    ASSERT_EQ(Qvi_GetShapeBoundary(model, 0, 1, high), 0);
    expectVec(low, {-1500, -1000, -500});
    expectVec(high, {1500, 1000, 500});
    EXPECT_GT(Qvi_GetPrimitiveListNum(model, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(CreationTypes, NewBuildingShapes, testing::Values(5, 9, 10),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 5 ? "Ring" : info.param == 9 ? "Wall" : "Roof");
                         });

} // namespace
