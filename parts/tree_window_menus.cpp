/*
 * Builds a window's menu bar and a separate pop-up menu, and keeps an item greyed out when
 * choosing it could do nothing. Each item falls into one of three groups, told apart by its entry
 * in m_commandOf: no entry for the window's own commands, a null entry for inert items, and a
 * member pointer for items that run a hook. An item is enabled only when it has been offered
 * through setEnabled (or never set) and runnable accepts it. The offer is stored apart from the
 * enabled state, so applyCommandGates can work out the result again at any time.
 */
#include "parts/tree_window_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace sora {

namespace {

/// The key acts only while the window (or a control in it) has the focus;
/// Qt does not fire a disabled or hidden action's shortcut.
void giveShortcut(QWidget &window, QAction *item, const QKeySequence &keys)
{
    item->setShortcut(keys);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut with this context looks for the focus in the widgets the action was added to.
    // With the menu alone, the keys would not act while another control of the window has the
    // focus. Adding the action does not change its owner.
    window.addAction(item);
}

} // namespace

// The menus are children of the window, which deletes them. Items are added in display order.
TreeWindowMenus::TreeWindowMenus(QWidget &window, const TreeMenuCommandHooks &commands) : m_commands(commands)
{
    using C = TreeMenuCommandHooks;
    menuBar = new QMenuBar(&window);
    menuBar->setObjectName(QStringLiteral("TreeMenuBar"));
    // Keeps the bar inside the window on platforms such as macOS that would otherwise move it to
    // the system's menu bar.
    menuBar->setNativeMenuBar(false);

    menu = menuBar->addMenu(QStringLiteral("編集(&E)"));
    menu->setObjectName(QStringLiteral("menu"));
    PartsSelect = addCommandItem(menu, "PartsSelect", QStringLiteral("選択状態にする(&S)"), &C::PartsSelect_Click);
    PartsAttri = addCommandItem(menu, "PartsAttri", QStringLiteral("編集...(&A)"), &C::PartsAttri_Click);
    PartsAttri2 = menu->addMenu(QStringLiteral("編集...(&A)"));
    PartsAttri2->setObjectName(QStringLiteral("PartsAttri2"));
    // A submenu and the action that opens it are separate objects, so both get the name.
    PartsAttri2->menuAction()->setObjectName(QStringLiteral("PartsAttri2"));
    ShapeEdit = addCommandItem(PartsAttri2, "ShapeEdit", QStringLiteral("編集／配置...(&E)"), &C::ShapeEdit_Click);
    SetColorMenu = addCommandItem(PartsAttri2, "SetColorMenu", QStringLiteral("色設定...(&M)"), &C::SetColorMenu_Click);
    SetTextureMenu =
        addCommandItem(PartsAttri2, "SetTextureMenu", QStringLiteral("テクスチャ設定...(&T)"), &C::SetTextureMenu_Click);
    // Added without an entry in m_commandOf, so unlike the inert items below it can be enabled
    // although no hook belongs to it.
    VrmlAnchorMenu = addItem(PartsAttri2, "VrmlAnchorMenu", QStringLiteral("VRMLアンカー設定"));
    VrmlInlineMenu = addItem(PartsAttri2, "VrmlInlineMenu", QStringLiteral("VRMLインライン設定"));
    SetDispMenu = addCommandItem(PartsAttri2, "SetDispMenu", QStringLiteral("表示"), &C::SetDispMenu_Click);
    // Qt flips the check mark before it emits triggered, so the hook already runs with the new
    // state.
    SetDispMenu->setCheckable(true);
    SetPositionMenu = addCommandItem(PartsAttri2, "SetPositionMenu", QStringLiteral("配置位置"), &C::SetPositionMenu_Click);
    SetAttributeMenu = addInertItem(PartsAttri2, "SetAttributeMenu", QStringLiteral("属性設定"));
    SetObjectMenu = addCommandItem(PartsAttri2, "SetObjectMenu", QStringLiteral("リンクファイルの設定(&O)"),
                                   &C::SetObjectMenu_Click);
    ModelActionMenu = addInertItem(PartsAttri2, "ModelActionMenu", QStringLiteral("動作設定"));
    RuteMenu = addInertItem(PartsAttri2, "RuteMenu", QStringLiteral("動作伝播ルート設定"));
    SenserMenu = addInertItem(PartsAttri2, "SenserMenu", QStringLiteral("センサー設定"));
    AddPartsToListMenu = addCommandItem(PartsAttri2, "AddPartsToListMenu",
                                        QStringLiteral("このパーツ階層をフロアタブに表示"), &C::AddPartsToListMenu_Click);
    AddPartsToListMenu->setCheckable(true);
    LockMenu = addCommandItem(PartsAttri2, "LockMenu", QStringLiteral("ロック"), &C::LockMenu_Click);
    LockMenu->setCheckable(true);
    PartsCut = addItem(menu, "PartsCut", QStringLiteral("切り取り(&X)"));
    Copy = addItem(menu, "Copy", QStringLiteral("コピー(&C)"));
    LInkCopy = addItem(menu, "LInkCopy", QStringLiteral("リンクコピー"));
    Paste = addItem(menu, "Paste", QStringLiteral("貼り付け(&P)"));
    DeleteMenu = addItem(menu, "DeleteMenu", QStringLiteral("削除(&D)"));
    menu->addSeparator();
    NameEdit = addItem(menu, "NameEdit", QStringLiteral("名前の編集...(&N)"));
    menu->addSeparator();
    PartsEnd = addItem(menu, "PartsEnd", QStringLiteral("パーツ階層図を閉じる(&Q)"));
    giveShortcut(window, PartsSelect, QKeySequence(Qt::Key_F2));
    giveShortcut(window, PartsCut, QKeySequence(Qt::CTRL | Qt::Key_X));
    giveShortcut(window, Copy, QKeySequence(Qt::CTRL | Qt::Key_C));
    giveShortcut(window, LInkCopy, QKeySequence(Qt::CTRL | Qt::Key_D));
    giveShortcut(window, Paste, QKeySequence(Qt::CTRL | Qt::Key_V));

    Window = menuBar->addMenu(QStringLiteral("階層(&L)"));
    Window->setObjectName(QStringLiteral("Window"));
    CreateChildPartsMenu = addCommandItem(Window, "CreateChildPartsMenu", QStringLiteral("下層パーツの作成(&H)"),
                                          &C::CreateChildPartsMenu_Click);
    Window->addSeparator();
    TopWindow = addItem(Window, "TopWindow", QStringLiteral("最上層のパーツ階層へ移る(&T)"));
    MoveUpMenu = addItem(Window, "MoveUpMenu", QStringLiteral("上のパーツ階層に移る(&J)"));
    PartsWindow = addItem(Window, "PartsWindow", QStringLiteral("このパーツ階層に移る(&K)"));

    DispItem = menuBar->addAction(QStringLiteral("表示項目(&D)"));
    DispItem->setObjectName(QStringLiteral("DispItem"));
    NewData = menuBar->addAction(QStringLiteral("最新情報(&R)"));
    NewData->setObjectName(QStringLiteral("NewData"));
    // This item sits directly on the bar, where addCommandItem cannot put it, so its hook is
    // connected here.
    connectCommand(NewData, &C::NewData_Click);

    // Only ever a pop-up: never on the menu bar.
    LightPopupMenu = new QMenu(&window);
    LightPopupMenu->setObjectName(QStringLiteral("LightPopupMenu"));
    LightOnOffMenu = addCommandItem(LightPopupMenu, "LightOnOffMenu", QStringLiteral("光源のOn/Off"),
                                    &C::LightOnOffMenu_Click);

    // Must come after the last item is registered, since it goes through m_commandOf.
    applyCommandGates();
}

