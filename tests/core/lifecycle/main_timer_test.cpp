/*
 * Drives the main timer's tick by hand under two faked clocks: the engine clock, which paces
 * warps, rotation and the benchmark, and the wall clock, which paces the auto-save. A test sets
 * motion or state fields, moves a clock, calls the tick and reads back the view from the engine,
 * the fields and the duties noted by the recording hooks. Moving one clock leaves the other alone,
 * so a test for motion does not set off a save by accident. The last tests check the angle and
 * slider arithmetic without a timer.
 */
#include "lifecycle_fixture.h"

#include "core/lifecycle/auto_save_copies.h"
#include "core/lifecycle/document_auto_save.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/main_timer_hooks.h"
#include "core/lifecycle/motion_steps.h"

#include <cmath>

using sora::MainTimer;
using sora::ViewPose;

namespace {

/// Notes each duty the tick asks for, in order.
class RecordingTimerHooks : public sora::MainTimerHooks {
public:
    void releaseRotationButtons() override { calls.append(QStringLiteral("releaseRotationButtons")); }
    void SyncToolBars(int state) override { calls.append(QStringLiteral("SyncToolBars %1").arg(state)); }
    // Kept apart from `calls`, as are slider tops and turns, so that comparisons of the whole call
    // list need not name them.
    void setEnterTurnPointLeft(int left) override { markerLefts.append(left); }
    void RedrawViewpointMarkers() override { calls.append(QStringLiteral("RedrawViewpointMarkers")); }
    void setWalkSliderTop(int slider, float top) override { sliderTops[slider] = top; }
    void selectJoystickListEntry() override { calls.append(QStringLiteral("selectJoystickListEntry")); }
    void Ply_PlayStep(bool &redraw) override
    {
        calls.append(QStringLiteral("Ply_PlayStep"));
        // Asks the tick for a marker redraw; the playback row expects RedrawViewpointMarkers right
        // after this call for that reason.
        redraw = true;
    }
    void WalkTurnStep() override { calls.append(QStringLiteral("WalkTurnStep")); }
    void WalkTurnStepWithDrag() override { calls.append(QStringLiteral("WalkTurnStepWithDrag")); }
    void ReleaseJoyButtons(int how) override { calls.append(QStringLiteral("ReleaseJoyButtons %1").arg(how)); }
    void PlayWalkStepSound(int result, float) override { calls.append(QStringLiteral("PlayWalkStepSound %1").arg(result)); }
    void ContinueClickWalk() override { calls.append(QStringLiteral("ContinueClickWalk")); }
    void Mai_DealWithJoystick(bool &) override { calls.append(QStringLiteral("Mai_DealWithJoystick")); }
    void Ply_RecordView() override { calls.append(QStringLiteral("Ply_RecordView")); }
    void turnAround(float degrees) override { turns.append(degrees); }
    int walkAlong(int kind, ViewPose &, float turn, float advance) override
    {
        calls.append(QStringLiteral("walkAlong %1 %2 %3").arg(kind).arg(turn).arg(advance));
        // Reaches PlayWalkStepSound as its result, hence the 1 in the mouse drag row.
        return 1;
    }
    void checkSensor(int level, const Vector3 &, int reset) override
    {
        calls.append(QStringLiteral("checkSensor %1 %2").arg(level).arg(reset));
    }

