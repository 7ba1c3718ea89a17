// Documents and part files keep the texture coordinates computed for shapes
// (the TXUV chunk) and the textures' records exactly; a file without the
// chunk, or with a damaged one, still reads and its shapes draw their own.

#include "engine.h"
#include "qvi.h"
#include "io/byte_io.h"
#include "io/scene_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// A part of two walls at a corner and a sphere dressed over the part with
/// a turned, mirrored tile texture, and a cuboid dressed on its own with a
/// face of its own texture; a second part's group of a shape never computed
/// (its mesh's coordinates).
struct Fixture {
    // -1 until buildScene fills them in; the indices hold until the next engine reset.
    int part = -1, model = -1;
    int walls[2] = {-1, -1}, cuboid = -1;
};

/// A small picture in a folder that lasts the run.
QString picture(const QString &name)
{
    // Static, so the folder is made on the first call and removed when the program ends. Textures
    // of different tests can point into it, and each call writes the picture anew.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Builds the scene from nothing on each call, so indices and groups come out the same every time:
// the dressed group first, the plain one second. The tests rely on that order when they use uvs[0]
// and uvs[1].
Fixture buildScene()
{
    qv::engine().reset();
    Fixture f;
    f.part = Qvi_CreateChildParts(0);
    f.model = Qvi_CreateModel();
    Qvi_AddModel(f.part, f.model);
    // Adds a shape to the first group, turned about Z by `turn` degrees. The order of the calls
    // fixes the shape numbers: walls 0 and 1, cuboid 2, sphere 3.
    const auto shape = [&](int type, Vector3 at, Vector3 size, float turn) {
        const int s = Qvi_CreateShape(f.model, type);
        Vector3 r{0, 0, turn};
        Qvi_SetShapeOffset(f.model, s, at, r, size);
        return s;
    };
    f.walls[0] = shape(9, {1000, 100, 500}, {2000, 200, 1000}, 0);
    f.walls[1] = shape(9, {1900, 1100, 500}, {1800, 200, 1000}, 90);
    f.cuboid = shape(2, {4000, 0, 300}, {700, 300, 600}, 17);
    shape(1, {0, 3000, 0}, {500, 500, 500}, 0);
    const int other = Qvi_CreateChildParts(0);
    const int plain = Qvi_CreateModel();
    Qvi_AddModel(other, plain);
    Qvi_CreateShape(plain, 2);

    const int bricks = Qvi_CreateTexture(picture(QStringLiteral("煉瓦.png")));
    // Fractions such as 33.3, which a float holds only approximately, make the comparison after
    // reading catch a record that was rounded on its way through the file.
    Qvi_SetTextureInfo(bricks, 7, 1, 215.5f, 65.25f, 1 | 4, 3, 33.3f);
    Qvi_SetPartsTexture(f.part, bricks);
    // Gives coordinates to all four shapes, as none has a texture of its own yet. The cuboid's are
    // replaced by the steps below.
    Qvi_CalcPartsTexture(f.part);
    const int boards = Qvi_CreateTexture(picture(QStringLiteral("板.png")));
    Qvi_SetTextureInfo(boards, 1, 2, 3, 0.5f, 2, 1, 0);
    Qvi_SetShapeTexture(f.model, f.cuboid, boards);
    Qvi_CalcShapeTexture(f.model, f.cuboid);
    // Comes after the whole cuboid is mapped, so its stored coordinates mix two textures and a
    // reader could not get them back from one record.
    Qvi_SetPrimitiveTexture(f.model, f.cuboid, 2, bricks);
    Qvi_CalcPrimitiveTexture(f.model, f.cuboid, 2);
    return f;
}

// Level 0 writes the whole document, a part's number writes that part as a part file. The result
// stays in memory, so a test can take the bytes apart.
QByteArray save(int level)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(qv::writeSceneData(buffer, qv::engine().scene(), level, QString(), 0, &error))
        << error.toStdString();
    return bytes;
}

