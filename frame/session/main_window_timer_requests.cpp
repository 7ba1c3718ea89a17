/*
 * Passes timer requests on to the drawing area's main timer, looked up afresh at each call, and
 * drops them when either is missing.
 */
#include "frame/session/main_window_timer_requests.h"

#include "core/lifecycle/main_timer.h"
#include "frame/session/drawing_area_session.h"

namespace sora {

void MainWindowTimerRequests::runTimerFast()
{
    if (MainTimer *timer = m_area ? m_area->mainTimer() : nullptr)
        timer->runFast();
}

void MainWindowTimerRequests::Mai_SetTimerMode(int mode)
{
    if (MainTimer *timer = m_area ? m_area->mainTimer() : nullptr)
        timer->Mai_SetTimerMode(mode);
}

} // namespace sora