    QStringList calls;
    QList<int> markerLefts;
    // -1 stands for never set; the slider number is used as the index and has to be 0 to 2.
    float sliderTops[3] = {-1, -1, -1};
    QList<float> turns;
};

class MainTimerTest : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        qputenv("SORABERUTA_AUTOSAVE_SECONDS", "");
        wallTime = QDateTime(QDate(2004, 5, 1), QTime(12, 0, 0));
        // The engine keeps a function that reads this fixture's member, so TearDown has to take it
        // out before the fixture goes.
        qv::setClock([this] { return engineTime; });
        autoSave = std::make_unique<sora::DocumentAutoSave>(*context, window, messages, nullptr,
                                                            [this] { return wallTime; });
        timer = std::make_unique<MainTimer>(*context, window, hooks, messages, *autoSave);
        // In minutes: 9 on the wall clock save nothing, 10 do.
        context->startEnvironment.g_AutoSaveInterval = 10;
        // Eye 10000 from the origin on the negative y side, looking along +y; the rotation tests
        // count their quarter turns from here.
        setView({0, -10000, 1500}, {0, 1000, 0});
    }
    void TearDown() override
    {
        qv::setClock({});
        // A test may have set the variable; left in place it would shorten the interval in later
        // tests of this process.
        qunsetenv("SORABERUTA_AUTOSAVE_SECONDS");
        LifecycleTest::TearDown();
    }

    static void setView(Vector3 eye, Vector3 direction, float angle = 45)
    {
        ViewPose pose;
        // Read first, so that the parts of the pose not set here keep the engine's values.
        pose.readFromEngine();
        pose.eye = eye;
        pose.direction = direction;
        pose.angle = angle;
        ASSERT_EQ(pose.writeToEngine(), 0);
    }
    static ViewPose view()
    {
        ViewPose pose;
        pose.readFromEngine();
        return pose;
    }
    /// Engine time moves by `seconds`, then one tick.
    void tickAfter(double seconds)
    {
        // The clock moves before the tick, so the tick already sees the full step; the wall clock
        // stands still.
        engineTime += seconds;
        timer->MainTimer_Timer();
    }

    double engineTime = 100;
    QDateTime wallTime;
    RecordingTimerHooks hooks;
    // Declared before `timer`, which is built from it, so that the timer is destroyed first.
    std::unique_ptr<sora::DocumentAutoSave> autoSave;
    std::unique_ptr<MainTimer> timer;
};

TEST_F(MainTimerTest, TheIdleTickSavesOnceTheIntervalHasPassedOnTheWallClock)
{
    Qvi_CreateChildParts(0);
    context->state.g_DocumentModified = 1;
    timer->setInterval(MainTimer::FastInterval);
    wallTime = wallTime.addSecs(9 * 60);
    timer->MainTimer_Timer();
    EXPECT_FALSE(QFileInfo::exists(autoSaveFolder()));
    EXPECT_EQ(timer->interval(), MainTimer::IdleInterval) << "every idle tick sets the idle interval";

    // 9 + 1 minutes reach the interval of 10. The file is named after the wall time of the save,
    // and no due mark is left once it is written.
    wallTime = wallTime.addSecs(60);
    timer->MainTimer_Timer();
    EXPECT_TRUE(QFileInfo::exists(autoSaveFolder() + u'/' + sora::AutoSaveCopies::fileName(wallTime)));
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
}

TEST_F(MainTimerTest, WithTimingOneTheIdleTickOnlyMarksTheSaveDue)
{
    Qvi_CreateChildParts(0);
    context->state.g_DocumentModified = 1;
    context->startEnvironment.g_AutoSaveTiming = 1;
    wallTime = wallTime.addSecs(600);
    timer->MainTimer_Timer();
    // The mark stays set and nothing is written: with timing 1 the tick does not save by itself.
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
    EXPECT_FALSE(QFileInfo::exists(autoSaveFolder()));
}

TEST_F(MainTimerTest, WithAutoSaveOffNothingBecomesDue)
{
    context->startEnvironment.g_AutoSaveInterval = 0;
    wallTime = wallTime.addDays(1);
    timer->MainTimer_Timer();
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 0);
}

TEST_F(MainTimerTest, TheTestHookShortensTheIntervalOnlyWhileAutoSaveIsOn)
{
    // Set after the timer was built and still obeyed: the variable is read when the interval is
    // asked for. Its seconds replace the minutes, and 2 becomes a start interval of 2000 ms
    // instead of IdleInterval.
    qputenv("SORABERUTA_AUTOSAVE_SECONDS", "2");
    EXPECT_EQ(timer->autoSaveIntervalSeconds(), 2);
    timer->applyStartInterval(MainTimer::IdleInterval);
    EXPECT_EQ(timer->interval(), 2000);
    // An interval of 0 means off and wins over the variable.
    context->startEnvironment.g_AutoSaveInterval = 0;
    EXPECT_EQ(timer->autoSaveIntervalSeconds(), 0);
    timer->setInterval(MainTimer::IdleInterval);
    EXPECT_EQ(timer->interval(), MainTimer::IdleInterval);
    timer->applyStartInterval(std::nullopt);
    EXPECT_EQ(timer->interval(), MainTimer::IdleInterval) << "left as it was";
    timer->setInterval(0);
    EXPECT_EQ(timer->interval(), 0);
}

