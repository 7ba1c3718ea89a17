// The sample house's table: the table in the source tree becomes a scene
// whose storeys are offered as layers; each kind of row reaches the engine
// as the table's head tells (textures in tiles of their true size, glass,
// roofs, fences, round shapes, walk paths); faulty rows are named.

#include "samplegen/house_scene.h"
#include "samplegen/sample_house.h"

#include "scene/scene.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace {

// Runs a table through both stages, parsing and then scene building. A failure in either is
// recorded with its error text and comes back as null. It uses EXPECT because gtest's ASSERT
// macros return without a value and so cannot stand in a function that returns one. The caller
// therefore has to check the pointer itself before using the scene.
std::unique_ptr<qv::Scene> built(const char *table)
{
    QString error;
    const auto house = samplegen::HouseOfTable(QByteArray(table), &error);
    EXPECT_TRUE(house) << error.toStdString();
    // The EXPECT above records a failure but does not stop the function, so this return keeps the
    // next line from dereferencing an empty house.
    if (!house)
        return nullptr;
    auto scene = samplegen::BuildHouseScene(*house, &error);
    EXPECT_TRUE(scene) << error.toStdString();
    // Only the scene is moved out of the build result; whatever else the result holds ends with
    // this function.
    return scene ? std::move(scene->scene) : nullptr;
}

/// The group of the part named `name`, anywhere in the scene.
const qv::Model *groupOf(const qv::Scene &scene, const QString &name)
{
    // Parts are walked by index until a negative one ends the list, and the first match wins. A
    // table used with this lookup should therefore give the part it asks for a name of its own.
    // Several checks dereference the result directly, so the name they pass must be one their
    // table holds.
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (scene.part(p)->name == name)
            return scene.model(scene.part(p)->model);
    return nullptr;
}

// Turns a texture index into the file name the tests compare. When the scene has no texture for
// the index the result is an empty string, so a comparison with an expected path fails with a
// readable message instead of reading through null.
QString fileOf(const qv::Scene &scene, int texture)
{
    const qv::Texture *t = scene.textures().get(texture);
    return t ? t->fileName : QString();
}

/// How far the texture coordinates of the triangles facing `normal` reach,
/// across (x) and down (y).
qv::Vec2 uvSpan(const qv::Shape &shape, qv::Vec3 normal)
{
    // The placed mesh has the shape's own placement applied, so normals are compared in the axes
    // of the part and not in those of the unturned shape. A wall laid along Y can thus be asked
    // for its west side. Positions, normals and texture coordinates are read as parallel arrays,
    // one entry per vertex.
    const qv::Mesh mesh = shape.placedMesh();
    // The limits start reversed so that the first matching vertex replaces them. If no vertex
    // faces the wanted way, the spans come out near -2e9 and the caller's EXPECT_NEAR fails, so a
    // missing face cannot pass unnoticed.
    float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // The dot product is the cosine of the angle between the two, so 0.99 lets through normals
        // within about 8 degrees. Only the mesh's normal is normalized here; the caller must pass
        // a unit vector.
        if (qv::dot(qv::normalized(mesh.normals[i]), normal) < 0.99f)
            continue;
        u0 = std::min(u0, mesh.uvs[i].x);
        u1 = std::max(u1, mesh.uvs[i].x);
        v0 = std::min(v0, mesh.uvs[i].y);
        v1 = std::max(v1, mesh.uvs[i].y);
    }
    // The result is a width and a height in tiles, whatever the offset of the picture on the face.
    // A face 2 m wide in tiles of 0.5 m spans 4.
    return {u1 - u0, v1 - v0};
}

