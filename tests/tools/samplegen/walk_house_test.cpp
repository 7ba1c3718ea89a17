// The walk-through sample: its table becomes a document that loads, whose
// storeys are the listed top-level parts, whose doors let a walker through
// at eye height, whose stair climbs in equal rises through the opening in the
// upper floor up to that floor, whose registered view stands outside the
// front door at eye height, and whose walk path goes from there through the
// hall, up the stair and back out to the garden, its eye at eye height and
// its body clear of every wall, rail and door post all the way. Probed with
// rays and a swept body through the saved and reloaded document, in
// millimetres.

#include "samplegen/house_scene.h"

#include "io/scene_file.h"
#include "scene/scene.h"
#include "scene/scene_picker.h"
#include "scene/walk_paths.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

class WalkHouse : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QFile table(QStringLiteral(WALK_HOUSE_TABLE));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        QString error;
        const auto house = samplegen::HouseOfTable(table.readAll(), &error);
        ASSERT_TRUE(house) << error.toStdString();
        const auto built = samplegen::BuildHouseScene(*house, &error);
        ASSERT_TRUE(built) << error.toStdString();
        // Through a file, as the program gets it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("walk_house.qrm"));
        QImage preview(8, 8, QImage::Format_RGB32);
        preview.fill(Qt::white);
        ASSERT_TRUE(qv::saveSceneFile(path, preview, *built->scene, 0, QStringLiteral("walk"), 0, &error, 2))
            << error.toStdString();
        const auto previewSize = qv::bmpPreviewSize(path);
        ASSERT_TRUE(previewSize);
        auto file = qv::readSceneFile(path, *previewSize, &error);
        ASSERT_TRUE(file) << error.toStdString();
        s_scene = std::move(file->scene);
    }
    static void TearDownTestSuite() { s_scene.reset(); }

    static int topPart(const QString &name)
    {
        for (int part : s_scene->part(0)->children)
            if (s_scene->part(part)->name == name)
                return part;
        return -1;
    }
    static float storeyHeight(const QString &name)
    {
        return s_scene->worldMatrix(topPart(name)).transformPoint({0, 0, 0}).z;
    }
    static std::optional<qv::SceneHit> ray(qv::Vec3 from, qv::Vec3 direction)
    {
        return s_picker.pickNearest(*s_scene, from, direction);
    }
    static const qv::ViewRecord *registeredView(const QString &name)
    {
        const qv::ViewRecord *found = nullptr;
        s_scene->views().forEach([&](int, const qv::ViewRecord &v) {
            if (v.name == name)
                found = &v;
        });
        return found;
    }
    /// The eye's height above what it stands on, or -1 over nothing.
    static float eyeHeight(qv::Vec3 eye)
    {
        const auto floor = s_picker.floorBelow(*s_scene, eye);
        return floor ? eye.z - *floor : -1;
    }

    static inline std::unique_ptr<qv::Scene> s_scene;
    static inline qv::ScenePicker s_picker;
};

TEST_F(WalkHouse, TheStoreysAreTheListedTopLevelPartsOneStairApart)
{
    ASSERT_TRUE(s_scene);
    QStringList listed;
    for (int part : s_scene->part(0)->children)
        if (s_scene->part(part)->layerListed)
            listed << s_scene->part(part)->name;
    // Full-width digits: the walk starts on the storey whose tab matches "*１階".
    EXPECT_EQ(listed, (QStringList{QStringLiteral("１階"), QStringLiteral("２階")}));
    EXPECT_FLOAT_EQ(storeyHeight(QStringLiteral("１階")), 0);
    EXPECT_FLOAT_EQ(storeyHeight(QStringLiteral("２階")), 2800);
}

struct Passage {
    const char *label;
    qv::Vec3 from, direction;
    float wall;  ///< distance to the wall the ray meets first
    bool open;   ///< the ray passes the wall (through its opening)
};
void PrintTo(const Passage &p, std::ostream *os) { *os << p.label; }

class WalkHousePassage : public WalkHouse, public testing::WithParamInterface<Passage> {};

TEST_P(WalkHousePassage, OpeningsLetAWalkerThroughAndWallsStopHim)
{
    ASSERT_TRUE(s_scene);
    const Passage &p = GetParam();
    const auto hit = ray(p.from, p.direction);
    if (p.open)
        EXPECT_TRUE(!hit || hit->distance > p.wall + 200) << "stopped at " << hit->distance;
    else
        EXPECT_TRUE(hit && std::abs(hit->distance - p.wall) < 1) << (hit ? hit->distance : -1.0f);
}

