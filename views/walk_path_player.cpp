/*
 * Plays a recorded walk path by deriving a position from the engine clock: the position is the
 * clock minus PlayBaseTime, so starting, cueing, rewinding and wrapping work by moving that base.
 * SetPlayWalkIndex has to choose a path and load its length first; Ply_StartPlay then sets the
 * base from the knob, and Ply_PlayStep advances until Ply_StopPlay clears the running state. A
 * step reads the path's pose afresh, bends it by the walk sliders and writes it to the current
 * view. The play-back flag, slider track and sensor request live in the shared MotionState.
 */
#include "views/walk_path_player.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/lifecycle/motion_state.h"
#include "core/lifecycle/motion_steps.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"
#include "views/walk_play_board.h"
#include "views/walk_state.h"

#include <cmath>
#include <numbers>

namespace sora {

namespace {

// Cue runs the position six times as fast, rewind five times backwards:
// each step adds (or takes) that many more times the time since the last.
constexpr double CueExtra = 5;
constexpr double RewindExtra = 6;

bool isCue(PlaySpeed m) { return m == PlaySpeed::CueHeld || m == PlaySpeed::CueLatched; }
bool isRewind(PlaySpeed m) { return m == PlaySpeed::RewindHeld || m == PlaySpeed::RewindLatched; }

QString PlayEndedText() { return QStringLiteral("ウォークスルーの再生を終了しました"); }

} // namespace

WalkPathPlayer::WalkPathPlayer(ProgramContext &context, MotionState &motion, WalkState &walk, WalkPlayHooks hooks)
    : m_c(context)
    , m_motion(motion)
    , m_walk(walk)
    , m_hooks(std::move(hooks))
{
}

bool WalkPathPlayer::active() const { return m_motion.g_WalkPlayback; }

void WalkPathPlayer::setPicture(WalkButton button, const QString &relPath)
{
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        b->setButtonPicture(button, relPath);
}

// Without a knob hook or a track length the value is 50, which is neutral for eye height and look:
// 50 * h / 100 - h / 2 and 50 * 1.6 - 80 are both 0.
float WalkPathPlayer::walkSliderValue(int k) const
{
    if (!m_hooks.walkKnobTop || !(m_motion.g_WalkSliderRange > 0))
        return 50;
    return SliderKnobPosition(m_hooks.walkKnobTop(k), m_motion.g_WalkSliderTop, m_motion.g_WalkSliderRange);
}

// Inverse of Ply_SetSliderFromTime, apart from its rounding down. On a track from 100 to 300 with
// a 40 second path, a knob at 150 gives (150 - 100) * 40 / 200 = 10 seconds.
double WalkPathPlayer::timeUnderKnob() const
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (!b)
        return 0;
    const double span = b->sliderEnd() - b->sliderStart();
    if (!(span > 0))
        return 0;
    return (b->knobLeft() - b->sliderStart()) * m_s.PlayPathTime / span;
}

void WalkPathPlayer::Ply_SetSliderFromTime(double t)
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (!b)
        return;
    // A path of no length keeps the knob at the start.
    const double share = m_s.PlayPathTime > 0 ? t / m_s.PlayPathTime : 0;
    b->setKnobLeft(float(std::floor((b->sliderEnd() - b->sliderStart()) * share + b->sliderStart())));
}

// Expects the path and its length to be set already. PlayRunning is not raised here, so
// Ply_PlayStep holds still until it is, or until a latched cue or rewind is in force.
void WalkPathPlayer::Ply_StartPlay()
{
    program().ShowStatusMessage(QStringLiteral("ウォークスルーの再生を開始しました"));
    m_hooks.program().views().resetFixedViewList();
    Qvi_StopAction(0);
    const double t = timeUnderKnob();
    // Both values place the clock at t: with the clock at 500 and t = 10 the base becomes 490. The
    // previous position must match, or a first cue or rewind step would multiply a false time
    // difference.
    m_s.PlayPrevPosition = t;
    m_s.PlayBaseTime = EngineNow() - t;
    Qvi_SetDisplayTime(m_s.PlayPath, m_s.PlayBaseTime);
    m_motion.g_SensorCheckReset = 1;
    m_s.PausedPosition = 0;
    m_s.WalkSliderOverride[1] = m_s.WalkSliderOverride[2] = false;
    m_motion.g_WalkPlayback = true;
    program().RefreshProgramState();
}

void WalkPathPlayer::Ply_StopPlay()
{
    m_motion.g_WalkPlayback = false;
    m_s.PlayRunning = false;
    m_s.PlayMode = PlaySpeed::Normal;
    m_s.PlayStarted = false;
    Qvi_StopAction(0);
    setPicture(WalkButton::Play, {});
    program().RefreshProgramState();
    setPicture(WalkButton::Cue, {});
    setPicture(WalkButton::Rewind, {});
}

void WalkPathPlayer::restart()
{
    m_s.PlayBaseTime = EngineNow();
    m_s.PlayPosition = 0;
    Qvi_StopAction(0);
    m_motion.g_SensorCheckReset = 1;
}

