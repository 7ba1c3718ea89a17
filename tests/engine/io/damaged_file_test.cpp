/*
 * Checks that the reader loads sound documents up to its limits and refuses damaged ones with a
 * message that gives the reason. A rich scene is saved once per test and split into its chunks;
 * each case then cuts or patches those bytes, puts in a hand-written payload, or saves a scene
 * that already holds a bad value. The parameterised tests write or pass on the result and look for
 * the expected words in the error. Limits are tested from both sides: nesting depth, triangle
 * count and the largest length each have a case that loads and one that is refused.
 */
#include "io_test_support.h"
#include "non_finite.h"

#include "io/byte_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>

namespace qv {
namespace {

using test::SavedFile;

TEST(Crc32, MatchesTheStandardCheckValue)
{
    // The check value is the CRC-32 of the nine digits, without a terminating null.
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    // Fed in pieces of any length, the result is the same.
    const QByteArray data(1000, '\x5a');
    // The third argument carries the CRC of the bytes before: 13 bytes first, then the remaining
    // 987, against all 1000 at once.
    EXPECT_EQ(crc32(data.constData() + 13, 987, crc32(data.constData(), 13)),
              crc32(data.constData(), 1000));
}

/// Saves a scene (null preview) and gives the file's bytes.
QByteArray savedBytes(const Scene &scene)
{
    // The directory and the file in it vanish when the function returns, so the bytes are read
    // into memory before that.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.qrm"));
    QString error;
    // A failed save is reported but does not stop the function, since gtest's ASSERT macros work
    // only in functions that return void.
    EXPECT_TRUE(saveSceneFile(file, {}, scene, 0, {}, 0, &error)) << error.toStdString();
    return test::readAll(file);
}

struct PartRow {
    int index, parent, model;
};

/// A PART payload of minimal records, as the format describes them.
QByteArray partTable(const std::vector<PartRow> &rows)
{
    // The fields must be written in exactly this order, because the records carry no tags or
    // lengths of their own that would let a reader find its place again. Rows are written as
    // given, without sorting or checking, so that a case can state a bad table.
    QByteArray out;
    ByteWriter w(out);
    w.u32(std::uint32_t(rows.size()));
    for (const PartRow &r : rows) {
        w.i32(r.index);
        w.i32(r.parent);
        w.string(QStringLiteral("p%1").arg(r.index));
        w.i32(r.model);
        for (float f : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f})
            w.f32(f);
        w.boolean(true);
        w.i32(0);  // dispMode
        w.i32(0);  // wizardId
        w.i32(-1); // colour
        w.i32(-1); // texture
        for (int h : {7, 7, 7})
            w.i32(h);
    }
    return out;
}

/// A PART payload of a chain of parts `levels` deep below the root.
QByteArray partChain(int levels)
{
    // Row 0 is the root, with -1 for no parent and -1 for no model. Three levels give the rows (0,
    // -1), (1, 0), (2, 1) and (3, 2): one part more than levels, and each parent ahead of its
    // child, as the reader demands.
    std::vector<PartRow> rows{{0, -1, -1}};
    for (int i = 1; i <= levels; ++i)
        rows.push_back({i, i - 1, -1});
    return partTable(rows);
}

// Overwrites four existing bytes at `at` with `v`, lowest byte first: 0xFFFFFFF0 becomes F0 FF FF
// FF. The array is taken by value, so the caller's bytes stay as they were.
QByteArray withU32(QByteArray bytes, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xff);
    return bytes;
}

class DamageTest : public testing::Test {
protected:
    // `rich` must be declared before `good`, which is saved from it.
    test::RichScene rich = test::richScene();
    SavedFile good = test::splitFile(savedBytes(*rich.scene));
    QTemporaryDir dir;
};

// Also shows that replacePayload yields a file the reader accepts, so the refusals below come from
// the rows themselves. Part 4 stands before part 2: indices need not ascend, only a parent has to
// come before its children.
TEST_F(DamageTest, HandWrittenPartTableLoads)
{
    // The records the damaged rows below build are sound in themselves.
    const SavedFile parts = test::splitFile(
        test::replacePayload(good, "PART", partTable({{0, -1, -1}, {4, 0, rich.shared}, {2, 4, -1}})));
    // The rich scene's compatibility records name parts this table lacks.
    const QByteArray bytes = test::replacePayload(parts, "PCMP", QByteArray(4, '\0'));
    const QString file = dir.filePath(QStringLiteral("f.qrm"));
    ASSERT_TRUE(test::writeAll(file, bytes));
    QString error;
    const auto loaded = test::loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->part(0)->children, std::vector<int>{4});
    EXPECT_EQ(loaded->scene->part(4)->children, std::vector<int>{2});
    EXPECT_EQ(loaded->scene->part(4)->model, rich.shared);
}

