#pragma once
// The start-up's calls that the main window frame answers itself; the calls
// into subsystems that are not built yet keep their defaults.

#include "core/start/subsystem_hooks.h"

namespace sora {

class DocumentCommands;
class DocumentLifecycle;
class DrawingAreaSession;
class MainWindow;
class ProgramContext;
class ToolBarSync;
class WizardsSession;

class FrameSubsystemHooks : public SubsystemHooks {
public:
    FrameSubsystemHooks(MainWindow &window, ProgramContext &context);
    /// The recent-files lists live with the document lifecycle.
    void setLifecycle(DocumentLifecycle *lifecycle) { m_lifecycle = lifecycle; }
    /// The editing group of the menus is shown through the tool-bar sync.
    void setToolBarSync(ToolBarSync *sync) { m_sync = sync; }
    /// The selection, the parts tree and the level live with the drawing area.
    void setDrawingArea(DrawingAreaSession *area) { m_area = area; }
    /// The missing-texture question after a load lives with the document commands.
    void setDocuments(DocumentCommands *documents) { m_documents = documents; }
    /// The wizards' menu switches and the hand-over record.
    void setWizards(WizardsSession *wizards) { m_wizards = wizards; }

    /// The start-up dressing of the window: panel pictures, tab strips,
    /// lists, scroll bar, the tool bars, the palettes' control places, and
    /// the display-mode button's pictures for the mode read at start-up.
    void Mai_InitToolBars() override;
    /// The entries of the panes' pop-up menu.
    void Mai_InitPopupEntries() override;
    /// The creation settings, read at start-up and at every document reset.
    void Mdl_InitCreate() override;
    /// The palette panel's tabs of a slot, and the kind it shows.
    void Pal_ReadSettings() override;
    void Pal_LoadTabs(int kind) override;
    void Pal_SelectKind(int kind) override;
    void Mai_UpdatePalette() override;
    void Qvc_ColorInit(const std::vector<int> &addedColours) override;
    void Col_FillColorList() override;
    void Pal_RestorePaletteType() override;
    /// The navigation panel's step file, and a click on one of its buttons.
    void ReadNavigatorData() override;
    void Navi_Execute(int index, bool playSound) override;
    void ClearUnloadedTextures() override;
    /// The texture palette's tile-size slider.
    void SetTilePanelVisible(bool visible) override;
    void Tex_InitTileLabel() override;
    void SetTileSliderEnabled(bool enabled) override;
    void ToggleNavigationPanel() override;
    bool navigationPanelShown() const override;
    void ShowEditMenus(bool show) override;
    void Prt_Deselect() override;
    void resetPaneDragState() override;
    void resetClipboardState() override;
    void SetPartHandleControl(int part) override;
    bool partsWindowShown() const override;
    void Lev_FormInit() override;
    void Lev_RefreshTree() override;
    void Lev_RebuildTreeAtLevel(int level) override;
    void Lev_RefreshPartsIcons(int level, int part) override;
    void AppendMenuShortcutTexts() override;
    void LoadRecentFilesMenu() override;
    void AddRecentFile(int index, const QString &path) override;
    // The floor tabs and layer lists of the drawing area.
    void ClearFloorTabs() override;
    void FillPartsLayerCombo() override;
    void SetPartsLayerMode(int mode) override;
    void SelectPartsLayer(int part) override;
    void SelectAllocationLayer(int part) override;
    int partsLayerMode() const override;
    int Mdl_GetTargetParts() const override;
    /// The shape dialogs' shared place back to its start.
    void Mdl_SetDefaultDialogPos() override;
    std::array<float, 3> g_AllocateBasePoint() const override;
    // The walk-through's start-up calls, answered by the drawing area's walk session.
    void Mai_SetWalkMethodChecks() override;
    void SetStepThreshold(float threshold) override;
    void setWalkingSpeed(int speed) override;
    void Mai_ReadJoystickSettings() override;
    void SyncCustomWalkParams() override;
    void Mai_InitWalkPalette() override;
    void WalkThrough_Click() override;
    void selectAutoPlayEntry(int index) override;
    // The views of the drawing area: the view list, the view menu, the fixed
    // viewpoints and the two-point command.
    void Mai_ViewPointToMenu() override;
    void forgetWalkPathChoice() override;
    void Viw_FillViewList() override;
    void Mai_FixedViewChange(int preset) override;
    void Viw_CancelTwoPointMode() override;
    // The wizards' start-up: the menu switches, the lists read again at next
    // use, the hand-over record and the values it brought.
    void InitWizardMenuFlags() override;
    void Mai_InitPlugInMenu() override;
    void forgetWizardAndPlugInLists() override;
    CommandLine ReadExchangeInfo() override;
    void ReadWizardExchangeInfo() override;
    int wizardId() const override;
    int hideWorkMenu() const override;
    QString wizardScriptFile() const override;
    int wizardEditMode() const override;
    QString preserveFileName() const override;
    // The wizard runs and the floor-plan re-edit entry.
    void Mai_AdoptWizardScript() override;
    bool Mai_CheckWizardParts() override;
    void Mai_ExeWizard2(int wizardId, int renewal) override;
    bool wizardRunning() const override;
    void Mai_SetVuzireMenuEnabled(bool enabled) override;

private:
    MainWindow &m_window;
    ProgramContext &m_c;
    DocumentLifecycle *m_lifecycle = nullptr;
    DocumentCommands *m_documents = nullptr;
    ToolBarSync *m_sync = nullptr;
    DrawingAreaSession *m_area = nullptr;
    WizardsSession *m_wizards = nullptr;
};

} // namespace sora