// The mode comes in by value because Ply_StopPlay sets PlayMode back to Normal before the cue test
// below.
void WalkPathPlayer::endWithoutRepeat(PlaySpeed mode)
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (isRewind(mode))
        setPicture(WalkButton::Rewind, {});
    Ply_StopPlay();
    if (b)
        b->setKnobLeft(b->sliderStart());
    if (isCue(mode))
        setPicture(WalkButton::Cue, {});
    else
        program().RefreshProgramState();
    // The walk-through goes on where the path ended; the play-back is over.
    program().ShowStatusMessage(PlayEndedText());
}

bool WalkPathPlayer::Ply_PlayStep()
{
    // The latched modes move the position even while PlayRunning is false; the held ones do not.
    // Returning here leaves PlayBaseTime alone although the clock runs on, so unless the base is
    // moved before play resumes, the position jumps by the time held.
    if (!m_s.PlayRunning && (m_s.PlayMode == PlaySpeed::Normal || m_s.PlayMode == PlaySpeed::CueHeld
                             || m_s.PlayMode == PlaySpeed::RewindHeld))
        return false;
    if (m_walk.WalkSliderDrag == 4)
        return false;

    const double elapsed = EngineNow() - m_s.PlayBaseTime;
    m_s.PlayPosition = elapsed;
    const double d = elapsed - m_s.PlayPrevPosition;
    const double total = m_s.PlayPathTime;
    if (isCue(m_s.PlayMode)) {
        // The base moves along with the position; otherwise the next step would lose the gain.
        // With a previous position of 10 and elapsed 10.1, d is 0.1, the base goes back 0.5 and
        // the position becomes 10.6. Rewind from the same values gives 9.5.
        m_s.PlayBaseTime -= CueExtra * d;
        m_s.PlayPosition = elapsed + CueExtra * d;
        if (m_s.PlayPosition > total) {
            if (!m_s.RepeatPlay) {
                endWithoutRepeat(m_s.PlayMode);
                return true;
            }
            restart();
        }
    } else if (isRewind(m_s.PlayMode)) {
        m_s.PlayBaseTime += RewindExtra * d;
        m_s.PlayPosition = elapsed - RewindExtra * d;
        if (m_s.PlayPosition < 0) {
            if (!m_s.RepeatPlay) {
                endWithoutRepeat(m_s.PlayMode);
                return true;
            }
            m_s.PlayBaseTime -= total;
            m_s.PlayPosition = total;
            Qvi_StopAction(0);
            m_motion.g_SensorCheckReset = 1;
        }
    } else if (elapsed > total) {
        if (!m_s.RepeatPlay) {
            endWithoutRepeat(m_s.PlayMode);
            return true;
        }
        restart();
    }

    // Kept before wrapping, because the next step subtracts it from the unwrapped elapsed time.
    m_s.PlayPrevPosition = m_s.PlayPosition;
    // Wrap into the path; a path of no length stays at its start.
    if (total > 0) {
        // With a total of 10, a position of 12 becomes 2, but 20 becomes 10 and not 0, so an exact
        // multiple shows the path's end. Below, -3 becomes 7.
        if (m_s.PlayPosition > total) {
            m_s.PlayPosition = std::fmod(m_s.PlayPosition, total);
            if (m_s.PlayPosition == 0)
                m_s.PlayPosition = total;
        }
        if (m_s.PlayPosition < 0)
            m_s.PlayPosition = std::fmod(m_s.PlayPosition, total) + total;
    } else {
        m_s.PlayPosition = 0;
    }

    Qvi_SetDisplayTime(m_s.PlayPath, m_s.PlayPosition);
    ViewPose pose;
    Qvi_GetViewByTime(m_s.PlayPath, m_s.PlayPosition, pose.eye, pose.direction, pose.angle, pose.tilt,
                      pose.distance, pose.name);
    Qvi_DealWithPathAction(m_s.PlayPath, m_s.PlayPosition);
    // The pose was just read from the path, so slider offsets do not add up from step to step.
    applySliders(pose, true);
    showPose(pose);
    Ply_SetSliderFromTime(m_s.PlayPosition);
    // Runs once after a start or a wrap, and after applySliders, so the sensor check uses the eye
    // height shown.
    if (m_motion.g_SensorCheckReset == 1) {
        Qvi_SetupPathAction(m_s.PlayPath);
        Qvi_CheckSensor(m_c.state.g_CurrentLevel, pose.eye, 1);
        m_motion.g_SensorCheckReset = 0;
    }
    return true;
}

