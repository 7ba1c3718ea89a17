// The snapshot of a scene: which parts, their world triangles, colours and
// pictures, the lights that are on and the camera of the current view.

#include "render/snapshot_from_scene.h"
#include "render_test_scene.h"
#include "scene/pane.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

// The pictures need not exist: the tests compare the path the lookup gives back and do not load
// the image.
constexpr const char *kPictureFolder = "/pictures/";

/// A part (under a turned parent part) drawing one textured cuboid of
/// 1000 x 2000 x 1000 mm standing on its part's origin.
struct TexturedCuboid {
    // The members are the scene and the indexes of what was put in it, so a test can change one
    // thing, such as the parent's draw type, and take a new snapshot.
    Scene scene;
    int colour = -1, texture = -1, parent = -1, part = -1, model = -1;
    explicit TexturedCuboid(float textureRotation = 0)
    {
        Colour c;
        c.record.colour = {0.2f, 0.4f, 0.6f};
        c.record.highlight = 0.3f;
        c.name = QStringLiteral("青");
        colour = scene.editColours().add(c);
        Texture t;
        t.fileName = QStringLiteral("wood.png");
        // The picture repeats twice across and three times up. Different counts are needed so that
        // a turn which swaps the axes can be told from one that does not.
        t.info.width = 2;
        t.info.height = 3;
        t.info.rotation = textureRotation;
        t.info.flags = TextureInfo::kShaded | TextureInfo::kSeal;
        texture = scene.editTextures().add(t);
        model = scene.createModel();
        Shape cuboid(ShapeType::Cuboid);
        cuboid.offset.location = {0, 0, 500};
        cuboid.offset.size = {1000, 2000, 1000};
        cuboid.colour = colour;
        cuboid.texture = texture;
        scene.addShape(model, cuboid);
        scene.editModel(model)->shapes[0].offset.size = {1000, 2000, 1000};
        // The size was written straight into the stored shape, so the model must be told that what
        // it worked out from its shapes is out of date.
        scene.editModel(model)->invalidate();
        parent = scene.createPart(0);
        scene.editPart(parent)->offset.location = {100, 0, 0};
        // A quarter turn about Z takes (x, y) to (-y, x). The part's place (1000, 0, 0) inside the
        // parent thus becomes (0, 1000, 0), and with the parent's own place (100, 1000, 0) in the
        // world.
        scene.editPart(parent)->offset.rotation = {0, 0, 90};
        part = addPart(scene, model, {1000, 0, 0}, parent);
    }
};

// Level 0 is the root part, so by default the snapshot covers the whole scene. The lookup puts the
// folder in front of the name, which lets a test see whether the path was resolved.
SnapshotOptions pictureOptions(int level = 0)
{
    SnapshotOptions o;
    o.level = level;
    o.aspect = 4.f / 3.f;
    o.resolveFile = [](const QString &name) { return QString::fromLatin1(kPictureFolder) + name; };
    return o;
}

Aabb boxOf(const std::vector<Vec3> &points)
{
    Aabb box;
    for (const Vec3 &p : points)
        box.add(p);
    return box;
}

