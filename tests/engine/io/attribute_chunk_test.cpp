// The groups' attribute records in documents and part files: kept through
// saving and loading, absent from older files, entries that name no group of
// the file left out, and a chunk whose structure is damaged refused.

#include "io_test_support.h"

#include "io/byte_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace qv {

// Found by argument-dependent lookup from the failure messages.
[[maybe_unused]] static void PrintTo(const Attribute &a, std::ostream *os)
{
    *os << "{" << a.maker.toStdString() << " | " << a.text.toStdString() << " | " << a.tally << "}";
}

namespace {

using test::loadFile;
using test::readAll;
using test::writeAll;

/// Group index -> its record, for every group of the scene that has one.
std::map<int, Attribute> recordsByGroup(const Scene &scene)
{
    // Goes from each group to its record, so a record attached to no group never shows up here.
    // Tests that care about those also check attributeCount.
    std::map<int, Attribute> out;
    scene.modelStore().forEach([&](int i, const Model &) {
        if (const Attribute *a = scene.attribute(scene.attributeOf(i)))
            out[i] = *a;
    });
    return out;
}

// tally is a plain int so that a test can write values other than 0 and 1.
struct Entry {
    int group;
    int tally;
    QString maker, text;
};

// Lays out a well-formed chunk: the entry count first, then the entries in order, each ending in a
// file count of zero. The damage cases rely on this layout when they patch the first byte or cut
// bytes from the end.
QByteArray payloadOf(const std::vector<Entry> &entries)
{
    QByteArray out;
    ByteWriter w(out);
    w.u32(std::uint32_t(entries.size()));
    for (const Entry &e : entries) {
        w.i32(e.group);
        w.i32(e.tally);
        w.string(e.maker);
        w.string(e.text);
        w.u32(0); // no linked files
    }
    return out;
}

// The text is padded with spaces to 48 characters before the last part is added: 2 characters, 46
// spaces, then 4 more, 52 in all. The long run of blanks inside must survive saving and loading.
// This record has tally 1 and the next has 0, so both values are covered.
const Attribute kTable{QStringLiteral("ソラ家具"), QStringLiteral("食卓").leftJustified(48) + QStringLiteral("DT-9"), 1, {}};
const Attribute kLamp{QStringLiteral("灯り舎"), QStringLiteral("ペンダント"), 0, {}};

class AttributeChunkTest : public test::SavedRichSceneTest {
protected:
    void SetUp() override
    {
        test::SavedRichSceneTest::SetUp();
        Scene &s = *rich.scene;
        // createAttribute only adds a record to the scene; attachAttribute ties it to a group. The
        // third record below skips the second step and so stays without a group.
        s.attachAttribute(rich.shared, s.createAttribute(kTable));
        s.attachAttribute(rich.lampModel, s.createAttribute(kLamp));
        s.createAttribute(Attribute{QStringLiteral("どこにも"), {}, 1, {}}); // of no group
    }
    std::optional<LoadedFile> loadWithPayload(const QByteArray &payload) { return loadWithChunk("ATTR", payload); }
};

// The map alone could not reveal a saved record that no group uses, so the count is checked too:
// three records were created and two may come back.
TEST_F(AttributeChunkTest, ADocumentKeepsTheRecordsOfItsGroupsOnly)
{
    const auto loaded = loadFile(save(0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const std::map<int, Attribute> expected{{rich.shared, kTable}, {rich.lampModel, kLamp}};
    EXPECT_EQ(recordsByGroup(*loaded->scene), expected);
    EXPECT_EQ(loaded->scene->attributeCount(), 2) << "a record of no group is not saved";
}

// The lamp's group is looked up through the loaded scene's part 0, not by its index in the
// original scene. The second file holds a part with no record on its groups, and none of the
// scene's other records may come along with it.
TEST_F(AttributeChunkTest, APartFileKeepsTheRecordsOfTheGroupsItHolds)
{
    const auto lamp = loadFile(save(rich.lamp, QStringLiteral("照明.v3i")), &error);
    ASSERT_TRUE(lamp) << error.toStdString();
    const std::map<int, Attribute> lampOnly{{lamp->scene->part(0)->model, kLamp}};
    EXPECT_EQ(recordsByGroup(*lamp->scene), lampOnly);

    const auto garden = loadFile(save(rich.outside, QStringLiteral("庭.v3i")), &error);
    ASSERT_TRUE(garden) << error.toStdString();
    EXPECT_EQ(garden->scene->attributeCount(), 0);
}

TEST_F(AttributeChunkTest, AFileWithoutTheChunkReadsWithNoRecords)
{
    const QString file = save(0, QStringLiteral("old.qrm"));
    // The split file is kept in a named variable because chunk refers to it and its bytes are used
    // below.
    const test::SavedFile saved = test::splitFile(readAll(file));
    const test::SavedFile::Chunk &chunk = saved.chunk("ATTR");
    // Cutting the chunk out of a finished file leaves every other chunk as it was written. The cut
    // works on a copy and takes 12 bytes more than chunk.length, and what follows moves up to
    // chunk.offset.
    QByteArray older = saved.bytes;
    older.remove(chunk.offset, chunk.length + 12);
    ASSERT_TRUE(writeAll(file, older));

    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->attributeCount(), 0);
    // The groups themselves must all still be there; only their records are gone.
    EXPECT_EQ(loaded->scene->modelStore().count(), rich.scene->modelStore().count());
}

// The entries and the expected result are functions of the scene because the parameters are made
// before any fixture is set up, when the group indices are not yet known.
struct LeftOut {
    const char *name;
    std::function<std::vector<Entry>(const test::RichScene &)> entries;
    std::function<std::map<int, Attribute>(const test::RichScene &)> expected;
};

class AttributeEntriesLeftOut : public AttributeChunkTest, public testing::WithParamInterface<LeftOut> {};

TEST_P(AttributeEntriesLeftOut, TheRestOfTheFileReads)
{
    const auto loaded = loadWithPayload(payloadOf(GetParam().entries(rich)));
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(recordsByGroup(*loaded->scene), GetParam().expected(rich));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeEntriesLeftOut,
    testing::Values(
        LeftOut{"GroupNotInTheFile",
                [](const test::RichScene &r) {
                    // The entry to be left out stands first, so the good one after it is read only
                    // if the reader steps over the whole of the bad one.
                    return std::vector<Entry>{{9999, 1, "a", "b"}, {r.lampModel, 0, "灯", "c"}};
                },
                [](const test::RichScene &r) { return std::map<int, Attribute>{{r.lampModel, {"灯", "c", 0, {}}}}; }},
        LeftOut{"NegativeGroup",
                [](const test::RichScene &r) {
                    return std::vector<Entry>{{-1, 1, "a", "b"}, {-2, 1, "a", "b"}, {r.shared, 1, "m", "t"}};
                },
                [](const test::RichScene &r) { return std::map<int, Attribute>{{r.shared, {"m", "t", 1, {}}}}; }},
        LeftOut{"SecondRecordForAGroup",
                [](const test::RichScene &r) {
                    // The first entry for a group wins. The two differ in every field, so a
                    // mixture of them would be noticed as well.
                    return std::vector<Entry>{{r.shared, 1, "first", "1"}, {r.shared, 0, "second", "2"}};
                },
                [](const test::RichScene &r) { return std::map<int, Attribute>{{r.shared, {"first", "1", 1, {}}}}; }},
        LeftOut{"TextsBeyondTheirBoundsAreCut",
                [](const test::RichScene &r) {
                    // Both texts are over the bound, by far and by a little: 5000 and 300
                    // characters are each cut to 256. The bound counts characters, not encoded
                    // bytes, since the Japanese text keeps as many as the Latin one.
                    return std::vector<Entry>{{r.shared, 1, QString(5000, QChar(u'メ')), QString(300, QChar(u'x'))}};
                },
                [](const test::RichScene &r) {
                    return std::map<int, Attribute>{
                        {r.shared, {QString(256, QChar(u'メ')), QString(256, QChar(u'x')), 1, {}}}};
                }},
        LeftOut{"SwitchOtherThanZeroIsOne",
                [](const test::RichScene &r) { return std::vector<Entry>{{r.shared, -7, "", ""}}; },
                [](const test::RichScene &r) { return std::map<int, Attribute>{{r.shared, {"", "", 1, {}}}}; }}),
    [](const testing::TestParamInfo<LeftOut> &info) { return std::string(info.param.name); });

// Returns the whole payload rather than writing to a stream, because these cases damage the bytes
// of a payload that starts out valid.
struct Damaged {
    const char *name;
    std::function<QByteArray(const test::RichScene &)> payload;
};

class DamagedAttributes : public AttributeChunkTest, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedAttributes, RefusesTheFile)
{
    EXPECT_FALSE(loadWithPayload(GetParam().payload(rich)));
    EXPECT_TRUE(error.contains(QStringLiteral("ATTR"))) << error.toStdString();
}

// The cases name a group that is in the file, so only the structure can be the reason for refusal.
// In the last one a complete entry is followed by three zero bytes, and even zeros are not
// accepted as padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAttributes,
    testing::Values(
        Damaged{"CountBeyondThePayload",
                [](const test::RichScene &r) {
                    QByteArray b = payloadOf({{r.shared, 1, "m", "t"}});
                    // The first byte belongs to the entry count, which now claims at least 40
                    // entries where only one follows.
                    b[0] = 40;
                    return b;
                }},
        Damaged{"TextRunsPastTheEnd",
                [](const test::RichScene &r) {
                    QByteArray b = payloadOf({{r.shared, 1, "m", "t"}});
                    // The text stands right before the file count, so five bytes off the end reach
                    // it while the entry count and the maker stay intact.
                    b.chop(4 + 1); // the file count and the text's last byte
                    return b;
                }},
        Damaged{"BytesAfterTheLastEntry",
                [](const test::RichScene &r) { return payloadOf({{r.shared, 1, "m", "t"}}) + QByteArray(3, '\0'); }}),
    [](const testing::TestParamInfo<Damaged> &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
