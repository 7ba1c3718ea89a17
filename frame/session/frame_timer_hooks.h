#pragma once
// The main timer's calls that the frame answers: the tool-bar refresh, the
// rotation display's buttons and the list of views. The walk-through's calls
// keep their defaults until the walk-through is built.

#include "core/lifecycle/main_timer_hooks.h"

namespace sora {

class ToolBars;
class ToolBarSync;

class FrameTimerHooks : public MainTimerHooks {
public:
    /// None is owned; all must outlive the object.
    FrameTimerHooks(ToolBarSync &sync, ToolBars &bars);

    void releaseRotationButtons() override;
    void SyncToolBars(int programState) override;
    void selectJoystickListEntry() override;

private:
    ToolBarSync &m_sync;
    ToolBars &m_bars;
};

} // namespace sora
