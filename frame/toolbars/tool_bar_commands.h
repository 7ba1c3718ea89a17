#pragma once
// What a click on a tool bar does. Every button runs the command of its menu
// item through the command registry, so a button and its menu item share one
// code path; the few buttons that choose between commands (select or
// deselect, undo or walk undo, a view tool or back to edit mode) decide here.
// The main bar's list of views and its spin apply a view.

#include "core/start/program_requests.h"

#include <functional>
#include <vector>

namespace sora {

class CommandRegistry;
class ProgramContext;
class ToolBars;

/// What the clicks ask of other parts of the program; empty members do nothing.
struct ToolBarCommandHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<bool()> IsTileSliderEnabled;
    /// The pointer left a bar: `always` is true for the main bar (two-point
    /// cursor, pane cursor and navigation highlights reset in every case),
    /// false for a view bar (reset only when the window's pointer is not the default).
    std::function<void(bool always)> resetPointer;
    /// The main bar's 視点設定: the simple view dialog.
    std::function<void()> ViewEasySet_Click;
    /// The modelling bar's first button: back to the navigation panel.
    std::function<void()> ModelingNavigationButton;
};

class ToolBarCommands {
public:
    /// Connects the bars' events. None is owned; all must outlive the object.
    ToolBarCommands(ToolBars &bars, CommandRegistry &commands, ProgramContext &context, ToolBarCommandHooks hooks);
    /// The hooks as connected; a later part of the window may fill one in.
    ToolBarCommandHooks &hooks() { return m_hooks; }

    void MainToolBar_ButtonClick(int item);
    void MainToolBar_PopupClick(int entry);
    void MainToolBar_ListChange(int item, int index);
    void MainToolBar_SpinClick(int item, int direction);
    void ViewBar_ButtonClick(int barIndex, int item);
    void ModelingToolBar_ButtonClick(int item);
    /// ModelingToolBar_Event14: the pointer over the modelling bar puts the
    /// default pointer back.
    void ModelingToolBar_PointerMove();

    /// Applies entry `index` of the list of views: 0 names the current view
    /// (nothing to do), then the seven fixed presets, then the registered views.
    void ApplyViewListEntry(int index);

    /// g_ViewListCodes: per list entry, the engine handle of a registered view
    /// (0 or more) or minus the fixed preset's number; filled with the list.
    void setViewListCodes(std::vector<int> codes) { m_viewListCodes = std::move(codes); }
    /// g_ViewChengeFlag of the main window.
    int &viewChangeFlag() { return m_viewChangeFlag; }

private:
    void run(const char *name, int index = -1);
    bool editSelectionState() const;

    ToolBars &m_bars;
    CommandRegistry &m_commands;
    ProgramContext &m_c;
    ToolBarCommandHooks m_hooks;
    std::vector<int> m_viewListCodes;
    int m_viewChangeFlag = 0;
};

} // namespace sora
