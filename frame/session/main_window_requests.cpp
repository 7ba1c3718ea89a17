#include "frame/session/main_window_requests.h"

#include "core/start/program_context.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "panes/redraw.h"
#include "panes/selection.h"
#include "parts/tree_service.h"

namespace sora {

MainWindowRequests::MainWindowRequests(ProgramContext &context, MainWindowServices &services)
    : m_c(context), m_services(services)
{
}

void MainWindowRequests::RefreshPane(int pane)
{
    if (m_area)
        m_area->redraw().RefreshPane(pane);
}
void MainWindowRequests::RefreshPanes() { m_services.RefreshPanes(); }
void MainWindowRequests::RefreshAllPanes()
{
    if (m_area)
        m_area->redraw().RefreshAllPanes();
}
void MainWindowRequests::RefreshOrthoPanes()
{
    if (m_area)
        m_area->redraw().RefreshOrthoPanes();
}
void MainWindowRequests::RefreshByChange(int kind) { m_services.RefreshByChange(kind); }
int MainWindowRequests::programState() const { return m_c.g_ProgramState; }
void MainWindowRequests::SetProgramState(int state) { m_services.SetProgramState(state); }
void MainWindowRequests::RefreshProgramState() { m_services.SetProgramState(m_c.g_ProgramState); }
void MainWindowRequests::ShowStatusMessage(const QString &text) { m_services.ShowStatusMessage(text); }
void MainWindowRequests::ShowCommandHelp(const QString &key) { m_services.ShowCommandHelp(key); }
void MainWindowRequests::Prt_Deselect()
{
    if (m_area)
        m_area->selection().Prt_Deselect();
}
void MainWindowRequests::markDocumentModified() { m_c.state.g_DocumentModified = 1; }
bool MainWindowRequests::partsWindowShown() const { return m_area && m_area->tree().shown(); }
bool MainWindowRequests::wallOpeningMode() const { return m_area && m_area->wallOpeningMode(); }

} // namespace sora
