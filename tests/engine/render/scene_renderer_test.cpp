#include "render_test_scene.h"

#include "render/scene_renderer.h"
#include "render/shared_model_buffers.h"

#include <QDir>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

template <class P>
class RenderTestP : public ::testing::TestWithParam<P> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

template <class P>
std::string rowName(const ::testing::TestParamInfo<P> &info)
{
    return info.param.name;
}

#define EXPECT_HUE(image, x, y, rgb) \
    EXPECT_TRUE(hasHue((image).pixel((x), (y)), (rgb))) << "at (" << (x) << ", " << (y) << "): " \
                                                        << describe((image).pixel((x), (y)))
#define EXPECT_NEAR_COLOUR(image, x, y, rgb) \
    EXPECT_TRUE(near((image).pixel((x), (y)), (rgb))) << "at (" << (x) << ", " << (y) << "): " \
                                                      << describe((image).pixel((x), (y)))

// ---------------------------------------------------------------- where things land

struct PanePixel {
    const char *name;
    int pane;
    int x, y;
    Rgb hue;
};
void PrintTo(const PanePixel &c, std::ostream *os) { *os << c.name; }


class PaneLayoutTest : public RenderTestP<PanePixel> {};

// The standard view puts the origin at pixel (200, 150) with 100 pixels
// between neighbouring cubes. What lies nearer the eye hides what is behind.
TEST_P(PaneLayoutTest, CubeShowsWhereThePaneProjectsIt)
{
    static FourCubes cubes;
    const PanePixel &c = GetParam();
    const QImage image = renderPane(cubes.scene, c.pane);
    ASSERT_FALSE(image.isNull());
    EXPECT_HUE(image, c.x, c.y, c.hue);
}

INSTANTIATE_TEST_SUITE_P(
    FourCubes, PaneLayoutTest,
    ::testing::Values(PanePixel{"front_centre_red_hides_green", 0, 200, 150, kRed},
                      PanePixel{"front_right_blue", 0, 300, 150, kBlue},
                      PanePixel{"front_above_yellow", 0, 200, 50, kYellow},
                      PanePixel{"side_centre_blue_in_front", 1, 200, 150, kBlue},
                      PanePixel{"side_right_green", 1, 300, 150, kGreen},
                      PanePixel{"side_above_yellow", 1, 200, 50, kYellow},
                      PanePixel{"top_centre_yellow_on_top", 2, 200, 150, kYellow},
                      PanePixel{"top_above_green", 2, 200, 50, kGreen},
                      PanePixel{"top_right_blue", 2, 300, 150, kBlue},
                      PanePixel{"perspective_centre_red", 3, 200, 150, kRed}),
    rowName<PanePixel>);

struct PaneBackground {
    const char *name;
    int pane;
    bool sceneBackground;
};
void PrintTo(const PaneBackground &c, std::ostream *os) { *os << c.name; }


class BackgroundTest : public RenderTestP<PaneBackground> {};

TEST_P(BackgroundTest, EmptyPixelsShowThePanesBackground)
{
    static FourCubes cubes;
    cubes.scene.background = {0.2f, 0.4f, 0.6f};
    const PaneBackground &c = GetParam();
    const QImage image = renderPane(cubes.scene, c.pane);
    const Rgb expected = c.sceneBackground ? cubes.scene.background : drawColours::kOrthoBackground;
    for (const auto &[x, y] : {std::pair{10, 10}, std::pair{390, 290}, std::pair{20, 280}})
        EXPECT_NEAR_COLOUR(image, x, y, expected);
}

INSTANTIATE_TEST_SUITE_P(Panes, BackgroundTest,
                         ::testing::Values(PaneBackground{"front", 0, false}, PaneBackground{"side", 1, false},
                                           PaneBackground{"top", 2, false},
                                           PaneBackground{"perspective", 3, true}),
                         rowName<PaneBackground>);

// ---------------------------------------------------------------- what is drawn

TEST_F(RenderTest, HiddenPartsAndEverythingBelowThemAreNotDrawn)
{
    FourCubes cubes;
    Scene &s = cubes.scene;
    s.editPart(cubes.blue)->displayed = false;
    const int group = s.createPart(0);
    ASSERT_TRUE(s.setParent(cubes.yellow, group));
    s.editPart(group)->displayed = false;

    QImage image = renderPane(s, 0);
    EXPECT_NEAR_COLOUR(image, 300, 150, drawColours::kOrthoBackground);
    EXPECT_NEAR_COLOUR(image, 200, 50, drawColours::kOrthoBackground);
    EXPECT_HUE(image, 200, 150, kRed);

    s.editPart(group)->displayed = true;
    image = renderPane(s, 0);
    EXPECT_HUE(image, 200, 50, kYellow);
    EXPECT_NEAR_COLOUR(image, 300, 150, drawColours::kOrthoBackground);
}

