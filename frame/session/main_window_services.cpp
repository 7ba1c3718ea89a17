/*
 * Carries out what the rest of the program asks of the main window: pane layout, program state,
 * caption, menus, toolbars, cursor and first show. Menu entries are looked up by name in the
 * command registry, and a name without a command is ignored. The redraw, state switch, toolbar
 * sync, toolbar commands and document commands are pointers that can be null, and each use tests
 * for that. Layout changes come together in Mai_ResizeSplit, which places the panes first and
 * redraws them last.
 */
#include "main_window_services.h"

#include "core/documents/document_commands.h"
#include "core/settings/environment_settings.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"
#include "frame/layout/pane_layout_menu.h"
#include "frame/layout/pane_splitter.h"
#include "frame/state/program_state.h"
#include "frame/state/program_state_captions.h"
#include "frame/layout/main_window_layout.h"
#include "frame/status/status_bar.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/session/window_caption.h"
#include "core/start/program_context.h"
#include "core/services/progress_message.h"
#include "library/common_dialog.h"
#include "panes/clipboard.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "qvi.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <QScreen>

namespace sora {


MainWindowServices::MainWindowServices(MainWindow &window, ProgramContext &context)
    : m_window(window)
    , m_c(context)
{
    // The frame layout resizes the drawing area and then lays the panes out;
    // a drag of the bar cross lays them out when it ends.
    PaneSplitter &splitter = m_window.paneSplitter();
    // The window is the context object, so Qt drops the connection when the window goes. The
    // lambda also uses this object, which must therefore stay alive as long as the splitter can
    // signal.
    QObject::connect(&splitter, &PaneSplitter::barDragEnded, &m_window, [this] {
        // The panes are marked before the layout so that the redraw ending Mai_ResizeSplit finds
        // them dirty.
        if (m_redraw)
            m_redraw->markPanesDirty();
        Mai_ResizeSplit();
    });
}

void MainWindowServices::Opn_LoadStatus(int percent, const QString &)
{
    // Progress is passed on only while the bridge message is flagged as active and its object
    // exists. The percentage is combined with ProgressBase, so several loading stages can share
    // one bar.
    if (m_c.start.g_BridgeMessageActive && m_c.g_BridgeMessage())
        m_c.g_BridgeMessage()->SetProgressPos(progressPositionFrom(m_c.start.ProgressBase, percent));
}

QSize MainWindowServices::paneSize(int pane) const
{
    const PaneSurface *p = m_window.drawAreaPicture(pane);
    // An unknown pane gives a default QSize, which is invalid (-1 by -1) and not merely empty.
    return p ? p->size() : QSize();
}

void MainWindowServices::applyPaneLayout(int layout)
{
    // The value is made valid before it is narrowed to 16 bits and stored, so the setting, the
    // menu check and the splitter all get the same layout.
    layout = ValidPaneLayout(layout);
    m_c.environment.g_PaneLayout = qint16(layout);
    CheckPaneLayoutMenu(m_window.commands(), layout);
    m_window.paneSplitter().setPaneLayout(layout);
}

void MainWindowServices::centerSplitCross() { m_window.paneSplitter().centerCross(); }

void MainWindowServices::placeFixedPerspectivePane(int width, int height, int savedX, int savedY)
{
    PaneSplitter &splitter = m_window.paneSplitter();
    // Zero in either coordinate means no stored cross: 40 and 60 are applied as percentages, but
    // 40 and 0 lead to placing by width and height.
    if (savedX != 0 && savedY != 0)
        splitter.setCrossPercent(savedX, savedY);
    else
        splitter.placeFixedPerspectivePane(width, height);
}

void MainWindowServices::clearNavigationPanelShown() { m_window.frameLayout().hideNavigationPanel(); }

void MainWindowServices::setPerspectiveBackColour(int colour)
{
    // What the pane shows before its first frame and wherever the picture does not reach.
    if (QWidget *pane = m_window.paneSplitter().pane(3)) {
        // The palette is copied, changed in one role and set back, which leaves the pane's other
        // colours alone.
        QPalette palette = pane->palette();
        palette.setColor(QPalette::Window, CommonDialog::toQColor(quint32(colour)));
        pane->setPalette(palette);
    }
}

int MainWindowServices::programState() const { return m_c.g_ProgramState; }

void MainWindowServices::SetProgramState(int state)
{
    if (m_switch) {
        m_switch->SetProgramState(state);
    } else {
        // Before the state switch exists the value is written directly and only the caption
        // follows; menus and toolbars are not touched on this path.
        m_c.g_ProgramState = state;
        updateCaption();
    }
}

void MainWindowServices::updateCaption()
{
    m_window.setWindowTitle(MainWindowCaption(m_c.start.g_ProductTitle, m_c.state.g_CurrentFilePath,
                                              m_c.state.g_DocumentModified, m_c.start.g_StartMode));
}

void MainWindowServices::ShowStatusMessage(const QString &text) { m_window.statusPanels().ShowStatusMessage(text); }

// The help text can depend on the program's present state, so that is gathered afresh on each
// call. A shading or texture command missing from the registry counts as unchecked.
void MainWindowServices::ShowCommandHelp(const QString &key)
{
    CommandHelpState help;
    help.productTitle = m_c.start.g_ProductTitle;
    help.undoKind = m_c.state.g_PendingUndoKind;
    const Command *shading = m_window.commands().find(QStringLiteral("ShadingModeMenu"));
    const Command *texture = m_window.commands().find(QStringLiteral("TextureModeMenu"));
    help.shadingModeChecked = shading && shading->isChecked();
    help.textureModeChecked = texture && texture->isChecked();
    m_window.statusPanels().ShowCommandHelp(key, help);
}

void MainWindowServices::Mai_PrintGridInterval() { m_window.statusPanels().Mai_PrintGridInterval(); }
void MainWindowServices::Mai_PrintBaseSize() { m_window.statusPanels().Mai_PrintBaseSize(); }

void MainWindowServices::setMenuCaption(const QString &menuName, const QString &caption)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setCaption(caption);
}

