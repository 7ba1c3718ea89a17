// The parts' sensors and routes, the actions' sounds and the records' linked
// files in documents and part files: kept through saving and loading (the
// linked files in the attribute record's own entry, in a chunk of their own
// in older versions), targets outside a part file left out, absent from
// older files, and damaged chunks refused.

#include "io_test_support.h"

#include "io/byte_io.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <functional>
#include <limits>

namespace qv {

namespace {

using test::loadFile;
using test::readAll;

// Adds sensors, routes, sounds and a record with linked files to the rich scene. Some targets lie
// inside the floor's subtree and some outside, so the same data serves both the document and the
// part file tests.
class SensorChunkTest : public test::SavedRichSceneTest {
protected:
    void SetUp() override
    {
        test::SavedRichSceneTest::SetUp();
        Scene &s = *rich.scene;
        s.partStore().get(rich.floor)->sensors = floorSensors();
        // The floor's route stays inside its own subtree, while the lamp's only entry leads out of
        // it. A part file must therefore keep the first whole and empty the second.
        s.partStore().get(rich.floor)->route = {rich.lamp, rich.chair};
        s.partStore().get(rich.lamp)->route = {rich.outside};
        PartAction action;
        // Slots 0 and 3 are filled and the ones between stay empty, so sounds that were packed
        // together on saving would come back in the wrong slots.
        action.sounds[0] = {QStringLiteral("door_open.wav"), -1};
        action.sounds[3] = {QStringLiteral("音/閉.wav"), 12};
        s.modelStore().get(rich.lampModel)->action = action;
        record = s.createAttribute({});
        s.attachAttribute(rich.shared, record);
        s.editAttribute(record)->objects = {QStringLiteral("/plans/間取り.pdf"), QStringLiteral("memo.txt")};
    }
    std::vector<Sensor> floorSensors() const
    {
        // One target inside the floor's subtree, one outside it and one that means the sensor's
        // own part. Order matters: the part file test removes the second entry by position.
        return {{QStringLiteral("玄関"), {1, 2, 3}, {400, 500, 600}, sensorEvents::kShow, rich.lamp},
                {QStringLiteral("外へ"), {0, 0, 0}, {10, 10, 10}, sensorEvents::kAct, rich.outside},
                {QString(), {-5, 0, 0}, {1, 1, 1}, sensorEvents::kHide, kSensorOwnPart}};
    }

    int record = -1;
};

TEST_F(SensorChunkTest, ADocumentKeepsSensorsRoutesSoundsAndLinkedFiles)
{
    const auto loaded = loadFile(save(0, QStringLiteral("家.qrm")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene &s = *loaded->scene;
    EXPECT_EQ(s.part(rich.floor)->sensors, floorSensors());
    EXPECT_EQ(s.part(rich.floor)->route, (std::vector<int>{rich.lamp, rich.chair}));
    EXPECT_EQ(s.part(rich.lamp)->route, std::vector<int>{rich.outside});
    EXPECT_EQ(s.model(rich.lampModel)->action, rich.scene->model(rich.lampModel)->action);
    // The record is looked up through the model it is attached to, so the test checks the
    // attachment as well as the content.
    const Attribute *a = s.attribute(s.attributeOf(rich.shared));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objects, rich.scene->attribute(record)->objects);
}

TEST_F(SensorChunkTest, APartFileKeepsOnlyWhatPointsIntoIt)
{
    const auto loaded = loadFile(save(rich.floor, QStringLiteral("1階.v3i")), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const Scene &s = *loaded->scene;
    // The lamp keeps its index in a part file. The name comparison confirms that before the lamp's
    // index is used in the expected sensors and routes.
    ASSERT_NE(s.part(rich.lamp), nullptr);
    ASSERT_EQ(s.part(rich.lamp)->name, rich.scene->part(rich.lamp)->name);
    std::vector<Sensor> expected = floorSensors();
    expected.erase(expected.begin() + 1); // its target stays outside
    EXPECT_EQ(s.part(0)->sensors, expected);
    // The floor is the root of the loaded scene, so its sensors and route are found on part 0.
    EXPECT_EQ(s.part(0)->route, (std::vector<int>{rich.lamp, rich.chair}));
    EXPECT_TRUE(s.part(rich.lamp)->route.empty());
}

TEST_F(SensorChunkTest, AFileWithoutTheChunksReadsWithNone)
{
    const test::RichScene plain = test::richScene();
    // Takes out what the set-up added for these chunks but keeps the action and the attribute
    // record, so an action without sounds and a record without files must not cause a chunk
    // either.
    rich.scene->partStore().get(rich.floor)->sensors.clear();
    rich.scene->partStore().get(rich.floor)->route.clear();
    rich.scene->partStore().get(rich.lamp)->route.clear();
    rich.scene->modelStore().get(rich.lampModel)->action->sounds = {};
    rich.scene->editAttribute(record)->objects.clear();
    const QString file = save(0, QStringLiteral("old.qrm"));
    for (const test::SavedFile::Chunk &c : test::splitFile(readAll(file)).chunks)
        for (const char *tag : {"SENS", "ROUT", "ASND", "LINK"})
            EXPECT_NE(c.tag, QByteArray(tag)) << "nothing to keep, no chunk: older programs read it as before";
    const auto loaded = loadFile(file, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    loaded->scene->partStore().forEach([](int, const Part &p) {
        EXPECT_TRUE(p.sensors.empty());
        EXPECT_TRUE(p.route.empty());
    });
}

/// A stand-in preview, so that engine data written without one splits as a file.
const QByteArray kNoPreview("BM\x06\x00\x00\x00", 6);

/// The chunk tags of engine data written without a preview.
std::vector<QByteArray> tagsOf(const QByteArray &data)
{
    // Splitting expects a preview at the front, so the short substitute is put before the data.
    std::vector<QByteArray> tags;
    for (const test::SavedFile::Chunk &c : test::splitFile(kNoPreview + data).chunks)
        tags.push_back(c.tag);
    return tags;
}

TEST_F(SensorChunkTest, LinkedFilesLiveInTheAttributeRecordAndOlderVersionsInTheirOwnChunk)
{
    // Versions 1 and 2 must put the files in a LINK chunk beside ATTR; the current version writes
    // ATTR alone. Reading has to give the same list each time.
    for (const std::uint32_t version : {1u, 2u, kSceneFileVersion}) {
        SCOPED_TRACE(version);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeSceneData(buffer, *rich.scene, 0, QString(), 0, &error, 0, version)) << error.toStdString();
        const std::vector<QByteArray> tags = tagsOf(data);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), QByteArray("ATTR")), 1);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), QByteArray("LINK")), version < 3 ? 1 : 0)
            << "one record, one chunk from version 3 on";
        // Reads straight from memory, and the data has no preview in front.
        const auto loaded = readSceneData(data.constData(), std::size_t(data.size()), &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        const Attribute *a = loaded->scene->attribute(loaded->scene->attributeOf(rich.shared));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objects, rich.scene->attribute(record)->objects);
    }
}