TEST_F(MainTimerTest, ACancelledWarpCostsOneTickWithNothingElse)
{
    // -1 marks a cancelled warp. The tick that finds it resets it to 0 and does no auto-save
    // counting; since the minutes are taken from the wall clock, the next tick still counts all
    // 10.
    timer->motion().WarpInProgress = -1;
    wallTime = wallTime.addSecs(600);
    timer->MainTimer_Timer();
    EXPECT_EQ(timer->motion().WarpInProgress, 0);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 0) << "not counted";
    timer->MainTimer_Timer();
    EXPECT_EQ(context->startEnvironment.g_AutoSaveMinutes, 10);
}

TEST_F(MainTimerTest, AWarpWhoseTimeJumpsPastOneSecondEndsInOneTickAtItsEndView)
{
    sora::MotionState &m = timer->motion();
    // -1 is the set value of this flag, while WarpInProgress uses 1 for running and -1 for
    // cancelled.
    m.g_TwoPointWarpActive = -1;
    m.WarpInProgress = 1;
    m.MotionStartTime = engineTime;
    m.WarpFrom = {{0, -10000, 1500}, {0, 1000, 0}, 45};
    m.WarpTo = {{2000, 0, 1500}, {1000, 0, 0}, 60};
    // Asks for the click walk to go on after arrival: the last tick calls ContinueClickWalk and
    // clears the field.
    m.WarpFollowUp = 1;
    m.g_WalkSliderTop = 10;
    m.g_WalkSliderBottom = 110;
    m.g_WalkSliderRange = 100;

    tickAfter(0.5);
    EXPECT_NEAR(view().eye.x, 1000, 1e-2) << "half way after half a second";
    EXPECT_EQ(m.WarpInProgress, 1);

    // 5.5 s have passed by now; the share of the way is held at 1, so the view lands on WarpTo
    // instead of beyond it.
    tickAfter(5);
    const ViewPose end = view();
    EXPECT_NEAR(end.eye.x, 2000, 1e-3);
    EXPECT_NEAR(end.eye.y, 0, 1e-3);
    EXPECT_NEAR(end.angle, 60, 1e-4);
    EXPECT_EQ(m.WarpInProgress, 0);
    EXPECT_EQ(m.g_TwoPointWarpActive, 0);
    EXPECT_EQ(m.WarpFollowUp, 0);
    EXPECT_TRUE(hooks.calls.contains(QStringLiteral("ContinueClickWalk")));
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_NEAR(hooks.sliderTops[1], 60, 1e-3) << "level look: the middle";
    // The knob spans 30 to 120 degrees, 0.9 degrees per unit of the 100 range: 60 degrees lies 30
    // / 0.9 = 33.3 above the bottom at 110, so at about 76.7.
    EXPECT_NEAR(hooks.sliderTops[2], 10 + (100 - 30 / 0.9f), 1e-3);
}