TEST_F(RenderTest, ThePerspectivePaneLeavesOutOnlyPartsWhollyOutsideItsView)
{
    Scene s;
    s.currentView.eye = {0, 0, 0};
    s.currentView.direction = {1, 0, 0};
    s.currentView.fieldOfView = 45;
    s.currentView.distance = 5000;
    const int red = addCubeModel(s, addColour(s, kRed));
    const int blue = addCubeModel(s, addColour(s, kBlue));
    const int green = addCubeModel(s, addColour(s, kGreen));
    addPart(s, red, {5000, 0, 0});
    // A long box reaching from inside the view far out to its left: its
    // middle lies outside, yet it shows at the pane's left edge.
    const int wall = addPart(s, blue, {5000, 10500, 0});
    s.editPart(wall)->offset.size = {1, 19, 3};
    // Around the eye: the eye stands inside its box, and sees its inside.
    const int room = addPart(s, green, {0, 0, 0});
    s.editPart(room)->offset.size = {30, 30, 30};
    QImage image = renderPane(s, kPerspectivePane);
    EXPECT_HUE(image, 200, 150, kRed);
    EXPECT_HUE(image, 2, 150, kBlue);
    EXPECT_HUE(image, 200, 10, kGreen);
    const int drawCalls = sharedRenderer().renderer().lastDrawCalls();

    // Parts behind the eye and beside the view cost no draw at all, and
    // leave the picture as it was.
    addPart(s, red, {-5000, 0, 0});
    addPart(s, blue, {5000, -20000, 0});
    addPart(s, green, {5000, 0, 20000});
    const QImage again = renderPane(s, kPerspectivePane);
    EXPECT_EQ(sharedRenderer().renderer().lastDrawCalls(), drawCalls);
    EXPECT_EQ(again, image);
}

TEST_F(RenderTest, PartsSharingAGroupDrawItAtEachPlaceFromOneBuffer)
{
    Scene s;
    const int model = addCubeModel(s, addColour(s, kRed));
    addPart(s, model, {-2000, 0, 0});
    addPart(s, model, {2000, 0, 0});

    const QImage image = renderPane(s, 0);
    EXPECT_HUE(image, 100, 150, kRed);
    EXPECT_HUE(image, 300, 150, kRed);
    EXPECT_NEAR_COLOUR(image, 200, 150, drawColours::kOrthoBackground);
    EXPECT_EQ(sharedRenderer().renderer().cachedModelCount(), 1);
}

TEST_F(RenderTest, ContextsOfOneShareGroupHoldEachGroupOnce)
{
    // As the four panes do: each context draws the scene, the buffers are
    // uploaded by whichever comes first and kept once for all of them.
    OffscreenRenderer first(1, nullptr);
    OffscreenRenderer second(1, first.context());
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_TRUE(QOpenGLContext::areSharing(first.context(), second.context()));
    const SharedModelBuffers &shared = SharedModelBuffers::of(first.context());
    const QSize size(400, 300);

    Scene s;
    const int red = addCubeModel(s, addColour(s, kRed));
    const int blue = addCubeModel(s, addColour(s, kBlue));
    addPart(s, red, {0, 0, 0});
    addPart(s, blue, {2000, 0, 0});
    for (OffscreenRenderer *r : {&first, &second}) {
        const QImage image = r->render(s, 0, standardView(), plainOptions(), size);
        EXPECT_HUE(image, 200, 150, kRed);
        EXPECT_HUE(image, 300, 150, kBlue);
    }
    EXPECT_EQ(shared.count(), 2);

    // An edit uploaded by one context is what the other draws.
    s.editShape(red, 0)->offset.size = {3000, 1000, 1000};
    EXPECT_HUE(second.render(s, 0, standardView(), plainOptions(), size), 250, 150, kRed);
    const QImage image = first.render(s, 0, standardView(), plainOptions(), size);
    EXPECT_HUE(image, 250, 150, kRed);
    EXPECT_HUE(image, 150, 150, kRed);

    // A deleted group's buffers go; the others still draw in every context.
    ASSERT_TRUE(s.deleteModel(blue));
    EXPECT_NEAR_COLOUR(first.render(s, 0, standardView(), plainOptions(), size), 300, 150,
                       drawColours::kOrthoBackground);
    EXPECT_EQ(shared.count(), 1);
    EXPECT_HUE(second.render(s, 0, standardView(), plainOptions(), size), 150, 150, kRed);
}

