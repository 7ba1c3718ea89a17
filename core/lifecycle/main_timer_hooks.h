#pragma once
// What the main timer's tick asks of the walk-through, the tool bars and the
// engine's walk calls. The lead wires each to its subsystem; each default
// does nothing (a walk step answers 0, no obstacle), so a duty not wired yet
// leaves the view as it is.

#include "core/basics/view_pose.h"

namespace sora {

class MainTimerHooks {
public:
    virtual ~MainTimerHooks() = default;

    // ---- tool bars and markers
    /// Releases buttons 0..3 of tool bar 2 (the rotation display's).
    virtual void releaseRotationButtons() {}
    virtual void SyncToolBars(int /*programState*/) {}
    /// Left of the marker that shows the rotation's progress.
    virtual void setEnterTurnPointLeft(int /*left*/) {}
    virtual void RedrawViewpointMarkers() {}
    /// Top of walk-slider knob `slider` (0 eye height, 1 look, 2 angle of view).
    virtual void setWalkSliderTop(int /*slider*/, float /*top*/) {}
    /// Selects entry 0 of list item 23 of the main tool bar with the control
    /// events held off (the on-screen joystick's walk).
    virtual void selectJoystickListEntry() {}

    // ---- walk-through
    virtual void Ply_PlayStep(bool & /*redraw*/) {}
    virtual void WalkTurnStep() {}
    virtual void WalkTurnStepWithDrag() {}
    virtual void ReleaseJoyButtons(int /*how*/) {}
    virtual void PlayWalkStepSound(int /*walkResult*/, float /*eyeHeight*/) {}
    virtual void ContinueClickWalk() {}
    virtual void Mai_DealWithJoystick(bool & /*redraw*/) {}
    virtual void Ply_RecordView() {}

    // ---- the engine's walk calls
    /// Qvi_TurnAround: turns the current view by `degrees`.
    virtual void turnAround(float /*degrees*/) {}
    /// Qvi_WalkAlong: one walk step of `kind` from `pose` (the stepped eye
    /// comes back in it); 1 when the step ran into an obstacle.
    virtual int walkAlong(int /*kind*/, ViewPose & /*pose*/, float /*turn*/, float /*advance*/) { return 0; }
    /// Qvi_CheckSensor: fires the sensors at `eye` below `level`.
    virtual void checkSensor(int /*level*/, const Vector3 & /*eye*/, int /*reset*/) {}
};

} // namespace sora