void WalkPathPlayer::applySliders(ViewPose &pose, bool playing) const
{
    // The eye-height slider's middle keeps the path's height; its ends raise
    // or lower the eye by half the walk's eye height.
    const float h = QString::number(ToDisplayUnit(m_walk.g_WalkTall)).toFloat();
    pose.eye.z = pose.eye.z + walkSliderValue(0) * h / 100 - h / 2;
    if (m_s.WalkSliderOverride[2])
        pose.angle = walkSliderValue(2) * 1.2f + 20;
    if (!m_s.WalkSliderOverride[1])
        return;
    constexpr double pi = std::numbers::pi;
    if (playing) {
        const double travel = m_motion.g_WalkSliderRange;
        const double top = m_hooks.walkKnobTop ? m_hooks.walkKnobTop(1) : m_motion.g_WalkSliderTop;
        const double a = travel > 0 ? (0.5 - (top - m_motion.g_WalkSliderTop) / travel) * pi : 0;
        // Dividing by the flat length keeps the heading and makes the result a unit vector: (3, 4)
        // at 30 degrees gives x 0.52, y 0.69, z 0.5. A view straight up or down has no heading,
        // hence the test for 0.
        const double flat = std::hypot(pose.direction.x, pose.direction.y);
        if (flat > 0) {
            pose.direction.x = float(pose.direction.x * std::cos(a) / flat);
            pose.direction.y = float(pose.direction.y * std::cos(a) / flat);
        } else {
            pose.direction.x = pose.direction.y = 0;
        }
        pose.direction.z = float(std::sin(a));
    } else {
        pose.direction.z = float(std::sin((walkSliderValue(1) * 1.6 - 80) * pi / 180));
    }
}

// Writes to the current-view slot (0, 0) and not to the path, so slider changes leave the recorded
// keys alone. The name is replaced because the pose still carries the one read from the path.
void WalkPathPlayer::showPose(ViewPose &pose)
{
    pose.name = CurrentViewName;
    pose.writeToEngine(0, 0);
}

void WalkPathPlayer::StopCmd_Click()
{
    if (active()) {
        Ply_StopPlay();
        Ply_SetSliderFromTime(0);
        ViewPose pose;
        pose.readFromEngine(m_s.PlayPath, 0);
        // Ply_StopPlay leaves the override flags as they are, so a look or angle override from
        // play-back still shapes this start view.
        applySliders(pose, false);
        showPose(pose);
        program().RefreshByChange(3);
        m_hooks.program().views().RedrawViewpointMarkers();
        program().ShowStatusMessage(PlayEndedText());
    } else if (m_motion.g_WalkRecording) {
        m_hooks.program().views().StopRegister_Click();
        program().ShowStatusMessage(QStringLiteral("ウォークスルーの記録を終了しました"));
    }
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard()) {
        b->setButtonEnabled(WalkButton::Record, true);
        if (Qvi_GetPathNum() >= 1)
            b->setButtonEnabled(WalkButton::Play, true);
    }
    m_hooks.program().views().setMenuEnabled(QStringLiteral("RegisterWalkThrough"), true);
}

void WalkPathPlayer::SetPlayWalkIndex(int path, int repeat)
{
    m_s.PlayPath = path;
    Ply_LoadPathPoints();
    m_s.PlayPathTime = 0;
    Qvi_GetPathTime(path, m_s.PlayPathTime);
    if (m_c.state.g_ControlEventsEnabled != 0) {
        ViewPose pose;
        pose.readFromEngine(path, 0);
        showPose(pose);
        program().RefreshPanes();
    }
    if (repeat == 0)
        m_s.RepeatPlay = false;
    else if (repeat == 1)
        m_s.RepeatPlay = true;
}

void WalkPathPlayer::forgetChoice()
{
    if (active())
        Ply_StopPlay();
    m_s.PlayPath = -1;
    m_s.PlayPathTime = 0;
    m_s.PathPoints.clear();
}

void WalkPathPlayer::Ply_LoadPathPoints()
{
    const int n = std::max(Qvi_GetLeadPointNum(m_s.PlayPath), 0);
    m_s.PathPoints.assign(size_t(n), Vector3{});
    for (int k = 0; k < n; ++k) {
        ViewPose pose;
        double time = 0;
        Qvi_GetViewWithTime(m_s.PlayPath, k, pose.eye, pose.direction, pose.angle, pose.tilt, pose.distance,
                            pose.name, time);
        m_s.PathPoints[size_t(k)] = pose.eye;
    }
}

std::vector<QPointF> WalkPathPlayer::Ply_DrawPath(int pane) const
{
    std::vector<QPointF> line;
    const std::vector<Vector3> &p = m_s.PathPoints;
    const int n = int(p.size());
    if (n < 2)
        return line;
    const auto at = [pane](Vector3 v) {
        int x = 0, y = 0;
        Qvi_GetPosInWindow(pane, v, x, y);
        return QPointF(x, y);
    };
    line.push_back(at(p[0]));
    for (int i = 0; i + 1 < n; ++i) {
        // At the ends the nearest key stands in for the missing neighbour: p0 equals p1 on the
        // first segment and p3 equals p2 on the last. Four keys give 1 + 3 * 5 = 16 points.
        const Vector3 &p0 = p[size_t(std::max(i - 1, 0))], &p1 = p[size_t(i)], &p2 = p[size_t(i + 1)],
                      &p3 = p[size_t(std::min(i + 2, n - 1))];
        for (int j = 1; j <= 5; ++j) {
            Vector3 q{};
            Qvi_Complete(p0, p1, p2, p3, float(j) / 5, q);
            line.push_back(at(q));
        }
    }
    return line;
}

} // namespace sora
