/*
 * Moves the editing level through the hierarchy and locks or unlocks the selection. A new level is
 * first put to the engine, and the level in the working state changes only once the engine agrees.
 * The selection, the allocation layer, the layer lists, the views and the status texts then
 * follow. The working state belongs to the shared context and can change during a hook call, so
 * values needed afterwards are kept in locals.
 */
#include "level.h"

#include "level_hooks.h"
#include "level_switches.h"

#include "panes/selection.h"
#include "panes/selection_shape_lock.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "qvi.h"

namespace sora {

namespace {

constexpr int kMoveToTop = 1;
constexpr int kStateNoSelection = 1;
constexpr int kStatePartSelected = 2;

} // namespace

EditingLevel::EditingLevel(ProgramContext &context, MainWindowHooks &window, Selection &selection,
                           const PartSwitches &switches, LevelHooks &hooks)
    : m_context(context), m_window(window), m_selection(selection), m_switches(switches), m_hooks(hooks)
{
}

WorkingState &EditingLevel::state() const { return m_context.state; }

void FitViewsToLevel()
{
    // Takes no level of its own, so the engine must already be at the new one when this runs.
    Qvi_ViewInitialize();
    Qvi_ViewWholeOrthogonal(1);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
}

bool EditingLevel::Mai_DispSelectLevel(int level, bool drawflag)
{
    WorkingState &s = state();
    // A level the engine refuses leaves everything as it was: the level the
    // program edits must be the one the engine picks and places in.
    if (Qvi_SetCurrentParts(level) != 0)
        return false;
    m_hooks.requestPointerReset();
    s.g_CurrentLevel = level;
    s.g_AllocateLayer = level;
    Qvi_SetAllocateLayer(level);
    m_selection.Prt_Deselect();
    FitViewsToLevel();
    // A floor tab being selected or a switched-off redraw setting leaves the panes undrawn here;
    // MoveDownMenu_Click therefore redraws them itself.
    if (drawflag && !m_hooks.floorTabSetting() && s.g_LoadPartsLayer_Redraw != 0)
        m_window.RefreshPanes();
    m_window.Mai_PrintGridInterval();
    m_window.Mai_PrintBaseSize();
    m_window.SetProgramState(kStateNoSelection);
    if (m_hooks.partsWindowShown())
        m_hooks.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    m_hooks.resetFixedViewList();
    return true;
}

void EditingLevel::MoveDownMenu_Click()
{
    WorkingState &s = state();
    m_hooks.requestPointerReset();
    m_window.ShowCommandHelp(QStringLiteral("MoveDown"));
    if (s.g_SelectedParts < 0)
        return;
    if (!Mai_DispSelectLevel(s.g_SelectedParts, true))
        return;
    // The selection has been ended by now, so the part is read from g_CurrentLevel.
    m_hooks.SelectPartsLayer(s.g_CurrentLevel);
    m_window.RefreshPanes();
}

void EditingLevel::MoveUpMenu_Click(int index)
{
    WorkingState &s = state();
    m_hooks.requestPointerReset();
    m_window.ShowCommandHelp(index == kMoveToTop ? QStringLiteral("MoveTop") : QStringLiteral("MoveUp"));
    const int former = s.g_CurrentLevel;
    // With part 5 inside part 3, a step up from 5 makes 3 the level and selects 5. A negative
    // parent ends the command with only the pointer reset and the help text shown.
    const int level = index == kMoveToTop ? 0 : Qvi_GetParentPartsIndex(former);
    if (level < 0 || Qvi_SetCurrentParts(level) != 0)
        return;

    m_selection.Prt_Deselect();
    const bool floorMode = m_hooks.partsLayerMode() == 1;
    if (index == kMoveToTop) {
        s.g_CurrentLevel = 0;
        if (floorMode) {
            // SelectAllocationLayer does not write the allocation layer, so state and engine are
            // set here; SelectPartsLayer does it itself.
            s.g_AllocateLayer = 0;
            Qvi_SetAllocateLayer(0);
            m_hooks.SelectAllocationLayer(0);
        } else {
            m_hooks.SelectPartsLayer(0);
        }
    } else {
        // The level left becomes the selection.
        s.g_SelectedParts = former;
        Qvi_SelectParts(former);
        m_switches.SetPartHandleControl(former);
        s.g_CurrentLevel = level;
        if (floorMode) {
            s.g_AllocateLayer = level;
            Qvi_SetAllocateLayer(level);
            m_hooks.SelectAllocationLayer(level);
        } else {
            // Choosing the layer may change the selection; the level left is
            // selected again afterwards (a full part index, however large).
            const int remembered = s.g_SelectedParts;
            m_hooks.SelectPartsLayer(level);
            // In the step from 5 up to 3, SelectPartsLayer(3) can store 3 as the selected part; 5,
            // the level left, has to be the selection again in both state and engine.
            s.g_SelectedParts = remembered;
            Qvi_SelectParts(remembered);
            m_switches.SetPartHandleControl(remembered);
        }
    }
    FitViewsToLevel();
    m_window.RefreshPanes();
    m_window.Mai_PrintGridInterval();
    m_window.Mai_PrintBaseSize();
    m_window.SetProgramState(index == kMoveToTop ? kStateNoSelection : kStatePartSelected);
    if (m_hooks.partsWindowShown())
        m_hooks.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
}

void EditingLevel::PartsLevelViewMenu_Click()
{
    m_window.ShowCommandHelp(QStringLiteral("PartsLevelView"));
    m_hooks.showPartsWindow();
    m_window.SetProgramState(m_context.g_ProgramState);
}

void EditingLevel::LockMenu_Click()
{
    WorkingState &s = state();
    // A shape counts only when both its model and its shape index are set, and it then goes before
    // a selected part.
    const bool shapeSelected = s.g_SelectedModel != -1 && s.g_SelectedShape != -1;
    if (!shapeSelected && s.g_SelectedParts == -1)
        return;
    // The selection's own state decides, not the menu's check mark: the
    // shortcut reaches this command without the Edit menu having opened, so
    // the mark may still show an earlier selection.
    const bool locked = shapeSelected ? Mdl_IsShapeLocked(s) : m_switches.Prt_IsPartLocked() != 0;
    const int lock = locked ? 0 : 1;
    if (shapeSelected)
        Mdl_SetShapeLock(s, lock);
    else
        m_switches.Prt_SetPartLock(lock);
    m_window.setMenuChecked(QStringLiteral("LockMenu"), lock == 1);
    s.g_DocumentModified = 1;
    m_window.RefreshPanes();
}

} // namespace sora
