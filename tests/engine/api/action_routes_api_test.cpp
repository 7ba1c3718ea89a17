// Action-propagation routes (loops refused, queueing along them), the sounds
// of actions, and the linked files of attribute records.

#include "api_fixture.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace {

/// Parts on a stepped clock: a gate (no group), and a door, a garage door
/// and a lamp, each with an action of 2 s.
class RouteTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qv::setClock([this] { return now; });
        Qvi_SetCurrentTime();
        // Made without a shape, so it has no group and no action. It can only pass a queue on to
        // the parts on its route.
        gate = Qvi_CreateChildParts(0);
        // Pointers to the members let one loop set up all three parts alike.
        for (int *p : {&door, &garage, &lamp}) {
            *p = addCuboidPart(0, {});
            const int model = Qvi_GetPartsModelIndex(*p);
            Qvi_CreateNewAction(model);
            Qvi_SetActionNum(model, 2);
            Qvi_SetActionOffset(model, 1, 2.0f, {100, 0, 0}, {}, {1, 1, 1});
        }
    }
    void TearDown() override { qv::setClock({}); }

    // Reads the entries in their order. For a bad part the count is -1, so the loop doesn't run
    // and the list is empty.
    static std::vector<int> route(int part)
    {
        std::vector<int> entries;
        for (int i = 0; i < Qvi_GetActionRouteNum(part); ++i)
            entries.push_back(Qvi_GetActionRoute(part, i));
        return entries;
    }

    double now = 3;
    int gate = -1, door = -1, garage = -1, lamp = -1;
};

TEST_F(RouteTest, AnEntryThatWouldLoopIsRefused)
{
    // Builds the chain from gate to door to garage, against which the cases are checked.
    ASSERT_EQ(Qvi_addActionRoute(gate, door), 0);
    ASSERT_EQ(Qvi_addActionRoute(door, garage), 0);
    struct LoopCase {
        const char *name;
        // "loops" is the answer expected from both the check and the adding: 1 means refused, 0
        // means accepted.
        int part, candidate, loops;
    };
    // The cases share one set of routes and run in order, so an entry accepted by one is there for
    // those after it. Garage to lamp and gate to garage are the two that get added.
    const LoopCase cases[] = {
        {"the part itself", lamp, lamp, 1},
        {"back to the start of a chain", garage, gate, 1},
        {"back one step", door, gate, 1},
        {"onwards", garage, lamp, 0},
        {"a second way to a part already reached", gate, garage, 0},
    };
    for (const LoopCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the call, to show that a refused entry leaves the route as it was.
        const std::vector<int> before = route(c.part);
        EXPECT_EQ(Qvi_checkLoopActionRoute(c.part, c.candidate), c.loops);
        EXPECT_EQ(Qvi_addActionRoute(c.part, c.candidate), c.loops);
        if (c.loops)
            EXPECT_EQ(route(c.part), before);
        else
            EXPECT_EQ(route(c.part).back(), c.candidate);
    }
    // A route lists only the part's direct entries. The lamp, reached through the garage, is not
    // among the gate's.
    EXPECT_EQ(route(gate), (std::vector<int>{door, garage}));
    ASSERT_EQ(Qvi_clearActionRoute(gate), 0);
    EXPECT_EQ(Qvi_GetActionRouteNum(gate), 0);
    // Garage to gate was refused above because the gate led to the garage. With the gate's route
    // empty, the same entry closes no loop.
    EXPECT_EQ(Qvi_checkLoopActionRoute(garage, gate), 0) << "the cleared route no longer leads back";
}

/// Keeps what the engine asked it to play.
class RecordingSink : public qv::SoundSink {
public:
    void play(const QString &path, bool) override { played.append(path); }
    QStringList played;
};