TEST_F(DamageTest, PartsNestedAsDeepAsAllowedLoad)
{
    const QString file = dir.filePath(QStringLiteral("deep.qrm"));
    // The chain numbers its parts from 0 to kMaxPartDepth without gaps, so the compatibility
    // records left in the file still find their parts.
    ASSERT_TRUE(test::writeAll(file, test::replacePayload(good, "PART", partChain(kMaxPartDepth))));
    QString error;
    const auto loaded = test::loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // The root is not counted as a level, hence one part more than the depth.
    EXPECT_EQ(loaded->scene->partCount(), kMaxPartDepth + 1);
}

/// A scene of one group of `count` spheres of the most divisions (about
/// 527,000 triangles each); no mesh is built.
std::unique_ptr<Scene> finestSpheres(int count)
{
    // The spheres are kept as parameters, so even a scene over the triangle budget is quick to
    // make and small to save.
    auto s = std::make_unique<Scene>();
    const int model = s->createModel();
    for (int i = 0; i < count; ++i) {
        Shape sphere(ShapeType::Sphere);
        sphere.setParams(SphereParams{512, 512, 90, -90, 0, 360, 1});
        s->addShape(model, sphere);
    }
    s->attachModel(s->createPart(0), model);
    return s;
}

/// A document of one part drawing one polyhedron of the given mesh.
QByteArray savedPolyhedron(std::vector<Vec3> positions, std::vector<std::uint32_t> indices)
{
    // The numbers go in unchecked: a vertex beyond the limit or an index past the last vertex has
    // to get through the save for the reader to meet it.
    Scene s;
    Mesh m;
    m.positions = std::move(positions);
    m.indices = std::move(indices);
    Shape poly;
    poly.setPolyhedron(m);
    const int model = s.createModel();
    s.addShape(model, poly);
    s.attachModel(s.createPart(0), model);
    return savedBytes(s);
}

/// The bytes of the rich scene after `edit` puts a value that no document may
/// carry (not a number, or too large) where a length or angle belongs.
QByteArray editedRichScene(const std::function<void(test::RichScene &)> &edit)
{
    // Works on a scene of its own, so the fixture's `rich` and `good` keep their sound values. The
    // bad value is written by the ordinary save, which gives the chunk a matching checksum; the
    // refusal therefore comes from the check of the value and not from that of the bytes.
    test::RichScene rich = test::richScene();
    edit(rich);
    return savedBytes(*rich.scene);
}

// At about 527,000 triangles each, 15 spheres make 7.9 million and stay within the budget of
// 8,000,000, while the 16 of the TooManyTriangles case make 8.4 million and go past it.
TEST_F(DamageTest, ShapesUpToTheTriangleBudgetLoad)
{
    // 15 spheres: 7.9 million triangles.
    const QByteArray bytes = savedBytes(*finestSpheres(15));
    const QString file = dir.filePath(QStringLiteral("large.qrm"));
    ASSERT_TRUE(test::writeAll(file, bytes));
    QString error;
    const auto loaded = test::loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->model(0)->shapes.size(), 15u);
}

TEST_F(DamageTest, EveryTruncationOfTheDataFails)
{
    // The cuts are made in the data behind the preview, since readSceneData expects its first byte
    // to be the start of the header.
    const QByteArray data = good.bytes.mid(good.previewSize);
    // The whole data has to load first, otherwise the failures below would prove nothing about the
    // cuts.
    ASSERT_TRUE(readSceneData(data.constData(), std::size_t(data.size()), nullptr));
    // The full length is left out, so the last cut lacks a single byte. ASSERT stops at the first
    // length that goes wrong instead of reporting thousands.
    for (qsizetype n = 0; n < data.size(); ++n) {
        QString error;
        ASSERT_FALSE(readSceneData(data.constData(), std::size_t(n), &error)) << "cut at " << n;
        ASSERT_FALSE(error.isEmpty());
    }
}

