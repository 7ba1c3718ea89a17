// The perspective pane's fog and view range and the light scales, as drawn:
// fog turns far points towards the background colour by its pattern and
// density (and leaves the orthographic panes alone), a fixed range cuts
// what lies beyond it, and each light scale dims its own share of light.

#include "render_test_scene.h"

#include "engine.h"
#include "qvi.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

/// Two red cubes seen straight along +Y from (0, -5000, 0) against a white
/// background: a 1000 mm cube whose front face lies 4500 mm ahead, and a
/// 4000 mm cube whose front face lies 33000 mm ahead. Red has no green, so
/// the green of a pixel on them is the share of the white fog.
struct NearAndFar {
    Scene scene;
    QPoint nearPixel, farPixel;
    NearAndFar()
    {
        const int red = addColour(scene, kRed);
        addPart(scene, addCubeModel(scene, red, 1000), {-800, 0, 0});
        addPart(scene, addCubeModel(scene, red, 4000), {3000, 30000, 0});
        scene.background = {1, 1, 1};
        scene.currentView.eye = {0, -5000, 0};
        scene.currentView.direction = {0, 1, 0};
        scene.currentView.distance = 5000;
        scene.currentView.fieldOfView = 45;
        scene.currentView.tilt = 0;
        nearPixel = pixelOf({-800, -500, 0});
        farPixel = pixelOf({3000, 28000, 0});
    }
    QPoint pixelOf(Vec3 p) const
    {
        float x = 0, y = 0;
        paneProject(kPerspectivePane, standardView(), scene.currentView, p, x, y);
        return QPoint(int(x), int(y));
    }
};

/// A fixed range from 1000 to 41000 mm: the near face lies at t = 0.0875,
/// the far one at t = 0.8.
DrawOptions fixedRangeOptions()
{
    DrawOptions o = plainOptions();
    o.viewRange = {true, 1000, 41000};
    return o;
}

class PaneLookRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

struct FogCase {
    const char *name;
    int mode;
    float density;
    float nearLeft, farLeft; ///< what is left of the cubes' own colour
};
void PrintTo(const FogCase &c, std::ostream *os) { *os << c.name; }

class FogPattern : public PaneLookRender, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogPattern, TurnsFarPointsTowardsTheBackground)
{
    const FogCase &c = GetParam();
    NearAndFar cubes;
    DrawOptions o = fixedRangeOptions();
    o.fog.mode = c.mode;
    o.fog.density = c.density;
    const QImage image = renderPane(cubes.scene, kPerspectivePane, o);
    const QRgb nearColour = image.pixel(cubes.nearPixel), farColour = image.pixel(cubes.farPixel);
    ASSERT_GT(qRed(nearColour), 100) << describe(nearColour);
    EXPECT_NEAR(qGreen(nearColour), 255 * (1 - c.nearLeft), 4) << describe(nearColour);
    EXPECT_NEAR(qGreen(farColour), 255 * (1 - c.farLeft), 4) << describe(farColour);
    EXPECT_EQ(qGreen(farColour), qBlue(farColour)) << "the fog is the background's white";
}

// exp(-k t) and exp(-(k t)^2) with k = 3.5 x density, stretched so that 0.05 is nothing.
INSTANTIATE_TEST_SUITE_P(Patterns, FogPattern,
                         ::testing::Values(FogCase{"none", 0, 1, 1, 1}, FogCase{"linear", 1, 0.5f, 0.9125f, 0.2f},
                                           FogCase{"linear_ignores_density", 1, 0, 0.9125f, 0.2f},
                                           FogCase{"exponential", 2, 0.5f, 0.850f, 0.207f},
                                           FogCase{"exponential_dense", 2, 1, 0.722f, 0.011f},
                                           FogCase{"exponential_without_density", 2, 0, 1, 1},
                                           FogCase{"squared", 3, 0.5f, 0.976f, 0.096f}),
                         [](const ::testing::TestParamInfo<FogCase> &info) { return std::string(info.param.name); });

