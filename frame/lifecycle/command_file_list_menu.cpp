/*
 * Passes the file list menu's reads and writes on to the registry's commands, looking each command
 * up by id on every call and holding no captions or visibility itself. An id without a command
 * reads as an empty caption and as hidden, and writes to it are dropped.
 */
#include "frame/lifecycle/command_file_list_menu.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"

namespace sora {

CommandFileListMenu::CommandFileListMenu(CommandRegistry &commands)
    : m_commands(commands)
{
}

QString CommandFileListMenu::itemCaption(const QString &id) const
{
    const Command *command = m_commands.find(id);
    return command ? command->caption() : QString();
}

void CommandFileListMenu::setItemCaption(const QString &id, const QString &caption)
{
    if (Command *command = m_commands.find(id))
        command->setCaption(caption);
}

bool CommandFileListMenu::isItemVisible(const QString &id) const
{
    const Command *command = m_commands.find(id);
    return command && command->isVisible();
}

void CommandFileListMenu::setItemVisible(const QString &id, bool visible)
{
    if (Command *command = m_commands.find(id))
        command->setVisible(visible);
}

} // namespace sora
