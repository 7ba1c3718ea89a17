// A click on the house in the walk-through over the real engine: which part
// on the way up from the clicked one takes it (an action starts or stops, a
// route starts, linked files open, a staircase is climbed, anything else is
// walked toward), the camera's approach in click-to-walk operation, the
// recording's share, and the pointer's question whether a click would act.

#include "views_fixture.h"

#include "recording_program_requests.h"

#include "actions/clicked_objects.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "options/linked_file_desktop.h"
#include "options/linked_file_runner.h"
#include "views/walk_aims.h"
#include "views/walk_path_recorder.h"

#include <QStringList>
#include <QUrl>

#include <memory>

using namespace sora;
using namespace sora::test;

namespace {

// Walk scene with click handling wired to a recording desktop. A click is aimed by placing the
// pointer and then calling ActivateClickedObject, which takes no position of its own. Tests then
// read the result from three places: the engine's action status, the shared motion flags and the
// ActionInProgress count.
class ClickedObjectsTest : public WalkSceneFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines below dereference `aims` and use
        // `motion`, which belong to the base scene.
        WalkSceneFixture::SetUp();
        recorder = std::make_unique<WalkPathRecorder>(motion, WalkRecordHooks(program));
        clicks = std::make_unique<ClickedObjects>(context, *aims, *recorder);
        clicks->setLinkedFileRunner(runner, nullptr);
        // Tests start outside click-to-walk, so a camera approach appears only in those that call
        // walking(true) themselves.
        walking(false);
        floor = addCuboidPart(0, {0, 0, -150}, {20000, 20000, 300});
        // The eye stands at y -6000 and looks along +y, so the boxes at y -3000 are the 3 m ahead
        // that the helpers count on.
        setView({0, -6000, 1500}, {0, 1, 0});
    }

    /// A box one metre wide standing 3 m ahead (`x` to the side), under `parent`, named `name`.
    static int boxAhead(int parent, const QString &name, float x = 0)
    {
        const int part = addCuboidPart(parent, {x, -3000, 500}, {1000, 200, 1000});
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }
    // A group is given no model or shape, so a click can reach it only on the way up from a box
    // beneath it.
    static int group(int parent, const QString &name)
    {
        const int part = Qvi_CreateChildParts(parent);
        QString n = name;
        Qvi_SetPartsName(part, n);
        return part;
    }
    /// A two-key action of one second that slides the part 10 cm.
    static void giveAction(int part)
    {
        // Keys and type are set on the model, while status, stop and route calls take the part
        // index, so the two numbers must not be mixed up.
        const int model = Qvi_GetPartsModelIndex(part);
        // A failed ASSERT leaves only this helper and not the calling test, which would go on with
        // a part that has no complete action.
        ASSERT_GE(model, 0);
        ASSERT_EQ(Qvi_CreateNewAction(model), 0);
        ASSERT_EQ(Qvi_SetActionNum(model, 2), 0);
        const Vector3 zero{}, one{1, 1, 1}, moved{100, 0, 0};
        ASSERT_EQ(Qvi_SetActionOffset(model, 0, 0, zero, zero, one), 0);
        ASSERT_EQ(Qvi_SetActionOffset(model, 1, 1, moved, zero, one), 0);
        ASSERT_EQ(Qvi_SetActionType(model, 3, 1), 0);
    }
    // The files hang on the model through a new attribute. File i becomes object i, so the order
    // of `files` is the order in which a click should open them.
    static void giveLinkedFiles(int part, const QStringList &files)
    {
        const int model = Qvi_GetPartsModelIndex(part);
        const int attribute = Qvi_CreateAttribute();
        ASSERT_GE(attribute, 0);
        ASSERT_EQ(Qvi_AddAttribute(model, attribute), 0);
        for (int i = 0; i < files.size(); ++i)
            ASSERT_EQ(Qvi_SetObject(attribute, i, files[i]), 0);
    }
    void clickAhead(bool shift = false, float x = 0)
    {
        // Height 700 lies inside the box, which reaches from 0 to 1000, so the pointer meets its
        // face and not the floor.
        pointAt({x, -3000, 700});
        Qvi_SetCurrentTime();
        clicks->ActivateClickedObject(shift);
    }
    // Projects the same world point that clickAhead aims at, but hands the pixel straight to the
    // question. Nothing is activated, so a test may ask again after each change.
    bool pointerAsksAhead(float x = 0)
    {
        int px = 0, py = 0;
        Vector3 world{x, -3000, 700};
        Qvi_GetPosInWindow(3, world, px, py);
        return clicks->HasClickableAction(float(px), float(py));
    }
    void walking(bool on) { context.environment.g_WalkOperateMode = on ? 1 : 0; }

    /// The desktop that takes the linked files: each opened file recorded.
    struct Desktop : LinkedFileDesktop {
        QStringList opened;
        bool startProgram(const QString &, const QStringList &) override { return false; }
        // The answer is given before the call returns. A runner that waits for it can therefore
        // work through its whole list within the click, and `opened` can be read right afterwards.
        void openWithDesktop(const QUrl &file, QObject *, std::function<void(bool)> told) override
        {
            opened << file.toLocalFile();
            told(true);
        }
        QString desktopHandler(const QString &) override { return {}; }
        bool ask(QWidget *, const QString &, const QString &) override { return false; }
        void tell(QWidget *, const QString &, const QString &) override {}
    };
    // Members are built in the order of declaration, so the desktop must stay above the runner
    // that is constructed from it.
    Desktop desktop;
    LinkedFileRunner runner{context.state, desktop};
    int floor = -1;
    std::unique_ptr<WalkPathRecorder> recorder;
    // Declared last and so destroyed first, while the recorder and the runner it was given still
    // exist.
    std::unique_ptr<ClickedObjects> clicks;
};

