// The groups' actions in documents and part files: kept through saving and
// loading, absent from older files, entries for no group of the file left
// out, and a damaged chunk refused.

#include "io_test_support.h"

#include "io/byte_io.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace qv {

namespace {

using test::loadFile;
using test::readAll;
using test::writeAll;

/// Group index -> its action, for every group of the scene that has one.
std::map<int, PartAction> actionsByGroup(const Scene &scene)
{
    // Groups without an action get no key in the map, so comparing two maps with == checks both
    // ways at once: a lost or changed action fails, and so does an action that turns up on a group
    // which should have none.
    std::map<int, PartAction> out;
    scene.modelStore().forEach([&](int i, const Model &m) {
        if (m.action)
            out[i] = *m.action;
    });
    return out;
}

/// A swing there and back, repeated three times, with sound.
PartAction swing()
{
    // The key count is set first because setKey then addresses keys 1 and 2 of the three. Key 0 is
    // not set here and stays as setKeyCount leaves it. The two key poses differ in location,
    // rotation and size, so a mix-up of fields in the file shows up in the comparison.
    PartAction a;
    a.setKeyCount(3);
    a.setKey(1, {0.75f, {{0, 0, 0}, {0, 0, 45}, {1, 1, 1}}});
    a.setKey(2, {1.5f, {{12.5f, -3, 0.25f}, {0, 0, 90}, {1, 1.5f, 0.5f}}});
    a.type = actionTypes::kThereAndBack;
    a.loops = 3;
    a.sound = true;
    return a;
}

/// One entry of the chunk as the writer lays it out.
void writeEntry(ByteWriter &w, int group, int type, int loops, std::vector<ActionKey> keys)
{
    // Nothing is checked here, so the tests can pass groups, types, repeats and keys that a reader
    // has to reject. The key count comes from the vector itself; a count that disagrees with the
    // keys has to be written by hand. Each key is ten floats: its time, then x, y, z of location,
    // rotation and size.
    w.i32(group);
    w.i32(type);
    w.i32(loops);
    w.boolean(false);
    w.u32(std::uint32_t(keys.size()));
    for (const ActionKey &k : keys) {
        w.f32(k.time);
        for (const Vec3 &v : {k.pose.location, k.pose.rotation, k.pose.size}) {
            w.f32(v.x);
            w.f32(v.y);
            w.f32(v.z);
        }
    }
}

class ActionChunkTest : public test::SavedRichSceneTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base must be called by hand, and
        // before rich is used below.
        test::SavedRichSceneTest::SetUp();
        rich.scene->modelStore().get(rich.shared)->action = swing();
        // A default action is still an action: the optional holds a value, and the group must come
        // back with one, not without.
        rich.scene->modelStore().get(rich.lampModel)->action = PartAction{};
    }
    std::optional<LoadedFile> loadWithPayload(const QByteArray &payload) { return loadWithChunk("ACTN", payload); }
};

