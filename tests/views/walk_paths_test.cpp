// Walk paths over the real engine with a stepped clock: recording (a key
// every 0.2 s whatever the tick rate, the empty recording, the trimmed
// tail), play-back (the ends with and without repeat, cue and rewind, a path
// of no length), the transport's presses and releases, the path list's step
// buttons and the auto-play tour.

#include "recording_program_requests.h"
#include "views_fixture.h"

#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "views/auto_play_chooser.h"
#include "views/walk_path_lists.h"
#include "views/walk_path_player.h"
#include "views/walk_path_recorder.h"
#include "views/walk_play_board.h"
#include "views/walk_play_controls.h"
#include "views/walk_state.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <cmath>
#include <map>

using namespace sora;
using namespace sora::test;

namespace {

// In-memory palette: what the player, the transport and the path list write to it lands in public
// fields the tests read back. Its slider runs from 10 to 110, so a play position shows as 10 plus
// 100 times the played fraction of the path.
class FakeBoard : public WalkPlayBoard {
public:
    void setButtonPicture(WalkButton b, const QString &relPath) override { pictures[b] = relPath; }
    void setButtonEnabled(WalkButton b, bool on) override { enabled[b] = on; }
    // A button nobody has switched counts as enabled. The count check comes first because at()
    // would throw for a missing key.
    bool buttonEnabled(WalkButton b) const override { return !enabled.count(b) || enabled.at(b); }
    float knobLeft() const override { return knob; }
    void setKnobLeft(float left) override { knob = left; }
    float sliderStart() const override { return 10; }
    float sliderEnd() const override { return 110; }
    // Emptying the list also drops the choice, without calling onSelect, so a refill leaves the
    // index at -1 until something selects an entry.
    void clearPaths() override
    {
        names.clear();
        handles.clear();
        index = -1;
    }
    void addPath(const QString &name, int handle) override
    {
        names.append(name);
        handles.push_back(handle);
    }
    int pathCount() const override { return int(handles.size()); }
    // Any index outside the list, including the -1 of no choice, gives -1 instead of reading past
    // the vector.
    int pathHandle(int i) const override { return i >= 0 && i < pathCount() ? handles[size_t(i)] : -1; }
    int pathIndex() const override { return index; }
    // The index is stored before the callback runs, so a handler that asks for the current entry
    // sees the new one. The callback fires even when the same entry is selected again.
    void selectPath(int i) override
    {
        index = i;
        if (onSelect)
            onSelect();
    }
    void setPathListEnabled(bool on) override { listEnabled = on; }
    void setStepPicture(int i, const QString &relPath) override { steps[i] = relPath; }

    std::map<WalkButton, QString> pictures;
    std::map<WalkButton, bool> enabled;
    float knob = 10;
    QStringList names;
    std::vector<int> handles;
    int index = -1;
    bool listEnabled = true;
    // Element 0 belongs to the button for the previous path and element 1 to the one for the next.
    // An empty string is the unpressed look.
    QString steps[2];
    std::function<void()> onSelect;
};

// Fixture that joins player, transport controls, recorder and path list over the engine and a
// single MotionState. Time moves only when a test changes now; the test then calls Ply_RecordView
// or Ply_PlayStep itself, in place of the main timer, and checks the engine's path, the current
// view or the fake board.
class WalkPathsTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // The lambda reads the member at each call, so adding to now is all it takes to move time.
        // It captures the fixture, which is why TearDown has to remove it.
        qv::setClock([this] { return now; });
        // These two values give a slider track from 26 down to 98, whose middle is 26 + 36 = 62.
        motion.g_WalkSliderTop = 26;
        motion.g_WalkSliderRange = 72;
        walk.g_WalkTall = 1500;

