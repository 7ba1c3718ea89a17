/*
 * Keeps the two layer lists, the floor tabs and the working state in step when a layer is chosen,
 * the hierarchy changes or the mode is switched. A choice from a tab or the tool bar goes through
 * SelectLayerFromCombos, which writes the level and the allocation layer to both the state and the
 * engine. The lists number their entries differently, so a choice passes between them by part
 * number. A rebuild clears both choices, which then have to be made again. One flag holds calls
 * back while the strip is suspended, another during a choice or rebuild.
 */
#include "parts/layers.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "parts/floor_tab_control.h"

#include "core/basics/call_hook.h"
#include "core/start/working_state.h"
#include "qvi.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

#include <QRegularExpression>

namespace sora {

namespace {

struct TopPart {
    int part;
    QString name;
};

/// The top-level parts whose layer-listing switch is on, in the engine's order.
std::vector<TopPart> listedTopParts()
{
    std::vector<TopPart> out;
    // The engine keeps the place of this walk, as the next call takes no argument, so the loop
    // body must not start a walk of its own. A negative index ends it.
    for (int part = Qvi_GetTopPartsIndex(); part >= 0; part = Qvi_GetNextPartsIndex()) {
        int listed = 0;
        if (Qvi_GetPartsLayerDispSW(part, listed) != 0 || listed != 1)
            continue;
        QString name;
        Qvi_GetPartsName(part, name);
        out.push_back({part, name});
    }
    return out;
}

/// The rule of the floor highlight that a tab's caption falls under; the
/// order is that of the highlight colours.
enum class FloorRow { FirstStorey, SecondStorey, ThirdStorey, Basement, WholeScene, Other };

// The tests run from the first storey on, so a caption naming both １階 and ２階 counts as first
// storey. The digits are full-width: "1階" with an ordinary 1 gives Other.
FloorRow floorRowOf(const QString &caption)
{
    if (caption.contains(QStringLiteral("１階")) || caption.contains(QStringLiteral("インテリア"))
        || caption == QStringLiteral("外壁"))
        return FloorRow::FirstStorey;
    if (caption.contains(QStringLiteral("２階")))
        return FloorRow::SecondStorey;
    if (caption.contains(QStringLiteral("３階")))
        return FloorRow::ThirdStorey;
    if (caption == QStringLiteral("　地下　"))
        return FloorRow::Basement;
    if (caption == WholeSceneFloorCaption() || caption == QStringLiteral("　敷地　"))
        return FloorRow::WholeScene;
    return FloorRow::Other;
}

} // namespace

PartsLayers::PartsLayers(WorkingState &state, FloorTabControl &tabs, PartsLayersHooks hooks)
    : m_state(state), m_tabs(tabs), m_hooks(std::move(hooks))
{
}

int PartsLayers::partsLayerMode() const { return m_state.g_PartsLayerMode; }

bool PartsLayers::floorMode() const { return m_state.g_PartsLayerMode == kFloorMode; }

const LayerList &PartsLayers::currentList() const { return floorMode() ? m_allocation : m_partsLayers; }

LayerList &PartsLayers::editableList() { return floorMode() ? m_allocation : m_partsLayers; }

int PartsLayers::tabOfEntry(int entry) const
{
    if (!floorMode())
        return entry;
    // Floor tabs run from the list's end, with the whole scene kept first: of four entries, entry
    // 1 gets tab 4 - 1 = 3 and entry 3 gets tab 1. SyncFloorTab adds the tabs in this order, and
    // the two must agree.
    return entry == 0 ? 0 : m_allocation.count() - entry;
}

int PartsLayers::entryOfTab(int tab) const
{
    if (!floorMode() || tab == 0)
        return tab;
    // The same subtraction undoes tabOfEntry: with four entries, tab 3 gives entry 1.
    return m_allocation.count() - tab;
}

int PartsLayers::partOfFloorTab(int tab) const
{
    // The range is checked against the strip first, since the mapping would turn tab 4 of a
    // four-entry floor list into entry 0, the whole scene.
    if (tab < 0 || tab >= m_tabs.tabCount())
        return -1;
    return currentList().part(entryOfTab(tab));
}

int PartsLayers::floorTabCount() const { return m_tabs.tabCount(); }

QString PartsLayers::floorTabCaption(int tab) const { return m_tabs.tabCaption(tab); }

void PartsLayers::RenamePartsLayerEntry(int part)
{
    const int entry = m_partsLayers.entryOf(part);
    QString name;
    if (entry < 0 || Qvi_GetPartsName(part, name) != 0 || name == m_partsLayers.caption(entry))
        return;
    m_partsLayers.rename(entry, name);
    notifyListChanged();
}

void PartsLayers::notifyListChanged() { callHook(m_hooks.layerListChanged); }

// ---------------------------------------------------------------- lists

void PartsLayers::BuildPartsLayerList()
{
    m_partsLayers.clear();
    m_partsLayers.add(TopLayerCaption(), 0);
    for (const TopPart &p : listedTopParts())
        m_partsLayers.add(p.name, p.part);
}

void PartsLayers::BuildFloorLayerList()
{
    m_allocation.clear();
    m_allocation.add(ExteriorLayerCaption(), 0);
    for (const TopPart &p : listedTopParts())
        if (OfferedAsFloor(p.name))
            m_allocation.add(FloorNameOf(p.name), p.part);
}

void PartsLayers::FillPartsLayerCombo()
{
    if (m_suspended)
        return;
    // Read before the rebuild, which sets both choices to -1. With nothing chosen the whole scene
    // is remembered, and part 0 is found again as entry 0.
    const int remembered = currentList().chosen() >= 0 ? currentList().chosenPart() : 0;
    BuildPartsLayerList();
    BuildFloorLayerList();
    LayerList &list = editableList();
    const int entry = list.entryOf(remembered);
    if (entry >= 0) {
        // The layer's part is still listed: it stays chosen as it is, and
        // the level and the views stay where the user left them.
        list.choose(entry);
        // In list mode the allocation list follows by part, without a choice when the part is no
        // floor. In floor mode the parts-layer list stays without one.
        if (!floorMode())
            m_allocation.choose(m_allocation.entryOf(remembered));
        SyncFloorTab(entry);
        notifyListChanged();
        return;
    }
    // The layer is gone: the whole scene becomes the layer.
    SyncFloorTab(0);
    // The rebuild left no entry chosen, so inForce refuses entry 0 and the switch to the root is
    // really carried out.
    SelectLayerFromCombos(0);
}

// ---------------------------------------------------------------- tabs

void PartsLayers::SyncFloorTab(int entry)
{
    if (m_suspended)
        return;
    // While this is set SelectLayerFromCombos returns at once, so a choice raised by the changing
    // strip cannot move the layer.
    m_syncBusy = true;
    const LayerList &list = currentList();
    QStringList captions;
    if (floorMode()) {
        captions << WholeSceneFloorCaption();
        for (int i = list.count() - 1; i >= 1; --i)
            captions << list.caption(i);
    } else {
        captions = list.captions();
    }
    m_tabs.removeAllTabs();
    for (const QString &caption : captions) {
        m_tabs.addTab(caption);
        m_tabs.setTabBackground(m_tabs.tabCount() - 1, ListTabBackground());
    }
    const int tab = list.contains(entry) ? tabOfEntry(entry) : 0;
    if (list.contains(entry))
        m_tabs.selectTab(tab);
    SetFloorTabCaptions(false);
    // Saved between the plain colours and the highlight, so the copy holds no highlighted tab.
    SaveFloorTabColours();
    FloorTabOfPart(m_tabs.tabCaption(tab), false);
    m_syncBusy = false;
}

void PartsLayers::SetFloorTabCaptions(bool disabled)
{
    m_tabs.setStripLook(disabled ? DisabledStripLook() : EnabledStripLook());
    for (int tab = 0; tab < m_tabs.tabCount(); ++tab) {
        QColor background = DisabledTabBackground();
        if (!disabled)
            background = floorMode() ? FloorTabBackground(m_tabs.tabCaption(tab)) : ListTabBackground();
        m_tabs.setTabBackground(tab, background);
        m_tabs.setTabTextColour(tab, disabled ? DisabledTabText() : QColor(Qt::black));
    }
}

void PartsLayers::SaveFloorTabColours()
{
    m_savedColours.assign(std::size_t(m_tabs.tabCount() + 1), QColor());
    for (int tab = 0; tab < m_tabs.tabCount(); ++tab)
        m_savedColours[std::size_t(tab)] = m_tabs.tabBackground(tab);
}

void PartsLayers::RestoreFloorTabColours()
{
    for (int tab = 0; tab < m_tabs.tabCount() && std::size_t(tab) < m_savedColours.size(); ++tab)
        m_tabs.setTabBackground(tab, m_savedColours[std::size_t(tab)]);
}

void PartsLayers::ClearFloorTabs() { m_tabs.removeAllTabs(); }

void PartsLayers::EnableFloorTabs(bool enable)
{
    if (m_suspended)
        return;
    if (enable) {
        if (m_tabs.isEnabled())
            return;
        m_tabs.setEnabled(true);
        RestoreFloorTabColours();
        m_tabs.setStripLook(EnabledStripLook());
        for (int tab = 0; tab < m_tabs.tabCount(); ++tab)
            m_tabs.setTabTextColour(tab, QColor(Qt::black));
        return;
    }
    // Saved only on the step from enabled to disabled: a second call would store the grey colours
    // over the real ones.
    if (m_tabs.isEnabled())
        SaveFloorTabColours();
    m_tabs.setEnabled(false);
    SetFloorTabCaptions(true);
}

// Each matching tab is highlighted, but one at most is picked. The first matching storey wins
// unless the selected tab names the storey of a later match: for "*階*" over the tabs ２階 and １階 the
// pick is ２階, or １階 when １階 is selected. A whole-scene match replaces the pick so far, and a roof
// match overrides everything when the pattern names the roof.
void PartsLayers::FloorTabOfPart(const QString &caption, bool select)
{
    if (!floorMode())
        return;
    m_tabs.setStripLook(EnabledStripLook());
    const QString selectedCaption = m_tabs.tabCaption(m_tabs.selectedTab());
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(caption));
    const bool roofWanted = caption.contains(QStringLiteral("屋根"));
    int pick = -1;
    int roofPick = -1;
    for (int tab = 0; tab < m_tabs.tabCount(); ++tab) {
        const QString tabCaption = m_tabs.tabCaption(tab);
        m_tabs.setTabTextColour(tab, QColor(Qt::black));
        if (!pattern.match(tabCaption).hasMatch()) {
            m_tabs.setTabBackground(tab, FloorTabBackground(tabCaption));
            continue;
        }
        m_tabs.setTabBackground(tab, FloorTabHighlight(tabCaption));
        switch (floorRowOf(tabCaption)) {
        case FloorRow::FirstStorey:
            if (pick < 0 || selectedCaption.contains(QStringLiteral("１階")))
                pick = tab;
            break;
        case FloorRow::SecondStorey:
            if (pick < 0 || selectedCaption.contains(QStringLiteral("２階")))
                pick = tab;
            break;
        case FloorRow::ThirdStorey:
            if (pick < 0 || selectedCaption.contains(QStringLiteral("３階")))
                pick = tab;
            break;
        case FloorRow::Basement:
            if (selectedCaption.contains(QStringLiteral("地下")))
                pick = tab;
            break;
        case FloorRow::WholeScene:
            pick = tab;
            break;
        case FloorRow::Other:
            break;
        }
        if (roofWanted && tabCaption.contains(QStringLiteral("屋根")))
            roofPick = tab;
    }
    if (roofPick >= 0)
        pick = roofPick;
    if (select && pick >= 0)
        SelectLayerFromEnd(pick);
}