TEST_F(ClickedObjectsTest, AClickStartsAnActionAtRestAndASecondClickStopsIt)
{
    const int door = boxAhead(0, QStringLiteral("扉"));
    giveAction(door);
    clickAhead();
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(door), 1);
    EXPECT_EQ(context.state.ActionInProgress, 1);
    EXPECT_EQ(motion.WarpInProgress, 0) << "no approach outside click-to-walk";

    // Half of the one-second action has passed, so the door is still moving when the second click
    // comes. A step beyond one second could let the action end by itself and prove nothing about
    // stopping.
    now += 0.5;
    Qvi_SetCurrentTime();
    clickAhead();
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(door), 0);
    EXPECT_EQ(context.state.ActionInProgress, 1) << "stopping adds nothing";
}

TEST_F(ClickedObjectsTest, TheFirstPartUpTheTreeWithAnActionTakesTheClick)
{
    // The clicked box has nothing; its group above it has the action.
    const int cabinet = addCuboidPart(0, {0, 0, 0}, {10, 10, 10});
    QString name = QStringLiteral("食器棚");
    Qvi_SetPartsName(cabinet, name);
    giveAction(cabinet);
    // The cabinet is a 10 mm cube at the origin, behind the handle as seen from the eye. The
    // pointer therefore meets the handle, and the cabinet gets the click only as its parent.
    const int handle = boxAhead(cabinet, QStringLiteral("取っ手"));
    clickAhead();
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(cabinet), 1);
    // Status -1 marks a part without an action, as opposed to 0 for one at rest and 1 for one
    // running.
    EXPECT_EQ(Qvi_GetActionStatus(handle), -1);
}

TEST_F(ClickedObjectsTest, InClickToWalkTheCameraApproachesFirstUnlessShiftIsHeld)
{
    const int chair = boxAhead(0, QStringLiteral("椅子"));
    giveAction(chair);
    walking(true);
    clickAhead(true);
    EXPECT_EQ(motion.WarpInProgress, 0);
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(chair), 1);

    // The action must be at rest again before the next click. Otherwise that click would stop it,
    // and the running status expected at the end would not come about.
    Qvi_StopAction(chair);
    clickAhead(false);
    EXPECT_EQ(motion.WarpInProgress, 1);
    EXPECT_EQ(motion.WarpFollowUp, 1) << "the approach swings square to the part";
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(chair), 1);
}

TEST_F(ClickedObjectsTest, AGroupWithARouteStartsItsRoute)
{
    const int gate = group(0, QStringLiteral("門"));
    boxAhead(gate, QStringLiteral("門扉"));
    const int garage = addCuboidPart(0, {5000, 5000, 0}, {1000, 1000, 1000});
    giveAction(garage);
    // Neither the group nor its panel has an action of its own. The one action counted below is
    // the garage's, reached only through this route entry.
    ASSERT_EQ(Qvi_addActionRoute(gate, garage), 0);
    clickAhead();
    Qvi_SetCurrentTime();
    EXPECT_EQ(Qvi_GetActionStatus(garage), 1);
    EXPECT_EQ(context.state.ActionInProgress, 1);
}

TEST_F(ClickedObjectsTest, LinkedFilesOpenInOrderCutAtTheirNulAndTrimmed)
{
    const int sofa = boxAhead(0, QStringLiteral("ソファ"));
    // The first name has blanks at both ends and the second carries text after a NUL, so each of
    // the two clean-ups is needed for one of the names.
    giveLinkedFiles(sofa, {QStringLiteral("  /home/u/説明書.pdf "), QStringLiteral("/home/u/見積.ods") + QChar(0)
                                                                       + QStringLiteral("garbage")});
    clickAhead();
    EXPECT_EQ(desktop.opened, (QStringList{QStringLiteral("/home/u/説明書.pdf"), QStringLiteral("/home/u/見積.ods")}));
    EXPECT_EQ(context.state.ActionInProgress, 0);
}

