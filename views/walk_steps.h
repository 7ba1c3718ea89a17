#pragma once
// The walk-through's per-tick steps for a held walk key and for the
// on-screen joystick, the step sounds, and the commands that put the camera
// back: walk undo and walk home.

#include "views/walk_hooks.h"

#include <functional>

namespace sora {

class ProgramContext;
struct MotionState;
struct WalkState;
class WalkThrough;

/// What one step code does: the engine's walk kind, the turn and advance
/// (in units of the walking speed S, a negative number), and the turn before
/// the step (degrees per frame, also in units of S / 100).
struct WalkStepMove {
    int kind = 0;
    float turn = 0;
    float advance = 0;
    float turnFirst = 0; ///< Qvi_TurnAround's angle before the step; 0 none
};

class WalkSteps {
public:
    /// None is owned; all must outlive the object.
    WalkSteps(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks);

    /// The move of step code `code` at walking speed `speed` (codes of the
    /// walk keys and the joystick's regions; any other code stands still).
    static WalkStepMove stepOfCode(int code, float speed);

    /// One step for the held walk key (WalkKeyCode).
    void WalkTurnStep();
    /// One step for the on-screen joystick's region (JoyButtonCode), as a drag.
    void WalkTurnStepWithDrag();
    /// The sound of a step: `result` 1 ran into something, else a climb or a
    /// descent of more than 0.1 against the last heard step.
    void PlayWalkStepSound(int result, float eyeHeight);
    /// "少し前の視点に戻す(&U)": the view before the last view change.
    void WalkUndoMenu_Click();
    /// "ウォークスルー開始時の視点に戻す(&H)": the view the walk began at.
    void WalkHomeMenu_Click();

    /// The walk-through whose start view WalkHomeMenu_Click puts into the
    /// warp record (not owned; null: none).
    void setMode(WalkThrough *mode) { m_mode = mode; }
    /// The walk method chosen (g_ChosenWalkMethod).
    std::function<int()> chosenWalkMethod;

private:
    void step(int code, bool asDrag);

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_s;
    const WalkHooks &m_hooks;
    WalkThrough *m_mode = nullptr;
};

} // namespace sora