TEST_F(SensorChunkTest, ARecordClaimingMoreFilesThanItHoldsIsDamage)
{
    QByteArray payload;
    ByteWriter w(payload);
    w.u32(1);
    w.i32(rich.shared);
    w.i32(1);
    w.string(QStringLiteral("maker"));
    w.string(QStringLiteral("text"));
    // Claims 1000 file names, but the payload ends after one. The reader must refuse the file, not
    // return the one name it found.
    w.u32(1000);
    w.string(QStringLiteral("only one"));
    EXPECT_FALSE(loadWithChunk("ATTR", payload));
    EXPECT_TRUE(error.contains(QStringLiteral("ATTR"))) << error.toStdString();
}

TEST_F(SensorChunkTest, AnOlderFilesLinkedFilesClaimingMoreThanTheyHoldAreDamage)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Written as version 2 because only versions before 3 have a LINK chunk that can be replaced.
    ASSERT_TRUE(writeSceneData(buffer, *rich.scene, 0, QString(), 0, &error, 0, 2)) << error.toStdString();
    QByteArray payload;
    ByteWriter w(payload);
    w.u32(1);
    w.i32(rich.shared);
    // Claims three names where only four more bytes follow.
    w.u32(3);
    w.u32(0);
    // Splitting needs the six substitute preview bytes in front, and the reader takes engine data
    // alone, so they are cut off again.
    const QByteArray damaged = test::replacePayload(test::splitFile(kNoPreview + data), "LINK", payload).mid(6);
    EXPECT_FALSE(readSceneData(damaged.constData(), std::size_t(damaged.size()), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("LINK"))) << error.toStdString();
}

TEST_F(SensorChunkTest, ARouteEntryThatWouldLoopIsLeftOut)
{
    QByteArray payload;
    ByteWriter w(payload);
    w.u32(2);
    // Floor to lamp is accepted first; lamp to floor would then close a circle and is dropped.
    // Unlike the damaged chunks below, this leaves the file loadable, and the order of the entries
    // decides which one stays.
    for (auto [from, to] : {std::pair{rich.floor, rich.lamp}, std::pair{rich.lamp, rich.floor}}) {
        w.i32(from);
        w.u32(1);
        w.i32(to);
    }
    const auto loaded = loadWithChunk("ROUT", payload);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->scene->part(rich.floor)->route, std::vector<int>{rich.lamp});
    EXPECT_TRUE(loaded->scene->part(rich.lamp)->route.empty());
}