// A case makes its bytes either from the intact file, for damage to the layout, or from a scene
// saved anew, for bad values. `rich` is passed along for cases that need its indices.
struct DamageCase {
    const char *name;
    const char *reason; ///< words of the message that say why the file was refused
    std::function<QByteArray(const SavedFile &good, const test::RichScene &rich)> damage;
};

// gtest finds this by argument lookup and prints the case by its name, where it would otherwise
// dump the struct's raw bytes.
void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

class DamagedFileTest : public DamageTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, FailsCleanly)
{
    const QString file = dir.filePath(QStringLiteral("damaged.qrm"));
    ASSERT_TRUE(test::writeAll(file, GetParam().damage(good, rich)));
    // The first load has to find the data by itself, and damage to the preview or header may make
    // it fail at that step with other words. So only the presence of a message is checked here,
    // and the reason is checked on the second read.
    QString error;
    EXPECT_FALSE(test::loadFile(file, &error));
    EXPECT_FALSE(error.isEmpty());
    // Also when the data is looked for where the sound file had it.
    error.clear();
    // The offset also fits the cases that save a new scene, as savedBytes gives them the same null
    // preview.
    EXPECT_FALSE(readSceneFile(file, good.previewSize, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// The cases follow the reader's way through a file: cuts from the preview to the last chunk, then
// the header's fields, the chunk framing, the part tree, and last the values inside the chunks.
INSTANTIATE_TEST_SUITE_P(
    Io, DamagedFileTest,
    testing::Values(
        DamageCase{"Empty", "preview", [](const SavedFile &, const auto &) { return QByteArray(); }},
        DamageCase{"TruncatedInPreview", "preview",
                   [](const SavedFile &g, const auto &) { return g.bytes.left(g.previewSize / 2); }},
        DamageCase{"TruncatedInHeader", "header is incomplete",
                   [](const SavedFile &g, const auto &) { return g.bytes.left(g.previewSize + 10); }},
        DamageCase{"TruncatedInChunkHeader", "truncated at byte",
                   [](const SavedFile &g, const auto &) { return g.bytes.left(g.chunk("COLR").offset + 6); }},
        DamageCase{"TruncatedInPayload", "runs past the end",
                   [](const SavedFile &g, const auto &) {
                       // Half the payload is there, but the chunk's length still states the whole.
                       return g.bytes.left(g.chunk("MODL").payload + g.chunk("MODL").length / 2);
                   }},
        DamageCase{"TruncatedBeforeEnd", "truncated at byte",
                   [](const SavedFile &g, const auto &) { return g.bytes.left(g.chunk("END ").offset); }},
        DamageCase{"DataAfterEnd", "data follows its end", [](const SavedFile &g, const auto &) { return g.bytes + "tail"; }},
        DamageCase{"WrongMagic", "not a document",
                   [](const SavedFile &g, const auto &) {
                       QByteArray b = g.bytes;
                       // One changed letter in the magic is enough for the data to be refused.
                       b[g.previewSize + 4] = 'X';
                       return b;
                   }},
        DamageCase{"NewerVersion", "newer version",
                   [](const SavedFile &g, const auto &) { return withU32(g.bytes, g.previewSize + 8, kSceneFileVersion + 1); }},
        DamageCase{"UnknownKind", "unknown kind",
                   [](const SavedFile &g, const auto &) { return withU32(g.bytes, g.previewSize + 16, 9); }},
        DamageCase{"FlippedPayloadByte", "checksum",
                   [](const SavedFile &g, const auto &) {
                       QByteArray b = g.bytes;
                       // The last part's size handle: still a plausible value.
                       const qsizetype at = g.chunk("PART").payload + g.chunk("PART").length - 1;
                       // The byte is changed in place and not through replacePayload, so the
                       // stored checksum no longer fits the payload.
                       b[at] = char(b[at] ^ 0x20);
                       return b;
                   }},
        DamageCase{"HugeChunkLength", "runs past the end",
                   [](const SavedFile &g, const auto &) {
                       // Only 16 bytes stand behind a stated length of 0xFFFFFFF0. Read as a
                       // signed 32-bit number that length is -16, and added to a position in 32
                       // bits it wraps to 16 bytes before it, so a bounds check made in that width
                       // would let it through.
                       QByteArray junk("JUNK");
                       junk += withU32(QByteArray(4, 0), 0, 0xFFFFFFF0u);
                       junk += QByteArray(16, '\x01');
                       return test::insertBefore(g, "END ", junk);
                   }},
        DamageCase{"MissingPartChunk", "PART chunk is missing",
                   [](const SavedFile &g, const auto &) {
                       QByteArray b = g.bytes;
                       // Removes the chunk with its 12 bytes of framing, so the chunks on either
                       // side meet cleanly and only the absence is left to report.
                       return b.remove(g.chunk("PART").offset, g.chunk("PART").length + 12);
                   }},
        DamageCase{"ChunkTwice", "appears twice",
                   [](const SavedFile &g, const auto &) {
                       // The copy takes framing and checksum along and is sound in itself; only
                       // its second appearance is wrong.
                       const auto &c = g.chunk("INFO");
                       return test::insertBefore(g, "END ", g.bytes.mid(c.offset, c.length + 12));
                   }},
        DamageCase{"GarbageColourTable", "claims more entries",
                   [](const SavedFile &g, const auto &) {
                       // The first four bytes are the count, 0x7FFFFFFF or 2,147,483,647 entries,
                       // and 100 bytes follow. The claim must be held against the payload's size
                       // before room is made for the entries.
                       return test::replacePayload(g, "COLR", QByteArray("\xff\xff\xff\x7f") + QByteArray(100, '\x33'));
                   }},
        DamageCase{"PartWithMissingParent", "before its parent",
                   [](const SavedFile &g, const auto &) {
                       // No row defines part 9, which to a reader going down the table looks the
                       // same as a parent that comes too late.
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {5, 9, -1}}));
                   }},
        DamageCase{"PartCycle", "before its parent",
                   [](const SavedFile &g, const auto &) {
                       // Part 1 names part 2, which is read only after it. Since a parent must
                       // already be known, no order of the rows could let a cycle through.
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {1, 2, -1}, {2, 1, -1}}));
                   }},
        DamageCase{"PartIsItsOwnParent", "before its parent",
                   [](const SavedFile &g, const auto &) {
                       // A part is not yet known while its own row is read, so the same rule
                       // catches it.
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {3, 3, -1}}));
                   }},
        DamageCase{"PartIndexTwice", "repeated",
                   [](const SavedFile &g, const auto &) {
                       // Both rows name the existing root as parent, so nothing but the repeated
                       // index is wrong.
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {1, 0, -1}, {1, 0, -1}}));
                   }},
        DamageCase{"SecondRoot", "second root",
                   [](const SavedFile &g, const auto &) {
                       // A parent of -1 is allowed for the root alone.
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {1, -1, -1}}));
                   }},
        DamageCase{"PartWithMissingModel", "missing group",
                   [](const SavedFile &g, const auto &) {
                       return test::replacePayload(g, "PART", partTable({{0, -1, -1}, {1, 0, 99}}));
                   }},
        DamageCase{"PartsNestedTooDeep", "nested more than 1000 levels",
                   [](const SavedFile &g, const auto &) {
                       // One level more than PartsNestedAsDeepAsAllowedLoad.
                       return test::replacePayload(g, "PART", partChain(kMaxPartDepth + 1));
                   }},
        DamageCase{"TooManyTriangles", "more than 8000000 triangles",
                   [](const SavedFile &, const auto &) { return savedBytes(*finestSpheres(16)); }},
        DamageCase{"NotFinitePartRotation", "PART chunk): a length or angle is not a finite number",
                   [](const SavedFile &, const auto &) {
                       // The expected reason names the chunk as well, which shows that the bad
                       // number was found where it was put.
                       return editedRichScene([](test::RichScene &r) { r.scene->editPart(r.table)->offset.rotation.z = kInf; });
                   }},
        DamageCase{"NotFiniteShapeSize", "MODL chunk): a length or angle is not a finite number",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) { r.scene->editShape(r.lampModel, 0)->offset.size.x = kNaN; });
                   }},
        DamageCase{"NotFiniteFieldOfView", "VIEW chunk): a length or angle is not a finite number",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) { r.scene->currentView.fieldOfView = kNaN; });
                   }},
        DamageCase{"NotFiniteLightElevation", "LGHT chunk): a length or angle is not a finite number",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) {
                           r.scene->editLights().get(r.scene->lights().first())->record.elevation = -kInf;
                       });
                   }},
        DamageCase{"LightOfUnknownType", "LGHT chunk): a light is of an unknown type",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) {
                           r.scene->editLights().get(r.scene->lights().first())->record.type = 7;
                       });
                   }},
        DamageCase{"HugeShapeSize", "MODL chunk): a location, size or scale is beyond 1000000000 mm",
                   [](const SavedFile &, const auto &) {
                       // The value is finite, as a float reaches about 3.4e38, so only the limit
                       // on lengths stops it. Its square would no longer fit a float.
                       return editedRichScene([](test::RichScene &r) { r.scene->editShape(r.lampModel, 0)->offset.size.y = 1.66e35f; });
                   }},
        DamageCase{"HugeShapeLocation", "MODL chunk): a location, size or scale is beyond 1000000000 mm",
                   [](const SavedFile &, const auto &) {
                       // The limit holds for the magnitude: a large negative location is refused
                       // like a positive one.
                       return editedRichScene([](test::RichScene &r) { r.scene->editShape(r.lampModel, 0)->offset.location.z = -2e9f; });
                   }},
        DamageCase{"HugePartLocation", "PART chunk): a location, size or scale is beyond 1000000000 mm",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) { r.scene->editPart(r.table)->offset.location.x = 1.5e9f; });
                   }},
        DamageCase{"HugePartScale", "PART chunk): a location, size or scale is beyond 1000000000 mm",
                   [](const SavedFile &, const auto &) {
                       return editedRichScene([](test::RichScene &r) { r.scene->editPart(r.table)->offset.size.z = 1e30f; });
                   }},
        DamageCase{"HugePolyhedronVertex", "MODL chunk): a location, size or scale is beyond 1000000000 mm",
                   [](const SavedFile &, const auto &) {
                       return savedPolyhedron({{0, 0, 0}, {1, 0, 0}, {0, 3e9f, 0}}, {0, 1, 2});
                   }},
        DamageCase{"HugePartCount", "claims more entries",
                   [](const SavedFile &g, const auto &) {
                       // A sound table of one record whose count alone is overwritten.
                       return test::replacePayload(g, "PART", withU32(partTable({{0, -1, -1}}), 0, 0x7fffffff));
                   }},
        DamageCase{"MeshIndexOutOfRange", "mesh is bad",
                   [](const SavedFile &, const auto &) {
                       // Three vertices have the indices 0 to 2, so 3 is the first one out of
                       // range.
                       return savedPolyhedron({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3});
                   }}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