        program.viewRequests.board = &board;
        // The player's Stop while recording ends the recording.
        program.viewRequests.onCall = [this](const QString &call) {
            // The recorder is looked up when the call arrives, not when the lambda is made, so the
            // hook can be installed before the recorder exists.
            if (call == QLatin1String("StopRegister_Click"))
                recorder->StopRegister_Click();
        };
        WalkPlayHooks play(program);
        play.walkKnobTop = [](int) { return 26.0f + 36.0f; }; // every knob in the middle
        // The order of construction matters: the controls are given the player, and the path lists
        // further down are given both.
        player = std::make_unique<WalkPathPlayer>(context, motion, walk, play);
        controls = std::make_unique<WalkPlayControls>(*player, motion, walk);

        WalkRecordHooks record(program);
        // Takes the place of the naming dialog and keeps its contract: true with the name stored
        // in key 0, or false with the path already deleted. After a false return the path's handle
        // must not be used.
        record.nameRecording = [this](int lead) {
            if (!nameGiven.isEmpty()) {
                ViewPose key0;
                // The key is read first so that writing it back changes the name and leaves the
                // recorded pose as it was.
                key0.readFromEngine(lead, 0);
                key0.name = nameGiven;
                key0.writeToEngine(lead, 0);
                return true;
            }
            Qvi_DeleteLead(lead);
            return false;
        };
        recorder = std::make_unique<WalkPathRecorder>(motion, record);

        WalkPathListHooks lists(program);
        pathLists = std::make_unique<WalkPathLists>(context, motion, walk, *player, *controls, lists);
        // Selecting an entry on the board now runs the combo box handler at once, inside
        // selectPath. Before this line a selection would change only the index.
        board.onSelect = [this] { pathLists->WalkNameCombo_Click(); };
    }
    void TearDown() override
    {
        // The clock goes before the fixture does; otherwise the engine would keep a lambda
        // pointing at a destroyed object.
        qv::setClock({});
        ViewsFixture::TearDown();
    }

    /// A straight path along +Y at 1000 mm a second, one key a second.
    static int straightPath(int keys, const QString &name = QStringLiteral("散歩"))
    {
        const int lead = Qvi_CreateLead();
        for (int k = 0; k < keys; ++k) {
            ViewPose p;
            // Key k stands at y = 1000 * k, so a position in millimetres divided by 1000 is the
            // path time in seconds. The tests rely on this to turn 1.5 s into y = 1500.
            p.eye = {0, float(1000 * k), 1500};
            p.direction = {0, 1, 0};
            p.angle = 60;
            p.distance = 3000;
            // Only key 0 carries the name, because a path is named through its first key.
            p.name = k == 0 ? name : QString();
            Qvi_CreateView(lead);
            // The last argument is the time from this key to the next, so the final key's second
            // adds nothing: 4 keys last 3 s, and a single key gives a path of no length.
            Qvi_SetViewWithTime(lead, k, p.eye, p.direction, p.angle, p.tilt, p.distance, p.name, 1.0);
        }
        return lead;
    }

    /// Ticks the main timer's share of a recording from now to `until` every `tick` seconds,
    /// walking the eye 100 mm along +X at each tick.
    void recordUntil(double until, double tick)
    {
        // The small allowance absorbs the rounding of repeated additions, so a tick meant to land
        // exactly on until still runs. A tick that would overshoot is not taken.
        while (now + tick <= until + 1e-9) {
            // Clock first, then the eye, then the recorder, so that a key taken on this tick holds
            // the time and the pose of the same tick.
            now += tick;
            ViewPose v = currentView();
            v.eye.x += 100;
            v.writeToEngine(0, 0);
            recorder->Ply_RecordView();
        }
    }

    // Fake time in seconds. It does not start at zero, so code that used the clock's raw value as
    // elapsed time would fail these tests.
    double now = 100;
    ProgramContext context;
    MotionState motion;
    WalkState walk;
    FakeBoard board;
    RecordingProgramRequests program;
    // Clearing this string makes the naming hook act as if the user had cancelled.
    QString nameGiven = QStringLiteral("散歩");
    // Members are destroyed in reverse order, so the path lists go before the controls and the
    // player they were given.
    std::unique_ptr<WalkPathPlayer> player;
    std::unique_ptr<WalkPlayControls> controls;
    std::unique_ptr<WalkPathRecorder> recorder;
    std::unique_ptr<WalkPathLists> pathLists;
};

