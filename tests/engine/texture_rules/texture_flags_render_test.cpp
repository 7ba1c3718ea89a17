// A cube whose front face has a texture of its own, drawn in the front pane
// under one grey light shining straight at that face, with each of the
// texture's flags: shaded or at its own brightness, black letting the
// inside show through, laid on once as a seal over the surface's colour.

#include "render_test_scene.h"

#include "scene/texture_mapping.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {
namespace {

/// What a pixel shows.
enum class Expect {
    DimGreen,    ///< the picture's green, lit by the half-bright light
    BrightGreen, ///< the picture's green at its own brightness
    Black,       ///< the picture's black stripe
    Blue,        ///< the shape's own texture (the inside, through the front)
    Red,         ///< the shape's colour, no picture
};

const char *nameOf(Expect e)
{
    switch (e) {
    case Expect::DimGreen: return "dim green";
    case Expect::BrightGreen: return "bright green";
    case Expect::Black: return "black";
    case Expect::Blue: return "blue";
    default: return "red";
    }
}

bool shows(QRgb p, Expect e)
{
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    switch (e) {
    case Expect::DimGreen: return r < 30 && b < 30 && g > 90 && g < 170;
    case Expect::BrightGreen: return r < 30 && b < 30 && g > 240;
    case Expect::Black: return r < 20 && g < 20 && b < 20;
    case Expect::Blue: return hasHue(p, kBlue);
    default: return hasHue(p, kRed);
    }
}

struct Sample {
    QPoint at;
    Expect expect;
};

struct FlagCase {
    std::string what;
    int flags;
    float repeats; ///< the face's repeat counts across and down
    std::vector<Sample> samples;
    friend void PrintTo(const FlagCase &c, std::ostream *os) { *os << c.what; }
};

// The front face spans pixels 175..225 across (u from the left) and
// 125..175 down (v from the bottom). The picture's left quarter is black
// (just under 10 of 255), the rest pure green; at one repeat the stripe
// covers pixels 175..187.
const std::vector<FlagCase> kCases = {
    {"shaded: lit like the surface", TextureInfo::kShaded, 1,
     {{{180, 150}, Expect::Black}, {{210, 150}, Expect::DimGreen}}},
    {"not shaded: the picture at its own brightness", 0, 1,
     {{{180, 150}, Expect::Black}, {{210, 150}, Expect::BrightGreen}}},
    {"black lets the inside show through", TextureInfo::kShaded | TextureInfo::kBlackTransparent, 1,
     {{{180, 150}, Expect::Blue}, {{210, 150}, Expect::DimGreen}}},
    // Two repeats: without the seal the picture comes again; with it only
    // the lower left quarter (u and v in 0..1) shows it, once.
    {"repeated without the seal", TextureInfo::kShaded, 2,
     {{{194, 165}, Expect::DimGreen}, {{216, 165}, Expect::DimGreen}, {{194, 135}, Expect::DimGreen}}},
    {"a seal is laid on once over the surface's colour", TextureInfo::kShaded | TextureInfo::kSeal, 2,
     {{{194, 165}, Expect::DimGreen}, {{216, 165}, Expect::Red}, {{194, 135}, Expect::Red},
      {{216, 135}, Expect::Red}}},
    {"an unshaded seal that lets black through", TextureInfo::kBlackTransparent | TextureInfo::kSeal, 2,
     {{{178, 165}, Expect::Blue}, {{194, 165}, Expect::BrightGreen}, {{216, 165}, Expect::Red}}},
};

/// Lit per vertex (smooth) or per pixel (flat): a face straight in front of
/// the light looks the same under both.
class TextureFlagsRender : public testing::TestWithParam<std::tuple<FlagCase, Shading>> {
protected:
    static QString picture(const QTemporaryDir &dir, const QString &name, QColor fill, bool stripe)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(fill);
        if (stripe)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 2; ++x)
                    image.setPixel(x, y, qRgb(9, 9, 9));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return name;
    }
};

/// The face of the cuboid's unit mesh facing -Y (the front pane's eye).
int frontFace(const Shape &shape)
{
    const Mesh &m = shape.unitMesh();
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 n = m.normals[m.indices[3 * t]];
        if (n.y < -0.99f)
            return int(m.triangleFace[t]);
    }
    return -1;
}

