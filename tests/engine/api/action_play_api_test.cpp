// The play-back of part actions on a stepped clock: status and pose by type,
// repeat count and time; linked copies; what stops a play; picking.

#include "api_fixture.h"
#include "ray_pick.h"

#include <vector>

namespace {

/// A part at (1000, 0, 0) turned 90 degrees about Z whose action moves it
/// 100 mm along its own X in 2 s (key 1), and a stepped clock.
class ActionPlayTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The lambda holds this fixture's address, so TearDown() has to replace it before the
        // object goes.
        qv::setClock([this] { return now; });
        part = addCuboidPart(0, {1000, 0, 0});
        Vector3 base = kBase, turn = kTurn, one = kOne;
        Qvi_SetPartsOffset(part, base, turn, one);
        model = Qvi_GetPartsModelIndex(part);
        Qvi_CreateNewAction(model);
        // A new action has only its start key, so key 1 must be made before it can be set.
        Qvi_SetActionNum(model, 2);
        Qvi_SetActionOffset(model, 1, 2.0f, {100, 0, 0}, {0, 0, 30}, {2, 1, 1});
    }
    void TearDown() override { qv::setClock({}); }

    // Moves the clock first and then has the engine take the new time. Setting "now" alone would
    // not be a new frame.
    void stepTo(double t)
    {
        now = t;
        Qvi_SetCurrentTime();
    }
    /// Where the part is drawn, as a fraction of the way to key 1.
    static void expectShownAt(int p, float fraction)
    {
        // The play shows in the scene's shown offset and not in the part's own. Half way, the part
        // is expected at (1000, 50, 0), turned by 105 degrees about Z, with size (1.5, 1, 1).
        const qv::Offset shown = qv::engine().scene().shownOffset(p);
        // The key's 100 mm along the part's X, which the part's turn points along world Y.
        expectVec(shown.location, kBase + Vector3{0, 100 * fraction, 0});
        expectVec(shown.rotation, kTurn + Vector3{0, 0, 30 * fraction});
        expectVec(shown.size, {1 + fraction, 1, 1});
    }

    static constexpr Vector3 kBase{1000, 0, 0};
    static constexpr Vector3 kTurn{0, 0, 90};
    static constexpr Vector3 kOne{1, 1, 1};
    double now = 10;
    int part = -1;
    int model = -1;
};

struct Step {
    double time;
    // 0 is not playing, 1 running towards key 1, 2 resting at key 1 and 3 running back.
    int status;
    float fraction; ///< of the way from key 0 to key 1
    // Queues the part again after the clock has moved to this step's time and before the checks.
    bool queueFirst = false;
};
struct PlayCase {
    const char *name;
    // Type 1 jumps back to the start after its last run, type 2 runs there and back, and type 3
    // stays at key 1. A loop count of 0 plays until stopped.
    int type, loops;
    std::vector<Step> steps; ///< queued at 10 s
};

TEST_F(ActionPlayTest, StatusAndPoseFollowTypeRepeatsAndTime)
{
    // A run takes 2 s from the queueing at 10 s. "Twice" at 12.5 is 0.5 s into its second run, so
    // 0.25. "Until stopped" at 1000.5 has played 990.5 s, which is 0.5 s past a whole number of
    // runs, so again 0.25. There and back takes 4 s: at 17, 7 s have passed, which is 3 s into the
    // second round and so half way back, status 3.
    const PlayCase cases[] = {
        {"once back to the start", 1, 1, {{10, 1, 0}, {11, 1, 0.5f}, {11.5, 1, 0.75f}, {12, 0, 0}, {30, 0, 0}}},
        {"twice", 1, 2, {{12.5, 1, 0.25f}, {13.5, 1, 0.75f}, {14, 0, 0}}},
        {"until stopped", 1, 0, {{31, 1, 0.5f}, {1000.5, 1, 0.25f}}},
        {"there and back", 2, 1, {{11, 1, 0.5f}, {12.5, 3, 0.75f}, {13.5, 3, 0.25f}, {14, 0, 0}}},
        {"there and back until stopped", 2, 0, {{15, 1, 0.5f}, {17, 3, 0.5f}}},
        {"stay at the end", 3, 1, {{11, 1, 0.5f}, {12, 2, 1}, {50, 2, 1}}},
        {"stay at the end after two runs", 3, 2, {{13, 1, 0.5f}, {14, 2, 1}}},
        {"from the end back to the start", 3, 1,
         {{12, 2, 1}, {20, 3, 1, true}, {21, 3, 0.5f}, {22, 0, 0}, {23, 0, 0}}},
        {"a queue while playing starts again", 1, 1, {{11, 1, 0.5f}, {11, 1, 0, true}, {12.5, 1, 0.75f}}},
    };
    for (const PlayCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Part 0 stands for all parts. The last case may still be playing, and the clock is about
        // to go back to 10, so its play has to end first.
        Qvi_StopAction(0);
        ASSERT_EQ(Qvi_SetActionType(model, c.type, c.loops), 0);
        stepTo(10);
        ASSERT_EQ(Qvi_QueAction(part), 0);
        for (const Step &s : c.steps) {
            SCOPED_TRACE(testing::Message() << "at " << s.time);
            stepTo(s.time);
            // What a new queue does depends on the state: from rest at key 1 it runs back,
            // starting at fraction 1, and during a run it starts again at fraction 0.
            if (s.queueFirst) {
                ASSERT_EQ(Qvi_QueAction(part), 0);
            }
            EXPECT_EQ(Qvi_GetActionStatus(part), s.status);
            expectShownAt(part, s.fraction);
        }
    }
}

