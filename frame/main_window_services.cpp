/*
 * Carries out requests on the main window: progress, menu marks, caption, pane layout, showing and
 * redrawing. Menu requests go by id to the window's command registry. Drawing requests end in
 * RefreshPanes, which passes on the pane sizes before it draws. The state switch and the documents
 * may be absent: a state change is then stored directly, and file requests do nothing.
 */
#include "main_window_services.h"

#include "core/document_commands.h"
#include "frame/command.h"
#include "frame/command_registry.h"
#include "frame/main_window.h"
#include "frame/program_state.h"
#include "frame/window_caption.h"
#include "core/main_initialisation.h"
#include "core/program_context.h"
#include "core/progress_message.h"
#include "panes/pane_surface.h"
#include "qvi.h"

#include <QApplication>
#include <QTimer>
#include <QScreen>
#include <QStatusBar>

namespace sora {

namespace {

/// Which panes a layout shows: 0 front, 1 side, 2 top, 3 perspective only,
/// 4 all four, 5 top view and perspective.
bool layoutShowsPane(int layout, int pane)
{
    // Layouts 0 to 3 carry the number of their single pane, so the default case compares directly:
    // layout 1 shows pane 1 and hides 0, 2 and 3.
    switch (layout) {
    case 4: return true;
    case 5: return pane == 2 || pane == 3;
    default: return pane == layout;
    }
}

} // namespace

MainWindowServices::MainWindowServices(MainWindow &window, ProgramContext &context)
    : m_window(window)
    , m_c(context)
{
}

void MainWindowServices::Opn_LoadStatus(int percent, const QString &)
{
    if (m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage())
        m_c.g_BridgeMessage()->SetProgressPos(progressPositionFrom(m_c.start.ProgressBase, percent));
}

QSize MainWindowServices::paneSize(int pane) const
{
    const PaneSurface *p = m_window.drawAreaPicture(pane);
    return p ? p->size() : QSize();
}

// Changes only which panes are visible; the clipping volumes and the drawing follow at the next
// RefreshPanes. Layout 5 hides panes 0 and 1 and shows 2 and 3, while a value such as -1 or 6 is
// taken as 4, all panes.
void MainWindowServices::applyPaneLayout(int layout)
{
    if (layout < 0 || layout > 5)
        layout = 4;
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        if (PaneSurface *p = m_window.drawAreaPicture(pane))
            p->setVisible(layoutShowsPane(layout, pane));
}

int MainWindowServices::programState() const { return m_c.g_ProgramState; }

void MainWindowServices::SetProgramState(int state)
{
    // With a switch set, the whole change is left to it. Without one, the state is stored here and
    // the caption rebuilt.
    if (m_switch) {
        m_switch->SetProgramState(state);
    } else {
        m_c.g_ProgramState = state;
        updateCaption();
    }
}

void MainWindowServices::updateCaption()
{
    m_window.setWindowTitle(MainWindowCaption(m_c.start.g_ProductTitle, m_c.state.g_CurrentFilePath,
                                              m_c.state.g_DocumentModified, m_c.start.g_StartMode));
}

void MainWindowServices::ShowStatusMessage(const QString &text) { m_window.statusBar()->showMessage(text); }

void MainWindowServices::setMenuCaption(const QString &menuName, const QString &caption)
{
    // The name is a registry id, so an array member is given as "WriteMenu(1)". An unknown id is
    // passed over silently.
    if (Command *c = m_window.commands().find(menuName))
        c->setCaption(caption);
}

void MainWindowServices::setMenuChecked(const QString &menuName, bool checked)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setChecked(checked);
}

void MainWindowServices::setMenuEnabled(const QString &menuName, bool enabled)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setEnabled(enabled);
}

void MainWindowServices::hideWindow() { m_window.hide(); }
void MainWindowServices::showWindow()
{
    if (!m_placed) {
        // The first show: the window takes its stored place and size, and the
        // orthographic panes are fitted to their real sizes.
        m_placed = true;
        // The stored rectangle is set before show(), so the window does not first appear
        // elsewhere; an invalid one leaves the geometry as it is.
        const QRect placed = m_c.startEnvironment.normalWindowRect;
        if (placed.isValid())
            m_window.setGeometry(placed);
        m_window.show();
        // The panes have their real sizes once the window's layout has run.
        QTimer::singleShot(0, &m_window, [this] {
            // The volumes must hold the final pane sizes before the views are fitted to them. The
            // timer is bound to the window, so this does not run once the window is destroyed.
            setClippingVolumes();
            Qvi_ViewWholeOrthogonal(1);
            RefreshPanes();
        });
    } else {
        m_window.show();
    }
    RefreshPanes();
}
bool MainWindowServices::isWindowVisible() const { return m_window.isVisible(); }

int MainWindowServices::windowColorDepth() const
{
    const QScreen *screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

void MainWindowServices::setBusyCursor(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busy;
    } else {
        // One call with false undoes every earlier call with true: after three of those, three
        // override cursors are taken off. Cursors set elsewhere are not counted.
        while (m_busy > 0) {
            QApplication::restoreOverrideCursor();
            --m_busy;
        }
    }
}

void MainWindowServices::setClippingVolumes()
{
    int s[8];
    for (int pane = 0; pane < 4; ++pane) {
        // A hidden pane has nothing to draw on.
        const PaneSurface *p = m_window.drawAreaPicture(pane);
        // A default QSize is -1 by -1, and that is what a hidden pane passes on.
        const QSize size = (p && !p->isHidden()) ? paneSize(pane) : QSize();
        // Width and height lie in pairs by pane: pane 2 fills s[4] and s[5].
        s[2 * pane] = size.width();
        s[2 * pane + 1] = size.height();
    }
    Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

void MainWindowServices::RefreshPanes()
{
    // The sizes are sent before each redraw, so callers that resize, split or change the layout
    // need no separate step.
    setClippingVolumes();
    // The perspective pane is drawn first, then front, side and top. isVisible is also false while
    // the window itself is hidden, so nothing is drawn then.
    for (int pane : {3, 0, 1, 2})
        if (const PaneSurface *p = m_window.drawAreaPicture(pane); p && p->isVisible())
            Qvi_Draw(pane);
}

void MainWindowServices::RefreshByChange(int) { RefreshPanes(); }

void MainWindowServices::Mai_ResizeSplit() { RefreshPanes(); }

QPoint MainWindowServices::windowPosition() const { return m_window.pos(); }

void MainWindowServices::Mai_NewFile()
{
    if (m_documents)
        m_documents->newDocument().Mai_NewFile();
}

bool MainWindowServices::Mai_OpenFileByPath(const QString &path, int kind)
{
    // Without documents the answer is false, the same as for a failed open.
    return m_documents && m_documents->open().Mai_OpenFileByPath(path, kind);
}

void MainWindowServices::OpenMenu_Click()
{
    if (m_documents)
        m_documents->open().OpenMenu_Click();
}

void MainWindowServices::Form_Resize() { RefreshPanes(); }

void MainWindowServices::setWindowEnabled(bool enabled) { m_window.setEnabled(enabled); }

} // namespace sora
