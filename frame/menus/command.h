#pragma once
// One command of the main window: a menu item addressed by its control name
// (and index, for the members of a menu array). Its enabled, checked and
// visible marks and its caption live here; every menu, pop-up menu and tool
// bar that shows the command shows the same QAction and so follows them.

#include <QKeySequence>
#include <QString>

class QAction;

namespace sora {

/// The registry key of a control: its name, or "name(index)" for a member of
/// a menu array (index >= 0).
QString commandId(const QString &name, int index = -1);
inline QString commandId(const char *name, int index = -1)
{
    return commandId(QString::fromLatin1(name), index);
}

class Command {
public:
    /// Wraps action, which the caller (the registry) owns and dresses through
    /// the setters below. index is -1 for an item that is not a member of an
    /// array; parent is the submenu command the item hangs in, or null for a
    /// top-level menu.
    Command(QString name, int index, QAction *action, Command *parent);

    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    /// The control name, the same for every member of an array ("WriteMenu").
    const QString &name() const { return m_name; }
    /// The array index, or -1 for an item that is not an array member.
    int index() const { return m_index; }
    /// The registry key: the name, or "Name(index)" for an array member.
    QString id() const;

    QAction *action() const { return m_action; }
    /// The submenu command this item hangs in; null for a top-level menu.
    Command *parent() const { return m_parent; }

    /// The caption as set, "&" access key and any appended tab text included.
    const QString &caption() const { return m_caption; }
    /// Sets the caption; a caption of a single "-" makes the item a separator.
    void setCaption(const QString &caption);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    /// The check mark. Clicking an item never changes it: only the program
    /// sets it.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    bool isSeparator() const;
    /// True when the item opens a submenu.
    bool isSubmenu() const;
    QKeySequence shortcut() const;

    /// True when the item and every menu above it are enabled and visible, so
    /// that the user can reach it from the menu bar or by its shortcut key.
    bool isReachable() const;

    /// Puts the action's check mark back to the command's own mark (Qt flips
    /// a checkable action when it is clicked).
    void restoreCheckMark();

private:
    QString m_name;
    int m_index;
    QAction *m_action;
    Command *m_parent;
    QString m_caption;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
};

} // namespace sora
