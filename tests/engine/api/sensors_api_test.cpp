// Sensors: the lists of parts, the editor's picking and selection, and the
// events the walking eye sets off as it enters a box.

#include "api_fixture.h"

#include <vector>

namespace {

/// A level at (1000, 0, 0) with one sensor, a box of 1000 mm centred 1000 mm
/// above the level's origin, and a lamp (with an action) hidden at rest.
class SensorTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The engine reads its time from the fixture. No test changes now, so time stands still
        // and an action that a sensor starts is still playing when its status is read.
        qv::setClock([this] { return now; });
        Qvi_SetCurrentTime();
        level = addCuboidPart(0, {1000, 0, 0});
        lamp = addCuboidPart(level, {0, 0, 2000});
        // The level and the lamp both get an action, so the cases can tell which of the two an
        // event started.
        for (int p : {level, lamp}) {
            const int model = Qvi_GetPartsModelIndex(p);
            Qvi_CreateNewAction(model);
            Qvi_SetActionNum(model, 2);
            Qvi_SetActionOffset(model, 1, 2.0f, {100, 0, 0}, {}, {1, 1, 1});
        }
        Qvi_SetPartsDisp(lamp, 0);
    }
    // The clock holds a pointer to this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { qv::setClock({}); }

    // Appends a sensor to the level by adding at the current count, and returns its index. It uses
    // EXPECT because gtest's fatal checks cannot be used in a function that returns a value.
    int addSensor(int event, int target)
    {
        const int index = Qvi_GetSensorNum(level);
        Vector3 centre{0, 0, 1000}, size{1000, 1000, 1000};
        EXPECT_EQ(Qvi_AddSensor(level, index, QStringLiteral("玄関"), centre, size, event, target), 0);
        return index;
    }
    static int displayed(int part)
    {
        // Starts at -1, so a query that fails to answer cannot pass for hidden (0) or shown (1).
        int shown = -1;
        Qvi_GetPartsDisp(part, shown);
        return shown;
    }

    // In world space the box spans X 500 to 1500, Y -500 to 500 and Z 500 to 1500, so this point
    // is inside. kOutside differs only in Y.
    static constexpr Vector3 kInside{1000, 0, 1200}; ///< world: the box is the level's (1000, 0, 0) + (0, 0, 1000)
    static constexpr Vector3 kOutside{1000, 3000, 1200};
    double now = 5;
    int level = -1;
    int lamp = -1;
};

// One call of Qvi_CheckSensor: where the eye is, the value passed as its last argument, and how
// many sensors should fire.
struct Check {
    bool inside;
    int first;
    int fired;
};
// Stands in for the part index in the table. The test turns Level into -1, meaning the part that
// holds the sensor, and Nothing into 999, which no part has.
enum class Target { Lamp, Level, Nothing };
struct TransitionCase {
    const char *name;
    int event;
    Target target;
    bool lampShown; ///< at the start
    std::vector<Check> checks;
    // What should hold after the last check. The defaults suit most cases: the level is still
    // shown and neither part is playing its action.
    int lampShownAfter;
    int levelShownAfter = 1;
    int lampStatusAfter = 0;
    int levelStatusAfter = 0;
};

