/*
 * Drives the motions of the view from one QTimer: a timeout enters MainTimer_Timer, which runs
 * tick() under an error trap, and tick() hands the turn to the rotation display, the idle step,
 * the benchmark or one walk-through motion. Requests arrive as fields of the shared MotionState,
 * set by the code that starts a motion and reset here when it ends. The steps read the pose from
 * the engine, change it, write it back or let a hook do so, and redraw. Motions advance by engine
 * time, so a late tick takes a larger step and the speed stays the same.
 */
#include "core/lifecycle/main_timer.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/document_auto_save.h"
#include "core/basics/fatal_error.h"
#include "core/lifecycle/main_timer_hooks.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/lifecycle/motion_steps.h"
#include "core/basics/number_format.h"
#include "core/start/program_context.h"
#include "core/basics/view_pose.h"
#include "qvi.h"

#include <QtGlobal>

#include <algorithm>

namespace sora {

namespace {

/// The test hook's auto-save interval in seconds, 0 when not set.
int autoSaveSecondsOverride()
{
    // Text that is not a number, zero and negative values all count as not set.
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("SORABERUTA_AUTOSAVE_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 0;
}

constexpr int kBenchmarkStepDegrees = 3;

} // namespace

MainTimer::MainTimer(ProgramContext &context, MainWindowHooks &window, MainTimerHooks &hooks,
                     MessagePresenter &messages, DocumentAutoSave &autoSave, QObject *parent)
    : QObject(parent)
    , m_c(context)
    , m_window(window)
    , m_hooks(hooks)
    , m_messages(messages)
    , m_autoSave(autoSave)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &MainTimer::MainTimer_Timer);
}

double MainTimer::engineTime() { return EngineNow(); }

int MainTimer::autoSaveIntervalSeconds() const
{
    // Auto-save switched off wins over the environment variable, so the variable alone cannot turn
    // it on.
    const int minutes = m_c.startEnvironment.g_AutoSaveInterval;
    if (minutes <= 0)
        return 0;
    const int override = autoSaveSecondsOverride();
    return override > 0 ? override : minutes * 60;
}

void MainTimer::setInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        m_timer.stop();
        return;
    }
    // The override only shortens the idle tick: 5 seconds gives 5000 ms, while 90 seconds stays at
    // 60000 ms and the auto-save is then noticed on a later tick.
    if (milliseconds == IdleInterval) {
        const int override = autoSaveSecondsOverride();
        if (override > 0 && m_c.startEnvironment.g_AutoSaveInterval > 0)
            milliseconds = std::min(IdleInterval, override * 1000);
    }
    // QTimer::start() begins the countdown again, so a caller that keeps setting the interval
    // already in force would push the next timeout away. idleStep() sets it at each idle tick.
    if (m_timer.isActive() && m_timer.interval() == milliseconds)
        return;
    m_timer.start(milliseconds);
}

int MainTimer::interval() const { return m_timer.isActive() ? m_timer.interval() : 0; }

void MainTimer::applyStartInterval(std::optional<int> milliseconds)
{
    if (milliseconds)
        setInterval(*milliseconds);
}