QAction *TreeWindowMenus::addItem(QMenu *to, const char *name, const QString &caption)
{
    QAction *item = to->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QAction *TreeWindowMenus::addCommandItem(QMenu *to, const char *name, const QString &caption, Command command)
{
    QAction *item = addItem(to, name, caption);
    connectCommand(item, command);
    return item;
}

QAction *TreeWindowMenus::addInertItem(QMenu *to, const char *name, const QString &caption)
{
    QAction *item = addItem(to, name, caption);
    // The null entry makes runnable answer false, so the item stays disabled even when it is
    // offered.
    m_commandOf.insert(item, nullptr);
    return item;
}

void TreeWindowMenus::connectCommand(QAction *item, Command command)
{
    m_commandOf.insert(item, command);
    // The lambda holds this object, which must therefore exist as long as the item can be
    // triggered.
    QObject::connect(item, &QAction::triggered, item, [this, command] {
        // The hook is looked up at the moment of the click, and an empty one is skipped.
        if (const std::function<void()> &run = m_commands.*command)
            run();
    });
}

bool TreeWindowMenus::runnable(QAction *item) const
{
    const auto it = m_commandOf.constFind(item);
    if (it == m_commandOf.constEnd())
        return true; // the window's own command
    // The null test must come first, because a null member pointer cannot be applied to
    // m_commands.
    return *it && bool(m_commands.**it);
}

void TreeWindowMenus::setEnabled(QAction *item, bool offered)
{
    // Stores the wish even when it cannot be met: with true and an empty hook the item is
    // disabled, yet offered still answers true.
    m_offered.insert(item, offered);
    item->setEnabled(offered && runnable(item));
}

bool TreeWindowMenus::offered(const QAction *item) const { return m_offered.value(item, true); }

void TreeWindowMenus::applyCommandGates()
{
    // Items without an entry are left as they are. Call this again after hooks change, as nothing
    // here notices that by itself.
    for (auto it = m_commandOf.constBegin(); it != m_commandOf.constEnd(); ++it) {
        QAction *item = it.key();
        item->setEnabled(offered(item) && runnable(item));
    }
}

} // namespace sora
