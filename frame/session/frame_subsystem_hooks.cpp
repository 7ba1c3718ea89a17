/*
 * Passes the calls of the program's start-up and document steps on to the sessions of the main
 * window. Most methods test one pointer (drawing area, wizards, documents, lifecycle or tool-bar
 * sync) and then call the matching method of the session behind it. Without that session a command
 * does nothing and a query gives a neutral value, the current state or the base class's answer.
 * The walk-through needs a further test, because a drawing area can exist without one.
 */
#include "frame_subsystem_hooks.h"

#include "frame/session/walk_session.h"
#include "views/walk_methods.h"
#include "views/walk_path_player.h"
#include "core/documents/document_commands.h"
#include "core/start/program_context.h"
#include "core/lifecycle/recent_files.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/session/main_window.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/navigation_session.h"
#include "frame/session/colours_session.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/origin_session.h"
#include "frame/session/palette_placement.h"
#include "frame/session/palette_session.h"
#include "frame/session/shape_dialogs_session.h"
#include "frame/session/views_session.h"
#include "frame/session/wizards_session.h"
#include "output/wizard_run.h"
#include "frame/session/pane_menus_session.h"
#include "frame/layout/main_window_layout.h"
#include "frame/menus/menu_shortcut_texts.h"
#include "frame/panels/start_up_pictures.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/clipboard.h"
#include "panes/selection.h"
#include "parts/layers.h"
#include "parts/level_switches.h"
#include "panes/mouse_dispatch.h"
#include "parts/tree_service.h"
#include "views/walk_through.h"