// ---- recording

TEST_F(WalkPathsTest, RecordingTakesAKeyEveryFifthOfASecondWhateverTheTickRate)
{
    // All four ticks are shorter than the 0.2 s between keys, so no call has more than one key to
    // catch up with.
    for (double tick : {0.001, 0.05, 0.13, 0.19}) {
        SCOPED_TRACE(tick);
        // The previous pass walked the eye away along +X, so each pass starts from the same view
        // again.
        setView({0, 0, 1500}, {0, 1, 0});
        recorder->RegisterWalkThrough_Click();
        EXPECT_NE(motion.g_WalkRecording, 0);
        // Stopping at 1.97 s stays short of 2.0 s, where an eleventh key would fall due.
        recordUntil(now + 1.97, tick);
        recorder->StopRegister_Click();
        const int lead = recorder->g_RecordingPath();
        const int keys = Qvi_GetLeadPointNum(lead);
        // Keys come when the elapsed time passes 0, 0.2, 0.4 ... 1.8.
        EXPECT_EQ(keys, 10);
        // Keys carry the time of the tick that took them, not the time they were due. At a tick of
        // 0.19 they fall at 0.19, 0.38 and so on to 1.90, which makes 1.71 s instead of 1.8, hence
        // a tolerance of one tick.
        double total = 0;
        Qvi_GetPathTime(lead, total);
        // The path runs from the first key to the last, at the recorded pace.
        EXPECT_NEAR(total, 1.8, tick + 1e-6);
        Qvi_DeleteLead(lead);
    }
}

// A call adds at most one key and stamps it with the present time. Key 0 is taken at 0.05 s; after
// the stall the clock stands at 1.05 s with the keys for 0.2 and 0.4 overdue, so two calls add two
// keys at 1.05. The intervals are therefore 1.0 and then 0.
TEST_F(WalkPathsTest, AStallTakesOneKeyPerCallWithItsRealIntervalUntilCaughtUp)
{
    recorder->RegisterWalkThrough_Click();
    recordUntil(now + 0.05, 0.05); // key 0
    now += 1.0;                    // a stall of a second
    recorder->Ply_RecordView();
    recorder->Ply_RecordView();
    const int lead = recorder->g_RecordingPath();
    ASSERT_EQ(Qvi_GetLeadPointNum(lead), 3);
    ViewPose p;
    QString name;
    double interval = 0;
    Qvi_GetViewWithTime(lead, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, name, interval);
    EXPECT_NEAR(interval, 1.0, 1e-9) << "the stretch after key 0 is the stall";
    Qvi_GetViewWithTime(lead, 1, p.eye, p.direction, p.angle, p.tilt, p.distance, name, interval);
    EXPECT_NEAR(interval, 0.0, 1e-9) << "the catch-up key follows at once";
}

// Ply_RecordView never runs here, so the stop itself has to supply a key. Without one the name
// would have nowhere to be stored.
TEST_F(WalkPathsTest, ARecordingStoppedBeforeItsFirstKeyKeepsOneNamedKey)
{
    recorder->RegisterWalkThrough_Click();
    recorder->StopRegister_Click();
    const int lead = recorder->g_RecordingPath();
    EXPECT_EQ(Qvi_GetLeadPointNum(lead), 1);
    QString name;
    EXPECT_EQ(Qvi_GetViewNameTop(2, name), lead);
    EXPECT_EQ(name, QStringLiteral("散歩"));
    EXPECT_EQ(motion.g_WalkRecording, 0);
    EXPECT_TRUE(program.statusMessages.contains(QStringLiteral("ウォークスルーの記録を終了しました")));
}