TEST_F(RouteTest, QueueingAPartStartsEveryPartAlongItsRoutesOnce)
{
    Qvi_addActionRoute(gate, door);
    Qvi_addActionRoute(door, garage);
    // The garage can now be reached both through the door and directly, so a plain walk along the
    // routes would start it twice.
    Qvi_addActionRoute(gate, garage);
    for (int p : {door, garage}) {
        const int model = Qvi_GetPartsModelIndex(p);
        Qvi_SetSoundSwitch(model, 1);
        // Each part's index serves as its sound name, so the list of played sounds shows which
        // parts started and in what order.
        Qvi_SetSound(model, 0, -1, QString::number(p));
    }
    RecordingSink sink;
    qv::setSoundSink(&sink);
    now = 10;
    Qvi_SetCurrentTime();
    const int answer = Qvi_QueAction(gate);
    // The sink is a local object, so it is detached before the ASSERT, which could return while
    // the engine still held its address.
    qv::setSoundSink(nullptr);
    ASSERT_EQ(answer, 0) << "the gate has no action of its own, its route has";
    for (int p : {door, garage})
        EXPECT_EQ(Qvi_GetActionStatus(p), 1) << p;
    EXPECT_EQ(Qvi_GetActionStatus(lamp), 0);
    EXPECT_EQ(sink.played, (QStringList{QString::number(door), QString::number(garage)}))
        << "each part starts once, in the route's order";
    now = 11;
    Qvi_SetCurrentTime();
    // One second into a run of 2 s is half of the 100 mm.
    EXPECT_NEAR(qv::engine().scene().shownOffset(garage).location.x, 50, 1e-3);
    const int bare = Qvi_CreateChildParts(0);
    // An existing part with nothing to play answers 1, not the -1 given for a bad index.
    EXPECT_EQ(Qvi_QueAction(bare), 1) << "no action on the part or a route";
}

TEST_F(RouteTest, ARouteToADeletedPartIsPassedOver)
{
    // The lamp is entered before the door, so the walk has to go on past the deleted part and not
    // stop there.
    Qvi_addActionRoute(gate, lamp);
    Qvi_addActionRoute(gate, door);
    Qvi_DeleteParts(lamp);
    EXPECT_EQ(Qvi_QueAction(gate), 0);
    EXPECT_EQ(Qvi_GetActionStatus(door), 1);
}

TEST_F(RouteTest, BadRouteArgumentsFail)
{
    Qvi_addActionRoute(gate, door);
    EXPECT_EQ(Qvi_GetActionRouteNum(999), -1);
    // The gate has a single entry, so index 1 is the first one past the end.
    EXPECT_EQ(Qvi_GetActionRoute(gate, 1), -1);
    EXPECT_EQ(Qvi_GetActionRoute(gate, -1), -1);
    EXPECT_EQ(Qvi_addActionRoute(999, door), -1);
    EXPECT_EQ(Qvi_addActionRoute(gate, 999), -1);
    EXPECT_EQ(Qvi_clearActionRoute(-1), -1);
    EXPECT_EQ(Qvi_checkLoopActionRoute(gate, -5), -1);
    // None of the refused calls has changed the route.
    EXPECT_EQ(route(gate), std::vector<int>{door});
}

