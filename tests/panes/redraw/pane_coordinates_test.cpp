// A point in a pane as a ray into the scene: each pane's viewing direction,
// the perspective ray from the eye, and that a ray from a pane pixel meets
// the part drawn under that pixel.

#include "engine.h"
#include "panes/pane_coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace sora {
namespace {

void expectVec(const Vector3 &actual, const Vector3 &expected, float eps = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

struct RayCase {
    std::string name;
    int pane;
    bool valid;
    Vector3 origin, direction;
};
std::ostream &operator<<(std::ostream &os, const RayCase &c) { return os << c.name; }

class RayThrough : public testing::TestWithParam<RayCase> {};

TEST_P(RayThrough, ThePanesPoint)
{
    const RayCase &c = GetParam();
    const Vector3 point{100, 200, 300}, eye{10, 20, 30};
    Vector3 origin{-7, -7, -7}, direction{-7, -7, -7};
    EXPECT_EQ(PaneRayThrough(c.pane, point, eye, origin, direction), c.valid);
    expectVec(origin, c.origin);
    expectVec(direction, c.direction);
}

INSTANTIATE_TEST_SUITE_P(
    Panes, RayThrough,
    testing::Values(RayCase{"FrontLooksAlongY", 0, true, {100, 200, 300}, {0, 1, 0}},
                    RayCase{"SideLooksAlongMinusX", 1, true, {100, 200, 300}, {-1, 0, 0}},
                    RayCase{"TopLooksDown", 2, true, {100, 200, 300}, {0, 0, -1}},
                    // From the eye through the point, not normalised.
                    RayCase{"PerspectiveFromTheEye", 3, true, {10, 20, 30}, {90, 180, 270}},
                    RayCase{"NoPane", 4, false, {-7, -7, -7}, {-7, -7, -7}},
                    RayCase{"NegativePane", -1, false, {-7, -7, -7}, {-7, -7, -7}}),
    [](const testing::TestParamInfo<RayCase> &info) { return info.param.name; });

class PaneCoordinatesTest : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
    }

    /// A part holding a cuboid of `size` at `at` (display unit).
    static int addCuboid(Vector3 at, Vector3 size)
    {
        const int part = Qvi_CreateChildParts(0);
        Vector3 rot{}, one{1, 1, 1};
        Qvi_SetPartsOffset(part, at, rot, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 loc{};
        Qvi_SetShapeOffset(model, shape, loc, rot, size);
        return part;
    }

    static int partAlong(Vector3 origin, Vector3 direction)
    {
        const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
        Vector3 unit{direction.x / len, direction.y / len, direction.z / len};
        int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
        float distance = 0;
        Qvi_Select(0, origin, unit, 0, part, model, shape, primitive, r1, r2, distance);
        return part;
    }
};

// Whatever pane it is in, the ray through the centre pixel meets the box
// drawn there, and the one through a corner pixel misses it.
TEST_F(PaneCoordinatesTest, TheRayThroughAPixelMeetsWhatIsDrawnThere)
{
    const int box = addCuboid({0, 0, 0}, {1000, 1000, 1000});
    Vector3 centre{0, 0, 0};
    Qvi_SetTheCenter(centre);
    Qvi_SetUnitFactor(20);
    Vector3 eye{0, -8000, 0}, direction{0, 1, 0};
    float angle = 45, tilt = 0, distance = 8000;
    QString name = QStringLiteral("現在の視点");
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);

    for (int pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        Vector3 point{}, rayDirection{}, origin{};
        ASSERT_TRUE(GetPaneCoordinates(pane, 200, 150, point, rayDirection, origin));
        EXPECT_EQ(partAlong(origin, rayDirection), box);
        ASSERT_TRUE(GetPaneCoordinates(pane, 2, 2, point, rayDirection, origin));
        EXPECT_EQ(partAlong(origin, rayDirection), -1);
    }
}

TEST_F(PaneCoordinatesTest, AnOrthographicRayStartsAtThePointAlongThePanesDirection)
{
    addCuboid({0, 0, 0}, {1000, 1000, 1000});
    Vector3 centre{500, 600, 700};
    Qvi_SetTheCenter(centre);
    Qvi_SetUnitFactor(10);
    const Vector3 along[3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}};
    for (int pane = 0; pane < 3; ++pane) {
        SCOPED_TRACE(pane);
        Vector3 point{}, direction{}, origin{};
        ASSERT_TRUE(GetPaneCoordinates(pane, 210, 150, point, direction, origin));
        expectVec(origin, point);
        expectVec(direction, along[pane]);
    }
    // Ten pixels right of the centre of the top pane is 100 further along X.
    Vector3 point{}, direction{}, origin{};
    GetPaneCoordinates(2, 210, 150, point, direction, origin);
    EXPECT_NEAR(point.x, 600, 1e-2);
    EXPECT_NEAR(point.y, 600, 1e-2);
}

// The perspective ray's direction is as long as the way from the eye to the
// point, in the display unit.
TEST_F(PaneCoordinatesTest, ThePerspectiveRayRunsFromTheEyeToThePoint)
{
    Qvi_SetUnit(1); // centimetres
    Vector3 eye{100, 200, 150}, viewDirection{0, 1, 0};
    float angle = 60, tilt = 0, distance = 500;
    QString name = QStringLiteral("現在の視点");
    ASSERT_EQ(Qvi_SetView(0, 0, eye, viewDirection, angle, tilt, distance, name), 0);

    Vector3 point{}, direction{}, origin{};
    ASSERT_TRUE(GetPaneCoordinates(3, 200, 150, point, direction, origin));
    expectVec(origin, eye);
    expectVec(direction, Vector3{point.x - eye.x, point.y - eye.y, point.z - eye.z});
    // The centre pixel lies one view distance straight ahead.
    expectVec(point, Vector3{100, 700, 150}, 1e-2f);
    EXPECT_NEAR(std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 500,
                1e-2);
}

TEST_F(PaneCoordinatesTest, ANonPaneGivesNothingAndLeavesTheValuesAlone)
{
    for (int pane : {-1, 4, 100}) {
        SCOPED_TRACE(pane);
        Vector3 point{1, 2, 3}, direction{4, 5, 6}, origin{7, 8, 9};
        EXPECT_FALSE(GetPaneCoordinates(pane, 10, 10, point, direction, origin));
        expectVec(point, {1, 2, 3});
        expectVec(direction, {4, 5, 6});
        expectVec(origin, {7, 8, 9});
    }
}

} // namespace
} // namespace sora