// Each shading mode has programs of its own with the fog in them: flat
// shading lights per fragment, wireframe draws unlit edges.
TEST_F(PaneLookRender, FogDrawsInEveryShading)
{
    for (const Shading shading : {Shading::Flat, Shading::Wireframe}) {
        NearAndFar cubes;
        DrawOptions o = fixedRangeOptions();
        o.shading = shading;
        const QImage clear = renderPane(cubes.scene, kPerspectivePane, o);
        o.fog.mode = 1;
        const QImage fogged = renderPane(cubes.scene, kPerspectivePane, o);
        ASSERT_NE(clear, fogged) << int(shading);
        int drawn = 0; // a program that failed would draw nothing at all
        for (int y = 0; y < fogged.height(); ++y)
            for (int x = 0; x < fogged.width(); ++x)
                drawn += qRed(fogged.pixel(x, y)) > qGreen(fogged.pixel(x, y)) + 20 ? 1 : 0;
        EXPECT_GT(drawn, 20) << int(shading);
        if (shading == Shading::Flat) {
            EXPECT_NEAR(qGreen(fogged.pixel(cubes.farPixel)), 255 * 0.8, 4) << describe(fogged.pixel(cubes.farPixel));
        }
    }
}

TEST_F(PaneLookRender, FogLiesOverThePerspectivePaneOnly)
{
    NearAndFar cubes;
    DrawOptions o = fixedRangeOptions();
    const QImage clear = renderPane(cubes.scene, 2, o);
    o.fog.mode = 3;
    o.fog.density = 1;
    EXPECT_EQ(renderPane(cubes.scene, 2, o), clear);
}

TEST_F(PaneLookRender, FogFollowsTheAutomaticRange)
{
    NearAndFar cubes;
    DrawOptions o = plainOptions();
    o.fog.mode = 1;
    const QRgb farColour = renderPane(cubes.scene, kPerspectivePane, o).pixel(cubes.farPixel);
    EXPECT_GT(qGreen(farColour), 40) << describe(farColour);
    EXPECT_LT(qGreen(farColour), 200) << "the automatic far distance lies well beyond the scene: "
                                      << describe(farColour);
}

struct RangeCase {
    const char *name;
    ViewRange range;
    bool nearShown, farShown;
};
void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }

class FixedRange : public PaneLookRender, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FixedRange, CutsWhatLiesBeyondIt)
{
    const RangeCase &c = GetParam();
    NearAndFar cubes;
    DrawOptions o = plainOptions();
    o.viewRange = c.range;
    const QImage image = renderPane(cubes.scene, kPerspectivePane, o);
    EXPECT_EQ(hasHue(image.pixel(cubes.nearPixel), kRed), c.nearShown) << describe(image.pixel(cubes.nearPixel));
    EXPECT_EQ(hasHue(image.pixel(cubes.farPixel), kRed), c.farShown) << describe(image.pixel(cubes.farPixel));
}

