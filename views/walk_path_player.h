#pragma once
// Play-back of a walk path in the perspective pane during the walk-through.
// The main timer calls one step per tick; the step turns the engine clock
// into a position along the path (faster forward or backward while cue or
// rewind is in force), stops or wraps at the ends, shows the path's view
// there with the eye-height slider (and the look and angle-of-view sliders
// once the user moved them), fires the path's part actions and keeps the
// play slider's knob under the position. The path chosen for play-back is
// also drawn over the orthographic panes.
//
// Positions are seconds of path time; the engine's clock paces them, so the
// speed of play-back does not depend on how often the timer ticks.

#include "core/basics/view_pose.h"
#include "core/start/program_requests.h"
#include "qvi.h"

#include <QPointF>

#include <array>
#include <functional>
#include <vector>

namespace sora {

class ProgramContext;
class WalkPlayBoard;
enum class WalkButton;
struct MotionState;
struct WalkState;

/// PlayMode: how the position runs.
enum class PlaySpeed { Normal = 0, CueHeld = 1, RewindHeld = 2, CueLatched = 3, RewindLatched = 4 };

/// The play-back state (the recorder shares the base time).
struct WalkPlayState {
    bool PlayRunning = false;          ///< PlayPauseMode -1: the position runs
    PlaySpeed PlayMode = PlaySpeed::Normal;
    bool PlayStarted = false;          ///< play-back of the chosen path was started (also while paused)
    int PlayPath = -1;                 ///< the chosen walk path; -1 none
    double PlayPathTime = 0;           ///< its total time, seconds
    double PlayBaseTime = 0;           ///< engine time at which position 0 lies
    double PlayPosition = 0;           ///< position of the last step
    double PlayPrevPosition = 0;       ///< position of the step before, before wrapping
    double PausedPosition = 0;         ///< position at a pause
    bool RepeatPlay = false;           ///< wrap at the ends instead of stopping
    /// The look angle (1) and the angle of view (2) follow their sliders.
    std::array<bool, 3> WalkSliderOverride{};
    std::vector<Vector3> PathPoints;   ///< eyes of the chosen path's keys, for drawing
};

/// What the player asks of the rest of the program. An empty member does nothing.
struct WalkPlayHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Top of walk-slider knob k (0 eye height, 1 look, 2 angle of view).
    std::function<float(int k)> walkKnobTop;
};

class WalkPathPlayer {
public:
    static inline const QString CurrentViewName = QStringLiteral("現在の視点");

    /// None is owned; all must outlive the object.
    WalkPathPlayer(ProgramContext &context, MotionState &motion, WalkState &walk, WalkPlayHooks hooks);

    WalkPlayState &state() { return m_s; }
    const WalkPlayState &state() const { return m_s; }
    WalkPlayHooks &hooks() { return m_hooks; }
    ProgramRequests &program() const { return m_hooks.program(); }
    /// g_WalkPlayActive: from Ply_StartPlay until Ply_StopPlay, paused included.
    bool active() const;

    /// Starts play-back of the chosen path from the time under the knob.
    void Ply_StartPlay();
    /// Ends the play-back state; the view and the knob stay.
    void Ply_StopPlay();
    /// One step; true when the view may have changed.
    bool Ply_PlayStep();
    /// The knob to path time `t`.
    void Ply_SetSliderFromTime(double t);
    /// The path time under the knob.
    double timeUnderKnob() const;
    /// The Stop command (button, "再生停止(&E)" and leaving the walk palette).
    void StopCmd_Click();

    /// Chooses `path` for play-back; `repeat` 0 sets the repeat off, 1 on,
    /// other values keep it. The view jumps to the path's start while the
    /// control events are on.
    void SetPlayWalkIndex(int path, int repeat);
    /// No path chosen (the list lost its selection); the loaded points stay.
    void clearChoice() { m_s.PlayPath = -1; }
    /// The document goes: a play-back ends, and neither the chosen path nor
    /// its route drawn over the plan panes stays.
    void forgetChoice();
    void Ply_LoadPathPoints();
    /// The loaded path over orthographic pane `pane` (0..2), in the pane's
    /// pixels, as one polyline; empty with fewer than two keys.
    std::vector<QPointF> Ply_DrawPath(int pane) const;

    /// Walk slider k's value, 0 (bottom of its track) to 100 (top).
    float walkSliderValue(int k) const;

private:
    /// Eye height, and the look angle and angle of view where the sliders
    /// override the path; `playing` picks the look's span (±90° while
    /// playing, ±80° at a stop).
    void applySliders(ViewPose &pose, bool playing) const;
    void showPose(ViewPose &pose);
    void restart();
    void setPicture(WalkButton button, const QString &relPath);
    void endWithoutRepeat(PlaySpeed mode);

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_walk;
    WalkPlayHooks m_hooks;
    WalkPlayState m_s;
};

} // namespace sora
