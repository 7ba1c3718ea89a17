#pragma once
// Procedures of other subsystems that the start-up and the document reset
// call: shape creation, views and walk-through, the parts hierarchy, the
// joystick, the wizard menus. The lead wires each to its subsystem's public
// header; each default does nothing.

#include <QString>

namespace sora {

class SubsystemHooks {
public:
    virtual ~SubsystemHooks() = default;

    // shape creation
    virtual void Mdl_InitCreate() {}
    virtual void Mdl_SetDefaultDialogPos() {}
    // views and walk-through
    virtual void Mai_ViewPointToMenu() {}
    virtual void Viw_FillViewList() {}
    virtual void Mai_SetWalkMethodChecks() {}
    /// The step threshold the walk gives the engine.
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
    /// Selects entry `index` of the auto-play chooser, then unloads it.
    virtual void selectAutoPlayEntry(int /*index*/) {}
    // output and exchange: plug-ins, wizards, hand-over values
    virtual void Mai_InitPlugInMenu() {}
    /// The hand-over command left by a co-operating program; empty when none.
    virtual QString ReadExchangeInfo() { return {}; }
    virtual void ReadWizardExchangeInfo() {}
    virtual void Mai_AdoptWizardScript() {}
    /// True when the document holds floor-plan wizard parts.
    virtual bool Mai_CheckWizardParts() { return false; }
    virtual void Mai_ExeWizard2(int /*wizardId*/, int /*renewal*/) {}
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
    virtual void SetTileSliderEnabled(bool /*enabled*/) {}
    // documents
    virtual void LoadRecentFilesMenu() {}
    virtual void ClearUnloadedTextures() {}
    // parts hierarchy
    virtual void SetPartsLayerMode(int /*mode*/) {}
    virtual void SelectPartsLayer(int /*part*/) {}
};

} // namespace sora