TEST(SampleHouse, TheTableBuildsAHouseWithItsStoreysListed)
{
    QFile table(QStringLiteral(SAMPLE_HOUSE_TABLE));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QString error;
    const auto house = samplegen::HouseOfTable(table.readAll(), &error);
    ASSERT_TRUE(house) << error.toStdString();
    // This local hides the helper of the same name. The test keeps the whole build result alive,
    // because the scene is read through it down to the end.
    const auto built = samplegen::BuildHouseScene(*house, &error);
    ASSERT_TRUE(built) << error.toStdString();

    QStringList listed, others;
    // Part 0 is the root, so its direct children are the top-level parts. Deeper parts are not
    // visited, and a listed part further down would not show up here.
    for (int part : built->scene->part(0)->children) {
        const qv::Part *p = built->scene->part(part);
        (p->layerListed ? listed : others) << p->name;
        // A part counts as filled when it has a model of its own (index 0 or above) or at least
        // one child; a group that only holds others passes by the second condition.
        EXPECT_TRUE(p->model >= 0 || !p->children.empty()) << "every part holds something to show";
    }
    // The comparison is sensitive to order as well as content: the storeys have to come from the
    // foundation up to the roof, in the order of the root's children. Renaming, adding or moving a
    // listed part in the table means changing this list too.
    EXPECT_EQ(listed, (QStringList{"基礎", "1階外壁", "1階インテリア", "2階外壁", "2階インテリア", "2階屋根"}));
    EXPECT_EQ(others, QStringList{"物置"});
}

// One case of the table-driven test. The label becomes part of the gtest name, so it must be
// unique and made of letters, digits or underscores. The check receives a scene that has already
// been built successfully.
struct GoodRows {
    const char *label;
    const char *table;
    std::function<void(const qv::Scene &)> check;
};
// gtest finds this overload by argument-dependent lookup and prints the label for a parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const GoodRows &r, std::ostream *os) { *os << r.label; }

class SampleHouseRows : public testing::TestWithParam<GoodRows> {};

TEST_P(SampleHouseRows, ReachTheEngineAsTheTableSays)
{
    const auto scene = built(GetParam().table);
    // Needed before the dereference below, since the helper reports its failure and then returns
    // null. An ASSERT inside a check leaves only that lambda, which is harmless here because
    // nothing follows the call.
    ASSERT_TRUE(scene);
    GetParam().check(*scene);
}

