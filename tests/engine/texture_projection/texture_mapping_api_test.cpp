// The texture calls against the real engine: coordinates of a part, a shape
// and a face after Qvi_Calc*Texture, and the texture backups.

#include "engine.h"
#include "qvi.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The three lists run in parallel: index i is the same vertex in each, so a test can compare a
// coordinate with the position it came from.
struct Uvs {
    std::vector<qv::Vec3> positions; ///< in the group's space, mm
    std::vector<qv::Vec2> uvs;
    std::vector<std::uint32_t> face; ///< per vertex, the face it belongs to
};

/// A shape's placed mesh as drawing takes it.
Uvs uvsOf(int model, int shape)
{
    // A shape that is not there gives empty lists, so callers that loop over the vertices need a
    // check such as ASSERT_FALSE(u.uvs.empty()) or they would test nothing.
    const qv::Shape *s = qv::engine().scene().shape(model, shape);
    Uvs u;
    if (!s)
        return u;
    const qv::Mesh m = s->placedMesh();
    u.positions = m.positions;
    u.uvs = m.uvs;
    // The mesh stores faces per triangle, so the loop copies each triangle's face number to its
    // three vertices. A vertex used by two faces would keep the number of the last triangle that
    // names it.
    u.face.assign(m.positions.size(), 0);
    for (std::size_t t = 0; t < m.triangleCount(); ++t)
        for (int k = 0; k < 3; ++k)
            u.face[m.indices[3 * t + std::size_t(k)]] = m.triangleFace[t];
    return u;
}

// Takes the maximum of each axis by itself, so the result need not be one vertex's pair. An empty
// list gives -1e9 on both axes, which no expected value comes near.
qv::Vec2 largest(const std::vector<qv::Vec2> &uvs)
{
    qv::Vec2 most{-1e9f, -1e9f};
    for (const qv::Vec2 &uv : uvs)
        most = {std::max(most.x, uv.x), std::max(most.y, uv.y)};
    return most;
}