/// A stored polyhedron's numbers, taken just as written: 37 vertices (so
/// that the checks see both whole blocks and a remainder) on 35 triangles.
Mesh unitFan()
{
    // The count 37 is odd, so blocks of any even size leave a remainder: blocks of 8 give four and
    // 5 vertices over. The coordinates stay within -0.5 and 0.5.
    Mesh m;
    for (int i = 0; i < 37; ++i) {
        const float a = float(i) / 37.0f;
        m.positions.push_back({a - 0.5f, 0.5f - a, a * a - 0.5f});
        m.normals.push_back({0, 0, 1});
        m.uvs.push_back({a, 1 - a});
    }
    // All triangles share vertex 0. `i` runs from 1 to 35, which gives 35 triangles and 105
    // indices, the last of them 36.
    for (std::uint32_t i = 1; i + 1 < 37; ++i) {
        m.indices.insert(m.indices.end(), {0, i, i + 1});
        m.triangleFace.push_back(0);
    }
    m.faceCount = 1;
    return m;
}

struct MeshNumbersCase {
    const char *name;
    std::function<void(Mesh &)> edit;
    const char *reason; ///< nullptr: the document loads
};

class MeshNumbersTest : public testing::TestWithParam<MeshNumbersCase> {};

TEST_P(MeshNumbersTest, AreCheckedWhereverTheyStand)
{
    Mesh mesh = unitFan();
    GetParam().edit(mesh);
    Scene s;
    Shape poly;
    // The mesh is handed over as it stands, so it has to be edited before this, and the bad number
    // sits in the file at the very vertex the case chose.
    poly.setUnitPolyhedron(std::make_shared<const Mesh>(std::move(mesh)));
    const int model = s.createModel();
    s.addShape(model, poly);
    s.attachModel(s.createPart(0), model);
    const QByteArray bytes = savedBytes(s);
    const QByteArray data = bytes.mid(test::splitFile(bytes).previewSize);

    QString error;
    const auto loaded = readSceneData(data.constData(), std::size_t(data.size()), &error);
    if (!GetParam().reason) {
        ASSERT_TRUE(loaded) << error.toStdString();
        // The count shows that the stored triangles came back, not merely that the load succeeded.
        EXPECT_EQ(loaded->scene->model(0)->shapes[0].unitMesh().triangleCount(), 35u);
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
    }
}