// A sensor fires only when the eye was outside at the previous check and is inside at this one. In
// "entering shows" the first check records the eye outside and answers 0; the second finds it
// inside, shows the lamp and answers 1. A further check inside answers 0, as there is no new
// entry.
TEST_F(SensorTest, TheEyeEnteringABoxFiresItsEvent)
{
    const TransitionCase cases[] = {
        {"entering shows", 2, Target::Lamp, false, {{false, 1, 0}, {true, 0, 1}}, 1},
        {"staying inside fires once", 2, Target::Lamp, false, {{false, 1, 0}, {true, 0, 1}, {true, 0, 0}}, 1},
        {"a first check inside only records", 2, Target::Lamp, false, {{true, 1, 0}, {true, 0, 0}}, 0},
        {"the first check at a level only records", 2, Target::Lamp, false, {{true, 0, 0}, {true, 0, 0}}, 0},
        {"a first check after entering records again", 2, Target::Lamp, false, {{false, 1, 0}, {true, 1, 0}}, 0},
        {"leaving and coming back fires again", 3, Target::Lamp, true,
         {{false, 1, 0}, {true, 0, 1}, {false, 0, 0}, {true, 0, 1}}, 0},
        {"entering hides", 3, Target::Lamp, true, {{false, 1, 0}, {true, 0, 1}}, 0},
        {"leaving fires nothing", 3, Target::Lamp, true, {{true, 1, 0}, {false, 0, 0}}, 1},
        {"an event that is off", 0, Target::Lamp, false, {{false, 1, 0}, {true, 0, 0}}, 0},
        {"act plays the target's action", 1, Target::Lamp, false, {{false, 1, 0}, {true, 0, 1}}, 0, 1, 1, 0},
        {"target -1 is the level that holds the sensor", 1, Target::Level, false, {{false, 1, 0}, {true, 0, 1}}, 0,
         1, 0, 1},
        {"target -1 hides the level", 3, Target::Level, false, {{false, 1, 0}, {true, 0, 1}}, 0, 0},
        {"a target that names no part", 2, Target::Nothing, false, {{false, 1, 0}, {true, 0, 0}}, 0},
    };
    for (const TransitionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so actions, display switches and the sensor list are put back
        // before each one.
        Qvi_StopAction(0);
        Qvi_SetPartsDisp(level, 1);
        Qvi_SetPartsDisp(lamp, c.lampShown ? 1 : 0);
        Qvi_SetSensorNum(level, 0);
        const int target = c.target == Target::Lamp ? lamp : (c.target == Target::Level ? -1 : 999);
        addSensor(c.event, target);
        // Each case starts at another level first, so its first check is fresh.
        Vector3 away = kOutside;
        // Checking part 0 makes the engine see a change of level at the next call. That is why a
        // case may open with 0 as the last argument and still only record where the eye is.
        Qvi_CheckSensor(0, away, 1);
        for (const Check &check : c.checks) {
            Vector3 eye = check.inside ? kInside : kOutside;
            EXPECT_EQ(Qvi_CheckSensor(level, eye, check.first), check.fired);
        }
        EXPECT_EQ(displayed(lamp), c.lampShownAfter);
        EXPECT_EQ(displayed(level), c.levelShownAfter);
        EXPECT_EQ(Qvi_GetActionStatus(lamp), c.lampStatusAfter);
        EXPECT_EQ(Qvi_GetActionStatus(level), c.levelStatusAfter);
    }
}

TEST_F(SensorTest, TheBoxIsInTheLevelsSpaceAndTheDisplayUnit)
{
    addSensor(2, lamp);
    Vector3 centre;
    Vector3 size;
    QString name;
    int event = 0, target = 0;
    // The sensor was entered in millimetres, so after this switch 1000 must read back as 1.
    Qvi_SetUnit(2); // metres
    ASSERT_EQ(Qvi_GetSensor(level, 0, name, centre, size, event, target), 0);
    expectVec(centre, {0, 0, 1});
    expectVec(size, {1, 1, 1});
    Vector3 corner;
    // Side 1 is the maximum corner and side 0 the minimum: Z is 1 + 0.5 = 1.5 and 1 - 0.5 = 0.5. X
    // comes out as 0.5 and not 1.5, because the corners are in the level's space, without its own
    // offset of 1 m.
    ASSERT_EQ(Qvi_GetSensorBoundary(level, 0, 1, corner), 0);
    expectVec(corner, {0.5f, 0.5f, 1.5f});
    ASSERT_EQ(Qvi_GetSensorBoundary(level, 0, 0, corner), 0);
    expectVec(corner, {-0.5f, -0.5f, 0.5f});
    // The eye, unlike the box, is given in world space, here in metres as well.
    Vector3 out{1.0f, 3.0f, 1.2f}, in{1.0f, 0.0f, 1.2f};
    Qvi_CheckSensor(level, out, 1);
    EXPECT_EQ(Qvi_CheckSensor(level, in, 0), 1);
    EXPECT_EQ(displayed(lamp), 1);
}

TEST_F(SensorTest, TheWalkThroughsEndPutsSensorDisplayChangesBack)
{
    const int chair = addCuboidPart(level, {0, 2000, 0});
    addSensor(2, lamp);
    addSensor(3, chair);
    Vector3 out = kOutside, in = kInside;
    Qvi_CheckSensor(level, out, 1);
    // Both sensors share one box, so a single entry fires two events: one shows the lamp, the
    // other hides the chair.
    ASSERT_EQ(Qvi_CheckSensor(level, in, 0), 2);
    ASSERT_EQ(displayed(lamp), 1);
    ASSERT_EQ(displayed(chair), 0);
    const int table = addCuboidPart(level, {0, -2000, 0});
    Qvi_SetPartsDisp(table, 0); // the user's own switch

    // With -1 as the part, the call undoes what the sensors did to the display. The table was
    // hidden by a direct call and must stay hidden, so showing everything would not pass.
    ASSERT_EQ(Qvi_SetPartsDisp(-1, 0), 0);
    EXPECT_EQ(displayed(lamp), 0);
    EXPECT_EQ(displayed(chair), 1);
    EXPECT_EQ(displayed(table), 0);
}

