// Where a dropped part lands: the base-plane rule and the attach rule in each
// pane, the wall-opening and ceiling-light variants, the perspective pane's
// horizon, and a parent layer with an offset of its own.

#include "panes/drop_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace sora {
namespace {

// The dropped part: its origin at (100, 200, 300) in its parent, its box
// 200 units each way and not centred on the origin.
const Vector3 kPosition{100, 200, 300};
const Vector3 kBoxMin{50, 150, 300};
const Vector3 kBoxMax{250, 350, 500};

struct PlacementCase {
    std::string name;
    int pane;
    Vector3 point, direction, origin; ///< the drop ray
    std::optional<float> hit;         ///< distance to what the ray meets
    PlacementBase base;
    bool wallOpening = false;
    bool hang = false;
    int perspectiveAxis = 0;
    Vector3 expectedMin; ///< where the part's box minimum ends up, in its parent's space
};
std::ostream &operator<<(std::ostream &os, const PlacementCase &c) { return os << c.name; }

class DroppedPart : public testing::TestWithParam<PlacementCase> {};

TEST_P(DroppedPart, LandsWhereTheRulesPutIt)
{
    const PlacementCase &c = GetParam();
    DropPlacementInput in;
    in.pane = c.pane;
    in.perspectiveAxis = c.perspectiveAxis;
    in.ray = {c.point, c.direction, c.origin};
    in.position = kPosition;
    in.boxMin = kBoxMin;
    in.boxMax = kBoxMax;
    in.hitDistance = c.hit;
    in.base = c.base;
    in.wallOpeningMode = c.wallOpening;
    in.hangBelow = c.hang;
    in.sceneMin = {-1000, -1000, 0};
    in.sceneMax = {1000, 1000, 1000};

    const Vector3 moved = DroppedPartPosition(in) - kPosition;
    const Vector3 min = kBoxMin + moved;
    EXPECT_NEAR(min.x, c.expectedMin.x, 1e-2f);
    EXPECT_NEAR(min.y, c.expectedMin.y, 1e-2f);
    EXPECT_NEAR(min.z, c.expectedMin.z, 1e-2f);
}

const PlacementBase kAttach{};                  // attach rule, base point 0, sides +1 -1 +1
const PlacementBase kPlaneOnly{0, {}, {1, -1, 1}}; // base-plane rule only
const Vector3 kDown{0, 0, -1}, kAlongY{0, 1, 0}, kAlongMinusX{-1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Rules, DroppedPart,
    testing::Values(
        // Base plane: centred under the pointer, against the plane on the pane's depth axis.
        PlacementCase{"TopPaneStandsOnThePlane", 2, {1000, 2000, 9999}, kDown, {1000, 2000, 9999}, {}, kAttach,
                      false, false, 0, {900, 1900, 0}},
        PlacementCase{"FrontPaneLiesInFrontOfThePlane", 0, {1000, -9999, 500}, kAlongY, {1000, -9999, 500}, {},
                      kAttach, false, false, 0, {900, -200, 400}},
        PlacementCase{"SidePaneOnThePlane", 1, {9999, 700, 500}, kAlongMinusX, {9999, 700, 500}, {}, kAttach, false,
                      false, 0, {0, 600, 400}},
        PlacementCase{"BasePlaneRaisedAndSideTurned", 2, {1000, 2000, 9999}, kDown, {1000, 2000, 9999}, {},
                      PlacementBase{1, {0, 0, 1000}, {1, -1, -1}}, false, false, 0, {900, 1900, 800}},
        PlacementCase{"AttachRuleOffIgnoresTheHit", 2, {1000, 2000, 5000}, kDown, {1000, 2000, 5000}, 4300.0f,
                      kPlaneOnly, false, false, 0, {900, 1900, 0}},
        // Attach rule: against the surface hit, from the viewer's side.
        PlacementCase{"TopPaneOnTheSurfaceHit", 2, {1000, 2000, 5000}, kDown, {1000, 2000, 5000}, 4300.0f, kAttach,
                      false, false, 0, {900, 1900, 700}},
        PlacementCase{"FrontPaneBeforeTheSurfaceHit", 0, {1000, -5000, 500}, kAlongY, {1000, -5000, 500}, 4000.0f,
                      kAttach, false, false, 0, {900, -1200, 400}},
        PlacementCase{"SidePaneBeforeTheSurfaceHit", 1, {5000, 700, 500}, kAlongMinusX, {5000, 700, 500}, 3000.0f,
                      kAttach, false, false, 0, {2000, 600, 400}},
        PlacementCase{"HitDistanceAlongTheNormalisedRay", 2, {1000, 2000, 5000}, {0, 0, -10}, {1000, 2000, 5000},
                      4300.0f, kAttach, false, false, 0, {900, 1900, 700}},
        // In the wall-opening mode a part sits centred in the wall it hit; only its height is corrected.
        PlacementCase{"WallOpeningCentredInTheWall", 0, {1000, -5000, 500}, kAlongY, {1000, -5000, 500}, 4000.0f,
                      kAttach, true, false, 0, {900, -1100, 400}},
        PlacementCase{"WallOpeningKeepsTheHeightRule", 2, {1000, 2000, 5000}, kDown, {1000, 2000, 5000}, 4300.0f,
                      kAttach, true, false, 0, {900, 1900, 700}},
        // Ceiling lights hang below the surface: their top face where the ray met it.
        PlacementCase{"LampHangsBelowTheCeiling", 2, {1000, 2000, 5000}, kDown, {1000, 2000, 5000}, 2600.0f,
                      kAttach, false, true, 0, {900, 1900, 2200}},
        // Perspective pane: where the ray meets the base plane.
        PlacementCase{"PerspectiveOnThePlane", 3, {1000, 0, 0}, {1000, 10000, -5000}, {0, -10000, 5000}, {}, kAttach,
                      false, false, 0, {900, -100, 0}},
        PlacementCase{"PerspectiveAttachAxisFollowsTheBasePlane", 3, {1000, 2000, 0}, {0, 1, 0}, {1000, -2000, 500},
                      3000.0f, kAttach, false, false, 1, {900, 800, 400}},
        // Above the horizon the plane lies behind the eye: the part goes as far ahead instead.
        PlacementCase{"PerspectiveAboveTheHorizon", 3, {5000, 1000, 3100}, {0, 1000, 100}, {5000, 0, 3000}, {},
                      kAttach, false, false, 0, {4900, 29900, 0}},
        // With the eye nearly level, a drop towards the horizon stays near the scene.
        PlacementCase{"PerspectiveLowEyeStaysNearTheScene", 3, {0, 0, 99.9f}, {0, 10000, -0.1f}, {0, -10000, 100}, {},
                      kAttach, false, false, 0, {-100, 4950, 0}},
        PlacementCase{"PerspectiveLevelRay", 3, {3000, 0, 5000}, {3000, 0, 0}, {0, 0, 5000}, {}, kAttach, false,
                      false, 0, {2900, -100, 0}}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return info.param.name; });

TEST(AttachAxis, IsTheAxisTheViewerLooksAlong)
{
    EXPECT_EQ(AttachAxis(0, 0), 1);
    EXPECT_EQ(AttachAxis(1, 0), 0);
    EXPECT_EQ(AttachAxis(2, 0), 2);
    EXPECT_EQ(AttachAxis(3, 0), 2);
    EXPECT_EQ(AttachAxis(3, 1), 1);
    EXPECT_EQ(AttachAxis(3, 2), 0);
    EXPECT_EQ(AttachAxis(3, 5), -1);
    EXPECT_EQ(AttachAxis(4, 0), -1);
}

} // namespace
} // namespace sora