// Doors are 900 mm wide and 2000 mm high; a 1 m ray height is the walker's
// body, 1.5 m his eyes.
INSTANTIATE_TEST_SUITE_P(
    Doors, WalkHousePassage,
    testing::Values(Passage{"FrontDoor", {2050, -4000, 1500}, {0, 1, 0}, 1000, true},
                    Passage{"FrontDoorEdge", {1650, -4000, 1000}, {0, 1, 0}, 1000, true},
                    Passage{"BesideTheFrontDoor", {1500, -4000, 1000}, {0, 1, 0}, 1000, false},
                    Passage{"AboveTheFrontDoor", {2050, -4000, 2100}, {0, 1, 0}, 1000, false},
                    Passage{"LivingRoomDoor", {1000, -1830, 1000}, {-1, 0, 0}, 940, true},
                    Passage{"NorthRoomDoor", {1410, -500, 1000}, {0, 1, 0}, 940, true},
                    Passage{"BedroomDoor", {1000, 2370, 3800}, {-1, 0, 0}, 940, true},
                    Passage{"UpstairsWallBesideTheBedroomDoor", {1000, 1000, 3800}, {-1, 0, 0}, 940, false},
                    Passage{"GardenWall", {-3000, -9000, 500}, {0, 1, 0}, 2000, false},
                    Passage{"OverTheGardenWall", {-3000, -9000, 1000}, {0, 1, 0}, 2000, true},
                    Passage{"GardenGate", {2050, -9000, 500}, {0, 1, 0}, 2000, true},
                    Passage{"StairRail", {2000, 0, 3500}, {1, 0, 0}, 930, false}),
    [](const testing::TestParamInfo<Passage> &info) { return info.param.label; });

TEST_F(WalkHouse, TheStairClimbsInEqualRisesThroughTheUpperFloorsOpening)
{
    ASSERT_TRUE(s_scene);
    const float upper = storeyHeight(QStringLiteral("２階"));
    constexpr int steps = 14;
    constexpr float run = 250;
    // Straight down over the middle of each tread, from under the ceiling
    // upstairs: nothing of the upper floor is in the way.
    for (int k = 1; k <= steps; ++k) {
        const auto hit = ray({3430, -1600 + run * (k - 0.5f), upper + 2000}, {0, 0, -1});
        ASSERT_TRUE(hit) << "step " << k;
        EXPECT_NEAR(hit->point.z, upper * k / steps, 0.5f) << "step " << k;
    }
    EXPECT_NEAR(upper / steps, 200, 0.5f);
    // Beside the opening the upper floor is there.
    const auto floor = ray({2500, 0, upper + 2000}, {0, 0, -1});
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->point.z, upper, 0.5f);
}

TEST_F(WalkHouse, TheFrontDoorsViewStandsOutsideItAtEyeHeight)
{
    ASSERT_TRUE(s_scene);
    const qv::ViewRecord *front = registeredView(QStringLiteral("玄関前"));
    ASSERT_TRUE(front);
    const auto ground = ray(front->eye, {0, 0, -1});
    ASSERT_TRUE(ground);
    EXPECT_NEAR(front->eye.z - ground->point.z, 1500, 50) << "eye height above the path";
    EXPECT_LT(front->eye.y, -3000) << "outside the front wall";
    // Looking ahead, the eye sees through the open front door into the hall.
    const auto ahead = ray(front->eye, front->direction);
    ASSERT_TRUE(ahead);
    EXPECT_GT(ahead->point.y, -2800);
}

TEST_F(WalkHouse, TheFrontDoorSwingsShutAboutItsHingeAndOpenAgain)
{
    ASSERT_TRUE(s_scene);
    const int ground = topPart(QStringLiteral("１階"));
    int door = -1;
    for (int part : s_scene->part(ground)->children)
        if (s_scene->part(part)->name == QStringLiteral("玄関ドア"))
            door = part;
    ASSERT_GE(door, 0);
    const qv::Model *group = s_scene->model(s_scene->part(door)->model);
    ASSERT_TRUE(group && group->action);
    const qv::PartAction &swing = *group->action;
    EXPECT_EQ(swing.type, qv::actionTypes::kThereAndBack);
    EXPECT_EQ(swing.loops, 1);
    EXPECT_EQ(swing.length(), 1.5);
    EXPECT_EQ(swing.poseAt(1.5).rotation, (qv::Vec3{0, 0, -90}));

    // At rest the leaf stands open into the hall along the opening's west post.
    const qv::Aabb open = s_scene->worldBounds(door);
    EXPECT_NEAR(open.max.x, 1600, 1);
    EXPECT_NEAR(open.min.y, -2940, 1);
    EXPECT_NEAR(open.max.y, -2040, 1);
    // Swung shut (the way back starts at 1.5 s), it fills the opening.
    s_scene->editActions().queue(door, s_scene->part(door)->id.value(), swing, 0);
    s_scene->settleActions(1.5);
    const qv::Aabb shut = s_scene->worldBounds(door);
    s_scene->editActions().stopAll();
    EXPECT_NEAR(shut.min.x, 1600, 1);
    EXPECT_NEAR(shut.max.x, 2500, 1);
    EXPECT_GE(shut.min.y, -3000);
    EXPECT_LE(shut.max.y, -2880);
    EXPECT_NEAR(shut.min.z, 0, 1);
    EXPECT_NEAR(shut.max.z, 2000, 1);
}

