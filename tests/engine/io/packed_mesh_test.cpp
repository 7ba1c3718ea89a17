// Polyhedron meshes packed in documents (format version 2), and documents
// of version 1, which stored them as they are.

#include "io_test_support.h"

#include "io/byte_io.h"
#include "io/mesh_packing.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace qv {
namespace {

/// Boxes side by side, each with flat normals, texture coordinates and a
/// face number per triangle: `count` of them make 12 * count triangles.
Mesh boxRow(int count)
{
    Mesh m;
    for (int b = 0; b < count; ++b) {
        // The row always fills -0.5 to 0.5 along x, cut into `count` slices. With four boxes, box
        // 1 runs from -0.25 to 0.
        const float lo = -0.5f + float(b) / float(count), hi = lo + 1.0f / float(count);
        for (int f = 0; f < 6; ++f) {
            // Faces 0 to 2 are the low sides along x, y and z, and faces 3 to 5 the high ones.
            // Face 4, for example, has axis 1 and lies at y = 0.5.
            const int a = f % 3;
            const auto base = std::uint32_t(m.positions.size());
            for (int c = 0; c < 4; ++c) {
                Vec3 p{-0.5f, -0.5f, -0.5f};
                p[a] = f < 3 ? -0.5f : 0.5f;
                // Corners 0 to 3 go round the square: (-, -), (+, -), (+, +), (-, +) along the two
                // other axes. The order matters because the triangles below split the square along
                // its diagonal from corner 0 to corner 2.
                p[(a + 1) % 3] = (c == 1 || c == 2) ? 0.5f : -0.5f;
                p[(a + 2) % 3] = c >= 2 ? 0.5f : -0.5f;
                // Until now x is -0.5 or 0.5, as for a single box. Its sign picks the low or high
                // end of this box's slice.
                p.x = p.x < 0 ? lo : hi;
                m.positions.push_back(p);
                Vec3 n;
                n[a] = f < 3 ? -1.0f : 1.0f;
                m.normals.push_back(n);
                // The second coordinate changes with the box in a cycle of four. At corner 2 it is
                // 0 for box 0 and 0.75 for box 3.
                m.uvs.push_back({float(c & 1), float(c >> 1) * 0.25f * float(b % 4)});
            }
            // Corners are not shared between faces, so a box adds 24 vertices and 36 indexes. The
            // damage cases further down rely on these numbers.
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            // Both triangles of a square get the same face number, which makes six faces for each
            // box.
            const auto face = std::uint32_t(m.faceCount++);
            m.triangleFace.insert(m.triangleFace.end(), {face, face});
        }
    }
    return m;
}

/// A scene of one part drawing one group of the given polyhedrons.
std::unique_ptr<Scene> polyhedronScene(const std::vector<Mesh> &meshes)
{
    auto s = std::make_unique<Scene>();
    // The group is the first in a fresh scene, and the tests fetch it as model(0).
    const int model = s->createModel();
    for (const Mesh &m : meshes) {
        Shape poly;
        poly.setPolyhedron(m);
        s->addShape(model, poly);
    }
    s->attachModel(s->createPart(0), model);
    return s;
}

/// The engine data of `scene` (no preview) in format `version`.
QByteArray written(const Scene &scene, std::uint32_t version)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // The comment "c", the flags 3 and the unit 2 are values that BothVersionsReadBackEveryField
    // expects back. Changing them means changing that test too.
    EXPECT_TRUE(writeSceneData(buffer, scene, 0, QStringLiteral("c"), 3, &error, 2, version))
        << error.toStdString();
    return bytes;
}

std::uint32_t versionOf(const QByteArray &data)
{
    // The version is the four-byte number at offset 8 of the scene data, inside the header that
    // splitFile steps over.
    ByteReader r(data.constData() + 8, 4);
    return r.u32();
}

std::optional<LoadedFile> parsed(const QByteArray &data, QString *error = nullptr)
{
    return readSceneData(data.constData(), std::size_t(data.size()), error);
}

