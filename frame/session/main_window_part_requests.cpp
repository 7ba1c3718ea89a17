/*
 * Forwards part-related requests to the objects that carry them out, reached from the drawing area
 * through its wall fit, clipboard, layers, level, tree and other sessions. No owner is cached: a
 * forwarded call tests the area pointer given to setDrawingArea and then looks its owner up
 * afresh. Without an area the void requests return silently, while the queries give a fixed answer
 * or one read from the working state. Part dialogs, pane menus and walk can be absent even while
 * the area exists, so their has... test must come before the accessor.
 */
#include "frame/session/main_window_part_requests.h"

#include "actions/clicked_objects.h"
#include "core/start/program_context.h"
#include "frame/menus/display_switches.h"
#include "frame/panels/tab_strip.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/origin_session.h"
#include "frame/session/pane_menus_session.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/shape_creation_session.h"
#include "frame/session/wall_fit_session.h"
#include "frame/session/walk_session.h"
#include "panes/clipboard.h"
#include "panes/drag_edit_dialog_refresh.h"
#include "panes/drop_placement.h"
#include "panes/mouse_dispatch.h"
#include "panes/selection_shape_lock.h"
#include "parts/layers.h"
#include "parts/level.h"
#include "parts/level_switches.h"
#include "parts/tree_service.h"
#include "shapes/creation_controller.h"

