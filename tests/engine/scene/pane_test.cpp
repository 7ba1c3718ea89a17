/*
 * Checks the conversions between scene points, pane pixels and picking rays. Panes 0 to 2 are
 * orthographic: a point is projected to a pixel and taken back, and rays must start outside the
 * scene's box. The perspective pane is checked through its centre pixel and a point behind the
 * eye.
 */
#include "scene/pane.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

PaneView view(int w, int h, Vec3 centre, float scale) { return {w, h, centre, scale}; }

} // namespace

struct PanePixelCase {
    const char *name;
    int pane;
    Vec3 point;
    float x, y; // expected pixel in a 200x100 pane, centre (1000,2000,3000), 10 mm per pixel
};

class PanePixels : public testing::TestWithParam<PanePixelCase> {};

TEST_P(PanePixels, ProjectAndVirtualPointAreInverse)
{
    const PanePixelCase &c = GetParam();
    const PaneView pv = view(200, 100, {1000, 2000, 3000}, 10);
    float x = 0, y = 0;
    ASSERT_TRUE(paneProject(c.pane, pv, ViewRecord{}, c.point, x, y));
    EXPECT_NEAR(x, c.x, 1e-3);
    EXPECT_NEAR(y, c.y, 1e-3);
    const Vec3 back = paneVirtualPoint(c.pane, pv, ViewRecord{}, x, y);
    const PaneAxes ax = paneAxes(c.pane, ViewRecord{});
    // Same point up to the depth the pane cannot see.
    EXPECT_NEAR(dot(back - c.point, ax.right), 0, 1e-2);
    // Only right and up are compared, because the way back can't recover the depth.
    EXPECT_NEAR(dot(back - c.point, ax.up), 0, 1e-2);
}

// For front_x_right_z_up, x is (1500 - 1000) / 10 = 50 pixels right of the middle, 100, giving
// 150; z is 20 pixels above the middle, 50, giving 30, as pixel rows count downwards. Its y of 0
// is depth and has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanePixels,
    testing::Values(PanePixelCase{"front_centre", 0, {1000, 2000, 3000}, 100, 50},
                    PanePixelCase{"front_x_right_z_up", 0, {1500, 0, 3200}, 150, 30},
                    PanePixelCase{"side_y_right_z_up", 1, {0, 2500, 2800}, 150, 70},
                    PanePixelCase{"top_x_right_y_up", 2, {900, 2300, 0}, 90, 20}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PaneRays, OrthographicRaysStartInFrontOfTheScene)
{
    Aabb scene;
    scene.add(Vec3{-5000, -5000, -5000});
    scene.add(Vec3{5000, 5000, 5000});
    const PaneView pv = view(100, 100, {}, 10);
    for (int pane = 0; pane < 3; ++pane) {
        SCOPED_TRACE(pane);
        const PaneRay r = paneRay(pane, pv, ViewRecord{}, scene, 50, 50);
        const PaneAxes ax = paneAxes(pane, ViewRecord{});
        // The box is symmetric about the origin, so -5000 is its near side whichever way an
        // axis-aligned pane looks.
        EXPECT_LT(dot(r.origin, ax.forward), -5000);
        EXPECT_NEAR(length(r.direction - ax.forward), 0, 1e-6);
    }
}

TEST(PaneRays, PerspectiveCentreRayFollowsTheViewDirection)
{
    ViewRecord v;
    v.eye = {0, -10000, 0};
    v.direction = {0, 1, 0};
    const PaneRay r = paneRay(kPerspectivePane, view(640, 480, {}, 1), v, {}, 320, 240);
    EXPECT_NEAR(r.direction.y, 1, 1e-5);
    float x = 0, y = 0;
    // The origin lies straight ahead of the eye, so it falls on the middle of 640 by 480.
    ASSERT_TRUE(paneProject(kPerspectivePane, view(640, 480, {}, 1), v, {0, 0, 0}, x, y));
    EXPECT_NEAR(x, 320, 1e-3);
    EXPECT_NEAR(y, 240, 1e-3);
    EXPECT_FALSE(paneProject(kPerspectivePane, view(640, 480, {}, 1), v, {0, -20000, 0}, x, y))
        << "a point behind the eye has no pixel";
}