TEST_F(SensorTest, AddDeleteAndSwapKeepTheListInOrder)
{
    Vector3 c{}, s{10, 10, 10};
    for (const char *name : {"a", "c"})
        Qvi_AddSensor(level, Qvi_GetSensorNum(level), QString::fromUtf8(name), c, s, 1, -1);
    // Adding at 1 pushes "c" back to position 2 instead of replacing it.
    ASSERT_EQ(Qvi_AddSensor(level, 1, QStringLiteral("b"), c, s, 2, lamp), 0);
    // Joins the names in list order, so one short string shows the whole order.
    const auto names = [this] {
        QString all;
        for (int i = 0; i < Qvi_GetSensorNum(level); ++i) {
            QString n;
            Vector3 a, b;
            int e = 0, t = 0;
            Qvi_GetSensor(level, i, n, a, b, e, t);
            all += n;
        }
        return all;
    };
    EXPECT_EQ(names(), QStringLiteral("abc"));
    ASSERT_EQ(Qvi_SwapSensor(level, 0, 2), 0);
    EXPECT_EQ(names(), QStringLiteral("cba"));
    ASSERT_EQ(Qvi_DelSensor(level, 1), 0);
    EXPECT_EQ(names(), QStringLiteral("ca"));
    EXPECT_EQ(Qvi_GetSensorNum(0), 0) << "each part keeps its own list";
}

TEST_F(SensorTest, ASnapshotPutsBackAListThatLostSensors)
{
    Vector3 s{10, 10, 10};
    for (int i = 0; i < 3; ++i) {
        Vector3 c{float(i), 0, 0};
        Qvi_AddSensor(level, i, QString::number(i), c, s, 1, -1);
    }
    struct Saved {
        QString name;
        Vector3 centre, size;
        int event = 0, target = 0;
    };
    std::vector<Saved> snapshot(3);
    for (int i = 0; i < 3; ++i) {
        Saved &v = snapshot[std::size_t(i)];
        Qvi_GetSensor(level, i, v.name, v.centre, v.size, v.event, v.target);
    }
    // Deleting at 0 twice removes sensors 0 and 1, as the list closes up after the first call.
    // Only the one named "2" is left, now in position 0.
    Qvi_DelSensor(level, 0);
    Qvi_DelSensor(level, 0);
    // The editor's cancel: the count, then every sensor.
    ASSERT_EQ(Qvi_SetSensorNum(level, 3), 0);
    for (int i = 0; i < 3; ++i) {
        const Saved &v = snapshot[std::size_t(i)];
        ASSERT_EQ(Qvi_SetSensor(level, i, v.name, v.centre, v.size, v.event, v.target), 0);
    }
    std::vector<qv::Sensor> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back({QString::number(i), {float(i), 0, 0}, {10, 10, 10}, 1, -1});
    // Compares with the scene's own data, so every field is checked and not just what the getter
    // reports.
    EXPECT_EQ(qv::engine().scene().part(level)->sensors, expected);
}

TEST_F(SensorTest, APickFindsTheNearestBoxOfTheEditingLevel)
{
    Vector3 s{100, 100, 100};
    // The farther box is added first and gets index 0. The answer 1 further down therefore comes
    // from distance and not from the order in the list.
    for (float y : {2000.0f, 1000.0f}) {
        Vector3 c{0, y, 0};
        Qvi_AddSensor(level, Qvi_GetSensorNum(level), QString(), c, s, 1, -1);
    }
    // The ray is in world space: X 1000 is the level's own origin, so it runs through the middle
    // of both boxes.
    Vector3 origin{1000, -5000, 0}, along{0, 1, 0};
    // Starts at 7 to show that a pick that finds nothing sets the index to -1.
    int index = 7;
    EXPECT_EQ(Qvi_SelectSensor(origin, along, index), -1) << "the editing level is the scene, which has none";
    EXPECT_EQ(index, -1);
    ASSERT_EQ(Qvi_SetCurrentParts(level), 0);
    ASSERT_EQ(Qvi_SelectSensor(origin, along, index), 0);
    EXPECT_EQ(index, 1);
    // 500 mm off the axis, while the boxes reach only 50 mm to each side.
    Vector3 beside{1500, -5000, 0};
    EXPECT_EQ(Qvi_SelectSensor(beside, along, index), -1);

    ASSERT_EQ(Qvi_SetSelectSensor(1), 0);
    EXPECT_EQ(Qvi_GetSelectSensor(), 1);
    // A refused index does not leave the old selection in place: it clears it, as the next line
    // checks.
    EXPECT_EQ(Qvi_SetSelectSensor(2), -1);
    EXPECT_EQ(Qvi_GetSelectSensor(), -1);
    Qvi_SetSelectSensor(1);
    Qvi_DelSensor(level, 1);
    EXPECT_EQ(Qvi_GetSelectSensor(), -1) << "a deleted sensor is not selected";
}

