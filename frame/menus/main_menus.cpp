/*
 * Turns the flat menu table into nested menus in one pass and lets menu arrays grow afterwards.
 * The constructor keeps a stack of open submenus: an accepted row is registered as a command, its
 * action goes into the innermost open menu or the bar, and a row followed by a deeper one opens a
 * new submenu. loadArrayItem() finds its menu through the map filled there and records the ids
 * that unloadArrayItem() may remove.
 */
#include "main_menus.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"

#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>

#include <vector>

Q_LOGGING_CATEGORY(lcMenus, "sora.menus")

namespace sora {

namespace {

CommandRegistry::Definition definitionOf(const MenuTableRow &row, Command *parent)
{
    CommandRegistry::Definition d;
    d.name = QString::fromUtf8(row.name);
    d.index = row.index;
    d.caption = QString::fromUtf8(row.caption);
    d.shortcut = QKeySequence::fromString(QString::fromUtf8(row.shortcut),
                                          QKeySequence::PortableText);
    // The table marks only departures from the default, so Disabled and Hidden are inverted here
    // while Checked is taken as it is.
    d.enabled = !(row.marks & Disabled);
    d.checked = (row.marks & Checked) != 0;
    d.visible = !(row.marks & Hidden);
    d.parent = parent;
    return d;
}

} // namespace

MainMenus::MainMenus(std::span<const MenuTableRow> table, CommandRegistry &registry,
                     QMenuBar *bar)
    : m_registry(registry)
{
    // The open submenus along the current row's path: level d holds the
    // command and menu that the rows of depth d + 1 go into.
    struct Open {
        Command *command;
        QMenu *menu;
    };
    std::vector<Open> path;

    for (std::size_t i = 0; i < table.size(); ++i) {
        const MenuTableRow &row = table[i];
        if (row.depth < 0 || std::size_t(row.depth) > path.size()) {
            qCWarning(lcMenus, "menu row \"%s\" skipped: no menu at depth %d", row.name,
                      row.depth - 1);
            continue;
        }
        // Cutting the path to this row's depth closes the submenus that have ended. After a row at
        // depth 2, one at depth 1 leaves a single level, whose menu receives it.
        path.resize(std::size_t(row.depth));
        Command *parent = path.empty() ? nullptr : path.back().command;

        Command *command = registry.add(definitionOf(row, parent));
        if (!command)
            continue; // its submenu rows find no menu at their depth and are skipped

        if (path.empty())
            bar->addAction(command->action());
        else
            path.back().menu->addAction(command->action());

        const bool opensSubmenu = i + 1 < table.size() && table[i + 1].depth > row.depth;
        if (opensSubmenu) {
            auto *menu = new QMenu(bar);
            const QString id = command->id();
            menu->setObjectName(id);
            command->action()->setMenu(menu);
            // The id is captured by value but the registry by reference, so the registry must
            // outlive the menu.
            QObject::connect(menu, &QMenu::aboutToShow, menu,
                             [&registry, id] { registry.run(id); });
            m_menus.insert(id, menu);
            path.push_back({command, menu});
        }
    }
}

QMenu *MainMenus::menu(const QString &id) const
{
    return m_menus.value(id, nullptr);
}

QMenu *MainMenus::demandMenu() const
{
    return menu(QStringLiteral("DemandMenu"));
}

QMenu *MainMenus::contPalMenu() const
{
    return menu(QStringLiteral("ContPalMenu"));
}

Command *MainMenus::loadArrayItem(const QString &name, int index)
{
    const QList<Command *> members = m_registry.members(name);
    if (members.isEmpty() || index < 0 || m_registry.find(name, index))
        return nullptr;
    // Taking the two ends as lowest and highest relies on members() returning the array in index
    // order.
    const Command *lowest = members.front();
    const Command *highest = members.back();
    QMenu *menu = lowest->parent() ? this->menu(lowest->parent()->id()) : nullptr;
    if (!menu)
        return nullptr;

    CommandRegistry::Definition d;
    d.name = name;
    d.index = index;
    d.caption = lowest->caption();
    d.enabled = lowest->isEnabled();
    d.parent = lowest->parent();
    Command *added = m_registry.add(d);
    if (!added)
        return nullptr;

    const QList<QAction *> actions = menu->actions();
    const qsizetype at = actions.indexOf(highest->action());
    // With no action after the highest member `before` is null, and insertAction then appends.
    // With members 0 and 5, a new member 3 lands after 5, because the place follows the highest
    // index and not the new one.
    QAction *before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
    menu->insertAction(before, added->action());
    m_loadedIds.insert(added->id());
    return added;
}

bool MainMenus::unloadArrayItem(const QString &name, int index)
{
    const QString id = commandId(name, index);
    if (!m_loadedIds.contains(id))
        return false;
    m_loadedIds.remove(id);
    return m_registry.remove(id);
}

} // namespace sora