INSTANTIATE_TEST_SUITE_P(Ranges, FixedRange,
                         ::testing::Values(RangeCase{"automatic", {false, 10, 20000}, true, true},
                                           RangeCase{"far_before_the_far_cube", {true, 10, 20000}, true, false},
                                           RangeCase{"near_past_the_near_cube", {true, 6000, 60000}, false, true},
                                           RangeCase{"no_range_draws_the_automatic_one", {true, 3000, 2000}, true,
                                                     true}),
                         [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// Without lights the head light gives 0.2 ambient and 0.8 along the view:
// each scale takes its own share away.
TEST_F(PaneLookRender, EachLightScaleDimsItsOwnLight)
{
    NearAndFar cubes;
    const auto redAt = [&cubes](float ambient, float diffuse) {
        DrawOptions o = plainOptions();
        o.lightScales = {ambient, diffuse};
        return qRed(renderPane(cubes.scene, kPerspectivePane, o).pixel(cubes.nearPixel));
    };
    const int both = redAt(1, 1), ambientOnly = redAt(1, 0), diffuseOnly = redAt(0, 1);
    EXPECT_NEAR(both, 255, 3);
    EXPECT_NEAR(ambientOnly, 0.2 * 255, 4);
    EXPECT_NEAR(diffuseOnly, 0.8 * 255, 4);
    EXPECT_EQ(redAt(0, 0), 0);
    EXPECT_NEAR(redAt(2, 0), 0.4 * 255, 4);
}

// The same through the engine's calls: what they set reaches the pane's
// picture (Qvi_RenderPaneImage) of the engine's own scene.
class PaneLookThroughTheEngine : public PaneLookRender {
protected:
    void SetUp() override
    {
        PaneLookRender::SetUp();
        engine().reset();
        m_nearCube = addCube({-800, 0, 0}, 1000);
        addCube({3000, 30000, 0}, 4000);
        ASSERT_EQ(Qvi_SetBackColor(kPerspectivePane, 0xFFFFFF), 0);
        Vector3 eye{0, -5000, 0}, direction{0, 1, 0};
        float fov = 45, tilt = 0, distance = 5000;
        QString name;
        ASSERT_EQ(Qvi_SetView(0, 0, eye, direction, fov, tilt, distance, name), 0);
    }
    void TearDown() override { engine().reset(); }

    std::pair<int, int> m_nearCube; ///< its group and shape

    /// The cube's group and shape.
    static std::pair<int, int> addCube(Vector3 at, float edge)
    {
        const int part = Qvi_CreateChildParts(0);
        Vector3 rotation{}, one{1, 1, 1}, origin{}, size{edge, edge, edge};
        Qvi_SetPartsOffset(part, at, rotation, one);
        const int model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        const int shape = Qvi_CreateShape(model, 2);
        Qvi_SetShapeOffset(model, shape, origin, rotation, size);
        return {model, shape};
    }
    /// Green of the near and far cubes' front faces (grey, well below the
    /// white background), drawn with `samples` per pixel.
    static std::pair<int, int> greens(int samples = 4)
    {
        const QImage image = Qvi_RenderPaneImage(kPerspectivePane, 400, 300, samples);
        EXPECT_FALSE(image.isNull());
        const NearAndFar places; // the same cubes and view: their pixels
        return {qGreen(image.pixel(places.nearPixel)), qGreen(image.pixel(places.farPixel))};
    }
};

TEST_F(PaneLookThroughTheEngine, FogTurnsTheFarCubeTowardsTheBackground)
{
    const auto [nearClear, farClear] = greens();
    ASSERT_LT(farClear, 215);
    ASSERT_EQ(Qvi_SetFogMode(2), 0);
    ASSERT_EQ(Qvi_SetFogDensity(1), 0);
    const auto [nearFogged, farFogged] = greens();
    EXPECT_GT(farFogged - farClear, 40) << "the far cube goes most of the way to white";
    EXPECT_LT(nearFogged - nearClear, 20);
    EXPECT_GE(nearFogged, nearClear);
}

// The engine draws each sample count through a renderer of its own; they
// share the groups' buffers, so a change uploaded by one shows in the others.
TEST_F(PaneLookThroughTheEngine, EverySampleCountShowsAnEditedGroupAsItIsNow)
{
    const auto [model, shape] = m_nearCube;
    for (int samples : {0, 4})
        ASSERT_LT(greens(samples).first, 215) << samples << " samples: the near cube";
    Vector3 origin{}, rotation{}, tiny{1, 1, 1};
    ASSERT_EQ(Qvi_SetShapeOffset(model, shape, origin, rotation, tiny), 0);
    for (int samples : {4, 0})
        EXPECT_EQ(greens(samples).first, 255) << samples << " samples: the shrunk cube leaves the background";
}

TEST_F(PaneLookThroughTheEngine, FixedFarDistanceDropsTheFarCube)
{
    float nearMm = 100, farMm = 20000;
    ASSERT_EQ(Qvi_SetFixedNearClip(nearMm), 0);
    ASSERT_EQ(Qvi_SetFixedFarClip(farMm), 0);
    ASSERT_EQ(Qvi_SetClippingMode(1), 0);
    const auto [nearGreen, farGreen] = greens();
    EXPECT_LT(nearGreen, 215);
    EXPECT_EQ(farGreen, 255) << "the background";
    ASSERT_EQ(Qvi_SetClippingMode(0), 0);
    EXPECT_LT(greens().second, 215) << "back in the automatic range";
}

} // namespace
} // namespace qv::test
