#pragma once
// What the other subsystems ask of the parts, their levels and layers, and the walls fitted to them.
// Declared once here; the program's composition implements it and hands it
// to every subsystem through ProgramRequests.

#include "qvi.h"

#include <QString>

namespace sora {

struct PlacementBase; // panes/drop_placement.h

class PartRequests {
public:
    virtual ~PartRequests() = default;

    // ---- the wall-opening fit
    /// Records the walls `part` stands in, for the fit and the restore that follow.
    virtual void Prt_CollectWallsAtPart(int part) = 0;
    /// Fits the openings of the walls around a part at this placement and turns `rotation` along the wall; true when the perspective pane's move plane changed to follow a wall.
    virtual bool Prt_FitWalls(Vector3 &position, Vector3 &rotation, Vector3 &size) = 0;
    /// The walls recorded or fitted get their openings back.
    virtual void Prt_RestoreFittedWalls() = 0;
    /// Empties the list of recorded walls (g_WallListCount = 0).
    virtual void clearWallList() = 0;

    // ---- the selection
    /// The part's stored handle switches become the live handles.
    virtual void SetPartHandleControl(int part) = 0;
    /// The clipboard's next paste follows the selection's new offset.
    virtual void Prt_UpdatePasteShift() = 0;
    /// The object being copied or cut (a part, else shape `shape` of group `model`) becomes the paste reference.
    virtual void Prt_StartPasteShift(int part, int model, int shape) = 0;
    /// The object just pasted goes to the paste reference plus the shift.
    virtual void Prt_ApplyPasteShift() = 0;
    /// The last pasted copy is being cut: the paste reference steps back by the shift.
    virtual void Prt_PrepareCutPaste() = 0;
    /// The open edit dialog shows the offset the selection was given.
    virtual void Prt_RefreshEditDialog() = 0;
    /// Prt_IsPartLocked: the selected part's handles are all locked.
    virtual bool isPartLocked() const = 0;
    /// Mdl_IsShapeLocked: the selected shape's handles are all locked.
    virtual bool isShapeLocked() const = 0;
    /// g_PlacementEditor: the part property dialog is open.
    virtual bool placementEditorOpen() const = 0;

    // ---- the editing level, the floor tabs and the layer lists
    /// The part that receives new objects.
    virtual int Mdl_GetTargetParts() const = 0;
    /// Makes `level` the editing level (and, in floor mode, the allocation layer); `draw` redraws the panes.
    virtual void Mai_DispSelectLevel(int level, bool draw) = 0;
    /// The level menu: `index` 1 to the top level, 2 one level up.
    virtual void MoveUpMenu_Click(int index) = 0;
    /// g_PartsLayerMode: 1 floor tabs, 0 the layer list.
    virtual int partsLayerMode() const = 0;
    /// The part of the entry chosen in the allocation list; -1 when none is chosen.
    virtual int allocationComboPart() const = 0;
    /// Rebuilds the layer lists and the floor tabs after the hierarchy changed.
    virtual void FillPartsLayerCombo() = 0;
    /// The layer lists and floor tabs show `part` (-1: the allocation layer).
    virtual void SelectPartsLayer(int part) = 0;
    /// `part`'s entry of the allocation list and its floor tab are chosen.
    virtual void SelectAllocationLayer(int part) = 0;
    /// Floor mode: the layer of floor tab `tab`; list mode: the whole scene.
    virtual void SelectLayerFromEnd(int tab) = 0;
    /// `part`'s entry in the layer lists shows its new name.
    virtual void RenamePartsLayerEntry(int part) = 0;
    /// FloorTabOfPart (floor mode only): highlights the floor tabs whose caption
    /// matches `caption` (a wildcard pattern) and, with `select`, switches to the best of them.
    virtual void FloorTabOfPart(const QString &caption, bool select) = 0;
    /// The floor tabs take clicks or not.
    virtual void EnableFloorTabs(bool enabled) = 0;
    /// SuspendFloorTabs: the floor tabs and the navigation buttons are disabled
    /// and the layer lists frozen while a property dialog is open;
    /// ResumeFloorTabs: they work again when it goes.
    virtual void SuspendFloorTabs() = 0;
    virtual void ResumeFloorTabs() = 0;
    /// PartsDispModeSelect_Click: how the levels other than the editing level
    /// are shown (the menu's entry `mode`).
    virtual void PartsDispModeSelect_Click(int mode) = 0;
    /// The layer lists follow a changed hierarchy and show the editing level (FillPartsLayerCombo, SelectPartsLayer).
    virtual void refreshLayerLists() = 0;

    // ---- the hierarchy window (each does nothing while it is closed)
    /// The tree's part icons and highlight follow the level and the selected part.
    virtual void Lev_RefreshPartsIcons(int level, int part) = 0;
    /// The children of `level` are listed again.
    virtual void Lev_RebuildTreeAtLevel(int level) = 0;
    /// The node of new part `child` under its `parent`'s node.
    virtual void Lev_AddChildPartsNode(int parent, int child, const QString &name) = 0;
    /// The window's menus follow its selected node; `shapeFlag` 1 after a shape operation.
    virtual void Lev_UpdateMenuState(int shapeFlag) = 0;
    /// The selected group's shape nodes are listed again.
    virtual void Lev_RefreshSelectedGroupShapes() = 0;
    /// The selected part's node goes.
    virtual void Lev_RemovePartsNode() = 0;
    /// The group nodes of the editing level are listed again.
    virtual void Lev_RefreshCurrentModelNodes() = 0;
    /// Parts just added are merged into the tree.
    virtual void Lev_RefreshTree() = 0;
    /// The main window's undo of a paste in the tree.
    virtual void Qvb_Cut() = 0;
    /// The main window's undo of a cut in the tree.
    virtual void Qvb_Paste() = 0;
    /// The main window's undo of a delete in the tree.
    virtual void Lev_UndoDelete() = 0;

    // ---- shape creation and the parts' actions
    /// The placement base new objects are placed by (g_AllocateType, base point, sides).
    virtual PlacementBase placementBase() const = 0;
    /// Leaves an armed shape creation, with its status text; a `doSelectOff` other than 0 also ends the selection.
    virtual void Mai_CancelModelCreate(int doSelectOff) = 0;
    /// The walk-through's click released on a part runs the part's action.
    virtual void ActivateClickedObject() = 0;
};

} // namespace sora
