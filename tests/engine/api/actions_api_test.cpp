// The action of an instance group through the flat calls: the store (keys,
// type, repeat count, sound switch) and the refusal of bad arguments.

#include "api_fixture.h"

#include <cmath>
#include <limits>

namespace {

// NaN compares false with every number, so a plain range check such as "time < 0" lets it through.
// That is why it is tried on its own below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The fixture gives a part and its group without an action, so each test creates the action itself
// or checks how the calls behave without one.
class ActionStoreTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        part = addCuboidPart(0, {0, 0, 0});
        model = Qvi_GetPartsModelIndex(part);
    }
    int part = -1;
    int model = -1;
};

TEST_F(ActionStoreTest, ANewActionIsOneStartKeyOfTypeOneRunOnceSilent)
{
    // The answer 1 means that the group has no action, 0 that it has one and -1 that there is no
    // such group.
    EXPECT_EQ(Qvi_CheckAction(model), 1);
    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    EXPECT_EQ(Qvi_CheckAction(model), 0);
    EXPECT_EQ(Qvi_CreateNewAction(model), -1) << "a group holds one action";
    EXPECT_EQ(Qvi_GetActionNum(model), 1);
    float time = -1;
    // The start values differ from those expected, so a call that left them untouched would fail
    // the checks.
    Vector3 loc{9, 9, 9}, rot{9, 9, 9}, size{};
    ASSERT_EQ(Qvi_GetActionOffset(model, 0, time, loc, rot, size), 0);
    EXPECT_EQ(time, 0.0f);
    expectVec(loc, {0, 0, 0});
    expectVec(rot, {0, 0, 0});
    expectVec(size, {1, 1, 1});
    int type = 0, loops = -1;
    ASSERT_EQ(Qvi_GetActionType(model, type, loops), 0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(Qvi_GetSoundSwitch(model), 0);
}

TEST_F(ActionStoreTest, KeysTypeAndSoundAreKeptAndNewKeysCopyTheLast)
{
    Qvi_SetUnit(1); // cm at the interface
    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    ASSERT_EQ(Qvi_SetActionNum(model, 2), 0);
    ASSERT_EQ(Qvi_SetActionOffset(model, 1, 1.5f, {40, 0, 0}, {0, 0, 90}, {1, 2, 1}), 0);
    // Going from 2 to 4 keys adds keys 2 and 3 as copies of key 1. Key 3 is read back to show that
    // its time, location, rotation and size were all taken over.
    ASSERT_EQ(Qvi_SetActionNum(model, 4), 0);
    EXPECT_EQ(Qvi_GetActionNum(model), 4);
    float time = 0;
    Vector3 loc, rot, size;
    ASSERT_EQ(Qvi_GetActionOffset(model, 3, time, loc, rot, size), 0);
    EXPECT_EQ(time, 1.5f);
    expectVec(loc, {40, 0, 0});
    expectVec(rot, {0, 0, 90});
    expectVec(size, {1, 2, 1});
    // Lengths are converted at the interface, so the 40 set in cm reads as 400 once the unit is
    // mm.
    Qvi_SetUnit(0);
    Qvi_GetActionOffset(model, 1, time, loc, rot, size);
    expectVec(loc, {400, 0, 0}); // kept in mm

    // A loop count of 0 is valid and means to play until stopped.
    ASSERT_EQ(Qvi_SetActionType(model, 3, 0), 0);
    ASSERT_EQ(Qvi_SetSoundSwitch(model, 1), 0);
    int type = 0, loops = -1;
    Qvi_GetActionType(model, type, loops);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(loops, 0);
    EXPECT_EQ(Qvi_GetSoundSwitch(model), 1);

    ASSERT_EQ(Qvi_SetActionNum(model, 1), 0);
    EXPECT_EQ(Qvi_GetActionNum(model), 1);
}

TEST_F(ActionStoreTest, LinkedCopiesShareTheirGroupsAction)
{
    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    const int copy = Qvi_CreateChildParts(0);
    ASSERT_EQ(Qvi_AddModel(copy, model), 0);
    // Set through the first part's group and read through the copy's, which must be the same
    // group.
    Qvi_SetActionType(model, 2, 3);
    int type = 0, loops = 0;
    Qvi_GetActionType(Qvi_GetPartsModelIndex(copy), type, loops);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(loops, 3);
}

TEST_F(ActionStoreTest, DeletingTheActionLeavesTheGroupWithout)
{
    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    ASSERT_EQ(Qvi_DeleteAction(model), 0);
    EXPECT_EQ(Qvi_CheckAction(model), 1);
    EXPECT_EQ(Qvi_DeleteAction(model), -1);
    EXPECT_EQ(Qvi_GetActionNum(model), -1);
    // A part without an action answers 1 to a queue and -1 to a status request. Only the queue
    // call tells it apart from a part that doesn't exist.
    EXPECT_EQ(Qvi_QueAction(part), 1) << "no action";
    EXPECT_EQ(Qvi_GetActionStatus(part), -1);
}

TEST_F(ActionStoreTest, BadArgumentsAreRefusedAndChangeNothing)
{
    const int bad = 9999;
    float time = 0;
    // The size is a valid one, so the refusal of SetActionOffset in the loop can't come from a
    // size of 0.
    Vector3 loc, rot, size{1, 1, 1};
    int type = 0, loops = 0;
    // No such group, and a group without an action.
    for (int m : {bad, -1, model}) {
        SCOPED_TRACE(m);
        // The real group is left out here: its check would answer 1, and creating an action would
        // succeed and spoil the case for the calls that follow.
        if (m != model) {
            EXPECT_EQ(Qvi_CheckAction(m), -1);
            EXPECT_EQ(Qvi_CreateNewAction(m), -1);
        }
        EXPECT_EQ(Qvi_DeleteAction(m), -1);
        EXPECT_EQ(Qvi_GetActionNum(m), -1);
        EXPECT_EQ(Qvi_SetActionNum(m, 2), -1);
        EXPECT_EQ(Qvi_GetActionOffset(m, 0, time, loc, rot, size), -1);
        EXPECT_EQ(Qvi_SetActionOffset(m, 0, 1, loc, rot, size), -1);
        EXPECT_EQ(Qvi_GetActionOffsetByTime(m, 0.5, loc, rot, size), -1);
        EXPECT_EQ(Qvi_GetActionType(m, type, loops), -1);
        EXPECT_EQ(Qvi_SetActionType(m, 1, 1), -1);
        EXPECT_EQ(Qvi_GetSoundSwitch(m), -1);
        EXPECT_EQ(Qvi_SetSoundSwitch(m, 1), -1);
    }
    for (int p : {bad, -1}) {
        EXPECT_EQ(Qvi_QueAction(p), -1);
        EXPECT_EQ(Qvi_StopAction(p), -1);
        EXPECT_EQ(Qvi_GetActionStatus(p), -1);
        EXPECT_EQ(Qvi_NeglectActionOffset(p), -1);
    }
    // Part 0 means all parts, so this succeeds even when nothing is playing.
    EXPECT_EQ(Qvi_StopAction(0), 0);

    ASSERT_EQ(Qvi_CreateNewAction(model), 0);
    ASSERT_EQ(Qvi_SetActionNum(model, 2), 0);
    ASSERT_EQ(Qvi_SetActionOffset(model, 1, 2, {1, 2, 3}, {4, 5, 6}, {1, 1, 1}), 0);
    // An action keeps at least one key, so 0 is refused just like a negative count.
    EXPECT_EQ(Qvi_SetActionNum(model, 0), -1);
    EXPECT_EQ(Qvi_SetActionNum(model, -3), -1);
    EXPECT_EQ(Qvi_GetActionNum(model), 2);
    EXPECT_EQ(Qvi_GetActionOffset(model, 2, time, loc, rot, size), -1);
    EXPECT_EQ(Qvi_GetActionOffset(model, -1, time, loc, rot, size), -1);

    struct BadKey {
        const char *what;
        int index;
        float time;
        Vector3 loc, rot, size;
    };
    // Each row has one bad value in an otherwise valid key, so a row that is wrongly accepted
    // names the check that failed.
    const BadKey keys[] = {
        {"index past the end", 2, 1, {}, {}, {1, 1, 1}},
        {"negative index", -1, 1, {}, {}, {1, 1, 1}},
        {"time NaN", 1, kNaN, {}, {}, {1, 1, 1}},
        {"time below 0", 1, -0.5f, {}, {}, {1, 1, 1}},
        {"time infinite", 1, std::numeric_limits<float>::infinity(), {}, {}, {1, 1, 1}},
        {"location NaN", 1, 1, {kNaN, 0, 0}, {}, {1, 1, 1}},
        {"rotation NaN", 1, 1, {}, {0, kNaN, 0}, {1, 1, 1}},
        {"size 0", 1, 1, {}, {}, {1, 0, 1}},
        {"size below 0", 1, 1, {}, {}, {1, 1, -2}},
        {"size NaN", 1, 1, {}, {}, {kNaN, 1, 1}},
    };
    for (const BadKey &k : keys) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Qvi_SetActionOffset(model, k.index, k.time, k.loc, k.rot, k.size), -1);
    }
    // Key 1 must still hold what was set before the bad calls, not a part of any of them.
    Qvi_GetActionOffset(model, 1, time, loc, rot, size);
    EXPECT_EQ(time, 2.0f);
    expectVec(loc, {1, 2, 3});
    expectVec(rot, {4, 5, 6});
    expectVec(size, {1, 1, 1});

    // Types run from 1 to 3 and loop counts from 0 to 32767. The rows lie just outside: type 4, 0
    // and -1, then counts of -1 and 32768.
    for (auto [t, n] : {std::pair{4, 1}, {0, 1}, {-1, 1}, {1, -1}, {1, 32768}}) {
        SCOPED_TRACE(testing::Message() << "type " << t << " loops " << n);
        EXPECT_EQ(Qvi_SetActionType(model, t, n), -1);
    }
    // No bad pair may be stored in part. The row with type 1 and 32768 loops, for one, must leave
    // the count at 1.
    Qvi_GetActionType(model, type, loops);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(loops, 1);
    // The largest count allowed is accepted, which fixes the limit from both sides.
    EXPECT_EQ(Qvi_SetActionType(model, 2, 32767), 0);
    EXPECT_EQ(Qvi_GetActionOffsetByTime(model, std::nan(""), loc, rot, size), -1);
}

