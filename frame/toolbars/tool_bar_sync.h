#pragma once
// Keeps the tool bars in step with the menus. The menu commands are the one
// source of what the user may do: the program-state switch sets their marks,
// and this copies them onto the tool-bar buttons (enabled, pressed), applies
// the overrides of disabled top-level menus, and sets the few menu items that
// follow something other than the state (the editing group of a viewer start,
// the pane output commands, the creation check mark, the display modes, the
// lock mark, the work-menu option).
//
// It never touches the pending undo record: one record is what the Undo
// item shows and what Undo reverts, and refreshing the bars is no reason to
// forget it.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

class CommandRegistry;
class PaneSplitter;
class ProgramContext;
class ToolBars;

/// What the synchronisation reads from other subsystems; each member may be
/// left empty, which answers as a program with nothing open would.
struct ToolBarSyncInputs : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<int()> pluginMenuShow;     ///< g_PluginMenuShow
    /// Enables a run-time control of the main window that is no menu item
    /// (the walk palette's "StopCmd" and "RecCmd").
    std::function<void(const QString &control, bool enabled)> setControlEnabled;
    /// SetWalkButtonPictures: redraws the walk palette's play, stop, cue and rewind pictures.
    std::function<void()> setWalkButtonPictures;
};

class ToolBarSync {
public:
    /// None is owned; all must outlive the object.
    ToolBarSync(CommandRegistry &commands, ToolBars &bars, PaneSplitter &panes, ProgramContext &context,
                ToolBarSyncInputs inputs);

    /// Item `item` of bar `bar` normal when `enabled`, disabled otherwise; a
    /// bar number outside 0..4 does nothing.
    void SyncToolButton(int bar, int item, bool enabled);
    /// Copies the menus' enabled and checked marks onto the bars, then the
    /// overrides of the disabled top-level menus, then the walk palette's images.
    void SyncToolBars();
    /// Shows (or hides and disables) the editing and file group of the menus.
    void ShowEditMenus(bool shown);
    /// Enables the clipboard, print and image-save entries of the panes the
    /// layout shows with a non-zero size.
    void EnablePaneOutputMenus();
    /// The creation menu's check mark on the entry of `shapeType` (none for a
    /// type without an entry).
    void MarkCreateMenuEntry(int shapeType);
    /// The grid, guide-grid, align, shading and texture marks from the engine;
    /// clears the engine's grid-mode bit 4.
    void Mai_SetDisplayModeChecks();
    /// The Edit menu opens: the lock mark of the selection.
    void EditMenu_Click();
    /// Toggles the launcher-menu option; g_HideWorkMenu follows (for the next start).
    void ShowWorkMenu_Click();
    int g_HideWorkMenu() const { return m_hideWorkMenu; }
    void setHideWorkMenu(int value) { m_hideWorkMenu = value; }

private:
    bool enabled(const QString &id) const;
    bool checked(const QString &id) const;
    void setEnabled(const QString &id, bool enabled);
    void setChecked(const QString &id, bool checked);
    void setVisible(const QString &id, bool visible);
    void press(int bar, int item);
    void copyEnabledMarks();
    void copyPressedMarks();
    void applyDisabledMenuOverrides();
    bool paneVisible(int pane) const;

    CommandRegistry &m_commands;
    ToolBars &m_bars;
    PaneSplitter &m_panes;
    ProgramContext &m_c;
    ToolBarSyncInputs m_inputs;
    int m_hideWorkMenu = 0;
};

} // namespace sora