TEST_F(SensorTest, LastPartIndexAndTheIndexCheck)
{
    // The lamp was made after the level, so it has the highest index. Once it is deleted the
    // answer falls back to the level.
    EXPECT_EQ(Qvi_GetLastPartsIndex(), lamp);
    EXPECT_EQ(Qvi_CheckPartsIndex(lamp), 0);
    EXPECT_EQ(Qvi_CheckPartsIndex(0), 0);
    Qvi_DeleteParts(lamp);
    EXPECT_EQ(Qvi_GetLastPartsIndex(), level);
    // The lamp's index was valid a moment ago, so this also covers a part that has been deleted,
    // next to a negative index and one far too large.
    for (int bad : {lamp, -1, 1 << 30})
        EXPECT_NE(Qvi_CheckPartsIndex(bad), 0) << bad;
}

TEST_F(SensorTest, BadArgumentsFailAndChangeNothing)
{
    // With exactly one sensor, 0 is the only valid position. 1 is past the end for get, set and
    // delete, but adding at 1 would append, so the bad add uses 2.
    addSensor(1, -1);
    const std::vector<qv::Sensor> before = qv::engine().scene().part(level)->sensors;
    const float nan = std::nanf("");
    Vector3 c{}, s{1, 1, 1}, flat{1, 0, 1}, notNumber{nan, 0, 0};
    QString n;
    int e = 0, t = 0;
    Vector3 out;
    struct Bad {
        const char *name;
        int answer;
    };
    // The calls run in order while this array is filled, so all of them have been made before the
    // first answer is looked at.
    const Bad calls[] = {
        {"num of a bad part", Qvi_GetSensorNum(999)},
        {"count below 0", Qvi_SetSensorNum(level, -1)},
        {"count too big", Qvi_SetSensorNum(level, qv::Sensor::kMaxPerPart + 1)},
        {"get past the end", Qvi_GetSensor(level, 1, n, out, out, e, t)},
        {"get below 0", Qvi_GetSensor(level, -1, n, out, out, e, t)},
        {"set a bad part", Qvi_SetSensor(999, 0, n, c, s, 1, -1)},
        {"set past the end", Qvi_SetSensor(level, 1, n, c, s, 1, -1)},
        {"set a flat box", Qvi_SetSensor(level, 0, n, c, flat, 1, -1)},
        {"set a centre that is no number", Qvi_SetSensor(level, 0, n, notNumber, s, 1, -1)},
        {"set event 4", Qvi_SetSensor(level, 0, n, c, s, 4, -1)},
        {"set target -2", Qvi_SetSensor(level, 0, n, c, s, 1, -2)},
        {"add past the end", Qvi_AddSensor(level, 2, n, c, s, 1, -1)},
        {"add a flat box", Qvi_AddSensor(level, 0, n, c, flat, 1, -1)},
        {"delete past the end", Qvi_DelSensor(level, 1)},
        {"swap past the end", Qvi_SwapSensor(level, 0, 1)},
        {"boundary side 2", Qvi_GetSensorBoundary(level, 0, 2, out)},
        {"boundary of a bad sensor", Qvi_GetSensorBoundary(level, 5, 1, out)},
        {"check a bad level", Qvi_CheckSensor(999, c, 0)},
        {"check an eye that is no number", Qvi_CheckSensor(level, notNumber, 0)},
    };
    for (const Bad &b : calls)
        EXPECT_EQ(b.answer, -1) << b.name;
    // One comparison after all the calls is enough: a change made by any of the refused edits
    // would still be in the list.
    EXPECT_EQ(qv::engine().scene().part(level)->sensors, before);
}

} // namespace