/// The glide is paced by the engine clock alone: ticks that come often, rarely
/// or while the clock stands still put the camera where the elapsed engine
/// time says, and the warp ends on the first tick at or past one second.
TEST_F(MainTimerTest, AWarpGlidesByTheEngineClockWhateverTheTicks)
{
    struct Pattern {
        const char *name;
        std::vector<double> steps; ///< engine seconds before each tick (binary fractions: exact sums)
    };
    const Pattern patterns[] = {
        {"eighths", std::vector<double>(8, 0.125)},
        {"quarters", {0.25, 0.25, 0.25, 0.25}},
        {"uneven with a standing clock", {0.0, 0.0625, 0.0, 0.0, 0.5, 0.1875, 0.25}},
        {"fine", std::vector<double>(256, 1.0 / 256)},
        {"one late tick", {3.0}},
    };
    for (const Pattern &p : patterns) {
        SCOPED_TRACE(p.name);
        // Each pattern starts afresh on the same timer: the view is put back and MotionStartTime
        // is taken from the running clock, which is not reset.
        setView({0, -10000, 1500}, {0, 1000, 0}, 45);
        sora::MotionState &m = timer->motion();
        m.g_TwoPointWarpActive = -1;
        m.WarpInProgress = 1;
        m.MotionStartTime = engineTime;
        // Directions of unit length at both ends make the heading below computable: the blend at t
        // is (t, 1 - t).
        m.WarpFrom = {{0, -10000, 1500}, {0, 1, 0}, 45};
        m.WarpTo = {{2000, 0, 1500}, {1, 0, 0}, 60};
        double elapsed = 0;
        for (double step : p.steps) {
            ASSERT_EQ(m.WarpInProgress, 1) << "ended early, at " << elapsed << " s";
            tickAfter(step);
            elapsed += step;
            const double t = std::min(elapsed, 1.0);
            const ViewPose at = view();
            EXPECT_NEAR(at.eye.x, 2000 * t, 0.05) << elapsed;
            EXPECT_NEAR(at.eye.y, -10000 + 10000 * t, 0.05) << elapsed;
            EXPECT_NEAR(at.angle, 45 + 15 * t, 1e-3) << elapsed;
            // The direction runs straight from start to end (the engine keeps it unit length).
            const float heading = std::atan2(at.direction.y, at.direction.x);
            // A straight blend is not an even turn: at t = 0.25 the direction (0.25, 0.75) has a
            // heading of about 71.6 degrees, where an even turn would have 67.5.
            EXPECT_NEAR(heading, std::atan2(1 - t, t), 1e-4) << elapsed;
        }
        // Checks the pattern itself: one that adds up to less than a second would leave the warp
        // running.
        EXPECT_GE(elapsed, 1.0 - 1e-9);
        EXPECT_EQ(m.WarpInProgress, 0) << "ends on the tick at one second";
        EXPECT_EQ(m.g_TwoPointWarpActive, 0);
    }
}

TEST_F(MainTimerTest, AWarpWhoseStartLiesAheadOfTheClockHoldsItsStartView)
{
    sora::MotionState &m = timer->motion();
    m.g_TwoPointWarpActive = -1;
    m.WarpInProgress = 1;
    // Elapsed time is -29.5 s at the tick. Taken as it is, it would put the eye at x = -59000; the
    // share is held at 0 instead.
    m.MotionStartTime = engineTime + 30; // started on a clock that ran ahead
    m.WarpFrom = {{0, -10000, 1500}, {0, 1, 0}, 45};
    m.WarpTo = {{2000, 0, 1500}, {1, 0, 0}, 60};
    tickAfter(0.5);
    EXPECT_NEAR(view().eye.x, 0, 1e-3);
    EXPECT_NEAR(view().angle, 45, 1e-4);
    EXPECT_EQ(m.WarpInProgress, 1);
}

TEST_F(MainTimerTest, TheRotationDisplayTurnsOnceAroundTheSelectionInItsPeriodAndStops)
{
    // A part whose boundary is centred on (0, 0).
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    Qvi_CreateShape(model, 2);
    context->state.g_SelectedParts = part;

    timer->Mai_SetTimerMode(0);
    EXPECT_EQ(timer->interval(), MainTimer::FastInterval);
    // The first tick only prepares the turn and moves the counter to 2; turning time counts from
    // here.
    tickAfter(0); // set-up
    EXPECT_EQ(timer->motion().RotationCounter, 2);
    // 2.5 s of the 10 s period is 90 degrees: the eye goes from 270 degrees, at (0, -10000), to 0,
    // at (10000, 0).
    tickAfter(2.5);
    EXPECT_NEAR(view().eye.x, 10000, 1) << "a quarter turn after a quarter of the period";
    EXPECT_NEAR(view().eye.y, 0, 1);
    EXPECT_NEAR(view().direction.x, -1, 1e-3) << "still looking at the centre";
    for (int i = 0; i < 3; ++i)
        tickAfter(2.5);
    EXPECT_EQ(timer->motion().RotationCounter, 0) << "a full turn ends it";
    EXPECT_NEAR(view().eye.x, 0, 1);
    EXPECT_NEAR(view().eye.y, -10000, 1);
    // 17 is the middle of the marker's way, which runs from -11 at -90 degrees to 45 at 90.
    EXPECT_EQ(hooks.markerLefts.last(), 17);
    EXPECT_EQ(timer->interval(), MainTimer::IdleInterval);
    EXPECT_TRUE(hooks.calls.contains(QStringLiteral("SyncToolBars 0")));
}