TEST_F(ActionPlayTest, ThePartsOwnOffsetNeverChanges)
{
    stepTo(10);
    Qvi_QueAction(part);
    stepTo(11);
    Vector3 loc, rot, size;
    // Reads the stored offset in the middle of a run, when the shown one is half way to key 1.
    Qvi_GetPartsOffset(part, loc, rot, size);
    expectVec(loc, kBase);
    expectVec(rot, kTurn);
    expectVec(size, kOne);
}

TEST_F(ActionPlayTest, StopAndNeglectPutThePartBackAtItsStart)
{
    // Type 3 leaves a finished part resting at key 1 with status 2, which is the state that the
    // neglect call below has to undo.
    Qvi_SetActionType(model, 3, 1);
    const int other = addCuboidPart(0, {0, 5000, 0});
    // Puts the second part into the same group, so both play one action, each with its own start
    // time.
    Qvi_AddModel(other, model);
    stepTo(10);
    Qvi_QueAction(part);
    Qvi_QueAction(other);
    stepTo(11);
    ASSERT_EQ(Qvi_StopAction(part), 0);
    EXPECT_EQ(Qvi_GetActionStatus(part), 0);
    expectShownAt(part, 0);
    EXPECT_EQ(Qvi_GetActionStatus(other), 1) << "each part plays on its own";
    stepTo(13);
    ASSERT_EQ(Qvi_GetActionStatus(other), 2);
    ASSERT_EQ(Qvi_NeglectActionOffset(other), 0);
    EXPECT_EQ(Qvi_GetActionStatus(other), 0);
    // expectShownAt() is tied to the first part's base, so this part is compared with its own
    // stored offset.
    EXPECT_EQ(qv::engine().scene().shownOffset(other), qv::engine().scene().part(other)->offset);

    Qvi_QueAction(part);
    Qvi_QueAction(other);
    ASSERT_EQ(Qvi_StopAction(0), 0);
    EXPECT_EQ(Qvi_GetActionStatus(part), 0);
    EXPECT_EQ(Qvi_GetActionStatus(other), 0);
}

TEST_F(ActionPlayTest, LinkedCopiesShareTheActionAndPlayIndependently)
{
    ASSERT_EQ(Qvi_CopyPartsToBuffer(part, 1), 0);
    const int copy = Qvi_PastePartsFromBuffer(0);
    ASSERT_GE(copy, 0);
    ASSERT_EQ(Qvi_GetPartsModelIndex(copy), model);
    stepTo(10);
    Qvi_QueAction(part);
    stepTo(11);
    Qvi_QueAction(copy);
    stepTo(11.5);
    // The part has played 1.5 s of 2 s and the copy, queued one second later, 0.5 s: 0.75 and
    // 0.25.
    expectShownAt(part, 0.75f);
    expectShownAt(copy, 0.25f);
    // An edit of the shared action reaches both at the next frame.
    Qvi_SetActionOffset(model, 1, 4.0f, {100, 0, 0}, {0, 0, 30}, {2, 1, 1});
    // Time already played is kept and measured against the new 4 s: 2 s give 0.5 for the part, and
    // 1 s gives 0.25 for the copy.
    stepTo(12);
    expectShownAt(part, 0.5f);
    expectShownAt(copy, 0.25f);
}