// Compares axis by axis; the default tolerance is a hundredth of a millimetre for positions, and
// callers pass a smaller one for unit vectors.
void expectNear(const Vec3 &a, const Vec3 &b, float eps = 0.01f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SnapshotScene, ACuboidGivesItsTwelveTrianglesInTheWorldWithItsColourAndPicture)
{
    TexturedCuboid f;
    const RaytraceSnapshot s = snapshotFromScene(f.scene, pictureOptions());
    ASSERT_EQ(s.meshes.size(), 1u);
    const SnapshotMesh &mesh = s.meshes[0];
    EXPECT_EQ(mesh.triangles.size(), 12u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    // The parent turns the part a quarter about Z around its own place.
    const Aabb box = boxOf(mesh.positions);
    // Before the turn the box runs from 500 to 1500 in x and -1000 to 1000 in y. Turned, x runs
    // from -1000 to 1000 and y from 500 to 1500; the parent's 100 then moves x to -900 and 1100.
    expectNear(box.min, {-900, 500, 0});
    expectNear(box.max, {1100, 1500, 1000});
    for (const Vec3 &n : mesh.normals)
        EXPECT_NEAR(length(n), 1.0f, 1e-4f);
    // Each corner must point into the position list, which the normals and the texture coordinates
    // match in length, so one index serves the three lists.
    for (const auto &t : mesh.triangles)
        for (std::uint32_t v : t.v)
            EXPECT_LT(v, mesh.positions.size());

    // The twelve triangles share one material entry; it is not repeated for each triangle or face.
    ASSERT_EQ(s.materials.size(), 1u);
    EXPECT_EQ(s.materials[0].colour, f.scene.colours().get(f.colour)->record);
    EXPECT_EQ(s.materials[0].name, QStringLiteral("青"));
    EXPECT_EQ(s.materials[0].texture, QStringLiteral("/pictures/wood.png"));
    EXPECT_EQ(s.materials[0].textureFlags, TextureInfo::kShaded | TextureInfo::kSeal);
    EXPECT_TRUE(std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                            [](const SnapshotMesh::Triangle &t) { return t.material == 0; }));
}

struct UvCase {
    float rotation;
    Vec2 min, max; ///< of the drawn coordinates, the cuboid's own spanning 0..1
};

class SnapshotUvs : public testing::TestWithParam<UvCase> {};

TEST_P(SnapshotUvs, AreTheCoordinatesDrawingComputesWithRepeatsAndTurn)
{
    const UvCase c = GetParam();
    TexturedCuboid f(c.rotation);
    // The shape's own coordinates are checked first to span 0 to 1. The expected ranges in the
    // cases hold only on that ground, and a change in the cuboid's mesh is then reported here and
    // not as a wrong turn.
    const Mesh own = f.scene.model(f.model)->shapes[0].placedMesh();
    Vec2 ownMin{1e9f, 1e9f}, ownMax{-1e9f, -1e9f};
    for (const Vec2 &uv : own.uvs) {
        ownMin = {std::min(ownMin.x, uv.x), std::min(ownMin.y, uv.y)};
        ownMax = {std::max(ownMax.x, uv.x), std::max(ownMax.y, uv.y)};
    }
    ASSERT_NEAR(ownMin.x, 0, 1e-5f);
    ASSERT_NEAR(ownMax.x, 1, 1e-5f);
    ASSERT_NEAR(ownMin.y, 0, 1e-5f);
    ASSERT_NEAR(ownMax.y, 1, 1e-5f);

    const RaytraceSnapshot s = snapshotFromScene(f.scene, pictureOptions());
    ASSERT_EQ(s.meshes.size(), 1u);
    // The range starts inside out, so the first coordinate sets both ends; with no coordinates at
    // all the huge values would remain and the checks would fail.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const Vec2 &uv : s.meshes[0].uvs) {
        min = {std::min(min.x, uv.x), std::min(min.y, uv.y)};
        max = {std::max(max.x, uv.x), std::max(max.y, uv.y)};
    }
    EXPECT_NEAR(min.x, c.min.x, 1e-4f);
    EXPECT_NEAR(min.y, c.min.y, 1e-4f);
    EXPECT_NEAR(max.x, c.max.x, 1e-4f);
    EXPECT_NEAR(max.y, c.max.y, 1e-4f);
}

// The repeats come before the turn. Unturned, the coordinates reach (2, 3); a quarter turn makes
// (u, v) into (-v, u), so u runs from -3 to 0 and v from 0 to 2. Turning first would give -2 to 0
// and 0 to 3.
INSTANTIATE_TEST_SUITE_P(Turns, SnapshotUvs,
                         testing::Values(UvCase{0, {0, 0}, {2, 3}}, UvCase{90, {-3, 0}, {0, 2}}));