// Keys have been recorded by the time the hook deletes the path, and the count of zero shows that
// the stop leaves nothing behind.
TEST_F(WalkPathsTest, CancellingTheNameDeletesTheRecording)
{
    nameGiven.clear();
    recorder->RegisterWalkThrough_Click();
    recordUntil(now + 1, 0.1);
    recorder->StopRegister_Click();
    EXPECT_EQ(Qvi_GetPathNum(), 0);
}

// The moving second gives 5 keys and the five calls after the pause add 5 more with one unchanged
// view. Trimming keeps the first of those, so 6 remain. A queued action keeps the whole tail, and
// all 10 stay.
TEST_F(WalkPathsTest, StandingStillAtTheEndIsTrimmedUnlessAnActionWasStarted)
{
    for (bool action : {false, true}) {
        SCOPED_TRACE(action);
        setView({0, 0, 1500}, {0, 1, 0});
        recorder->RegisterWalkThrough_Click();
        recordUntil(now + 1.0, 0.05); // moving: 5 keys
        if (action)
            recorder->actionQueued(0);
        // Only the clock is moved, not the eye, which is what makes the following keys equal.
        now += 1.0;                   // standing: the catch-up keys are all the same view
        for (int i = 0; i < 5; ++i)
            recorder->Ply_RecordView();
        recorder->StopRegister_Click();
        const int lead = recorder->g_RecordingPath();
        EXPECT_EQ(Qvi_GetLeadPointNum(lead), action ? 10 : 6);
        Qvi_DeleteLead(lead);
    }
}

// A click is held until a key is taken, and a second click replaces the one waiting. Both clicks
// come at 0.3 s, just after a key; the next is due at 0.4 and is taken on the tick at 0.45. That
// time counts from the start of the recording, not from the first key at 0.15.
TEST_F(WalkPathsTest, AClickedPartBecomesAPathActionAtTheNextKey)
{
    const int part = boxPart(0, {0, 0, 0}, {100, 100, 100});
    recorder->RegisterWalkThrough_Click();
    const int other = boxPart(0, {500, 0, 0}, {100, 100, 100});
    recordUntil(now + 0.3, 0.15); // keys at 0.15 and 0.3
    recorder->actionQueued(other);
    recorder->actionQueued(part); // the later of two clicks between keys counts
    recordUntil(now + 0.3, 0.15); // the next key at 0.45
    const int lead = recorder->g_RecordingPath();
    ASSERT_EQ(Qvi_GetPathActionNum(lead), 1);
    int actionPart = -1;
    double time = 0;
    Qvi_GetPathAction(lead, 0, actionPart, time);
    EXPECT_EQ(actionPart, part);
    EXPECT_NEAR(time, 0.45, 1e-6) << "the time of the key, not of the click";
    recorder->StopRegister_Click();
}

// ---- play-back

TEST_F(WalkPathsTest, PlayBackFollowsTheEngineClockAndStopsAtTheEndWithoutRepeat)
{
    const int lead = straightPath(4); // 3 s long
    // The second argument is the repeat switch: 0 ends at the last key, 1 starts over.
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    EXPECT_TRUE(player->active());
    now += 1.5;
    EXPECT_TRUE(player->Ply_PlayStep());
    EXPECT_NEAR(currentView().eye.y, 1500, 1);
    EXPECT_FLOAT_EQ(board.knob, 10 + 50) << "the knob halfway";
    // The clock is now at 3.5 s on a 3 s path. The step that notices the end still returns true,
    // stops the play-back and sends the knob home, but shows no new pose, so the view stays at y =
    // 1500.
    now += 2.0;
    EXPECT_TRUE(player->Ply_PlayStep());
    EXPECT_FALSE(player->active());
    EXPECT_FLOAT_EQ(board.knob, 10) << "back at the start";
    EXPECT_NEAR(currentView().eye.y, 1500, 1) << "the view keeps the last pose shown";
}