/// One sensor as the writer lays it out.
void writeSensor(ByteWriter &w, Vec3 size, int event, int target)
{
    // The order is name, centre, size, event, target, with the centre left at zero. Nothing is
    // checked here, so the damage tests can write values that the reader must reject. A change to
    // the stored layout has to be repeated here.
    w.string(QStringLiteral("s"));
    for (const Vec3 &v : {Vec3{}, size}) {
        w.f32(v.x);
        w.f32(v.y);
        w.f32(v.z);
    }
    w.i32(event);
    w.i32(target);
}

// One broken payload. The writer receives the scene because valid part and model indexes are known
// only once the fixture has built it.
struct DamagedChunk {
    const char *name;
    const char *tag;
    std::function<void(ByteWriter &, const test::RichScene &)> write;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class DamagedSensorChunks : public SensorChunkTest, public testing::WithParamInterface<DamagedChunk> {};

TEST_P(DamagedSensorChunks, RefuseTheFile)
{
    QByteArray payload;
    ByteWriter w(payload);
    GetParam().write(w, rich);
    EXPECT_FALSE(loadWithChunk(GetParam().tag, payload));
    // The message must name the damaged chunk, which also shows that the load failed there and not
    // somewhere else in the file.
    EXPECT_TRUE(error.contains(QString::fromLatin1(GetParam().tag))) << error.toStdString();
}

// Ordered comparisons with NaN are false, so a test such as size <= 0 would let it pass; the
// reader has to catch it in another way.
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

/// A SENS payload of one part with one sensor.
std::function<void(ByteWriter &, const test::RichScene &)> oneSensor(int part, Vec3 size, int event, int target)
{
    // The arguments are captured by value because the function outlives this call. A negative part
    // stands for the floor and a target of -9 for the lamp, both filled in when the scene exists.
    // A target of -1 is written as it is.
    return [=](ByteWriter &w, const test::RichScene &r) {
        w.u32(1);
        w.i32(part < 0 ? r.floor : part);
        w.u32(1);
        writeSensor(w, size, event, target == -9 ? r.lamp : target);
    };
}

// Each payload is meant to be wrong in one respect, so that one check in the reader is
// responsible. FlatBox, for example, has valid indexes and a valid event, and only its size of 1,
// 0, 1 is bad. SensorsTrailingBytes writes a complete valid sensor and then four bytes too many.
// The last argument uses the case names as test names, so they must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSensorChunks,
    testing::Values(
        DamagedChunk{"SensorCountBeyondThePayload", "SENS",
                [](ByteWriter &w, const test::RichScene &r) { w.u32(1); w.i32(r.floor); w.u32(40); }},
        DamagedChunk{"PartCountBeyondThePayload", "SENS", [](ByteWriter &w, const test::RichScene &) { w.u32(9); }},
        DamagedChunk{"SensorOfNoPart", "SENS", oneSensor(99999, {1, 1, 1}, 1, -1)},
        DamagedChunk{"TargetOfNoPart", "SENS", oneSensor(-1, {1, 1, 1}, 1, 99999)},
        DamagedChunk{"FlatBox", "SENS", oneSensor(-1, {1, 0, 1}, 1, -9)},
        DamagedChunk{"SizeNaN", "SENS", oneSensor(-1, {kNotANumber, 1, 1}, 1, -9)},
        DamagedChunk{"EventFour", "SENS", oneSensor(-1, {1, 1, 1}, 4, -9)},
        DamagedChunk{"APartTwice", "SENS",
                [](ByteWriter &w, const test::RichScene &r) {
                    // Both entries name the floor and hold zero sensors, so counts and indexes are
                    // in order and only the repeated part is wrong.
                    w.u32(2);
                    for (int i = 0; i < 2; ++i) {
                        w.i32(r.floor);
                        w.u32(0);
                    }
                }},
        DamagedChunk{"SensorsTrailingBytes", "SENS",
                [](ByteWriter &w, const test::RichScene &r) { oneSensor(-1, {1, 1, 1}, 1, -9)(w, r); w.u32(0); }},
        DamagedChunk{"RouteToNoPart", "ROUT",
                [](ByteWriter &w, const test::RichScene &r) { w.u32(1); w.i32(r.floor); w.u32(1); w.i32(99999); }},
        DamagedChunk{"RouteCountBeyondThePayload", "ROUT",
                [](ByteWriter &w, const test::RichScene &r) { w.u32(1); w.i32(r.floor); w.u32(7); w.i32(r.lamp); }},
        DamagedChunk{"SoundsCutShort", "ASND",
                [](ByteWriter &w, const test::RichScene &r) { w.u32(1); w.i32(r.lampModel); w.u32(0); w.i32(-1); }}),
    [](const testing::TestParamInfo<DamagedChunk> &info) { return std::string(info.param.name); });

} // namespace

} // namespace qv
