// The parts' compatibility records in documents: kept by a save and a load
// (the round trips of scene_file_test compare them with every part field),
// absent from older documents, and refused when they name no part.

#include "io_test_support.h"

#include "io/byte_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::SavedFile;

/// A PCMP payload of records that carry parameters only.
QByteArray paramRecords(std::initializer_list<int> parts)
{
    // The payload is a four-byte count, then for each part its index, a presence byte with six
    // integers behind it, and a second presence byte saying that no light follows. One record thus
    // takes 4 + 1 + 24 + 1 = 30 bytes, and the cases below patch bytes by these offsets.
    QByteArray out;
    ByteWriter w(out);
    w.u32(std::uint32_t(parts.size()));
    for (int part : parts) {
        w.i32(part);
        w.boolean(true);
        for (int v = 0; v < 6; ++v)
            w.i32(v);
        w.boolean(false);
    }
    return out;
}

class CompatibilityChunkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(saveSceneFile(file, {}, *rich.scene, 0, {}, 0, &error)) << error.toStdString();
        saved = test::splitFile(test::readAll(file));
    }

    // Overwrites the saved file with the given bytes and leaves the reader's message in `error`
    // for the caller to check.
    std::optional<LoadedFile> loadWith(const QByteArray &bytes)
    {
        EXPECT_TRUE(test::writeAll(file, bytes));
        return test::loadFile(file, &error);
    }

    // `dir` must stand before `file`, whose initialiser asks it for the path.
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("家.qrm"));
    test::RichScene rich = test::richScene();
    SavedFile saved;
    QString error;
};

TEST_F(CompatibilityChunkTest, ADocumentWithoutTheChunkReadsWithNoRecords)
{
    const SavedFile::Chunk &chunk = saved.chunk("PCMP");
    // The count alone takes 4 bytes, so a longer payload proves that the save wrote records and
    // that removing them tests something.
    ASSERT_GT(chunk.length, 4);
    QByteArray older = saved.bytes;
    // `length` counts the payload only; the 12 bytes of framing must go as well, or the reader
    // would meet the rest of a chunk.
    older.remove(chunk.offset, chunk.length + 12);

    const auto loaded = loadWith(older);
    ASSERT_TRUE(loaded) << error.toStdString();
    // expectSameScene compares the records too, so the expected scene has to lose its own first.
    for (int part : {rich.floor, rich.chair, rich.lamp})
        rich.scene->editPart(part)->compatibility = {};
    test::expectSameScene(*rich.scene, *loaded->scene);
}

struct BadRecords {
    const char *name;
    std::function<QByteArray(const test::RichScene &)> payload;
};

class DamagedCompatibilityTest : public CompatibilityChunkTest, public testing::WithParamInterface<BadRecords> {};

TEST_P(DamagedCompatibilityTest, RefusesTheDocument)
{
    const QByteArray bytes = test::replacePayload(saved, "PCMP", GetParam().payload(rich));
    EXPECT_FALSE(loadWith(bytes));
    // The message must name the chunk, so that a refusal for another cause does not pass.
    EXPECT_TRUE(error.contains(QStringLiteral("PCMP"))) << error.toStdString();
}

// In the case of two records for one part, another part's record stands between them, so comparing
// neighbours would not find the repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCompatibilityTest,
    testing::Values(
        BadRecords{"PartNotInTheFile", [](const test::RichScene &) { return paramRecords({9999}); }},
        BadRecords{"NegativePart", [](const test::RichScene &) { return paramRecords({-1}); }},
        BadRecords{"TwoRecordsForOnePart",
                   [](const test::RichScene &r) { return paramRecords({r.lamp, r.chair, r.lamp}); }},
        BadRecords{"PresenceIsNotABool",
                   [](const test::RichScene &r) {
                       QByteArray b = paramRecords({r.lamp});
                       // The count fills bytes 0 to 3 and the part index bytes 4 to 7.
                       b[8] = 2; // the parameters' presence
                       return b;
                   }},
        BadRecords{"CountBeyondThePayload",
                   [](const test::RichScene &r) {
                       QByteArray b = paramRecords({r.lamp});
                       // This is the count's low byte: 1 record becomes 40, with bytes for one.
                       b[0] = 40;
                       return b;
                   }},
        BadRecords{"LightCutShort",
                   [](const test::RichScene &r) {
                       QByteArray b = paramRecords({r.lamp});
                       b[b.size() - 1] = 1; // a light follows, but nothing of it is there
                       return b;
                   }}),
    [](const testing::TestParamInfo<BadRecords> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
