#pragma once
// The File menu's lists of recent documents and auto-saved copies on the
// main window's commands: each item is the command with that control id.

#include "core/lifecycle/file_list_menu.h"

namespace sora {

class CommandRegistry;

class CommandFileListMenu : public FileListMenu {
public:
    /// The registry must outlive the object.
    explicit CommandFileListMenu(CommandRegistry &commands);

    QString itemCaption(const QString &id) const override;
    void setItemCaption(const QString &id, const QString &caption) override;
    bool isItemVisible(const QString &id) const override;
    void setItemVisible(const QString &id, bool visible) override;

private:
    CommandRegistry &m_commands;
};

} // namespace sora
