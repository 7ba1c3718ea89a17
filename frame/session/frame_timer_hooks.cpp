/*
 * Passes the main timer's calls on to the tool bars, the view requests and the walk session's
 * hooks. The tool-bar and marker calls work from construction on, while the walk calls do nothing
 * until setWalk has given a session. With one set, a walk call takes one of two routes: to a hook
 * of m_walk, or to m_views, where m_walk serves only as the switch.
 */
#include "frame_timer_hooks.h"

#include "core/basics/call_hook.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/session/walk_session.h"
#include "core/start/view_requests.h"

namespace sora {

FrameTimerHooks::FrameTimerHooks(ToolBarSync &sync, ToolBars &bars, ViewRequests &views)
    : m_sync(sync)
    , m_bars(bars)
    , m_views(views)
{
}

void FrameTimerHooks::releaseRotationButtons()
{
    // All four buttons go back to normal, so the caller need not know which one was held.
    for (int item = 0; item < 4; ++item)
        m_bars.viewBar(3)->setItemState(item, ToolBar::Normal);
}

void FrameTimerHooks::SyncToolBars(int) { m_sync.SyncToolBars(); }

// Selecting from the program raises no list event: nothing to hold off.
void FrameTimerHooks::selectJoystickListEntry() { m_bars.mainToolBar().selectListEntry(MainBarItem::ViewList, 0); }

void FrameTimerHooks::RedrawViewpointMarkers() { m_views.RedrawViewpointMarkers(); }

// ---- the walk-through's calls
void FrameTimerHooks::setEnterTurnPointLeft(int left)
{
    if (m_walk)
        callHook(m_walk->setEnterTurnPointLeft, left);
}

void FrameTimerHooks::setWalkSliderTop(int slider, float top)
{
    if (m_walk)
        callHook(m_walk->setWalkSliderTop, slider, top);
}

void FrameTimerHooks::WalkTurnStep()
{
    if (m_walk)
        callHook(m_walk->WalkTurnStep);
}

void FrameTimerHooks::WalkTurnStepWithDrag()
{
    // The step itself is the views' work; m_walk is only tested, so that no step is requested
    // without a walk session.
    if (m_walk)
        m_views.WalkTurnStepWithDrag();
}

void FrameTimerHooks::ReleaseJoyButtons(int how)
{
    if (m_walk)
        callHook(m_walk->ReleaseJoyButtons, how);
}

void FrameTimerHooks::PlayWalkStepSound(int walkResult, float eyeHeight)
{
    if (m_walk)
        m_views.PlayWalkStepSound(walkResult, eyeHeight);
}

void FrameTimerHooks::ContinueClickWalk()
{
    if (m_walk)
        callHook(m_walk->ContinueClickWalk);
}

void FrameTimerHooks::Mai_DealWithJoystick(bool &redraw)
{
    // The flag goes through by reference, so the hook can change the timer's own variable; without
    // a walk it keeps the caller's value.
    if (m_walk)
        callHook(m_walk->Mai_DealWithJoystick, redraw);
}

void FrameTimerHooks::turnAround(float degrees)
{
    if (m_walk)
        callHook(m_walk->turnAround, degrees);
}

int FrameTimerHooks::walkAlong(int kind, ViewPose &pose, float turn, float advance)
{
    // Without a walk the result is 0 and the pose stays as it came in.
    return m_walk ? m_views.walkAlong(kind, pose, turn, advance) : 0;
}

void FrameTimerHooks::checkSensor(int level, const Vector3 &eye, int reset)
{
    if (m_walk)
        callHook(m_walk->checkSensor, level, eye, reset);
}

void FrameTimerHooks::Ply_PlayStep(bool &redraw)
{
    // The hook is called directly here, so it is tested first: an unconnected one must not be
    // called.
    if (m_walk && m_walk->Ply_PlayStep)
        m_walk->Ply_PlayStep(redraw);
}

void FrameTimerHooks::Ply_RecordView()
{
    // A walk that plays back records nothing.
    if (m_walk && !m_views.walkPlayback())
        m_views.Ply_RecordView();
}

} // namespace sora