/// finelyCutCube(cuts) with a normal at each point along the axis it lies
/// farthest out on: the inside of every face is lit as a cuboid's is.
Mesh litCutCube(int cuts)
{
    Mesh faces = finelyCutCube(cuts);
    for (const Vec3 &p : faces.positions) {
        const int axis = std::abs(p.x) >= std::max(std::abs(p.y), std::abs(p.z)) ? 0
                         : std::abs(p.y) >= std::abs(p.z)                          ? 1
                                                                                   : 2;
        Vec3 n{};
        n[axis] = p[axis] < 0 ? -1.0f : 1.0f;
        faces.normals.push_back(n);
    }
    return faces;
}

struct IndexWidthCase {
    const char *name;
    int cuts; ///< of the large shape's faces: 6 (cuts + 1)² points
};
void PrintTo(const IndexWidthCase &c, std::ostream *os) { *os << c.name; }

class IndexWidthTest : public RenderTestP<IndexWidthCase> {};

// A group of at most 65,536 points is indexed in 16 bits, a larger one in 32:
// either way every shape of it draws its own triangles, lit by its normals,
// the one after the large shape from where its indices start.
TEST_P(IndexWidthTest, EveryShapeOfTheGroupDrawsItself)
{
    Scene s;
    const int model = s.createModel();
    Shape large;
    large.setPolyhedron(litCutCube(GetParam().cuts));
    large.colour = addColour(s, kRed);
    s.addShape(model, large);
    Shape small(ShapeType::Cuboid);
    small.offset.location = {2000, 0, 0};
    small.colour = addColour(s, kBlue);
    s.addShape(model, small);
    addPart(s, model, {0, 0, 0});

    const QImage image = renderPane(s, 0);
    EXPECT_HUE(image, 200, 150, kRed);
    EXPECT_HUE(image, 300, 150, kBlue);
    EXPECT_NEAR_COLOUR(image, 250, 150, drawColours::kOrthoBackground);
}

INSTANTIATE_TEST_SUITE_P(Groups, IndexWidthTest,
                         ::testing::Values(IndexWidthCase{"sixteen_bits_64920_points", 103},
                                           IndexWidthCase{"thirty_two_bits_66174_points", 104}),
                         rowName<IndexWidthCase>);

struct EqualGroupsCase {
    const char *name;
    int groups;
    int cuts; ///< of each face of the cube: 12 cuts² triangles a group
};
void PrintTo(const EqualGroupsCase &c, std::ostream *os) { *os << c.name; }

class EqualGroupsTest : public RenderTestP<EqualGroupsCase> {};