void PartsLayers::SuspendFloorTabs()
{
    callHook(m_hooks.EnableNaviImages, false);
    // Greyed before the flag is set, because EnableFloorTabs does nothing while suspended.
    EnableFloorTabs(false);
    m_suspended = true;
}

void PartsLayers::ResumeFloorTabs()
{
    // Cleared first for the same reason. The flag does not count, so one resume ends any number of
    // suspends.
    m_suspended = false;
    callHook(m_hooks.EnableNaviImages, true);
    EnableFloorTabs(true);
}

// ---------------------------------------------------------------- choosing a layer

void PartsLayers::levelFollowsListChoice(int part)
{
    // A new choice in the parts-layer list makes its part the editing level.
    m_state.g_SelectedParts = part;
    m_hooks.program().parts().Mai_DispSelectLevel(part, true);
    // The level is read back, not assumed to be the part. When it is the part, its entry is
    // already chosen, so this call does not come back here and the round ends.
    SelectPartsLayer(m_state.g_CurrentLevel);
    if (m_state.g_LoadPartsLayer_Redraw != 0)
        m_hooks.program().RefreshPanes();
}

bool PartsLayers::inForce(int entry) const
{
    // An entry can be shown chosen while the program works elsewhere: a
    // newly listed part's tab is marked from the allocation layer alone
    // (SelectAllocationLayer), with the level still inside that part.
    const LayerList &list = currentList();
    if (list.chosen() != entry)
        return false;
    // Both must hold: with entry 2 standing for part 12, allocation layer 12 with level 12 is not
    // in force, so a click on that tab still leads back to the root.
    if (floorMode())
        return m_state.g_AllocateLayer == list.part(entry) && m_state.g_CurrentLevel == 0;
    return m_state.g_CurrentLevel == list.part(entry);
}

