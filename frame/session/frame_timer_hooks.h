#pragma once
// The main timer's calls that the frame answers: the tool-bar refresh, the
// rotation display's buttons, the list of views and the viewpoint markers
// after a walk step. The walk-through's calls go to the walk session's timer
// hooks; one it has not connected keeps its default.

#include "core/lifecycle/main_timer_hooks.h"

namespace sora {

class ToolBars;
class ToolBarSync;
class ViewRequests;
struct WalkTimerHooks;

class FrameTimerHooks : public MainTimerHooks {
public:
    /// None is owned; all must outlive the object. `views` redraws the
    /// viewpoint markers and takes the walk steps, the step sounds and the
    /// recording's keys.
    FrameTimerHooks(ToolBarSync &sync, ToolBars &bars, ViewRequests &views);

    void releaseRotationButtons() override;
    void SyncToolBars(int programState) override;
    void selectJoystickListEntry() override;
    void RedrawViewpointMarkers() override;

    /// The walk session's hooks (not owned; null: the defaults).
    void setWalk(WalkTimerHooks *walk) { m_walk = walk; }
    void setEnterTurnPointLeft(int left) override;
    void setWalkSliderTop(int slider, float top) override;
    void WalkTurnStep() override;
    void WalkTurnStepWithDrag() override;
    void ReleaseJoyButtons(int how) override;
    void PlayWalkStepSound(int walkResult, float eyeHeight) override;
    void ContinueClickWalk() override;
    void Mai_DealWithJoystick(bool &redraw) override;
    void turnAround(float degrees) override;
    int walkAlong(int kind, ViewPose &pose, float turn, float advance) override;
    void checkSensor(int level, const Vector3 &eye, int reset) override;
    void Ply_PlayStep(bool &redraw) override;
    void Ply_RecordView() override;

private:
    ToolBarSync &m_sync;
    ToolBars &m_bars;
    ViewRequests &m_views;
    WalkTimerHooks *m_walk = nullptr;
};

} // namespace sora