void MainTimer::Mai_SetTimerMode(int mode)
{
    MotionState &m = m_motion;
    switch (mode) {
    case 0:
        m_hooks.releaseRotationButtons();
        // After a pause the counter is still 2, so the rotation goes on from its old angles and
        // start marks. Only a rotation that is off gets 1, which makes rotationStep() take new
        // ones.
        if (m.RotationCounter == 0)
            m.RotationCounter = 1;
        runFast();
        m.RotationPeriod = 10;
        m.RotationStepSign = 1;
        m.RotationEndless = 0;
        // Time spent paused must not count as turning time, or the first step after a pause would
        // jump.
        m.MotionStartTime = engineTime();
        m.RotationPaused = 0;
        break;
    case 1:
        m_hooks.releaseRotationButtons();
        // Stopping ends the rotation display: the idle ticks belong to the
        // auto-save again.
        m.RotationCounter = 0;
        setInterval(IdleInterval);
        m.RotationPeriod = 10;
        m.RotationStepSign = 1;
        m.RotationEndless = 0;
        m.RotationPaused = 0;
        m_hooks.SyncToolBars(m_window.programState());
        break;
    case 2:
        // Rewind and cue change only direction and pace: 5 seconds per turn is twice the normal
        // speed. They start nothing and leave the timer interval alone.
        m.RotationStepSign = -1;
        m.RotationPeriod = 5;
        break;
    case 3:
        m.RotationStepSign = 1;
        m.RotationPeriod = 5;
        break;
    case 4:
        m_hooks.releaseRotationButtons();
        // Unlike mode 0 this always starts afresh, so a paused rotation takes its centre and start
        // angles again. The start time needs no setting because the first step sets it.
        m.RotationCounter = 1;
        runFast();
        m.RotationPeriod = 10;
        m.RotationStepSign = 1;
        m.RotationEndless = -1;
        m.RotationPaused = 0;
        break;
    case 5:
        m_hooks.releaseRotationButtons();
        // RotationCounter is kept, so mode 0 can resume. Meanwhile tick() passes over the rotation
        // branch because RotationPaused is -1.
        setInterval(IdleInterval);
        m.RotationPeriod = 10;
        m.RotationStepSign = 1;
        m.RotationEndless = 0;
        m.RotationPaused = -1;
        m_hooks.SyncToolBars(m_window.programState());
        break;
    default:
        break;
    }
}

bool MainTimer::startBenchmarkIfAsked(Qt::KeyboardModifiers modifiers)
{
    // The mask leaves out other modifiers, such as the keypad's, so they do not prevent the start.
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (m_window.programState() != WalkThroughState || (modifiers & all) != all)
        return false;
    m_window.ShowStatusMessage(QStringLiteral("ベンチマーク開始"));
    // Any value from 0 up makes tick() run the benchmark in place of the walk-through motions;
    // benchmarkStep() sets -1 at the end.
    m_c.state.g_BenchmarkStep = 0;
    m_motion.g_BenchmarkStart = engineTime();
    return true;
}

QString MainTimer::benchmarkReport(double seconds)
{
    return FormatNumber(seconds, QStringLiteral("####0.000")) + QStringLiteral("秒/")
           + QString::number(360 / kBenchmarkStepDegrees) + QStringLiteral("回描画");
}

void MainTimer::MainTimer_Timer()
{
    // A message box runs its own event loop, in which the timer goes on firing; without this check
    // a second step would start inside the unfinished one.
    if (m_inTick)
        return;
    m_inTick = true;
    RunTrapped(QStringLiteral("MainWindow.MainTimer_Timer"), [this] { tick(); });
    m_inTick = false;
}

void MainTimer::tick()
{
    MotionState &m = m_motion;
    // A: the rotation display takes the tick; while it is paused the tick is
    // an idle one.
    if (m.RotationCounter != 0 && m.RotationPaused != -1) {
        rotationStep();
        return;
    }
    // B: a cancelled warp costs one tick.
    if (m.WarpInProgress < 0) {
        m.WarpInProgress = 0;
        return;
    }
    // C: idle.
    if (m_window.programState() != WalkThroughState && m.g_TwoPointWarpActive == 0) {
        idleStep();
        return;
    }
    // D: the walk-through or the two-point warp.
    Qvi_SetCurrentTime();
    const double now = engineTime();
    // The order from here on is the priority: benchmark, play-back, warp, walk key, on-screen
    // joystick, mouse drag, then a running action. The benchmark returns early, so joystick
    // polling, recording and sensor checks do not add to its time.
    if (m_c.state.g_BenchmarkStep >= 0) {
        benchmarkStep(now);
        return;
    }
    if (m.g_WalkPlayback) {
        bool redraw = false;
        m_hooks.Ply_PlayStep(redraw);
        if (redraw)
            redrawPerspective();
        checkSensorAtEye();
    } else if (m.WarpInProgress >= 1) {
        warpStep(now);
    } else if (m.WalkKeyCode > 0) {
        m_hooks.WalkTurnStep();
    } else if (m.JoyButtonCode != -1) {
        m_hooks.selectJoystickListEntry();
        m_hooks.WalkTurnStepWithDrag();
        // The hold time is measured from JoyPressTime, not from the release. With a press at 10.0
        // and a hold time of 2, a button already released goes on walking until the clock passes
        // 12.0.
        if (now - m.JoyPressTime > m.JoyHoldTime && m.JoyButtonReleased == 1)
            m_hooks.ReleaseJoyButtons(-1);
    } else if (m.DrawAreaDragState == -2 && m_c.state.g_ViewDragActive == 0 && m.g_DragRedrawPane == 3) {
        ViewPose pose;
        pose.readFromEngine();
        const float speed = m_c.g_WalkCtl.WalkingSpeed;
        // The distance from the press point sets the rate of each tick, so a mouse held still away
        // from it keeps walking. Screen y grows downwards, hence the swapped operands: 50 above
        // the press point at speed 4 advances 50 * 4 / 200 = 1.
        const int result = m_hooks.walkAlong(0, pose, (m.currentX - m.pressX) * speed / 200,
                                             (m.pressY - m.currentY) * speed / 200);
        m_hooks.PlayWalkStepSound(result, pose.eye.z);
        redrawPerspective();
    } else if (m_c.state.ActionInProgress > 0) {
        ViewPose pose;
        pose.readFromEngine();
        m_hooks.walkAlong(0, pose, 0, 0);
        redrawPerspective();
    }
    walkTickEnd();
}

