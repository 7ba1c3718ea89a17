#pragma once
// The main timer's calls that the frame answers: the tool-bar refresh, the
// rotation display's buttons, the list of views and the viewpoint markers
// after a walk step. The walk-through's calls keep their defaults until the
// walk-through is built.

#include "core/lifecycle/main_timer_hooks.h"

#include <functional>

namespace sora {

class ToolBars;
class ToolBarSync;

class FrameTimerHooks : public MainTimerHooks {
public:
    /// None is owned; all must outlive the object. `redrawViewpointMarkers`
    /// is the drawing panes' redraw of the markers (empty: nothing).
    FrameTimerHooks(ToolBarSync &sync, ToolBars &bars, std::function<void()> redrawViewpointMarkers = {});

    void releaseRotationButtons() override;
    void SyncToolBars(int programState) override;
    void selectJoystickListEntry() override;
    void RedrawViewpointMarkers() override;

private:
    ToolBarSync &m_sync;
    ToolBars &m_bars;
    std::function<void()> m_redrawViewpointMarkers;
};

} // namespace sora
