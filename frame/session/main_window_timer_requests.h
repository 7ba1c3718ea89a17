#pragma once
// The program's answer to TimerRequests: it reaches the owners through the
// drawing area and the main window's services; until the drawing area is
// there (and once it is gone) the requests do nothing.

#include "core/lifecycle/timer_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindowServices;
class ProgramContext;

class MainWindowTimerRequests final : public TimerRequests {
public:
    MainWindowTimerRequests(ProgramContext &context, MainWindowServices &services) : m_c(context), m_services(services) {}
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

    void runTimerFast() override;
    void Mai_SetTimerMode(int mode) override;

private:
    [[maybe_unused]] ProgramContext &m_c;
    [[maybe_unused]] MainWindowServices &m_services;
    DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
