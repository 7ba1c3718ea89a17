#include "frame_timer_hooks.h"

#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"

namespace sora {

FrameTimerHooks::FrameTimerHooks(ToolBarSync &sync, ToolBars &bars, std::function<void()> redrawViewpointMarkers)
    : m_sync(sync)
    , m_bars(bars)
    , m_redrawViewpointMarkers(std::move(redrawViewpointMarkers))
{
}

void FrameTimerHooks::releaseRotationButtons()
{
    for (int item = 0; item < 4; ++item)
        m_bars.viewBar(3)->setItemState(item, ToolBar::Normal);
}

void FrameTimerHooks::SyncToolBars(int) { m_sync.SyncToolBars(); }

// Selecting from the program raises no list event: nothing to hold off.
void FrameTimerHooks::selectJoystickListEntry() { m_bars.mainToolBar().selectListEntry(MainBarItem::ViewList, 0); }

void FrameTimerHooks::RedrawViewpointMarkers()
{
    if (m_redrawViewpointMarkers)
        m_redrawViewpointMarkers();
}

} // namespace sora
