#pragma once
// The selection: what a press in a pane picks (a handle of the selection, a
// shape of the editing level's own instance group, or the level's child part
// that holds the object hit), the end of a selection, the pointer over the
// handles, the Deselect command, the drop pick and the cycle through the
// objects under the last pick.
//
// The selection state itself is the working state's (g_SelectedParts,
// g_SelectedModel, g_SelectedShape, g_SelectedShapeType, g_HandleKind,
// g_HandleIndex); this object keeps the main window's pick values.
// A part and a shape are never both selected after a click pick; the engine
// shows what is selected (Qvi_SelectParts / Qvi_SelectShape) with the live
// handle switches of the selection.

#include "qvi.h"

namespace sora {

class MainWindowHooks;
class ProgramContext;
class SelectionHooks;
struct WorkingState;

/// The pick modes of a press: ordinary editing, and handles only while a
/// property or placement dialog is open (program states 3 and 5).
inline constexpr float kPickEditing = 2.0f;
inline constexpr float kPickHandlesOnly = 1.0f;

/// Results of a pick (PickHandleOrObject, Mai_PickSelection).
inline constexpr int kPickedObject = 0; ///< an object was hit
inline constexpr int kPickedHandle = 1; ///< a handle of the selection was hit
inline constexpr int kPickedNothing = -1;

/// One object under a pick ray, as the engine reports it.
struct PickHit {
    int part = -1;      ///< the part whose instance group holds the shape hit
    int model = -1;
    int shape = -1;
    int primitive = -1;
    float distance = 0; ///< along the ray, display unit
};

class Selection {
public:
    /// `context` holds the working state and the program state; `window`
    /// switches the program state and redraws; `hooks` reaches the tree, the
    /// pointer and the other owners. None is owned; all outlive this object.
    Selection(ProgramContext &context, MainWindowHooks &window, SelectionHooks &hooks);

    /// Prt_Deselect: ends the selection. The tree's highlight goes; a selected
    /// shape's editing is finished in the engine; the engine shows nothing
    /// selected and the live handle switches are 7, 7, 7; every selection
    /// index and g_HandleKind become -1 and the paste shift 0; a due auto-save
    /// runs; program state 2 or 4 becomes 1 without the state switch.
    void Prt_Deselect();

    /// PickHandleOrObject: the ray pick at pixel (x, y) of `pane`. With a
    /// selection and `mode` above 0 a handle of the selection is tried first
    /// (kPickedHandle, g_HandleKind and g_HandleIndex set); in handles-only
    /// mode a miss of the handles ends there (kPickedNothing, g_HandleKind
    /// -1). Otherwise the objects below the current level are picked:
    /// kPickedObject and `hit` filled, or kPickedNothing; g_HandleKind 0.
    int PickHandleOrObject(int pane, float x, float y, float mode, int shift, PickHit &hit);

    /// Mai_PickSelection: a press at pixel (x, y) of `pane` picks and selects.
    /// `shift` is the mouse event's shift mask (1 Shift, 2 Ctrl, 4 Alt): with
    /// Shift the selection changes without the program-state switch and
    /// without a redraw. A shape of the level's own group (in floor mode also
    /// of the allocation layer's group) becomes the selected shape, any other
    /// hit selects the level's child part that holds it; the selected object
    /// clicked again changes nothing. An empty click in editing mode ends the
    /// selection. While the schedule editor is open nothing is selected.
    /// Returns the pick's result (kPickedHandle starts a handle drag).
    int Mai_PickSelection(int pane, float x, float y, float mode, int shift);

    /// UpdateHandleCursor: the pointer over a pane while no button is held:
    /// the rotate pointer over a rotate handle of the selection (true), the
    /// arrow over other handles and beside them; nothing without a selection.
    bool UpdateHandleCursor(int pane, float x, float y);

    /// DeselectMenu_Click: the Deselect command ("選択解除(&I)").
    void DeselectMenu_Click();

    /// PickDropTarget: the target of a colour or texture dropped at (x, y) of
    /// `pane` for the drop dialog's target level `kind` (0 whole part, 1
    /// element, 2 shape, 3 face). Leaves the target in the selection globals
    /// and PickedElementParts without changing what the engine shows; a drop
    /// on a handle of the selection, or on nothing, finds no target. True
    /// when a target was found.
    bool PickDropTarget(int pane, float x, float y, int kind);

    /// The cycle of the Space key through the objects under the last pick: the
    /// next hit that is not the current selection is selected as a click
    /// would select it. Only with something selected, in program states 1, 2
    /// and 4. True when the selection changed.
    bool SelectNextHit();

    /// Selects a shape as a click does: the engine shows it with its own
    /// handle switches, g_SelectedShapeType follows; `switchState`: program
    /// state 4 and a redraw.
    void selectShape(int model, int shape, int primitive, bool switchState);
    /// Selects a part as a click does: the engine shows it, its handle
    /// switches apply; `switchState`: program state 2 and a redraw.
    void selectPart(int part, bool switchState);

    /// True when a part, or a group and a shape, is selected.
    bool hasSelection() const;

    // ---- the main window's pick values
    int PickedPrimitive = -1;     ///< the picked primitive (face) of the selected shape
    int PickedElementParts = -1;  ///< drop pick: the part below the selected part on the way to the hit, -1 none
    bool NewSelectionPicked = false; ///< set by a pick that made a new selection; the press clears it
    bool RotateCursorShown = false;  ///< the pointer shows the rotate cursor

private:
    WorkingState &state() const;
    /// True when the hit lies in the instance group of the level a click picks in.
    bool isLevelsOwnGroup(int part) const;
    /// The part whose children a click selects: the current level, or in floor
    /// mode the allocation layer when the hit lies below it.
    int climbLevelFor(int part) const;
    /// Selects what `hit` stands for as a click; false when it is the selection already.
    bool selectHit(const PickHit &hit, bool switchState);

    ProgramContext &m_context;
    MainWindowHooks &m_window;
    SelectionHooks &m_hooks;
};

} // namespace sora
