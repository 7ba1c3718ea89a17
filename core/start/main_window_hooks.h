#pragma once
// What the main window's initialisation (Mai_Initialize) asks of the main
// window itself: its splitter and pane layout, its menus and captions, the
// status bar and the splash progress. The main window implements the
// members it has; each default does nothing, so a member not wired yet
// leaves the window as it is.

#include <QPoint>
#include <QSize>
#include <QString>

namespace sora {

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;

    /// Splash progress: percent and text of the step starting now.
    virtual void Opn_LoadStatus(int /*percent*/, const QString & /*text*/) {}

    /// Pixel size of pane 0..3 as it is now.
    virtual QSize paneSize(int /*pane*/) const { return {}; }
    /// Background of the perspective pane, 0x00BBGGRR as the engine gives it.
    virtual void setPerspectiveBackColour(int /*colour*/) {}

    /// Hides the four panes, then shows `layout` (0 front, 1 side, 2 top,
    /// 3 perspective only, 4 four panes, 5 top view and perspective), sets
    /// the splitter and marks the layout's menu item.
    virtual void applyPaneLayout(int /*layout*/) {}
    /// Marks item `mode` of PartsDispModeSelect and sets the tool images
    /// (SetPartsDispModeToolImages).
    virtual void markPartsDispMode(int /*mode*/) {}
    /// Puts the splitter's bar cross in the middle (CenterCross).
    virtual void centerSplitCross() {}
    /// Places the bar cross for a perspective pane of a fixed size in pixels;
    /// `savedX`, `savedY` are the remembered cross in percent (0 when none).
    virtual void placeFixedPerspectivePane(int /*width*/, int /*height*/, int /*savedX*/, int /*savedY*/) {}
    /// g_NavigationPanelShown = 0.
    virtual void clearNavigationPanelShown() {}
    /// Stores the perspective pane's size in the open "Environment" key.
    virtual void Mai_RegistPerseSize(int /*environmentKeyHandle*/) {}

    /// Unmarks item `previous` of PersAxisSetMenu (when it is not 0) and marks item 0.
    virtual void markPerspectiveAxis(int /*previous*/) {}
    /// Unmarks the view-mode menu items the previous modes marked
    /// (BothViewChange only when zoomMode is above 0).
    virtual void unmarkViewModes(int /*zoomMode*/, int /*orthoViewMode*/, int /*perspectiveViewMode*/) {}
    virtual void disableWalkHomeMenu() {}
    /// The program state now (g_ProgramState) and the program-state switch.
    virtual int programState() const { return 0; }
    virtual void SetProgramState(int /*state*/) {}
    virtual void ShowStatusMessage(const QString & /*text*/) {}
    virtual void Mai_SetDisplayModeChecks() {}
    virtual void Mai_PrintGridInterval() {}
    virtual void Mai_PrintBaseSize() {}
    /// Sets the caption of a menu item named by its control name
    /// ("SpeedMenu", "FovyMenu").
    virtual void setMenuCaption(const QString & /*menuName*/, const QString & /*caption*/) {}

    // ---- what the window's load asks of the window
    virtual void hideWindow() {}
    virtual void showWindow() {}
    virtual bool isWindowVisible() const { return false; }
    /// Check mark and enabling of a menu item named by its control name.
    virtual void setMenuChecked(const QString & /*menuName*/, bool /*checked*/) {}
    virtual void setMenuEnabled(const QString & /*menuName*/, bool /*enabled*/) {}
    /// Bits per pixel of the window's screen.
    virtual int windowColorDepth() const { return 32; }
    /// Hourglass (wait) pointer on or off.
    virtual void setBusyCursor(bool /*busy*/) {}
    /// Redraws the shown panes; RefreshByChange with a pane-group code.
    virtual void RefreshPanes() {}
    virtual void RefreshByChange(int /*kind*/) {}
    /// Lays the panes out again (Mai_ResizeSplit).
    virtual void Mai_ResizeSplit() {}
    /// The window's left and top in pixels.
    virtual QPoint windowPosition() const { return {}; }
    /// Makes a new empty document (Mai_NewFile).
    virtual void Mai_NewFile() {}
    /// Opens a document by its path; `kind` 1 is a recovery (the document
    /// stays unnamed). False when it could not be read.
    virtual bool Mai_OpenFileByPath(const QString & /*path*/, int /*kind*/) { return false; }
    /// Runs the open command (file dialog).
    virtual void OpenMenu_Click() {}
    /// Enables or disables the whole window.
    virtual void setWindowEnabled(bool /*enabled*/) {}
    virtual void ShowCommandHelp(const QString & /*commandKey*/) {} ///< status-bar help of a command key ("Open", "Write")
    virtual void Form_Resize() {} ///< lays the main window out again
    /// A click on item `item` of view bar `barIndex` (ViewBar 0..4), as the bar's own click runs it.
    virtual void ViewBar_ButtonClick(int /*barIndex*/, int /*item*/) {}
};

} // namespace sora