TEST_F(WalkPathsTest, WithRepeatPlayBackWrapsPastTheEnd)
{
    const int lead = straightPath(4);
    player->SetPlayWalkIndex(lead, 1);
    controls->PlayCmd_Click();
    // Half a second past the end, this step goes back to the start and drops the overshoot.
    // Another 0.5 s therefore gives position 0.5; carrying the overshoot over would give 1.0.
    now += 3.5;
    player->Ply_PlayStep();
    EXPECT_TRUE(player->active());
    now += 0.5;
    player->Ply_PlayStep();
    EXPECT_NEAR(player->state().PlayPosition, 0.5, 1e-6);
    // The expected pose comes from the engine at the same path time, so the check does not depend
    // on how the engine interpolates between keys.
    ViewPose expected;
    Qvi_GetViewByTime(lead, 0.5, expected.eye, expected.direction, expected.angle, expected.tilt, expected.distance,
                      expected.name);
    EXPECT_NEAR(currentView().eye.y, expected.eye.y, 1e-3);
}

TEST_F(WalkPathsTest, APathOfNoLengthEndsAtItsFirstStep)
{
    const int lead = straightPath(1);
    player->SetPlayWalkIndex(lead, 0);
    // The knob is set away from the start so that its return to 10 can be seen.
    board.knob = 60;
    controls->PlayCmd_Click();
    now += 0.1;
    EXPECT_TRUE(player->Ply_PlayStep());
    EXPECT_FALSE(player->active());
    EXPECT_FLOAT_EQ(board.knob, 10);
    player->Ply_SetSliderFromTime(1.0);
    EXPECT_FLOAT_EQ(board.knob, 10) << "no division by the zero length";
}

