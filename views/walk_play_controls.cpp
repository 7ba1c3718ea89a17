/*
 * Turns presses, releases and drags on the transport buttons and the play slider into changes of
 * the player's WalkPlayState and of the button pictures. Path time is engine time minus
 * PlayBaseTime, so pausing, resuming and dragging work by saving or moving that base. A fast mode
 * starts as held on the press, and the release decides from the press time whether it ends or
 * latches. The board can be absent, so its pointer is tested before each use.
 */
#include "views/walk_play_controls.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/lifecycle/motion_steps.h"
#include "core/start/view_requests.h"
#include "views/walk_path_player.h"
#include "views/walk_play_board.h"
#include "views/walk_state.h"

#include <cmath>

namespace sora {

WalkPlayControls::WalkPlayControls(WalkPathPlayer &player, MotionState &motion, WalkState &walk)
    : m_player(player)
    , m_motion(motion)
    , m_walk(walk)
{
}

namespace {

WalkPlayBoard *boardOf(WalkPathPlayer &player) { return player.program().views().walkPlayBoard(); }

void show(WalkPathPlayer &player, WalkButton button, const QString &relPath)
{
    if (WalkPlayBoard *b = boardOf(player))
        b->setButtonPicture(button, relPath);
}

} // namespace

void WalkPlayControls::PlayCmd_MouseDown()
{
    // Only the pressed look is set here; PlayCmd_Click changes the state and sets the look that
    // stays.
    show(m_player, WalkButton::Play, m_player.state().PlayRunning ? WalkButtonPicture::PlayDisabled : QString());
}

void WalkPlayControls::PlayCmd_Click()
{
    WalkPlayState &s = m_player.state();
    if (m_motion.g_WalkRecording || s.PlayPath == -1)
        return;
    // Three cases follow: start or resume when not running, pause when running normally, and drop
    // a fast mode back to normal play.
    if (!s.PlayRunning) {
        if (s.PlayStarted) {
            // Resumes where it paused; after a latched fast mode the base is already current.
            if (s.PlayMode == PlaySpeed::Normal || s.PlayMode == PlaySpeed::CueHeld
                || s.PlayMode == PlaySpeed::RewindHeld)
                s.PlayBaseTime = EngineNow() - s.PausedPosition;
            s.PausedPosition = 0;
            s.PlayMode = PlaySpeed::Normal;
        } else {
            s.PlayMode = PlaySpeed::Normal;
            if (WalkPlayBoard *b = boardOf(m_player))
                b->setButtonEnabled(WalkButton::Stop, true);
            m_player.Ply_StartPlay();
            s.PlayStarted = true;
            // Set only on a fresh start, not on a resume.
            m_motion.g_SensorCheckReset = 1;
        }
        s.PlayRunning = true;
    } else if (s.PlayMode == PlaySpeed::Normal) {
        // Keeps the path time, not the clock time. With base 100 and a pause at 112 this is 12; a
        // resume at 130 sets the base to 118, so play goes on at 12.
        s.PausedPosition = EngineNow() - s.PlayBaseTime;
        s.PlayRunning = false;
    } else {
        show(m_player, WalkButton::Cue, {});
        show(m_player, WalkButton::Rewind, {});
        show(m_player, WalkButton::Play, WalkButtonPicture::PlayRunning);
        s.PlayMode = PlaySpeed::Normal;
    }
    show(m_player, WalkButton::Play, s.PlayRunning ? WalkButtonPicture::PlayRunning : QString());
}

void WalkPlayControls::StopCmd_MouseDown() { show(m_player, WalkButton::Stop, WalkButtonPicture::StopPressed); }

void WalkPlayControls::StopCmd_MouseUp() { show(m_player, WalkButton::Stop, {}); }

// Remembers whether play-back was already active before the fast mode, because the release uses
// m_playActiveAtCue to choose between returning to normal play and stopping. It must run before
// the mode is changed.
void WalkPlayControls::startForFastMode()
{
    WalkPlayState &s = m_player.state();
    m_playActiveAtCue = m_player.active();
    if (m_playActiveAtCue)
        return;
    if (WalkPlayBoard *b = boardOf(m_player))
        b->setButtonEnabled(WalkButton::Stop, true);
    m_player.Ply_StartPlay();
    s.PlayRunning = true;
    s.PlayStarted = true;
}

void WalkPlayControls::CueCmd_MouseDown()
{
    WalkPlayState &s = m_player.state();
    WalkPlayBoard *b = boardOf(m_player);
    // While cue is latched the press does nothing and leaves the mode alone, so the release that
    // follows finds CueLatched and ends it: a second click switches cue off.
    if (s.PlayPath == -1 || (b && std::abs(b->knobLeft() - b->sliderEnd()) < CueEndMargin)
        || s.PlayMode == PlaySpeed::CueLatched)
        return;
    // Coming from latched rewind, startForFastMode is skipped so that m_playActiveAtCue keeps its
    // value from before the first fast mode.
    if (s.PlayMode == PlaySpeed::RewindLatched) {
        show(m_player, WalkButton::Rewind, {});
    } else {
        startForFastMode();
    }
    show(m_player, WalkButton::Cue, WalkButtonPicture::CueActive);
    s.PlayMode = PlaySpeed::CueHeld;
    m_cuePressTime = EngineNow();
}

// Ends a latched cue or rewind for both buttons: normal play continues if play-back was active
// before the fast mode, otherwise it stops.
void WalkPlayControls::endLatched()
{
    WalkPlayState &s = m_player.state();
    show(m_player, WalkButton::Cue, {});
    show(m_player, WalkButton::Rewind, {});
    if (m_playActiveAtCue) {
        show(m_player, WalkButton::Play, WalkButtonPicture::PlayRunning);
        s.PlayMode = PlaySpeed::Normal;
    } else {
        m_player.Ply_StopPlay();
    }
}

void WalkPlayControls::CueCmd_MouseUp()
{
    WalkPlayState &s = m_player.state();
    if (s.PlayMode == PlaySpeed::CueLatched) {
        endLatched();
        return;
    }
    // A press that was refused never set CueHeld, so its release has nothing to undo.
    if (s.PlayMode != PlaySpeed::CueHeld)
        return;
    // Pressed at 10.0 and released at 10.4 is a hold and ends the cue; released at 10.2 it latches
    // and runs on until another click.
    if (EngineNow() - m_cuePressTime >= CueHoldSeconds) {
        // A hold from the stopped state seeks forward and stops there; one
        // during play-back goes back to normal play.
        WalkPlayBoard *b = boardOf(m_player);
        if (b && b->knobLeft() > b->sliderStart() && !m_playActiveAtCue)
            m_player.Ply_StopPlay();
        s.PlayMode = PlaySpeed::Normal;
        // Restores the play-back flag to what it was before the press, also when the knob is at
        // the start and Ply_StopPlay was not called.
        m_motion.g_WalkPlayback = m_playActiveAtCue;
        show(m_player, WalkButton::Cue, {});
    } else {
        s.PlayMode = PlaySpeed::CueLatched;
        show(m_player, WalkButton::Play, {});
        show(m_player, WalkButton::Rewind, {});
    }
}

void WalkPlayControls::RewCmd_MouseDown()
{
    WalkPlayState &s = m_player.state();
    if (s.PlayPath == -1 || s.PlayMode == PlaySpeed::RewindLatched)
        return;
    if (s.PlayMode == PlaySpeed::CueLatched) {
        show(m_player, WalkButton::Cue, {});
    } else {
        startForFastMode();
    }
    show(m_player, WalkButton::Rewind, WalkButtonPicture::RewindActive);
    s.PlayMode = PlaySpeed::RewindHeld;
    m_cuePressTime = EngineNow();
}

void WalkPlayControls::RewCmd_MouseUp()
{
    WalkPlayState &s = m_player.state();
    if (s.PlayMode == PlaySpeed::RewindLatched || s.PlayMode == PlaySpeed::CueLatched) {
        endLatched();
        return;
    }
    // Play-back may have ended while the button was down; the release must not latch a mode on it
    // then.
    if (s.PlayMode != PlaySpeed::RewindHeld || !m_player.active())
        return;
    // The same rule as for cue with the longer limit: a release after 0.4 s still latches here,
    // while it would count as a hold on Cue.
    if (EngineNow() - m_cuePressTime >= RewindHoldSeconds) {
        WalkPlayBoard *b = boardOf(m_player);
        if (b && b->knobLeft() > b->sliderStart() && !m_playActiveAtCue)
            m_player.Ply_StopPlay();
        s.PlayMode = PlaySpeed::Normal;
        m_motion.g_WalkPlayback = m_playActiveAtCue;
        show(m_player, WalkButton::Rewind, {});
    } else {
        s.PlayMode = PlaySpeed::RewindLatched;
        show(m_player, WalkButton::Play, {});
        show(m_player, WalkButton::Cue, {});
    }
}

void WalkPlayControls::RepeatImage_Click()
{
    WalkPlayState &s = m_player.state();
    show(m_player, WalkButton::Repeat, s.RepeatPlay ? QString() : WalkButtonPicture::RepeatOn);
    s.RepeatPlay = !s.RepeatPlay;
}

void WalkPlayControls::WalkPlaySlider_MouseDown(float x)
{
    // The mark 4 is what lets WalkPlaySlider_MouseMove act; the release sets it back to 0.
    m_walk.WalkSliderDrag = 4;
    m_grabX = x;
}

void WalkPlayControls::WalkPlaySlider_MouseMove(float x)
{
    if (m_walk.WalkSliderDrag != 4)
        return;
    WalkPlayBoard *b = boardOf(m_player);
    if (!b)
        return;
    WalkPlayState &s = m_player.state();
    // x is measured inside the knob, so the knob moves by the distance from the grab point: left
    // 100, grabbed at 4, pointer now at 9 gives 105. The result is then kept between the slider's
    // ends.
    float left = b->knobLeft() + std::round(x) - m_grabX;
    if (left <= b->sliderStart())
        left = b->sliderStart();
    else if (left >= b->sliderEnd())
        left = b->sliderEnd();
    b->setKnobLeft(left);
    const double t = m_player.timeUnderKnob();
    // Skips the redraw when the time has not changed, as when the pointer goes on past an end
    // where the knob is already clamped.
    if (t == m_lastDragTime)
        return;
    ViewPose pose;
    Qvi_GetViewByTime(s.PlayPath, t, pose.eye, pose.direction, pose.angle, pose.tilt, pose.distance, pose.name);
    // Replaces the name that came with the path's view, so that the pose is written as the current
    // view.
    pose.name = WalkPathPlayer::CurrentViewName;
    pose.writeToEngine(0, 0);
    m_player.program().RefreshByChange(3);
    m_lastDragTime = t;
    // Moves the base so that engine time minus base equals the dragged time: at engine time 50 a
    // drag to 8 gives base 42. Otherwise active play would jump back to its old place.
    if (m_player.active())
        s.PlayBaseTime = EngineNow() - t;
}

void WalkPlayControls::WalkPlaySlider_MouseUp() { m_walk.WalkSliderDrag = 0; }

void WalkPlayControls::SetWalkButtonPictures()
{
    WalkPlayBoard *b = boardOf(m_player);
    if (!b)
        return;
    const struct {
        WalkButton button;
        // A reference suffices because the pictures are namespace constants that outlive this
        // table.
        const QString &disabled;
    } rows[] = {
        {WalkButton::Play, WalkButtonPicture::PlayDisabled},
        {WalkButton::Stop, WalkButtonPicture::StopDisabled},
        {WalkButton::Cue, WalkButtonPicture::CueDisabled},
        {WalkButton::Rewind, WalkButtonPicture::RewindDisabled},
    };
    // An enabled button gets the board's own look, whatever picture it showed before.
    for (const auto &row : rows)
        b->setButtonPicture(row.button, b->buttonEnabled(row.button) ? QString() : row.disabled);
    // Record stands apart from the table because its enabled look depends on whether a recording
    // runs.
    if (!b->buttonEnabled(WalkButton::Record))
        b->setButtonPicture(WalkButton::Record, WalkButtonPicture::RecordDisabled);
    else
        b->setButtonPicture(WalkButton::Record, m_motion.g_WalkRecording ? WalkButtonPicture::Recording : QString());
}

} // namespace sora