TEST(SnapshotScene, APictureThatIsMissingOrSwitchedOffLeavesThePlainColour)
{
    TexturedCuboid f;
    SnapshotOptions missing = pictureOptions();
    // A lookup that finds nothing returns an empty name. The second set of options keeps the
    // working lookup, so there the switch alone takes the picture away.
    missing.resolveFile = [](const QString &) { return QString(); };
    SnapshotOptions off = pictureOptions();
    off.textures = false;
    for (const SnapshotOptions &o : {missing, off}) {
        const RaytraceSnapshot s = snapshotFromScene(f.scene, o);
        ASSERT_EQ(s.materials.size(), 1u);
        EXPECT_TRUE(s.materials[0].texture.isEmpty());
        ASSERT_EQ(s.meshes.size(), 1u);
        // Without a picture the texture coordinates are left out as well, so the mesh does not
        // carry data that nothing uses.
        EXPECT_TRUE(s.meshes[0].uvs.empty());
    }
}

TEST(SnapshotScene, TheLevelTakesItsSubtreeOnlyAndHiddenPartsStayOut)
{
    TexturedCuboid f;
    const int red = addColour(f.scene, kRed);
    const int other = addPart(f.scene, addCubeModel(f.scene, red), {5000, 0, 0});
    // Now three cuboids are in the scene: two under the parent and one directly under the root.
    // The counts below follow from this: 3 for the root, 2 for the parent and 1 for the other
    // part.
    const int child = addPart(f.scene, addCubeModel(f.scene, red), {0, 0, 3000}, f.parent);
    f.scene.editPart(child)->name = QStringLiteral("child");

    EXPECT_EQ(snapshotFromScene(f.scene, pictureOptions(0)).meshes.size(), 3u);
    const RaytraceSnapshot level = snapshotFromScene(f.scene, pictureOptions(f.parent));
    ASSERT_EQ(level.meshes.size(), 2u);
    // Either place is accepted, as the order of the meshes is not part of what is tested.
    EXPECT_TRUE(level.meshes[0].name == QStringLiteral("child") || level.meshes[1].name == QStringLiteral("child"));
    EXPECT_EQ(snapshotFromScene(f.scene, pictureOptions(other)).meshes.size(), 1u);
    // A level that names no part gives an empty snapshot.
    EXPECT_TRUE(snapshotFromScene(f.scene, pictureOptions(99)).meshes.empty());

    // Switching the parent off takes its whole subtree along, so of the three only the other part
    // is left.
    f.scene.editPart(f.parent)->displayed = false;
    EXPECT_EQ(snapshotFromScene(f.scene, pictureOptions(0)).meshes.size(), 1u);
    f.scene.editPart(f.parent)->displayed = true;
    // The draw types of parts have their own switch, which must be on for the hidden type below to
    // count. It hides the child alone: the textured cuboid and the other part remain.
    f.scene.setPartDrawTypesEnabled(true);
    f.scene.editPart(child)->drawType = drawTypes::kHidden;
    EXPECT_EQ(snapshotFromScene(f.scene, pictureOptions(0)).meshes.size(), 2u);
}

TEST(SnapshotScene, APartDrawnInAColourOfItsOwnShowsThatColourWithoutPicture)
{
    TexturedCuboid f;
    const int green = addColour(f.scene, kGreen);
    f.scene.setPartDrawTypesEnabled(true);
    // The draw type here is a colour's index. It is set on the parent while the cuboid belongs to
    // the part below, so the colour has to pass down the tree, and it replaces both the shape's
    // colour and its picture.
    f.scene.editPart(f.parent)->drawType = green;
    const RaytraceSnapshot s = snapshotFromScene(f.scene, pictureOptions());
    ASSERT_EQ(s.materials.size(), 1u);
    EXPECT_EQ(s.materials[0].colour, f.scene.colours().get(green)->record);
    EXPECT_TRUE(s.materials[0].texture.isEmpty());
}