bool PartsLayers::SelectLayerFromCombos(int entry)
{
    if (m_suspended || m_syncBusy || !currentList().contains(entry))
        return false;
    m_syncBusy = true;
    bool changed = false;
    if (floorMode()) {
        if (!inForce(entry)) {
            m_allocation.choose(entry);
            m_state.g_AllocateLayer = m_allocation.part(entry);
            Qvi_SetAllocateLayer(m_state.g_AllocateLayer);
            m_state.g_CurrentLevel = 0;
            Qvi_SetCurrentParts(0);
            changed = true;
        }
    } else if (!inForce(entry)) {
        m_partsLayers.choose(entry);
        const int part = m_partsLayers.part(entry);
        m_state.g_CurrentLevel = part;
        m_state.g_SelectedParts = part;
        m_state.g_AllocateLayer = part;
        Qvi_SetCurrentParts(part);
        Qvi_SetAllocateLayer(part);
        m_allocation.choose(m_allocation.entryOf(part));
        levelFollowsListChoice(part);
        changed = true;
    }
    // Done even when nothing changed, so the strip and the tool bar agree again after one of them
    // moved alone.
    const int tab = tabOfEntry(entry);
    if (m_tabs.selectedTab() != tab)
        m_tabs.selectTab(tab);
    notifyListChanged();
    if (changed && m_hooks.program().partsWindowShown())
        m_hooks.program().parts().Lev_RefreshPartsIcons(m_state.g_CurrentLevel, m_state.g_SelectedParts);
    // Released last: a choice raised by the tool bar while it shows the list again is turned away.
    m_syncBusy = false;
    return changed;
}