TEST_F(ActionPlayTest, DrawAnswersThePlayingPartsWhileTheyPlay)
{
    const int other = addCuboidPart(0, {0, 5000, 0});
    Qvi_AddModel(other, model);
    stepTo(10);
    EXPECT_EQ(Qvi_Draw(3), 0);
    Qvi_QueAction(part);
    Qvi_QueAction(other);
    // The answer is the number of parts playing, here both.
    EXPECT_EQ(Qvi_Draw(3), 2);
    stepTo(12.5);
    EXPECT_EQ(Qvi_Draw(3), 0) << "both played to their end";
}

TEST_F(ActionPlayTest, WhatTakesThePartOrActionAwayEndsThePlay)
{
    stepTo(10);
    // An edit of the keys while playing: one key left, nothing to play.
    Qvi_QueAction(part);
    // Cutting the action to one key removes key 1, the only one there was to move to.
    ASSERT_EQ(Qvi_SetActionNum(model, 1), 0);
    stepTo(10.5);
    EXPECT_EQ(Qvi_GetActionStatus(part), 0);
    EXPECT_EQ(Qvi_Draw(3), 0);
    EXPECT_EQ(Qvi_QueAction(part), 0) << "a one-key action starts and ends at once";
    EXPECT_EQ(Qvi_GetActionStatus(part), 0);

    Qvi_SetActionNum(model, 2);
    // Key 1 was lost when the count went down to 1, so it is set again. Without this it would be a
    // copy of the start key, with nothing to play.
    Qvi_SetActionOffset(model, 1, 2.0f, {100, 0, 0}, {}, kOne);
    Qvi_QueAction(part);
    ASSERT_EQ(Qvi_DeleteAction(model), 0);
    // Deleting the action ends the play and the part is drawn at its own place again.
    EXPECT_EQ(Qvi_Draw(3), 0);
    expectVec(qv::engine().scene().shownOffset(part).location, kBase);

    Qvi_CreateNewAction(model);
    Qvi_SetActionNum(model, 2);
    Qvi_SetActionOffset(model, 1, 2.0f, {100, 0, 0}, {}, kOne);
    const int keeper = Qvi_CreateChildParts(0); // keeps the group alive
    Qvi_AddModel(keeper, model);
    Qvi_QueAction(part);
    ASSERT_EQ(Qvi_DeleteParts(part), 0);
    EXPECT_EQ(Qvi_Draw(3), 0);
    // A part that takes the index later does not play.
    const int later = Qvi_CreateChildParts(0);
    ASSERT_EQ(later, part);
    // The new part gets both the old index and the old group with its action. Only a play still
    // remembered under that index could make it move.
    ASSERT_EQ(Qvi_AddModel(later, model), 0);
    EXPECT_EQ(Qvi_GetActionStatus(later), 0);

    Qvi_QueAction(later);
    // Makes sure that something is playing, or the 0 after the new scene would prove nothing.
    ASSERT_EQ(Qvi_Draw(3), 1);
    Qvi_Initialize();
    EXPECT_EQ(Qvi_Draw(3), 0) << "a new scene plays nothing";
}

TEST_F(ActionPlayTest, PickingSeesThePartWhereItsActionPutsIt)
{
    // A 1000 mm cube at the origin that slides 5000 mm along X.
    const int slider = addCuboidPart(0, {0, 0, 0});
    const int group = Qvi_GetPartsModelIndex(slider);
    Qvi_CreateNewAction(group);
    Qvi_SetActionNum(group, 2);
    Qvi_SetActionOffset(group, 1, 1.0f, {5000, 0, 0}, {}, kOne);
    // Type 3 keeps the cube at the far end, so the picks there don't depend on the exact time.
    Qvi_SetActionType(group, 3, 1);
    const Vector3 down{0, 0, -1};
    stepTo(10);
    EXPECT_EQ(select({0, 0, 5000}, down).part, slider);
    Qvi_QueAction(slider);
    // The run lasts 1 s, so at 12 the cube has been resting at x = 5000 for a second.
    stepTo(12);
    ASSERT_EQ(Qvi_GetActionStatus(slider), 2);
    EXPECT_EQ(select({5000, 0, 5000}, down).part, slider);
    // The place the cube has left must be empty: the ray that hit it before now hits nothing and
    // answers -1.
    EXPECT_EQ(select({0, 0, 5000}, down).status, -1);
    Qvi_StopAction(slider);
    EXPECT_EQ(select({0, 0, 5000}, down).part, slider);
}

} // namespace