void MainTimer::idleStep()
{
    StartEnvironmentValues &v = m_c.startEnvironment;
    const int seconds = autoSaveIntervalSeconds();
    // The count comes first, so an interval that runs out in this tick can be saved in this tick.
    m_autoSave.countTime(seconds);
    if (seconds > 0 && v.g_AutoSaveDue != 0 && v.g_AutoSaveTiming == 0)
        m_autoSave.AutoSave();
    // Brings the timer back from the fast interval once no motion is left; when the idle interval
    // is already in force this changes nothing.
    setInterval(IdleInterval);
}

void MainTimer::rotationStep()
{
    MotionState &m = m_motion;
    ViewPose pose;
    pose.readFromEngine();
    const double now = engineTime();
    // The first step only records where the rotation starts. Its elapsed time is 0, so the step
    // below is under one degree and the method returns without drawing.
    if (m.RotationCounter == 1) {
        m.MotionStartTime = now;
        const int part = m_c.state.g_SelectedParts == -1 ? 0 : m_c.state.g_SelectedParts;
        Vector3 location{}, rotation{}, size{};
        Vector3 centre{};
        // Only the return value matters here. The centre is the middle of the part's bounds, so x
        // from 0 to 4000 gives 2000; when the call fails, the view turns about the origin.
        if (Qvi_GetPartsOffset(part, location, rotation, size) == 0) {
            Vector3 low{}, high{};
            Qvi_GetPartsBoundary(part, 0, low);
            Qvi_GetPartsBoundary(part, 1, high);
            centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        }
        m.RotationCentre = centre;
        m.RotationEyeAngleStart = m.RotationEyeAngle = RotationEyeAngleOf(pose.eye, centre);
        m.RotationDirAngleStart = m.RotationDirAngle = RotationDirAngleOf(pose.direction);
        m.RotationCounter = 2;
    }
    double step = RotationStep(now - m.MotionStartTime, m.RotationPeriod);
    // MotionStartTime stays untouched here, so short ticks add up. At 10 seconds per turn a 10 ms
    // tick is 0.36 degrees, and the third such tick draws 1.08.
    if (step < 1)
        return;
    m.MotionStartTime = now;
    step *= m.RotationStepSign;
    const bool endless = m.RotationEndless == -1;
    m.RotationDirAngle = AdvanceRotationAngle(m.RotationDirAngle, m.RotationDirAngleStart, step,
                                              m.RotationStepSign, endless);
    pose.direction = RotatedDirection(pose.direction, m.RotationDirAngle);
    m.RotationEyeAngle = AdvanceRotationAngle(m.RotationEyeAngle, m.RotationEyeAngleStart, step,
                                              m.RotationStepSign, endless);
    pose.eye = RotatedEye(pose.eye, m.RotationCentre, m.RotationEyeAngle);
    m_hooks.setEnterTurnPointLeft(RotationMarkerLeft(m.RotationEyeAngle, m.RotationEyeAngleStart));
    // The exact comparison works because AdvanceRotationAngle() assigns the start angle itself
    // when the turn is complete. The pose is still written below, so the last picture shows the
    // start angle.
    if (!endless && m.RotationEyeAngle == m.RotationEyeAngleStart) {
        Mai_SetTimerMode(1);
        m_hooks.setEnterTurnPointLeft(17);
        m.RotationCounter = 0;
        m_hooks.SyncToolBars(m_window.programState());
    }
    pose.writeToEngine();
    redrawPerspective();
}