// Out of range and not finite are told apart by these texts, so a case also fixes which of the two
// checks speaks.
constexpr const char *kBeyond = "MODL chunk): a location, size or scale is beyond 1000000000 mm";
constexpr const char *kNotFinite = "MODL chunk): a length or angle is not a finite number";
constexpr const char *kBadMesh = "a polyhedron's mesh is bad";

// The bad numbers stand at the first vertex, in the middle and at the last one, to reach both
// blocks and remainder. Of the indices, 37 is the first invalid one, and 0x80000000 and 0xffffffff
// would be negative if compared as signed numbers.
INSTANTIATE_TEST_SUITE_P(
    Io, MeshNumbersTest,
    testing::Values(
        MeshNumbersCase{"Sound", [](Mesh &) {}, nullptr},
        MeshNumbersCase{"AtTheLimitBothWays",
                        [](Mesh &m) {
                            // The limit itself is allowed, and a float holds 1e9 exactly. Floats
                            // of this size lie 64 apart, so the 1.0000001e9 of the next refused
                            // case is stored as 1,000,000,128.
                            m.positions[3].x = 1e9f;
                            m.positions[36].z = -1e9f;
                        },
                        nullptr},
        MeshNumbersCase{"NegativeZeroAndTheSmallestNumber",
                        [](Mesh &m) {
                            // Their bit patterns are 0x80000000 and 0x00000001; both are finite,
                            // and a check that works on bits must let them pass.
                            m.positions[7].y = -0.0f;
                            m.normals[35].x = std::numeric_limits<float>::denorm_min();
                        },
                        nullptr},
        MeshNumbersCase{"JustBeyondTheLimit", [](Mesh &m) { m.positions[5].y = 1.0000001e9f; }, kBeyond},
        MeshNumbersCase{"BeyondTheLimitInTheLastVertex", [](Mesh &m) { m.positions[36].z = -2e9f; }, kBeyond},
        MeshNumbersCase{"LargestFiniteNumber",
                        [](Mesh &m) { m.positions[20].x = std::numeric_limits<float>::max(); }, kBeyond},
        MeshNumbersCase{"NaNVertex", [](Mesh &m) { m.positions[0].x = kNaN; }, kNotFinite},
        MeshNumbersCase{"InfiniteVertex", [](Mesh &m) { m.positions[36].z = -kInf; }, kNotFinite},
        MeshNumbersCase{"NaNVertexBesideAHugeOne",
                        [](Mesh &m) {
                            // The huge number comes first, yet the message has to be the one for
                            // NaN: a number that is not finite takes precedence wherever it
                            // stands.
                            m.positions[1].x = 5e9f;
                            m.positions[2].y = -kNaN;
                        },
                        kNotFinite},
        MeshNumbersCase{"NaNNormal", [](Mesh &m) { m.normals[30].y = kNaN; }, kNotFinite},
        MeshNumbersCase{"InfiniteTextureCoordinate", [](Mesh &m) { m.uvs[36].x = kInf; }, kNotFinite},
        MeshNumbersCase{"IndexOfTheVertexCount", [](Mesh &m) { m.indices[40] = 37; }, kBadMesh},
        MeshNumbersCase{"IndexInTheLastTriangle", [](Mesh &m) { m.indices.back() = 38; }, kBadMesh},
        MeshNumbersCase{"IndexWithTheTopBit", [](Mesh &m) { m.indices[4] = 0x80000000u; }, kBadMesh},
        MeshNumbersCase{"IndexOfAllBits", [](Mesh &m) { m.indices[17] = 0xffffffffu; }, kBadMesh}),
    [](const testing::TestParamInfo<MeshNumbersCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