void expectSameMesh(const Mesh &expected, const Mesh &actual)
{
    // Two empty meshes would pass all the comparisons below, so an empty expected mesh is itself a
    // failure. The comparisons are exact, without the tolerance expectSameModel allows.
    EXPECT_FALSE(expected.indices.empty()); // (a sound fixture)
    EXPECT_EQ(expected.positions, actual.positions);
    EXPECT_EQ(expected.normals, actual.normals);
    EXPECT_EQ(expected.uvs, actual.uvs);
    EXPECT_EQ(expected.indices, actual.indices);
    EXPECT_EQ(expected.triangleFace, actual.triangleFace);
    EXPECT_EQ(expected.faceCount, actual.faceCount);
}

TEST(PackedMeshes, BothVersionsReadBackEveryField)
{
    const test::RichScene rich = test::richScene();
    for (std::uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        const QByteArray data = written(*rich.scene, version);
        // Confirms that the requested version was really written. Otherwise the loop could test
        // the same format twice without anyone noticing.
        EXPECT_EQ(versionOf(data), version);
        QString error;
        const auto loaded = parsed(data, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        test::expectSameScene(*rich.scene, *loaded->scene);
        EXPECT_EQ(loaded->comment, QStringLiteral("c"));
        EXPECT_EQ(loaded->flags, 3);
        EXPECT_EQ(loaded->unit, 2);
    }
}

TEST(PackedMeshes, MeshesOfManyPiecesReadBackExactlyAndSmaller)
{
    // 1,000 boxes: every array runs over several of the pieces the packing
    // works in; indexes reach far past the first piece. A mesh without
    // normals, coordinates or face numbers and an empty one go with it.
    Mesh bare = boxRow(3);
    bare.normals.clear();
    bare.uvs.clear();
    bare.triangleFace.clear();
    // The order matters to the loop below, which expects the mesh at place 2 to be the empty one.
    // Having meshes behind it checks that reading goes on correctly after it.
    const std::vector<Mesh> meshes{boxRow(1000), bare, Mesh{}, boxRow(7)};
    const auto scene = polyhedronScene(meshes);
    const QByteArray packed = written(*scene, 2);
    const QByteArray plain = written(*scene, 1);
    // The packed document must take less than a quarter of the plain one. Boxes that repeat each
    // other leave plenty to compress.
    EXPECT_LT(packed.size() * 4, plain.size());
    for (const QByteArray *data : {&packed, &plain}) {
        QString error;
        const auto loaded = parsed(*data, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        // The faces as the shapes keep them (normalised to the unit box);
        // the empty polyhedron keeps none.
        const Model *model = loaded->scene->model(0);
        ASSERT_TRUE(model);
        ASSERT_EQ(model->shapes.size(), meshes.size());
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            SCOPED_TRACE(i);
            const Mesh *saved = scene->model(0)->shapes[i].polyhedronFaces();
            const Mesh *read = model->shapes[i].polyhedronFaces();
            // A polyhedron without a mesh and one with a mesh of no triangles count alike as
            // having kept nothing.
            const bool kept = saved && !saved->indices.empty();
            ASSERT_EQ(kept, i != 2);
            // For the empty polyhedron the loaded shape must have no mesh at all, not merely an
            // empty one.
            ASSERT_EQ(read != nullptr, kept);
            if (kept)
                expectSameMesh(*saved, *read);
        }
    }
}

TEST(PackedMeshes, LargeDocumentsAreWrittenInPiecesToAFile)
{
    // A chunk larger than the writer's piece goes to the file in pieces, its
    // length filled in afterwards: the file must read back the same.
    std::vector<Mesh> meshes;
    // The rows hold 300 to 339 boxes, 12,780 together or 153,360 triangles. As no two rows have
    // the same length, a mesh read into the wrong shape is noticed.
    for (int i = 0; i < 40; ++i)
        meshes.push_back(boxRow(300 + i));
    const auto scene = polyhedronScene(meshes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.qrm"));
    QString error;
    ASSERT_TRUE(saveSceneFile(path, {}, *scene, 0, {}, 0, &error)) << error.toStdString();
    const auto loaded = test::loadFile(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    ASSERT_EQ(loaded->scene->model(0)->shapes.size(), meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i)
        expectSameMesh(*scene->model(0)->shapes[i].polyhedronFaces(),
                       *loaded->scene->model(0)->shapes[i].polyhedronFaces());
    // The same data written to memory is the file's.
    QByteArray inMemory;
    QBuffer buffer(&inMemory);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeSceneData(buffer, *scene, 0, {}, 0, &error));
    const QByteArray file = test::readAll(path);
    // A preview picture comes before the data in the file, so only the file's tail, as long as the
    // bytes in memory, is compared.
    EXPECT_EQ(file.mid(file.size() - inMemory.size()), inMemory);
}

// ---------------------------------------------------------------- damage

/// A fault put into one mesh among many: enough of them that the reader
/// unpacks them on several threads.
struct FaultAmongMany {
    const char *name;
    const char *reason;
    std::function<void(Mesh &)> spoil; ///< the unit mesh as it is written
    bool garbleStream = false;          ///< or the spoilt mesh's stream overwritten
};

void PrintTo(const FaultAmongMany &c, std::ostream *os) { *os << c.name; }

class FaultAmongManyTest : public testing::TestWithParam<FaultAmongMany> {};

TEST_P(FaultAmongManyTest, RefusesTheDocument)
{
    std::vector<Mesh> meshes;
    // A box unpacks to 960 bytes: 24 vertices of 32 bytes with normal and texture coordinate, 36
    // indexes and 12 face numbers of 4 bytes each. The 25,770 boxes make about 24.7 MB.
    for (int i = 0; i < 60; ++i) // about 25 MB unpacked
        meshes.push_back(boxRow(400 + i));
    auto scene = polyhedronScene(meshes);
    // Well inside the list, so there are sound meshes on both sides and the fault must be reported
    // although the others unpack without trouble.
    const int spoilt = 25;
    Mesh unit = *scene->model(0)->shapes[spoilt].polyhedronFaces();
    GetParam().spoil(unit);
    // The changed copy goes in directly as the unit mesh, so the bad index or coordinate is what
    // gets written to the file.
    scene->editShape(0, spoilt)->setUnitPolyhedron(std::make_shared<const Mesh>(unit));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.qrm"));
    QString error;
    ASSERT_TRUE(saveSceneFile(path, {}, *scene, 0, {}, 0, &error)) << error.toStdString();
    if (GetParam().garbleStream) {
        // Packing the same mesh again gives the bytes that the file holds, and the first 64 of
        // them serve to find the stream in the payload. This works because the case that asks for
        // it leaves the mesh as it was.
        format::MeshPacker packer;
        format::PackedBytes bytes;
        ASSERT_TRUE(packer.pack(unit, bytes));
        const test::SavedFile file = test::splitFile(test::readAll(path));
        const auto &c = file.chunk("MODL");
        QByteArray payload = file.bytes.mid(c.payload, c.length);
        const qsizetype at = payload.indexOf(QByteArray(reinterpret_cast<const char *>(bytes.data.get()), 64));
        // A search without a match returns -1, which would make the replacement below meaningless.
        ASSERT_GT(at, 0);
        // As many bytes go in as come out, so all the counts and lengths still agree and only the
        // unpacking can discover the fault.
        payload.replace(at, 64, QByteArray(64, '\xff'));
        ASSERT_TRUE(test::writeAll(path, test::replacePayload(file, "MODL", payload)));
    }
    EXPECT_FALSE(test::loadFile(path, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// The index case points one past the last vertex, the smallest value that is out of range. The
// coordinate case packs and unpacks without trouble and is caught by a check of the numbers, hence
// its other reason.
INSTANTIATE_TEST_SUITE_P(
    Io, FaultAmongManyTest,
    testing::Values(
        FaultAmongMany{"GarbageStream", "MODL chunk): a polyhedron's mesh is bad", [](Mesh &) {}, true},
        FaultAmongMany{"CornerBeyondTheVertices", "MODL chunk): a polyhedron's mesh is bad",
                       [](Mesh &m) { m.indices[100] = std::uint32_t(m.positions.size()); }},
        FaultAmongMany{"PositionNotFinite", "MODL chunk): a length or angle is not a finite number",
                       [](Mesh &m) { m.positions[7].y = std::numeric_limits<float>::quiet_NaN(); }}),
    [](const testing::TestParamInfo<FaultAmongMany> &info) { return std::string(info.param.name); });

/// Where the packed mesh of a one-polyhedron document lies in its MODL payload.
struct PackedRecord {
    QByteArray payload; ///< the whole MODL payload
    qsizetype head = 0; ///< the seven counts before the stream
    qsizetype stream = 0;
    qsizetype length = 0;
};

PackedRecord packedRecord(const test::SavedFile &file, const Mesh &mesh)
{
    format::MeshPacker packer;
    format::PackedBytes bytes;
    EXPECT_TRUE(packer.pack(mesh, bytes));
    // The mesh must be the one the shape keeps, not the one the scene was built from, since these
    // bytes are looked up in the file.
    const QByteArray stream(reinterpret_cast<const char *>(bytes.data.get()), qsizetype(bytes.size));
    const auto &c = file.chunk("MODL");
    PackedRecord r;
    r.payload = file.bytes.mid(c.payload, c.length);
    r.stream = r.payload.indexOf(stream);
    // Seven counts of four bytes stand before the stream, so its start has to lie beyond byte 28.
    // A failed search, -1, is caught here as well.
    EXPECT_GT(r.stream, 28);
    // The stream ends the payload: one group, one shape.
    EXPECT_EQ(r.stream + stream.size(), r.payload.size());
    r.head = r.stream - 28;
    r.length = stream.size();
    return r;
}

// Works on a copy and returns it, so calls can be chained to change several counts while the
// record stays untouched. The lowest byte goes first, as u32At reads it.
QByteArray setU32(QByteArray bytes, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xff);
    return bytes;
}

/// The counts in a packed record's head, in their order.
enum Count { Vertices, Normals, Uvs, Indices, Faces, FaceCount, PackedLength };

qsizetype at(const PackedRecord &r, Count c) { return r.head + 4 * qsizetype(c); }

struct PackedDamage {
    const char *name;
    const char *reason;
    std::function<QByteArray(const PackedRecord &)> payload;
};

void PrintTo(const PackedDamage &c, std::ostream *os) { *os << c.name; }

constexpr const char *kBad = "MODL chunk): a polyhedron's mesh is bad";
constexpr const char *kTooMany = "MODL chunk): its shapes make more than 8000000 triangles";

class PackedDamageTest : public testing::TestWithParam<PackedDamage> {
protected:
    // Declared before `good`, whose initialiser already reads it; members are set up in the order
    // of their declaration.
    Mesh mesh = boxRow(20);
    test::SavedFile good = test::splitFile([this] {
        // The lambda needs a folder of its own, because the member `dir` is declared after `good`
        // and does not exist yet. The folder goes away when the lambda returns, and only the bytes
        // are kept.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.qrm"));
        QString error;
        EXPECT_TRUE(saveSceneFile(path, {}, *polyhedronScene({mesh}), 0, {}, 0, &error));
        return test::readAll(path);
    }());
    QTemporaryDir dir;
};

TEST_P(PackedDamageTest, IsRefusedAsDamage)
{
    // The temporary scene lives until the end of this statement, long enough for packedRecord to
    // read the mesh and copy what it needs.
    const PackedRecord record = packedRecord(good, *polyhedronScene({mesh})->model(0)->shapes[0].polyhedronFaces());
    ASSERT_GT(record.length, 0);
    const QString path = dir.filePath(QStringLiteral("damaged.qrm"));
    ASSERT_TRUE(test::writeAll(path, test::replacePayload(good, "MODL", GetParam().payload(record))));
    QString error;
    EXPECT_FALSE(test::loadFile(path, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// The starting mesh has 480 vertices, 720 indexes, 240 face numbers and 120 faces. Each case
// alters as little as it can and keeps the other counts consistent, so that the check it aims at
// is the one that refuses. An index count of 718, for instance, fails because it is not a multiple
// of three.
INSTANTIATE_TEST_SUITE_P(
    Io, PackedDamageTest,
    testing::Values(
        PackedDamage{"StreamCutShort", kBad,
                     [](const PackedRecord &r) {
                         const qsizetype keep = r.length / 2;
                         // The stored length is lowered along with the payload, so the two agree
                         // and the fault is only that the stream ends early.
                         return setU32(r.payload.left(r.stream + keep), at(r, PackedLength), std::uint32_t(keep));
                     }},
        PackedDamage{"StreamShorterThanItsLength", kBad,
                     [](const PackedRecord &r) { return r.payload.left(r.payload.size() - 5); }},
        PackedDamage{"LengthBeyondThePayload", kBad,
                     [](const PackedRecord &r) {
                         // The stream ends the payload, so one byte more already reaches past the
                         // end.
                         return setU32(r.payload, at(r, PackedLength), std::uint32_t(r.length + 1));
                     }},
        PackedDamage{"BytesAfterTheStream", kBad,
                     [](const PackedRecord &r) {
                         // The length includes the four added bytes, so it matches the payload.
                         // The unpacker has to notice that the stream finishes before its stated
                         // length is used up.
                         return setU32(r.payload + QByteArray(4, '\0'), at(r, PackedLength),
                                       std::uint32_t(r.length + 4));
                     }},
        PackedDamage{"MoreVerticesThanTheStreamHolds", kBad,
                     [](const PackedRecord &r) {
                         QByteArray p = r.payload;
                         // The three counts change together, since a differing normal count is a
                         // case of its own. One vertex too many asks for 32 bytes that the stream
                         // does not contain.
                         for (Count c : {Vertices, Normals, Uvs})
                             p = setU32(p, at(r, c), 481);
                         return p;
                     }},
        PackedDamage{"FewerVerticesThanTheStreamHolds", kBad,
                     [](const PackedRecord &r) {
                         QByteArray p = r.payload;
                         // The opposite of the case above: with 479 vertices the stream unpacks to
                         // 32 bytes more than the counts account for.
                         for (Count c : {Vertices, Normals, Uvs})
                             p = setU32(p, at(r, c), 479);
                         return p;
                     }},
        PackedDamage{"NormalsOfAnotherCount", kBad,
                     [](const PackedRecord &r) { return setU32(r.payload, at(r, Normals), 7); }},
        PackedDamage{"IndexCountNotOfTriangles", kBad,
                     [](const PackedRecord &r) { return setU32(r.payload, at(r, Indices), 718); }},
        PackedDamage{"NegativeFaceCount", kBad,
                     [](const PackedRecord &r) { return setU32(r.payload, at(r, FaceCount), 0xffffffffu); }},
        PackedDamage{"GarbageStream", kBad,
                     [](const PackedRecord &r) {
                         // The garbage is as long as the real stream, so the stored length still
                         // holds.
                         return r.payload.left(r.stream) + QByteArray(r.length, '\xff');
                     }},
        // Sizes far beyond what deflate makes of the stream's bytes: refused
        // before any room is made for them.
        PackedDamage{"AllBitsVertexCount", kBad,
                     [](const PackedRecord &r) {
                         QByteArray p = r.payload;
                         for (Count c : {Vertices, Normals, Uvs})
                             p = setU32(p, at(r, c), 0xffffffffu);
                         return p;
                     }},
        PackedDamage{"IndexCountFarBeyondTheStream", kBad,
                     [](const PackedRecord &r) {
                         // 0xfffffffc is 3 times 1,431,655,764, so the test for whole triangles is
                         // passed. Zero face numbers are allowed, which leaves the size alone to
                         // be refused.
                         return setU32(setU32(r.payload, at(r, Indices), 0xfffffffcu), at(r, Faces), 0);
                     }},
        // Sizes deflate could make of the stream's bytes but beyond the
        // file's triangles: refused before any room is made for them too.
        PackedDamage{"TrianglesBeyondTheLimit", kTooMany,
                     [](const PackedRecord &r) {
                         // One triangle over the limit, or 24,000,003 indexes.
                         const std::uint32_t indices = 3 * 8'000'001;
                         // The indexes would take 96,000,012 bytes, so 96,000 bytes of stream are
                         // supplied. Deflate can shrink data by slightly more than 1000 to 1,
                         // which keeps the claimed size believable and leaves the refusal to the
                         // triangle limit.
                         const QByteArray junk(4 * indices / 1000, '\0');
                         QByteArray p = setU32(r.payload.left(r.stream), at(r, Indices), indices);
                         p = setU32(p, at(r, Faces), 0);
                         return setU32(p, at(r, PackedLength), std::uint32_t(junk.size())) + junk;
                     }},
        PackedDamage{"VerticesBeyondWhatTheTrianglesUse", kTooMany,
                     [](const PackedRecord &r) {
                         // 8,000,000 triangles have 24,000,000 corners, so this is one vertex more
                         // than they could use. The document's own triangle count stays small.
                         const std::uint32_t vertices = 24'000'001;
                         // At 12 bytes a position the vertices claim 288,000,012 bytes, and
                         // 288,000 bytes of stream keep the same ratio of 1000 to 1.
                         const QByteArray junk(12 * qsizetype(vertices) / 1000, '\0');
                         QByteArray p = r.payload.left(r.stream);
                         p = setU32(p, at(r, Vertices), vertices);
                         // Normals and texture coordinates may be absent, so zero keeps the counts
                         // valid and leaves the positions alone to exceed the limit.
                         p = setU32(p, at(r, Normals), 0);
                         p = setU32(p, at(r, Uvs), 0);
                         return setU32(p, at(r, PackedLength), std::uint32_t(junk.size())) + junk;
                     }}),
    [](const testing::TestParamInfo<PackedDamage> &info) { return std::string(info.param.name); });

// A mesh too large to be inflated whole streams through the unpacker's
// piece: it reads back exactly, and a stream cut short, followed by bytes or
// of other bytes is refused as a small one is.
TEST(PackedMeshes, AMeshTooLargeToInflateWholeIsReadAndCheckedAlike)
{
    const Mesh mesh = boxRow(10'000);
    // Guards the purpose of the test: if the threshold were raised above this mesh's size, the
    // small-mesh path would be tested a second time and this check would say so.
    ASSERT_GT(format::unpackedSize(mesh.positions.size(), mesh.normals.size(), mesh.uvs.size(), mesh.indices.size(),
                                   mesh.triangleFace.size()),
              format::kWholeInflateBytes);
    const auto scene = polyhedronScene({mesh});
    const QByteArray data = written(*scene, 2);
    QString error;
    const auto loaded = parsed(data, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // A reference into `scene`, which therefore has to stay alive and unchanged until the end of
    // the test.
    const Mesh &saved = *scene->model(0)->shapes[0].polyhedronFaces();
    expectSameMesh(saved, *loaded->scene->model(0)->shapes[0].polyhedronFaces());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.qrm"));
    ASSERT_TRUE(saveSceneFile(path, {}, *scene, 0, {}, 0, &error)) << error.toStdString();
    const test::SavedFile file = test::splitFile(test::readAll(path));
    const PackedRecord r = packedRecord(file, saved);
    // The same three faults as StreamCutShort, BytesAfterTheStream and GarbageStream in the table
    // above, with the same expected reason, so both ways of unpacking must refuse alike.
    const std::vector<std::pair<const char *, QByteArray>> damaged{
        {"cut short", setU32(r.payload.left(r.stream + r.length / 2), at(r, PackedLength), std::uint32_t(r.length / 2))},
        {"bytes after", setU32(r.payload + QByteArray(4, '\0'), at(r, PackedLength), std::uint32_t(r.length + 4))},
        {"garbage", r.payload.left(r.stream) + QByteArray(r.length, '\xff')},
    };
    for (const auto &[name, payload] : damaged) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(test::writeAll(path, test::replacePayload(file, "MODL", payload)));
        EXPECT_FALSE(test::loadFile(path, &error));
        EXPECT_TRUE(error.contains(QLatin1String(kBad))) << error.toStdString();
    }
}

// The document the damage table starts from loads.
TEST(PackedMeshes, TheDocumentOfTheDamageTableLoads)
{
    // Must build the same mesh as PackedDamageTest. If this document did not load, the refusals in
    // the table could come from the starting data and prove nothing about the damage.
    const Mesh mesh = boxRow(20);
    const auto scene = polyhedronScene({mesh});
    QString error;
    const auto loaded = parsed(written(*scene, 2), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    expectSameMesh(*scene->model(0)->shapes[0].polyhedronFaces(), *loaded->scene->model(0)->shapes[0].polyhedronFaces());
}

} // namespace
} // namespace qv
