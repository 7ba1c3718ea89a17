#pragma once
// What the start-up and the document reset ask of the main window, carried
// out on the MainWindow: panes, menus, caption, status bar, visibility.

#include "core/start/main_window_hooks.h"

namespace sora {

class MainWindow;
class ProgramContext;
class ProgramStateSwitch;
class DocumentCommands;
class PaneRedraw;
class ToolBarCommands;
class ToolBarSync;

class MainWindowServices : public MainWindowHooks {
public:
    MainWindowServices(MainWindow &window, ProgramContext &context);

    /// The program-state switch that SetProgramState runs.
    void setProgramStateSwitch(ProgramStateSwitch *stateSwitch) { m_switch = stateSwitch; }
    /// The document commands that new, open and the open command run.
    void setDocuments(DocumentCommands *documents) { m_documents = documents; }
    DocumentCommands *documents() const { return m_documents; }
    /// The tool-bar and menu synchronisation (pane output commands, display modes).
    void setToolBarSync(ToolBarSync *sync) { m_sync = sync; }
    ToolBarSync *toolBarSync() const { return m_sync; }
    /// What the tool bars' clicks run (the view-bar click of the load).
    void setToolBarCommands(ToolBarCommands *commands) { m_toolBarCommands = commands; }
    ToolBarCommands *toolBarCommands() const { return m_toolBarCommands; }
    /// The panes' redraw procedures (until it is set, nothing is drawn).
    void setRedraw(PaneRedraw *redraw) { m_redraw = redraw; }

    void Opn_LoadStatus(int percent, const QString &text) override;
    QSize paneSize(int pane) const override;
    void applyPaneLayout(int layout) override;
    void centerSplitCross() override;
    void placeFixedPerspectivePane(int width, int height, int savedX, int savedY) override;
    /// The modelling tool bar in the side panel's place, without the switch's follow-ups.
    void clearNavigationPanelShown() override;
    void setPerspectiveBackColour(int colour) override;
    int programState() const override;
    void SetProgramState(int state) override;
    void ShowStatusMessage(const QString &text) override;
    void ShowCommandHelp(const QString &key) override;
    void Mai_PrintGridInterval() override;
    void Mai_PrintBaseSize() override;
    void setMenuCaption(const QString &menuName, const QString &caption) override;
    void setMenuChecked(const QString &menuName, bool checked) override;
    /// The view menus' marks back to the start: the base plane X-Y, no view mode.
    void markPerspectiveAxis(int previous) override;
    void unmarkViewModes(int zoomMode, int orthoViewMode, int perspectiveViewMode) override;
    void setMenuEnabled(const QString &menuName, bool enabled) override;
    void hideWindow() override;
    void showWindow() override;
    bool isWindowVisible() const override;
    int windowColorDepth() const override;
    void setBusyCursor(bool busy) override;
    /// The walk-home command waits for the next walk-through.
    void disableWalkHomeMenu() override;
    void RefreshPanes() override;
    void RefreshByChange(int kind) override;
    void Mai_ResizeSplit() override;
    QPoint windowPosition() const override;
    void Mai_NewFile() override;
    bool Mai_OpenFileByPath(const QString &path, int kind) override;
    void OpenMenu_Click() override;
    void setWindowEnabled(bool enabled) override;
    void Form_Resize() override;
    void markPartsDispMode(int mode) override;
    void Mai_RegistPerseSize(int environmentKeyHandle) override;
    void Mai_SetDisplayModeChecks() override;
    void ViewBar_ButtonClick(int barIndex, int item) override;
    /// Shows another pane layout (the layout menu commands).
    void Mai_SetSplitView(int layout);
    /// Undo as with no undo record: its menu item's caption and state, and
    /// its main tool-bar button greyed, without applying the program state.
    void showNoUndo();

    /// Sends the panes' sizes to the engine (Qvi_SetClippingVolume).
    void setClippingVolumes();
    /// The caption from the document state and the start mode.
    void updateCaption();

private:
    MainWindow &m_window;
    ProgramContext &m_c;
    ProgramStateSwitch *m_switch = nullptr;
    DocumentCommands *m_documents = nullptr;
    ToolBarSync *m_sync = nullptr;
    ToolBarCommands *m_toolBarCommands = nullptr;
    PaneRedraw *m_redraw = nullptr;
    int m_busy = 0;
    bool m_placed = false;
};

} // namespace sora
