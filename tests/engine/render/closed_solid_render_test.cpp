// Closed solids drawn without their faces turned away where they are seen
// from outside, and drawn whole wherever those faces could show: from
// inside, through a transparent colour, as edges, through a picture whose
// black lets through, and for a surface that closes nothing.

#include "render_test_scene.h"

#include "render/scene_renderer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace qv::test {
namespace {

/// A red cube at the origin seen in the perspective pane from outside, as
/// FourCubes sees it.
struct RedCube {
    Scene scene;
    int model = -1, part = -1, red = -1;
    RedCube()
    {
        red = addColour(scene, kRed);
        model = addCubeModel(scene, red);
        part = addPart(scene, model, {0, 0, 0});
        scene.currentView.eye = {-6000, -8000, 5000};
        scene.currentView.direction = normalized(Vec3{6000, 8000, -5000});
        scene.currentView.distance = length(Vec3{6000, 8000, 5000});
        scene.currentView.fieldOfView = 45;
    }
};

struct SolidCase {
    const char *name;
    std::function<void(RedCube &, DrawOptions &)> setUp;
    int solidTriangles; ///< drawn without faces turned away
};

void PrintTo(const SolidCase &c, std::ostream *os) { *os << c.name; }

class ClosedSolids : public testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolids, LoseTheirFacesTurnedAwayOnlyWhereNoneCanShow)
{
    RedCube cube;
    DrawOptions options = plainOptions();
    GetParam().setUp(cube, options);
    const QImage image = renderPane(cube.scene, kPerspectivePane, options);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(sharedRenderer().renderer().lastSolidTriangles(), GetParam().solidTriangles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedSolids,
    testing::Values(
        SolidCase{"SeenFromOutside", [](RedCube &, DrawOptions &) {}, 12},
        SolidCase{"EyeInside",
                  [](RedCube &c, DrawOptions &) {
                      c.scene.currentView.eye = {0, 0, 0};
                      c.scene.currentView.direction = {1, 0, 0};
                  },
                  0},
        SolidCase{"TransparentColour",
                  [](RedCube &c, DrawOptions &) { c.scene.editShape(c.model, 0)->colour = addColour(c.scene, kRed, 0.5f); },
                  0},
        SolidCase{"DrawnAsEdges", [](RedCube &, DrawOptions &o) { o.shading = Shading::Wireframe; }, 0},
        SolidCase{"OpenSurface",
                  [](RedCube &c, DrawOptions &) {
                      Mesh open = c.scene.model(c.model)->shapes[0].unitMesh();
                      open.indices.resize(open.indices.size() - 6); // one face gone
                      open.triangleFace.resize(open.triangleFace.size() - 2);
                      Shape shape;
                      shape.setPolyhedron(open);
                      shape.colour = c.red;
                      c.scene.addShape(c.model, shape);
                      c.scene.deleteShape(c.model, 0);
                  },
                  0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClosedSolidFromInside, ShowsItsInnerFaces)
{
    RedCube cube;
    cube.scene.currentView.eye = {0, 0, 0};
    cube.scene.currentView.direction = {1, 0, 0};
    const QImage image = renderPane(cube.scene, kPerspectivePane);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(hasHue(image.pixel(image.width() / 2, image.height() / 2), kRed))
        << describe(image.pixel(image.width() / 2, image.height() / 2));
}

TEST(ClosedSolidBehindAPicture, ShowsItsFarFacesWhereTheBlackLetsThrough)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    ASSERT_TRUE(black.save(dir.filePath(QStringLiteral("black.png"))));

    RedCube cube;
    Texture t;
    t.fileName = QStringLiteral("black.png");
    t.info.flags = TextureInfo::kShaded | TextureInfo::kBlackTransparent;
    const int texture = cube.scene.editTextures().add(t);
    // The three faces towards the eye (front, left, top) let everything through.
    Shape *shape = cube.scene.editShape(cube.model, 0);
    shape->faces.resize(6);
    for (int face : {0, 3, 4})
        shape->faces[std::size_t(face)].texture = texture;

    DrawOptions o = plainOptions();
    o.textures = true;
    const QString base = dir.path();
    o.resolveTexture = [base](const QString &name) { return QDir(base).filePath(name); };
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(cube.scene, kPerspectivePane, o);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(sharedRenderer().renderer().lastSolidTriangles(), 0);
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_TRUE(hasHue(centre, kRed)) << "the far faces seen through the near ones: " << describe(centre);
}

} // namespace
} // namespace qv::test
