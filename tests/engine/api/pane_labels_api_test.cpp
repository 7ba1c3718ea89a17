// What the pane labels read from the engine: the drag mode, and where the
// world axes point on the perspective pane's screen for the axis indicator.

#include "api_fixture.h"

#include <ostream>
#include <string>

namespace {

TEST_F(EngineTest, DragModeIsOffInAFreshEngineAndFollowsTheSwitch)
{
    EXPECT_EQ(Qvi_GetDragMode(), 0);
    EXPECT_EQ(Qvi_SetDragMode(1), 0);
    EXPECT_EQ(Qvi_GetDragMode(), 1);
    // Any non-zero value switches it on; reading it back gives 1.
    Qvi_SetDragMode(-1);
    EXPECT_EQ(Qvi_GetDragMode(), 1);
    Qvi_SetDragMode(0);
    EXPECT_EQ(Qvi_GetDragMode(), 0);
}

TEST_F(EngineTest, ANewDocumentEndsTheDragMode)
{
    Qvi_SetDragMode(1);
    qv::engine().reset();
    EXPECT_EQ(Qvi_GetDragMode(), 0);
}

/// A view direction and tilt, and the screen directions expected for X, Y, Z.
struct AxesCase {
    std::string name;
    Vector3 direction;
    float tilt;
    float x[2], y[2], z[2];
};

std::ostream &operator<<(std::ostream &os, const AxesCase &c) { return os << c.name; }

class PerspectiveAxes : public EngineTest, public testing::WithParamInterface<AxesCase> {};

TEST_P(PerspectiveAxes, GivesEachWorldAxisAsSeenOnTheScreen)
{
    const AxesCase &c = GetParam();
    Vector3 eye{0, 0, 0}, direction = c.direction;
    float angle = 45, tilt = c.tilt, distance = 5000;
    QString name = QStringLiteral("現在の視点");
    ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name), 0);

    float xdx = 9, xdy = 9, ydx = 9, ydy = 9, zdx = 9, zdy = 9;
    ASSERT_EQ(Qvi_GetAxisOnPersView(xdx, xdy, ydx, ydy, zdx, zdy), 0);
    const float eps = 1e-4f;
    EXPECT_NEAR(xdx, c.x[0], eps);
    EXPECT_NEAR(xdy, c.x[1], eps);
    EXPECT_NEAR(ydx, c.y[0], eps);
    EXPECT_NEAR(ydy, c.y[1], eps);
    EXPECT_NEAR(zdx, c.z[0], eps);
    EXPECT_NEAR(zdy, c.z[1], eps);
}

const float h = 0.70710678f; // half the diagonal of a unit square

INSTANTIATE_TEST_SUITE_P(
    Views, PerspectiveAxes,
    testing::Values(
        // Looking along +Y (as the front view does): X right, Z up, Y into the screen.
        AxesCase{"AlongY", {0, 1, 0}, 0, {1, 0}, {0, 0}, {0, 1}},
        // Looking along -X (as the side view does): Y right, Z up.
        AxesCase{"AlongMinusX", {-1, 0, 0}, 0, {0, 0}, {1, 0}, {0, 1}},
        // Straight down: X right, Y up, Z along the line of sight.
        AxesCase{"StraightDown", {0, 0, -1}, 0, {1, 0}, {0, 1}, {0, 0}},
        // Along the diagonal of X and Y, level: X and Y lean apart, Z up.
        AxesCase{"DiagonalLevel", {1, 1, 0}, 0, {h, 0}, {-h, 0}, {0, 1}},
        // The head tilted a quarter turn: Z now lies along the screen's
        // width and X along its height, as the pane draws them.
        AxesCase{"TiltedQuarterTurn", {0, 1, 0}, 90, {0, -1}, {0, 0}, {1, 0}}),
    [](const testing::TestParamInfo<AxesCase> &info) { return info.param.name; });

} // namespace