// Gives each test an empty engine and a picture on disk. A texture is made from the picture's
// path, so the tests call texture() only after SetUp has saved it.
class TextureMappingApi : public testing::Test {
protected:
    void SetUp() override
    {
        // The engine is one object shared by the tests in the process, so parts, textures and the
        // display unit left by an earlier test are cleared first.
        qv::engine().reset();
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without its picture.
        ASSERT_TRUE(dir.isValid());
        // The file name is not ASCII, so the path also has to pass through the API unharmed.
        const QString path = dir.filePath(QStringLiteral("煉瓦.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        ASSERT_TRUE(image.save(path, "PNG"));
        imagePath = path;
    }

    // Registers the picture and writes its record. The width and height are read in the display
    // unit set at that moment, so a test that changes the unit must do so before this call.
    int texture(int mode, int direction, float width, float height, int reverse = 0, float rotation = 0)
    {
        const int t = Qvi_CreateTexture(imagePath);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_GE(t, 0);
        EXPECT_EQ(Qvi_SetTextureInfo(t, mode, direction, width, height, 1, reverse, rotation), 0);
        return t;
    }

    /// A part holding a wall-like cuboid 2000 mm long, 200 thick, 1000 high
    /// at `at` within the part; `model` and `shape` receive its group and shape.
    int wallPart(qv::Vec3 at, qv::Vec3 scale, int &model, int &shape)
    {
        const int part = Qvi_CreateChildParts(0);
        // The part is shifted and turned by 30 degrees as well as scaled. The expected coordinates
        // never contain the shift or the turn, so a projection that let them in would fail.
        Vector3 loc{500, -300, 100}, rot{0, 0, 30}, size{scale.x, scale.y, scale.z};
        Qvi_SetPartsOffset(part, loc, rot, size);
        model = Qvi_CreateModel();
        Qvi_AddModel(part, model);
        shape = Qvi_CreateShape(model, 2);
        // `at` is the middle of the cuboid: with {3000, 100, 500} the wall runs over x 2000 to
        // 4000, y 0 to 200 and z 0 to 1000 in the group's space.
        Vector3 sl{at.x, at.y, at.z}, sr{}, ss{2000, 200, 1000};
        Qvi_SetShapeOffset(model, shape, sl, sr, ss);
        return part;
    }

    // Deletes the folder and the picture when the fixture is destroyed, so imagePath is good for
    // one test.
    QTemporaryDir dir;
    QString imagePath;
};

struct PartCase {
    std::string what;
    int unit;          ///< display unit the record is written in
    // 0 to 3 read width and height as repeat counts over the box, 4 to 7 as tile sizes; the
    // formulas below switch on mode >= 4.
    int mode;
    float width, height;
    float rotation;
    qv::Vec3 scale;    ///< the part's scale
    qv::Vec2 expected; ///< largest coordinates over the wall
};

// WithParamInterface adds just the parameter. TestWithParam would bring a second testing::Test
// base beside the fixture's.
class PartMapping : public TextureMappingApi, public testing::WithParamInterface<PartCase> {};

TEST_P(PartMapping, TheWholePartIsProjectedOverItsBox)
{
    const PartCase &c = GetParam();
    int model = -1, shape = -1;
    // The wall is built before the unit changes, so its sizes stay in mm and only the texture
    // record is written in the case's unit.
    const int part = wallPart({3000, 100, 500}, c.scale, model, shape);
    ASSERT_EQ(Qvi_SetUnit(c.unit), 0);
    const int t = texture(c.mode, 1, c.width, c.height, 0, c.rotation);
    // The part must have its texture before the calculation, which returns -1 for a part without
    // one.
    ASSERT_EQ(Qvi_SetPartsTexture(part, t), 0);
    ASSERT_EQ(Qvi_CalcPartsTexture(part), 0);

    const Uvs u = uvsOf(model, shape);
    ASSERT_FALSE(u.uvs.empty());
    const qv::Vec2 most = largest(u.uvs);
    EXPECT_NEAR(most.x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(most.y, c.expected.y, 1e-3) << c.what;
    // After a quarter turn the picture's across follows the wall's height, so the per-vertex
    // formulas hold only for the unturned cases.
    if (c.rotation == 0) {
        // Each vertex: along the wall from its start, up from its foot.
        const float tileX = c.mode >= 4 ? 2000 * c.scale.x / c.expected.x : 2000 / c.expected.x;
        // Works the tile size back from the expected count: with scale 2 and 8 tiles, 2000 * 2 / 8
        // = 500 mm. Repeat counts leave the scale out, so 3 tiles are 2000 / 3 mm each.
        const float tileZ = c.mode >= 4 ? 1000 * c.scale.z / c.expected.y : 1000 / c.expected.y;
        for (std::size_t i = 0; i < u.uvs.size(); ++i) {
            // Positions are in the group's space, before the part's scale. Tile sizes measure the
            // scaled wall, so its far end gives (4000 - 2000) * 2 / 500 = 8.
            const float alongMm = (u.positions[i].x - 2000) * (c.mode >= 4 ? c.scale.x : 1);
            const float upMm = u.positions[i].z * (c.mode >= 4 ? c.scale.z : 1);
            EXPECT_NEAR(u.uvs[i].x, alongMm / tileX, 1e-3) << c.what << " vertex " << i;
            EXPECT_NEAR(u.uvs[i].y, upMm / tileZ, 1e-3) << c.what << " vertex " << i;
        }
    }
}

// In the last case the picture's across climbs the wall, 1000 / 400 = 2.5 tiles, and its height
// runs along it, 2000 / 400 = 5. The tests are named by index because GoogleTest allows no spaces
// in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartMapping,
    testing::Values(
        PartCase{"500 mm tiles repeat 4 times along 2000 mm", 0, 4, 500, 250, 0, {1, 1, 1}, {4, 4}},
        PartCase{"sizes cross in the display unit: 50 cm tiles", 1, 4, 50, 25, 0, {1, 1, 1}, {4, 4}},
        PartCase{"a part scaled twice shows twice the tiles", 0, 4, 500, 250, 0, {2, 1, 2}, {8, 8}},
        PartCase{"repeat counts ignore the size and the scale", 0, 0, 3, 2, 0, {2, 1, 2}, {3, 2}},
        PartCase{"a quarter turn runs the picture's across up the wall", 0, 4, 250, 500, 90, {1, 1, 1}, {4, 4}},
        PartCase{"a quarter turn with tiles that do not fit evenly", 0, 4, 400, 400, 90, {1, 1, 1}, {2.5f, 5}}),
    [](const testing::TestParamInfo<PartCase> &i) { return "case" + std::to_string(i.index); });

TEST_F(TextureMappingApi, APartLeavesAShapeWithItsOwnTextureAndAShapeMapsOverItsOwnBox)
{
    int model = -1, wall = -1;
    const int part = wallPart({3000, 100, 500}, {1, 1, 1}, model, wall);
    const int post = Qvi_CreateShape(model, 2);
    // The post stands over x and y -500 to 500 and z 0 to 2000, so it widens the part's box beyond
    // the wall.
    Vector3 pl{0, 0, 1000}, pr{}, ps{1000, 1000, 2000};
    Qvi_SetShapeOffset(model, post, pl, pr, ps);
    const int brick = texture(4, 1, 500, 500);
    const int plank = texture(4, 1, 250, 250);
    ASSERT_EQ(Qvi_SetShapeTexture(model, post, plank), 0);
    // Taken before any calculation, so these are the coordinates the post has without a mapping.
    const Uvs postBefore = uvsOf(model, post);

    ASSERT_EQ(Qvi_SetPartsTexture(part, brick), 0);
    ASSERT_EQ(Qvi_CalcPartsTexture(part), 0);
    EXPECT_EQ(uvsOf(model, post).uvs, postBefore.uvs) << "the post keeps its own texture's coordinates";
    // The part's box runs from the post's start (x -500) to the wall's end (x 4000).
    const Uvs w = uvsOf(model, wall);
    // The post still counts towards the part's box although its own coordinates are left alone:
    // the wall starts at (2000 + 500) / 500 = 5 and ends at 9, not at 0 and 4.
    for (std::size_t i = 0; i < w.uvs.size(); ++i)
        EXPECT_NEAR(w.uvs[i].x, (w.positions[i].x + 500) / 500, 1e-3) << i;

    // Now the box is the post's alone: 1000 / 250 = 4 tiles across and 2000 / 250 = 8 up.
    ASSERT_EQ(Qvi_CalcShapeTexture(model, post), 0);
    const Uvs p = uvsOf(model, post);
    for (std::size_t i = 0; i < p.uvs.size(); ++i) {
        EXPECT_NEAR(p.uvs[i].x, (p.positions[i].x + 500) / 250, 1e-3) << i;
        EXPECT_NEAR(p.uvs[i].y, p.positions[i].z / 250, 1e-3) << i;
    }
    EXPECT_NEAR(largest(p.uvs).x, 4, 1e-3);
    EXPECT_NEAR(largest(p.uvs).y, 8, 1e-3);
}

TEST_F(TextureMappingApi, AFaceMapsOverItsOwnBoxAndTheOtherFacesKeepTheirs)
{
    int model = -1, wall = -1;
    wallPart({0, 0, 0}, {1, 1, 1}, model, wall);
    // Maps the whole wall once first, so that the other faces have computed coordinates which the
    // face call could disturb.
    ASSERT_EQ(Qvi_SetShapeTexture(model, wall, texture(0, 1, 1, 1)), 0);
    ASSERT_EQ(Qvi_CalcShapeTexture(model, wall), 0);
    const Uvs before = uvsOf(model, wall);
    // The face turned to -Y: the wall's front.
    const qv::Mesh &unit = qv::engine().scene().shape(model, wall)->unitMesh();
    int front = -1;
    // Finds the front by the normal of each triangle's first vertex and stops at the first match;
    // front stays -1 if there is none. The wall has no turn of its own, so the unit mesh's -Y is
    // also the placed wall's.
    for (std::size_t t = 0; t < unit.triangleCount() && front < 0; ++t)
        if (unit.normals[unit.indices[3 * t]].y < -0.9f)
            front = int(unit.triangleFace[t]);
    ASSERT_GE(front, 0);

    ASSERT_EQ(Qvi_SetPrimitiveTexture(model, wall, front, texture(4, 1, 500, 250)), 0);
    ASSERT_EQ(Qvi_CalcPrimitiveTexture(model, wall, front), 0);
    // -9 is neither an index nor the -1 that means no texture, so a call that leaves the variable
    // alone is noticed.
    int shown = -9;
    ASSERT_EQ(Qvi_GetPrimitiveTexture(model, wall, front, shown), 0);
    EXPECT_GE(shown, 0);
    const Uvs after = uvsOf(model, wall);
    ASSERT_EQ(after.uvs.size(), before.uvs.size());
    for (std::size_t i = 0; i < after.uvs.size(); ++i) {
        if (int(after.face[i]) == front) {
            // The wall is centred on the origin: x from -1000 to 1000 gives 0 to 4, and z from
            // -500 to 500 gives 0 to 4.
            EXPECT_NEAR(after.uvs[i].x, (after.positions[i].x + 1000) / 500, 1e-3) << i;
            EXPECT_NEAR(after.uvs[i].y, (after.positions[i].z + 500) / 250, 1e-3) << i;
        } else {
            // Exact equality, because the other faces' values must be left as they were and not
            // computed again.
            EXPECT_EQ(after.uvs[i], before.uvs[i]) << i;
        }
    }
}

TEST_F(TextureMappingApi, RestoringATextureBackupPutsBackTheTextureAndItsCoordinates)
{
    int model = -1, wall = -1;
    const int part = wallPart({0, 0, 0}, {1, 1, 1}, model, wall);
    ASSERT_EQ(Qvi_SetShapeTexture(model, wall, texture(0, 1, 1, 1)), 0);
    ASSERT_EQ(Qvi_CalcShapeTexture(model, wall), 0);
    int first = -1;
    Qvi_GetShapeTexture(model, wall, first);
    const Uvs kept = uvsOf(model, wall);

    // Shape level: back up, dress anew, put back.
    ASSERT_EQ(Qvi_BackupShapeTexture(model, wall), 0);
    const int tiles = texture(4, 1, 100, 100);
    ASSERT_EQ(Qvi_SetShapeTexture(model, wall, tiles), 0);
    ASSERT_EQ(Qvi_CalcShapeTexture(model, wall), 0);
    // Without a visible change here, the comparison after the restore would pass even if the
    // restore did nothing.
    ASSERT_NE(uvsOf(model, wall).uvs, kept.uvs);
    // The two refused calls must not use up the backup, since the right call after them still has
    // to succeed.
    EXPECT_EQ(Qvi_RestoreShapeTexture(model, wall + 1, 1), -1) << "not the shape backed up";
    EXPECT_EQ(Qvi_RestoreShapeTexture(model + 1, wall, 1), -1);
    ASSERT_EQ(Qvi_RestoreShapeTexture(model, wall, 1), 0);
    int now = -9;
    Qvi_GetShapeTexture(model, wall, now);
    EXPECT_EQ(now, first);
    // The coordinates are back without another Qvi_CalcShapeTexture, so the backup holds them
    // along with the texture's index.
    EXPECT_EQ(uvsOf(model, wall).uvs, kept.uvs);
    EXPECT_EQ(Qvi_RestoreShapeTexture(model, wall, 1), -1) << "the backup is used up";

    // Restore 0 forgets the backup and keeps what is there.
    ASSERT_EQ(Qvi_BackupShapeTexture(model, wall), 0);
    ASSERT_EQ(Qvi_SetShapeTexture(model, wall, tiles), 0);
    ASSERT_EQ(Qvi_CalcShapeTexture(model, wall), 0);
    const Uvs dressed = uvsOf(model, wall);
    ASSERT_EQ(Qvi_RestoreShapeTexture(model, wall, 0), 0);
    EXPECT_EQ(uvsOf(model, wall).uvs, dressed.uvs);
    EXPECT_EQ(Qvi_RestoreShapeTexture(model, wall, 1), -1);

    // Part level: the part's texture and its shapes' coordinates come back.
    ASSERT_EQ(Qvi_RemoveShapeTexture(model, wall), 0);
    const Uvs partBefore = uvsOf(model, wall);
    ASSERT_EQ(Qvi_BackupParts(part), 0);
    ASSERT_EQ(Qvi_SetPartsTexture(part, texture(4, 1, 50, 50)), 0);
    ASSERT_EQ(Qvi_CalcPartsTexture(part), 0);
    ASSERT_NE(uvsOf(model, wall).uvs, partBefore.uvs);
    EXPECT_EQ(Qvi_RestorePartsTexture(part + 1, 1), -1);
    ASSERT_EQ(Qvi_RestorePartsTexture(part, 1), 0);
    EXPECT_EQ(uvsOf(model, wall).uvs, partBefore.uvs);
    // The part had no texture when it was backed up, so the restore has to bring back -1 and not
    // just the shapes' coordinates.
    EXPECT_EQ(qv::engine().scene().part(part)->texture, -1);
    EXPECT_EQ(Qvi_RestorePartsTexture(part, 0), -1) << "nothing left to forget";
}

TEST_F(TextureMappingApi, BadIndexesAndMissingTexturesFailAndChangeNothing)
{
    int model = -1, wall = -1;
    const int part = wallPart({0, 0, 0}, {1, 1, 1}, model, wall);
    // A valid texture, so the calls below that pass it can fail only because of the shape or face
    // they name.
    const int t = texture(0, 1, 1, 1);
    const int bare = Qvi_CreateChildParts(0);
    ASSERT_EQ(Qvi_SetPartsTexture(bare, t), 0);
    const Uvs before = uvsOf(model, wall);

    // Each call has one thing wrong. A cuboid's faces are 0 to 5, so 6 is the first beyond them,
    // and the group holds a single shape, so 3, 7 and 9 name none.
    const std::vector<std::pair<std::string, std::function<int()>>> calls = {
        {"part -1", [] { return Qvi_CalcPartsTexture(-1); }},
        {"part not there", [] { return Qvi_CalcPartsTexture(999); }},
        {"part without a texture", [&] { return Qvi_CalcPartsTexture(part); }},
        {"shape of no group", [&] { return Qvi_CalcShapeTexture(-1, wall); }},
        {"shape not there", [&] { return Qvi_CalcShapeTexture(model, 7); }},
        {"shape without a texture", [&] { return Qvi_CalcShapeTexture(model, wall); }},
        {"face -1", [&] { return Qvi_CalcPrimitiveTexture(model, wall, -1); }},
        {"face beyond the shape", [&] { return Qvi_CalcPrimitiveTexture(model, wall, 6); }},
        {"face of a shape not there", [&] { return Qvi_CalcPrimitiveTexture(model, 3, 0); }},
        {"face without a texture", [&] { return Qvi_CalcPrimitiveTexture(model, wall, 0); }},
        {"set on face -1", [&] { return Qvi_SetPrimitiveTexture(model, wall, -1, t); }},
        {"set on a face beyond", [&] { return Qvi_SetPrimitiveTexture(model, wall, 6, t); }},
        {"set a texture not there", [&] { return Qvi_SetPrimitiveTexture(model, wall, 0, 55); }},
        {"set on a shape not there", [&] { return Qvi_SetPrimitiveTexture(model, 9, 0, t); }},
        {"restore a shape without backup", [&] { return Qvi_RestoreShapeTexture(model, wall, 1); }},
        {"restore a part without backup", [&] { return Qvi_RestorePartsTexture(part, 1); }},
        {"restore a part not there", [] { return Qvi_RestorePartsTexture(-5, 0); }},
    };
    for (const auto &[what, call] : calls)
        EXPECT_EQ(call(), -1) << what;
    EXPECT_EQ(uvsOf(model, wall).uvs, before.uvs);
    int face = -9;
    // Face 0 was the target of a refused set, so it must still report no texture.
    ASSERT_EQ(Qvi_GetPrimitiveTexture(model, wall, 0, face), 0);
    EXPECT_EQ(face, -1);

    EXPECT_EQ(Qvi_CalcPartsTexture(bare), 0) << "a part without a group has nothing to map";
    // Taking the texture off a face that has none is a success, not an error.
    ASSERT_EQ(Qvi_SetPrimitiveTexture(model, wall, 5, -1), 0);
    ASSERT_EQ(Qvi_SetPrimitiveTexture(model, wall, 2, t), 0);
    ASSERT_EQ(Qvi_SetPrimitiveTexture(model, wall, 2, -1), 0);
    ASSERT_EQ(Qvi_GetPrimitiveTexture(model, wall, 2, face), 0);
    EXPECT_EQ(face, -1);
}

} // namespace