namespace sora {

// Takes the same path, wallFit().fit(), as Prt_FitWalls, Prt_RestoreFittedWalls and clearWallList;
// a change to how that object is reached has to be made in all four.
void MainWindowPartRequests::Prt_CollectWallsAtPart(int part)
{
    if (m_area)
        m_area->wallFit().fit().Prt_CollectWallsAtPart(part);
}

// The three vectors are passed by reference, so the fit can change the caller's values. Without a
// drawing area the result is false and they stay as the caller set them.
bool MainWindowPartRequests::Prt_FitWalls(Vector3 &position, Vector3 &rotation, Vector3 &size)
{
    return m_area && m_area->wallFit().fit().Prt_FitWalls(position, rotation, size);
}

void MainWindowPartRequests::Prt_RestoreFittedWalls()
{
    if (m_area)
        m_area->wallFit().fit().Prt_RestoreFittedWalls();
}

void MainWindowPartRequests::clearWallList()
{
    if (m_area)
        m_area->wallFit().fit().clearWallList();
}

void MainWindowPartRequests::SetPartHandleControl(int part)
{
    if (m_area)
        m_area->partSwitches().SetPartHandleControl(part);
}

// The four paste-shift requests go to the one pasteShift() of the area's clipboard; this class
// keeps no shift of its own between them.
void MainWindowPartRequests::Prt_UpdatePasteShift()
{
    if (m_area)
        m_area->clipboard().pasteShift().Prt_UpdatePasteShift();
}

void MainWindowPartRequests::Prt_StartPasteShift(int part, int model, int shape)
{
    if (m_area)
        m_area->clipboard().pasteShift().Prt_StartPasteShift(part, model, shape);
}

void MainWindowPartRequests::Prt_ApplyPasteShift()
{
    if (m_area)
        m_area->clipboard().pasteShift().Prt_ApplyPasteShift();
}

void MainWindowPartRequests::Prt_PrepareCutPaste()
{
    if (m_area)
        m_area->clipboard().pasteShift().Prt_PrepareCutPaste();
}

void MainWindowPartRequests::Prt_RefreshEditDialog()
{
    if (m_area)
        m_area->editDialogRefresh().Prt_RefreshEditDialog();
}

bool MainWindowPartRequests::isPartLocked() const
{
    // The switch answers with an int, so anything other than 0 counts as locked; with no area the
    // part counts as unlocked.
    return m_area && m_area->partSwitches().Prt_IsPartLocked() != 0;
}

// Decided from the working state alone, so unlike isPartLocked it gives a real answer before the
// drawing area exists.
bool MainWindowPartRequests::isShapeLocked() const { return Mdl_IsShapeLocked(m_c.state); }

bool MainWindowPartRequests::placementEditorOpen() const
{
    // The order of the three tests matters: hasPartDialogs needs an area, and partDialogs is
    // reached only once hasPartDialogs has said yes.
    return m_area && m_area->hasPartDialogs() && m_area->partDialogs().placementEditorOpen();
}

int MainWindowPartRequests::Mdl_GetTargetParts() const
{
    // With no layers to ask, the current level stands in as the target, so callers get the level
    // held in the working state and not an error value such as -1.
    return m_area ? m_area->layers().partsLayers().Mdl_GetTargetParts() : m_c.state.g_CurrentLevel;
}

void MainWindowPartRequests::Mai_DispSelectLevel(int level, bool draw)
{
    if (m_area)
        m_area->level().Mai_DispSelectLevel(level, draw);
}

void MainWindowPartRequests::MoveUpMenu_Click(int index)
{
    if (m_area)
        m_area->level().MoveUpMenu_Click(index);
}

int MainWindowPartRequests::partsLayerMode() const { return m_c.state.g_PartsLayerMode; }

int MainWindowPartRequests::allocationComboPart() const
{
    // -1 is the answer while there is no area; callers must test for it before using the result as
    // a part index.
    return m_area ? m_area->layers().partsLayers().allocationComboPart() : -1;
}

void MainWindowPartRequests::FillPartsLayerCombo()
{
    if (m_area)
        m_area->layers().partsLayers().FillPartsLayerCombo();
}

void MainWindowPartRequests::SelectPartsLayer(int part)
{
    if (m_area)
        m_area->layers().partsLayers().SelectPartsLayer(part);
}

void MainWindowPartRequests::SelectAllocationLayer(int part)
{
    if (m_area)
        m_area->layers().partsLayers().SelectAllocationLayer(part);
}

void MainWindowPartRequests::SelectLayerFromEnd(int tab)
{
    if (m_area)
        m_area->layers().partsLayers().SelectLayerFromEnd(tab);
}

void MainWindowPartRequests::RenamePartsLayerEntry(int part)
{
    if (m_area)
        m_area->layers().partsLayers().RenamePartsLayerEntry(part);
}

void MainWindowPartRequests::FloorTabOfPart(const QString &caption, bool select)
{
    if (m_area)
        m_area->layers().partsLayers().FloorTabOfPart(caption, select);
}

void MainWindowPartRequests::EnableFloorTabs(bool enabled)
{
    // Goes straight to the tab widget of the area's window and sets its enabled state, whereas
    // SuspendFloorTabs and ResumeFloorTabs go through the parts layers.
    if (m_area)
        m_area->window().floorTab().setEnabled(enabled);
}

void MainWindowPartRequests::SuspendFloorTabs()
{
    if (m_area)
        m_area->layers().partsLayers().SuspendFloorTabs();
}

void MainWindowPartRequests::ResumeFloorTabs()
{
    if (m_area)
        m_area->layers().partsLayers().ResumeFloorTabs();
}

void MainWindowPartRequests::PartsDispModeSelect_Click(int mode)
{
    // The pane menus can be missing while the area is there, so both are tested; a mode chosen
    // before then is dropped, not remembered.
    if (m_area && m_area->hasPaneMenus())
        m_area->paneMenus().displaySwitches().PartsDispModeSelect_Click(mode);
}

// Brings the parts layer combo back in line with the working state: it is filled anew and then set
// to the current level.
void MainWindowPartRequests::refreshLayerLists()
{
    if (!m_area)
        return;
    PartsLayers &layers = m_area->layers().partsLayers();
    // Filling comes first so that the selection is made among the new entries; the other way
    // round, the refill could undo it.
    layers.FillPartsLayerCombo();
    layers.SelectPartsLayer(m_c.state.g_CurrentLevel);
}

// This and the requests down to Lev_UndoDelete share the area's tree service, cut and paste
// included. Its results are not passed back, so a caller cannot tell from here whether anything
// was done.
void MainWindowPartRequests::Lev_RefreshPartsIcons(int level, int part)
{
    if (m_area)
        m_area->tree().Lev_RefreshPartsIcons(level, part);
}

void MainWindowPartRequests::Lev_RebuildTreeAtLevel(int level)
{
    if (m_area)
        m_area->tree().Lev_RebuildTreeAtLevel(level);
}

void MainWindowPartRequests::Lev_AddChildPartsNode(int parent, int child, const QString &name)
{
    if (m_area)
        m_area->tree().Lev_AddChildPartsNode(parent, child, name);
}

void MainWindowPartRequests::Lev_UpdateMenuState(int shapeFlag)
{
    if (m_area)
        m_area->tree().Lev_UpdateMenuState(shapeFlag);
}

void MainWindowPartRequests::Lev_RefreshSelectedGroupShapes()
{
    if (m_area)
        m_area->tree().Lev_RefreshSelectedGroupShapes();
}

void MainWindowPartRequests::Lev_RemovePartsNode()
{
    if (m_area)
        m_area->tree().Lev_RemovePartsNode();
}

void MainWindowPartRequests::Lev_RefreshCurrentModelNodes()
{
    if (m_area)
        m_area->tree().Lev_RefreshCurrentModelNodes();
}

void MainWindowPartRequests::Lev_RefreshTree()
{
    if (m_area)
        m_area->tree().Lev_RefreshTree();
}

void MainWindowPartRequests::Qvb_Cut()
{
    if (m_area)
        m_area->tree().Qvb_Cut();
}

void MainWindowPartRequests::Qvb_Paste()
{
    if (m_area)
        m_area->tree().Qvb_Paste();
}

void MainWindowPartRequests::Lev_UndoDelete()
{
    if (m_area)
        m_area->tree().Lev_UndoDelete();
}

// Without an area a value-initialised PlacementBase is returned, which the caller cannot tell
// apart from a real base holding the same values.
PlacementBase MainWindowPartRequests::placementBase() const
{
    return m_area ? m_area->origin().placementBase() : PlacementBase{};
}

void MainWindowPartRequests::Mai_CancelModelCreate(int doSelectOff)
{
    if (m_area)
        m_area->shapeCreation().controller().Mai_CancelModelCreate(doSelectOff);
}

// The flag handed on is true only when WalkClickShift is exactly 1; 0 or any other value gives
// false. It is read from the mouse state at the time of this call, so that state must still
// describe the click being handled.
void MainWindowPartRequests::ActivateClickedObject()
{
    // Shift held at the click keeps the camera where it is.
    if (m_area && m_area->hasWalk())
        m_area->walk().clicks().ActivateClickedObject(m_area->mouse().state().WalkClickShift == 1);
}

} // namespace sora
