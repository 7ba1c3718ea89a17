#pragma once
// The layers: the top-level parts whose layer-listing switch is on, offered
// in the parts-layer list, the allocation list and on the floor tabs above
// the panes. Choosing a layer decides where the user works and where new
// objects go.
//
// List mode (g_PartsLayerMode 0): the tabs show the parts-layer list, the
// listed parts under their names and "最上層" for the whole scene; a layer
// becomes the editing level, and so the allocation layer.
// Floor mode (1): the tabs show floors ("　全体　" first, then the allocation
// list from its end); a floor becomes the allocation layer, the part that
// receives new objects, and the editing level goes back to the root.
//
// While a property dialog is open the tabs and lists are suspended: the tabs
// look grey and every rebuild and switch is skipped.

#include "parts/layer_list.h"
#include "parts/layers_hooks.h"

#include <QColor>
#include <QString>

#include <vector>

namespace sora {

/// g_PartsLayerMode while the parts are grouped by floor.
inline constexpr int kFloorMode = 1;

class FloorTabControl;
struct WorkingState;

class PartsLayers {
public:
    /// `state` holds the level, the selection, the allocation layer and the
    /// mode; `tabs` is the floor tab strip. Neither is owned.
    PartsLayers(WorkingState &state, FloorTabControl &tabs, PartsLayersHooks hooks);

    int partsLayerMode() const;
    const LayerList &partsLayerList() const { return m_partsLayers; }
    const LayerList &allocationList() const { return m_allocation; }
    /// The list the main tool bar and the tabs show in the current mode.
    const LayerList &currentList() const;

    /// FillPartsLayerCombo: rebuilds both lists and the tabs after a change
    /// of the hierarchy. The chosen layer stays chosen, with no level change,
    /// while its part is still listed; otherwise the whole scene is taken.
    void FillPartsLayerCombo();
    /// SyncFloorTab: the tabs again from the current list, the tab of `entry` selected and coloured.
    void SyncFloorTab(int entry);
    /// SelectLayerFromCombos: makes `entry` of the current list the layer;
    /// true when the layer or the level changed (a chosen entry whose part
    /// the program does not work in is taken again).
    bool SelectLayerFromCombos(int entry);
    /// SelectLayerFromEnd: floor mode: the layer of floor tab `tab`; list mode: the whole scene.
    void SelectLayerFromEnd(int tab);
    /// The part floor tab `tab` stands for (the whole scene for the first
    /// tab of floor mode); -1 for an unknown tab.
    int partOfFloorTab(int tab) const;
    int floorTabCount() const;
    QString floorTabCaption(int tab) const;
    /// SelectPartsLayer: shows `part` as the chosen layer (floor mode through
    /// SelectAllocationLayer); in list mode it becomes the allocation layer,
    /// or none (-1) when it is not listed.
    void SelectPartsLayer(int part);
    /// SelectAllocationLayer: chooses `part`'s allocation entry and, in floor
    /// mode, its tab; the allocation layer itself is left as it is.
    void SelectAllocationLayer(int part);
    /// ClearFloorTabs: removes every tab.
    void ClearFloorTabs();
    /// EnableFloorTabs: the enabled look with the colours from before, or the grey look.
    void EnableFloorTabs(bool enable);
    /// FloorTabOfPart (floor mode only): highlights the tabs whose caption
    /// matches `caption` (a wildcard pattern) and, with `select`, switches to the best of them.
    void FloorTabOfPart(const QString &caption, bool select);
    /// SuspendFloorTabs / ResumeFloorTabs: around an open property dialog.
    void SuspendFloorTabs();
    void ResumeFloorTabs();
    bool suspended() const { return m_suspended; }
    /// SetPartsLayerMode: switches between list (0) and floor (1) mode; both
    /// lists go back to the whole scene, which becomes the level and the allocation layer.
    void SetPartsLayerMode(int mode);

    /// RenamePartsLayerEntry: the first parts-layer entry of `part` takes the
    /// part's name when it differs; the floor tabs and the allocation list
    /// keep their captions until the next rebuild.
    void RenamePartsLayerEntry(int part);

    /// Mdl_GetTargetParts: the part that receives new objects: in floor mode
    /// the chosen floor's part, otherwise the editing level.
    int Mdl_GetTargetParts() const;
    /// The part of the chosen allocation entry; -1 when none is chosen.
    int allocationComboPart() const;
    /// g_FloorTabSetting: a floor tab is being selected by SelectAllocationLayer.
    bool floorTabSetting() const { return m_floorTabSetting; }

    /// FloorTab_TabClick: the user clicked floor tab `tab`.
    void FloorTab_TabClick(int tab);
    /// The user chose `entry` of the main tool bar's layer list.
    void layerListChosen(int entry);

private:
    bool floorMode() const;
    LayerList &editableList();
    int tabOfEntry(int entry) const;
    int entryOfTab(int tab) const;
    /// `entry` is the chosen one and the program works in it: in floor mode
    /// its part is the allocation layer and the root the level, otherwise its
    /// part is the level.
    bool inForce(int entry) const;
    void BuildPartsLayerList();
    void BuildFloorLayerList();
    void SetFloorTabCaptions(bool disabled);
    void SaveFloorTabColours();
    void RestoreFloorTabColours();
    void levelFollowsListChoice(int part);
    void afterUserChoice(bool fitScene);
    void notifyListChanged();

    WorkingState &m_state;
    FloorTabControl &m_tabs;
    PartsLayersHooks m_hooks;
    LayerList m_partsLayers;
    LayerList m_allocation;
    bool m_suspended = false;       // g_FloorTabsSuspended
    bool m_syncBusy = false;        // g_LayerSyncBusy
    bool m_floorTabSetting = false; // g_FloorTabSetting
    std::vector<QColor> m_savedColours; // g_FloorTabColours
};

} // namespace sora
