#pragma once
// The menus of the hierarchy window: the menu bar with "編集(&E)" (whose
// submenu "編集...(&A)" is also the pop-up of part and shape nodes),
// "階層(&L)", "表示項目(&D)" and "最新情報(&R)", and the pop-up of light
// nodes. Every item is a QAction named after its control (PartsCut, Copy,
// ...). The menu state decides which items are offered; an item whose
// command is not connected is never enabled, whatever is offered. Shortcut
// keys act only while the window has the focus and only while their item is
// enabled.

#include "parts/tree_hooks.h"

#include <QHash>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace sora {

class TreeWindowMenus {
public:
    /// Builds the menus on `window`; the commands of `commands` run the items
    /// they name. `commands` must outlive the menus.
    TreeWindowMenus(QWidget &window, const TreeMenuCommandHooks &commands);

    /// Offers the item (enabled) or not. An item whose command is not
    /// connected stays disabled.
    void setEnabled(QAction *item, bool offered);
    /// True when the item is offered, connected or not.
    bool offered(const QAction *item) const;
    /// Applies the commands' connections again (after the hooks changed).
    void applyCommandGates();

    QMenuBar *menuBar = nullptr;

    // ---- "編集(&E)"
    QMenu *menu = nullptr;
    QAction *PartsSelect = nullptr;
    QAction *PartsAttri = nullptr;
    /// The submenu "編集...(&A)"; its item on the menu is PartsAttri2->menuAction().
    QMenu *PartsAttri2 = nullptr;
    QAction *ShapeEdit = nullptr;
    QAction *SetColorMenu = nullptr;
    QAction *SetTextureMenu = nullptr;
    QAction *VrmlAnchorMenu = nullptr;
    QAction *VrmlInlineMenu = nullptr;
    QAction *SetDispMenu = nullptr;
    QAction *SetPositionMenu = nullptr;
    QAction *SetAttributeMenu = nullptr;
    QAction *SetObjectMenu = nullptr;
    QAction *ModelActionMenu = nullptr;
    QAction *RuteMenu = nullptr;
    QAction *SenserMenu = nullptr;
    QAction *AddPartsToListMenu = nullptr;
    QAction *LockMenu = nullptr;
    QAction *PartsCut = nullptr;
    QAction *Copy = nullptr;
    QAction *LInkCopy = nullptr;
    QAction *Paste = nullptr;
    QAction *DeleteMenu = nullptr;
    QAction *NameEdit = nullptr;
    QAction *PartsEnd = nullptr;

    // ---- "階層(&L)"
    QMenu *Window = nullptr;
    QAction *CreateChildPartsMenu = nullptr;
    QAction *TopWindow = nullptr;
    QAction *MoveUpMenu = nullptr;
    QAction *PartsWindow = nullptr;

    // ---- items of the menu bar itself
    QAction *DispItem = nullptr;
    QAction *NewData = nullptr;

    // ---- the pop-up of light nodes
    QMenu *LightPopupMenu = nullptr;
    QAction *LightOnOffMenu = nullptr;

private:
    using Command = std::function<void()> TreeMenuCommandHooks::*;

    QAction *addItem(QMenu *to, const char *name, const QString &caption);
    QAction *addCommandItem(QMenu *to, const char *name, const QString &caption, Command command);
    /// An item that no command of this program runs yet: never enabled.
    QAction *addInertItem(QMenu *to, const char *name, const QString &caption);
    void connectCommand(QAction *item, Command command);
    bool runnable(QAction *item) const;

    const TreeMenuCommandHooks &m_commands;
    QHash<QAction *, Command> m_commandOf;
    QHash<const QAction *, bool> m_offered;
};

} // namespace sora