/// Every shape's computed coordinates (empty: none) of every group, by
/// group order, and every texture's file name and record.
struct Snapshot {
    // Group, then shape, then vertex.
    std::vector<std::vector<std::vector<qv::Vec2>>> uvs;
    std::vector<std::pair<QString, qv::TextureInfo>> textures;
    // Compares the floats exactly, so a coordinate that changed in its last bit makes two
    // snapshots differ.
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

Snapshot snapshot(const qv::Scene &scene)
{
    Snapshot s;
    scene.modelStore().forEach([&](int, const qv::Model &m) {
        auto &group = s.uvs.emplace_back();
        // mappedUvs may be read only when the shape has a mapping. An empty list stands for a
        // shape without one, which keeps the shape numbers in step.
        for (const qv::Shape &shape : m.shapes)
            group.push_back(shape.hasTextureMapping() ? *shape.mappedUvs : std::vector<qv::Vec2>{});
    });
    scene.textures().forEach([&](int, const qv::Texture &t) { s.textures.emplace_back(t.fileName, t.info); });
    return s;
}

/// The engine data as chunks, to take apart and put together again.
struct Chunk {
    std::string tag;
    QByteArray payload;
};

// Splits a saved file after its 20 header bytes into chunks of tag (4 bytes), length (4), payload
// and checksum (4). The checksums are dropped because fileOf computes them again.
std::vector<Chunk> chunksOf(const QByteArray &file, QByteArray &header)
{
    header = file.left(20);
    std::vector<Chunk> out;
    qsizetype at = 20;
    // Needs at least a tag and a length; fewer bytes left over end the loop.
    while (at + 8 <= file.size()) {
        Chunk c;
        c.tag = file.mid(at, 4).toStdString();
        std::uint32_t length;
        // Copied and not read through a pointer, since a payload of odd length can leave the next
        // length field unaligned.
        std::memcpy(&length, file.constData() + at + 4, 4);
        c.payload = file.mid(at + 8, length);
        out.push_back(c);
        // Steps over the tag and length, the payload and the checksum: a payload of 100 bytes
        // moves on by 112.
        at += 8 + qsizetype(length) + 4;
    }
    return out;
}

// The reverse of chunksOf. Lengths and checksums come from the payloads as they are now, so a
// spoilt TXUV chunk has a correct checksum and its contents, not the checksum, must make the
// reader drop it.
QByteArray fileOf(const QByteArray &header, const std::vector<Chunk> &chunks, bool goodChecksums = true)
{
    QByteArray file = header;
    for (const Chunk &c : chunks) {
        file += QByteArray::fromStdString(c.tag);
        const std::uint32_t length = std::uint32_t(c.payload.size());
        file += QByteArray(reinterpret_cast<const char *>(&length), 4);
        file += c.payload;
        std::uint32_t crc = qv::crc32(c.payload.constData(), std::size_t(c.payload.size()));
        // Flipping one bit makes sure the checksum is wrong, and only for TXUV, so the rest of the
        // file stays intact.
        if (!goodChecksums && c.tag == "TXUV")
            crc ^= 1;
        file += QByteArray(reinterpret_cast<const char *>(&crc), 4);
    }
    return file;
}

// Reports a failed read but still returns the empty optional, so callers have to check the result
// before they use it.
std::optional<qv::LoadedFile> read(const QByteArray &file)
{
    QString error;
    auto loaded = qv::readSceneData(file.constData(), std::size_t(file.size()), &error);
    EXPECT_TRUE(loaded) << error.toStdString();
    return loaded;
}

TEST(TextureDocument, ComputedCoordinatesAndRecordsComeBackExactly)
{
    buildScene();
    const Snapshot before = snapshot(qv::engine().scene());
    ASSERT_EQ(before.uvs.size(), 2u);
    // If these were empty, the comparison after reading would hold even with no coordinates in the
    // file.
    for (const auto &uvs : before.uvs[0])
        ASSERT_FALSE(uvs.empty());
    ASSERT_TRUE(before.uvs[1][0].empty()) << "the second group was never computed";
    const auto loaded = read(save(0));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(snapshot(*loaded->scene) == before);
}

TEST(TextureDocument, APartFileKeepsItsShapesCoordinates)
{
    const Fixture f = buildScene();
    const Snapshot before = snapshot(qv::engine().scene());
    const auto loaded = read(save(f.part));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->kind, qv::SceneFileKind::PartFile);
    const Snapshot after = snapshot(*loaded->scene);
    // Only the saved part's group is in the file; the second part's stays out, so group 0 is the
    // one to compare.
    ASSERT_EQ(after.uvs.size(), 1u);
    EXPECT_TRUE(after.uvs[0] == before.uvs[0]);
}