// Columns are separated by tabs: name, layer, location, size, shape, colour and an optional
// seventh with the parameters, themselves separated by spaces. A dash leaves a column unset.
// Lengths are in metres in the table and in millimetres in the engine, hence the factor of 1000 in
// the expected values. Key rows put a viewing direction in the size column, and a direction is not
// scaled.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SampleHouseRows,
    testing::Values(
        GoodRows{"TexturesLieInTilesOfTheirTrueSize",
                 "brick\t-\t-\t-\ttexture\t0.6 0.3 0.2\tfile=t/brick.bmp recipe=brick accent=0.9,0.9,0.8 tile=0.5,0.25\n"
                 "box\t-\t0 0 0.5\t2 1 1\tcuboid\t1 1 1\ttexture=brick\n",
                 [](const qv::Scene &s) {
                     const qv::Shape &box = groupOf(s, "box")->shapes.at(0);
                     EXPECT_EQ(fileOf(s, box.texture), "t/brick.bmp");
                     ASSERT_TRUE(box.hasTextureMapping());
                     // 2 m by 1 m in tiles of 0.5 m by 0.25 m.
                     const qv::Vec2 front = uvSpan(box, {0, -1, 0});
                     EXPECT_NEAR(front.x, 4, 1e-3);
                     EXPECT_NEAR(front.y, 4, 1e-3);
                     EXPECT_NEAR(uvSpan(box, {0, 0, 1}).x, 4, 1e-3) << "the top as well";
                 }},
        GoodRows{"AWallsSidesTakeTheirOwnPictures",
                 // The wall runs along Y: its back faces west.
                 "brick\t-\t-\t-\ttexture\t0.6 0.3 0.2\tfile=t/brick.bmp recipe=brick accent=0.9,0.9,0.8 tile=0.5,0.25\n"
                 "plaster\t-\t-\t-\ttexture\t0.9 0.9 0.9\tfile=t/plaster.bmp recipe=plaster accent=0.8,0.8,0.8 tile=2,2 side=64\n"
                 "wall\t-\t0 0 1.25\t3 0.1 2.5\twall\t1 1 1\talong=y window=1,1,1,1 texture=brick back=plaster\n",
                 [](const qv::Scene &s) {
                     const qv::Shape &wall = groupOf(s, "wall")->shapes.at(0);
                     EXPECT_EQ(fileOf(s, wall.texture), "t/brick.bmp");
                     ASSERT_GE(wall.faces.size(), 2u);
                     // An index of -1 means the face has no texture of its own and falls back to
                     // the shape's. Face 0 is the front and face 1 the back, so only the back
                     // needs an entry for the plaster.
                     EXPECT_EQ(wall.faces[0].texture, -1) << "the front shows the wall's picture";
                     EXPECT_EQ(fileOf(s, wall.faces[1].texture), "t/plaster.bmp");
                     ASSERT_TRUE(wall.hasTextureMapping());
                     // The wall is 3 m long and the plaster tile 2 m wide, giving 1.5 repeats,
                     // while the 0.5 m brick tile gives 6 on the other side. The two results
                     // differ, so swapped faces or one tile size used for both would be caught.
                     // The window does not shorten the span, as the wall still reaches its outer
                     // edges.
                     EXPECT_NEAR(uvSpan(wall, {-1, 0, 0}).x, 3.0 / 2, 1e-3) << "plaster across the west side";
                     EXPECT_NEAR(uvSpan(wall, {1, 0, 0}).x, 3.0 / 0.5, 1e-3) << "bricks across the east side";
                 }},
        GoodRows{"GlassIsAColourOfItsOwn",
                 "glass\t-\t0 0 1\t1 0.02 1\tcuboid\t0.7 0.8 0.9\topacity=0.3\n"
                 "frame\t-\t0 0 0\t1 0.1 0.05\tcuboid\t0.7 0.8 0.9\n",
                 [](const qv::Scene &s) {
                     // Both rows have the same red, green and blue and differ only in opacity. If
                     // colours were shared by those three numbers alone, the two shapes would end
                     // up with one entry and one of the opacity checks below would fail.
                     const qv::Colour *glass = s.colours().get(groupOf(s, "glass")->shapes.at(0).colour);
                     const qv::Colour *frame = s.colours().get(groupOf(s, "frame")->shapes.at(0).colour);
                     ASSERT_TRUE(glass && frame);
                     EXPECT_FLOAT_EQ(glass->record.opacity, 0.3f);
                     EXPECT_FLOAT_EQ(frame->record.opacity, 1.0f);
                 }},
        GoodRows{"RoofsRiseToTheirRidges",
                 "hip\t-\t0 0 0\t10 8 2\troof\t1 0 0\tridge=0.2\n"
                 "gable\t-\t0 0 5\t10 8 2\troof\t1 0 0\ttype=gable along=y\n",
                 [](const qv::Scene &s) {
                     // get_if gives null when the shape holds parameters of another kind, so the
                     // ASSERT below checks the kind of shape as well as guarding the reads after
                     // it.
                     const auto *hip = std::get_if<qv::RoofParams>(&groupOf(s, "hip")->shapes.at(0).params());
                     const auto *gable = std::get_if<qv::RoofParams>(&groupOf(s, "gable")->shapes.at(0).params());
                     ASSERT_TRUE(hip && gable);
                     // The hip row gives no type, so this also fixes hip as the default.
                     EXPECT_EQ(hip->roofType, qv::kHipRoof);
                     EXPECT_FLOAT_EQ(hip->xFraction, 0.2f);
                     EXPECT_EQ(gable->roofType, qv::kGableRoof);
                     EXPECT_EQ(gable->direction, 1);
                 }},
        GoodRows{"AFenceStandsOnPostsAtItsEnds",
                 "fence\t-\t0 0 0.5\t4 0.1 1\tfence\t1 1 1\talong=y posts=1 boards=2\n",
                 [](const qv::Scene &s) {
                     const qv::Model *fence = groupOf(s, "fence");
                     qv::Aabb box;
                     std::vector<float> posts;
                     int boards = 0;
                     for (const qv::Shape &shape : fence->shapes) {
                         box.add(shape.placedMesh().bounds());
                         const qv::Vec3 size = shape.offset.size;
                         // The fence is told apart by size alone: a shape of the full height of
                         // 1000 mm is a post, and one 4000 mm long in Y is a board. A shape that
                         // is neither is left uncounted, though it still widens the bounding box.
                         if (std::abs(size.z - 1000) < 1e-3f)
                             posts.push_back(shape.offset.location.y);
                         else
                             boards += std::abs(size.y - 4000) < 1e-3f;
                     }
                     // The row's location is the middle of the fence, so its 4 m reach from -2000
                     // to 2000. The sizes are given as length, depth and height; along=y turns the
                     // length into Y and leaves the 100 mm depth in X.
                     EXPECT_NEAR(box.min.y, -2000, 1e-2);
                     EXPECT_NEAR(box.max.y, 2000, 1e-2);
                     EXPECT_NEAR(box.extent().x, 100, 1e-2);
                     EXPECT_NEAR(box.extent().z, 1000, 1e-2);
                     // Sorting makes front and back the outermost posts and neighbours adjacent,
                     // so the checks do not depend on the order in which the shapes were made.
                     std::sort(posts.begin(), posts.end());
                     ASSERT_GE(posts.size(), 2u);
                     // The end posts stand flush with the fence's ends: a post 100 mm deep has its
                     // centre 50 mm in, at -2000 + 50 = -1950.
                     EXPECT_NEAR(posts.front(), -1950, 1e-2);
                     EXPECT_NEAR(posts.back(), 1950, 1e-2);
                     // posts=1 is tested as the greatest distance between posts, not as a count.
                     // The end posts are 3900 mm apart, so at least four gaps are needed to keep
                     // within 1000 mm.
                     for (std::size_t i = 1; i < posts.size(); ++i)
                         EXPECT_LE(posts[i] - posts[i - 1], 1000 + 1e-2);
                     EXPECT_EQ(boards, 2) << "boards along the whole fence";
                 }},
        GoodRows{"KeysOfOneNameAreOnePathsInTheirOrder",
                 // Two paths, their rows interleaved: each keeps its own keys in row order.
                 "box\t-\t0 0 0.5\t1 1 1\tcuboid\t1 1 1\n"
                 "tour\t-\t0 -3 1.5\t0 1 0\tkey\t-\ttime=2.5\n"
                 "peek\t-\t5 5 1.5\t-1 0 0\tkey\t-\n"
                 "tour\t-\t2 0 1.5\t-1 0 0\tkey\t-\tangle=45 time=1.5\n"
                 "tour\t-\t0 3 1.5\t0 -1 0\tkey\t-\ttime=7\n",
                 [](const qv::Scene &s) {
                     // Paths are numbered by the first row that names them, so tour is 0 and peek
                     // is 1 although their rows alternate. The box row matters too: keys are no
                     // parts, and a table without a part is refused.
                     ASSERT_EQ(s.walkPaths().count(), 2);
                     const qv::WalkPath &tour = *s.walkPaths().get(0);
                     EXPECT_EQ(tour.name(), "tour");
                     ASSERT_EQ(tour.keyCount(), 3);
                     EXPECT_EQ(tour.key(1)->view.eye, (qv::Vec3{2000, 0, 1500})) << "metres become millimetres";
                     EXPECT_EQ(tour.key(1)->view.direction, (qv::Vec3{-1, 0, 0}));
                     EXPECT_FLOAT_EQ(tour.key(1)->view.fieldOfView, 45);
                     EXPECT_FLOAT_EQ(tour.key(0)->view.fieldOfView, 60);
                     EXPECT_TRUE(tour.key(1)->view.name.isEmpty()) << "only the first key names the path";
                     // A key's time is that of the leg leaving it, so the total is 2.5 + 1.5 = 4
                     // and the 7 on the last key is not counted.
                     EXPECT_DOUBLE_EQ(tour.totalTime(), 4.0) << "the last key's time ends nothing";
                     const qv::WalkPath &peek = *s.walkPaths().get(1);
                     EXPECT_EQ(peek.name(), "peek");
                     EXPECT_EQ(peek.keyCount(), 1);
                 }},
        GoodRows{"PartsCarryTheirActionsEndPoseAndTiming",
                 "door\t-\t1 0 0\t-\tgroup\t-\taction=2 turn=0,0,-90 seconds=1.5\n"
                 "door/leaf\t-\t0.45 0 1\t0.9 0.04 2\tcuboid\t1 1 1\n"
                 "drawer\t-\t0 2 0.5\t0.5 0.5 0.2\tcuboid\t1 1 1\taction=3 slide=0,-0.4,0 seconds=0.6 repeat=2\n",
                 [](const qv::Scene &s) {
                     // The door row is a group without a shape, yet it has a model, because the
                     // action is stored there. The leaf is a separate part below it, named by its
                     // path.
                     const qv::Model *door = groupOf(s, "door");
                     ASSERT_TRUE(door && door->action);
                     EXPECT_EQ(door->action->type, 2);
                     // Without repeat= the action runs once; the drawer below sets 2.
                     EXPECT_EQ(door->action->loops, 1);
                     // An action from the table has two keys: the rest pose, and the end pose
                     // reached after the row's seconds.
                     ASSERT_EQ(door->action->keyCount(), 2);
                     EXPECT_EQ(door->action->keys()[0].pose, qv::Offset{}) << "it starts where the part stands";
                     EXPECT_FLOAT_EQ(door->action->keys()[1].time, 1.5f);
                     EXPECT_EQ(door->action->keys()[1].pose.rotation, (qv::Vec3{0, 0, -90}));
                     const qv::Model *drawer = groupOf(s, "drawer");
                     ASSERT_TRUE(drawer && drawer->action);
                     EXPECT_EQ(drawer->action->type, 3);
                     EXPECT_EQ(drawer->action->loops, 2);
                     // A slide is scaled like a location, -0.4 m to -400 mm, whereas the door's
                     // turn stays in degrees.
                     EXPECT_EQ(drawer->action->keys()[1].pose.location, (qv::Vec3{0, -400, 0})) << "metres";
                 }},
        GoodRows{"RoundShapesKeepFewSides",
                 "cone\t-\t0 0 1\t1 1 2\tcylinder\t0 0.5 0\tdivisions=8 top=0\n"
                 "ball\t-\t0 0 3\t1 1 1\tsphere\t0 0.5 0\tdivisions=6\n",
                 [](const qv::Scene &s) {
                     const auto *cone = std::get_if<qv::CylinderParams>(&groupOf(s, "cone")->shapes.at(0).params());
                     const auto *ball = std::get_if<qv::SphereParams>(&groupOf(s, "ball")->shapes.at(0).params());
                     ASSERT_TRUE(cone && ball);
                     EXPECT_EQ(cone->divisions, 8);
                     EXPECT_FLOAT_EQ(cone->topRadiusRatio, 0);
                     EXPECT_EQ(ball->horizontalDivisions, 6);
                     // The row gives a single number for a sphere: 6 goes round it, and the count
                     // from pole to pole comes out as 3.
                     EXPECT_EQ(ball->verticalDivisions, 3);
                 }},
        GoodRows{"ProfileShapesCarryTheirProfilesAndPaths",
                 "vase\t-\t0 0 1\t1 1 2\trevolution\t0 0.5 0\tdivisions=12 span=0,180 smooth=0 "
                 "profile=0,-0.5,0;0.4,0,1;0.2,0.5,0\n"
                 "rail\t-\t0 0 1\t2 1 1\tsweep\t0 0.5 0\tpath=-0.5,0,0,0;0,0.2,0.1,1;0.5,0,0,0 "
                 "profile=0.1,0,1;0,0.1,1;-0.1,0,1\n"
                 "moulding\t-\t0 0 1\t3 0.2 0.1\textrusion\t0 0.5 0\talong=x\n"
                 "plain\t-\t0 0 1\t1 1 1\textrusion\t0 0.5 0\n",
                 [](const qv::Scene &s) {
                     const auto *vase = std::get_if<qv::RevolveParams>(&groupOf(s, "vase")->shapes.at(0).params());
                     const auto *rail = std::get_if<qv::SweepParams>(&groupOf(s, "rail")->shapes.at(0).params());
                     const qv::Shape &moulding = groupOf(s, "moulding")->shapes.at(0);
                     const qv::Shape &plain = groupOf(s, "plain")->shapes.at(0);
                     ASSERT_TRUE(vase && rail);
                     EXPECT_EQ(vase->divisions, 12);
                     EXPECT_FLOAT_EQ(vase->endAngle, 180);
                     EXPECT_EQ(vase->smoothing, 0);
                     // Each "X,Y,FLAG" point is split into two parallel lists, the point here and
                     // its flag in the list below, so both must keep the same length and order.
                     // The coordinates stay as written and are not turned into millimetres.
                     EXPECT_EQ(vase->profile, (std::vector<qv::ProfilePoint>{{0, -0.5f}, {0.4f, 0}, {0.2f, 0.5f}}));
                     EXPECT_EQ(vase->profileFlags, (std::vector<std::int32_t>{0, 1, 0}));
                     // Path points carry a height before the flag, four numbers against the
                     // profile's three. The ASSERT protects the indexed read that follows.
                     ASSERT_EQ(rail->route.size(), 3u);
                     EXPECT_EQ(rail->route[1], (qv::Vec3{0, 0.2f, 0.1f}));
                     EXPECT_EQ(rail->routeFlags, (std::vector<std::int32_t>{0, 1, 0}));
                     EXPECT_EQ(rail->profile.size(), 3u);
                     EXPECT_TRUE(std::holds_alternative<qv::ExtrusionParams>(plain.params()))
                         << "without a profile the engine's own L";
                     // The moulding is measured on its placed mesh, since what matters is where
                     // the turned shape ends up lying, not which parameters produced it.
                     const qv::Mesh lying = moulding.placedMesh();
                     float x0 = 1e9f, x1 = -1e9f;
                     for (const qv::Vec3 &p : lying.positions) {
                         x0 = std::min(x0, p.x);
                         x1 = std::max(x1, p.x);
                     }
                     EXPECT_NEAR(x1 - x0, 3000, 1) << "pulled along X over the row's width (mm)";
                 }}),
    [](const testing::TestParamInfo<GoodRows> &info) { return info.param.label; });

