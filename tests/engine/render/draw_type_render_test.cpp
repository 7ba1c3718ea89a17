// The parts' draw types on screen: one red cube, lit at half strength so that
// lit and unlit colours differ, drawn under each type in the front pane, with
// lighting per vertex (smooth) and per fragment (flat), with and without an
// image.

#include "render_test_scene.h"

#include "render/scene_renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

/// What the centre of the cube's front face shows.
enum class Expect {
    LitRed,      ///< the cube as it is: red at half strength
    LitGreen,    ///< the temporary colour, lit alike
    Background,  ///< nothing drawn
    Blend,       ///< lit red over the background, half each
    Grey,        ///< the luminance of lit red
    FullRed,     ///< red without light
    Inverted,    ///< one minus lit red
    Edges,       ///< the face open, its edge drawn in full red
};

/// A parallel light that meets the cube's front face (-Y) at 60 degrees:
/// the face shows its colour at half strength.
void addHalfLight(Scene &s)
{
    Light light;
    light.record.type = std::int32_t(LightType::Parallel);
    light.record.colour = {1, 1, 1};
    light.record.ambient = 0;
    light.record.direction = 90;
    light.record.elevation = 60;
    s.editLights().add(light);
}

bool within(int value, int low, int high) { return value >= low && value <= high; }

/// Checks the image against what is expected; an empty string when it holds.
std::string mismatch(const QImage &image, Expect expect)
{
    const QRgb p = image.pixel(200, 150);
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    const auto bg = drawColours::kOrthoBackground;
    bool ok = false;
    switch (expect) {
    case Expect::LitRed: ok = within(r, 115, 140) && g < 10 && b < 10; break;
    case Expect::LitGreen: ok = within(g, 115, 140) && r < 10 && b < 10; break;
    case Expect::Background: ok = near(p, bg); break;
    case Expect::Blend:
        // The back face, then the front one, each half of 128 red over what
        // lies behind (240 grey): about 156, 60, 60.
        ok = within(r, 140, 172) && within(g, 45, 75) && std::abs(g - b) <= 3;
        break;
    case Expect::Grey: ok = within(r, 30, 48) && std::abs(r - g) <= 2 && std::abs(g - b) <= 2; break;
    case Expect::FullRed: ok = near(p, kRed); break;
    case Expect::Inverted: ok = within(r, 115, 140) && g > 250 && b > 250; break;
    case Expect::Edges: {
        // 350 mm right of the face's centre (away from both diagonals) is
        // open; the right edge near column 225 is drawn, unlit: where it
        // covers most of a pixel, red stays near full (lit at half strength
        // it would darken the grey it covers).
        const QRgb open = image.pixel(217, 150);
        if (!near(open, bg))
            return "the face is not open: " + describe(open);
        QRgb edge = image.pixel(223, 160);
        for (int x = 224; x <= 227; ++x)
            if (qGreen(image.pixel(x, 160)) < qGreen(edge))
                edge = image.pixel(x, 160);
        ok = qGreen(edge) < 180 && qRed(edge) >= 235;
        return ok ? std::string() : "no full red edge near column 225: " + describe(edge);
    }
    }
    return ok ? std::string() : describe(p);
}

struct DrawTypeRow {
    const char *name;
    bool enabled;
    int parentCode, ownCode; ///< kTemporary: the green colour
    Expect expect;
};
void PrintTo(const DrawTypeRow &c, std::ostream *os) { *os << c.name; }

constexpr int kTemporary = 1000; ///< stands for the scene's green colour in the table

class DrawTypeRender : public testing::TestWithParam<std::tuple<DrawTypeRow, Shading>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

