// The Z-buffer image of a snapshot: the object where the camera puts it at
// any width, over the background colour or picture, with its colours and
// pictures.

#include "render/snapshot_image.h"
#include "render_test_scene.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// One 1000 mm cube at the origin in material 0, seen from 5000 mm in
/// front (-Y) with a vertical angle of 30 degrees, lit head on.
RaytraceSnapshot cubeSnapshot(Rgb colour, const QString &texture = {})
{
    // The snapshot is filled by hand, without going through a scene's parts, so a failure in these
    // tests points at the image and not at how snapshots are gathered.
    RaytraceSnapshot s;
    s.camera.eye = {0, -5000, 0};
    s.camera.target = {0, 0, 0};
    s.camera.up = {0, 0, 1};
    s.camera.fovY = 30;
    s.camera.aspect = 4.f / 3.f;
    SnapshotLight light;
    light.type = LightType::Parallel;
    // The light travels the way the camera looks, so the cube's front face, turned towards -Y,
    // gets it head on.
    light.direction = {0, 1, 0};
    light.ambient = 0.3f;
    s.lights.push_back(light);
    SnapshotMaterial m;
    m.name = QStringLiteral("m");
    m.colour.colour = colour;
    // The ambient colour equals the plain one, so shading changes the brightness of the cube and
    // not its hue, which is what the tests look at.
    m.colour.ambient = colour;
    m.texture = texture;
    s.materials.push_back(m);

    Scene source;
    const Mesh cube = [&] {
        Shape shape(ShapeType::Cuboid);
        shape.offset.size = {1000, 1000, 1000};
        return shape.placedMesh();
    }();
    SnapshotMesh mesh;
    mesh.name = QStringLiteral("cube");
    mesh.positions = cube.positions;
    mesh.normals = cube.normals;
    // Texture coordinates go in only along with a texture; otherwise the mesh has none.
    if (!texture.isEmpty())
        mesh.uvs = cube.uvs;
    // The flat index list is cut into threes, one triangle each, and the 0 names the single
    // material above.
    for (std::size_t t = 0; t < cube.triangleCount(); ++t)
        mesh.triangles.push_back({{cube.indices[t * 3], cube.indices[t * 3 + 1], cube.indices[t * 3 + 2]}, 0});
    s.meshes.push_back(mesh);
    return s;
}

SnapshotImageOptions imageOptions(QSize size, Rgb background = {1, 1, 1}, const QString &picture = {})
{
    SnapshotImageOptions o;
    o.size = size;
    o.background = background;
    o.picture = picture;
    // One sample per pixel keeps the cube's edges from being blended with the background, so the
    // row count below has a sharp border.
    o.samples = 1;
    return o;
}

/// Rows of the middle column that are not the background.
int objectRows(const QImage &image, Rgb background)
{
    // Counts over the full height, so the background passed in must differ from the cube's shaded
    // colour by more than the tolerance, or rows of the cube would be missed.
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += near(image.pixel(image.width() / 2, y), background, 8) ? 0 : 1;
    return rows;
}

class SnapshotImage : public testing::TestWithParam<QSize> {};

TEST_P(SnapshotImage, ShowsTheObjectInTheMiddleOverTheBackgroundKeepingTheVerticalAngle)
{
    const QSize size = GetParam();
    const Rgb background{0.2f, 0.6f, 0.4f};
    QString error;
    const QImage image = renderSnapshotImage(cubeSnapshot(kRed), imageOptions(size, background), &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_EQ(image.size(), size);
    EXPECT_TRUE(hasHue(image.pixel(size.width() / 2, size.height() / 2), kRed))
        << describe(image.pixel(size.width() / 2, size.height() / 2));
    // The corners are taken one pixel in from the border of the image.
    for (const QPoint corner : {QPoint(1, 1), QPoint(size.width() - 2, 1), QPoint(1, size.height() - 2),
                                QPoint(size.width() - 2, size.height() - 2)})
        EXPECT_TRUE(near(image.pixel(corner), background, 2)) << describe(image.pixel(corner));
    // The cube's front face, 1000 mm at 4500 mm under a 30 degree view:
    // 1000 / (2 * 4500 * tan 15) of the height whatever the width.
    const float expected = 1000.0f / (2 * 4500 * std::tan(degToRad(15))) * float(size.height());
    // With tan 15 = 0.268 the share is 1000 / 2412 = 0.415, so a height of 300 gives about 124
    // rows. The front face counts because it is nearest: 5000 less half the cube is 4500 mm.
    EXPECT_NEAR(objectRows(image, background), expected, 3);
}

// Both sizes are 300 high, so both expect the same 124 rows. The second is narrower than the
// snapshot's own 4:3 and would give a smaller cube if the angle were fitted to the width.
INSTANTIATE_TEST_SUITE_P(Sizes, SnapshotImage, testing::Values(QSize(400, 300), QSize(200, 300)));

TEST(SnapshotImagePictures, TheBackgroundPictureAndTheTexturesShow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sky = dir.filePath(QStringLiteral("空.png"));
    QImage back(64, 40, QImage::Format_RGB32);
    // Both pictures are of one colour, so neither the way the background is fitted nor the texture
    // coordinates affect the expected pixels.
    back.fill(qRgb(255, 255, 0));
    ASSERT_TRUE(back.save(sky));
    const QString wood = dir.filePath(QStringLiteral("wood.png"));
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(texture.save(wood));

    QString error;
    // The plain colours passed are red for the cube and green for the background. Blue and yellow
    // in the result can therefore come only from the two pictures.
    const QImage image = renderSnapshotImage(cubeSnapshot(kRed, wood), imageOptions({400, 300}, kGreen, sky), &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_TRUE(hasHue(image.pixel(200, 150), kBlue)) << describe(image.pixel(200, 150));
    for (const QPoint corner : {QPoint(1, 1), QPoint(398, 298)})
        EXPECT_TRUE(near(image.pixel(corner), kYellow, 2)) << describe(image.pixel(corner));
}

TEST(SnapshotImageRefusals, ASizeOutOfRangeGivesNoImage)
{
    for (const QSize size : {QSize(0, 300), QSize(400, -1), QSize(16385, 10)}) {
        // A new string for each size, so a message left from the previous one cannot satisfy the
        // check below.
        QString error;
        EXPECT_TRUE(renderSnapshotImage(cubeSnapshot(kRed), imageOptions(size), &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
} // namespace qv::test
