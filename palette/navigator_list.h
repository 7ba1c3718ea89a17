#pragma once
// The navigation panel's list: the twelve list slots showing the groups of
// the step file and, below the open group, its items; which group is open,
// which item is chosen, and the picture each slot shows in each state. No
// widgets: the panel draws what slot() answers and hears of changes through
// `slotChanged`.
//
// Slot contents: with no group open slot i shows group i. With group G open
// (n items) slots 0..G show groups 0..G, slots G+1..G+n its items 1..n, and
// slot s > G+n shows group s-n.

#include "palette/navigator_data.h"

#include <QString>

#include <array>
#include <functional>

namespace sora {

/// What one list slot shows: a picture file of the share folder
/// ("bitmap/nvEXMTd0.bmp"), empty when cleared; disabled slots take no clicks.
struct NavigatorSlotLook {
    QString picture;
    /// The group's caption or the item's picture caption (for a stand-in picture).
    QString caption;
    bool enabled = false;
};

class NavigatorList {
public:
    /// Picture states of LoadNavigatorPictures.
    enum State { Normal = 0, UnderPointer = 1, Pressed = 2 };

    /// The groups read from the step file; closes the list (ShowNavigatorGroups).
    void setGroups(QList<NavigatorGroup> groups);
    const QList<NavigatorGroup> &groups() const { return m_groups; }
    int g_NavigatorGroupCount() const { return int(m_groups.size()); }
    /// The open group, -1 when none.
    int g_NavigatorExpandedGroup() const { return m_expanded; }
    /// The chosen item of the open group (from 0), -1 when none.
    int g_NavigatorSelectedItem() const { return m_selected; }

    /// ShowNavigatorGroups: every group in its normal picture, none open,
    /// nothing chosen, the search button below the last group. Without groups
    /// only the two indexes change.
    void ShowNavigatorGroups();
    /// ExpandNavigatorGroup: the list laid out anew with `group` open.
    void ExpandNavigatorGroup(int group);
    /// ClickNavigatorSlot: a click on slot `slot`. Answers the step code and
    /// status text (empty when the click closes the list or hits nothing);
    /// true when a group with items opened and the caller is to choose slot
    /// `next` + 1 (the group's default item; the first item for "WALK").
    /// With `playSound` the list sound is asked of `playSound` hook.
    bool ClickNavigatorSlot(int slot, QString &code, QString &text, int &next, bool playSound);
    /// LoadNavigatorPictures: slot `slot` in `state`; the open group's and
    /// the chosen item's slots keep their "s" pictures, empty slots are left.
    void LoadNavigatorPictures(int slot, int state);

    const NavigatorSlotLook &slot(int index) const { return m_slots.at(std::size_t(index)); }
    /// The last slot in use, below which the search button stands; -1 while
    /// no layout placed it.
    int lastSlotInUse() const { return m_lastInUse; }

    /// A slot's look changed (repaint it).
    std::function<void(int slot)> slotChanged;
    /// The search button moved (lastSlotInUse changed).
    std::function<void()> searchButtonMoved;
    /// Plays the sound file of the share folder ("sound/se_navi_main.wav").
    std::function<void(const QString &sound)> playSound;

private:
    void setSlot(int slot, const QString &picture, const QString &caption, bool enabled);
    void setGroupSlot(int slot, int group, QChar state);
    void setItemSlot(int slot, int group, int item, QChar state);
    void placeSearchButton(int lastInUse);

    QList<NavigatorGroup> m_groups;
    std::array<NavigatorSlotLook, kNavigatorSlotCount> m_slots{};
    int m_expanded = -1;
    int m_selected = -1;
    int m_lastInUse = -1;
};

} // namespace sora
