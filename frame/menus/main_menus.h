#pragma once
// The menus of the main window, built from the menu table: the menu bar, its
// submenus, and the two pop-up menus. Every item is a command of the
// registry; the menus only show the commands' actions.

#include "frame/menus/main_menu_table.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <span>

class QMenu;
class QMenuBar;

namespace sora {

class Command;
class CommandRegistry;

class MainMenus {
public:
    /// Registers every row of table in registry and fills bar with the
    /// top-level menus. Submenus are parented to bar. Opening a submenu runs
    /// the handler of its command, if any. A row that cannot be registered
    /// (a repeated id) is logged and left out with the rows below it.
    MainMenus(std::span<const MenuTableRow> table, CommandRegistry &registry, QMenuBar *bar);

    MainMenus(const MainMenus &) = delete;
    MainMenus &operator=(const MainMenus &) = delete;

    /// The submenu opened by the command with this id, or null.
    QMenu *menu(const QString &id) const;
    /// The pop-up menu of the drawing panes ("DemandMenu"); open it with
    /// QMenu::popup. Its command stays hidden in the menu bar.
    QMenu *demandMenu() const;
    /// The pop-up menu of the palette panel ("ContPalMenu").
    QMenu *contPalMenu() const;

    /// Adds member index to a menu array at run time, in the same menu, right
    /// after the member with the highest index. The new member takes the
    /// caption and the enabled mark of the lowest member and starts visible,
    /// unchecked and without a shortcut key; the array's handler serves it.
    /// Returns null when name is no array or index is negative or taken.
    Command *loadArrayItem(const QString &name, int index);
    /// Removes a member added with loadArrayItem. The members that the table
    /// declares cannot be removed: returns false for them and unknown ids.
    bool unloadArrayItem(const QString &name, int index);

private:
    CommandRegistry &m_registry;
    QHash<QString, QMenu *> m_menus;
    QSet<QString> m_loadedIds;
};

} // namespace sora
