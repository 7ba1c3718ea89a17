// Closed solids drawn without their faces turned away where they are seen
// from outside, and drawn whole wherever those faces could show: from
// inside, through a transparent colour, as edges, through a picture whose
// black lets through, and for a surface that closes nothing. The sample
// house looks the same either way, but for a few pixels on silhouettes.

#include "render_test_scene.h"

#include "io/scene_file.h"
#include "render/scene_renderer.h"

#include <QDir>
#include <QFileInfo>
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
    // The indices stay -1 until the constructor fills them; cases use them to edit the cube after
    // it is built.
    int model = -1, part = -1, red = -1;
    RedCube()
    {
        red = addColour(scene, kRed);
        model = addCubeModel(scene, red);
        part = addPart(scene, model, {0, 0, 0});
        scene.currentView.eye = {-6000, -8000, 5000};
        // The direction is the eye negated, so the middle of the pane looks at the origin,
        // sqrt(6000² + 8000² + 5000²), about 11,180, away.
        scene.currentView.direction = normalized(Vec3{6000, 8000, -5000});
        scene.currentView.distance = length(Vec3{6000, 8000, 5000});
        scene.currentView.fieldOfView = 45;
    }
};

struct SolidCase {
    const char *name;
    // Runs on a fresh cube and plain options just before the draw, and may change either.
    std::function<void(RedCube &, DrawOptions &)> setUp;
    // Counts the whole solid, not the faces that survive: a cube gives 6 faces of 2 triangles, 12,
    // though three faces point at the eye. It is 0 when the cube is drawn whole.
    int solidTriangles; ///< drawn without faces turned away
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const SolidCase &c, std::ostream *os) { *os << c.name; }

