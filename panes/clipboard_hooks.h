#pragma once
// What the clipboard, delete and undo commands need beyond the main window's
// own services: the parts tree, the layer lists, the panes' selection and the
// owners of the views and of other undo records. The lead wires each; an
// empty one is skipped (a question answers its default).

#include "core/start/program_requests.h"

#include <functional>

namespace sora {

struct ClipboardHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the panes' selection
    /// Selects a shape or part as a click does, without the state switch.
    std::function<void(int model, int shape)> selectShape;
    std::function<void(int part)> selectPart;

    // ---- the editing level and layers
    /// Mai_DispSelectLevel(level, draw).
    std::function<void(int level, bool draw)> Mai_DispSelectLevel;
    /// Mdl_GetTargetParts: the part that receives new objects; unset: the current level.
    std::function<int()> Mdl_GetTargetParts;
    /// g_PartsLayerMode: 1 in floor mode, 0 in list mode (unset: 0).
    std::function<int()> partsLayerMode;
    /// FillPartsLayerCombo: the layer lists follow the hierarchy.
    std::function<void()> FillPartsLayerCombo;
    /// SelectPartsLayer(part), SelectAllocationLayer(part).
    std::function<void(int part)> SelectPartsLayer;
    std::function<void(int part)> SelectAllocationLayer;

    // ---- the parts tree (each does nothing while its window is closed)
    std::function<void(int shapeFlag)> Lev_UpdateMenuState;
    std::function<void()> Lev_RefreshSelectedGroupShapes;
    std::function<void()> Lev_RemovePartsNode;
    std::function<void()> Lev_RefreshCurrentModelNodes;
    std::function<void()> Lev_RefreshTree;
    std::function<void(int level)> Lev_RebuildTreeAtLevel;
    std::function<void(int level, int part)> Lev_RefreshPartsIcons;
    /// The tree window's cut and paste (undo of a tree paste and of a tree
    /// cut) and the undo of a tree delete.
    std::function<void()> Qvb_Cut;
    std::function<void()> Qvb_Paste;
    std::function<void()> Lev_UndoDelete;

    // ---- other owners
    /// SetTileSliderEnabled(false) before the child-part dialog opens.
    std::function<void(bool on)> SetTileSliderEnabled;
    /// Prt_NameForm.createLevel: the dialog that names and makes a child part.
    std::function<void()> createChildPart;
    /// Prt_RestoreFittedWalls: the walls a move fitted get their openings back.
    std::function<void()> Prt_RestoreFittedWalls;
    /// Viw_SetCenterAndUnit: the orthographic centre and scale saved before a view change come back.
    std::function<void()> Viw_SetCenterAndUnit;
    /// ReplacedByPart: the part that replaced another from the palette (undo kind 20), -1 none.
    std::function<int()> replacedByPart;
    /// RedrawViewpointMarkers: the markers of the perspective camera in the plan panes.
    std::function<void()> RedrawViewpointMarkers;
};

} // namespace sora
