// The camera motions through the flat interface: each drag kind moves the
// current view from the pose the caller passes, the angle of view stays
// within 20..140 degrees, bad kinds, panes and numbers fail and leave the
// view as it was, and the boundary and angle read-outs follow the scene
// and the view.

#include "api_fixture.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {

struct Pose {
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
};

// Reads kind 0, handle 0, the current view. The return code is not checked here, so a failed read
// would show up as the zero defaults of Pose.
Pose current()
{
    Pose p;
    QString name;
    Qvi_GetView(0, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, name);
    return p;
}

class ViewMotionApi : public EngineTest {
protected:
    // The starting pose is level, 1500 up and looking along +X. The signs in the table of kinds
    // and the exact positions expected below all depend on it.
    void SetUp() override
    {
        EngineTest::SetUp();
        Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 400, 300);
        Vector3 eye{0, 0, 1500}, direction{1, 0, 0};
        float angle = 60, tilt = 0, distance = 10000;
        QString name;
        ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    }
};

struct KindCase {
    const char *name;
    int kind;
    float turn, advance;
    /// What must change: the eye's x, y, z, the direction's x, y, z, angle, tilt (+1 up, -1 down, 0 same).
    int change[8];
};

std::ostream &operator<<(std::ostream &os, const KindCase &c) { return os << c.name; }

class WalkAlongKinds : public ViewMotionApi, public testing::WithParamInterface<KindCase> {};

TEST_P(WalkAlongKinds, MovesTheCurrentViewFromThePassedPose)
{
    const KindCase &c = GetParam();
    const Pose before = current();
    Pose p = before;
    ASSERT_EQ(Qvi_WalkAlong(c.kind, p.eye, p.direction, p.angle, p.tilt, p.distance, c.turn, c.advance), 0);
    const Pose after = current();
    // The call writes the new pose back into its arguments, so the caller's copy must agree with
    // what the view now holds.
    expectVec(p.eye, after.eye);
    expectVec(p.direction, after.direction);
    const float deltas[8] = {after.eye.x - before.eye.x,           after.eye.y - before.eye.y,
                             after.eye.z - before.eye.z,           after.direction.x - before.direction.x,
                             after.direction.y - before.direction.y, after.direction.z - before.direction.z,
                             after.angle - before.angle,           after.tilt - before.tilt};
    // Multiplying by the expected sign turns both directions into one test: a y that falls by 400
    // with an expected -1 gives +400, which passes. A value marked 0 may drift by no more than
    // 1e-3.
    for (int i = 0; i < 8; ++i) {
        if (c.change[i] == 0)
            EXPECT_NEAR(deltas[i], 0, 1e-3f) << "value " << i;
        else
            EXPECT_GT(deltas[i] * float(c.change[i]), 1e-3f) << "value " << i;
    }
}

