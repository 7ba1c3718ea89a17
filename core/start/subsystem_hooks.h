#pragma once
// Procedures of other subsystems that the start-up and the document reset
// call: shape creation, views and walk-through, the parts hierarchy, the
// joystick, the wizard menus. The lead wires each to its subsystem's public
// header; each default does nothing.

#include "core/basics/command_line.h"
#include "core/documents/scene_facts.h"

#include <QString>

#include <array>
#include <vector>

namespace sora {

class SubsystemHooks {
public:
    virtual ~SubsystemHooks() = default;

    // shape creation
    virtual void Mdl_InitCreate() {}
    virtual void Mdl_SetDefaultDialogPos() {}
    // views and walk-through
    virtual void Mai_ViewPointToMenu() {}
    /// The walk path chosen for play-back and its route over the plan panes
    /// belong to the document that goes: a play-back ends, nothing is chosen.
    virtual void forgetWalkPathChoice() {}
    virtual void Viw_FillViewList() {}
    virtual void Mai_SetWalkMethodChecks() {}
    /// The step threshold in centimetres, which the walk gives the engine.
    virtual void SetStepThreshold(float /*threshold*/) {}
    /// WalkingSpeed of the walk-control object.
    virtual void setWalkingSpeed(int /*speed*/) {}
    virtual void Mai_ReadJoystickSettings() {}
    // parts hierarchy
    virtual void ClearFloorTabs() {}
    virtual void FillPartsLayerCombo() {}
    // drawing panes: drag state, press points and the shading and texture
    // modes saved during a drag back to idle; clipboard kind and paste offset to 0
    virtual void resetPaneDragState() {}
    virtual void resetClipboardState() {}
    // wizards and plug-ins: menu flags, and the lists read again at next use
    virtual void InitWizardMenuFlags() {}
    virtual void forgetWizardAndPlugInLists() {}

    // ---- what the main window's load asks of the other subsystems
    // drawing panes
    virtual void Mai_InitPopupEntries() {}
    // views and walk-through
    virtual void SyncCustomWalkParams() {}
    virtual void Mai_InitWalkPalette() {}
    virtual void WalkThrough_Click() {}
    /// Mai_FixedViewChange: the perspective view to fixed preset `preset`
    /// (1 the view saved with the document ... 7 oblique right 45°).
    virtual void Mai_FixedViewChange(int /*preset*/) {}
    /// Selects entry `index` of the auto-play chooser, then unloads it.
    virtual void selectAutoPlayEntry(int /*index*/) {}
    // output and exchange: plug-ins, wizards, hand-over values
    virtual void Mai_InitPlugInMenu() {}
    /// The hand-over command left by a co-operating program (its option and
    /// its file apart); empty when none.
    virtual CommandLine ReadExchangeInfo() { return {}; }
    virtual void ReadWizardExchangeInfo() {}
    virtual void Mai_AdoptWizardScript() {}
    /// Mai_CheckWizardParts: true when the document holds floor-plan wizard
    /// parts. The default only answers, from the document; the wizards'
    /// owner also shows the navigation panel and the floor-plan entry for them.
    virtual bool Mai_CheckWizardParts() { return HasFloorPlanWizardPart(); }
    virtual void Mai_ExeWizard2(int /*wizardId*/, int /*renewal*/) {}
    /// True while a wizard program started by Mai_ExeWizard2 runs: its end
    /// shows the main window again.
    virtual bool wizardRunning() const { return false; }
    virtual int wizardId() const { return 0; }
    virtual int hideWorkMenu() const { return 0; }
    virtual QString wizardScriptFile() const { return {}; }
    virtual int wizardEditMode() const { return 0; }
    virtual QString preserveFileName() const { return {}; }
    // frame: tool bars, navigation panel, edit menus
    virtual void Mai_InitToolBars() {}
    virtual void ToggleNavigationPanel() {}
    virtual bool navigationPanelShown() const { return false; }
    virtual void ShowEditMenus(bool /*show*/) {}
    virtual void AppendMenuShortcutTexts() {}
    // palettes and navigation
    virtual void Pal_ReadSettings() {}
    virtual void ReadNavigatorData() {}
    virtual void Pal_LoadTabs(int /*kind*/) {}
    virtual void SetTilePanelVisible(bool /*visible*/) {}
    virtual void Tex_InitTileLabel() {}
    virtual void Pal_SelectKind(int /*kind*/) {}
    /// Navi_Execute: runs a click on navigation button `index`, with its
    /// sound when `playSound`; (0, false) opens the panel on its first group.
    virtual void Navi_Execute(int /*index*/, bool /*playSound*/) {}
    virtual void SetTileSliderEnabled(bool /*enabled*/) {}
    // documents
    virtual void LoadRecentFilesMenu() {}
    virtual void ClearUnloadedTextures() {}
    // parts hierarchy
    virtual void SetPartsLayerMode(int /*mode*/) {}
    virtual void SelectPartsLayer(int /*part*/) {}

    // ---- what the document commands (open, import, new, save) ask of the other subsystems
    virtual void Prt_Deselect() {} ///< drawing panes: ends the selection (globals to -1, engine deselected)
    virtual void Viw_CancelTwoPointMode() {} ///< views: ends a running two-point view command
    virtual void Pal_RestorePaletteType() {} ///< palette: back to the kind shown before a load or reset
    virtual void Mai_UpdatePalette() {} ///< palette: refresh for the current scene
    /// colours: after a script, the ambient of each colour it made takes the colour's hue
    virtual void Qvc_ColorInit(const std::vector<int> & /*addedColours*/) {}
    virtual void Col_FillColorList() {} ///< colours: the scene colour list built anew from the engine
    virtual void Mai_SetVuzireMenuEnabled(bool /*enabled*/) {} ///< output: the floor-plan re-edit entry
    virtual int partsLayerMode() const { return 0; } ///< parts hierarchy: g_PartsLayerMode (0 or 1)
    virtual bool partsWindowShown() const { return false; } ///< parts hierarchy: g_PartsWindowShown
    virtual void Lev_FormInit() {} ///< parts window: Lev_WindowForm.Qvb_FormInit for a new scene
    virtual void Lev_RefreshTree() {} ///< parts window: merges a part just added into the tree
    virtual void Lev_RebuildTreeAtLevel(int /*level*/) {} ///< parts window: lists the part's children again
    virtual void Lev_RefreshPartsIcons(int /*level*/, int /*part*/) {} ///< parts window: node icons and highlight
    virtual void SelectAllocationLayer(int /*part*/) {} ///< parts hierarchy: allocation combo and floor tab
    virtual void SetPartHandleControl(int /*part*/) {} ///< parts hierarchy: the part's handle switches to the handles
    virtual int Mdl_GetTargetParts() const { return -1; } ///< shape creation: the part receiving new objects; -1: the current level
    virtual void AddRecentFile(int /*index*/, const QString & /*path*/) {} ///< recent files: path to the head of the list
    virtual std::array<float, 3> g_AllocateBasePoint() const { return {0, 0, 0}; } ///< shape creation: placement base point (display unit)
};

} // namespace sora
