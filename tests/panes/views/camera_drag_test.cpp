// The in-plane geometry of the orthographic camera drag: the eye turns to
// the pressed point in each pane's own plane and trails the pointer at the
// press's distance, the axis across the pane never touched; the dead zone
// around the eye (wider on the side pane's z) and the cases without an
// in-plane direction or with the point on the eye give no answer.

#include "panes/camera_drag.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace sora;

namespace {

void expectVec(const Vector3 &a, const Vector3 &b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct AimCase {
    const char *name;
    int pane;
    Vector3 eye, direction, point;
    Vector3 aimed;   ///< the direction after the aim
    float distance;  ///< in-plane distance eye to point
    Vector3 trailed; ///< the eye trailing `point` at 2 along `aimed`
};

std::ostream &operator<<(std::ostream &os, const AimCase &c) { return os << c.name; }

class OrthoAim : public testing::TestWithParam<AimCase> {};

TEST_P(OrthoAim, TurnsInThePanesPlaneKeepingLengthAndDepth)
{
    const AimCase &c = GetParam();
    EXPECT_NEAR(camera_drag::planeDistance(c.pane, c.eye, c.point), c.distance, 1e-4f);
    const std::optional<Vector3> aimed = camera_drag::aimedDirection(c.pane, c.eye, c.direction, c.point);
    ASSERT_TRUE(aimed.has_value());
    expectVec(*aimed, c.aimed);
    const std::optional<Vector3> trailed = camera_drag::trailingEye(c.pane, c.eye, *aimed, c.point, 2);
    ASSERT_TRUE(trailed.has_value());
    expectVec(*trailed, c.trailed);
}

// Each pane's eye (1, 2, 3) looks with an in-plane length of 5 (3-4-5) and
// a depth component of 7; the point lies 3 and 4 away in the pane's plane
// (distance 5) and 100 away across it, which none of the answers follow.
INSTANTIATE_TEST_SUITE_P(
    Panes, OrthoAim,
    testing::Values(
        // Front pane: x and z.
        AimCase{"Front", 0, {1, 2, 3}, {5, 7, 0}, {4, 102, 7}, {3, 7, 4}, 5, {4 - 1.2f, 2, 7 - 1.6f}},
        // Side pane: y and z.
        AimCase{"Side", 1, {1, 2, 3}, {7, 0, 5}, {101, 5, 7}, {7, 3, 4}, 5, {1, 5 - 1.2f, 7 - 1.6f}},
        // Top pane: x and y.
        AimCase{"Top", 2, {1, 2, 3}, {3, 4, 7}, {-2, 6, 103}, {-3, 4, 7}, 5, {-2 + 1.2f, 6 - 1.6f, 3}},
        // Looking away from the point turns right round.
        AimCase{"TopBehind", 2, {0, 0, 0}, {0, -10, -1}, {0, 5, 0}, {0, 10, -1}, 5, {0, 3, 0}}),
    [](const testing::TestParamInfo<AimCase> &info) { return std::string(info.param.name); });

struct DeadZoneCase {
    const char *name;
    int pane;
    Vector3 point; ///< the eye is at the origin, unit factor 10
    bool inside;
};

std::ostream &operator<<(std::ostream &os, const DeadZoneCase &c) { return os << c.name; }

class DeadZone : public testing::TestWithParam<DeadZoneCase> {};

TEST_P(DeadZone, ReachesATenthOfTheUnitFactorAndMoreOnTheSidePanesHeight)
{
    const DeadZoneCase &c = GetParam();
    EXPECT_EQ(camera_drag::inDeadZone(c.pane, Vector3{0, 0, 0}, c.point, 10), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, DeadZone,
    testing::Values(DeadZoneCase{"OnTheEye", 2, {0, 0, 0}, true},
                    DeadZoneCase{"TopCorner", 2, {1, -1, 500}, true},
                    DeadZoneCase{"TopPastX", 2, {1.01f, 0, 0}, false},
                    DeadZoneCase{"FrontPastZ", 0, {0, 500, 1.1f}, false},
                    DeadZoneCase{"FrontDepthIgnored", 0, {0.5f, 500, -0.5f}, true},
                    DeadZoneCase{"SideHeightReachesFurther", 1, {0, 1, 1.15f}, true},
                    DeadZoneCase{"SidePastHeight", 1, {0, 0, 1.25f}, false},
                    DeadZoneCase{"SideWidthAsOthers", 1, {0, 1.1f, 0}, false}),
    [](const testing::TestParamInfo<DeadZoneCase> &info) { return std::string(info.param.name); });

struct DegenerateCase {
    const char *name;
    int pane;
    Vector3 eye, direction, point;
    bool trails; ///< the trailing eye still has an answer (only the point is on the eye)
};

std::ostream &operator<<(std::ostream &os, const DegenerateCase &c) { return os << c.name; }

class Degenerate : public testing::TestWithParam<DegenerateCase> {};

TEST_P(Degenerate, GivesNoDirectionInsteadOfDividingByZero)
{
    const DegenerateCase &c = GetParam();
    EXPECT_FALSE(camera_drag::aimedDirection(c.pane, c.eye, c.direction, c.point).has_value());
    EXPECT_EQ(camera_drag::trailingEye(c.pane, c.eye, c.direction, c.point, 3).has_value(), c.trails);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Degenerate,
    testing::Values(
        // Looking straight down has nothing in the top pane's plane.
        DegenerateCase{"TopLookingDown", 2, {0, 0, 10}, {0, 0, -1}, {5, 5, 0}, false},
        DegenerateCase{"FrontLookingAlongY", 0, {0, 0, 0}, {0, 1, 0}, {5, 0, 5}, false},
        DegenerateCase{"SideLookingAlongX", 1, {0, 0, 0}, {-3, 0, 0}, {0, 5, 5}, false},
        // The point on the eye in the pane's plane, however far across it.
        DegenerateCase{"PointOnTheEye", 2, {4, 5, 6}, {1, 1, 0}, {4, 5, -50}, true}),
    [](const testing::TestParamInfo<DegenerateCase> &info) { return std::string(info.param.name); });

} // namespace