TEST_F(RouteTest, SoundNamesRoundTripAndTheStartingRunSounds)
{
    const int model = Qvi_GetPartsModelIndex(door);
    const QStringList names{"door_open.wav", "door_close.wav", "door_back.wav", ""};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Qvi_SetSound(model, i, -1, names[i]), 0);
    // Overwrites the empty name just stored in slot 3 and gives it a number other than -1.
    ASSERT_EQ(Qvi_SetSound(model, 3, 7, QStringLiteral("switch.wav")), 0);
    int param = 0;
    QString file;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Qvi_GetSound(model, i, param, file), 0);
        EXPECT_EQ(file, names[i]);
        EXPECT_EQ(param, -1);
    }
    Qvi_GetSound(model, 3, param, file);
    EXPECT_EQ(file, QStringLiteral("switch.wav"));
    EXPECT_EQ(param, 7);
    for (int bad : {-1, 4})
        EXPECT_EQ(Qvi_GetSound(model, bad, param, file), -1);
    EXPECT_EQ(Qvi_SetSound(model, 4, -1, file), -1);
    // The new group exists, so the refusal comes from its having no action to hold the sound.
    EXPECT_EQ(Qvi_SetSound(Qvi_CreateModel(), 0, -1, file), -1) << "a group without an action";

    RecordingSink sink;
    qv::setSoundSink(&sink);
    Qvi_QueAction(door);
    EXPECT_TRUE(sink.played.isEmpty()) << "the sound switch is off";
    // Ends the silent play, so that the next queue starts a run from rest.
    Qvi_StopAction(0);
    Qvi_SetSoundSwitch(model, 1);
    // Type 3 makes the second queue run back from key 1, which is what should sound the third
    // name.
    Qvi_SetActionType(model, 3, 1);
    Qvi_QueAction(door);
    // More than the 2 s of the run, so the door is resting at its end.
    now += 5;
    Qvi_SetCurrentTime();
    ASSERT_EQ(Qvi_GetActionStatus(door), 2);
    Qvi_QueAction(door);
    qv::setSoundSink(nullptr);
    // Slot 0 sounds at the start of the run to key 1 and slot 2 at the start of the run back. The
    // queue made with the switch off has left nothing in the list.
    EXPECT_EQ(sink.played, (QStringList{"door_open.wav", "door_back.wav"}));
    EXPECT_EQ(Qvi_QueAction(door), 0) << "no sink: silent";
}

TEST_F(RouteTest, TheFourSoundNamesAndTheirNumbersSurviveADocumentSaveAndReopen)
{
    // Covers a plain name, an absolute path with Japanese characters and a relative path with a
    // folder. Each has to come back unchanged.
    const QStringList names{"door_close.wav", "/home/me/音/ぎい.wav", "door_open.wav", "sub/switch.wav"};
    int model = Qvi_GetPartsModelIndex(door);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Qvi_SetSound(model, i, i == 3 ? 12 : -1, names[i]), 0);
    QTemporaryDir dir;
    // An ASSERT inside the helper ends only the helper. The wrapper ends the test as well, so the
    // checks don't run on a document that was not reopened.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen(dir.filePath(QStringLiteral("家.qrm"))));
    // The group is looked up again through the part, as its index from before the save need not
    // hold in the reopened document.
    model = Qvi_GetPartsModelIndex(door);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        int param = 0;
        QString name;
        ASSERT_EQ(Qvi_GetSound(model, i, param, name), 0);
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(param, i == 3 ? 12 : -1);
    }
}

TEST_F(RouteTest, LinkedFilesOfARecord)
{
    const int record = Qvi_CreateAttribute();
    EXPECT_EQ(Qvi_GetObjectNum(record), 0);
    ASSERT_EQ(Qvi_SetObject(record, 0, QStringLiteral("/house/plan.pdf")), 0);
    ASSERT_EQ(Qvi_SetObject(record, 1, QStringLiteral("間取り.txt")), 0);
    // Index 0 exists, so this replaces the first file and the count stays at 2.
    ASSERT_EQ(Qvi_SetObject(record, 0, QStringLiteral("/house/plan2.pdf")), 0);
    // With two files, index 2 would be the next free one. Index 3 would leave a hole and is
    // refused.
    EXPECT_EQ(Qvi_SetObject(record, 3, QStringLiteral("gap")), -1);
    EXPECT_EQ(Qvi_GetObjectNum(record), 2);
    QString text;
    ASSERT_EQ(Qvi_GetObject(record, 0, text), 0);
    EXPECT_EQ(text, QStringLiteral("/house/plan2.pdf"));
    ASSERT_EQ(Qvi_GetObject(record, 1, text), 0);
    EXPECT_EQ(text, QStringLiteral("間取り.txt"));
    EXPECT_EQ(Qvi_GetObject(record, 2, text), -1);
    EXPECT_EQ(Qvi_GetObjectNum(record + 1), -1);
    ASSERT_EQ(Qvi_DelObejectInf(record), 0);
    // The record itself is still there: its count is 0, not the -1 of a record that doesn't exist.
    EXPECT_EQ(Qvi_GetObjectNum(record), 0);
}

} // namespace