TEST(TextureDocument, APartFileReadIntoTheDocumentKeepsItsShapesCoordinates)
{
    const Fixture f = buildScene();
    // Copied before the file is loaded, since loading adds a group to the same engine.
    const std::vector<std::vector<qv::Vec2>> before = snapshot(qv::engine().scene()).uvs[0];
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("角の壁.v3i"));
    QString comment;
    ASSERT_EQ(Qvi_SaveFile(f.part, path, comment, 0, 0), 0);

    int flags = 0;
    // Reads the file below part 0 of the running document, where the first group's number is
    // already taken. The coordinates therefore have to follow their shapes to a group with a new
    // number.
    const int copy = Qvi_LoadFile(0, path, comment, 0, flags);
    ASSERT_GT(copy, 0);
    const qv::Part *p = qv::engine().scene().part(copy);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->model, f.model) << "the file brings a group of its own";
    const qv::Model *m = qv::engine().scene().model(p->model);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->shapes.size(), before.size());
    for (std::size_t s = 0; s < before.size(); ++s) {
        // ASSERT, because the next line reads mappedUvs, which needs a mapping to be there.
        ASSERT_TRUE(m->shapes[s].hasTextureMapping()) << "shape " << s;
        EXPECT_TRUE(*m->shapes[s].mappedUvs == before[s]) << "shape " << s;
    }
}

/// How the TXUV chunk of a saved document is spoilt.
struct Damage {
    std::string what;
    // Changes the chunks in place after the document was saved and before fileOf joins them again.
    std::function<void(std::vector<Chunk> &)> spoil;
    bool goodChecksums = true;
    /// Shapes (of the one group) that keep their coordinates; the others
    /// draw their own.
    std::vector<int> kept;
    // GoogleTest finds this by the argument's type and prints the description.
    friend void PrintTo(const Damage &d, std::ostream *os) { *os << d.what; }
};

// Points into the vector, so inserting or erasing a chunk makes the result invalid. It is null
// when there is no TXUV chunk, and the damage functions use it unchecked.
Chunk *uvChunk(std::vector<Chunk> &chunks)
{
    for (Chunk &c : chunks)
        if (c.tag == "TXUV")
            return &c;
    return nullptr;
}

// Overwrites four bytes and does not grow the payload: at + 4 must not pass its end. In the first
// record, byte 4 is the group, 8 the shape, 12 the count and 16 the first pair.
void putU32(QByteArray &payload, qsizetype at, std::uint32_t v) { std::memcpy(payload.data() + at, &v, 4); }