// In the document the groups keep their indices, so the expected map uses those of the original
// scene. For the part file the index is taken from the loaded scene's own part 0. The exact
// comparison also shows that the shared group's action does not get into the lamp's file.
TEST_F(ActionChunkTest, ADocumentAndAPartFileKeepTheirGroupsActions)
{
    const auto loaded = loadFile(save(0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const std::map<int, PartAction> expected{{rich.shared, swing()}, {rich.lampModel, PartAction{}}};
    EXPECT_EQ(actionsByGroup(*loaded->scene), expected);

    const auto lamp = loadFile(save(rich.lamp, QStringLiteral("照明.v3i")), &error);
    ASSERT_TRUE(lamp) << error.toStdString();
    const std::map<int, PartAction> lampOnly{{lamp->scene->part(0)->model, PartAction{}}};
    EXPECT_EQ(actionsByGroup(*lamp->scene), lampOnly);
}

TEST_F(ActionChunkTest, AFileWithoutTheChunkReadsWithNoActions)
{
    rich.scene->modelStore().get(rich.shared)->action.reset();
    rich.scene->modelStore().get(rich.lampModel)->action.reset();
    const QString file = save(0, QStringLiteral("old.qrm"));
    for (const test::SavedFile::Chunk &c : test::splitFile(readAll(file)).chunks)
        EXPECT_NE(c.tag, QByteArray("ACTN")) << "no actions, no chunk: older programs read it as before";
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_TRUE(actionsByGroup(*loaded->scene).empty());
    EXPECT_EQ(loaded->scene->modelStore().count(), rich.scene->modelStore().count());
}

// The two entries for unknown groups come first and carry keys of their own, so the reader must
// step over them in full to find the lamp's entry. Of the lamp's two entries the first wins: type
// 3 with two keys, not type 1 with one. Its repeat count of 0 is accepted, while -1 refuses the
// file in the cases below.
TEST_F(ActionChunkTest, EntriesForNoGroupOfTheFileOrASecondActionAreLeftOut)
{
    QByteArray payload;
    ByteWriter w(payload);
    w.u32(4);
    writeEntry(w, 9999, 1, 1, {{}, {1, {}}});
    writeEntry(w, -1, 1, 1, {{}});
    writeEntry(w, rich.lampModel, 3, 0, {{}, {2, {{1, 2, 3}, {}, {1, 1, 1}}}});
    writeEntry(w, rich.lampModel, 1, 1, {{}});
    const auto loaded = loadWithPayload(payload);
    ASSERT_TRUE(loaded) << error.toStdString();
    const std::map<int, PartAction> got = actionsByGroup(*loaded->scene);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got.count(rich.lampModel), 1u);
    EXPECT_EQ(got.at(rich.lampModel).type, 3);
    EXPECT_EQ(got.at(rich.lampModel).keyCount(), 2);
}

struct Damaged {
    const char *name;
    // Receives a group that exists in the file, so an entry cannot be passed over for its group
    // before its damage is met.
    std::function<void(ByteWriter &, int group)> write;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class DamagedActions : public ActionChunkTest, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedActions, RefuseTheFile)
{
    QByteArray payload;
    ByteWriter w(payload);
    GetParam().write(w, rich.shared);
    EXPECT_FALSE(loadWithPayload(payload));
    // The message must name the chunk, so a load that fails for some unrelated reason does not
    // pass as a refusal.
    EXPECT_TRUE(error.contains(QStringLiteral("ACTN"))) << error.toStdString();
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedActions,
    testing::Values(
        Damaged{"CountBeyondThePayload", [](ByteWriter &w, int g) { w.u32(50); writeEntry(w, g, 1, 1, {{}}); }},
        Damaged{"TypeFour", [](ByteWriter &w, int g) { w.u32(1); writeEntry(w, g, 4, 1, {{}}); }},
        Damaged{"NegativeRepeats", [](ByteWriter &w, int g) { w.u32(1); writeEntry(w, g, 1, -1, {{}}); }},
        Damaged{"NoKey", [](ByteWriter &w, int g) { w.u32(1); writeEntry(w, g, 1, 1, {}); }},
        Damaged{"KeyTimeNaN", [](ByteWriter &w, int g) { w.u32(1); writeEntry(w, g, 1, 1, {{kNaN, {}}}); }},
        Damaged{"KeySizeZero",
                [](ByteWriter &w, int g) { w.u32(1); writeEntry(w, g, 1, 1, {{1, {{}, {}, {1, 0, 1}}}}); }},
        Damaged{"TrailingBytes",
                [](ByteWriter &w, int g) {
                    // The single entry is complete and valid; only the four bytes after it are
                    // left over.
                    w.u32(1);
                    writeEntry(w, g, 1, 1, {{}});
                    w.u32(0);
                }},
        Damaged{"EndsInsideAKey",
                [](ByteWriter &w, int g) {
                    w.u32(1);
                    w.i32(g);
                    w.i32(1);
                    w.i32(1);
                    w.boolean(false);
                    // Two keys need 20 floats, but 15 follow: the first key is whole and the
                    // second ends after five. All the floats are 1, so no value gives an earlier
                    // reason to refuse.
                    w.u32(2);
                    for (int i = 0; i < 15; ++i)
                        w.f32(1);
                }}),
    [](const testing::TestParamInfo<Damaged> &info) { return std::string(info.param.name); });

} // namespace

} // namespace qv