class ClosedSolids : public testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolids, LoseTheirFacesTurnedAwayOnlyWhereNoneCanShow)
{
    RedCube cube;
    DrawOptions options = plainOptions();
    GetParam().setUp(cube, options);
    const QImage image = renderPane(cube.scene, kPerspectivePane, options);
    // Stops here on a failed draw, since the count read next describes the renderer's last draw.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(sharedRenderer().renderer().lastSolidTriangles(), GetParam().solidTriangles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedSolids,
    testing::Values(
        SolidCase{"SeenFromOutside", [](RedCube &, DrawOptions &) {}, 12},
        SolidCase{"EyeInside",
                  [](RedCube &c, DrawOptions &) {
                      // The eye sits at the cube's middle, where all six faces are turned away
                      // from it.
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
                      // Six indices are two triangles, leaving 10 of the cube's 12; triangleFace
                      // holds one entry per triangle and must shrink by two to stay in step.
                      open.indices.resize(open.indices.size() - 6); // one face gone
                      open.triangleFace.resize(open.triangleFace.size() - 2);
                      Shape shape;
                      shape.setPolyhedron(open);
                      shape.colour = c.red;
                      c.scene.addShape(c.model, shape);
                      // The cube goes last: its mesh is copied above, and index 0 still means the
                      // cube while the open shape is being added.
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
    // The middle ray runs along +X and meets the inner side of the far face; were that face left
    // out, the background would show here.
    EXPECT_TRUE(hasHue(image.pixel(image.width() / 2, image.height() / 2), kRed))
        << describe(image.pixel(image.width() / 2, image.height() / 2));
}

TEST(ClosedSolidBehindAPicture, ShowsItsFarFacesWhereTheBlackLetsThrough)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(savePlainPicture(dir.filePath(QStringLiteral("black.png")), qRgb(0, 0, 0)));

    RedCube cube;
    Texture t;
    t.fileName = QStringLiteral("black.png");
    t.info.flags = TextureInfo::kShaded | TextureInfo::kBlackTransparent;
    // The index returned by add is what the faces below refer to.
    const int texture = cube.scene.editTextures().add(t);
    // The three faces towards the eye (front, left, top) let everything through.
    Shape *shape = cube.scene.editShape(cube.model, 0);
    // The list needs an entry for each of the six faces before it is indexed; the three not named
    // below keep their default and stay plain red.
    shape->faces.resize(6);
    for (int face : {0, 3, 4})
        shape->faces[std::size_t(face)].texture = texture;

    DrawOptions o = plainOptions();
    o.textures = true;
    const QString base = dir.path();
    // The folder is captured by value, so the resolver does not depend on the local string.
    o.resolveTexture = [base](const QString &name) { return QDir(base).filePath(name); };
    // The renderer is shared between tests and keeps its textures, so this makes it look the
    // picture up afresh.
    sharedRenderer().renderer().invalidateTextures();
    const QImage image = renderPane(cube.scene, kPerspectivePane, o);
    ASSERT_FALSE(image.isNull());
    // Three see-through faces out of six are enough for the whole cube to lose its place among the
    // solids.
    EXPECT_EQ(sharedRenderer().renderer().lastSolidTriangles(), 0);
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_TRUE(hasHue(centre, kRed)) << "the far faces seen through the near ones: " << describe(centre);
}

TEST(ClosedSolidsOfABigScene, AreFoundAsOneGroupAtATimeFindsThem)
{
    // Enough triangles that the groups are made ready for drawing side by
    // side: closed cubes, cubes with an opening and cubes wound inwards.
    enum Kind { Closed, Open, Inwards };
    Scene scene;
    const int red = addColour(scene, kRed);
    const Mesh closed = finelyCutCube(26); // 8,112 triangles
    int closedTriangles = 0, allTriangles = 0;
    for (int g = 0; g < 36; ++g) {
        Mesh mesh = closed;
        // The kinds take turns, so the 36 groups hold twelve of each.
        const Kind kind = Kind(g % 3);
        if (kind == Open)
            mesh.indices.resize(mesh.indices.size() - 6);
        // Swapping two corners of every triangle reverses its winding: the mesh still closes, but
        // its faces point inwards, and the expected count leaves it out.
        if (kind == Inwards)
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
                std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
        Shape shape;
        shape.setPolyhedron(mesh);
        shape.colour = red;
        const int model = scene.createModel();
        scene.addShape(model, shape);
        // Six groups to a row, 1500 apart: g = 7 stands at (1500, 1500), and the grid's middle is
        // (3750, 3750).
        addPart(scene, model, {float(g % 6) * 1500.0f, float(g / 6) * 1500.0f, 0});
        allTriangles += int(mesh.triangleCount());
        closedTriangles += kind == Closed ? int(mesh.triangleCount()) : 0;
    }
    // 36 meshes of 8,112 triangles less two for each of the twelve open ones make 292,008; the
    // check guards the size the test relies on if the cut changes.
    ASSERT_GT(allTriangles, 250'000);
    const Vec3 centre{3750, 3750, 0};
    scene.currentView.eye = centre + Vec3{-9000, -12000, 9000};
    scene.currentView.direction = normalized(centre - scene.currentView.eye);
    scene.currentView.distance = length(centre - scene.currentView.eye);
    scene.currentView.fieldOfView = 45;

    SceneRenderer &r = sharedRenderer().renderer();
    const QImage culled = renderPane(scene, kPerspectivePane);
    ASSERT_FALSE(culled.isNull());
    // Read before the second draw replaces it; twelve closed cubes give 97,344.
    EXPECT_EQ(r.lastSolidTriangles(), closedTriangles);
    r.setClosedSolidCulling(false);
    const QImage whole = renderPane(scene, kPerspectivePane);
    // Restored before the next assertion, which may leave the test early and would pass the
    // switched-off state on to later tests.
    r.setClosedSolidCulling(true);
    ASSERT_EQ(culled.size(), whole.size());
    int differing = 0, lit = 0;
    for (int y = 0; y < culled.height(); ++y)
        for (int x = 0; x < culled.width(); ++x) {
            differing += culled.pixel(x, y) != whole.pixel(x, y);
            lit += hasHue(culled.pixel(x, y), kRed);
        }
    // Two empty pictures would agree perfectly, so a twentieth of the pixels must show red.
    EXPECT_GT(lit, culled.width() * culled.height() / 20) << "the cubes are in view";
    // Allows one pixel in 500 to differ: 240 in a picture of 400 x 300.
    EXPECT_LE(differing, culled.width() * culled.height() / 500);
}

TEST(ClosedSolidsOfAHouse, LookTheSameWithTheirFacesTurnedAwayLeftOut)
{
    const QString path = QStringLiteral(SORA_TEST_SHARE_DIR "/sample/house.qrm");
    QString error;
    const auto preview = bmpPreviewSize(path);
    ASSERT_TRUE(preview) << path.toStdString();
    auto file = readSceneFile(path, *preview, &error);
    ASSERT_TRUE(file) << error.toStdString();
    // A reference into the loaded file, which must outlive both draws.
    const Scene &house = *file->scene;
    const QString textures = QStringLiteral(SORA_TEST_SHARE_DIR);
    DrawOptions o = plainOptions();
    o.textures = true;
    o.resolveTexture = [textures](const QString &name) {
        // The folders are tried in order and the first existing file wins; a name found in none
        // gives an empty string.
        for (const char *folder : {"", "TEXTURE/", "texture/"}) {
            const QString candidate = QDir(textures).filePath(QLatin1String(folder) + name);
            if (QFileInfo::exists(candidate))
                return candidate;
        }
        return QString();
    };
    SceneRenderer &r = sharedRenderer().renderer();
    r.invalidateTextures();
    for (int pane : {kPerspectivePane, 0 /* the top view */}) {
        const QImage culled = renderPane(house, pane, o);
        const int solidTriangles = r.lastSolidTriangles();
        r.setClosedSolidCulling(false);
        const QImage whole = renderPane(house, pane, o);
        r.setClosedSolidCulling(true);
        ASSERT_FALSE(culled.isNull());
        // Shows that culling was really at work in this pane, without which the comparison would
        // prove nothing.
        EXPECT_GT(solidTriangles, 1000) << "pane " << pane;
        ASSERT_EQ(culled.size(), whole.size());
        // Only pixels on a silhouette may differ, where a face turned away
        // shared the edge of one turned towards the eye.
        int differing = 0;
        for (int y = 0; y < culled.height(); ++y)
            for (int x = 0; x < culled.width(); ++x)
                differing += culled.pixel(x, y) != whole.pixel(x, y);
        EXPECT_LE(differing, culled.width() * culled.height() / 500) << "pane " << pane;
    }
}

} // namespace
} // namespace qv::test