// The chunk holds the first group's shapes 0 to 3 in order: count, then per record
// group, shape, n and n pairs. The first record starts at byte 4.
const std::vector<Damage> kDamage = {
    {"an older document without the chunk",
     [](std::vector<Chunk> &c) { std::erase_if(c, [](const Chunk &k) { return k.tag == "TXUV"; }); }, true, {}},
    {"a checksum that does not match", [](std::vector<Chunk> &) {}, false, {}},
    {"cut short", [](std::vector<Chunk> &c) { uvChunk(c)->payload.chop(6); }, true, {}},
    {"bytes after its records", [](std::vector<Chunk> &c) { uvChunk(c)->payload.append("xx"); }, true, {}},
    {"a count far beyond its bytes",
     [](std::vector<Chunk> &c) { putU32(uvChunk(c)->payload, 0, 0xfffffff0u); }, true, {}},
    {"a record with far more coordinates than bytes",
     [](std::vector<Chunk> &c) { putU32(uvChunk(c)->payload, 12, 0x7ffffff0u); }, true, {}},
    {"given twice",
     [](std::vector<Chunk> &c) {
         // A copy of its own, since the insert can move the vector's chunks and leave the pointer
         // dangling.
         const Chunk again = *uvChunk(c);
         // Goes in before the last chunk, so the file still ends with the chunk it ended with.
         c.insert(c.end() - 1, again);
     },
     true, {}},
    {"a record of a group the file does not hold",
     [](std::vector<Chunk> &c) { putU32(uvChunk(c)->payload, 4, 99); }, true, {1, 2, 3}},
    {"a record of a shape the group does not hold",
     [](std::vector<Chunk> &c) { putU32(uvChunk(c)->payload, 8, 0x80000000u); }, true, {1, 2, 3}},
    {"a record that is not one coordinate per vertex",
     [](std::vector<Chunk> &c) {
         QByteArray &p = uvChunk(c)->payload;
         std::uint32_t n;
         std::memcpy(&n, p.constData() + 12, 4);
         // Lowers the count and then removes the last pair, so the chunk still adds up and the
         // later records are read. With n = 24 the 8 bytes at 16 + 23 * 8 = 200 go. Only shape 0,
         // now one pair short of its vertices, loses its coordinates.
         putU32(p, 12, n - 1);
         p.remove(16 + qsizetype(n - 1) * 8, 8);
     },
     true, {1, 2, 3}},
    {"a coordinate that is not a number",
     [](std::vector<Chunk> &c) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         // Byte 20 is the second number of the first pair, so one bad value costs shape 0 its
         // whole list while the others keep theirs.
         std::memcpy(uvChunk(c)->payload.data() + 20, &nan, 4);
     },
     true, {1, 2, 3}},
};

class DamagedCoordinates : public testing::TestWithParam<Damage> {};

TEST_P(DamagedCoordinates, TheDocumentStillReadsWithoutThem)
{
    const Damage &d = GetParam();
    buildScene();
    const Snapshot before = snapshot(qv::engine().scene());
    QByteArray header;
    std::vector<Chunk> chunks = chunksOf(save(0), header);
    // The damage functions use the chunk without a check, so the test stops here if the document
    // was saved without one.
    ASSERT_NE(uvChunk(chunks), nullptr);
    d.spoil(chunks);
    const auto loaded = read(fileOf(header, chunks, d.goodChecksums));
    ASSERT_TRUE(loaded) << d.what;
    const Snapshot after = snapshot(*loaded->scene);
    // The texture records must survive damage to the coordinates.
    EXPECT_TRUE(after.textures == before.textures) << d.what;
    ASSERT_EQ(after.uvs.size(), 2u);
    EXPECT_TRUE(after.uvs[1][0].empty()) << d.what;
    for (std::size_t s = 0; s < after.uvs[0].size(); ++s) {
        // With an empty `kept`, each shape is expected to have no coordinates; otherwise the
        // listed ones must match the saved values exactly.
        const bool kept = std::find(d.kept.begin(), d.kept.end(), int(s)) != d.kept.end();
        EXPECT_TRUE(after.uvs[0][s] == (kept ? before.uvs[0][s] : std::vector<qv::Vec2>{}))
            << d.what << ": shape " << s;
    }
    // The shapes without coordinates still draw: their meshes are whole.
    for (const qv::Shape &s : loaded->scene->model(0)->shapes)
        EXPECT_FALSE(s.unitMesh().positions.empty()) << d.what;
}

// Named by index, because the descriptions contain spaces, which GoogleTest does not allow in test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedCoordinates, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<Damage> &i) { return "case" + std::to_string(i.index); });

} // namespace