/// The part of `name` anywhere in the scene, -1 when none.
int partNamed(const qv::Scene &scene, const QString &name)
{
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (scene.part(p)->name == name)
            return p;
    return -1;
}

TEST_F(WalkHouse, TheFrontDoorSoundsAsItShutsAndOpens)
{
    ASSERT_TRUE(s_scene);
    const int door = partNamed(*s_scene, QStringLiteral("玄関ドア"));
    ASSERT_GE(door, 0);
    const qv::PartAction &swing = *s_scene->model(s_scene->part(door)->model)->action;
    EXPECT_TRUE(swing.sound);
    EXPECT_EQ(swing.sounds[qv::actionSounds::kForwardStart].file, QStringLiteral("door_close.wav"));
    EXPECT_EQ(swing.sounds[qv::actionSounds::kBackwardStart].file, QStringLiteral("door_open.wav"));
}

TEST_F(WalkHouse, TheGateSwingsShutInItsOpeningAndItsRouteOpensTheGarageDoor)
{
    ASSERT_TRUE(s_scene);
    const int gate = partNamed(*s_scene, QStringLiteral("門扉"));
    const int garage = partNamed(*s_scene, QStringLiteral("車庫扉"));
    ASSERT_GE(gate, 0);
    ASSERT_GE(garage, 0);
    EXPECT_EQ(s_scene->part(gate)->route, std::vector<int>{garage});
    const qv::PartAction &swing = *s_scene->model(s_scene->part(gate)->model)->action;
    EXPECT_EQ(swing.type, qv::actionTypes::kStayAtEnd);
    const qv::PartAction &lift = *s_scene->model(s_scene->part(garage)->model)->action;
    EXPECT_EQ(lift.poseAt(lift.length()).location, (qv::Vec3{0, 0, 2000}));

    // At rest the leaf stands open out of the garden along the west post.
    const qv::Aabb open = s_scene->worldBounds(gate);
    EXPECT_LE(open.max.y, -6940 + 1);
    EXPECT_NEAR(open.min.y, -8140, 1);
    // Swung to its end pose it fills the wall's opening (x 1.45 .. 2.65 m).
    s_scene->editActions().queue(gate, s_scene->part(gate)->id.value(), swing, 0);
    s_scene->settleActions(swing.length());
    const qv::Aabb shut = s_scene->worldBounds(gate);
    s_scene->editActions().stopAll();
    EXPECT_NEAR(shut.min.x, 1450, 1);
    EXPECT_NEAR(shut.max.x, 2650, 1);
    EXPECT_GE(shut.min.y, -7000);
    EXPECT_LE(shut.max.y, -6880);
}

TEST_F(WalkHouse, TheHallsSensorSwitchesTheHiddenLampOnAsTheWalkPathComesIn)
{
    ASSERT_TRUE(s_scene);
    const int lamp = partNamed(*s_scene, QStringLiteral("ホール照明"));
    ASSERT_GE(lamp, 0);
    EXPECT_FALSE(s_scene->part(lamp)->displayed) << "out at rest";
    const std::vector<qv::Sensor> &sensors = s_scene->part(0)->sensors;
    ASSERT_EQ(sensors.size(), 1u);
    EXPECT_EQ(sensors[0].event, qv::sensorEvents::kShow);
    EXPECT_EQ(sensors[0].target, lamp);
    const qv::WalkPath *path = s_scene->walkPaths().count() == 1 ? s_scene->walkPaths().get(0) : nullptr;
    ASSERT_TRUE(path);
    EXPECT_FALSE(sensors[0].contains(path->key(0)->view.eye)) << "the walk starts outside the hall";
    bool entered = false;
    for (int k = 0; k < path->keyCount(); ++k)
        entered = entered || sensors[0].contains(path->key(k)->view.eye);
    EXPECT_TRUE(entered) << "a key of the walk stands in the hall";
}

