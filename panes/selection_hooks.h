#pragma once
// What the selection asks of the window and of the other subsystems beyond
// MainWindowHooks: the parts tree, the auto-save, the paste shift, the
// pointer, the views' two-point command and a few switches owned elsewhere.
// The lead wires each member to its owner; every default does nothing and
// answers false or 0.

#include <QString>

namespace sora {

class SelectionHooks {
public:
    virtual ~SelectionHooks() = default;

    // ---- parts hierarchy
    /// g_PartsWindowShown: the hierarchy window is open.
    virtual bool partsWindowShown() const { return false; }
    /// g_PartsLayerMode: 0 list mode, 1 floor mode.
    virtual int partsLayerMode() const { return 0; }
    /// Lev_ClearHighlight: no tree node shows the selection any more.
    virtual void Lev_ClearHighlight() {}
    /// Lev_RefreshShapeNodes: the tree's shape nodes follow the selected shape.
    virtual void Lev_RefreshShapeNodes() {}
    /// Lev_RefreshPartsIcons: the tree's part icons and highlight follow the level and selected part.
    virtual void Lev_RefreshPartsIcons(int /*level*/, int /*part*/) {}
    /// SetPartHandleControl: the part's handle switches become the live handles.
    virtual void SetPartHandleControl(int /*part*/) {}

    // ---- other owners
    /// AutoSave: writes the auto-save copy when one is due.
    virtual void AutoSave() {}
    /// The paste-shift state of the clipboard back to 0 (a selection ended).
    virtual void clearPasteShift() {}
    /// Prt_UpdatePasteShift: the paste shift follows the selection's new offset.
    virtual void Prt_UpdatePasteShift() {}
    /// g_ScheduleEditorOpen: while the schedule editor is open nothing is selected by clicks.
    virtual bool scheduleEditorOpen() const { return false; }
    /// Viw_CancelTwoPointMode: ends the two-point view command; true when it was active.
    virtual bool Viw_CancelTwoPointMode() { return false; }
    /// The wall-opening mode's menu entry (OpenWindowMode) carries its check mark.
    virtual bool wallOpeningMode() const { return false; }
    /// MainWindow.PaletteType: 1 colours, 2 textures, others 0.
    virtual int paletteType() const { return 0; }

    // ---- the pointer over the drawing area
    /// The arrow pointer (the pointer over a move or resize handle, or off the handles).
    virtual void showArrowPointer() {}
    /// The rotate pointer: the cursor file "bitmap/rotate2.cur" below the program folder.
    virtual void showRotatePointer() {}
    /// The window's default pointer.
    virtual void showDefaultPointer() {}
};

} // namespace sora