TEST_F(MainTimerTest, RotationStepsWaitForAWholeDegreeAndCueTakesFiveSeconds)
{
    timer->Mai_SetTimerMode(0);
    timer->Mai_SetTimerMode(3);
    tickAfter(0);
    tickAfter(0.01); // 0.72 degrees: nothing yet
    // The step is put off, not lost: the time of the last step stays, so the next tick counts 0.01
    // + 1.24 s.
    EXPECT_NEAR(view().eye.y, -10000, 1e-3);
    tickAfter(1.24); // 1.25 s since the last step: a quarter of 5 s
    EXPECT_NEAR(view().eye.x, 10000, 1);
}

TEST_F(MainTimerTest, RewindFromTheStartEndsAtOnce)
{
    timer->Mai_SetTimerMode(0);
    // Turning back from angle 0 passes the start at the first step, which counts as the end of the
    // turn and leaves the view at the start.
    timer->Mai_SetTimerMode(2);
    tickAfter(0);
    tickAfter(1);
    EXPECT_EQ(timer->motion().RotationCounter, 0);
    EXPECT_NEAR(view().eye.y, -10000, 1e-2);
}

TEST_F(MainTimerTest, APausedRotationLeavesTheIdleTicksToTheAutoSave)
{
    timer->Mai_SetTimerMode(0);
    tickAfter(0);
    // Mode 5 pauses: ticks fall back to the idle interval and to the auto-save, and the 3 s of
    // engine time below do not turn the view.
    timer->Mai_SetTimerMode(5);
    EXPECT_EQ(timer->interval(), MainTimer::IdleInterval);
    wallTime = wallTime.addSecs(600);
    tickAfter(3);
    EXPECT_EQ(context->startEnvironment.g_AutoSaveDue, 1);
    EXPECT_NEAR(view().eye.y, -10000, 1e-3) << "the view stays while paused";
    timer->Mai_SetTimerMode(1);
    EXPECT_EQ(timer->motion().RotationCounter, 0) << "stop ends the rotation display";
}