// Groups made of the same mesh at the same offset and colour (copies of one
// group, a script's spheres) fill equal buffers: they are held once. An edit
// gives the group edited buffers of its own, and the others keep drawing
// theirs whichever group goes.
TEST_P(EqualGroupsTest, HoldOneBufferUntilOneIsEdited)
{
    const EqualGroupsCase &c = GetParam();
    Scene s;
    const int red = addColour(s, kRed);
    Shape cube;
    cube.setPolyhedron(litCutCube(c.cuts));
    cube.colour = red;
    std::vector<int> groups;
    for (int i = 0; i < c.groups; ++i) {
        groups.push_back(s.createModel());
        s.addShape(groups.back(), cube);
        // The first three in view, the others beside it.
        addPart(s, groups.back(), {i < 3 ? float(i - 1) * 2000 : 100000, 0, 0});
    }
    const SharedModelBuffers &shared = SharedModelBuffers::of(sharedRenderer().context());
    QImage image = renderPane(s, 0);
    for (int x : {100, 200, 300})
        EXPECT_HUE(image, x, 150, kRed);
    EXPECT_EQ(shared.count(), c.groups);
    EXPECT_EQ(shared.bufferCount(), 1);

    s.editShape(groups[1], 0)->colour = addColour(s, kBlue);
    image = renderPane(s, 0);
    EXPECT_HUE(image, 100, 150, kRed);
    EXPECT_HUE(image, 200, 150, kBlue);
    EXPECT_HUE(image, 300, 150, kRed);
    EXPECT_EQ(shared.bufferCount(), 2);

    ASSERT_TRUE(s.deleteModel(groups[0]));
    image = renderPane(s, 0);
    EXPECT_NEAR_COLOUR(image, 100, 150, drawColours::kOrthoBackground);
    EXPECT_HUE(image, 200, 150, kBlue);
    EXPECT_HUE(image, 300, 150, kRed);
    EXPECT_EQ(shared.count(), c.groups - 1);
    EXPECT_EQ(shared.bufferCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Uploads, EqualGroupsTest,
                         ::testing::Values(EqualGroupsCase{"one_by_one", 3, 4},
                                           // over 200,000 triangles: filled together on threads
                                           EqualGroupsCase{"together", 20, 30}),
                         rowName<EqualGroupsCase>);

TEST_F(RenderTest, EditedGroupIsDrawnAnewAndADeletedOneIsDropped)
{
    Scene s;
    const int model = addCubeModel(s, addColour(s, kRed));
    addPart(s, model, {0, 0, 0});
    QImage image = renderPane(s, 0);
    EXPECT_NEAR_COLOUR(image, 250, 150, drawColours::kOrthoBackground);

    s.editShape(model, 0)->offset.size = {3000, 1000, 1000};
    image = renderPane(s, 0);
    EXPECT_HUE(image, 250, 150, kRed);

    // A new group in the freed slot, with the same shape count and revision
    // history, must not be mistaken for the old one.
    ASSERT_TRUE(s.deleteModel(model));
    image = renderPane(s, 0);
    EXPECT_NEAR_COLOUR(image, 200, 150, drawColours::kOrthoBackground);
    EXPECT_EQ(sharedRenderer().renderer().cachedModelCount(), 0);

    const int again = addCubeModel(s, addColour(s, kBlue));
    s.editShape(again, 0)->offset.location = {0, 0, 2000};
    addPart(s, again, {0, 0, 0});
    image = renderPane(s, 0);
    EXPECT_HUE(image, 200, 50, kBlue);
    EXPECT_NEAR_COLOUR(image, 200, 150, drawColours::kOrthoBackground);
}

struct ColourCase {
    const char *name;
    bool shapeColour, partColour;
    Rgb expected;
};
void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }


class ColourChoiceTest : public RenderTestP<ColourCase> {};

