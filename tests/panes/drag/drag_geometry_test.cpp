// The rules of drag editing as plain functions: the move plane of each pane,
// snapping, the handle numbers, gravity's ray, the wall membership test and
// the window position of a point in the perspective pane.

#include "panes/drag_geometry.h"
#include "core/basics/display_units.h"

#include "engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace sora;

// Checks the functions that pick planes, axes and points for drag editing, largely through tables:
// a row struct holds a name, the inputs and the expected result, and a parameterised test runs
// once for each row. Vectors are compared coordinate by coordinate within a tolerance, so a
// failure names the coordinate that is off. The grid and pane position tests depend on values set
// in the shared engine, so each resets it first.
void expectVecPrecise(const Vector3 &a, const Vector3 &b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Works for a row type with a name member. GoogleTest makes the result part of the test's name, so
// names must be unique within a table and hold no spaces or dashes.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- move planes

struct PlaneRow {
    const char *name;
    int pane;
    Vector3 pressDirection;
    // axisA can be shorter than 1: in an upright perspective plane it shrinks with the level part
    // of the view direction.
    Vector3 axisA, axisB;
    int keptAxis;
    Vector3 mask;
};

class MovePlanes : public testing::TestWithParam<PlaneRow> {};

TEST_P(MovePlanes, SpanTheRightAxesAndKeepTheDepth)
{
    const PlaneRow &r = GetParam();
    const MovePlane p = MovePlaneForPane(r.pane, r.pressDirection);
    expectVecPrecise(p.axisA, r.axisA);
    expectVecPrecise(p.axisB, r.axisB);
    EXPECT_EQ(p.keptAxis, r.keptAxis);
    expectVecPrecise(p.mask, r.mask);
}

// sin 5° = 0.0871557: a ray falling by 0.0871 is nearly horizontal, 0.0872 is not.
const float kJustBelow = 0.0871f, kJustAbove = 0.0872f;
// Completes a direction of length 1 around the chosen fall. It must stand above kPlaneRows, which
// copies the value when the table is initialised.
const float kLevel = std::sqrt(1 - kJustBelow * kJustBelow);
const float kSteep = std::sqrt(1 - kJustAbove * kJustAbove);

// Press directions need not have length 1. In the last row {0, 10, 0.5} has length 10.0125, so its
// rise is 0.0499, below sin 5°, and the plane stands upright with y kept; axisA is then 10 /
// 10.0125 = 0.998752 along x.
const PlaneRow kPlaneRows[] = {
    {"FrontSlidesInXZKeepingY", 0, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1, {1, 1, 1}},
    {"SideSlidesInYZKeepingX", 1, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, {1, 1, 1}},
    {"TopSlidesInXYKeepingZ", 2, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 2, {1, 1, 1}},
    {"PerspectiveFromAboveSlidesOnTheFloor", 3, {0.3f, 0.5f, -0.8f}, {1, 0, 0}, {0, 1, 0}, 2, {1, 1, 1}},
    {"PerspectiveJustSteepEnough", 3, {0, kSteep, -kJustAbove}, {1, 0, 0}, {0, 1, 0}, 2, {1, 1, 1}},
    {"PerspectiveLookingAlongYFacesTheViewer", 3, {0, kLevel, -kJustBelow}, {kLevel, 0, 0}, {0, 0, 1}, 1, {1, 1, 0}},
    {"PerspectiveLookingAlongXKeepsX", 3, {-2, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, {1, 1, 0}},
    {"PerspectiveLookingUpSlightly", 3, {0, 10, 0.5f}, {0.998752f, 0, 0}, {0, 0, 1}, 1, {1, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Rows, MovePlanes, testing::ValuesIn(kPlaneRows), rowName<PlaneRow>);

// ---------------------------------------------------------------- snapping

struct MergeRow {
    const char *name;
    int mode, axis;
    Vector3 expected;
};

class MergeSnappedModes : public testing::TestWithParam<MergeRow> {};

TEST_P(MergeSnappedModes, TakeTheNamedCoordinates)
{
    const MergeRow &r = GetParam();
    expectVecPrecise(MergeSnapped(r.mode, r.axis, {1, 2, 3}, {10, 20, 30}), r.expected);
}

// Axes 0, 1, 2 are x, y, z. Mode 2 with axis 1 takes x and z from the second point and keeps y of
// the first; the unknown mode 5 takes nothing.
const MergeRow kMergeRows[] = {
    {"Mode0All", 0, 1, {10, 20, 30}},
    {"Mode1OnlyTheAxis", 1, 2, {1, 2, 30}},
    {"Mode2AllButTheAxis", 2, 1, {10, 2, 30}},
    {"Mode2KeepsZ", 2, 2, {10, 20, 3}},
    {"UnknownModeNone", 5, 0, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Rows, MergeSnappedModes, testing::ValuesIn(kMergeRows), rowName<MergeRow>);

TEST(SnapPointToGrid, GoesToTheNearestGridLineOnTheNamedAxes)
{
    qv::engine().reset();
    float interval = 250;
    Qvi_SetGridInterval(interval);
    Vector3 point{130, -370, 1010};
    SnapPointToGrid(2, 1, point);
    expectVecPrecise(point, {250, -370, 1000});
    point = {130, -370, 1010};
    SnapPointToGrid(0, 0, point);
    expectVecPrecise(point, {250, -250, 1000});

    Qvi_SetUnit(1); // the grid of 250 mm is 25 cm
    // Mode 1 moves z alone: 101 / 25 = 4.04, so it goes to 100. A grid still taken as 250 would
    // send it to 0.
    point = {13, -37, 101};
    SnapPointToGrid(1, 2, point);
    expectVecPrecise(point, {13, -37, 100});
}

// ---------------------------------------------------------------- handles

struct TurnAxesRow {
    const char *name;
    int handle;
    int first, second;
};

class TurnHandles : public testing::TestWithParam<TurnAxesRow> {};

TEST_P(TurnHandles, TurnInThePlaneOfTwoAxes)
{
    const TurnAxesRow &r = GetParam();
    const TurnAxes a = TurnAxesOfHandle(r.handle);
    EXPECT_EQ(a.first, r.first);
    EXPECT_EQ(a.second, r.second);
}

// The handles go round the axes: first is the handle modulo 3 and second the axis after it. For -1
// the remainder must be lifted to 2, since % in C++ gives -1, which is no axis.
const TurnAxesRow kTurnAxesRows[] = {
    {"AboutX", 1, 1, 2},
    {"AboutY", 2, 2, 0},
    {"AboutZ", 3, 0, 1},
    {"FourLikeOne", 4, 1, 2},
    {"NegativeIndexStaysInRange", -1, 2, 0},
    {"Zero", 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, TurnHandles, testing::ValuesIn(kTurnAxesRows), rowName<TurnAxesRow>);

TEST(ResizeHandles, NameTheAxisByTheirMagnitude)
{
    // The sign is ignored and the axis is the magnitude less 1, so -3 gives 2. Magnitudes 0, 4 and
    // 7 name no axis and give -1.
    const std::pair<int, int> rows[] = {{1, 0}, {-1, 0}, {2, 1}, {-3, 2}, {3, 2}, {0, -1}, {4, -1}, {-4, -1}, {7, -1}};
    for (const auto &[handle, axis] : rows) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(ResizeAxisOfHandle(handle), axis);
    }
}

TEST(TurnCentre, LiesHalfTheBoxAlongTheNormal)
{
    expectVecPrecise(TurnCentre({10, 20, 0}, {0, 0, 0}, {100, 200, 50}, {0, 0, 1}), {10, 20, 25});
    expectVecPrecise(TurnCentre({10, 20, 0}, {0, 0, 0}, {100, 200, 50}, {-1, 0, 0}), {-40, 20, 0});
}

struct OwnAxesRow {
    const char *name;
    Vector3 rotation;
    std::array<int, 3> own;
};

class OwnAxes : public testing::TestWithParam<OwnAxesRow> {};

TEST_P(OwnAxes, FollowTheObjectsTurn)
{
    const OwnAxesRow &r = GetParam();
    EXPECT_EQ(OwnAxesAlongWorld(qv::Mat4::rotationXYZ(r.rotation)), r.own);
}

// Angles are in degrees. At 30° cos 0.87 beats sin 0.5 and the axes stay; at -60° the sine is
// larger in size, so x and y swap. At 45° the two tie, and the result must still hold each axis
// once.
const OwnAxesRow kOwnAxesRows[] = {
    {"Unturned", {0, 0, 0}, {0, 1, 2}},
    {"QuarterAboutZ", {0, 0, 90}, {1, 0, 2}},
    {"QuarterAboutX", {90, 0, 0}, {0, 2, 1}},
    {"ThirtyAboutZ", {0, 0, 30}, {0, 1, 2}},
    {"SixtyAboutZ", {0, 0, -60}, {1, 0, 2}},
    {"FortyFiveAboutZIsStillAPermutation", {0, 0, 45}, {0, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Rows, OwnAxes, testing::ValuesIn(kOwnAxesRows), rowName<OwnAxesRow>);

// ---------------------------------------------------------------- gravity

struct GravityRow {
    const char *name;
    int unit;
    double metres;
    float startZ; ///< of the point (1, 2, 3)
};

class GravityRay : public testing::TestWithParam<GravityRow> {};

TEST_P(GravityRay, StartsTwoMetresAbove)
{
    const GravityRow &r = GetParam();
    EXPECT_NEAR(MetresPerDisplayUnit(r.unit), r.metres, 1e-9);
    expectVecPrecise(GravityRayStart({1, 2, 3}, r.unit), {1, 2, r.startZ}, 1e-3f);
}

// The start lies 2 / metres units above z = 3. A shaku is 10/33 m, so two metres are 6.6 of them
// and the ray starts at 9.6.
const GravityRow kGravityRows[] = {
    {"Millimetres", 0, 0.001, 2003},
    {"Centimetres", 1, 0.01, 203},
    {"Metres", 2, 1, 5},
    {"Inches", 3, 0.0254, 3 + 2 / 0.0254f},
    {"Shaku", 4, 10.0 / 33.0, 3 + 6.6f},
    {"UnknownCountsAsMillimetres", 9, 0.001, 2003},
};

INSTANTIATE_TEST_SUITE_P(Rows, GravityRay, testing::ValuesIn(kGravityRows), rowName<GravityRow>);

TEST(Gravity, LowersOnlyPartsThatRestOnTheirOrigin)
{
    EXPECT_TRUE(PartRestsOnItsOrigin(0));
    EXPECT_TRUE(PartRestsOnItsOrigin(-500));
    EXPECT_TRUE(PartRestsOnItsOrigin(1));
    EXPECT_FALSE(PartRestsOnItsOrigin(1.01f)) << "a hanging lamp keeps its height";
}

// ---------------------------------------------------------------- walls

struct WallRow {
    const char *name;
    float angle;
    Vector3 point;
    bool inside;
};

/// A wall 4000 long and 180 thick, from height 0 to 2400.
class PointInWall : public testing::TestWithParam<WallRow> {};

TEST_P(PointInWall, Membership)
{
    const WallRow &r = GetParam();
    EXPECT_EQ(Prt_IsPointInWall(r.angle, 2400, 0, r.point, {4000, 180, 0}), r.inside);
}

// Reach to either side of the middle line, 10 more than half the thickness of 180. Rows placed
// exactly on it expect true, so the bound is included.
const float kBound = 180 / 1.8f; // 100

// The slack differs by direction: 2010 passes for a half length of 2000, while above the top 20
// passes and 25 does not. At 45° the point {1000, 800} is 200 / √2 = 141 off the middle line,
// beyond 100.
const WallRow kWallRows[] = {
    {"OnTheMiddleLine", 0, {1000, 0, 1200}, true},
    {"AcrossWithinTheBound", 0, {1000, 99, 1200}, true},
    {"AcrossBeyondTheBound", 0, {1000, 101, 1200}, false},
    {"PastTheEnd", 0, {2100, 0, 1200}, false},
    {"JustWithinTheEndWithSlack", 0, {2010, 0, 1200}, true},
    {"AboveTheTopBeyondTheMargin", 0, {0, 0, 2425}, false},
    {"AboveTheTopWithinTheMargin", 0, {0, 0, 2420}, true},
    {"BelowTheBottomWithinTheMargin", 0, {0, 0, -20}, true},
    {"QuarterTurnAcross", 90, {99, 1500, 0}, true},
    {"QuarterTurnOnTheOuterBound", 90, {kBound, 1500, 0}, true},
    {"QuarterTurnBeyond", 90, {101, 0, 0}, false},
    {"QuarterTurnAlongX", 90, {1500, 0, 0}, false},
    {"TwoSeventyIsMinusNinety", 270, {kBound, 1500, 0}, true},
    {"MinusTwoSeventyIsNinety", -270, {-kBound, -1500, 0}, true},
    {"FortyFiveOnTheLine", 45, {1000, 1000, 0}, true},
    {"FortyFiveAcross", 45, {1000, 800, 0}, false},
    {"PastNinetyLikeTheOthers", 135, {-1000, 1000, 0}, true},
    {"HalfTurn", 180, {-1500, 50, 0}, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, PointInWall, testing::ValuesIn(kWallRows), rowName<WallRow>);

// ---------------------------------------------------------------- pane position

TEST(GetPanePosition, IsThePixelInThePerspectivePane)
{
    qv::engine().reset();
    Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 640, 480);
    Vector3 eye{0, -10000, 0}, direction{0, 1, 0};
    float angle = 60, tilt = 0, distance = 10000;
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    int x = -1, y = -1;
    EXPECT_EQ(GetPanePosition(0, 0, 0, x, y), 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    EXPECT_EQ(GetPanePosition(0, 0, 1000, x, y), 0);
    EXPECT_EQ(x, 320);
    EXPECT_LT(y, 240) << "higher points lie higher on the screen";
    x = y = -1;
    // The eye stands at y = -10000 and looks along +y, so -20000 lies behind it. The call must
    // report that and leave x untouched.
    EXPECT_NE(GetPanePosition(0, -20000, 0, x, y), 0) << "behind the eye";
    EXPECT_EQ(x, -1);
}

} // namespace