TEST_F(MainTimerTest, TheBenchmarkTurns120TimesThenReports)
{
    window.state = MainTimer::WalkThroughState;
    // Shift and Ctrl alone do not start it; Alt is needed as well. A step of -1 means no benchmark
    // is running.
    EXPECT_FALSE(timer->startBenchmarkIfAsked(Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_EQ(context->state.g_BenchmarkStep, -1);
    ASSERT_TRUE(timer->startBenchmarkIfAsked(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(window.statusTexts.last(), QStringLiteral("ベンチマーク開始"));
    for (int i = 0; i < 120; ++i)
        tickAfter(0.1);
    EXPECT_EQ(hooks.turns.size(), 120);
    EXPECT_TRUE(messages.shown.empty());
    // Tick 121 does not turn: it reports the engine time since the start, 120 x 0.1 + 0.05 =
    // 12.050 s.
    tickAfter(0.05);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ソラベルタ2004"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("12.050秒/120回描画"));
    EXPECT_TRUE(hooks.calls.isEmpty()) << "no sensors, joystick or recording meanwhile: " << hooks.calls.join(u',').toStdString();
    EXPECT_EQ(context->state.g_BenchmarkStep, -1);
}

struct WalkRow {
    const char *name;
    std::function<void(sora::MotionState &, sora::WorkingState &)> setUp;
    QStringList calls;
};

class MainTimerWalkTest : public MainTimerTest, public testing::WithParamInterface<WalkRow> {};

TEST_P(MainTimerWalkTest, OneDutyPerTickThenTheTickEnd)
{
    window.state = MainTimer::WalkThroughState;
    context->state.g_CurrentLevel = 4;
    context->g_WalkCtl.WalkingSpeed = -200;
    timer->motion().g_WalkRecording = 1;
    // The first checkSensor of the tick gets this 1 as its last argument and it is then cleared,
    // which is why the playback row expects 1 and then 0.
    timer->motion().g_SensorCheckReset = 1;
    GetParam().setUp(timer->motion(), context->state);
    tickAfter(1);
    // An exact comparison: a second duty in the same tick, or the same ones in another order,
    // fails.
    EXPECT_EQ(hooks.calls, GetParam().calls);
    EXPECT_EQ(timer->motion().g_SensorCheckReset, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainTimerWalkTest,
    testing::Values(
        WalkRow{"PlayBackChecksTheSensorsTwice", [](auto &m, auto &) { m.g_WalkPlayback = true; },
                {QStringLiteral("Ply_PlayStep"), QStringLiteral("RedrawViewpointMarkers"), QStringLiteral("checkSensor 4 1"),
                 QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 0")}},
        WalkRow{"WalkKey", [](auto &m, auto &) { m.WalkKeyCode = 2; },
                {QStringLiteral("WalkTurnStep"), QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}},
        WalkRow{"JoystickReleasedAndHeldLongEnough",
                [](auto &m, auto &) {
                    m.JoyButtonCode = 1;
                    m.JoyButtonReleased = 1;
                    m.JoyPressTime = 0;
                },
                {QStringLiteral("selectJoystickListEntry"), QStringLiteral("WalkTurnStepWithDrag"),
                 QStringLiteral("ReleaseJoyButtons -1"), QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}},
        WalkRow{"MouseDragInThePerspectivePane",
                [](auto &m, auto &) {
                    // The drag walks only with this state, pane 3 and no camera drag; the two rows
                    // after it change one of these each. With the speed set in the test, x growing
                    // by 20 and y falling by 10 give a turn of -20 and an advance of -10.
                    m.DrawAreaDragState = -2;
                    m.g_DragRedrawPane = 3;
                    m.pressX = 100;
                    m.currentX = 120;
                    m.pressY = 50;
                    m.currentY = 40;
                },
                {QStringLiteral("walkAlong 0 -20 -10"), QStringLiteral("PlayWalkStepSound 1"),
                 QStringLiteral("RedrawViewpointMarkers"), QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}},
        WalkRow{"NoMouseWalkDuringACameraDrag",
                [](auto &m, auto &s) {
                    m.DrawAreaDragState = -2;
                    m.g_DragRedrawPane = 3;
                    s.g_ViewDragActive = -1;
                },
                {QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}},
        WalkRow{"NoMouseWalkInAnotherPane",
                [](auto &m, auto &) {
                    m.DrawAreaDragState = -2;
                    m.g_DragRedrawPane = 2;
                },
                {QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}},
        WalkRow{"PartActionsMakeAZeroStep", [](auto &, auto &s) { s.ActionInProgress = 2; },
                {QStringLiteral("walkAlong 0 0 0"), QStringLiteral("RedrawViewpointMarkers"), QStringLiteral("Ply_RecordView"),
                 QStringLiteral("checkSensor 4 1")}},
        WalkRow{"JoystickPolling", [](auto &m, auto &) { m.g_JoystickMode = 1; },
                {QStringLiteral("Mai_DealWithJoystick"), QStringLiteral("Ply_RecordView"), QStringLiteral("checkSensor 4 1")}}),
    [](const testing::TestParamInfo<WalkRow> &info) { return std::string(info.param.name); });

TEST_F(MainTimerTest, ATickThatComesWhileOneRunsIsDropped)
{
    class ReenteringPresenter : public RecordingPresenter {
    public:
        Answer show(const QString &t, const QString &x, Icon i, Buttons b) override
        {
            // The pointer is null until the timer exists; the timer in turn needs the presenter
            // first.
            if (timer)
                timer->MainTimer_Timer(); // the timer fires inside the message box
            return RecordingPresenter::show(t, x, i, b);
        }
        MainTimer *timer = nullptr;
    } presenter;
    MainTimer reentered(*context, window, hooks, presenter, *autoSave);
    presenter.timer = &reentered;
    window.state = MainTimer::WalkThroughState;
    // 360 is the end of the turns, so the next tick reports at once and enters the message box.
    context->state.g_BenchmarkStep = 360;
    reentered.MainTimer_Timer();
    // The inner tick returns without a report of its own; otherwise a second message, or further
    // duties, would be noted.
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(hooks.turns.isEmpty());
    EXPECT_TRUE(hooks.calls.isEmpty());
}

TEST(MotionStepsTest, AnglesAroundTheCentre)
{
    const Vector3 centre{10, 10, 0};
    EXPECT_DOUBLE_EQ(sora::RotationEyeAngleOf({20, 10, 5}, centre), 0);
    EXPECT_DOUBLE_EQ(sora::RotationEyeAngleOf({10, 20, 5}, centre), 90);
    EXPECT_DOUBLE_EQ(sora::RotationEyeAngleOf({0, 10, 5}, centre), 180);
    EXPECT_DOUBLE_EQ(sora::RotationEyeAngleOf({10, 0, 5}, centre), 270);
    // Angles run counter-clockwise from +x in 0 to 360, and height plays no part: (0, 0) lies at
    // (-10, -10) from the centre, which is 225 degrees.
    EXPECT_NEAR(sora::RotationEyeAngleOf({0, 0, 0}, centre), 225, 1e-9);
    // The direction angle is that of the reversed direction.
    EXPECT_NEAR(sora::RotationDirAngleOf({-1, 0, 0}), 0, 1e-9);
    EXPECT_NEAR(sora::RotationDirAngleOf({0, -1, 0}), 90, 1e-9);
    EXPECT_NEAR(sora::RotationDirAngleOf({1, 0, 0}), 180, 1e-9);
    EXPECT_NEAR(sora::RotationDirAngleOf({0, 1, 0}), 270, 1e-9);
}

TEST(MotionStepsTest, RotationAnglesStopAtAFullTurnUnlessEndless)
{
    // 350 + 10 reaches the full turn, which ends at 0; an endless turn keeps 360.
    EXPECT_DOUBLE_EQ(sora::AdvanceRotationAngle(350, 0, 10, 1, false), 0);
    EXPECT_DOUBLE_EQ(sora::AdvanceRotationAngle(350, 0, 10, 1, true), 360);
    // 715 + 10 = 725 leaves the range, so one turn is taken off.
    EXPECT_DOUBLE_EQ(sora::AdvanceRotationAngle(715, 0, 10, 1, true), 365) << "kept within +-720";
    EXPECT_DOUBLE_EQ(sora::AdvanceRotationAngle(5, 0, -10, -1, false), 0);
    EXPECT_DOUBLE_EQ(sora::RotationStep(0.5, 10), 18);
    EXPECT_DOUBLE_EQ(sora::RotationStep(12.5, 10), 90) << "beyond a turn: modulo 360";
    EXPECT_EQ(sora::RotationMarkerLeft(90, 0), 45);
    EXPECT_EQ(sora::RotationMarkerLeft(-90, 0), -11) << "the sign is kept";
    EXPECT_EQ(sora::RotationMarkerLeft(360, 0), 17);
}

TEST(MotionStepsTest, WalkSliderKnobsSpanTheirRanges)
{
    const float top = 10, bottom = 110, range = 100;
    // The second argument picks the height range: for 0 it is 400 to 2400, and the knob's top
    // falls as the height grows.
    EXPECT_FLOAT_EQ(sora::EyeHeightSliderTop(2400, 0, top, bottom, range), top);
    EXPECT_FLOAT_EQ(sora::EyeHeightSliderTop(400, 0, top, bottom, range), bottom);
    EXPECT_FLOAT_EQ(sora::EyeHeightSliderTop(100, 0, top, bottom, range), bottom) << "clamped";
    EXPECT_FLOAT_EQ(sora::EyeHeightSliderTop(0, 2, top, bottom, range), bottom);
    EXPECT_FLOAT_EQ(sora::EyeHeightSliderTop(10000, 3, top, bottom, range), top);
    // A z of 1 looks straight up; the level look of the warp test lies half way, at 60.
    EXPECT_FLOAT_EQ(sora::LookSliderTop({0, 0, 1}, top, bottom, range), top);
    EXPECT_FLOAT_EQ(sora::LookSliderTop({0, 0, -1}, top, bottom, range), bottom);
    EXPECT_FLOAT_EQ(sora::ViewAngleSliderTop(120, top, bottom, range), top);
    EXPECT_FLOAT_EQ(sora::ViewAngleSliderTop(30, top, bottom, range), bottom);
}

} // namespace