TEST_P(DrawTypeRender, CubeShowsItsDrawType)
{
    const auto &[row, shading] = GetParam();
    Scene s;
    const int red = addColour(s, kRed), green = addColour(s, kGreen);
    ASSERT_GT(green, 0);
    addHalfLight(s);
    const int group = s.createPart(0);
    const int cube = addPart(s, addCubeModel(s, red), {0, 0, 0}, group);
    auto code = [&](int c) { return c == kTemporary ? green : c; };
    s.editPart(group)->drawType = code(row.parentCode);
    s.editPart(cube)->drawType = code(row.ownCode);
    s.setPartDrawTypesEnabled(row.enabled);

    DrawOptions o = plainOptions();
    o.shading = shading;
    const std::string fault = mismatch(renderPane(s, 0, o), row.expect);
    EXPECT_TRUE(fault.empty()) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Types, DrawTypeRender,
    testing::Combine(
        testing::Values(
            DrawTypeRow{"switch_off_draws_as_it_is", false, 0, drawTypes::kGrey, Expect::LitRed},
            DrawTypeRow{"normal", true, 0, drawTypes::kNormal, Expect::LitRed},
            DrawTypeRow{"nothing_set", true, 0, 0, Expect::LitRed},
            DrawTypeRow{"temporary_colour", true, 0, kTemporary, Expect::LitGreen},
            DrawTypeRow{"translucent", true, 0, drawTypes::kTranslucent, Expect::Blend},
            DrawTypeRow{"grey", true, 0, drawTypes::kGrey, Expect::Grey},
            DrawTypeRow{"emissive", true, 0, drawTypes::kEmissive, Expect::FullRed},
            DrawTypeRow{"inverted", true, 0, drawTypes::kInverted, Expect::Inverted},
            DrawTypeRow{"wireframe", true, 0, drawTypes::kWireframe, Expect::Edges},
            DrawTypeRow{"hidden", true, 0, drawTypes::kHidden, Expect::Background},
            DrawTypeRow{"follows_the_parent", true, drawTypes::kInverted, 0, Expect::Inverted},
            DrawTypeRow{"own_code_over_the_parents", true, drawTypes::kHidden, drawTypes::kNormal, Expect::LitRed}),
        testing::Values(Shading::Smooth, Shading::Flat)),
    [](const testing::TestParamInfo<std::tuple<DrawTypeRow, Shading>> &info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == Shading::Smooth ? "_per_vertex" : "_per_fragment");
    });

struct TexturedRow {
    const char *name;
    int code; ///< kTemporary: the blue colour
    Rgb expected;
    int tolerance; ///< 0: lit at half strength (the hue only)
};
void PrintTo(const TexturedRow &c, std::ostream *os) { *os << c.name; }

class TexturedDrawTypeRender : public testing::TestWithParam<std::tuple<TexturedRow, Shading>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

// A green image on the red cube: the image takes the colour's place, except
// under a temporary colour, which stands for images too.
TEST_P(TexturedDrawTypeRender, ImageShowsItsDrawType)
{
    const auto &[row, shading] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(qRgb(0, 255, 0));
    ASSERT_TRUE(green.save(dir.filePath(QStringLiteral("grass.png"))));

    Scene s;
    addHalfLight(s);
    const int red = addColour(s, kRed), blue = addColour(s, kBlue);
    Texture t;
    t.fileName = QStringLiteral("grass.png");
    const int model = addCubeModel(s, red);
    s.editShape(model, 0)->texture = s.editTextures().add(t);
    const int cube = addPart(s, model, {0, 0, 0});
    s.editPart(cube)->drawType = row.code == kTemporary ? blue : row.code;
    s.setPartDrawTypesEnabled(true);

    DrawOptions o = plainOptions();
    o.shading = shading;
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) {
        const QString path = QDir(base).filePath(name);
        return QFileInfo::exists(path) ? path : QString();
    };
    sharedRenderer().renderer().invalidateTextures();
    const QRgb p = renderPane(s, 0, o).pixel(200, 150);
    if (row.tolerance > 0)
        EXPECT_TRUE(near(p, row.expected, row.tolerance)) << describe(p);
    else
        EXPECT_TRUE(hasHue(p, row.expected) && qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200) << describe(p);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TexturedDrawTypeRender,
    testing::Combine(testing::Values(TexturedRow{"normal", drawTypes::kNormal, kGreen, 0},
                                     TexturedRow{"temporary_colour", kTemporary, kBlue, 0},
                                     TexturedRow{"emissive", drawTypes::kEmissive, kGreen, 3},
                                     TexturedRow{"inverted", drawTypes::kInverted, {1, 0.5f, 1}, 8}),
                     testing::Values(Shading::Smooth, Shading::Flat)),
    [](const testing::TestParamInfo<std::tuple<TexturedRow, Shading>> &info) {
        return std::string(std::get<0>(info.param).name)
               + (std::get<1>(info.param) == Shading::Smooth ? "_per_vertex" : "_per_fragment");
    });

