/*
 * Switches the wall-opening mode on and off from its menu command and ties the opening fit to the
 * pane drag. The constructor gives the fit its hooks before it registers the command, so a click
 * finds the fit ready. The checked mark of the command holds the mode as seen here.
 */
#include "frame/session/wall_fit_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "panes/drag_edit.h"
#include "panes/mouse_dispatch.h"

namespace sora {

namespace {

const QString kOpenWindowMode = QStringLiteral("OpenWindowMode");

} // namespace

WallFitSession::WallFitSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                               MainWindowServices &services)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_fit(context.state)
{
    connectHooks();
    m_window.commands().setHandler(kOpenWindowMode, [this] { OpenWindowMode_Click(); });
}

void WallFitSession::connectHooks()
{
    WallFitHooks own;
    own.restoreKeptOffset = [this] { m_area.drag().restoreWallFitOriginal(); };
    own.forgetKeptOffset = [this] { m_area.drag().forgetWallFitOriginal(); };
    m_fit.setHooks(std::move(own));
}

void WallFitSession::OpenWindowMode_Click()
{
    // The selection mode first (it also ends a two-point view command).
    m_area.mouse().EditModeMenu_Click();
    // Without a registered command the click still ends in the selection mode, but nothing is
    // toggled.
    Command *mode = m_window.commands().find(kOpenWindowMode);
    if (!mode)
        return;
    mode->setChecked(!mode->isChecked());
    // The next mouse move over a pane sets the pointer afresh.
    m_area.mouse().state().g_DrawAreaCursorKey = QStringLiteral("-1");
    m_services.SetProgramState(m_c.g_ProgramState);
    if (!mode->isChecked()) {
        // Only switching off clears the pointers, on the window and on the panes.
        m_window.unsetCursor();
        m_area.setPanePointer(QString());
    }
}

} // namespace sora
