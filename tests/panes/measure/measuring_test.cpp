// Measuring: the status text of each pane, and the scene point that a pane
// pixel gives, in the orthographic panes and in the perspective pane with a
// hit, in empty space, and where the view ray never meets the base plane
// ahead of the eye.

#include "case_names.h"
#include "engine.h"
#include "panes/measuring.h"
#include "panes/pane_coordinates.h"
#include "qvi.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace sora {
namespace {

// ---------------------------------------------------------------- texts

struct TextCase {
    std::string name;
    int pane;
    Vector3 p0, p1;
    QString format;
    QString text;
};
std::ostream &operator<<(std::ostream &os, const TextCase &c) { return os << c.name; }

class MeasureTexts : public testing::TestWithParam<TextCase> {};

TEST_P(MeasureTexts, GiveTheDiagonalAndTheAxesOfThePane)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(MeasureText(c.pane, c.p0, c.p1, c.format), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Panes, MeasureTexts,
    testing::Values(
        TextCase{"FrontTenAlongX", 0, {0, 0, 0}, {10, 0, 0}, "####0.0", "対角(XZ)=10.0：Ｘ軸方向=10.0：Ｚ軸方向=0.0"},
        // The depth along the line of sight never counts in an orthographic pane.
        TextCase{"FrontIgnoresDepth", 0, {0, -900, 0}, {30, 500, -40}, "####0.0",
                 "対角(XZ)=50.0：Ｘ軸方向=30.0：Ｚ軸方向=40.0"},
        TextCase{"SideUsesYAndZ", 1, {7, 3, 4}, {-90, 0, 0}, "####0.0", "対角(YZ)=5.0：Ｙ軸方向=3.0：Ｚ軸方向=4.0"},
        TextCase{"TopUsesXAndY", 2, {6, 8, 100}, {0, 0, -3}, "####0.00", "対角(XY)=10.00：Ｘ軸方向=6.00：Ｙ軸方向=8.00"},
        TextCase{"PerspectiveIn3DAndInXY", 3, {1, 2, 2}, {3, 5, 8}, "####0.0",
                 "対角(3D)=7.0：対角(XY)=3.6：Ｘ軸方向=2.0：Ｙ軸方向=3.0：Ｚ軸方向=6.0"},
        TextCase{"MetresKeepFourPlaces", 2, {0, 0, 0}, {0.5f, 0, 0}, "####0.0000",
                 "対角(XY)=0.5000：Ｘ軸方向=0.5000：Ｙ軸方向=0.0000"},
        TextCase{"OnePointTwice", 3, {5, 5, 5}, {5, 5, 5}, "####0.0",
                 "対角(3D)=0.0：対角(XY)=0.0：Ｘ軸方向=0.0：Ｙ軸方向=0.0：Ｚ軸方向=0.0"},
        TextCase{"NoSuchPane", 4, {0, 0, 0}, {1, 1, 1}, "####0.0", ""}),
    byName);

// ---------------------------------------------------------------- points

/// Panes of 400 x 300 pixels; the orthographic panes at 10 mm a pixel about
/// the origin; the perspective eye 1 m up, 10 m back along -Y, looking
/// along +Y; a 1000 mm cube about the origin when asked for.
class MeasurePoints : public testing::Test {
protected:
    void SetUp() override
    {
        qv::engine().reset();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        look({0, -10000, 1000}, {0, 1, 0});
    }
    static void look(Vector3 eye, Vector3 direction)
    {
        float angle = 45, tilt = 0, distance = 10000;
        QString name;
        Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    }
    static void addCube()
    {
        const int part = Qvi_CreateChildParts(0);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Vector3 at{}, rotation{}, size{1000, 1000, 1000};
        Qvi_SetShapeOffset(model, shape, at, rotation, size);
    }
};

struct OrthoPointCase {
    std::string name;
    int pane;
    float x, y;
    float h, v; ///< expected world coordinates along the pane's right and up axes
};
std::ostream &operator<<(std::ostream &os, const OrthoPointCase &c) { return os << c.name; }

class OrthoMeasurePoints : public MeasurePoints, public testing::WithParamInterface<OrthoPointCase> {};

TEST_P(OrthoMeasurePoints, LieUnderThePixel)
{
    const OrthoPointCase &c = GetParam();
    const std::optional<Vector3> p = MeasurePointOf(c.pane, c.x, c.y, 0, {0, 0, 0});
    ASSERT_TRUE(p);
    const float h = c.pane == 1 ? p->y : p->x;
    const float v = c.pane == 2 ? p->y : p->z;
    EXPECT_FLOAT_EQ(h, c.h);
    EXPECT_FLOAT_EQ(v, c.v);
}

INSTANTIATE_TEST_SUITE_P(Panes, OrthoMeasurePoints,
                         testing::Values(OrthoPointCase{"Front", 0, 250, 100, 500, 500},
                                         OrthoPointCase{"Side", 1, 150, 170, -500, -200},
                                         OrthoPointCase{"Top", 2, 210, 150, 100, 0}),
                         byName);

TEST_F(MeasurePoints, PerspectiveHitLiesOnTheObject)
{
    addCube();
    look({0, -10000, 0}, {0, 1, 0});
    const std::optional<Vector3> p = MeasurePointOf(3, 200, 150, 0, {0, 0, -5000});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1);
    EXPECT_NEAR(p->y, -500, 1) << "the cube's near face";
    EXPECT_NEAR(p->z, 0, 1);
}

TEST_F(MeasurePoints, PerspectiveEmptySpaceMeetsTheBasePlaneAheadOfTheEye)
{
    const Vector3 base{0, 0, 200};
    const std::optional<Vector3> p = MeasurePointOf(3, 260, 290, 0, base);
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->z, 200) << "on the plane through the base point";
    EXPECT_GT(p->y, -10000) << "ahead of the eye";
    EXPECT_GT(p->x, 0) << "right of the line of sight, as the pixel is";
    // The point is on the ray through the pixel.
    Vector3 point, direction, eye;
    ASSERT_TRUE(GetPaneCoordinates(3, 260, 290, point, direction, eye));
    const Vector3 along = *p - eye;
    EXPECT_NEAR(along.x * direction.y - along.y * direction.x, 0, 1e-2 * qv::length(along) * qv::length(direction));
}

struct NoPointCase {
    std::string name;
    float x, y;
};
std::ostream &operator<<(std::ostream &os, const NoPointCase &c) { return os << c.name; }

class PerspectiveWithoutPoint : public MeasurePoints, public testing::WithParamInterface<NoPointCase> {};

TEST_P(PerspectiveWithoutPoint, GivesNone)
{
    EXPECT_FALSE(MeasurePointOf(3, GetParam().x, GetParam().y, 0, {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Rays, PerspectiveWithoutPoint,
                         testing::Values(NoPointCase{"AlongTheBasePlane", 200, 150},
                                         NoPointCase{"AwayFromTheBasePlane", 120, 10}),
                         byName);

TEST_F(MeasurePoints, OnlyPanesZeroToThreeGiveAPoint)
{
    EXPECT_FALSE(MeasurePointOf(4, 10, 10, 0, {0, 0, 0}));
    EXPECT_FALSE(MeasurePointOf(-1, 10, 10, 0, {0, 0, 0}));
}

} // namespace
} // namespace sora
