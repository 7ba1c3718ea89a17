#pragma once
// What the editing-level commands ask of the window and of the layer lists,
// the floor tabs and the hierarchy window beyond MainWindowHooks. The lead
// wires each member to its owner; every default does nothing and answers
// false or 0.

namespace sora {

class LevelHooks {
public:
    virtual ~LevelHooks() = default;

    /// g_PointerResetPending = True: the next program-state switch puts the
    /// default pointer back.
    virtual void requestPointerReset() {}
    /// g_PartsLayerMode: 0 list mode, 1 floor mode.
    virtual int partsLayerMode() const { return 0; }
    /// g_FloorTabSetting: a floor tab is being selected (a level change then does not redraw).
    virtual bool floorTabSetting() const { return false; }
    /// SelectPartsLayer: the level's entry of the parts-layer list becomes the
    /// chosen one and the allocation layer (-1 when the level has no entry).
    virtual void SelectPartsLayer(int /*part*/) {}
    /// SelectAllocationLayer: the part's entry of the allocation list and its floor tab.
    virtual void SelectAllocationLayer(int /*part*/) {}
    /// The main tool bar's fixed-view list (item 23) back to its first entry,
    /// its own change handling off meanwhile.
    virtual void resetFixedViewList() {}
    /// g_PartsWindowShown: the hierarchy window is open.
    virtual bool partsWindowShown() const { return false; }
    /// Lev_RefreshPartsIcons: the tree's part icons and highlight follow the level and selected part.
    virtual void Lev_RefreshPartsIcons(int /*level*/, int /*part*/) {}
    /// Opens the hierarchy window (Lev_WindowForm) modeless, creating it when
    /// needed, with g_PartsWindowShown True.
    virtual void showPartsWindow() {}
};

} // namespace sora