TEST_F(ActionStoreTest, RotatedVectorTurnsXThenYThenZ)
{
    Vector3 v{1, 0, 0};
    EXPECT_EQ(Qvi_GetRotatedVector({0, 0, 90}, v), 0);
    // The vector is turned in place. A small tolerance is needed because the cosine of 90 degrees
    // does not come out as exactly 0 in floating point.
    expectVec(v, {0, 1, 0}, 1e-5f);
    // X first: (0, 1, 0) about X by 90 gives (0, 0, 1), which Y by 90 turns to (1, 0, 0).
    v = {0, 1, 0};
    Qvi_GetRotatedVector({90, 90, 0}, v);
    // The other order would give a different result: Y first leaves (0, 1, 0) as it is, and X then
    // turns it to (0, 0, 1).
    expectVec(v, {1, 0, 0}, 1e-5f);
}

TEST_F(ActionStoreTest, TheHandleSwitchIsKept)
{
    // The switch is on before anything has set it.
    EXPECT_EQ(Qvi_GetHandleSW(), 1);
    EXPECT_EQ(Qvi_SetHandleSW(0), 0);
    EXPECT_EQ(Qvi_GetHandleSW(), 0);
    // Switched on again to show that both values are kept, not only the 0.
    Qvi_SetHandleSW(1);
    EXPECT_EQ(Qvi_GetHandleSW(), 1);
}

} // namespace