class DrawTypeRedraw : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

// The renderer keeps its draw list between frames: the switch and a code
// must each show on the next frame of the same scene.
TEST_F(DrawTypeRedraw, TheNextFrameShowsEveryChange)
{
    Scene s;
    addHalfLight(s);
    const int cube = addPart(s, addCubeModel(s, addColour(s, kRed)), {0, 0, 0});
    s.editPart(cube)->drawType = drawTypes::kHidden;
    EXPECT_EQ(mismatch(renderPane(s, 0), Expect::LitRed), "");

    s.setPartDrawTypesEnabled(true);
    EXPECT_EQ(mismatch(renderPane(s, 0), Expect::Background), "");

    s.editPart(cube)->drawType = drawTypes::kInverted;
    EXPECT_EQ(mismatch(renderPane(s, 0), Expect::Inverted), "");

    s.setPartDrawTypesEnabled(false);
    EXPECT_EQ(mismatch(renderPane(s, 0), Expect::LitRed), "");
}

TEST_F(DrawTypeRedraw, AWireframePartLeavesTheOthersFilled)
{
    Scene s;
    addHalfLight(s);
    const int red = addColour(s, kRed);
    const int wire = addPart(s, addCubeModel(s, red), {0, 0, 0});
    addPart(s, addCubeModel(s, red), {2000, 0, 0});
    s.editPart(wire)->drawType = drawTypes::kWireframe;
    s.setPartDrawTypesEnabled(true);
    const QImage image = renderPane(s, 0);
    EXPECT_EQ(mismatch(image, Expect::Edges), "");
    const QRgb right = image.pixel(300, 150);
    EXPECT_TRUE(within(qRed(right), 115, 140) && qGreen(right) < 10) << "the other cube: " << describe(right);
}

TEST_F(DrawTypeRedraw, EveryTypeInEveryShadingLeavesNoOpenGlError)
{
    FourCubes cubes;
    Scene &s = cubes.scene;
    Light spot;
    spot.record.type = std::int32_t(LightType::Spot);
    spot.record.colour = {1, 1, 1};
    s.editLights().add(spot);
    s.setPartDrawTypesEnabled(true);
    const int parts[] = {cubes.red, cubes.blue, cubes.green, cubes.yellow};
    OffscreenRenderer &r = sharedRenderer();
    ASSERT_TRUE(r.begin({320, 200}));
    QOpenGLFunctions *gl = r.context()->functions();
    while (gl->glGetError() != GL_NO_ERROR) {
    }
    for (int first = drawTypes::kHidden; first <= cubes.yellow; ++first) {
        // Four neighbouring codes at a time, colour codes included.
        for (int k = 0; k < 4; ++k)
            s.editPart(parts[k])->drawType = std::clamp(first + k, int(drawTypes::kHidden), 3);
        for (Shading shading : {Shading::Flat, Shading::Smooth, Shading::Wireframe}) {
            DrawOptions o;
            o.shading = shading;
            o.selectedPart = cubes.red;
            PaneView pv = standardView();
            pv.width = 320;
            pv.height = 200;
            r.renderer().draw(s, kPerspectivePane, pv, o);
            EXPECT_EQ(gl->glGetError(), GLenum(GL_NO_ERROR)) << "codes from " << first;
        }
    }
    r.end();
}

} // namespace
} // namespace qv::test
