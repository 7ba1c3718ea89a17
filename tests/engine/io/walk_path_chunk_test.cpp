// Walk paths in documents: every key (pose, name, time) and path action
// (index, part, time) comes back as saved, a part file and a document
// without paths carry no chunk, an older document without it opens with no
// paths, and damage within the chunk (numbers, limits, a part the file
// does not hold, indexes out of order) refuses the file.

#include "io_test_support.h"

#include "io/byte_io.h"
#include "io/walk_path_chunk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace qv {
namespace {

using test::loadFile;
using test::readAll;
using test::writeAll;

// Gives the pose's other fields values that differ from each other, so a field lost or swapped in
// the file shows in the comparison.
PathKey walkKeyAt(Vec3 eye, double time, const char *name = "")
{
    PathKey k;
    k.view.eye = eye;
    k.view.direction = normalized(Vec3{1, 2, -0.5f});
    k.view.fieldOfView = 50;
    k.view.tilt = 3;
    k.view.distance = 2500;
    k.view.name = QString::fromUtf8(name);
    k.time = time;
    return k;
}

// Adds two paths to the saved scene before each test: one with three keys and a gap among its
// actions, and one that is empty.
class WalkPathChunkTest : public test::SavedRichSceneTest {
protected:
    void SetUp() override
    {
        test::SavedRichSceneTest::SetUp();
        WalkPaths &paths = rich.scene->walkPaths();
        WalkPath garden;
        // One third has no exact binary form, so this time would come back changed if it were
        // stored in fewer bits than a double.
        garden.setKeys({walkKeyAt({0, 0, 1500}, 2.5, "庭を歩く"), walkKeyAt({1000, 0, 1500}, 1.0 / 3, "池"),
                        walkKeyAt({1000, 2000, 1600}, 7)});
        // The three actions get the indexes 0, 1 and 2. After the removal 0 and 2 remain, so the
        // file has to store each action's index and not just their order. The last one also
        // carries -1 as part and time, which must survive.
        const int a = garden.addAction(), b = garden.addAction(), c = garden.addAction();
        *garden.editAction(a) = {rich.lamp, 1.25, false};
        *garden.editAction(c) = {-1, -1, false};
        garden.removeAction(b); // index 1 stays unused: the others keep theirs
        paths.add(std::move(garden));
        paths.add(WalkPath{}); // a path without keys
    }
    // Puts the payload in place of the saved scene's own WALK chunk, so the rest of the file stays
    // as it was saved.
    std::optional<LoadedFile> loadWithPayload(const QByteArray &payload) { return loadWithChunk("WALK", payload); }
};

TEST_F(WalkPathChunkTest, ADocumentKeepsEveryPathWithItsKeysAndActions)
{
    const auto loaded = loadFile(save(0, QStringLiteral("散歩.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const WalkPaths &expected = rich.scene->walkPaths(), &actual = loaded->scene->walkPaths();
    ASSERT_EQ(actual.count(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(actual.get(p)->keys(), expected.get(p)->keys()) << "poses, names and times exactly";
        EXPECT_EQ(actual.get(p)->actions(), expected.get(p)->actions()) << "indexes, parts and times";
    }
    // The path's name is that of its first key.
    EXPECT_EQ(actual.get(0)->name(), QStringLiteral("庭を歩く"));
    // The last key's 7 does not count towards the total, which is 2.5 + 0.333 = 2.833.
    EXPECT_DOUBLE_EQ(actual.get(0)->totalTime(), 2.5 + 1.0 / 3);
}

TEST_F(WalkPathChunkTest, APartFileAndADocumentWithoutPathsHaveNoChunk)
{
    const test::SavedFile part = test::splitFile(readAll(save(rich.lamp, QStringLiteral("照明.v3i"))));
    // Cleared only after the part file is saved, so that file lacks the chunk although its scene
    // still had paths.
    rich.scene->walkPaths().clear();
    const test::SavedFile bare = test::splitFile(readAll(save(0, QStringLiteral("無し.qrm"))));
    for (const test::SavedFile *f : {&part, &bare})
        for (const test::SavedFile::Chunk &c : f->chunks)
            EXPECT_NE(c.tag, QByteArray("WALK"));
}

TEST_F(WalkPathChunkTest, AnOlderDocumentWithoutTheChunkOpensWithNoPaths)
{
    const QString file = save(0, QStringLiteral("old.qrm"));
    const test::SavedFile saved = test::splitFile(readAll(file));
    const test::SavedFile::Chunk &chunk = saved.chunk("WALK");
    QByteArray older = saved.bytes;
    // The 12 bytes are what the chunk takes in the file beyond its payload; they must go with it.
    older.remove(chunk.offset, chunk.length + 12);
    ASSERT_TRUE(writeAll(file, older));

    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->walkPaths().count(), 0);
    // The parts must still be there, so losing the chunk costs the paths and nothing else.
    EXPECT_EQ(loaded->scene->partCount(), rich.scene->partCount());
}

// Writes a double as two 32-bit halves, the low one first: 1.0, with the bits 3FF0000000000000,
// gives 0 and then 3FF00000. Copying the bits keeps NaN and infinity as they are.
void putWalkF64(ByteWriter &w, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    w.u32(std::uint32_t(bits));
    w.u32(std::uint32_t(bits >> 32));
}

// Writes one key: nine floats of pose beginning with the eye's x, then the name, then the time.
// Only the eye's x, the name's length and the time can be varied, and the name is plain ASCII, so
// its characters and bytes are equal in number.
void putWalkKey(ByteWriter &w, float eyeX, double time, std::uint32_t nameBytes = 0)
{
    for (float v : {eyeX, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 45.0f, 0.0f, 1000.0f})
        w.f32(v);
    w.string(QString(qsizetype(nameBytes), QLatin1Char('a')));
    putWalkF64(w, time);
}

struct WalkDamageCase {
    const char *name;
    std::function<QByteArray(const test::RichScene &)> payload;
};

class WalkPathDamage : public WalkPathChunkTest, public testing::WithParamInterface<WalkDamageCase> {};

// The error must name the chunk, so a refusal that has nothing to do with it fails the test.
TEST_P(WalkPathDamage, RefusesTheFile)
{
    const auto loaded = loadWithPayload(GetParam().payload(rich));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(error.contains(QStringLiteral("WALK"))) << error.toStdString();
}

/// One path of one key at time `keyTime` and one action as given.
QByteArray walkPathPayload(double keyTime, std::uint32_t span, std::uint32_t index, int part, double actionTime)
{
    // The order is the number of paths, the number of keys, the keys, the action span, the number
    // of actions, and then index, part and time of each action.
    QByteArray out;
    ByteWriter w(out);
    w.u32(1);
    w.u32(1);
    putWalkKey(w, 0, keyTime);
    // The span bounds the indexes and is separate from the number of actions, because removed
    // actions leave gaps. A span of 1 allows index 0 only.
    w.u32(span);
    w.u32(1);
    w.u32(index);
    w.i32(part);
    putWalkF64(w, actionTime);
    return out;
}

// NaN compares false with everything, so a test for "below zero" alone would let it through;
// infinity likewise passes such a test.
const double kWalkNaN = std::numeric_limits<double>::quiet_NaN();
const double kWalkInf = std::numeric_limits<double>::infinity();

// The values 1, 1, 0, -1, 0 make a sound payload. The cases built from it change one of them, or
// append three bytes that no field accounts for.
INSTANTIATE_TEST_SUITE_P(
    Chunk, WalkPathDamage,
    testing::Values(
        WalkDamageCase{"KeyTimeNaN", [](const test::RichScene &) { return walkPathPayload(kWalkNaN, 1, 0, -1, 0); }},
        WalkDamageCase{"KeyTimeNegative", [](const test::RichScene &) { return walkPathPayload(-1, 1, 0, -1, 0); }},
        WalkDamageCase{"ActionTimeInfinite", [](const test::RichScene &) { return walkPathPayload(1, 1, 0, -1, kWalkInf); }},
        WalkDamageCase{"ActionPartNotInFile", [](const test::RichScene &) { return walkPathPayload(1, 1, 0, 9999, 0); }},
        WalkDamageCase{"ActionIndexBeyondSpan", [](const test::RichScene &) { return walkPathPayload(1, 1, 1, -1, 0); }},
        WalkDamageCase{"ActionSpanOverLimit",
               [](const test::RichScene &) { return walkPathPayload(1, kMaxPathActions + 1, 0, -1, 0); }},
        WalkDamageCase{"EyeNotFinite",
               [](const test::RichScene &) {
                   QByteArray out;
                   ByteWriter w(out);
                   w.u32(1);
                   w.u32(1);
                   // Only the eye is wrong here; the path ends with a span of zero and no actions.
                   putWalkKey(w, std::numeric_limits<float>::infinity(), 1);
                   w.u32(0);
                   w.u32(0);
                   return out;
               }},
        WalkDamageCase{"TooManyPaths",
               [](const test::RichScene &) {
                   QByteArray out;
                   ByteWriter w(out);
                   w.u32(kMaxWalkPaths + 1);
                   return out;
               }},
        WalkDamageCase{"KeyCountBeyondPayload",
               [](const test::RichScene &) {
                   QByteArray out;
                   ByteWriter w(out);
                   w.u32(1);
                   // Claims 1000 keys while the bytes of a single one follow.
                   w.u32(1000);
                   putWalkKey(w, 0, 1);
                   return out;
               }},
        WalkDamageCase{"ActionIndexesRepeated",
               [](const test::RichScene &) {
                   QByteArray out;
                   ByteWriter w(out);
                   w.u32(1);
                   // A path without keys is allowed, so the fault lies in the actions: two of them
                   // fit the span of 2 and index 0 is within it, but both use index 0.
                   w.u32(0);
                   w.u32(2);
                   w.u32(2);
                   for (int i = 0; i < 2; ++i) {
                       w.u32(0);
                       w.i32(-1);
                       putWalkF64(w, 1);
                   }
                   return out;
               }},
        WalkDamageCase{"TrailingBytes", [](const test::RichScene &) { return walkPathPayload(1, 1, 0, -1, 0) + QByteArray(3, 'x'); }}),
    [](const testing::TestParamInfo<WalkDamageCase> &info) { return std::string(info.param.name); });

// Unlike the other limits, a name that is too long does not refuse the file. The key's 5000
// characters load and are cut to kMaxPathNameLength.
TEST_F(WalkPathChunkTest, ALongKeyNameIsCutToWhatAPathKeeps)
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(1);
    w.u32(1);
    putWalkKey(w, 0, 1, 5000);
    w.u32(0);
    w.u32(0);
    const auto loaded = loadWithPayload(out);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->walkPaths().get(0)->name().size(), kMaxPathNameLength);
}

} // namespace
} // namespace qv
