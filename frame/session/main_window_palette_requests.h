#pragma once
// The program's answer to PaletteRequests: it reaches the owners through the
// drawing area and the main window's services; until the drawing area is
// there (and once it is gone) the requests do nothing.

#include "palette/palette_requests.h"

namespace sora {

class DrawingAreaSession;
class MainWindowServices;
class ProgramContext;

class MainWindowPaletteRequests final : public PaletteRequests {
public:
    MainWindowPaletteRequests(ProgramContext &context, MainWindowServices &services) : m_c(context), m_services(services) {}
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

private:
    [[maybe_unused]] ProgramContext &m_c;
    [[maybe_unused]] MainWindowServices &m_services;
    [[maybe_unused]] DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