bool MainTimer::benchmarkStep(double now)
{
    int &step = m_c.state.g_BenchmarkStep;
    step += kBenchmarkStepDegrees;
    // Steps 3 to 360 draw 120 pictures; the next tick reaches 363 and reports the time.
    if (step <= 360) {
        m_hooks.turnAround(float(kBenchmarkStepDegrees));
        m_window.RefreshByChange(3);
        return true;
    }
    // Set before the message box opens, so the benchmark already counts as over while the report
    // is shown.
    step = -1;
    m_messages.show(m_c.start.g_ProductTitle, benchmarkReport(now - m_motion.g_BenchmarkStart),
                    MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
    return false;
}

void MainTimer::warpStep(double now)
{
    MotionState &m = m_motion;
    ViewPose pose;
    pose.readFromEngine();
    // The glide lasts one second of engine time however often the timer
    // ticks; a clock behind the start (a start time from another clock) holds
    // the start view.
    double t = now - m.MotionStartTime;
    if (!(t > 0))
        t = 0;
    if (t > 1)
        t = 1;
    // The clamp above yields exactly 1, so the end view is drawn once before the warp is closed.
    const bool ended = t == 1.0;
    if (ended)
        m.WarpHeightFollow = 0;
    const WarpPose at = InterpolateWarp(m.WarpFrom, m.WarpTo, t);

    float height = 0;
    Qvi_GetTall(height);
    // Takes off the part of the climb still ahead. For a warp from z 1000 to 3000 at t = 0.25 that
    // is 2000 * 0.75 = 1500, and the knob glides instead of jumping to the final height.
    if (m.WarpHeightFollow == 1)
        height -= float((m.WarpTo.eye.z - m.WarpFrom.eye.z) * (1 - t));
    const float top = m.g_WalkSliderTop, bottom = m.g_WalkSliderBottom, range = m.g_WalkSliderRange;
    m_hooks.setWalkSliderTop(0, EyeHeightSliderTop(FromDisplayUnit(height), m.g_WalkMethod, top, bottom, range));
    m_hooks.setWalkSliderTop(1, LookSliderTop(at.direction, top, bottom, range));
    m_hooks.setWalkSliderTop(2, ViewAngleSliderTop(at.angle, top, bottom, range));

    pose.eye = at.eye;
    pose.direction = at.direction;
    pose.angle = at.angle;
    pose.writeToEngine();
    redrawPerspective();
    if (ended) {
        // Cleared before ContinueClickWalk(), so a warp started there is not cancelled by this
        // ending one. WarpFollowUp goes back to 0 only after the call.
        m.WarpInProgress = 0;
        m.g_TwoPointWarpActive = 0;
        m_window.RefreshPanes();
        if (m.WarpFollowUp == 1) {
            m_hooks.ContinueClickWalk();
            m.WarpFollowUp = 0;
        }
    }
}

void MainTimer::walkTickEnd()
{
    // The joystick comes first, so the recorded view and the sensor check include its movement.
    if (m_motion.g_JoystickMode > 0) {
        bool redraw = false;
        m_hooks.Mai_DealWithJoystick(redraw);
        if (redraw)
            redrawPerspective();
    }
    if (m_motion.g_WalkRecording)
        m_hooks.Ply_RecordView();
    checkSensorAtEye();
}

void MainTimer::checkSensorAtEye()
{
    ViewPose pose;
    pose.readFromEngine();
    m_hooks.checkSensor(m_c.state.g_CurrentLevel, pose.eye, m_motion.g_SensorCheckReset);
    // A reset request serves one check only. A play-back tick checks twice, and its second check
    // passes 0.
    m_motion.g_SensorCheckReset = 0;
}

void MainTimer::redrawPerspective()
{
    m_window.RefreshByChange(3);
    m_hooks.RedrawViewpointMarkers();
}

} // namespace sora
