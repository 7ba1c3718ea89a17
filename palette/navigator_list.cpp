/*
 * Lays the navigation groups and the open group's items out over the panel's slots, and turns a
 * clicked slot back into a group or an item. Each slot's look is stored before its hook is called,
 * so a listener already reads the new content. A click is decoded with the open-group index left
 * by the click before it; that index changes once the new layout stands.
 */
#include "palette/navigator_list.h"

namespace sora {

namespace {

const QLatin1StringView kWalkGroup("WALK");

// The letter "s" does not come from here: ClickNavigatorSlot sets it itself. An unknown state
// counts as normal.
QChar stateLetter(int state)
{
    switch (state) {
    case NavigatorList::UnderPointer: return QLatin1Char('r');
    case NavigatorList::Pressed: return QLatin1Char('c');
    default: return QLatin1Char('d');
    }
}

} // namespace

void NavigatorList::setGroups(QList<NavigatorGroup> groups)
{
    m_groups = std::move(groups);
    ShowNavigatorGroups();
}

void NavigatorList::setGroupSlot(int slot, int group, QChar state)
{
    const NavigatorGroup &g = m_groups[group];
    setSlot(slot, NavigatorPictureName(g.GroupId, state, 0), g.GroupCaption, true);
}

// `item` counts from 1, because number 0 in a picture name means the group's own button; Items
// counts from 0.
void NavigatorList::setItemSlot(int slot, int group, int item, QChar state)
{
    const NavigatorGroup &g = m_groups[group];
    setSlot(slot, NavigatorPictureName(g.GroupId, state, item), g.Items[item - 1].PictureCaption, true);
}

void NavigatorList::setSlot(int slot, const QString &picture, const QString &caption, bool enabled)
{
    NavigatorSlotLook &look = m_slots[std::size_t(slot)];
    look.picture = picture;
    look.caption = caption;
    look.enabled = enabled;
    if (slotChanged)
        slotChanged(slot);
}

void NavigatorList::placeSearchButton(int lastInUse)
{
    m_lastInUse = lastInUse;
    if (searchButtonMoved)
        searchButtonMoved();
}

void NavigatorList::ShowNavigatorGroups()
{
    m_expanded = -1;
    m_selected = -1;
    // With no groups the panel stays as it is.
    if (g_NavigatorGroupCount() > 0)
        ExpandNavigatorGroup(-1);
}

// Passing -1 matches no group and gives the plain list. With four groups and group 1 holding three
// items, slots 0 and 1 show groups 0 and 1, slots 2 to 4 the items, slots 5 and 6 groups 2 and 3.
// m_expanded is left for the caller to set.
void NavigatorList::ExpandNavigatorGroup(int group)
{
    int j = 0;
    for (int i = 0; i < g_NavigatorGroupCount() && j < kNavigatorSlotCount; ++i) {
        setGroupSlot(j++, i, QLatin1Char('d'));
        if (i != group)
            continue;
        const NavigatorGroup &g = m_groups[i];
        for (int k = 1; k <= g.ItemCount() && j < kNavigatorSlotCount; ++k)
            setItemSlot(j++, i, k, QLatin1Char('d'));
    }
    placeSearchButton(j - 1);
    // Clears what a longer earlier layout left in the remaining slots.
    for (int i = j; i < kNavigatorSlotCount; ++i)
        setSlot(i, QString(), QString(), false);
}

void NavigatorList::LoadNavigatorPictures(int slot, int state)
{
    if (slot < 0 || slot >= kNavigatorSlotCount)
        return;
    const int G = m_expanded;
    if (G >= 0 && (slot == G || (m_selected >= 0 && slot == G + m_selected + 1)))
        return; // the open group and the chosen item keep their "s" pictures
    const QChar letter = stateLetter(state);
    int group = slot;
    if (G >= 0 && slot > G) {
        const NavigatorGroup &open = m_groups[G];
        if (slot <= G + open.ItemCount()) {
            setItemSlot(slot, G, slot - G, letter);
            return;
        }
        // Groups after the open one are pushed down by its items: with group 1 open on three
        // items, slot 5 is group 5 - 3 = 2.
        group = slot - open.ItemCount();
    }
    if (group < g_NavigatorGroupCount())
        setGroupSlot(slot, group, letter);
}

bool NavigatorList::ClickNavigatorSlot(int slot, QString &code, QString &text, int &next, bool playSound)
{
    code.clear();
    text.clear();
    const int G = m_expanded;
    const int n = G >= 0 ? m_groups[G].ItemCount() : 0;
    bool answer = false;
    bool itemChosen = false;
    int group = -1;
    if (G >= 0 && slot == G) {
        // The open group's own button: the caller closes the list.
        setGroupSlot(slot, G, QLatin1Char('s'));
    } else if (G >= 0 && slot > G && slot <= G + n) {
        NavigatorGroup &open = m_groups[G];
        const int k = slot - G;
        m_selected = k - 1;
        const NavigatorItem &item = open.Items[m_selected];
        // The new default is written into m_groups, so it lasts until setGroups replaces the list.
        if (item.KeepAsDefault == 1)
            open.DefaultItem = m_selected;
        code = item.StepCode;
        text = item.ItemText;
        for (int i = 1; i <= n; ++i)
            setItemSlot(G + i, G, i, QLatin1Char('d'));
        setItemSlot(slot, G, k, QLatin1Char('s'));
        itemChosen = true;
    } else {
        group = G >= 0 && slot > G ? slot - n : slot;
        m_selected = -1;
    }
    if (group >= 0 && group < g_NavigatorGroupCount()) {
        const NavigatorGroup &g = m_groups[group];
        code = g.GroupId;
        text = g.GroupCaption;
        if (g.ItemCount() > 0) {
            ExpandNavigatorGroup(group);
            // The caller adds 1: group 2 with default item 1 gives next 3, thus slot 4, the
            // group's second item.
            next = g.GroupId == kWalkGroup ? group : group + g.DefaultItem;
            answer = true;
        } else if (G >= 0) {
            // A group without items while another is open: that one closes.
            ShowNavigatorGroups();
        }
        // Set after the layout, since ShowNavigatorGroups puts both indexes back to -1.
        m_expanded = group;
        m_selected = -1;
        setGroupSlot(group, group, QLatin1Char('s'));
    }
    // The parameter hides the hook of the same name, hence `this->`; an unset hook is skipped.
    if (playSound && this->playSound)
        this->playSound(itemChosen ? QStringLiteral("sound/se_navi_sub.wav") : QStringLiteral("sound/se_navi_main.wav"));
    return answer;
}

} // namespace sora