void PartsLayers::SelectLayerFromEnd(int tab)
{
    SelectLayerFromCombos(floorMode() ? entryOfTab(tab) : 0);
}

void PartsLayers::SelectPartsLayer(int part)
{
    if (m_suspended)
        return;
    if (floorMode()) {
        SelectAllocationLayer(part);
        return;
    }
    const int entry = m_partsLayers.entryOf(part);
    // The choice is stored before levelFollowsListChoice calls back into this method; the inner
    // call then finds the entry chosen and passes over this branch.
    if (entry >= 0 && m_partsLayers.chosen() != entry) {
        m_partsLayers.choose(entry);
        m_allocation.choose(m_allocation.entryOf(part));
        if (m_tabs.selectedTab() != entry)
            m_tabs.selectTab(entry);
        levelFollowsListChoice(part);
    } else if (entry < 0) {
        m_partsLayers.choose(-1);
    }
    // Walking into an unlisted part 15 leaves the level at 15 with allocation layer -1;
    // Mdl_GetTargetParts still answers 15 in list mode.
    m_state.g_AllocateLayer = entry >= 0 ? part : -1;
    Qvi_SetAllocateLayer(m_state.g_AllocateLayer);
    notifyListChanged();
}

void PartsLayers::SelectAllocationLayer(int part)
{
    if (m_suspended)
        return;
    const int entry = m_allocation.entryOf(part);
    // An unlisted part gives -1, which clears the choice and leaves the selected tab alone.
    m_allocation.choose(entry);
    if (entry >= 0 && floorMode()) {
        m_floorTabSetting = true;
        m_tabs.selectTab(tabOfEntry(entry));
        m_floorTabSetting = false;
    }
    notifyListChanged();
}

void PartsLayers::SetPartsLayerMode(int mode)
{
    if (mode == m_state.g_PartsLayerMode)
        return;
    const bool listChoiceChanges = m_partsLayers.count() > 0 && m_partsLayers.chosen() != 0;
    m_partsLayers.choose(0);
    m_allocation.choose(0);
    // floorMode() still answers for the old mode here, so the level follows only when list mode is
    // being left.
    if (listChoiceChanges && !floorMode() && !m_suspended)
        levelFollowsListChoice(0);
    m_state.g_CurrentLevel = 0;
    Qvi_SetCurrentParts(0);
    m_state.g_AllocateLayer = 0;
    Qvi_SetAllocateLayer(0);
    // Stored before SyncFloorTab, which picks the list and the tab order by the mode.
    m_state.g_PartsLayerMode = mode;
    callHook(m_hooks.storePartsLayerMode, mode);
    SyncFloorTab(0);
    m_hooks.program().RefreshProgramState();
    notifyListChanged();
}

int PartsLayers::Mdl_GetTargetParts() const
{
    // With the floor of part 12 chosen at level 0 the answer is 12; with no floor chosen it falls
    // back to the level.
    if (floorMode() && m_allocation.chosen() >= 0)
        return m_allocation.chosenPart();
    return m_state.g_CurrentLevel;
}

int PartsLayers::allocationComboPart() const { return m_allocation.chosenPart(); }

// ---------------------------------------------------------------- the user's choices

void PartsLayers::afterUserChoice(bool fitScene)
{
    m_hooks.program().Prt_Deselect();
    m_hooks.program().RefreshProgramState();
    if (fitScene)
        m_hooks.program().views().ViewWholeScene();
    m_hooks.program().RefreshByChange(AllPanes);
}

void PartsLayers::FloorTab_TabClick(int tab)
{
    // A click on the layer in force returns false, so it keeps the selection and the view.
    if (SelectLayerFromCombos(entryOfTab(tab)))
        afterUserChoice(askHook(m_hooks.fitsSceneOnTabClick, false));
}

void PartsLayers::layerListChosen(int entry)
{
    if (SelectLayerFromCombos(entry))
        afterUserChoice(true);
}

} // namespace sora
