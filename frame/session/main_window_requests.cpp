/*
 * Answers requests made of the program as a whole by sending them to one of four places: the main
 * window's services, the drawing area, the window itself or the program context. Requests on
 * views, palettes, parts and timers are left to four member objects built on the same context and
 * services. The drawing area arrives later through setDrawingArea, which hands it to those members
 * too. Requests that depend on it test for null, while those served by the window or the services
 * work without it.
 */
#include "frame/session/main_window_requests.h"

#include "core/documents/document_commands.h"
#include "core/documents/document_save.h"
#include "core/documents/file_name_dialogs.h"
#include "core/services/asset_locator.h"
#include "core/services/sound_player.h"
#include "core/start/program_context.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/selection.h"
#include "parts/tree_service.h"

#include <QDesktopServices>
#include <QUrl>

namespace sora {

MainWindowRequests::MainWindowRequests(ProgramContext &context, MainWindowServices &services, MainWindow &window)
    : m_c(context)
    , m_services(services)
    , m_window(window)
    , m_views(context, services)
    , m_palette(context, services)
    , m_parts(context, services)
    , m_timer(context, services)
{
}

// The one place where the area changes. Five raw pointers must agree, so a new member that keeps
// the area has to be added here, and null must be passed before the area is destroyed.
void MainWindowRequests::setDrawingArea(DrawingAreaSession *area)
{
    m_area = area;
    m_views.setDrawingArea(area);
    m_palette.setDrawingArea(area);
    m_parts.setDrawingArea(area);
    m_timer.setDrawingArea(area);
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
// Sets the state to the value it already has, which runs the state switch again without a change
// of state.
void MainWindowRequests::RefreshProgramState() { m_services.SetProgramState(m_c.g_ProgramState); }
void MainWindowRequests::ShowStatusMessage(const QString &text) { m_services.ShowStatusMessage(text); }
void MainWindowRequests::ShowCommandHelp(const QString &key) { m_services.ShowCommandHelp(key); }
void MainWindowRequests::Prt_Deselect()
{
    if (m_area)
        m_area->selection().Prt_Deselect();
}
void MainWindowRequests::markDocumentModified() { m_c.state.g_DocumentModified = 1; }
// Without an area the short circuit gives false, so the parts window counts as closed.
bool MainWindowRequests::partsWindowShown() const { return m_area && m_area->tree().shown(); }
bool MainWindowRequests::wallOpeningMode() const { return m_area && m_area->wallOpeningMode(); }

void MainWindowRequests::repaintOverlays(int pane)
{
    // The surface is looked up in the window, not the drawing area, so this works without m_area;
    // a pane that has no surface is skipped.
    if (PaneSurface *surface = m_window.drawAreaPicture(pane))
        surface->repaintOverlays();
}
void MainWindowRequests::stopDeferredRedraw(int pane)
{
    if (m_area)
        m_area->redraw().stopDeferredRedraw(pane);
}
void MainWindowRequests::setPointer(const QString &cursorFile)
{
    if (m_area)
        m_area->setPanePointer(cursorFile);
}
void MainWindowRequests::Mai_PrintGridInterval() { m_services.Mai_PrintGridInterval(); }
void MainWindowRequests::Mai_PrintBaseSize() { m_services.Mai_PrintBaseSize(); }
bool MainWindowRequests::saveTemporaryCopy(const QString &path)
{
    DocumentCommands *documents = m_services.documents();
    // False means either that no document commands exist yet or that the save itself reported
    // failure.
    return documents && documents->save().Mai_SaveTempQrmFile(path, false);
}
// Goes through setPartsWindowPos, so the test for the drawing area is made there.
void MainWindowRequests::raisePartsWindow() { setPartsWindowPos(-1); }
void MainWindowRequests::setPartsWindowPos(int placement)
{
    if (m_area)
        m_area->tree().SetWindowPos(placement);
}
void MainWindowRequests::bringToFront()
{
    // raise changes the stacking order and activateWindow asks for keyboard input; neither does
    // the other's work, so both are needed here, while focusMainWindow only activates.
    m_window.raise();
    m_window.activateWindow();
}
void MainWindowRequests::focusMainWindow() { m_window.activateWindow(); }
void MainWindowRequests::minimiseMainWindow() { m_window.showMinimized(); }
void MainWindowRequests::setMainWindowEnabled(bool enabled)
{
    m_window.setEnabled(enabled);
    // A disabled widget cannot hold the keyboard focus, so it is asked for again once the window
    // is enabled. Disabling needs no such step.
    if (enabled) {
        m_window.activateWindow();
        m_window.setFocus();
    }
}
void MainWindowRequests::setBusyCursor(bool busy) { m_services.setBusyCursor(busy); }
void MainWindowRequests::Form_Resize() { m_services.Form_Resize(); }
void MainWindowRequests::openWebPage(const QUrl &page) { QDesktopServices::openUrl(page); }

bool MainWindowRequests::soundEnabled() const { return m_c.start.g_SoundEnabled; }

void MainWindowRequests::playSound(const QString &relPath)
{
    // The area is needed for its asset locator, which turns the relative path into a full one;
    // without it no sound can be found.
    if (!m_area)
        return;
    SoundPlayer *player = m_c.g_SoundPlayer();
    const QString path = m_area->assets().soundPath(relPath);
    // A missing player or an empty path means silence, not an error. The sound setting is not
    // consulted here; callers can ask soundEnabled.
    if (player && !path.isEmpty())
        player->PlaySingle(path);
}
bool MainWindowRequests::selectProgramFile(QString &path)
{
    DocumentCommands *documents = m_services.documents();
    // The path is a reference that the dialog can fill in; without document commands it is
    // untouched and the answer is false.
    return documents && documents->fileNameDialogs().Etc_SelectProgramFile(path);
}

} // namespace sora