TEST_P(TextureFlagsRender, TheFrontFaceShowsItsOwnTextureByItsFlags)
{
    const FlagCase &c = std::get<0>(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    Scene s;
    const int model = addCubeModel(s, addColour(s, kRed));
    addPart(s, model, {0, 0, 0});
    Light light; // half-bright, straight along +Y onto the front face
    light.record.colour = {0.5f, 0.5f, 0.5f};
    light.record.direction = 90;
    s.editLights().add(light);

    Texture own; // the shape's own texture: blue, seen only through the front
    own.fileName = picture(dir, QStringLiteral("blue.png"), QColor(0, 0, 255), false);
    own.info.flags = 0;
    s.editShape(model, 0)->texture = s.editTextures().add(own);

    Texture face;
    face.fileName = picture(dir, QStringLiteral("stripe.png"), QColor(0, 255, 0), true);
    face.info.mode = 3;
    face.info.width = face.info.height = c.repeats;
    face.info.flags = c.flags;
    const int faceTexture = s.editTextures().add(face);
    const int front = frontFace(*s.shape(model, 0));
    ASSERT_GE(front, 0);
    s.editShape(model, 0)->faces.resize(std::size_t(front) + 1);
    s.editShape(model, 0)->faces[std::size_t(front)].texture = faceTexture;
    ASSERT_TRUE(mapFaceTexture(s, model, 0, front));

    DrawOptions o = plainOptions();
    o.shading = std::get<1>(GetParam());
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) {
        const QString path = QDir(base).filePath(name);
        return QFileInfo::exists(path) ? path : QString();
    };
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(s, 0, o);
    ASSERT_FALSE(image.isNull()) << sharedRenderer().errorString().toStdString();
    EXPECT_TRUE(sharedRenderer().renderer().errorString().isEmpty())
        << sharedRenderer().renderer().errorString().toStdString();
    for (const Sample &p : c.samples)
        EXPECT_TRUE(shows(image.pixel(p.at), p.expect))
            << c.what << ": at " << p.at.x() << ", " << p.at.y() << " expected " << nameOf(p.expect) << ", got "
            << describe(image.pixel(p.at));

    // Wireframe edges are drawn unlit by a program of their own: it takes
    // the same flags.
    o.shading = Shading::Wireframe;
    EXPECT_FALSE(renderPane(s, 0, o).isNull());
    EXPECT_TRUE(sharedRenderer().renderer().errorString().isEmpty())
        << sharedRenderer().renderer().errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureFlagsRender,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(Shading::Smooth, Shading::Flat)),
                         [](const testing::TestParamInfo<std::tuple<FlagCase, Shading>> &i) {
                             return "case" + std::to_string(i.index);
                         });

// One group of four cubes in a row whose textures are not in the order of
// the shapes (the group's buffer lays them out by texture): each cube still
// shows its own picture or colour.
TEST(TextureGroupRender, EachShapeOfAGroupShowsItsOwnTexture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto picture = [&](const QString &name, QColor fill) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(fill);
        EXPECT_TRUE(image.save(dir.filePath(name), "PNG"));
        Texture t;
        t.fileName = name;
        t.info.flags = 0; // at its own brightness
        return t;
    };
    Scene s;
    const int green = s.editTextures().add(picture(QStringLiteral("green.png"), QColor(0, 255, 0)));
    const int blue = s.editTextures().add(picture(QStringLiteral("blue.png"), QColor(0, 0, 255)));
    const int model = s.createModel();
    const int red = addColour(s, kRed);
    struct Cube {
        float x;
        int texture;
        Rgb shows;
    };
    const Cube cubes[] = {{-3000, blue, kBlue}, {-1000, green, kGreen}, {1000, -1, kRed}, {3000, blue, kBlue}};
    for (const Cube &c : cubes) {
        Shape cube(ShapeType::Cuboid);
        cube.offset.location = {c.x, 0, 0};
        cube.colour = red;
        cube.texture = c.texture;
        s.addShape(model, cube);
    }
    addPart(s, model, {0, 0, 0});

    DrawOptions o = plainOptions();
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) { return QDir(base).filePath(name); };
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(s, 0, o);
    ASSERT_FALSE(image.isNull()) << sharedRenderer().errorString().toStdString();
    for (const Cube &c : cubes) {
        const QPoint at(200 + int(c.x / 20), 150);
        EXPECT_TRUE(hasHue(image.pixel(at), c.shows)) << "cube at " << c.x << ": " << describe(image.pixel(at));
    }
}

} // namespace
} // namespace qv::test