// The signs follow from the starting pose. In TurnAboutTarget the target lies 10000 ahead on +X;
// turning the direction left lowers its x and raises its y, and the eye, kept 10000 behind the
// target, swings to +x and -y. HorizontalForward and MoveAlongView expect the same change because
// the starting view is level. In LookAroundUp the direction's x falls as z rises, since its length
// stays 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WalkAlongKinds,
    testing::Values(KindCase{"HorizontalForward", 1, 0, -50, {1, 0, 0, 0, 0, 0, 0, 0}},
                    KindCase{"VerticalUp", 2, 0, 50, {0, 0, 1, 0, 0, 0, 0, 0}},
                    KindCase{"TurnAboutTarget", 3, -50, 0, {1, -1, 0, -1, 1, 0, 0, 0}},
                    KindCase{"MoveAlongView", 4, 0, -50, {1, 0, 0, 0, 0, 0, 0, 0}},
                    KindCase{"LookAroundUp", 5, 0, -50, {0, 0, 0, -1, 0, 1, 0, 0}},
                    KindCase{"AngleOfViewWider", 6, 0, 50, {0, 0, 0, 0, 0, 0, 1, 0}},
                    KindCase{"Bank", 7, 50, 0, {0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

// Every step passes the pose of the press again with the total drag so far. Advances of -10, -20
// and -30 must therefore end where a single -30 does; adding each step to the last would give -60.
TEST_F(ViewMotionApi, AMotionIsMeasuredFromThePressNotFromTheLastStep)
{
    const Pose start = current();
    for (float advance : {-10.0f, -20.0f, -30.0f}) {
        Pose p = start;
        ASSERT_EQ(Qvi_WalkAlong(1, p.eye, p.direction, p.angle, p.tilt, p.distance, 0, advance), 0);
    }
    const Pose stepped = current();
    Pose once = start;
    ASSERT_EQ(Qvi_WalkAlong(1, once.eye, once.direction, once.angle, once.tilt, once.distance, 0, -30), 0);
    expectVec(stepped.eye, current().eye);
}

TEST_F(ViewMotionApi, TheAngleOfViewStaysWithinItsLimits)
{
    // The second pass starts from the 140 degrees the first one reached, so it crosses the whole
    // range down to 20.
    for (float advance : {10000.0f, -10000.0f}) {
        Pose p = current();
        ASSERT_EQ(Qvi_WalkAlong(6, p.eye, p.direction, p.angle, p.tilt, p.distance, 0, advance), 0);
        EXPECT_EQ(current().angle, advance > 0 ? 140.0f : 20.0f);
    }
}

TEST_F(ViewMotionApi, BadKindsAndNumbersFailAndKeepTheView)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const Pose before = current();
    struct Bad {
        int kind;
        Pose pose;
        float turn, advance;
    };
    Pose noDirection = before;
    noDirection.direction = {};
    Pose farAway = before;
    farAway.eye = {inf, 0, 0};
    // Each row spoils one thing and keeps the rest valid, so a failure points at a single check.
    // Kinds 8 and -2 lie just outside the range -1 to 7 that the tests use.
    const Bad bad[] = {
        {8, before, 10, 10},
        {-2, before, 10, 10},
        {1, before, nan, 0},
        {1, before, 0, inf},
        {5, noDirection, 10, 0},
        {1, farAway, 10, 0},
        {4, before, 0, -1.0e38f},  // past the range of float
    };
    for (const Bad &b : bad) {
        Pose p = b.pose;
        EXPECT_EQ(Qvi_WalkAlong(b.kind, p.eye, p.direction, p.angle, p.tilt, p.distance, b.turn, b.advance), -1)
            << b.kind;
        const Pose after = current();
        expectVec(after.eye, before.eye);
        expectVec(after.direction, before.direction);
    }
}

TEST_F(ViewMotionApi, OrbitTurnsAboutTheCentreAndKeepsTheDistanceToIt)
{
    addCuboidPart(0, {0, 0, 0}, {2000, 2000, 2000});
    Vector3 lo, hi;
    ASSERT_EQ(Qvi_GetCurrentBoundary(lo, hi), 0);
    expectVec(lo, {-1000, -1000, -1000});
    expectVec(hi, {1000, 1000, 1000});
    Vector3 centre{0, 0, 0};
    Pose p = current();
    // Only the passed pose is moved; the current view still stands at (0, 0, 1500). The result can
    // be 10000 from the centre only if the call starts from its arguments.
    p.eye = {-10000, 0, 0};
    ASSERT_EQ(Qvi_RotateViewAgainstSelection(p.eye, p.direction, p.distance, centre, 60, 30), 0);
    const Pose after = current();
    // The centre is the origin, so the length of the eye vector is the distance to it.
    EXPECT_NEAR(std::sqrt(after.eye.x * after.eye.x + after.eye.y * after.eye.y + after.eye.z * after.eye.z), 10000,
                1);
    EXPECT_GT(after.eye.z, 0) << "a drag down raises the eye";
    EXPECT_EQ(Qvi_RotateViewAgainstSelection(p.eye, p.direction, p.distance, centre, std::nanf(""), 0), -1);
}

TEST_F(ViewMotionApi, EmptySceneBoundaryIsTheOrigin)
{
    Vector3 lo{1, 1, 1}, hi{2, 2, 2};
    // The answer 1 tells an empty scene from a real boundary, which answers 0. The corners start
    // non-zero to prove that they are written.
    EXPECT_EQ(Qvi_GetCurrentBoundary(lo, hi), 1);
    expectVec(lo, {0, 0, 0});
    expectVec(hi, {0, 0, 0});
}

TEST_F(ViewMotionApi, OrthographicCameraMovesKeepTheDepth)
{
    Vector3 from{0, 0, 0}, to{500, 700, 900};
    // The displacement is (500, 700, 900) and each pane drops the component along its depth. The
    // top pane leaves z at 1500; the front pane then adds 500 to x and 900 to z, giving (1000,
    // 700, 2400). Note that the two calls take from and to in opposite order.
    ASSERT_EQ(Qvi_MoveCamera(2, to, from), 0); // top pane: x and y
    expectVec(current().eye, {500, 700, 1500});
    ASSERT_EQ(Qvi_WalkOrthogonal(0, from, to), 0); // front pane: x and z
    expectVec(current().eye, {1000, 700, 2400});
    // Pane 3 is the perspective pane, so it is refused here just like the numbers outside the
    // range.
    for (int pane : {-1, 3, 4}) {
        EXPECT_EQ(Qvi_MoveCamera(pane, to, from), -1);
        EXPECT_EQ(Qvi_WalkOrthogonal(pane, from, to), -1);
        float dx = 10;
        EXPECT_EQ(Qvi_RotateCamera(pane, dx), -1);
    }
    Vector3 bad{std::nanf(""), 0, 0};
    EXPECT_EQ(Qvi_MoveCamera(2, bad, from), -1);
    expectVec(current().eye, {1000, 700, 2400});
}

TEST_F(ViewMotionApi, ACameraTurnDuringADragCountsFromThePress)
{
    Qvi_SetDragMode(1);
    // The values are totals since the press, not increments: 180 pixels give 90 degrees, from +X
    // to +Y. Adding the three up would turn 180 degrees and end at -X.
    for (float dx : {60.0f, 120.0f, 180.0f}) { // half a degree a pixel: 90 degrees at the end
        float step = dx;
        ASSERT_EQ(Qvi_RotateCamera(2, step), 0);
    }
    expectVec(current().direction, {0, 1, 0});
    Qvi_SetDragMode(0);
    // The next drag starts from where this one left the view.
    Qvi_SetDragMode(1);
    // Another 90 degrees from +Y gives -X. Had the first press still counted, the view would end
    // at +Y again.
    float dx = 180;
    ASSERT_EQ(Qvi_RotateCamera(2, dx), 0);
    expectVec(current().direction, {-1, 0, 0});
    Qvi_SetDragMode(0);
}

TEST_F(ViewMotionApi, ViewAsAnglesFollowsTheDirection)
{
    Vector3 eye{0, 0, 1000}, direction{0, 1, -1};
    float angle = 50, tilt = 5, distance = 2000;
    QString name;
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);
    float elevation = 0, heading = 0, a = 0, t = 0, d = 0;
    Vector3 target;
    ASSERT_EQ(Qvi_GetView2(0, 0, elevation, heading, target, a, t, d, name), 0);
    // The angles place the eye as seen from the target. The view looks down along +Y, so the eye
    // is 45 degrees above the target and on its -Y side, which is heading 270.
    EXPECT_NEAR(elevation, 45, 1e-3f);
    EXPECT_NEAR(heading, 270, 1e-3f);
    // The direction has equal parts along +Y and -Z, so 2000 along it covers about 1414 on each
    // axis and the target is near (0, 1414, -414).
    const float r = 2000 / std::sqrt(2.0f);
    expectVec(target, {0, r, 1000 - r});
    EXPECT_FLOAT_EQ(a, 50);
    EXPECT_FLOAT_EQ(t, 5);
    EXPECT_EQ(name, QStringLiteral("現在の視点"));
    EXPECT_EQ(Qvi_GetView2(1, 12345, elevation, heading, target, a, t, d, name), -1);
}

} // namespace
