/*
 * Answers timer calls by acting on the tool bars: resets four view bar buttons, syncs the bars, or
 * selects a list entry.
 */
#include "frame_timer_hooks.h"

#include "core/working_state.h"
#include "frame/tool_bar.h"
#include "frame/tool_bar_sync.h"
#include "frame/tool_bars.h"

namespace sora {

FrameTimerHooks::FrameTimerHooks(ToolBarSync &sync, ToolBars &bars, WorkingState &state)
    : m_sync(sync)
    , m_bars(bars)
    , m_state(state)
{
}

void FrameTimerHooks::releaseRotationButtons()
{
    for (int item = 0; item < 4; ++item)
        m_bars.viewBar(3)->setItemState(item, ToolBar::Normal);
}

void FrameTimerHooks::SyncToolBars(int) { m_sync.SyncToolBars(); }

void FrameTimerHooks::selectJoystickListEntry()
{
    const qint16 before = m_state.g_ControlEventsEnabled;
    // Control events are held off during the selection; restoring the old value keeps them off for
    // a caller that had already cleared the flag.
    m_state.g_ControlEventsEnabled = 0;
    m_bars.mainToolBar().selectListEntry(MainBarItem::ViewList, 0);
    m_state.g_ControlEventsEnabled = before;
}

} // namespace sora
