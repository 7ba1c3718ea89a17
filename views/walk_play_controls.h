#pragma once
// The walk palette's transport: Play toggles play and pause, Cue and Rewind
// run the path fast forward or backward while held and latch on a short
// click, Stop ends play-back, the repeat switch chooses between stopping and
// wrapping at the ends, and dragging the play slider's knob shows the path at
// the dragged time. Each press and release drives the player's state.

namespace sora {

struct MotionState;
struct WalkState;
class WalkPathPlayer;

class WalkPlayControls {
public:
    /// A release of Cue this long after its press (seconds of engine time)
    /// counts as a hold; shorter latches cue. Rewind needs longer.
    static constexpr double CueHoldSeconds = 0.3;
    static constexpr double RewindHoldSeconds = 0.5;
    /// Cue does nothing with the knob this close to the end of the slider.
    static constexpr float CueEndMargin = 3;

    /// None is owned; all must outlive the object.
    WalkPlayControls(WalkPathPlayer &player, MotionState &motion, WalkState &walk);

    void PlayCmd_MouseDown();
    void PlayCmd_Click();
    void StopCmd_MouseDown();
    void StopCmd_MouseUp();
    void CueCmd_MouseDown();
    void CueCmd_MouseUp();
    void RewCmd_MouseDown();
    void RewCmd_MouseUp();
    void RepeatImage_Click();
    /// The knob's drag; `x` is the pointer's left inside the knob, in pixels.
    void WalkPlaySlider_MouseDown(float x);
    void WalkPlaySlider_MouseMove(float x);
    void WalkPlaySlider_MouseUp();
    /// After a program-state change: the disabled look of each button that
    /// the switch disabled, the recording look of Record.
    void SetWalkButtonPictures();

private:
    /// Starts play-back from the knob when it was not active (a fast mode
    /// pressed while stopped).
    void startForFastMode();
    void endLatched();

    WalkPathPlayer &m_player;
    MotionState &m_motion;
    WalkState &m_walk;
    double m_cuePressTime = 0;
    bool m_playActiveAtCue = false;
    float m_grabX = 0;
    double m_lastDragTime = -1;
};

} // namespace sora