void MainWindowServices::setMenuChecked(const QString &menuName, bool checked)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setChecked(checked);
}

// Moves the check mark to entry 0. With previous 2, entry 2 is cleared and entry 0 checked; with
// previous 0 there is nothing to clear.
void MainWindowServices::markPerspectiveAxis(int previous)
{
    if (previous != 0)
        setMenuChecked(commandId(QStringLiteral("PersAxisSetMenu"), previous), false);
    setMenuChecked(commandId(QStringLiteral("PersAxisSetMenu"), 0), true);
}

void MainWindowServices::unmarkViewModes(int zoomMode, int orthoViewMode, int perspectiveViewMode)
{
    // Zoom mode 0 or below has no entry to clear; the two view modes are cleared whatever their
    // value.
    if (zoomMode > 0)
        setMenuChecked(commandId(QStringLiteral("BothViewChange"), zoomMode), false);
    setMenuChecked(commandId(QStringLiteral("OrthogonalViewChange"), orthoViewMode), false);
    setMenuChecked(commandId(QStringLiteral("PerspectiveViewChange"), perspectiveViewMode), false);
}

void MainWindowServices::setMenuEnabled(const QString &menuName, bool enabled)
{
    if (Command *c = m_window.commands().find(menuName))
        c->setEnabled(enabled);
}