// Face-on under the head light a colour shows exactly.
TEST_P(ColourChoiceTest, ShapeColourElsePartColourElseGrey)
{
    const ColourCase &c = GetParam();
    Scene s;
    const int blue = addColour(s, kBlue), green = addColour(s, kGreen);
    const int model = addCubeModel(s, c.shapeColour ? blue : -1);
    const int part = addPart(s, model, {0, 0, 0});
    s.editPart(part)->colour = c.partColour ? green : -1;
    const QImage image = renderPane(s, 0);
    EXPECT_NEAR_COLOUR(image, 200, 150, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Choices, ColourChoiceTest,
                         ::testing::Values(ColourCase{"shape_over_part", true, true, kBlue},
                                           ColourCase{"part_when_shape_has_none", false, true, kGreen},
                                           ColourCase{"grey_when_neither", false, false,
                                                      drawColours::kDefaultShape}),
                         rowName<ColourCase>);

TEST_F(RenderTest, HalfTransparentColourLetsWhatIsBehindShowThrough)
{
    Scene s;
    addPart(s, addCubeModel(s, addColour(s, kRed)), {0, 0, 0});
    addPart(s, addCubeModel(s, addColour(s, kBlue, 0.5f)), {0, -2000, 0}); // nearer in the front pane
    const QImage image = renderPane(s, 0);
    // Through the blue cube's two faces, a quarter of the red is left.
    const QRgb p = image.pixel(200, 150);
    EXPECT_GT(qRed(p), 50) << describe(p);
    EXPECT_GT(qBlue(p), 80) << describe(p);
}

// ---------------------------------------------------------------- shading and light

struct ShadingCase {
    const char *name;
    Shading shading;
    bool faceFilled;
};
void PrintTo(const ShadingCase &c, std::ostream *os) { *os << c.name; }


class ShadingTest : public RenderTestP<ShadingCase> {};

TEST_P(ShadingTest, WireframeLeavesFacesOpen)
{
    const ShadingCase &c = GetParam();
    Scene s;
    addPart(s, addCubeModel(s, addColour(s, kRed)), {0, 0, 0});
    DrawOptions o = plainOptions();
    o.shading = c.shading;
    const QImage image = renderPane(s, 0, o);
    // 350 mm right of the face's centre: away from both diagonals.
    if (c.faceFilled) {
        EXPECT_HUE(image, 217, 150, kRed);
        return;
    }
    EXPECT_NEAR_COLOUR(image, 217, 150, drawColours::kOrthoBackground);
    // The right edge at column 225, red over the background's grey.
    int greenest = 255;
    for (int x = 223; x <= 227; ++x)
        greenest = std::min(greenest, qGreen(image.pixel(x, 160)));
    EXPECT_LT(greenest, 180) << "no edge near column 225";
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadingTest,
                         ::testing::Values(ShadingCase{"flat", Shading::Flat, true},
                                           ShadingCase{"smooth", Shading::Smooth, true},
                                           ShadingCase{"wireframe", Shading::Wireframe, false}),
                         rowName<ShadingCase>);

struct LightCase {
    const char *name;
    bool addLight;
    bool on;
    LightType type;
    float direction; ///< degrees, 90 shines along +Y (away from the eye, at the face)
    Vec3 position;
    int minRed, maxRed;
};
void PrintTo(const LightCase &c, std::ostream *os) { *os << c.name; }


class LightingTest : public RenderTestP<LightCase> {};

/// The perspective pane looks along +Y at the origin from `distance` mm away:
/// it shows what the lights give, without the orthographic panes' floor.
void lookAlongY(Scene &s, float distance)
{
    s.currentView.eye = {0, -distance, 0};
    s.currentView.direction = {0, 1, 0};
    s.currentView.distance = distance;
    s.currentView.fieldOfView = 45;
    s.currentView.tilt = 0;
}

// The perspective pane sees the red cube's -Y face; the lights below shine at it or away.
TEST_P(LightingTest, FaceIsLitOnlyByLightsReachingIt)
{
    const LightCase &c = GetParam();
    Scene s;
    addPart(s, addCubeModel(s, addColour(s, kRed)), {0, 0, 0});
    lookAlongY(s, 6000);
    if (c.addLight) {
        Light light;
        light.on = c.on;
        light.record.type = std::int32_t(c.type);
        light.record.colour = {1, 1, 1};
        light.record.ambient = 0;
        light.record.direction = c.direction;
        light.record.elevation = 0;
        light.record.position = c.position;
        light.record.spotAngle = 30;
        s.editLights().add(light);
    }
    for (Shading shading : {Shading::Flat, Shading::Smooth}) {
        DrawOptions o = plainOptions();
        o.shading = shading;
        const QRgb p = renderPane(s, kPerspectivePane, o).pixel(200, 150);
        EXPECT_GE(qRed(p), c.minRed) << describe(p);
        EXPECT_LE(qRed(p), c.maxRed) << describe(p);
        EXPECT_LE(qGreen(p), 10) << describe(p);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lights, LightingTest,
    ::testing::Values(
        LightCase{"head_light_when_none", false, false, LightType::Parallel, 0, {}, 250, 255},
        LightCase{"parallel_towards_face", true, true, LightType::Parallel, 90, {}, 250, 255},
        LightCase{"parallel_from_behind", true, true, LightType::Parallel, -90, {}, 0, 8},
        LightCase{"switched_off_light_gives_head_light", true, false, LightType::Parallel, -90, {}, 250, 255},
        LightCase{"point_in_front", true, true, LightType::Point, 0, {0, -5000, 0}, 245, 255},
        LightCase{"point_behind", true, true, LightType::Point, 0, {0, 5000, 0}, 0, 8},
        LightCase{"spot_aimed_at_face", true, true, LightType::Spot, 90, {0, -5000, 0}, 245, 255},
        LightCase{"spot_aimed_away", true, true, LightType::Spot, -90, {0, -5000, 0}, 0, 8}),
    rowName<LightCase>);

// A wall of 10 m x 10 m faces the front pane; a narrow spot light 5 m in
// front of it reaches only its middle, nowhere near the face's corners.
TEST_F(RenderTest, SpotLightLightsTheMiddleOfALargeFaceWhoseCornersItMisses)
{
    Scene s;
    const int wall = s.createModel();
    Shape slab(ShapeType::Cuboid);
    slab.offset.size = {10000, 100, 10000};
    slab.colour = addColour(s, {1, 1, 1});
    s.addShape(wall, slab);
    addPart(s, wall, {0, 0, 0});
    Light spot;
    spot.record.type = std::int32_t(LightType::Spot);
    spot.record.colour = {1, 1, 1};
    spot.record.position = {0, -5000, 0};
    spot.record.direction = 90; // along +Y, at the wall
    spot.record.spotAngle = 10;  // about 880 mm wide at the wall
    s.editLights().add(spot);
    // 20 m away the pane's 300 pixels span about 16.6 m: 2 m are 36 pixels.
    lookAlongY(s, 20000);
    for (Shading shading : {Shading::Flat, Shading::Smooth}) {
        DrawOptions o = plainOptions();
        o.shading = shading;
        const QImage image = renderPane(s, kPerspectivePane, o);
        EXPECT_GT(qGray(image.pixel(200, 150)), 240) << describe(image.pixel(200, 150));
        EXPECT_LT(qGray(image.pixel(200 + 36, 150)), 15) << "2 m off the axis: " << describe(image.pixel(236, 150));
    }
}

// ---------------------------------------------------------------- textures

struct TextureCase {
    const char *name;
    bool onShape;     ///< else on the part
    bool fileExists;
    bool texturesOn;
    Rgb expected;
};
void PrintTo(const TextureCase &c, std::ostream *os) { *os << c.name; }


class TextureTest : public RenderTestP<TextureCase> {};

TEST_P(TextureTest, ImageReplacesColourWhenFoundAndWanted)
{
    const TextureCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(savePlainPicture(dir.filePath(QStringLiteral("grass.png")), qRgb(0, 255, 0)));

    Scene s;
    Texture t;
    t.fileName = c.fileExists ? QStringLiteral("grass.png") : QStringLiteral("nowhere.png");
    const int texture = s.editTextures().add(t);
    const int model = addCubeModel(s, addColour(s, kRed));
    const int part = addPart(s, model, {0, 0, 0});
    if (c.onShape)
        s.editShape(model, 0)->texture = texture;
    else
        s.editPart(part)->texture = texture;

    DrawOptions o = plainOptions();
    o.textures = c.texturesOn;
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) {
        const QString path = QDir(base).filePath(name);
        return QFileInfo::exists(path) ? path : QString();
    };
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(s, 0, o);
    EXPECT_HUE(image, 200, 150, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Images, TextureTest,
                         ::testing::Values(TextureCase{"shape_texture", true, true, true, kGreen},
                                           TextureCase{"part_texture", false, true, true, kGreen},
                                           TextureCase{"missing_image_draws_colour", true, false, true, kRed},
                                           TextureCase{"textures_off", true, true, false, kRed}),
                         rowName<TextureCase>);

// ---------------------------------------------------------------- grid and selection

/// Darkest grey level among the pixels x0..x1 of row y. A one-pixel line on
/// a pixel boundary shares its colour with both neighbours when multisampled.
int darkest(const QImage &image, int x0, int x1, int y)
{
    int level = 255;
    for (int x = x0; x <= x1; ++x)
        level = std::min(level, qGray(image.pixel(x, y)));
    return level;
}

TEST_F(RenderTest, OrthographicGridHasLinesEveryIntervalAndDarkerAxes)
{
    Scene s;
    DrawOptions o = plainOptions();
    o.grid = true;
    o.gridInterval = 1000; // 50 pixels at 20 mm per pixel
    QImage image = renderPane(s, 0, o);
    const int background = qGray(qRgb(240, 240, 240));
    const int line = darkest(image, 249, 251, 290), otherLine = darkest(image, 99, 101, 290);
    const int axis = darkest(image, 199, 201, 290);
    const int horizontalAxis = std::min(qGray(image.pixel(225, 149)), qGray(image.pixel(225, 150)));
    EXPECT_LT(line, background - 8);
    EXPECT_LT(otherLine, background - 8);
    EXPECT_LT(axis, line - 20);
    EXPECT_LT(horizontalAxis, line - 20);
    EXPECT_NEAR_COLOUR(image, 225, 290, drawColours::kOrthoBackground);
    EXPECT_NEAR_COLOUR(image, 225, 125, drawColours::kOrthoBackground);

    // Lines closer than a few pixels are thinned out, never a solid fill.
    o.gridInterval = 10;
    image = renderPane(s, 0, o);
    int clear = 0;
    for (int x = 0; x < image.width(); ++x)
        clear += near(image.pixel(x, 37), drawColours::kOrthoBackground) ? 1 : 0;
    EXPECT_GT(clear, image.width() / 2);
}

struct SelectionCase {
    const char *name;
    bool selected;
    bool handles;
    bool cornerMarked;  ///< the resize handle just outside the box corner
    bool outlineShown;
};
void PrintTo(const SelectionCase &c, std::ostream *os) { *os << c.name; }


class SelectionTest : public RenderTestP<SelectionCase> {};

// The red cube spans pixels 175..225 x 125..175 in the front pane.
TEST_P(SelectionTest, SelectedPartShowsBoxAndHandlesInHighlightColour)
{
    const SelectionCase &c = GetParam();
    FourCubes cubes;
    DrawOptions o = plainOptions();
    o.selectedPart = c.selected ? cubes.red : -1;
    o.handles = c.handles;
    const QImage image = renderPane(cubes.scene, 0, o);
    EXPECT_EQ(near(image.pixel(172, 178), drawColours::kHighlight), c.cornerMarked)
        << describe(image.pixel(172, 178));
    // The box's left edge runs along the red face's left edge: where drawn,
    // it tints the face's first column with the highlight's blue.
    EXPECT_EQ(qBlue(image.pixel(175, 140)) > 60, c.outlineShown) << describe(image.pixel(175, 140));
    EXPECT_EQ(near(image.pixel(200, 150), drawColours::kHighlight), c.selected && c.handles)
        << "the move handle at the centre: " << describe(image.pixel(200, 150));
}

INSTANTIATE_TEST_SUITE_P(Highlight, SelectionTest,
                         ::testing::Values(SelectionCase{"with_handles", true, true, true, true},
                                           SelectionCase{"box_only", true, false, false, true},
                                           SelectionCase{"nothing_selected", false, true, false, false}),
                         rowName<SelectionCase>);

TEST_F(RenderTest, SelectedShapeIsHighlightedAloneWithinItsGroup)
{
    Scene s;
    const int colour = addColour(s, kRed);
    const int model = addCubeModel(s, colour);
    Shape second(ShapeType::Cuboid);
    second.offset.location = {1000, 0, 0};
    second.offset.size = {1000, 1000, 1000};
    second.colour = colour;
    const int shape = s.addShape(model, second);
    s.editShape(model, 0)->offset.location = {-1000, 0, 0};
    const int part = addPart(s, model, {0, 0, 0});

    DrawOptions o = plainOptions();
    o.handles = true;
    o.selectedPart = part;
    o.selectedModel = model;
    o.selectedShape = shape;
    const QImage image = renderPane(s, 0, o);
    // Shape 1 spans pixels 225..275, shape 0 125..175.
    EXPECT_NEAR_COLOUR(image, 222, 178, drawColours::kHighlight);
    EXPECT_NEAR_COLOUR(image, 278, 122, drawColours::kHighlight);
    EXPECT_NEAR_COLOUR(image, 122, 178, drawColours::kOrthoBackground);
}

// ---------------------------------------------------------------- calls and state

TEST_F(RenderTest, ShapesOfAPartSharingATextureTakeOneDrawCall)
{
    Scene s;
    const int model = addCubeModel(s, addColour(s, kRed));
    for (float x : {1500.0f, 3000.0f}) {
        Shape more(ShapeType::Cuboid);
        more.offset.location = {x, 0, 0};
        more.colour = addColour(s, kBlue);
        s.addShape(model, more);
    }
    addPart(s, model, {0, 0, 0});
    addPart(s, model, {0, 0, 3000});
    OffscreenRenderer &r = sharedRenderer();
    ASSERT_TRUE(r.begin({400, 300}));
    r.renderer().draw(s, 0, standardView(), plainOptions());
    EXPECT_EQ(r.renderer().lastDrawCalls(), 2);
    r.end();
}

TEST_F(RenderTest, PartsOfOneColourAndOfSeveralDrawnInTurnEachKeepTheirColours)
{
    // A group of one colourless cube takes its part's colour, one draw's
    // worth; a group of a red and a blue cube takes two colours in one draw.
    // Drawn in the order of their groups: mixed, one colour twice (green,
    // then yellow), mixed again, so the frame goes from one kind to the
    // other and back.
    Scene s;
    const auto mixedModel = [&s] {
        const int model = addCubeModel(s, addColour(s, kRed));
        Shape blue(ShapeType::Cuboid);
        blue.offset.location = {1500, 0, 0};
        blue.colour = addColour(s, kBlue);
        s.addShape(model, blue);
        return model;
    };
    const int first = mixedModel();
    const int plain = addCubeModel(s, -1);
    const int second = mixedModel();
    addPart(s, first, {-3500, 0, 0});
    s.editPart(addPart(s, plain, {-500, 0, 0}))->colour = addColour(s, kGreen);
    s.editPart(addPart(s, plain, {1000, 0, 0}))->colour = addColour(s, kYellow);
    addPart(s, second, {2000, 0, 0});
    const QImage image = renderPane(s, 0);
    EXPECT_HUE(image, 25, 150, kRed);
    EXPECT_HUE(image, 100, 150, kBlue);
    EXPECT_HUE(image, 175, 150, kGreen);
    EXPECT_HUE(image, 250, 150, kYellow);
    EXPECT_HUE(image, 300, 150, kRed);
    EXPECT_HUE(image, 375, 150, kBlue);
}

TEST_F(RenderTest, LargeFrameHandedOverInPiecesDrawsTheSamePicture)
{
    FourCubes cubes;
    Scene &s = cubes.scene;
    // Twenty more spheres of 960 triangles around the cubes.
    Shape sphere(ShapeType::Sphere);
    sphere.colour = addColour(s, kGreen);
    const int model = s.createModel();
    s.addShape(model, sphere);
    for (int i = 0; i < 20; ++i)
        addPart(s, model, {float(i % 5) * 1200 - 2400, float(i / 5) * 1200 - 2000, -1500});
    SceneRenderer &r = sharedRenderer().renderer();
    r.setTrianglesPerPiece(5000);
    const QImage pieces = renderPane(s, kPerspectivePane);
    const int handedOver = r.lastFramePieces();
    r.setTrianglesPerPiece(0);
    const QImage whole = renderPane(s, kPerspectivePane);
    const int wholePieces = r.lastFramePieces();
    r.setTrianglesPerPiece(FramePieces::kSoftwareTrianglesPerPiece);
    ASSERT_FALSE(pieces.isNull());
    EXPECT_GE(handedOver, 4);
    EXPECT_EQ(wholePieces, 1);
    EXPECT_TRUE(pieces == whole) << "the pieces draw the frame a whole one draws";
}

TEST_F(RenderTest, DrawingLeavesNoOpenGlError)
{
    FourCubes cubes;
    Scene &s = cubes.scene;
    Light spot;
    spot.record.type = std::int32_t(LightType::Spot);
    spot.record.colour = {1, 1, 1};
    s.editLights().add(spot);
    s.editPart(cubes.blue)->colour = addColour(s, kBlue, 0.4f);
    OffscreenRenderer &r = sharedRenderer();
    ASSERT_TRUE(r.begin({320, 200}));
    QOpenGLFunctions *gl = r.context()->functions();
    while (gl->glGetError() != GL_NO_ERROR) {
    }
    for (Shading shading : {Shading::Flat, Shading::Smooth, Shading::Wireframe}) {
        for (int pane = 0; pane < kPaneCount; ++pane) {
            DrawOptions o;
            o.shading = shading;
            o.groundGrid = true;
            o.selectedPart = cubes.red;
            PaneView pv = standardView();
            pv.width = 320;
            pv.height = 200;
            r.renderer().draw(s, pane, pv, o);
            EXPECT_EQ(gl->glGetError(), GLenum(GL_NO_ERROR)) << "pane " << pane;
        }
    }
    r.end();
}

TEST(SceneRendererSetup, WithoutContextInitializeFailsAndDrawDoesNothing)
{
    ASSERT_EQ(QOpenGLContext::currentContext(), nullptr);
    SceneRenderer renderer;
    EXPECT_FALSE(renderer.initialize());
    EXPECT_FALSE(renderer.errorString().isEmpty());
    FourCubes cubes;
    renderer.draw(cubes.scene, 0, standardView(), DrawOptions{});
    EXPECT_EQ(renderer.lastDrawCalls(), 0);
}

} // namespace
} // namespace qv::test

// The colour checks are this file's own.
#undef EXPECT_HUE
#undef EXPECT_NEAR_COLOUR