namespace sora {

// Only the window and the context are bound here. The sessions are not passed in, which is why the
// methods below test their pointer at each call instead of relying on it.
FrameSubsystemHooks::FrameSubsystemHooks(MainWindow &window, ProgramContext &context)
    : m_window(window)
    , m_c(context)
{
}

void FrameSubsystemHooks::LoadRecentFilesMenu()
{
    // The flag g_PrevAbend of the start environment is handed on, so it must have its value before
    // this call.
    if (m_lifecycle)
        m_lifecycle->recentFiles().LoadRecentFilesMenu(m_c.startEnvironment.g_PrevAbend);
}

// A static call: it needs no lifecycle object and works even while m_lifecycle is null, unlike the
// loading above.
void FrameSubsystemHooks::AddRecentFile(int index, const QString &path) { RecentFiles::AddRecentFile(index, path); }

// Dresses the panels with their pictures, builds the tool bars and then places the controls. Only
// the texture combos need the drawing area; the rest runs without it.
void FrameSubsystemHooks::Mai_InitToolBars()
{
    const AssetLocator assets;
    // Loaded once and shared by the three panels dressed below.
    const PanelPictures pictures = LoadPanelPictures(assets);
    DressNavigationPanel(m_window.navigationPanel(), pictures);
    DressFloorTab(m_window.floorTab(), pictures, assets);
    DressPalettePanel(m_window.palettePanel(), pictures, assets);
    m_window.toolBars().Mai_InitToolBars();
    ApplyControlPlacements(m_window, assets);
    // The palette belongs to the drawing area, so without one the combos are left unbuilt while
    // the tool bars are still completed.
    if (m_area)
        m_area->palette().Pal_BuildTexCombos();
    // The button shows the mode the start-up read, not only mode 0's pictures.
    m_window.toolBars().SetPartsDispModeToolImages(m_c.environment.g_PartsDispMode);
}

void FrameSubsystemHooks::Mai_InitPopupEntries()
{
    if (m_area)
        m_area->paneMenus().Mai_InitPopupEntries();
}

void FrameSubsystemHooks::Pal_ReadSettings()
{
    if (m_area)
        m_area->palettePlacement().Pal_ReadSettings();
}

void FrameSubsystemHooks::Pal_LoadTabs(int kind)
{
    if (m_area)
        m_area->palette().Pal_LoadTabs(kind);
}

void FrameSubsystemHooks::Pal_SelectKind(int kind)
{
    if (m_area)
        m_area->palette().Pal_SelectKind(kind);
}

void FrameSubsystemHooks::Mai_UpdatePalette()
{
    if (m_area)
        m_area->palette().Mai_UpdatePalette();
}

void FrameSubsystemHooks::Qvc_ColorInit(const std::vector<int> &addedColours)
{
    if (m_area)
        m_area->colours().Qvc_ColorInit(addedColours);
}

void FrameSubsystemHooks::Col_FillColorList()
{
    if (m_area)
        m_area->colours().Col_FillColorList();
}

void FrameSubsystemHooks::Pal_RestorePaletteType()
{
    if (m_area)
        m_area->palette().Pal_RestorePaletteType();
}

void FrameSubsystemHooks::ReadNavigatorData()
{
    if (m_area)
        m_area->navigation().ReadNavigatorData();
}

void FrameSubsystemHooks::Navi_Execute(int index, bool playSound)
{
    // The steps object of the navigation session runs the entry; playSound is passed through
    // unchanged.
    if (m_area)
        m_area->navigation().steps().Navi_Execute(index, playSound);
}

void FrameSubsystemHooks::ClearUnloadedTextures()
{
    // Depends on the documents and not on the drawing area, so it can work while the area's
    // methods still do nothing.
    if (m_documents)
        m_documents->open().ClearUnloadedTextures();
}

void FrameSubsystemHooks::SetTilePanelVisible(bool visible)
{
    if (m_area)
        m_area->palette().tileSlider().SetTilePanelVisible(visible);
}

void FrameSubsystemHooks::Tex_InitTileLabel()
{
    if (m_area)
        m_area->palette().tileSlider().Tex_InitTileLabel();
}

void FrameSubsystemHooks::SetTileSliderEnabled(bool enabled)
{
    if (m_area)
        m_area->palette().tileSlider().SetTileSliderEnabled(enabled);
}

void FrameSubsystemHooks::Mdl_InitCreate()
{
    if (m_area)
        m_area->creationSettings().Mdl_InitCreate();
}

// The layout belongs to the window itself, so this call and the query below need no session test.
void FrameSubsystemHooks::ToggleNavigationPanel() { m_window.frameLayout().ToggleNavigationPanel(); }

bool FrameSubsystemHooks::navigationPanelShown() const { return m_window.frameLayout().navigationPanelShown(); }

void FrameSubsystemHooks::ShowEditMenus(bool show)
{
    // Uses this object's own sync pointer, which can be null.
    if (m_sync)
        m_sync->ShowEditMenus(show);
}

void FrameSubsystemHooks::resetPaneDragState()
{
    // The drag state is kept by the area's mouse dispatch; putting it back to idle there ends the
    // drag for the panes.
    if (m_area)
        m_area->mouse().state().backToIdle();
}

void FrameSubsystemHooks::resetClipboardState()
{
    if (m_area)
        m_area->clipboard().resetClipboardState();
}

void FrameSubsystemHooks::Prt_Deselect()
{
    if (m_area)
        m_area->selection().Prt_Deselect();
}

void FrameSubsystemHooks::SetPartHandleControl(int part)
{
    if (m_area)
        m_area->partSwitches().SetPartHandleControl(part);
}

// Without a drawing area there is no tree, and the parts window counts as not shown.
bool FrameSubsystemHooks::partsWindowShown() const { return m_area && m_area->tree().shown(); }

void FrameSubsystemHooks::Lev_FormInit()
{
    // The tree service's initialisation goes by another name than this hook; the two are the same
    // step.
    if (m_area)
        m_area->tree().Qvb_FormInit();
}

void FrameSubsystemHooks::Lev_RefreshTree()
{
    if (m_area)
        m_area->tree().Lev_RefreshTree();
}

void FrameSubsystemHooks::Lev_RebuildTreeAtLevel(int level)
{
    if (m_area)
        m_area->tree().Lev_RebuildTreeAtLevel(level);
}

void FrameSubsystemHooks::Lev_RefreshPartsIcons(int level, int part)
{
    if (m_area)
        m_area->tree().Lev_RefreshPartsIcons(level, part);
}

// The sora:: prefix is needed: inside the class the plain name finds this method, which takes no
// argument, and hides the free function of the same name.
void FrameSubsystemHooks::AppendMenuShortcutTexts() { sora::AppendMenuShortcutTexts(m_window.commands()); }

void FrameSubsystemHooks::ClearFloorTabs()
{
    if (m_area)
        m_area->layers().partsLayers().ClearFloorTabs();
}

void FrameSubsystemHooks::FillPartsLayerCombo()
{
    if (m_area)
        m_area->layers().partsLayers().FillPartsLayerCombo();
}

// Without a drawing area the mode is not stored by this call, although partsLayerMode() below
// still answers from the working state.
void FrameSubsystemHooks::SetPartsLayerMode(int mode)
{
    if (m_area)
        m_area->layers().partsLayers().SetPartsLayerMode(mode);
}

void FrameSubsystemHooks::SelectPartsLayer(int part)
{
    if (m_area)
        m_area->layers().partsLayers().SelectPartsLayer(part);
}

void FrameSubsystemHooks::SelectAllocationLayer(int part)
{
    if (m_area)
        m_area->layers().partsLayers().SelectAllocationLayer(part);
}

// Read from the working state and not from the layers session, so the answer does not depend on
// the drawing area.
int FrameSubsystemHooks::partsLayerMode() const { return m_c.state.g_PartsLayerMode; }

int FrameSubsystemHooks::Mdl_GetTargetParts() const
{
    // Without the layers session the current level stands in as the target.
    return m_area ? m_area->layers().partsLayers().Mdl_GetTargetParts() : m_c.state.g_CurrentLevel;
}

void FrameSubsystemHooks::Mdl_SetDefaultDialogPos()
{
    if (m_area)
        m_area->shapeDialogs().opener().position().Mdl_SetDefaultDialogPos();
}

std::array<float, 3> FrameSubsystemHooks::g_AllocateBasePoint() const
{
    // Without an origin session to ask, the base class's default point is the answer.
    if (!m_area)
        return SubsystemHooks::g_AllocateBasePoint();
    const Vector3 &point = m_area->origin().placementBase().basePoint;
    // The coordinates are copied out, so a later move of the base point does not change an array
    // already handed over.
    return {point.x, point.y, point.z};
}

void FrameSubsystemHooks::Mai_ViewPointToMenu()
{
    if (m_area)
        m_area->viewsSession().Mai_ViewPointToMenu();
}

void FrameSubsystemHooks::forgetWalkPathChoice()
{
    // The choice is kept by the path player, so it is cleared there.
    if (m_area)
        m_area->walk().player().forgetChoice();
}

void FrameSubsystemHooks::Viw_FillViewList()
{
    if (m_area)
        m_area->viewsSession().Viw_FillViewList();
}

void FrameSubsystemHooks::Mai_FixedViewChange(int preset)
{
    if (m_area)
        m_area->viewsSession().Mai_FixedViewChange(preset);
}

void FrameSubsystemHooks::Viw_CancelTwoPointMode()
{
    // This one is answered by the drawing area session itself and not by one of its parts.
    if (m_area)
        m_area->Viw_CancelTwoPointMode();
}

void FrameSubsystemHooks::InitWizardMenuFlags()
{
    if (m_wizards)
        m_wizards->registry().InitWizardMenuFlags();
}

void FrameSubsystemHooks::Mai_InitPlugInMenu()
{
    if (m_wizards)
        m_wizards->Mai_InitPlugInMenu();
}

void FrameSubsystemHooks::forgetWizardAndPlugInLists()
{
    // The lists of wizards and plug-ins are kept together in the registry, and this one call
    // forgets both.
    if (m_wizards)
        m_wizards->registry().forgetLists();
}

CommandLine FrameSubsystemHooks::ReadExchangeInfo()
{
    // Without the wizards an empty command line is returned, with the values a default CommandLine
    // has.
    return m_wizards ? m_wizards->readExchangeInfo() : CommandLine{};
}

void FrameSubsystemHooks::ReadWizardExchangeInfo()
{
    if (m_wizards)
        m_wizards->exchange().ReadWizardExchangeInfo();
}

// This and the four queries below read the exchange data of the wizards. Without the wizards the
// numbers are 0 and the texts empty, so a caller cannot tell a missing session from one whose
// values are 0 or empty.
int FrameSubsystemHooks::wizardId() const { return m_wizards ? m_wizards->exchange().g_WizardID : 0; }

int FrameSubsystemHooks::hideWorkMenu() const { return m_wizards ? m_wizards->exchange().g_HideWorkMenu : 0; }

QString FrameSubsystemHooks::wizardScriptFile() const
{
    return m_wizards ? m_wizards->exchange().g_WizardScriptFile : QString();
}

int FrameSubsystemHooks::wizardEditMode() const { return m_wizards ? m_wizards->exchange().g_WizardEditMode : 0; }

QString FrameSubsystemHooks::preserveFileName() const
{
    return m_wizards ? m_wizards->exchange().g_PreserveFileName : QString();
}

namespace {

/// Runs the walk session's hook `member` when the walk-through is there and connected it.
template <class Member, class... Args>
void callWalk(DrawingAreaSession *area, Member member, Args &&...args)
{
    // hasWalk() has to be asked before walk() is used below.
    if (!area || !area->hasWalk())
        return;
    // Bound by reference, so the session's own callable is run and not a copy of it.
    auto &hook = area->walk().subsystemHooks().*member;
    // Calling an empty std::function throws, hence the test.
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

void FrameSubsystemHooks::Mai_SetWalkMethodChecks() { callWalk(m_area, &WalkSubsystemHooks::Mai_SetWalkMethodChecks); }
void FrameSubsystemHooks::SetStepThreshold(float threshold)
{
    // Goes directly to the walk methods object instead of through a connected hook, so the
    // threshold is set even if the session connected none.
    if (m_area && m_area->hasWalk())
        m_area->walk().methods().SetStepThreshold(threshold);
}
void FrameSubsystemHooks::setWalkingSpeed(int speed) { callWalk(m_area, &WalkSubsystemHooks::setWalkingSpeed, speed); }
void FrameSubsystemHooks::Mai_ReadJoystickSettings() { callWalk(m_area, &WalkSubsystemHooks::Mai_ReadJoystickSettings); }
void FrameSubsystemHooks::SyncCustomWalkParams() { callWalk(m_area, &WalkSubsystemHooks::SyncCustomWalkParams); }
void FrameSubsystemHooks::Mai_InitWalkPalette() { callWalk(m_area, &WalkSubsystemHooks::Mai_InitWalkPalette); }
void FrameSubsystemHooks::WalkThrough_Click()
{
    // Also direct: the walk mode object handles the click, and only the area and its walk-through
    // are needed.
    if (m_area && m_area->hasWalk())
        m_area->walk().mode().WalkThrough_Click();
}
void FrameSubsystemHooks::selectAutoPlayEntry(int index)
{
    callWalk(m_area, &WalkSubsystemHooks::selectAutoPlayEntry, index);
}

void FrameSubsystemHooks::Mai_AdoptWizardScript()
{
    if (m_wizards)
        m_wizards->Mai_AdoptWizardScript();
}

bool FrameSubsystemHooks::Mai_CheckWizardParts()
{
    // Without the wizards the base class decides the answer, not a fixed value here.
    return m_wizards ? m_wizards->Mai_CheckWizardParts() : SubsystemHooks::Mai_CheckWizardParts();
}

void FrameSubsystemHooks::Mai_ExeWizard2(int wizardId, int renewal)
{
    if (m_wizards)
        m_wizards->Mai_ExeWizard2(wizardId, renewal);
}

bool FrameSubsystemHooks::wizardRunning() const
{
    // Three conditions in this order: the wizards exist, they have a run object, and that run is
    // in progress. The order keeps a null run from being used.
    return m_wizards && m_wizards->run() && m_wizards->run()->running();
}

void FrameSubsystemHooks::Mai_SetVuzireMenuEnabled(bool enabled)
{
    if (m_wizards)
        m_wizards->Mai_SetVuzireMenuEnabled(enabled);
}

} // namespace sora
