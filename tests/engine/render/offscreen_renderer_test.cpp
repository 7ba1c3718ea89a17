/*
 * Draws scenes of coloured cubes off screen and checks the resulting pixels, and for repeated
 * paints also how often the scene itself was drawn. The size, empty-size and multisampling tests
 * go through one-shot renders, mostly on a renderer shared between tests. The repaint tests build
 * their own renderer, paint a pane on a numbered canvas, apply one change and paint again on the
 * same number. That second picture must equal one painted under number 0, while a global draw
 * counter tells whether the scene was drawn anew or kept.
 */
#include "render_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qv::test {
namespace {

struct SizeCase {
    const char *name;
    int pane;
    int width, height;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in
// messages instead of the struct's bytes.
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }


class OutputSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Whatever the output size, the image shows the pane view's area: the cubes
// land at the standard view's pixels scaled by the size ratio (a different
// aspect fits the whole area and centres it).
TEST_P(OutputSizeTest, PixelPositionsScaleWithTheImage)
{
    ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    // Built once and shared by all size cases, so the test must leave the scene unchanged.
    static FourCubes cubes;
    const SizeCase &c = GetParam();
    const QImage image = renderPane(cubes.scene, c.pane, plainOptions(), standardView(), {c.width, c.height});
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_TRUE(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);

    // The smaller ratio fits the whole 400 by 300 area. For 900 by 300 it is min(2.25, 1) = 1, so
    // the blue cube stays 100 pixels right of the centre, at (550, 150), and the extra width is
    // background.
    const float k = std::min(c.width / 400.0f, c.height / 300.0f);
    // Takes an offset from the image centre in pixels of the 400 by 300 view, with y growing
    // downwards. For 301 by 226, k is 0.7525, so (100, 0) gives 225.75 and 113, floored to pixel
    // (225, 113).
    auto at = [&](float dx, float dy) {
        return QPoint(int(std::floor(c.width * 0.5f + dx * k)), int(std::floor(c.height * 0.5f + dy * k)));
    };
    struct Feature {
        float dx, dy;
        Rgb hue;
    };
    // The default Rgb{} marks a spot where no cube is expected; the loop below compares it with
    // the background colour instead of a hue.
    const Feature front[] = {{0, 0, kRed}, {100, 0, kBlue}, {0, -100, kYellow}, {-100, 0, Rgb{}}};
    // The other offsets are for the orthographic view, so the perspective pane is checked at its
    // centre only.
    if (c.pane == kPerspectivePane) {
        const QPoint p = at(0, 0);
        EXPECT_TRUE(hasHue(image.pixel(p), kRed)) << describe(image.pixel(p));
        return;
    }
    for (const Feature &f : front) {
        const QPoint p = at(f.dx, f.dy);
        if (f.hue == Rgb{})
            EXPECT_TRUE(near(image.pixel(p), drawColours::kOrthoBackground)) << describe(image.pixel(p));
        else
            EXPECT_TRUE(hasHue(image.pixel(p), f.hue))
                << "at (" << p.x() << ", " << p.y() << "): " << describe(image.pixel(p));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutputSizeTest,
                         ::testing::Values(SizeCase{"half", 0, 200, 150}, SizeCase{"same", 0, 400, 300},
                                           SizeCase{"double", 0, 800, 600},
                                           SizeCase{"odd_ratio", 0, 301, 226},
                                           SizeCase{"square_fits_the_width", 0, 400, 400},
                                           SizeCase{"wide_fits_the_height", 0, 900, 300},
                                           SizeCase{"perspective_small", 3, 160, 120},
                                           SizeCase{"perspective_large", 3, 1280, 960}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OffscreenRenderer, EmptySizeGivesNullImageAndKeepsWorking)
{
    OffscreenRenderer &r = sharedRenderer();
    ASSERT_TRUE(r.isValid()) << r.errorString().toStdString();
    FourCubes cubes;
    EXPECT_TRUE(r.render(cubes.scene, 0, standardView(), plainOptions(), {0, 300}).isNull());
    // Uses the same renderer again, to show that the refused size left it able to draw.
    EXPECT_FALSE(r.render(cubes.scene, 0, standardView(), plainOptions(), {400, 300}).isNull());
}

TEST(OffscreenRenderer, RendererWithoutMultisamplingDrawsTheSame)
{
    OffscreenRenderer single(0);
    ASSERT_TRUE(single.isValid()) << single.errorString().toStdString();
    FourCubes cubes;
    const QImage a = single.render(cubes.scene, 0, standardView(), plainOptions(), {400, 300});
    const QImage b = renderPane(cubes.scene, 0);
    // Exact equality can be asked only where all samples of a pixel agree, so the points keep away
    // from cube edges, which multisampling blends. The first three are where the size test finds
    // red, blue and yellow.
    for (const QPoint p : {QPoint(200, 150), QPoint(300, 150), QPoint(200, 50), QPoint(20, 20)})
        EXPECT_EQ(a.pixel(p), b.pixel(p)) << p.x() << ", " << p.y();
}

/// One change between two paints of a pane on its canvas.
struct PaintChange {
    const char *name;
    // Receives scene, options and view by reference and edits whichever the case is about.
    std::function<void(FourCubes &, DrawOptions &, PaneView &)> change;
    bool sceneDrawn; ///< the scene under the overlays must be drawn again
};
void PrintTo(const PaintChange &c, std::ostream *os) { *os << c.name; }

class KeptSceneTest : public ::testing::TestWithParam<PaintChange> {};

// A pane painted again on its canvas draws its scene only when the scene or
// its view changed; a change of the overlays alone is drawn over the kept
// scene. Either way the picture is the one drawn whole, pixel for pixel,
// with and without multisampling, in an orthographic and the perspective pane.
TEST_P(KeptSceneTest, OnlyWhatChangedIsDrawn)
{
    const PaintChange &c = GetParam();
    for (const int samples : {0, 4}) {
        OffscreenRenderer r(samples);
        ASSERT_TRUE(r.isValid()) << r.errorString().toStdString();
        for (const int pane : {0, int(kPerspectivePane)}) {
            // Built anew for each sample count and pane, because the change edits the scene.
            FourCubes cubes;
            Light bulb;
            bulb.record.type = std::int32_t(LightType::Point);
            bulb.record.colour = {1, 1, 1};
            bulb.record.position = {500, -1500, 2500};
            // The light_marked case sets currentLight to 0, which needs a light in the scene.
            cubes.scene.editLights().add(bulb);
            DrawOptions options = plainOptions();
            // Grid, handles and a selection start switched on, so that the cases which remove or
            // move an overlay have something to alter.
            options.grid = true;
            options.handles = true;
            options.selectedPart = cubes.red;
            PaneView pv = standardView();
            // The last argument is the canvas number: 1 for pane 0, and a different one for the
            // perspective pane, so the two panes don't share a canvas on this renderer.
            const QImage before = r.paint(cubes.scene, pane, pv, options, 1 + pane);
            ASSERT_FALSE(before.isNull());

            c.change(cubes, options, pv);
            // The counter runs on across renderers, so only its difference over the next paint
            // counts.
            const std::uint64_t draws = SceneRenderer::sceneDrawsEverywhere();
            const QImage after = r.paint(cubes.scene, pane, pv, options, 1 + pane);
            EXPECT_EQ(SceneRenderer::sceneDrawsEverywhere() - draws, c.sceneDrawn ? 1u : 0u)
                << "samples " << samples << ", pane " << pane;
            // Painted after the count is compared, since this drawing would otherwise be included
            // in it.
            const QImage whole = r.paint(cubes.scene, pane, pv, options, 0);
            EXPECT_TRUE(after == whole) << "samples " << samples << ", pane " << pane;
            // The overlay's change shows.
            if (!c.sceneDrawn) {
                // Without this, an overlay change that had no effect would pass, as both later
                // pictures would equally lack it.
                EXPECT_FALSE(after == before) << "samples " << samples << ", pane " << pane;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptSceneTest,
    ::testing::Values(
        PaintChange{"other_selection", [](FourCubes &f, DrawOptions &o, PaneView &) { o.selectedPart = f.blue; },
                    false},
        PaintChange{"no_handles", [](FourCubes &, DrawOptions &o, PaneView &) { o.handles = false; }, false},
        PaintChange{"no_selection", [](FourCubes &, DrawOptions &o, PaneView &) { o.selectedPart = -1; }, false},
        PaintChange{"light_marked", [](FourCubes &, DrawOptions &o, PaneView &) { o.currentLight = 0; }, false},
        PaintChange{"sensor_outlined",
                    [](FourCubes &, DrawOptions &o, PaneView &) {
                        o.sensorBoxes.push_back({{-1500, -1500, 0}, {-500, -500, 1000}});
                    },
                    false},
        PaintChange{"part_moved",
                    [](FourCubes &f, DrawOptions &, PaneView &) {
                        f.scene.editPart(f.blue)->offset.location = {2000, 0, 800};
                    },
                    true},
        PaintChange{"view_moved", [](FourCubes &, DrawOptions &, PaneView &pv) { pv.scale = 15; }, true},
        PaintChange{"current_view_turned",
                    [](FourCubes &f, DrawOptions &, PaneView &) {
                        f.scene.currentView.eye = f.scene.currentView.eye + Vec3{300, 0, 0};
                        // Aims the moved eye back at the origin, so it must follow the line that
                        // moves the eye. A redraw is expected in the orthographic pane too.
                        f.scene.currentView.direction = normalized(Vec3{} - f.scene.currentView.eye);
                    },
                    true},
        PaintChange{"wireframe", [](FourCubes &, DrawOptions &o, PaneView &) { o.shading = Shading::Wireframe; },
                    true},
        PaintChange{"background", [](FourCubes &f, DrawOptions &o, PaneView &) {
                        // Sets both colours because the case runs in both kinds of pane: the
                        // perspective pane takes the scene's background, the orthographic one the
                        // option's.
                        f.scene.background = {0.2f, 0.1f, 0.1f};
                        o.orthoBackground = {0.2f, 0.1f, 0.1f};
                    },
                    true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::test