// The walk path as the table lays it out: 31 keys, 33.3 s.
constexpr int kWalkKeys = 31;
constexpr double kWalkSeconds = 33.3;
// Inside the garden wall, whose inner faces stand 60 mm inside its centres.
constexpr float kGardenWest = -7880, kGardenEast = 7880, kGardenSouth = -6880, kGardenNorth = 5880;

const qv::WalkPath *walkPath(const qv::Scene &scene)
{
    return scene.walkPaths().count() == 1 ? scene.walkPaths().get(0) : nullptr;
}

TEST_F(WalkHouse, TheWalkPathsKeysStandInTheOpenAtEyeHeight)
{
    ASSERT_TRUE(s_scene);
    const qv::WalkPath *path = walkPath(*s_scene);
    ASSERT_TRUE(path) << s_scene->walkPaths().count() << " walk paths";
    EXPECT_EQ(path->name(), QStringLiteral("玄関から庭へ"));
    ASSERT_EQ(path->keyCount(), kWalkKeys);
    EXPECT_NEAR(path->totalTime(), kWalkSeconds, 1e-6);
    // It starts where the front door's view stands.
    const qv::ViewRecord *front = registeredView(QStringLiteral("玄関前"));
    ASSERT_TRUE(front);
    EXPECT_LT(qv::length(path->keys().front().view.eye - front->eye), 1);

    for (int k = 0; k < path->keyCount(); ++k) {
        const qv::Vec3 eye = path->key(k)->view.eye;
        SCOPED_TRACE(testing::Message() << "key " << k << " at " << eye.x << " " << eye.y << " " << eye.z);
        EXPECT_TRUE(eye.x > kGardenWest && eye.x < kGardenEast && eye.y > kGardenSouth && eye.y < kGardenNorth);
        const float height = eyeHeight(eye);
        EXPECT_TRUE(height >= 1300 && height <= 1700) << "eye " << height << " above the floor";
        EXPECT_GE(path->key(k)->time, 0);
        // Nothing within 300 mm of the eye, nor of the body 1 m below it.
        for (int d = 0; d < 8; ++d) {
            const float a = float(d) * std::numbers::pi_v<float> / 4;
            const qv::Vec3 way{std::cos(a), std::sin(a), 0};
            for (const float below : {0.0f, 1000.0f}) {
                const auto hit = ray(eye - qv::Vec3{0, 0, below}, way);
                EXPECT_TRUE(!hit || hit->distance > 300)
                    << "something " << hit->distance << " mm away " << below << " mm below the eye, way " << d;
            }
        }
    }
}

TEST_F(WalkHouse, PlayedBackTheWalkPathGoesThroughTheHouseAndOutToTheGarden)
{
    ASSERT_TRUE(s_scene);
    const qv::WalkPath *path = walkPath(*s_scene);
    ASSERT_TRUE(path);
    // The body from 0.4 m above the floor to just under the eyes, as the
    // walk-through takes it, swept from pose to pose of the play-back.
    constexpr float radius = 200;
    const auto body = [](qv::Vec3 eye) {
        return qv::Capsule{eye - qv::Vec3{0, 0, 900}, eye - qv::Vec3{0, 0, 100}, radius};
    };
    const double step = 1.0 / 30;
    const auto steps = int(std::ceil(path->totalTime() / step));
    qv::Vec3 last = path->poseAt(0)->eye;
    float highestFloor = -1e9f;
    int doorPassages = 0;
    for (int i = 1; i <= steps; ++i) {
        const double t = std::min(path->totalTime(), i * step);
        const qv::Vec3 eye = path->poseAt(t)->eye;
        SCOPED_TRACE(testing::Message() << t << " s at " << eye.x << " " << eye.y << " " << eye.z);
        const float height = eyeHeight(eye);
        ASSERT_TRUE(height >= 1300 && height <= 1700) << "eye " << height << " above the floor";
        highestFloor = std::max(highestFloor, eye.z - height);
        ASSERT_FALSE(s_picker.sweepCapsule(*s_scene, body(last), eye - last)) << "the body meets something";
        // Crossing the front wall's line (its middle at y = -2940) within
        // the door, the body clear of its posts at 1600 and 2500.
        if ((last.y < -2940) != (eye.y < -2940)) {
            ++doorPassages;
            EXPECT_TRUE(eye.x > 1600 + radius && eye.x < 2500 - radius && eye.z < 2000);
        }
        last = eye;
    }
    EXPECT_EQ(doorPassages, 2) << "in and out through the front door";
    EXPECT_NEAR(highestFloor, storeyHeight(QStringLiteral("２階")), 1) << "up on the upper floor";
    // It ends on the lawn, west of the front door.
    EXPECT_LT(last.y, -3000);
    EXPECT_LT(last.x, 0);
}

} // namespace