TEST(SnapshotScene, OnlyTheLightsThatAreOnComeWithTheirPlaceAndDirection)
{
    Scene scene;
    Light on;
    on.name = QStringLiteral("spot");
    on.record.type = std::int32_t(LightType::Spot);
    on.record.colour = {1, 0.5f, 0.25f};
    on.record.position = {100, 200, 3000};
    on.record.elevation = 90; // straight down
    on.record.spotAngle = 30;
    on.record.ambient = 0.2f;
    // A copy of the first light that differs only in its name and its switch, so nothing else can
    // be the reason it is left out.
    Light off = on;
    off.name = QStringLiteral("off");
    off.on = false;
    // The light that is off is added first; taking simply the first light would give the wrong
    // one.
    scene.editLights().add(off);
    scene.editLights().add(on);
    const RaytraceSnapshot s = snapshotFromScene(scene, pictureOptions());
    ASSERT_EQ(s.lights.size(), 1u);
    const SnapshotLight &l = s.lights[0];
    EXPECT_EQ(l.name, QStringLiteral("spot"));
    EXPECT_EQ(l.type, LightType::Spot);
    EXPECT_EQ(l.colour, on.record.colour);
    expectNear(l.position, {100, 200, 3000});
    // An elevation of 90 degrees means the light points straight down, which is -Z.
    expectNear(l.direction, {0, 0, -1}, 1e-5f);
    EXPECT_FLOAT_EQ(l.spotAngle, 30);
    EXPECT_FLOAT_EQ(l.ambient, 0.2f);
}

struct CameraCase {
    float tilt;
    Vec3 up;
};

class SnapshotCameraOfView : public testing::TestWithParam<CameraCase> {};

TEST_P(SnapshotCameraOfView, LooksFromTheEyeAlongTheViewWithItsAngleAndTheGivenAspect)
{
    Scene scene;
    scene.currentView.eye = {0, -5000, 1000};
    // The target is the eye plus the distance along the unit direction: -5000 + 4000 = -1000 in y.
    // If the length 2 were not divided out, it would end at 3000.
    scene.currentView.direction = {0, 2, 0}; // not unit length
    scene.currentView.distance = 4000;
    scene.currentView.fieldOfView = 30;
    scene.currentView.tilt = GetParam().tilt;
    scene.background = {0.1f, 0.2f, 0.3f};
    const RaytraceSnapshot s = snapshotFromScene(scene, pictureOptions());
    expectNear(s.camera.eye, {0, -5000, 1000});
    expectNear(s.camera.target, {0, -1000, 1000});
    expectNear(s.camera.up, GetParam().up, 1e-5f);
    // Compared also with the axes the perspective pane uses for the same view, so the snapshot and
    // the screen cannot tilt in different ways unnoticed.
    expectNear(s.camera.up, paneAxes(kPerspectivePane, scene.currentView).up, 1e-6f);
    EXPECT_FLOAT_EQ(s.camera.fovY, 30);
    EXPECT_FLOAT_EQ(s.camera.aspect, 4.f / 3.f);
    EXPECT_EQ(s.background.colour, scene.background);
    EXPECT_TRUE(s.background.picture.isEmpty());
}

// Looking along +Y with Z up, a tilt of 90 degrees lays the up direction over to -X; a tilt the
// other way round would give +X.
INSTANTIATE_TEST_SUITE_P(Tilts, SnapshotCameraOfView,
                         testing::Values(CameraCase{0, {0, 0, 1}}, CameraCase{90, {-1, 0, 0}}));

TEST(SnapshotScene, TheBackgroundPictureIsFoundAsDrawingFindsIt)
{
    Scene scene;
    scene.backgroundImage.useImage = 1;
    scene.backgroundImage.fitMode = kBackgroundFilled;
    scene.backgroundImage.imageName = QStringLiteral("sky.png");
    const RaytraceSnapshot s = snapshotFromScene(scene, pictureOptions());
    EXPECT_EQ(s.background.picture, QStringLiteral("/pictures/sky.png"));
    EXPECT_EQ(s.background.fit, kBackgroundFilled);
    // The image name stays set, so the empty result shows that the switch decides and not the
    // name.
    scene.backgroundImage.useImage = 0;
    EXPECT_TRUE(snapshotFromScene(scene, pictureOptions()).background.picture.isEmpty());
}

} // namespace
} // namespace qv::test
