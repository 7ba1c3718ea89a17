/*
 * Declares the part requests as thin overrides whose only changing member is the drawing area
 * pointer. The session that owns the area sets and clears it through setDrawingArea, and the
 * overrides consult it on each forwarded call. A few queries read the program context instead and
 * so work without an area.
 */
#pragma once
// The program's answer to PartRequests: it reaches the owners through the
// drawing area and the main window's services; until the drawing area is
// there (and once it is gone) the requests do nothing.

#include "core/start/part_requests.h"

namespace sora {

// Forward declarations are enough because only references and pointers are held here; the session
// headers are included where the methods are defined.
class DrawingAreaSession;
class MainWindowServices;
class ProgramContext;

class MainWindowPartRequests final : public PartRequests {
public:
    // Both arguments are kept as references, so they must outlive this object. The area starts as
    // null, which makes the object usable before any pane exists.
    MainWindowPartRequests(ProgramContext &context, MainWindowServices &services) : m_c(context), m_services(services) {}
    // The area is not owned. Pass null before it is destroyed, since the overrides check only for
    // null and would follow a stale pointer.
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }

    void Prt_CollectWallsAtPart(int part) override;
    bool Prt_FitWalls(Vector3 &position, Vector3 &rotation, Vector3 &size) override;
    void Prt_RestoreFittedWalls() override;
    void clearWallList() override;

    void SetPartHandleControl(int part) override;
    void Prt_UpdatePasteShift() override;
    void Prt_StartPasteShift(int part, int model, int shape) override;
    void Prt_ApplyPasteShift() override;
    void Prt_PrepareCutPaste() override;
    void Prt_RefreshEditDialog() override;
    bool isPartLocked() const override;
    bool isShapeLocked() const override;
    bool placementEditorOpen() const override;

    // Falls back to the current level of the working state when there is no area.
    int Mdl_GetTargetParts() const override;
    void Mai_DispSelectLevel(int level, bool draw) override;
    void MoveUpMenu_Click(int index) override;
    int partsLayerMode() const override;
    int allocationComboPart() const override;
    void FillPartsLayerCombo() override;
    void SelectPartsLayer(int part) override;
    void SelectAllocationLayer(int part) override;
    void SelectLayerFromEnd(int tab) override;
    void RenamePartsLayerEntry(int part) override;
    void FloorTabOfPart(const QString &caption, bool select) override;
    void EnableFloorTabs(bool enabled) override;
    void SuspendFloorTabs() override;
    void ResumeFloorTabs() override;
    void PartsDispModeSelect_Click(int mode) override;
    void refreshLayerLists() override;

    void Lev_RefreshPartsIcons(int level, int part) override;
    void Lev_RebuildTreeAtLevel(int level) override;
    void Lev_AddChildPartsNode(int parent, int child, const QString &name) override;
    void Lev_UpdateMenuState(int shapeFlag) override;
    void Lev_RefreshSelectedGroupShapes() override;
    void Lev_RemovePartsNode() override;
    void Lev_RefreshCurrentModelNodes() override;
    void Lev_RefreshTree() override;
    void Qvb_Cut() override;
    void Qvb_Paste() override;
    void Lev_UndoDelete() override;

    PlacementBase placementBase() const override;
    void Mai_CancelModelCreate(int doSelectOff) override;
    void ActivateClickedObject() override;

private:
    // Source of the answers that need no drawing area: the shape lock, the parts layer mode and
    // the current level.
    ProgramContext &m_c;
    [[maybe_unused]] MainWindowServices &m_services;
    // Null means no drawing area; new overrides that reach through it need the same test.
    DrawingAreaSession *m_area = nullptr;
};

} // namespace sora
