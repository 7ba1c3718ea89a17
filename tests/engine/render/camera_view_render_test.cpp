// The camera as the panes show it: in camera mode the orthographic panes mark
// the perspective pane's eye, turned along its direction as each pane sees
// it (a square when the pane looks along it), and the perspective pane never
// marks itself; the panning turns the perspective pane's look.

#include "render_test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

class CameraRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
    /// The four cubes with the current view at `eye` looking along `direction`.
    static void look(FourCubes &cubes, Vec3 eye, Vec3 direction, float distance)
    {
        cubes.scene.currentView.eye = eye;
        cubes.scene.currentView.direction = direction;
        cubes.scene.currentView.distance = distance;
    }
};

struct CameraMarkCase {
    const char *name;
    int pane;
    int x, y;       ///< the eye's pixel
    bool aheadShows; ///< the mark reaches 7 pixels ahead of the eye (its body turned along the view)
};
void PrintTo(const CameraMarkCase &c, std::ostream *os) { *os << c.name; }

class CameraMark : public CameraRender, public ::testing::WithParamInterface<CameraMarkCase> {};

// The eye stands at (-3000, 0, 500) looking along +X: 150 pixels left of the
// middle in the front and top panes, on the side pane's middle line.
TEST_P(CameraMark, ShowsTheEyeTurnedAlongTheView)
{
    const CameraMarkCase &c = GetParam();
    FourCubes cubes;
    look(cubes, {-3000, 0, 500}, {1, 0, 0}, 3000);
    DrawOptions o = plainOptions();
    const QImage plain = renderPane(cubes.scene, c.pane, o);
    o.cameraMark = true;
    const QImage marked = renderPane(cubes.scene, c.pane, o);

    EXPECT_FALSE(near(plain.pixel(c.x, c.y), drawColours::kCameraMark, 20)) << describe(plain.pixel(c.x, c.y));
    EXPECT_TRUE(near(marked.pixel(c.x, c.y), drawColours::kCameraMark, 3)) << describe(marked.pixel(c.x, c.y));
    // The body is longer along the view than across it.
    const QRgb ahead = marked.pixel(c.x + 7, c.y), aside = marked.pixel(c.x, c.y - 8);
    EXPECT_EQ(near(ahead, drawColours::kCameraMark, 3), c.aheadShows) << describe(ahead);
    EXPECT_FALSE(near(aside, drawColours::kCameraMark, 3)) << describe(aside);
}

INSTANTIATE_TEST_SUITE_P(Panes, CameraMark,
                         ::testing::Values(CameraMarkCase{"front", 0, 50, 125, true}, CameraMarkCase{"top", 2, 50, 150, true},
                                           CameraMarkCase{"side_seen_along_the_view", 1, 200, 125, false}),
                         [](const ::testing::TestParamInfo<CameraMarkCase> &info) { return std::string(info.param.name); });

TEST_F(CameraRender, ThePerspectivePaneNeverMarksItsOwnCamera)
{
    FourCubes cubes;
    DrawOptions o = plainOptions();
    const QImage plain = renderPane(cubes.scene, kPerspectivePane, o);
    o.cameraMark = true;
    EXPECT_EQ(renderPane(cubes.scene, kPerspectivePane, o), plain);
}

struct PanCase {
    const char *name;
    float tilt, turn;
    const Rgb *seen; ///< the cube in the middle of the pane, or none
};
void PrintTo(const PanCase &c, std::ostream *os) { *os << c.name; }

class Panning : public CameraRender, public ::testing::WithParamInterface<PanCase> {};

// The eye stands at (-6000, 0, 2000) looking level along +Y, past every cube:
// turned right it faces the yellow cube at (0, 0, 2000), and looking down by
// atan(2000 / 6000) as well the red one at the origin.
TEST_P(Panning, TurnsThePerspectivePanesLook)
{
    const PanCase &c = GetParam();
    FourCubes cubes;
    look(cubes, {-6000, 0, 2000}, {0, 1, 0}, 6000);
    DrawOptions o = plainOptions();
    o.panTilt = c.tilt;
    o.panTurn = c.turn;
    const QRgb middle = renderPane(cubes.scene, kPerspectivePane, o).pixel(200, 150);
    for (const Rgb *cube : {&kRed, &kYellow})
        EXPECT_EQ(hasHue(middle, *cube), cube == c.seen) << describe(middle);
}

INSTANTIATE_TEST_SUITE_P(Looks, Panning,
                         ::testing::Values(PanCase{"straight", 0, 0, nullptr},
                                           PanCase{"right", 0, -90, &kYellow},
                                           PanCase{"right_and_down", 18.435f, -90, &kRed},
                                           PanCase{"left", 0, 90, nullptr}),
                         [](const ::testing::TestParamInfo<PanCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::test
