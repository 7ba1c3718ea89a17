// Lights as the panes show them: the orthographic panes stay readable
// however the scene is lit, the perspective pane stays true to the lights,
// a light's ambient value counts, the program's default pair of lights
// shades a box's faces apart, and the current light's mark shows over the
// scene where the light is.

#include "render_test_scene.h"

#include "scene/lights.h"
#include "scene/pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qv::test {
namespace {

class LightRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

/// A closed house of 5000 x 4000 x 2700 mm about the origin: a floor, four
/// walls and a ceiling, all of one light colour.
void addHouse(Scene &s)
{
    const int colour = addColour(s, {0.9f, 0.9f, 0.9f});
    const int model = s.createModel();
    const struct {
        Vec3 at, size;
    } slabs[] = {
        {{0, 0, 50}, {5000, 4000, 100}},     {{0, 0, 2650}, {5000, 4000, 100}},
        {{0, -1950, 1350}, {5000, 100, 2700}}, {{0, 1950, 1350}, {5000, 100, 2700}},
        {{-2450, 0, 1350}, {100, 4000, 2700}}, {{2450, 0, 1350}, {100, 4000, 2700}},
    };
    for (const auto &slab : slabs) {
        Shape box(ShapeType::Cuboid);
        box.offset.location = slab.at;
        box.offset.size = slab.size;
        box.colour = colour;
        s.addShape(model, box);
    }
    addPart(s, model, {0, 0, 0});
}

int addPointLight(Scene &s, Vec3 at, float ambient)
{
    Light bulb;
    bulb.record.type = std::int32_t(LightType::Point);
    bulb.record.colour = {1, 1, 1};
    bulb.record.ambient = ambient;
    bulb.record.position = at;
    return s.editLights().add(bulb);
}

/// The view of the house's panes: 8000 x 6000 mm about its middle.
PaneView houseView()
{
    PaneView pv = standardView();
    pv.centre = {0, 0, 1350};
    return pv;
}

/// The perspective pane looks at the house's -Y wall from 12 m in front of it.
void lookAtFrontWall(Scene &s)
{
    s.currentView.eye = {0, -14000, 1350};
    s.currentView.direction = {0, 1, 0};
    s.currentView.distance = 12000;
    s.currentView.fieldOfView = 45;
    s.currentView.tilt = 0;
}

// A bulb with no ambient light inside a closed house lights none of the
// faces seen from outside.
TEST_F(LightRender, AHouseLitFromInsideStaysReadableInTheOrthographicPanes)
{
    Scene s;
    addHouse(s);
    addPointLight(s, {0, 0, 2400}, 0);
    for (Shading shading : {Shading::Flat, Shading::Smooth}) {
        DrawOptions o = plainOptions();
        o.shading = shading;
        for (int pane : {0, 1, 2}) {
            const QRgb p = renderPane(s, pane, o, houseView()).pixel(200, 150);
            EXPECT_GT(qGray(p), 70) << "pane " << pane << ": " << describe(p);
            EXPECT_FALSE(near(p, drawColours::kOrthoBackground, 12)) << "pane " << pane << " shows the house";
        }
        lookAtFrontWall(s);
        const QRgb p = renderPane(s, kPerspectivePane, o).pixel(200, 150);
        EXPECT_LT(qGray(p), 15) << "the perspective pane shows the wall unlit: " << describe(p);
    }
}

TEST_F(LightRender, ALightsAmbientValueReachesEveryFace)
{
    Scene s;
    addHouse(s);
    addPointLight(s, {0, 0, 2400}, 0.8f);
    lookAtFrontWall(s);
    const QRgb p = renderPane(s, kPerspectivePane).pixel(200, 150);
    // 0.8 of the colour 0.9.
    EXPECT_NEAR(qGray(p), int(0.8f * 0.9f * 255), 6) << describe(p);
}

// What lights the scene well keeps its own shading in the orthographic panes:
// the floor lifts only what would be too dark.
TEST_F(LightRender, TheOrthographicFloorLeavesAWellLitFaceAsItIs)
{
    Scene s;
    addPart(s, addCubeModel(s, addColour(s, kRed)), {0, 0, 0});
    Light sun;
    sun.record.colour = {1, 1, 1};
    sun.record.direction = 90; // straight at the front pane's face
    s.editLights().add(sun);
    EXPECT_GT(qRed(renderPane(s, 0).pixel(200, 150)), 250);
    s.editLights().get(0)->record.direction = -90; // from behind
    const QRgb p = renderPane(s, 0).pixel(200, 150);
    EXPECT_GT(qRed(p), 90) << describe(p);
    EXPECT_LT(qRed(p), 160) << "dimmer than lit, but readable: " << describe(p);
}

// The program's new-document lights: the default light (colour 0.431,
// ambient 0.9, elevation 45, direction 26) and the auxiliary one (0.235,
// 0.1, 45, -125).
TEST_F(LightRender, TheDefaultLightsShadeTheThreeFacesOfABoxApart)
{
    FourCubes cubes;
    Scene &s = cubes.scene;
    const int white = addColour(s, {1, 1, 1});
    s.editPart(cubes.red)->colour = white;
    s.editModel(s.part(cubes.red)->model)->shapes.front().colour = white;
    const struct {
        float level, ambient, elevation, direction;
    } pair[] = {{0.431f, 0.9f, 45, 26}, {0.235f, 0.1f, 45, -125}};
    for (const auto &l : pair) {
        Light light;
        light.record.colour = light.record.secondColour = {l.level, l.level, l.level};
        light.record.ambient = l.ambient;
        light.record.elevation = l.elevation;
        light.record.direction = l.direction;
        light.record.position = lightAngleVector(l.elevation, l.direction);
        s.editLights().add(light);
    }
    const PaneView pv = standardView();
    const QImage image = renderPane(s, kPerspectivePane, plainOptions(), pv);
    int grey[3];
    const Vec3 faces[3] = {{-500, 0, 0}, {0, -500, 0}, {0, 0, 500}};
    for (int i = 0; i < 3; ++i) {
        float x = 0, y = 0;
        ASSERT_TRUE(paneProject(kPerspectivePane, pv, s.currentView, faces[i], x, y));
        grey[i] = qGray(image.pixel(int(x), int(y)));
        EXPECT_GT(grey[i], 100) << "face " << i << " is too dark";
        EXPECT_LT(grey[i], 250) << "face " << i << " is washed out";
    }
    EXPECT_GT(std::abs(grey[0] - grey[1]), 15) << "the two sides look alike";
    EXPECT_GT(grey[2], std::max(grey[0], grey[1])) << "the top, lit from above, is the brightest";
}

// ---------------------------------------------------------------- the current light's mark

struct MarkCase {
    const char *name;
    int pane;
    LightType type;
    float elevation, direction;
    Vec3 position;
    float scale; ///< mm a pixel
    int x, y;    ///< a pixel of the sun
};
void PrintTo(const MarkCase &c, std::ostream *os) { *os << c.name; }

class LightMark : public LightRender, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LightMark, ShowsOverTheSceneOnlyForTheCurrentLight)
{
    const MarkCase &c = GetParam();
    Scene s;
    addHouse(s);
    Light light;
    light.record.type = std::int32_t(c.type);
    light.record.colour = {1, 1, 1};
    light.record.elevation = c.elevation;
    light.record.direction = c.direction;
    light.record.position = c.position;
    const int index = s.editLights().add(light);
    DrawOptions o = plainOptions();
    PaneView pv = houseView();
    pv.scale = c.scale;
    const QRgb unmarked = renderPane(s, c.pane, o, pv).pixel(c.x, c.y);
    EXPECT_FALSE(near(unmarked, drawColours::kLightMark, 20)) << describe(unmarked);
    o.currentLight = index;
    const QRgb marked = renderPane(s, c.pane, o, pv).pixel(c.x, c.y);
    EXPECT_TRUE(near(marked, drawColours::kLightMark, 3)) << describe(marked);
}

// The house's box is 5000 x 4000 x 2700 mm about (0, 0, 1350): half its
// diagonal is 3475 mm, so a parallel light's sun stands 1.15 times that,
// 3996 mm, out from the middle: 133 pixels at 30 mm a pixel.
INSTANTIATE_TEST_SUITE_P(
    Lights, LightMark,
    ::testing::Values(
        MarkCase{"point_over_the_ceiling_in_the_top_pane", 2, LightType::Point, 0, 0, {1000, 1000, 2400}, 20, 250,
                 100},
        MarkCase{"spot_in_the_front_pane", 0, LightType::Spot, 90, 0, {-1000, 0, 1850}, 20, 150, 125},
        // Shines along -X, level: the sun stands right of the house.
        MarkCase{"parallel_in_the_front_pane", 0, LightType::Parallel, 0, 180, {}, 30, 200 + 133, 150},
        MarkCase{"parallel_seen_along_it_in_the_top_pane", 2, LightType::Parallel, 90, 0, {}, 20, 200, 150}),
    [](const ::testing::TestParamInfo<MarkCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::test
