#include "walk_session.h"

#include "core/lifecycle/main_timer.h"
#include "frame/session/drawing_area_session.h"
#include "views/walk_state.h"

namespace sora {

WalkSession::WalkSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                         MainWindowServices &services, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
    , m_state(std::make_unique<WalkState>())
{
    connectMode();
    connectPalette();
    connectAims();
    connectJoystick();
}

WalkSession::~WalkSession() = default;

MotionState &WalkSession::motion() { return m_area.mainTimer()->motion(); }

void WalkSession::connectMode()
{
    connectMenus();
    connectDrawingArea();
}

void WalkSession::connectMenus() {}

void WalkSession::connectDrawingArea() {}

} // namespace sora
