#pragma once
// What the program-state switch asks of the procedures and controls it does
// not own: the per-state menu changes, the tool-bar and menu synchronisation,
// the tool bars, the status bar, the auto-save, the palettes, the measure
// line and the run-time controls of the main window. Each default does
// nothing, so the switch runs whole before those are built; the owner of each
// group overrides its members.
//
// Menu items are not set here: the switch sets them on the command registry,
// and every place that shows a command follows it.

#include <QString>

namespace sora {

class ProgramStateHooks {
public:
    virtual ~ProgramStateHooks() = default;

    // ---- per-state menu changes
    /// Further changes of `state`, after the switch's own per-state changes
    /// (ProgramStateChanges). Called only for the codes that have a case
    /// (hasPerStateCase), after the base setting and before the closing steps. `tileFlag` comes in false; the view-mode
    /// state sets it to what IsTileSliderEnabled answers, so that the closing
    /// steps keep the tile slider as it is (every other state leaves it false,
    /// which switches the slider off).
    virtual void ApplyPerStateChanges(int /*state*/, bool & /*tileFlag*/) {}

    // ---- tool-bar and menu synchronisation
    /// Puts the check mark of the creation menu on the entry of `shapeType`;
    /// -1 (or any type without an entry) clears every creation check mark.
    virtual void MarkCreateMenuEntry(int /*shapeType*/) {}
    /// Enables the per-pane image commands for the panes the layout shows.
    virtual void EnablePaneOutputMenus() {}
    /// Item `item` of tool bar `bar` (ToolBarNumber 0..4) shown normal when
    /// `enabled`, disabled otherwise.
    virtual void SyncToolButton(int /*bar*/, int /*item*/, bool /*enabled*/) {}
    /// Shows or hides the editing and file group of the menus (false for a
    /// viewer start).
    virtual void ShowEditMenus(bool /*shown*/) {}
    /// Copies the menus' marks onto the tool bars. It must leave
    /// g_PendingUndoKind as it is: that one record is what the Undo item
    /// shows and what Undo reverts, and a refresh of the window is no reason
    /// to forget it.
    virtual void SyncToolBars(int /*state*/) {}

    // ---- tool bars
    /// Display state of one tool-bar item (0 normal, 1 pressed, 2 disabled)
    /// set by the program; the switch holds g_ControlEventsEnabled at 0 around
    /// the call, so the bar's own handler runs no command.
    virtual void setToolBarItemState(int /*bar*/, int /*item*/, int /*displayState*/) {}

    // ---- status bar
    /// The status-bar panels of `state`.
    virtual void UpdateStatusPanels(int /*state*/) {}

    // ---- documents
    /// Saves a recovery copy when one is due; decides everything itself and
    /// never calls the program-state switch.
    virtual void AutoSave() {}

    // ---- palettes
    /// Enables or disables the texture palette's tile slider.
    virtual void SetTileSliderEnabled(bool /*enabled*/) {}

    // ---- output and exchange
    /// The return-to-wizard entry has just been enabled or disabled; the
    /// navigation panel's floor-plan button follows it.
    virtual void Mai_SetVuzireMenuEnabled(bool /*enabled*/) {}

    // ---- drawing panes
    /// Removes the rubber-band measure line that runs from the first measure
    /// point in `pane` (measuring is being left with one point set).
    virtual void eraseMeasureLine(int /*pane*/) {}

    // ---- drawing panes: pointer and texture palette
    /// Gives the panes the pointer of the current tool.
    virtual void SelectToolCursor() {}
    /// True when the texture palette's tile slider is enabled now.
    virtual bool IsTileSliderEnabled() const { return false; }

    // ---- run-time controls of the main window that are not menu items
    // Named by the control's own name, "name(index)" for an array member:
    // the palette-kind tabs "TabStrip1(1)".."TabStrip1(4)", the view bars
    // "ViewBar(3)" and "ViewBar(4)", the combo boxes "PartsLayerCombo",
    // "AllocateCombo", "WalkNameCombo", the check box "PollingChk", the walk
    // palette's "AVCmd", "PlayCmd", "RewCmd", "CueCmd", "RecCmd", "StopCmd",
    // "WalkPaletteBtn(6)", "WalkPaletteBtn(7)", "WalkSlider(3)", "WalkPlaySlider", and
    // the parts window's own items "Lev_WindowForm.TopWindow" and
    // "Lev_WindowForm.MoveUpMenu" (which must never load that window).
    // A control that does not exist yet ignores the call.
    virtual void setControlEnabled(const QString & /*control*/, bool /*enabled*/) {}
    virtual void setControlVisible(const QString & /*control*/, bool /*visible*/) {}
    /// Shows the picture asset `assetName` ("bitmap/PALWRKD14.BMP", looked up
    /// like every shipped picture); an empty name clears the picture.
    virtual void setControlPicture(const QString & /*control*/, const QString & /*assetName*/) {}
    /// Sets the Value of a check box of another window ("Viw_NumericForm.CameraModeCheck",
    /// "Viw_EasyForm.CameraModeCheck"); a window that is not open ignores the call.
    virtual void setControlValue(const QString & /*control*/, int /*value*/) {}
};

} // namespace sora
