#pragma once
// Entering and leaving the walk-through, the start view on the storey, the
// walking speed and the pass-through-walls switch.

#include "views/walk_hooks.h"

namespace sora {

class ProgramContext;
struct MotionState;
struct WalkState;

class WalkThrough {
public:
    /// None is owned; all must outlive the object.
    WalkThrough(ProgramContext &context, MotionState &motion, WalkState &state, const WalkHooks &hooks);

    /// The menu's "開始(&S)": stops a rotation, the two-point command and a
    /// play-back, then opens the walk palette (which enters the walk-through).
    void StartWalkThrough_Click();
    /// The menu's "終了(&X)": back to the parts palette (which leaves it).
    void StopWalkThrough_Click();
    /// Enters the walk-through: program state 15, the view saved, and a
    /// one-second glide to the start view (walk method 0) or a still one.
    void WalkThrough_Click();
    /// Leaves it: the display changes the walk made undone, state 0, a
    /// running glide and its follow-up walk cancelled.
    void ExitWalkThrough_Click();
    /// The start view on the storey into the warp record; starts no warp.
    void Mai_SetWalkStartView();
    /// Menu item `index` 1..10 of the speed menu: level 11 - index.
    void SpeedSelectMenu_Click(int index);
    void PollingCheck_Click();
    /// The palette's pass-through box changed to `value` (1 checked).
    void PollingChk_Click(int value);
    /// The picture beside the box: toggles it.
    void Image2_Click();

    /// Whether the walk method in force keeps the eye on the floor and glides to the start view.
    std::function<bool()> walkMethodZeroChecked;

private:
    int storeyPart() const;
    void resetPanning();

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_s;
    const WalkHooks &m_hooks;
};

} // namespace sora