TEST_F(ClickedObjectsTest, InClickToWalkNamesDecideBetweenClimbingAndWalking)
{
    enum Move { None, Walk, Climb };
    const struct {
        const char *part, *parent;
        Move move;
    } rows[] = {
        {"階段1", "2F", Climb},      // the top piece of a staircase is climbed
        {"手すり", "2F", Walk},       // anything else is walked toward
        {"階段の段", "階段", None},   // a piece inside a staircase leaves the move as it was
    };
    walking(true);
    // Each row puts its box at its own x, -3000, 0 and 3000, so that a box left by an earlier row
    // cannot catch the click.
    float x = -3000;
    for (const auto &r : rows) {
        const int storey = group(0, QString::fromUtf8(r.parent));
        boxAhead(storey, QString::fromUtf8(r.part), x);
        // The motion flags are shared by all rows. Without this reset the third row, which expects
        // no move, would still see the 1 left by the second.
        motion.WarpInProgress = 0;
        motion.WarpFollowUp = 0;
        clickAhead(false, x);
        EXPECT_EQ(motion.WarpInProgress, r.move == None ? 0 : 1) << r.part;
        // Climbing and walking both set WarpInProgress to 1, so only the follow-up tells them
        // apart: 1 and 1 for the climb, 1 and 0 for the walk, 0 and 0 for the inner step.
        EXPECT_EQ(motion.WarpFollowUp, r.move == Climb ? 1 : 0) << r.part;
        x += 3000;
    }
}

TEST_F(ClickedObjectsTest, APartWithNothingToDoIsWalkedTowardOnlyInClickToWalk)
{
    // The view is tilted down because the target is bare floor: from height 1500 to a point 4000
    // ahead the line falls 0.375 per unit, close to the 0.3 given here.
    setView({0, -6000, 1500}, {0, 1, -0.3f});
    pointAt({0, -2000, 0});
    clicks->ActivateClickedObject(false);
    EXPECT_EQ(motion.WarpInProgress, 0);
    walking(true);
    clicks->ActivateClickedObject(false);
    EXPECT_EQ(motion.WarpInProgress, 1);
    EXPECT_EQ(motion.WarpFollowUp, 0);
    EXPECT_EQ(context.state.ActionInProgress, 0);
}

TEST_F(ClickedObjectsTest, AnActionStartedWhileRecordingIsRecordedAsAPathAction)
{
    const int door = boxAhead(0, QStringLiteral("扉"));
    giveAction(door);
    // Recording must be running before the click, as the started action is to be found in the path
    // being recorded.
    recorder->RegisterWalkThrough_Click();
    ASSERT_TRUE(recorder->recording());
    clickAhead();
    now += 0.3;
    recorder->Ply_RecordView();
    const int path = recorder->g_RecordingPath();
    ASSERT_EQ(Qvi_GetPathActionNum(path), 1);
    double time = -1;
    int part = -1;
    ASSERT_EQ(Qvi_GetPathAction(path, 0, part, time), 0);
    EXPECT_EQ(part, door);
}

TEST_F(ClickedObjectsTest, ThePointerAsksWhetherAClickWouldAct)
{
    const int plain = boxAhead(0, QStringLiteral("壁"));
    EXPECT_FALSE(pointerAsksAhead()) << "a part with nothing to do";
    EXPECT_FALSE(clicks->HasClickableAction(-500, -500)) << "nothing under the pointer";
    giveLinkedFiles(plain, {QStringLiteral("/tmp/a.txt")});
    EXPECT_TRUE(pointerAsksAhead()) << "linked files";

    // Each kind of target gets its own box at another x, so what an earlier box was given cannot
    // make a later question come out true.
    const int door = boxAhead(0, QStringLiteral("扉"), 3000);
    EXPECT_FALSE(pointerAsksAhead(3000));
    giveAction(door);
    EXPECT_TRUE(pointerAsksAhead(3000)) << "an action";

    const int gate = group(0, QStringLiteral("門"));
    boxAhead(gate, QStringLiteral("門扉"), -3000);
    EXPECT_FALSE(pointerAsksAhead(-3000));
    ASSERT_EQ(Qvi_addActionRoute(gate, door), 0);
    EXPECT_TRUE(pointerAsksAhead(-3000)) << "a route on the group above";
}

} // namespace