// The length of the press decides what the release means: a short one latches the mode, a longer
// one goes back to normal play. The cases lie 0.01 s either side of the limits, which are about
// 0.3 s for cue and 0.5 s for rewind.
TEST_F(WalkPathsTest, TheTransportSetsTheSpeedByPressAndRelease)
{
    struct Case {
        const char *what;
        bool cue;
        double held;
        PlaySpeed mode;
        bool playing;
    } cases[] = {
        {"cue clicked latches", true, 0.29, PlaySpeed::CueLatched, true},
        {"cue held returns to play", true, 0.31, PlaySpeed::Normal, true},
        {"rewind clicked latches", false, 0.49, PlaySpeed::RewindLatched, true},
        {"rewind held returns to play", false, 0.51, PlaySpeed::Normal, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int lead = straightPath(4);
        player->SetPlayWalkIndex(lead, 0);
        controls->PlayCmd_Click();
        now += 1;
        player->Ply_PlayStep();
        // No play step runs between press and release, so nothing but the time held can affect the
        // resulting mode.
        c.cue ? controls->CueCmd_MouseDown() : controls->RewCmd_MouseDown();
        now += c.held;
        c.cue ? controls->CueCmd_MouseUp() : controls->RewCmd_MouseUp();
        EXPECT_EQ(player->state().PlayMode, c.mode);
        EXPECT_EQ(player->active(), c.playing);
        // The player is stopped before its path is deleted, so it is not left playing a handle
        // that no longer exists.
        player->StopCmd_Click();
        Qvi_DeleteLead(lead);
    }
}

// From 2 s, half a second of cue adds 6 * 0.5 and reaches 5 s; half a second of rewind then takes
// off 5 * 0.5 and leaves 2.5 s. The 10 s path keeps both moves clear of the ends.
TEST_F(WalkPathsTest, CueRunsSixTimesAndRewindFiveTimesBackwards)
{
    const int lead = straightPath(11); // 10 s
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    now += 2;
    player->Ply_PlayStep();
    controls->CueCmd_MouseDown();
    now += 0.5;
    player->Ply_PlayStep();
    EXPECT_NEAR(player->state().PlayPosition, 2 + 6 * 0.5, 1e-6);
    controls->CueCmd_MouseUp(); // a hold: back to play
    controls->RewCmd_MouseDown();
    now += 0.5;
    player->Ply_PlayStep();
    EXPECT_NEAR(player->state().PlayPosition, 5 - 5 * 0.5, 1e-6);
}

// Pause stops normal play and a held cue, but not a latched one. Press and release come at the
// same clock time here, so they count as a click. Pressing the other button replaces a latched
// mode at once, without waiting for the release.
TEST_F(WalkPathsTest, LatchedModesRunWhilePausedAndSwitchEachOther)
{
    const int lead = straightPath(11); // 10 s
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    now += 4;
    player->Ply_PlayStep();
    controls->PlayCmd_Click(); // pause at 4 s
    controls->CueCmd_MouseDown();
    EXPECT_FALSE(player->Ply_PlayStep()) << "a held cue does not move a paused path";
    controls->CueCmd_MouseUp(); // a click: latched
    ASSERT_EQ(player->state().PlayMode, PlaySpeed::CueLatched);
    now += 0.5;
    EXPECT_TRUE(player->Ply_PlayStep()) << "a latched cue runs even while paused";
    EXPECT_GT(player->state().PlayPosition, 4.0);
    controls->RewCmd_MouseDown(); // rewind at once over the latched cue
    EXPECT_EQ(player->state().PlayMode, PlaySpeed::RewindHeld);
    // An empty picture stands for the unlit button. Indexing the map also yields an empty string
    // for a button that was never drawn, so the check proves only that cue is not shown as lit.
    EXPECT_TRUE(board.pictures[WalkButton::Cue].isEmpty());
    EXPECT_EQ(board.pictures[WalkButton::Rewind], WalkButtonPicture::RewindActive);
    controls->RewCmd_MouseUp();
    EXPECT_EQ(player->state().PlayMode, PlaySpeed::RewindLatched);
}

TEST_F(WalkPathsTest, CueDoesNothingWithTheKnobAtTheEnd)
{
    const int lead = straightPath(4);
    player->SetPlayWalkIndex(lead, 0);
    // Two units short of the end, 108 of 110, already counts as the end, so the press neither
    // starts play-back nor changes the mode.
    board.knob = board.sliderEnd() - 2;
    controls->CueCmd_MouseDown();
    EXPECT_FALSE(player->active());
    EXPECT_EQ(player->state().PlayMode, PlaySpeed::Normal);
}

TEST_F(WalkPathsTest, TheRepeatSwitchShowsItsState)
{
    controls->RepeatImage_Click();
    EXPECT_TRUE(player->state().RepeatPlay);
    EXPECT_EQ(board.pictures[WalkButton::Repeat], WalkButtonPicture::RepeatOn);
    controls->RepeatImage_Click();
    EXPECT_FALSE(player->state().RepeatPlay);
    EXPECT_TRUE(board.pictures[WalkButton::Repeat].isEmpty());
}

// Time spent paused does not count: 1 s played, 5 s paused and 0.5 s played give position 1.5, not
// 6.5.
TEST_F(WalkPathsTest, PlayPausesAndResumesWhereItPaused)
{
    const int lead = straightPath(4);
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    now += 1;
    player->Ply_PlayStep();
    controls->PlayCmd_Click(); // pause
    now += 5;
    EXPECT_FALSE(player->Ply_PlayStep()) << "a paused path stands";
    controls->PlayCmd_Click(); // resume
    now += 0.5;
    player->Ply_PlayStep();
    EXPECT_NEAR(player->state().PlayPosition, 1.5, 1e-6);
}

// Stop differs from running out at the end: both send the knob home, but only Stop also moves the
// view back to the first key.
TEST_F(WalkPathsTest, TheStopCommandPutsTheViewAtThePathsStart)
{
    const int lead = straightPath(4);
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    now += 2;
    player->Ply_PlayStep();
    player->StopCmd_Click();
    EXPECT_FALSE(player->active());
    EXPECT_NEAR(currentView().eye.y, 0, 1);
    EXPECT_FLOAT_EQ(board.knob, 10);
}

// The knob is gripped 2 units from its edge and moved to 52, so it travels 50 of the 100 units and
// lands at 1.5 s of 3. After the release play-back counts on from there, and 0.5 s more makes 2.0.
TEST_F(WalkPathsTest, DraggingTheKnobShowsThePathAtThatTimeAndPlayGoesOnFromThere)
{
    const int lead = straightPath(4);
    player->SetPlayWalkIndex(lead, 0);
    controls->PlayCmd_Click();
    controls->WalkPlaySlider_MouseDown(2);
    controls->WalkPlaySlider_MouseMove(2 + 50); // halfway: 1.5 s
    EXPECT_NEAR(currentView().eye.y, 1500, 1);
    EXPECT_FALSE(player->Ply_PlayStep()) << "the step waits while the knob is held";
    controls->WalkPlaySlider_MouseUp();
    now += 0.5;
    player->Ply_PlayStep();
    EXPECT_NEAR(player->state().PlayPosition, 2.0, 1e-6);
}

// ---- the path list

TEST_F(WalkPathsTest, StepButtonsChooseTheNeighbouringPathsAndStopAtTheEnds)
{
    const int first = straightPath(2, QStringLiteral("一")), second = straightPath(2, QStringLiteral("二"));
    // Refilling lists the paths but chooses none, so the first press of the next button steps from
    // -1 to 0.
    pathLists->refill();
    EXPECT_EQ(board.names, QStringList({QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_EQ(board.index, -1);
    pathLists->WalkNameComboSw_MouseDown(1);
    EXPECT_EQ(player->state().PlayPath, first) << "next from no choice chooses the first";
    EXPECT_EQ(board.steps[1], WalkButtonPicture::NextPressed);
    pathLists->WalkNameComboSw_MouseUp(1);
    EXPECT_TRUE(board.steps[1].isEmpty());
    pathLists->WalkNameComboSw_MouseDown(1);
    EXPECT_EQ(player->state().PlayPath, second);
    // The choice is made on the press; the release only restores the picture. That is why repeated
    // presses without a release still step, and why a press at either end changes nothing.
    pathLists->WalkNameComboSw_MouseDown(1);
    EXPECT_EQ(player->state().PlayPath, second) << "the last entry stays";
    pathLists->WalkNameComboSw_MouseDown(0);
    pathLists->WalkNameComboSw_MouseDown(0);
    EXPECT_EQ(player->state().PlayPath, first);
}

TEST_F(WalkPathsTest, ChoosingAPathMovesTheViewToItsStartOnlyWhileControlEventsAreOn)
{
    const int lead = straightPath(3);
    setView({5000, 5000, 1500}, {1, 0, 0});
    // With the flag at zero, opening the palette still hands the path to the player but leaves the
    // eye at x = 5000.
    context.state.g_ControlEventsEnabled = 0;
    pathLists->fillOnPaletteOpen();
    EXPECT_EQ(player->state().PlayPath, lead);
    EXPECT_NEAR(currentView().eye.x, 5000, 1);
    // Choosing the path through ReplaceCombBox brings the eye to its first key at x = 0. No step
    // in this test sets the flag again beforehand.
    pathLists->ReplaceCombBox(lead);
    EXPECT_NEAR(currentView().eye.x, 0, 1);
}

// ---- the auto-play tour

TEST_F(WalkPathsTest, TheTourCirclesTheHouseAtHalfItsHeightOneWayRound)
{
    ViewPose current;
    current.angle = 50;
    current.distance = 5000;
    const int lead = MakeLocusLead(current, {4000, 3000, 2600});
    // The keys lie 10 degrees apart, so 36 steps close the circle and the 37th key comes back to
    // the first. The 5 s cover those 36 steps, about 0.14 s each.
    ASSERT_EQ(Qvi_GetLeadPointNum(lead), 37);
    double total = 0;
    Qvi_GetPathTime(lead, total);
    EXPECT_NEAR(total, 5, 1e-6);
    ViewPose k0, k1, k9;
    k0.readFromEngine(lead, 0);
    k1.readFromEngine(lead, 1);
    k9.readFromEngine(lead, 9);
    EXPECT_EQ(k0.name, TurnRoundPathName);
    EXPECT_NEAR(k0.eye.x, 0, 0.5);
    EXPECT_NEAR(k0.eye.y, -10000, 0.5);
    EXPECT_NEAR(k0.eye.z, 1300, 0.5);
    // -100 degrees, then -180: the circle turns the same way at every key.
    EXPECT_NEAR(k1.eye.x, 10000 * std::cos(-100 * M_PI / 180), 0.5);
    EXPECT_NEAR(k9.eye.x, -10000, 0.5);
    EXPECT_NEAR(k9.direction.x, 1, 1e-4) << "looking at the axis";

    // A scene of no size would put the circle on the ground with no radius, so both height and
    // radius fall back to minimum values.
    const int flat = MakeLocusLead(current, {0, 0, 0});
    ViewPose f0;
    f0.readFromEngine(flat, 0);
    EXPECT_NEAR(f0.eye.z, 500, 1e-3) << "an empty scene at 500";
    EXPECT_NEAR(f0.eye.y, -5000, 0.5) << "never closer than the view's distance";
}

} // namespace

namespace {

// ---- the naming dialog

class WalkNameDialogTest : public ViewsFixture {
protected:
    // The smallest path that can be named: one key, since the name is kept in the first.
    int recordedPath()
    {
        const int lead = Qvi_CreateLead();
        Qvi_CreateView(lead);
        return lead;
    }
    sora::test::RecordingProgramRequests program;
};

// The naming dialog allows registering only once there is text, and the click stores that text in
// the path's first key.
TEST_F(WalkNameDialogTest, RegisterNamesThePathThroughItsFirstKey)
{
    const int lead = recordedPath();
    Viw_WalkNameForm form(lead, program);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("軌跡名称"));
    EXPECT_FALSE(form.RegisterCmd()->isEnabled()) << "nothing typed yet";
    form.NameText()->setText(QStringLiteral("散歩"));
    EXPECT_TRUE(form.RegisterCmd()->isEnabled());
    EXPECT_TRUE(form.RegisterCmd()->isDefault());
    form.RegisterCmd()->click();
    EXPECT_TRUE(form.named());
    QString name;
    EXPECT_EQ(Qvi_GetViewNameTop(2, name), lead);
    EXPECT_EQ(name, QStringLiteral("散歩"));
    // The form is still in scope here, so the window's return to its layer comes from registering
    // and not from the form's destruction.
    EXPECT_EQ(program.partsWindowPlacements, (std::vector<int>{-2, -1}))
        << "the hierarchy window leaves the top layer and comes back";
}

// All three ways out must delete the path, even though a name has been typed. Escape in a QDialog
// arrives as reject(), so the second pass calls it directly.
TEST_F(WalkNameDialogTest, CancelEscapeAndTheCloseBoxDeleteTheRecording)
{
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        const int lead = recordedPath();
        Viw_WalkNameForm form(lead, program);
        // The form is shown first because a QDialog turns close() into a reject only while it is
        // visible.
        form.show();
        form.NameText()->setText(QStringLiteral("散歩"));
        if (how == 0)
            form.CancelCmd()->click();
        else if (how == 1)
            form.reject();
        else
            form.close();
        EXPECT_FALSE(form.named());
        EXPECT_EQ(Qvi_GetPathNum(), 0);
    }
}

} // namespace
