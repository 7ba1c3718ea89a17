#include "command.h"

#include <QAction>
#include <QMenu>

namespace sora {

Command::Command(QString name, int index, QAction *action, Command *parent)
    : m_name(std::move(name))
    , m_index(index)
    , m_action(action)
    , m_parent(parent)
{
}

QString commandId(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QString Command::id() const
{
    return commandId(m_name, m_index);
}

void Command::setCaption(const QString &caption)
{
    m_caption = caption;
    const bool separator = caption == QLatin1String("-");
    m_action->setSeparator(separator);
    // A separator with a text would be drawn as a section heading.
    m_action->setText(separator ? QString() : caption);
}

void Command::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

void Command::setChecked(bool checked)
{
    m_checked = checked;
    restoreCheckMark();
}

void Command::restoreCheckMark()
{
    // Only a checked item is checkable: an unchecked one then shows no empty
    // check box, and a click on it never sets a mark by itself.
    m_action->setCheckable(m_checked);
    m_action->setChecked(m_checked);
}

void Command::setVisible(bool visible)
{
    m_visible = visible;
    m_action->setVisible(visible);
}

bool Command::isSeparator() const
{
    return m_action->isSeparator();
}

bool Command::isSubmenu() const
{
    return m_action->menu<QMenu *>() != nullptr;
}

QKeySequence Command::shortcut() const
{
    return m_action->shortcut();
}

bool Command::isReachable() const
{
    for (const Command *c = this; c; c = c->m_parent) {
        if (!c->m_enabled || !c->m_visible)
            return false;
    }
    return true;
}

} // namespace sora
