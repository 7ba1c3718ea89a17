#pragma once
// The drawing area's pop-up menu and the display and placement switches as
// the main window uses them: the pop-up's entries run the window's commands,
// the switches' commands are connected here, and both reach the panes, the
// tool bar, the parts tree and the selection of the drawing area.

#include <memory>

namespace sora {

class DisplaySwitches;
class DrawAreaPopupMenu;
class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;

class PaneMenusSession {
public:
    /// None is owned; all must outlive the object. The commands of the
    /// switches and of the pop-up's entries are connected here.
    PaneMenusSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                     MainWindowServices &services);
    ~PaneMenusSession();

    /// "DemandMenu", opened by a right-button release in a pane.
    DrawAreaPopupMenu &popupMenu() { return *m_popup; }
    /// The pop-up's entries, made once at the window's load.
    void Mai_InitPopupEntries();
    /// The pop-up at the pointer for the right-button release in `pane`.
    void Mai_PopupMenu(int pane);
    DisplaySwitches &displaySwitches() { return *m_switches; }

private:
    std::unique_ptr<DrawAreaPopupMenu> m_popup;
    std::unique_ptr<DisplaySwitches> m_switches;
};

} // namespace sora
