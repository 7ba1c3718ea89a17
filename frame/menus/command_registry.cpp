/*
 * Keeps the window's commands, finds them by id or by action, and routes clicks and run() to
 * handlers stored by name. add fills the list, both lookup tables and the array mark together, and
 * remove must undo all of them. A click passes through onTriggered and a programmed call through
 * run; both end in runHandler, which applies the optional frame.
 */
#include "command_registry.h"

#include <QAction>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCommands, "sora.commands")

namespace sora {

CommandRegistry::CommandRegistry(QObject *parent)
    : QObject(parent)
{
}

CommandRegistry::~CommandRegistry() = default;

Command *CommandRegistry::add(const Definition &d)
{
    const QString id = commandId(d.name, d.index);
    if (d.name.isEmpty() || m_byId.contains(id)) {
        qCWarning(lcCommands, "command \"%s\" refused: %s", qPrintable(id),
                  d.name.isEmpty() ? "no name" : "already registered");
        return nullptr;
    }
    const auto kind = m_nameIsArray.constFind(d.name);
    // A name is either one command or an array, not both. After "WriteMenu(1)" the id "WriteMenu"
    // is still free, but adding it with index -1 is refused here.
    if (kind != m_nameIsArray.cend() && *kind != (d.index >= 0)) {
        qCWarning(lcCommands, "command \"%s\" refused: the name is used %s an array",
                  qPrintable(id), *kind ? "by" : "outside");
        return nullptr;
    }

    auto *action = new QAction(this);
    action->setObjectName(id);
    action->setShortcut(d.shortcut);
    auto command = std::make_unique<Command>(d.name, d.index, action, d.parent);
    Command *c = command.get();
    c->setCaption(d.caption);
    c->setEnabled(d.enabled);
    c->setChecked(d.checked);
    c->setVisible(d.visible);

    // The plain pointer stays valid while the list grows, since only the unique_ptrs move and not
    // the commands. Deleting the action ends the connection.
    connect(action, &QAction::triggered, this, [this, c] { onTriggered(c); });

    m_commands.push_back(std::move(command));
    m_byId.insert(id, c);
    m_byAction.insert(action, c);
    m_nameIsArray.insert(d.name, d.index >= 0);
    return c;
}

bool CommandRegistry::remove(const QString &id)
{
    Command *c = find(id);
    if (!c)
        return false;
    // A command with children stays, because they keep a plain pointer to it as their parent;
    // remove the children first.
    for (const auto &other : m_commands) {
        if (other->parent() == c)
            return false;
    }
    // Name and action are read out now, because the erase below destroys the command.
    const QString name = c->name();
    QAction *action = c->action();
    m_byId.remove(id);
    m_byAction.remove(action);
    m_commands.erase(std::find_if(m_commands.begin(), m_commands.end(),
                                  [c](const auto &p) { return p.get() == c; }));
    // QAction's destructor takes it out of the widgets that show it.
    delete action;
    const bool nameLeft = std::any_of(m_commands.begin(), m_commands.end(),
                                      [&name](const auto &p) { return p->name() == name; });
    // With its last member gone, the name may be registered again as the other kind. Its handler
    // is kept, so an array that is emptied and refilled needs no new connection.
    if (!nameLeft)
        m_nameIsArray.remove(name);
    return true;
}

Command *CommandRegistry::find(const QString &id) const
{
    return m_byId.value(id, nullptr);
}

Command *CommandRegistry::find(const QString &name, int index) const
{
    return find(commandId(name, index));
}

Command *CommandRegistry::commandOf(const QAction *action) const
{
    return m_byAction.value(action, nullptr);
}

QList<Command *> CommandRegistry::commands() const
{
    QList<Command *> all;
    all.reserve(qsizetype(m_commands.size()));
    for (const auto &c : m_commands)
        all.append(c.get());
    return all;
}

QList<Command *> CommandRegistry::members(const QString &name) const
{
    QList<Command *> found;
    if (!isArray(name))
        return found;
    for (const auto &c : m_commands) {
        if (c->name() == name)
            found.append(c.get());
    }
    // Sorted by number, not by id text, so index 10 comes after 2 whatever the order of
    // registration.
    std::sort(found.begin(), found.end(),
              [](const Command *a, const Command *b) { return a->index() < b->index(); });
    return found;
}

bool CommandRegistry::isArray(const QString &name) const
{
    return m_nameIsArray.value(name, false);
}

bool CommandRegistry::setHandler(const QString &name, Handler handler)
{
    // An array has no entry under its bare name, only under ids such as "WriteMenu(1)", so this
    // lookup refuses arrays too.
    if (!find(name) || !handler) {
        qCWarning(lcCommands, "no command \"%s\" to connect", qPrintable(name));
        return false;
    }
    if (m_handlers.contains(name)) {
        qCWarning(lcCommands, "command \"%s\" already has a handler", qPrintable(name));
        return false;
    }
    // Wrapped to take and ignore an index, so that single commands and arrays share one handler
    // table.
    m_handlers.insert(name, [h = std::move(handler)](int) { h(); });
    return true;
}

bool CommandRegistry::setArrayHandler(const QString &name, ArrayHandler handler)
{
    if (!isArray(name) || !handler) {
        qCWarning(lcCommands, "no menu array \"%s\" to connect", qPrintable(name));
        return false;
    }
    if (m_handlers.contains(name)) {
        qCWarning(lcCommands, "menu array \"%s\" already has a handler", qPrintable(name));
        return false;
    }
    m_handlers.insert(name, std::move(handler));
    return true;
}

void CommandRegistry::removeHandler(const QString &name)
{
    m_handlers.remove(name);
}

bool CommandRegistry::hasHandler(const QString &name) const
{
    return m_handlers.contains(name);
}

bool CommandRegistry::run(const QString &id)
{
    const Command *c = find(id);
    if (!c || !m_handlers.contains(c->name()))
        return false;
    // The command is not used after this call, since its handler may remove it.
    runHandler(*c);
    return true;
}

void CommandRegistry::onTriggered(Command *command)
{
    // Comes before the handler: Qt has already flipped a checkable action, and the handler may set
    // a new mark or remove the command.
    command->restoreCheckMark();
    runHandler(*command);
}

void CommandRegistry::runHandler(const Command &command)
{
    // Copied: a handler may replace handlers or remove commands while it runs.
    const ArrayHandler handler = m_handlers.value(command.name());
    if (!handler)
        return;
    // Read before the handler starts, so nothing here depends on the command afterwards.
    const int index = command.index();
    // The frame receives a function that refers to locals of this call, so it must call it before
    // returning and not keep it.
    if (m_frame)
        m_frame([&handler, index] { handler(index); });
    else
        handler(index);
}

} // namespace sora