void MainWindowServices::hideWindow() { m_window.hide(); }
// Only the first call restores the stored place and queues the fitting of the panes; later calls
// just show the window and redraw.
void MainWindowServices::showWindow()
{
    if (!m_placed) {
        // The first show: the window takes its stored place and size, and the
        // orthographic panes are fitted to their real sizes.
        m_placed = true;
        const QRect placed = m_c.startEnvironment.normalWindowRect;
        if (placed.isValid())
            m_window.setGeometry(placed);
        // Showing comes before the queued step because the layout gives the panes their sizes; the
        // timer of 0 runs once control is back in the event loop, after the RefreshPanes at the
        // end of this method.
        m_window.show();
        // The panes have their real sizes once the window's layout has run.
        QTimer::singleShot(0, &m_window, [this] {
            Mai_ResizeSplit();
            // The stored cross has been applied; from now on the user's drags hold.
            m_c.environment.SavedSplitCrossX = 0;
            // Cleared only after Mai_ResizeSplit has used the pair. Left in place, it would be
            // applied again on every later layout and override a dragged cross.
            m_c.environment.SavedSplitCrossY = 0;
            // Clipping volumes and the whole view are set once the panes are laid out, and the
            // redraw comes last so that it shows both.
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
    // 32 is assumed when Qt knows neither the window's screen nor a primary one.
    return screen ? screen->depth() : 32;
}

// Qt keeps override cursors on a stack. Each true pushes one and counts it, while a single false
// pops all those counted here: after true, true, false the count is 0. Calls therefore do not
// nest, and a false without a true does nothing.
void MainWindowServices::setBusyCursor(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busy;
    } else {
        while (m_busy > 0) {
            QApplication::restoreOverrideCursor();
            --m_busy;
        }
    }
}

void MainWindowServices::setClippingVolumes()
{
    if (m_redraw)
        m_redraw->setClippingVolumes();
}

void MainWindowServices::RefreshPanes()
{
    if (m_redraw)
        m_redraw->RefreshPanes();
}

void MainWindowServices::RefreshByChange(int kind)
{
    if (m_redraw)
        m_redraw->RefreshByChange(kind);
}

// Lays the panes out again and brings the menus and view bars into line. The splitter works first,
// because the bars are placed from the placement it then reports.
void MainWindowServices::Mai_ResizeSplit()
{
    PaneSplitter &splitter = m_window.paneSplitter();
    // Painting is held back while the panes move, so they are not drawn at sizes that are about to
    // change; an early return added below would leave it switched off.
    if (m_redraw)
        m_redraw->setPanePaintSuppressed(true);
    const EnvironmentValues &values = m_c.environment;
    // The stored cross is applied only while both values are non-zero, which holds until the first
    // show has used it.
    if (values.SavedSplitCrossX != 0 && values.SavedSplitCrossY != 0)
        splitter.setCrossPercent(values.SavedSplitCrossX, values.SavedSplitCrossY);
    splitter.layOutPanes();
    const PanePlacement placement = splitter.placement();
    if (m_sync)
        m_sync->EnablePaneOutputMenus();
    m_window.toolBars().placeViewBars(placement, m_c.environment.g_PaneLayout, splitter.paneMode(),
                                      m_c.g_ProgramState == 15);
    if (m_redraw) {
        // Painting must be allowed again before the refresh is asked for.
        m_redraw->setPanePaintSuppressed(false);
        m_redraw->RefreshByChange(5);
    }
}

QPoint MainWindowServices::windowPosition() const { return m_window.pos(); }

void MainWindowServices::Mai_NewFile()
{
    if (m_documents)
        m_documents->newDocument().Mai_NewFile();
}

bool MainWindowServices::Mai_OpenFileByPath(const QString &path, int kind)
{
    // False covers both a failed opening and document commands that are not there yet.
    return m_documents && m_documents->open().Mai_OpenFileByPath(path, kind);
}

void MainWindowServices::OpenMenu_Click()
{
    if (m_documents)
        m_documents->open().OpenMenu_Click();
}

void MainWindowServices::Form_Resize() { m_window.frameLayout().Form_Resize(); }

void MainWindowServices::markPartsDispMode(int mode)
{
    // Exactly one of the entries 0 to 2 ends up checked: mode 1 gives off, on, off. A mode outside
    // that range clears all three.
    for (int i = 0; i < 3; ++i)
        setMenuChecked(commandId(QStringLiteral("PartsDispModeSelect"), i), i == mode);
    m_window.toolBars().SetPartsDispModeToolImages(mode);
}

void MainWindowServices::Mai_RegistPerseSize(int environmentKeyHandle)
{
    const PaneSplitter &split = m_window.paneSplitter();
    // The size is worked out from the layout, the splitter's size and the cross, not read from the
    // pane widget.
    const QSize size = PerspectivePaneSize(m_c.environment.g_PaneLayout, split.size(), split.crossX(), split.crossY(),
                                           PaneSplitter::BarHalfWidth);
    Qvi_RegSetValueLong(environmentKeyHandle, QLatin1String(env::PerseWidth.name), size.width());
    Qvi_RegSetValueLong(environmentKeyHandle, QLatin1String(env::PerseHeight.name), size.height());
}

void MainWindowServices::Mai_SetDisplayModeChecks()
{
    if (m_sync)
        m_sync->Mai_SetDisplayModeChecks();
}

void MainWindowServices::ViewBar_ButtonClick(int barIndex, int item)
{
    if (m_toolBarCommands)
        m_toolBarCommands->ViewBar_ButtonClick(barIndex, item);
}

void MainWindowServices::showNoUndo()
{
    const std::optional<UndoMenuState> none = UndoMenuFor(NoUndo);
    // The menu entry changes only if both the command and the state for no undo are found; the
    // toolbar button below is disabled in either case.
    if (Command *undo = m_window.commands().find(QStringLiteral("UndoMenu")); undo && none) {
        undo->setCaption(none->caption);
        undo->setEnabled(none->enabled);
    }
    m_window.toolBars().mainToolBar().setItemState(MainBarItem::Undo, ToolBar::Disabled);
}

void MainWindowServices::Mai_SetSplitView(int layout)
{
    // Values below 0 or from PaneLayoutCount upwards are refused before they are used to look up
    // the menu entry.
    if (layout < 0 || layout >= PaneLayoutCount)
        return;
    // Help is shown even when the chosen layout is already in use, since the test for that comes
    // after it.
    ShowCommandHelp(QString::fromLatin1(PaneLayoutMenuEntryOf(layout).helpKey));
    if (layout == m_c.environment.g_PaneLayout)
        return;
    // Must come before Mai_ResizeSplit, which reads the stored layout when it places the view
    // bars.
    applyPaneLayout(layout);
    Mai_ResizeSplit();
    // The state keeps its value; setting it again lets the state switch run with the new layout in
    // place.
    SetProgramState(m_c.g_ProgramState);
}

void MainWindowServices::setWindowEnabled(bool enabled) { m_window.setEnabled(enabled); }

void MainWindowServices::disableWalkHomeMenu() { setMenuEnabled(QStringLiteral("WalkHomeMenu"), false); }

} // namespace sora
