#pragma once
// frame/menus: the commands of the main window, the menu table, the menus built
// from it and their key texts.
//
// The commands of the main window, registered once each under the control's
// own name ("CutMenu", "WriteMenu(1)"). Menus, pop-up menus and tool bars show
// the commands' actions; the program-state switch sets enabled, checked and
// visible on the commands, and every place that shows one follows.
//
// Handlers are connected by name, one per command (one per array: it receives
// the member's index). A click on a menu item or its shortcut key runs it; tool
// bars and other code run it through run(). A shortcut key works only while
// its item and every menu above it are enabled and visible (Qt checks the
// menus' actions, which are the commands' own).

#include "frame/menus/command.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace sora {

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    /// The handler of an array receives the index of the member that ran.
    using ArrayHandler = std::function<void(int index)>;
    using Handler = std::function<void()>;

    /// What a command starts with.
    struct Definition {
        QString name;
        int index = -1; ///< -1: not a member of an array
        QString caption; ///< "-" makes a separator
        QKeySequence shortcut;
        bool enabled = true;
        bool checked = false;
        bool visible = true;
        Command *parent = nullptr; ///< the submenu command it hangs in
    };

    explicit CommandRegistry(QObject *parent = nullptr);
    ~CommandRegistry() override;

    /// Registers a command and creates its action (owned by the registry).
    /// Returns null, and registers nothing, when the name is empty, the id is
    /// taken, or the name is already used by an array and index is -1 (or the
    /// other way round).
    Command *add(const Definition &definition);

    /// Removes a command and its action from every menu and tool bar. Returns
    /// false when there is no such command or another command hangs in it.
    bool remove(const QString &id);

    /// The command with the given id, or null.
    Command *find(const QString &id) const;
    Command *find(const QString &name, int index) const;
    /// The command whose action this is, or null.
    Command *commandOf(const QAction *action) const;

    /// Every command, in the order of registration.
    QList<Command *> commands() const;
    /// The members of an array, by increasing index (empty for no array).
    QList<Command *> members(const QString &name) const;
    /// True when name is the name of a menu array.
    bool isArray(const QString &name) const;

    /// Connects the click handler of a command that is not an array member.
    /// Returns false, and connects nothing, when there is no such command, it
    /// is an array, or it already has a handler.
    bool setHandler(const QString &name, Handler handler);
    /// Connects the one click handler of an array; it also serves members
    /// loaded later. Returns false when name is no array or already has one.
    bool setArrayHandler(const QString &name, ArrayHandler handler);
    /// Disconnects the handler of name (single command or array), if any.
    void removeHandler(const QString &name);
    bool hasHandler(const QString &name) const;

    /// Runs the handler of the command with this id, whatever its marks (tool
    /// bars decide their own enabling). Returns false when there is no such
    /// command or no handler.
    bool run(const QString &id);

    /// Runs around every handler: what one user command needs from its
    /// start to its end (it must call `handler` once). None by default.
    using Frame = std::function<void(const std::function<void()> &handler)>;
    void setCommandFrame(Frame frame) { m_frame = std::move(frame); }

private:
    void onTriggered(Command *command);
    void runHandler(const Command &command);

    std::vector<std::unique_ptr<Command>> m_commands;
    QHash<QString, Command *> m_byId;
    QHash<const QAction *, Command *> m_byAction;
    QHash<QString, bool> m_nameIsArray;
    QHash<QString, ArrayHandler> m_handlers;
    Frame m_frame;
};

} // namespace sora
