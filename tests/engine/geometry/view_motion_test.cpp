// The camera motions of the views: each perspective drag moves the pose it
// started from the way its name says, the angle of view stays within its
// limits, unknown motions and numbers that overflow are refused, and the
// view as angles matches the direction.

#include "geometry/view_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using qv::CameraPose;
using qv::Vec3;

namespace {

void expectNear(const Vec3 &a, const Vec3 &b, float eps = 1e-2f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

/// Standing at the origin 1.5 m up, looking along +X at a point 10 m ahead.
CameraPose standing()
{
    CameraPose p;
    p.eye = {0, 0, 1500};
    p.direction = {1, 0, 0};
    p.fieldOfView = 60;
    p.tilt = 0;
    p.distance = 10000;
    return p;
}

const qv::MotionScale kScale{10, 0.5f}; // 10 mm and half a degree a pixel

struct MotionCase {
    const char *name;
    int motion;
    float dx, dy;
    Vec3 eye;       ///< where the eye ends up
    Vec3 direction; ///< where it looks then
    float fieldOfView;
    float tilt;
};

std::ostream &operator<<(std::ostream &os, const MotionCase &c) { return os << c.name; }

class ViewMotionTest : public testing::TestWithParam<MotionCase> {};

TEST_P(ViewMotionTest, MovesTheStartPoseAsItsNameSays)
{
    const MotionCase &c = GetParam();
    const std::optional<CameraPose> p = qv::moveView(c.motion, standing(), c.dx, c.dy, kScale);
    ASSERT_TRUE(p.has_value());
    expectNear(p->eye, c.eye);
    expectNear(p->direction, c.direction, 1e-4f);
    EXPECT_NEAR(p->fieldOfView, c.fieldOfView, 1e-4f);
    EXPECT_NEAR(p->tilt, c.tilt, 1e-4f);
    EXPECT_FLOAT_EQ(p->distance, 10000);
}

const float s45 = std::sqrt(0.5f);

// Looking along +X, the right hand side is -Y.
INSTANTIATE_TEST_SUITE_P(
    Motions, ViewMotionTest,
    testing::Values(
        MotionCase{"HorizontalDragUpGoesForward", 1, 0, -100, {1000, 0, 1500}, {1, 0, 0}, 60, 0},
        MotionCase{"HorizontalDragRightSlidesLeft", 1, 100, 0, {0, 1000, 1500}, {1, 0, 0}, 60, 0},
        MotionCase{"VerticalDragDownRaisesTheEye", 2, 0, 50, {0, 0, 2000}, {1, 0, 0}, 60, 0},
        MotionCase{"VerticalDragRightSlidesLeft", 2, 100, 0, {0, 1000, 1500}, {1, 0, 0}, 60, 0},
        // 180 pixels at half a degree: a quarter turn round the point 10 m ahead.
        MotionCase{"TurnAboutTargetKeepsThePointLookedAt", 3, -180, 0, {10000, -10000, 1500}, {0, 1, 0}, 60, 0},
        MotionCase{"MoveAlongViewDragUpGoesIn", 4, 30, -100, {1000, 0, 1500}, {1, 0, 0}, 60, 0},
        MotionCase{"LookAroundRightTurnsRight", 5, 90, 0, {0, 0, 1500}, {s45, -s45, 0}, 60, 0},
        MotionCase{"LookAroundUpLooksUp", 5, 0, -90, {0, 0, 1500}, {s45, 0, s45}, 60, 0},
        MotionCase{"AngleOfViewDragDownWidens", 6, 0, 40, {0, 0, 1500}, {1, 0, 0}, 80, 0},
        MotionCase{"AngleOfViewStopsAt140", 6, 0, 1000, {0, 0, 1500}, {1, 0, 0}, 140, 0},
        MotionCase{"AngleOfViewStopsAt20", 6, 0, -1000, {0, 0, 1500}, {1, 0, 0}, 20, 0},
        MotionCase{"BankTiltsTheHead", 7, 60, 0, {0, 0, 1500}, {1, 0, 0}, 60, 30},
        MotionCase{"BankWrapsRoundAHalfTurn", 7, 400, 0, {0, 0, 1500}, {1, 0, 0}, 60, -160}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ViewMotion, LookingStopsShortOfStraightUpOrDown)
{
    for (float dy : {-1000.0f, 1000.0f}) {
        const std::optional<CameraPose> p = qv::moveView(5, standing(), 0, dy, kScale);
        ASSERT_TRUE(p.has_value());
        EXPECT_LT(std::abs(p->direction.z), 1.0f) << dy;
        EXPECT_GT(std::hypot(p->direction.x, p->direction.y), 0.01f) << "the heading survives " << dy;
    }
}

TEST(ViewMotion, RefusesUnknownMotionsAndNumbersThatOverflow)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (int motion : {-1, 0, 8, 9, 100})
        EXPECT_FALSE(qv::moveView(motion, standing(), 10, 10, kScale)) << motion;
    EXPECT_FALSE(qv::moveView(1, standing(), inf, 0, kScale));
    EXPECT_FALSE(qv::moveView(1, standing(), std::nanf(""), 0, kScale));
    EXPECT_FALSE(qv::moveView(1, standing(), 0, -1.0e30f, {1.0e30f, 0.5f})) << "an eye beyond float range";
    CameraPose noDirection = standing();
    noDirection.direction = {};
    EXPECT_FALSE(qv::moveView(5, noDirection, 10, 0, kScale));
}

TEST(ViewMotion, OrbitKeepsTheDistanceToTheCentreAndTheAimAtIt)
{
    CameraPose p = standing();
    p.eye = {-10000, 0, 0};
    const Vec3 centre{0, 0, 0};
    // A quarter turn to the right: the eye goes from -X to +Y of the centre.
    std::optional<CameraPose> o = qv::orbitView(p, centre, -180, 0, 0.5f);
    ASSERT_TRUE(o.has_value());
    expectNear(o->eye, {0, -10000, 0});
    expectNear(o->direction, {0, 1, 0}, 1e-4f);
    // A drag down raises the eye over the centre, still looking at it.
    o = qv::orbitView(p, centre, 0, 60, 0.5f);
    ASSERT_TRUE(o.has_value());
    EXPECT_NEAR(qv::length(o->eye - centre), 10000, 1);
    EXPECT_NEAR(o->eye.z, 10000 * std::sin(qv::degToRad(30)), 1);
    expectNear(o->direction, qv::normalized(centre - o->eye), 1e-4f);
    // Never over the top.
    o = qv::orbitView(p, centre, 0, 10000, 0.5f);
    ASSERT_TRUE(o.has_value());
    EXPECT_LT(o->eye.z, 10000);
    EXPECT_FALSE(qv::orbitView(p, {std::nanf(""), 0, 0}, 1, 1, 0.5f));
}

TEST(ViewMotion, PaneMovesKeepTheDepthAndPaneTurnsKeepTheEye)
{
    const Vec3 eye{100, 200, 300};
    // Front pane: x and z move, y stays; top pane: x and y, z stays.
    expectNear(*qv::moveInPanePlane(0, eye, {0, 0, 0}, {10, 20, 30}), {110, 200, 330});
    expectNear(*qv::moveInPanePlane(1, eye, {0, 0, 0}, {10, 20, 30}), {100, 220, 330});
    expectNear(*qv::moveInPanePlane(2, eye, {0, 0, 0}, {10, 20, 30}), {110, 220, 300});
    EXPECT_FALSE(qv::moveInPanePlane(3, eye, {}, {1, 1, 1}));

    CameraPose p = standing();
    const std::optional<CameraPose> top = qv::turnInPane(2, p, 90); // counter-clockwise seen from above
    ASSERT_TRUE(top.has_value());
    expectNear(top->direction, {0, 1, 0}, 1e-4f);
    expectNear(top->eye, p.eye);
    const std::optional<CameraPose> front = qv::turnInPane(0, p, 90); // +X turns to +Z on the front pane
    ASSERT_TRUE(front.has_value());
    expectNear(front->direction, {0, 0, 1}, 1e-4f);
    EXPECT_FALSE(qv::turnInPane(3, p, 10));
    EXPECT_FALSE(qv::turnInPane(0, p, std::numeric_limits<float>::infinity()));
}

struct AnglesCase {
    const char *name;
    Vec3 direction;
    float elevation, heading;
};

std::ostream &operator<<(std::ostream &os, const AnglesCase &c) { return os << c.name; }

class ViewAnglesTest : public testing::TestWithParam<AnglesCase> {};

// The heading is that of the eye seen from the point looked at; the
// elevation is positive while the view looks down.
TEST_P(ViewAnglesTest, AnglesOfTheEyeOverTheTarget)
{
    const AnglesCase &c = GetParam();
    CameraPose p = standing();
    p.direction = c.direction;
    const qv::ViewAngles a = qv::viewAngles(p);
    EXPECT_NEAR(a.elevation, c.elevation, 1e-3f);
    EXPECT_NEAR(a.heading, c.heading, 1e-3f);
    expectNear(a.target, p.eye + qv::normalized(c.direction) * p.distance);
}

INSTANTIATE_TEST_SUITE_P(Directions, ViewAnglesTest,
                         testing::Values(AnglesCase{"AlongX", {1, 0, 0}, 0, 180},
                                         AnglesCase{"AgainstX", {-1, 0, 0}, 0, 0},
                                         AnglesCase{"AlongY", {0, 1, 0}, 0, 270},
                                         AnglesCase{"AgainstY", {0, -1, 0}, 0, 90},
                                         AnglesCase{"DownAt45", {1, 0, -1}, 45, 180},
                                         AnglesCase{"UpAt45", {0, -1, 1}, -45, 90}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