// A table that must be refused, with the complete message expected. Rows are counted from 1 and
// blank lines count too: the BadLayer table opens with an empty line and is reported at row 2. Row
// 0 stands for the table as a whole.
struct FaultyRow {
    const char *label;
    const char *table;
    const char *reason;
};
void PrintTo(const FaultyRow &r, std::ostream *os) { *os << r.label; }

class SampleHouseFault : public testing::TestWithParam<FaultyRow> {};

TEST_P(SampleHouseFault, NamesTheRow)
{
    QString error;
    // Only the parsing stage runs here, so these faults have to be found before a scene is built.
    // A check moved into BuildHouseScene would make its case fail.
    EXPECT_FALSE(samplegen::HouseOfTable(QByteArray(GetParam().table), &error));
    // The whole text is compared, including the row number and the list of permitted words. Adding
    // a shape or changing a limit therefore means updating the matching reason below.
    EXPECT_EQ(error, QString::fromUtf8(GetParam().reason));
}

// References look upwards only: a child before its parent, or a texture used before its row, is
// reported at the row that uses the name, even when the name follows later. Some texture tables
// hold no part at all and still expect the row's own message, so row faults must be reported
// before the one for an empty table. For openings the wall's size is the limit: window=0,1,1,2
// would reach 1 + 2 = 3 m in a wall 2.5 m high.
INSTANTIATE_TEST_SUITE_P(
    Rows, SampleHouseFault,
    testing::Values(FaultyRow{"Empty", "# only a comment\n", "row 0: the table has no part"},
                    FaultyRow{"TooFewColumns", "a\tlisted\t0 0 0\n", "row 1: six or seven columns wanted, 3 found"},
                    FaultyRow{"BadLayer", "\na\tyes\t0 0 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 2: the layer column must be \"listed\" or \"-\""},
                    FaultyRow{"BadNumber", "a\t-\t0 x 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 1: location, size and colour take three numbers each"},
                    FaultyRow{"FlatBox", "a\t-\t0 0 0\t1 0 1\tcuboid\t1 1 1\n",
                              "row 1: a shape's size is above 0 each way"},
                    FaultyRow{"BadShape", "a\t-\t0 0 0\t1 1 1\tdome\t1 1 1\n",
                              "row 1: the shape must be cuboid, roof, group, wall, stairs, fence, cylinder, sphere, "
                              "revolution, extrusion, sweep, view, viewpoint, key, light or texture"},
                    FaultyRow{"ChildBeforeItsParent", "a/b\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\n",
                              "row 1: no part \"a\" above this row"},
                    FaultyRow{"GroupWithASize", "a\t-\t0 0 0\t1 1 1\tgroup\t-\n",
                              "row 1: a group takes \"-\" for size and colour"},
                    FaultyRow{"ParameterOfAnotherShape", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\tsteps=3\n",
                              "row 1: \"steps=3\" is no parameter of cuboid"},
                    FaultyRow{"FaceTheShapeLacks", "a\t-\t0 0 0\t1 1 1\troof\t1 1 1\tfront=b\n",
                              "row 1: \"front=b\" is no parameter of roof"},
                    FaultyRow{"DoorWiderThanTheWall", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\tdoor=1.5,0.9,2\n",
                              "row 1: the opening does not fit in the wall"},
                    FaultyRow{"WindowAboveTheWall", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\twindow=0,1,1,2\n",
                              "row 1: the opening does not fit in the wall"},
                    FaultyRow{"TwoOpenings", "a\t-\t0 0 0\t2 0.1 2.5\twall\t1 1 1\tdoor=0,1,2 window=0,1,1,1\n",
                              "row 1: a wall takes one opening"},
                    FaultyRow{"StairsWithoutSteps", "a\t-\t0 0 0\t1 3 2\tstairs\t1 1 1\tclimb=+x\n",
                              "row 1: stairs take steps=N, a whole number from 1 to 100"},
                    FaultyRow{"GlassBeyondClear", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\topacity=1.5\n",
                              "row 1: opacity takes a number from 0 to 1"},
                    FaultyRow{"GableWithARidge", "a\t-\t0 0 0\t4 4 1\troof\t1 1 1\ttype=gable ridge=0.3\n",
                              "row 1: a gable roof's ridge is its whole length: no ridge="},
                    FaultyRow{"RoofOfAnUnknownType", "a\t-\t0 0 0\t4 4 1\troof\t1 1 1\ttype=dome\n",
                              "row 1: type must be hip or gable"},
                    FaultyRow{"FenceNoLongerThanItsPosts", "a\t-\t0 0 0\t0.1 0.2 1\tfence\t1 1 1\n",
                              "row 1: a fence is longer than its posts are deep"},
                    FaultyRow{"FenceWithoutBoards", "a\t-\t0 0 0\t4 0.1 1\tfence\t1 1 1\tboards=0\n",
                              "row 1: boards takes a whole number from 1 to 20"},
                    FaultyRow{"CylinderOfTwoSides", "a\t-\t0 0 0\t1 1 1\tcylinder\t1 1 1\tdivisions=2\n",
                              "row 1: divisions takes a whole number from 3 to 64"},
                    FaultyRow{"ProfileOfOnePoint", "a\t-\t0 0 0\t1 1 1\textrusion\t1 1 1\tprofile=0,0,0\n",
                              "row 1: profile takes 2 to 4096 points \"X,Y,FLAG\" separated by \";\""},
                    FaultyRow{"PathPointWithoutItsHeight",
                              "a\t-\t0 0 0\t1 1 1\tsweep\t1 1 1\tpath=0,0,0;1,1,0\n",
                              "row 1: path takes 2 to 4096 points \"X,Y,Z,FLAG\" separated by \";\""},
                    FaultyRow{"ProfileFlagOfTwo", "a\t-\t0 0 0\t1 1 1\trevolution\t1 1 1\tprofile=0,0,2;1,1,0\n",
                              "row 1: profile takes 2 to 4096 points \"X,Y,FLAG\" separated by \";\""},
                    FaultyRow{"RevolutionOfOneDivision", "a\t-\t0 0 0\t1 1 1\trevolution\t1 1 1\tdivisions=1\n",
                              "row 1: divisions takes a whole number from 2 to 80"},
                    FaultyRow{"PointLightWithoutItsPlace", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\nl\t-\t-\t-\tlight\t1 1 1\ttype=point\n",
                              "row 2: a point light needs its location"},
                    FaultyRow{"TurnWithoutAnAction", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\tturn=0,0,90\n",
                              "row 1: turn needs action="},
                    FaultyRow{"ActionOfTypeFour", "a\t-\t0 0 0\t-\tgroup\t-\taction=4\n",
                              "row 1: action takes a whole number from 1 to 3"},
                    FaultyRow{"ViewInAPart", "a\t-\t0 0 0\t-\tgroup\t-\na/v\t-\t0 0 1\t0 1 0\tview\t-\n",
                              "row 2: a view is no part: no \"/\" in its name, layer \"-\""},
                    FaultyRow{"KeyInAPart", "a\t-\t0 0 0\t-\tgroup\t-\na/k\t-\t0 0 1\t0 1 0\tkey\t-\n",
                              "row 2: a key is no part: no \"/\" in its name, layer and colour \"-\""},
                    FaultyRow{"KeyLookingNowhere", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\nk\t-\t0 0 1\t0 0 0\tkey\t-\n",
                              "row 2: a key's direction must not be zero"},
                    FaultyRow{"KeyBackInTime", "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\nk\t-\t0 0 1\t0 1 0\tkey\t-\ttime=-1\n",
                              "row 2: time takes a number from 0 to 3600"},
                    FaultyRow{"TextureUsedAboveItsRow",
                              "a\t-\t0 0 0\t1 1 1\tcuboid\t1 1 1\ttexture=b\n"
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,1,0 tile=1,1\n",
                              "row 1: no texture \"b\" above this row"},
                    FaultyRow{"TextureAsAPart", "b\tlisted\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,1,0 tile=1,1\n",
                              "row 1: a texture is no part: no \"/\" in its name, layer, location and size \"-\""},
                    FaultyRow{"TextureLeavingTheShareFolder",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=../b.bmp recipe=lawn accent=0,1,0 tile=1,1\n",
                              "row 1: file takes a relative path of plain names ending in .bmp"},
                    FaultyRow{"TextureOfAnotherKindOfPicture",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.png recipe=lawn accent=0,1,0 tile=1,1\n",
                              "row 1: file takes a relative path of plain names ending in .bmp"},
                    FaultyRow{"TextureOfAnUnknownRecipe",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=marble accent=0,1,0 tile=1,1\n",
                              "row 1: \"marble\" is no recipe of the texture painter"},
                    FaultyRow{"TextureWithoutItsTile",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,1,0\n",
                              "row 1: tile takes WIDTH,HEIGHT in metres, above 0 and at most 100"},
                    FaultyRow{"TextureOfAnOddSide",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,1,0 tile=1,1 side=100\n",
                              "row 1: side takes a power of two"},
                    FaultyRow{"TextureAccentBeyondWhite",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,2,0 tile=1,1\n",
                              "row 1: colours take numbers from 0 to 1"},
                    FaultyRow{"TwoTexturesInOneFile",
                              "b\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=lawn accent=0,1,0 tile=1,1\n"
                              "c\t-\t-\t-\ttexture\t1 1 1\tfile=b.bmp recipe=gravel accent=0,1,0 tile=1,1\n",
                              "row 2: a second texture in b.bmp"}),
    [](const testing::TestParamInfo<FaultyRow> &info) { return info.param.label; });

} // namespace
