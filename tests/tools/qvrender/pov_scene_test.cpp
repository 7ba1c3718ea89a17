/*
 * Checks the text povScene makes of a snapshot, and the steps around it: putting texture files in
 * place and parsing the command line. Many tests change a field or two of oneTriangle, turn the
 * snapshot into text with sceneOf, cut out one statement with block and compare it with an exact
 * string, so spacing and number format count too. Snapshots are in millimetres with Z up and the
 * scene text is in metres with Y up, which is why points come out divided by 1000 with their last
 * two coordinates swapped.
 */
#include "qvrender_fixture.h"

#include "qvrender/pov_scene.h"
#include "qvrender/pov_textures.h"
#include "qvrender/render_arguments.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qvrender;
using namespace qvrender_test;

namespace {

// Entries of `textures` go with the snapshot's materials by index, and an empty name means no
// picture. The default empty list serves snapshots whose materials have none.
QString sceneOf(const qv::RaytraceSnapshot &s, int width = 64, int height = 48, std::vector<QString> textures = {})
{
    return QString::fromUtf8(povScene(s, {width, height, std::move(textures)}));
}

// One triangle, one material and no lights. The first corner has three different coordinates, so a
// missing swap or scale shows up in the text.
qv::RaytraceSnapshot oneTriangle()
{
    qv::RaytraceSnapshot s;
    s.camera = frontCamera();
    s.background.colour = {0, 0, 1};
    qv::SnapshotMaterial m = plainMaterial({0.8f, 0.2f, 0.1f});
    m.colour.opacity = 0.75f;
    m.colour.reflection = {0.5f, 0.25f, 0};
    m.colour.highlight = 0.5f;
    m.colour.emission = {0.4f, 0, 0};
    s.materials.push_back(m);
    qv::SnapshotMesh mesh;
    mesh.name = QStringLiteral("roof");
    mesh.positions = {{1000, 2000, 3000}, {0, 0, 0}, {1500, -250, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.triangles.push_back({{0, 1, 2}, 0});
    s.meshes.push_back(mesh);
    return s;
}

} // namespace

TEST(PovSceneTest, OneTriangleHasItsCornersInMetresWithYAndZSwapped)
{
    const QString scene = sceneOf(oneTriangle());
    // (1500, -250, 0) mm becomes <1.5, 0, -0.25>. The leading 3 is the count that mesh2 expects
    // before the list.
    EXPECT_EQ(block(scene, QStringLiteral("vertex_vectors")), QStringLiteral("3, <1, 3, 2>, <0, 0, 0>, <1.5, 0, -0.25>"));
    // Normals are swapped but not scaled, so they keep unit length.
    EXPECT_EQ(block(scene, QStringLiteral("normal_vectors")), QStringLiteral("3, <0, 1, 0>, <0, 1, 0>, <0, 1, 0>"));
    // After the count come the corner indices in their snapshot order, then the index into this
    // mesh's own texture_list.
    EXPECT_EQ(block(scene, QStringLiteral("face_indices")), QStringLiteral("1, <0, 1, 2>, 0"));
    EXPECT_FALSE(scene.contains(QStringLiteral("uv_vectors")));
    EXPECT_TRUE(scene.contains(QStringLiteral("// part \"roof\"\nmesh2 {")));
}

TEST(PovSceneTest, ColourOpacityAndFinishComeFromTheColourRecord)
{
    const QString scene = sceneOf(oneTriangle());
    // The fourth srgbt number is transmission, 1 - 0.75 = 0.25. Emission is written relative to
    // the colour: 0.4 / 0.8 = 0.5 in red. The reflection colour set in oneTriangle gives no
    // reflection statement here; the next test gets one with type 1 and a reflectivity.
    EXPECT_EQ(block(scene, QStringLiteral("texture_list")),
              QStringLiteral("1\n    texture { pigment { color srgbt <0.8, 0.2, 0.1, 0.25> } "
                             "finish { ambient rgb <1, 1, 1> diffuse 1 specular 0.5 roughness 0.01550388 "
                             "emission rgb <0.5, 0, 0> } }"));
    EXPECT_TRUE(scene.contains(QStringLiteral("background { color srgb <0, 0, 1> }")));
}

TEST(PovSceneTest, AmbientLevelAndMirrorReflection)
{
    qv::RaytraceSnapshot s = oneTriangle();
    qv::ColourRecord &c = s.materials[0].colour;
    // Clears what oneTriangle set, so the expected finish has no specular or emission part.
    c = {};
    c.colour = {0.5f, 0.5f, 0.2f};
    c.ambient = {0.25f, 0.5f, 0.4f}; // beyond the colour: capped at the colour itself
    c.type = 1;
    c.reflectivity = 0.6f;
    // Ambient is a ratio to the colour, channel by channel: 0.25 / 0.5 = 0.5, 0.5 / 0.5 = 1, and
    // 0.4 / 0.2 = 2 is cut to 1.
    EXPECT_TRUE(sceneOf(s).contains(QStringLiteral(
        "pigment { color srgbt <0.5, 0.5, 0.2, 0> } finish { ambient rgb <0.5, 1, 1> diffuse 1 reflection { 0.6 } }")));
}

TEST(PovSceneTest, CameraKeepsTheVerticalAngleAtTheRendersAspect)
{
    qv::RaytraceSnapshot s = oneTriangle();
    s.camera.eye = {1000, -5000, 1500};
    s.camera.target = {0, 0, 1000};
    s.camera.fovY = 60;
    s.camera.aspect = 4.f / 3; // written for another pane: not what the render uses
    struct Row {
        int width, height;
        QString right, angle;
    };
    // The written angle is the horizontal one, 2 * atan(aspect * tan(fovY / 2)). At 64 x 64 it
    // equals fovY, 60; at 128 x 64 it is 2 * atan(2 * tan 30°) = 98.21321. Writing fovY unchanged
    // would pass the first row and fail the second.
    for (const Row &row : {Row{64, 64, QStringLiteral("1"), QStringLiteral("60")},
                           Row{128, 64, QStringLiteral("2"), QStringLiteral("98.21321")}}) {
        SCOPED_TRACE(row.width);
        const QString camera = block(sceneOf(s, row.width, row.height), QStringLiteral("camera"));
        EXPECT_EQ(camera, QStringLiteral("perspective\n  location <1, 1.5, -5>\n  right x*%1\n  up y\n"
                                         "  sky <0, 1, 0>\n  angle %2\n  look_at <0, 1, 0>")
                              .arg(row.right, row.angle));
    }
    // A square picture has the same angle both ways; the tolerance leaves room for rounding in the
    // trigonometry.
    EXPECT_NEAR(povHorizontalAngle(45, 1), 45, 1e-9);
}

TEST(PovSceneTest, SkyFollowsATurnedUpAndAvoidsTheLineOfSight)
{
    qv::RaytraceSnapshot s = oneTriangle();
    // X is untouched by the axis swap, so this up vector appears unchanged.
    s.camera.up = {1, 0, 0};
    EXPECT_TRUE(block(sceneOf(s), QStringLiteral("camera")).contains(QStringLiteral("sky <1, 0, 0>")));
    // frontCamera looks along +Y, and an up vector parallel to that cannot fix the roll of the
    // picture. Written as it stands it would read <0, 0, 1>; the fallback Z up reads <0, 1, 0>.
    s.camera.up = {0, 1, 0}; // along the line of sight: Z up instead
    EXPECT_TRUE(block(sceneOf(s), QStringLiteral("camera")).contains(QStringLiteral("sky <0, 1, 0>")));
}

TEST(PovSceneTest, BackgroundPictureFacesTheCameraBeyondTheScene)
{
    qv::RaytraceSnapshot s; // no parts: the scene is 10 m about the target
    s.camera = frontCamera(90);
    s.background.picture = QStringLiteral("/pictures/sky.jpg");
    PovSceneOptions options{200, 100, {}, QStringLiteral("background.png"), QSize(100, 100)};
    // 16 m ahead the view is 64 m x 32 m; the square picture, fitted, takes its middle half.
    const QString fitted = QString::fromUtf8(povScene(s, options));
    // The eye is at z = -5, so 16 m ahead is z = 11. At 90 degrees the view there is 2 * 16 * tan
    // 45° = 32 m high, which limits the square to 32 m each way and puts its corners at 16.
    EXPECT_EQ(block(fitted, QStringLiteral("vertex_vectors")),
              QStringLiteral("4, <-16, 16, 11>, <16, 16, 11>, <16, -16, 11>, <-16, -16, 11>"));
    // The corners run clockwise from the top left, and v = 1 is the picture's top edge, so it
    // stands upright.
    EXPECT_EQ(block(fitted, QStringLiteral("uv_vectors")), QStringLiteral("4, <0, 1>, <1, 1>, <1, 0>, <0, 0>"));
    // With emission alone the scene's lights do not change the picture's colours, and `once` keeps
    // it from tiling. The file name comes from the options, not from the snapshot's path.
    EXPECT_TRUE(fitted.contains(QStringLiteral("image_map { png \"background.png\" once interpolate 2 } } "
                                               "finish { ambient 0 diffuse 0 emission 1 }")));
    // Otherwise the backdrop could block light or appear in mirroring parts.
    EXPECT_TRUE(fitted.contains(QStringLiteral("no_shadow no_reflection")));
    // At its size: 100 pixels of 200 across, 100 of 100 down.
    s.background.fit = 0;
    // 50 of 200 pixels take 16 of the 64 m across, and 20 of 100 take 6.4 of the 32 m down, so the
    // corners lie at 8 and 3.2.
    options.backgroundSize = QSize(50, 20);
    EXPECT_EQ(block(QString::fromUtf8(povScene(s, options)), QStringLiteral("vertex_vectors")),
              QStringLiteral("4, <-8, 3.2, 11>, <8, 3.2, 11>, <8, -3.2, 11>, <-8, -3.2, 11>"));
    // An empty file name leaves the backdrop out although the snapshot still names a picture. With
    // no parts in this snapshot, no mesh2 remains.
    options.backgroundFile.clear();
    EXPECT_FALSE(QString::fromUtf8(povScene(s, options)).contains(QStringLiteral("mesh2")));
}

TEST(PovSceneTest, ACameraOnItsTargetAndALightWithoutDirectionStayUsable)
{
    qv::RaytraceSnapshot s = oneTriangle();
    // With eye and target equal there is no line of sight, so the look_at point is moved 1 mm
    // along the snapshot's +Y, which is z in the scene text.
    s.camera.eye = s.camera.target = {1000, 0, 0};
    qv::SnapshotLight spot;
    spot.type = qv::LightType::Spot;
    // A zero vector cannot be normalised; the spot points straight down instead, at a spot 1 m
    // below the light.
    spot.direction = {0, 0, 0};
    spot.spotAngle = 10;
    s.lights = {spot};
    const QString scene = sceneOf(s);
    EXPECT_TRUE(block(scene, QStringLiteral("camera")).endsWith(QStringLiteral("look_at <1, 0, 0.001>")));
    EXPECT_TRUE(scene.contains(QStringLiteral("tightness 0 point_at <0, -1, 0> }")));
}

TEST(PovSceneTest, EachKindOfLight)
{
    qv::RaytraceSnapshot s = oneTriangle();
    s.meshes[0].positions = {{-1000, -1000, 0}, {1000, 1000, 0}, {1000, -1000, 2000}}; // centre (0, 0, 1000)
    qv::SnapshotLight point;
    point.type = qv::LightType::Point;
    point.position = {1000, 2000, 3000};
    point.ambient = 0.25f;
    // Being a copy of `point`, the spot stands at the same <1, 3, 2>.
    qv::SnapshotLight spot = point;
    spot.type = qv::LightType::Spot;
    spot.colour = {0.5f, 0.5f, 0.5f};
    spot.direction = {0, 0, -1};
    spot.spotAngle = 30;
    spot.ambient = 0.5f;
    qv::SnapshotLight parallel;
    parallel.type = qv::LightType::Parallel;
    // A parallel light is placed against its direction, seen from the scene's centre. The centre
    // is 1 m up and the light 10 + 2 * sqrt(3) = 13.4641 m above it, which gives the 14.4641
    // expected below.
    parallel.direction = {0, 0, -1};
    // Only the colour differs from `point`, so black alone is what removes this light.
    qv::SnapshotLight off = point;
    off.colour = {0, 0, 0};
    s.lights = {point, spot, parallel, off};
    const QString scene = sceneOf(s);
    EXPECT_TRUE(scene.contains(QStringLiteral("light_source { <1, 3, 2> color srgb <1, 1, 1> }\n")));
    // The spot aims at a point 1 m along its direction, from <1, 3, 2> down to <1, 2, 2>. The
    // radius, 27, is nine tenths of the falloff angle, 30, and the light fades between the two.
    EXPECT_TRUE(scene.contains(QStringLiteral("light_source { <1, 3, 2> color srgb <0.5, 0.5, 0.5> spotlight "
                                              "radius 27 falloff 30 tightness 0 point_at <1, 2, 2> }\n")));
    // From above the scene (radius sqrt(3) m), pointing at its centre.
    EXPECT_TRUE(scene.contains(QStringLiteral(
        "light_source { <0, 14.4641, 0> color srgb <1, 1, 1> parallel point_at <0, 1, 0> }\n")));
    EXPECT_EQ(scene.count(QStringLiteral("light_source")), 3); // a black light gives nothing
    EXPECT_TRUE(scene.contains(QStringLiteral("ambient_light srgb <0.5, 0.5, 0.5>")));
}

TEST(PovSceneTest, NamesAreEscaped)
{
    // Quotes and backslashes gain a backslash, while the newline is dropped, so the result stays
    // on one line.
    EXPECT_EQ(povString(QStringLiteral("a\"b\\c\nd")), QByteArray("\"a\\\"b\\\\cd\""));
    EXPECT_EQ(povString(QStringLiteral("屋根")), QByteArray("\"") + QStringLiteral("屋根").toUtf8() + '"');
    qv::RaytraceSnapshot s = oneTriangle();
    // Names are written into // comments. A raw newline would end the comment and let the rest of
    // the name be read as scene code, here as a second mesh2; the count at the end of the test
    // would then be 2.
    s.meshes[0].name = QStringLiteral("wall \"north\"\nmesh2 {");
    s.lights.push_back({});
    s.lights.back().name = QStringLiteral("lamp\r\n}");
    const QString scene = sceneOf(s);
    EXPECT_TRUE(scene.contains(QStringLiteral("// part \"wall \\\"north\\\"mesh2 {\"\nmesh2 {\n")));
    EXPECT_TRUE(scene.contains(QStringLiteral("// light \"lamp}\"\n")));
    EXPECT_EQ(scene.count(QStringLiteral("\nmesh2 {")), 1);
}

TEST(PovSceneTest, TexturedMaterialsLayTheirPictureByUv)
{
    qv::RaytraceSnapshot s = oneTriangle();
    // Material 0 is used by no triangle in this test. Materials 1 and 2 share a picture and differ
    // in textureFlags.
    s.materials.push_back(plainMaterial({0, 1, 0}));
    s.materials[1].texture = QStringLiteral("/pictures/brick.bmp");
    s.materials.push_back(s.materials[1]);
    s.materials[2].textureFlags = 0; // not lit
    // This reference must not be used after the push_back on s.meshes below, which may move the
    // meshes; `bare` is copied from it before that.
    qv::SnapshotMesh &mesh = s.meshes[0];
    mesh.uvs = {{0, 0}, {1, 0}, {0.5f, 2}};
    mesh.triangles = {{{0, 1, 2}, 1}, {{2, 1, 0}, 2}, {{0, 2, 1}, 1}};
    qv::SnapshotMesh bare = mesh;
    bare.name = QStringLiteral("bare");
    bare.uvs.clear();
    s.meshes.push_back(bare);
    const QString scene = sceneOf(s, 64, 48, {{}, QStringLiteral("texture0.png"), QStringLiteral("texture0.png")});
    EXPECT_EQ(block(scene, QStringLiteral("uv_vectors")), QStringLiteral("3, <0, 0>, <1, 0>, <0.5, 2>"));
    // Only the materials this part uses are listed, so materials 1 and 2 become entries 0 and 1.
    // The unlit one swaps ambient and diffuse for emission 1, which shows the picture as it is.
    EXPECT_EQ(block(scene, QStringLiteral("texture_list")),
              QStringLiteral("2\n"
                             "    texture { uv_mapping pigment { image_map { png \"texture0.png\" interpolate 2 } } "
                             "finish { ambient rgb <1, 1, 1> diffuse 1 } }\n"
                             "    texture { uv_mapping pigment { image_map { png \"texture0.png\" interpolate 2 } } "
                             "finish { ambient 0 diffuse 0 emission 1 } }"));
    // Materials 1, 2, 1 are renumbered 0, 1, 0 to match the part's texture_list.
    EXPECT_EQ(block(scene, QStringLiteral("face_indices")), QStringLiteral("3, <0, 1, 2>, 0, <2, 1, 0>, 1, <0, 2, 1>, 0"));
    // A part without texture coordinates shows the plain colour.
    const QString bareMesh = scene.mid(scene.indexOf(QStringLiteral("// part \"bare\"")));
    // block returns the first match, which in the whole scene belongs to the textured part, hence
    // the search in the text cut at "bare".
    EXPECT_TRUE(block(bareMesh, QStringLiteral("texture_list")).contains(QStringLiteral("color srgbt <0, 1, 0, 0>")));
    EXPECT_FALSE(bareMesh.contains(QStringLiteral("image_map")));
}

TEST(PovSceneTest, UnusableTrianglesAndEmptyPartsAreLeftOut)
{
    qv::RaytraceSnapshot s = oneTriangle();
    qv::SnapshotMesh &mesh = s.meshes[0];
    mesh.positions.push_back({1000, 2000, 3000}); // the same point as the first corner
    mesh.normals.push_back({0, 0, 0});            // unusable: the part goes without normals
    // In turn: corners 0 and 3 coincide, so there is no area; corner 7 does not exist; material 5
    // does not exist; and the last one is sound, the only triangle to survive.
    mesh.triangles = {{{0, 1, 3}, 0}, {{0, 1, 7}, 0}, {{0, 1, 2}, 5}, {{2, 1, 0}, 0}};
    // The three corners lie on one line, so the part loses its only triangle and is not written at
    // all, its comment line included.
    qv::SnapshotMesh empty = triangleMesh(QStringLiteral("flat"), {{{0, 0}, {1, 1}, {2, 2}}});
    s.meshes.push_back(empty);
    const QString scene = sceneOf(s);
    EXPECT_EQ(block(scene, QStringLiteral("face_indices")), QStringLiteral("1, <2, 1, 0>, 0"));
    // The zero normal belongs to corner 3, which the surviving triangle does not use, yet the
    // whole list goes.
    EXPECT_FALSE(scene.contains(QStringLiteral("normal_vectors")));
    EXPECT_FALSE(scene.contains(QStringLiteral("\"flat\"")));
    EXPECT_EQ(scene.count(QStringLiteral("mesh2")), 1);
}

TEST(PovTexturesTest, PicturesAreCopiedOrConvertedIntoTheWorkFolder)
{
    QTemporaryDir pictures, work;
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString bmp = pictures.filePath(QStringLiteral("brick.bmp"));
    const QString jpeg = pictures.filePath(QStringLiteral("wood.JPG"));
    ASSERT_TRUE(red.save(bmp, "BMP"));
    ASSERT_TRUE(red.save(jpeg, "JPEG"));
    qv::RaytraceSnapshot s;
    // The same picture twice, one material without a picture, and one whose file does not exist.
    for (const QString &texture : {bmp, QString(), jpeg, bmp, pictures.filePath(QStringLiteral("gone.png"))}) {
        s.materials.push_back(plainMaterial({1, 1, 1}));
        s.materials.back().texture = texture;
    }
    const PovTextures textures = preparePovTextures(s, work.path());
    // There is one entry per material, but files are numbered by distinct picture: the second
    // brick reuses texture0.png and the wood becomes texture1.jpg. The BMP turns into a PNG, while
    // the JPEG keeps its format.
    EXPECT_EQ(textures.files, (std::vector<QString>{QStringLiteral("texture0.png"), {}, QStringLiteral("texture1.jpg"),
                                                    QStringLiteral("texture0.png"), {}}));
    // Only the missing file is a problem; a material without a picture is not.
    EXPECT_EQ(textures.problems.size(), 1);
    QImageReader converted(work.filePath(QStringLiteral("texture0.png")));
    EXPECT_EQ(converted.format(), QByteArray("png"));
    EXPECT_EQ(converted.size(), QSize(4, 2));
    EXPECT_EQ(QImageReader(work.filePath(QStringLiteral("texture1.jpg"))).format(), QByteArray("jpeg"));
}

TEST(RenderArgumentsTest, TheCommandLineTheProgramPasses)
{
    QString error;
    // The path is one element of the list, so its space needs no quoting.
    EXPECT_EQ(parseRenderArguments({QStringLiteral("/tmp/a b.qrb"), QStringLiteral("-w"), QStringLiteral("800"),
                                    QStringLiteral("-h"), QStringLiteral("600")},
                                   &error),
              (RenderRequest{QStringLiteral("/tmp/a b.qrb"), 800, 600}));
    // The file may stand between the options, height may come before width, and the error pointer
    // may be left out.
    EXPECT_EQ(parseRenderArguments({QStringLiteral("-h"), QStringLiteral("1"), QStringLiteral("x.qrb"),
                                    QStringLiteral("-w"), QStringLiteral("2")}),
              (RenderRequest{QStringLiteral("x.qrb"), 2, 1}));
}

TEST(RenderArgumentsTest, BadCommandLinesAreRefused)
{
    // Each row is refused with one message. The token after -w or -h is taken as its value even if
    // it begins with a dash, as with "-3". A second file or an unknown option is reported ahead of
    // the missing sizes.
    const std::vector<std::pair<QStringList, QString>> rows = {
        {{}, QStringLiteral("no snapshot file given")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-w"), QStringLiteral("8")}, QStringLiteral("no height given (-h)")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-h"), QStringLiteral("8")}, QStringLiteral("no width given (-w)")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-w")}, QStringLiteral("-w needs a number")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-w"), QStringLiteral("0"), QStringLiteral("-h"), QStringLiteral("8")},
         QStringLiteral("-w wants a whole number from 1 to 32767, not \"0\"")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-w"), QStringLiteral("8"), QStringLiteral("-h"), QStringLiteral("2.5")},
         QStringLiteral("-h wants a whole number from 1 to 32767, not \"2.5\"")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-h"), QStringLiteral("-3"), QStringLiteral("-w"), QStringLiteral("8")},
         QStringLiteral("-h wants a whole number from 1 to 32767, not \"-3\"")},
        {{QStringLiteral("a.qrb"), QStringLiteral("b.qrb")}, QStringLiteral("more than one file: \"b.qrb\"")},
        {{QStringLiteral("a.qrb"), QStringLiteral("-x")}, QStringLiteral("unknown option \"-x\"")},
    };
    for (const auto &[arguments, message] : rows) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QString error;
        EXPECT_FALSE(parseRenderArguments(arguments, &error));
        EXPECT_EQ(error, message);
    }
}
