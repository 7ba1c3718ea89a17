/*
 * Runs the hierarchy window: makes its controls, connects menus and tree signals to handlers, and
 * leaves the work to helpers for maintenance, menu state, clipboard, delete and drag and drop. The
 * helpers work on m_context, which joins the view, the tree state, the working state, the item
 * facts and the hooks. Handlers that change the selection then ask for a menu pass, which ends in
 * Lev_UpdateMenuState here. Form_Load fills the window after construction. A node drag goes from
 * TV_MouseDown through TV_MouseMove to startNodeDrag, which carries out the drop once the drag has
 * ended.
 */
#include "parts/tree_window_form.h"

#include "core/basics/keep_on_top.h"
#include "core/basics/message_box_owner.h"
#include "core/services/asset_locator.h"
#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/tree_clipboard.h"
#include "parts/tree_delete.h"
#include "parts/tree_delete_undo.h"
#include "parts/tree_drag_drop.h"
#include "parts/tree_image_list.h"
#include "parts/tree_item_switches.h"
#include "parts/tree_key.h"
#include "parts/tree_listing.h"
#include "parts/tree_menu_state.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_popup.h"
#include "parts/tree_view.h"
#include "parts/tree_window_menus.h"
#include "panes/drop_payload.h"
#include "qvi.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <utility>

namespace sora {

namespace {

/// The design size of the client area (4200 x 5565 twips) and the tree's
/// place in it (left 60, top 360, width 4035 twips), below the menu bar.
constexpr QSize kDesignSize(280, 371);
// At 15 twips to a pixel: 60 / 15 = 4, 360 / 15 = 24 and 4035 / 15 = 269.
constexpr int kTreeLeft = 4;
constexpr int kTreeTop = 24;
constexpr int kTreeWidth = 269;

/// Timer1's interval: the auto-scroll step while a node is dragged.
constexpr int kAutoScrollInterval = 100;
/// The edge zones where a node drag scrolls the tree (500 twips).
constexpr int kAutoScrollZone = 33;

/// What the tree's own drag carries: the key of the dragged node.
constexpr char kTreeNodeMimeType[] = "application/x-soraberuta-tree-node";

/// A box of the tree window's, titled with the program's name.
QMessageBox *treeMessageBox(QWidget *tree, QMessageBox::Icon icon, const QString &text,
                            QMessageBox::StandardButtons buttons)
{
    QMessageBox *box = newMessageBox(tree);
    box->setIcon(icon);
    box->setWindowTitle(QGuiApplication::applicationDisplayName());
    box->setText(text);
    box->setStandardButtons(buttons);
    return box;
}

} // namespace

Lev_WindowForm::Lev_WindowForm(WorkingState &state, const TreeItemFacts &facts, const PartsTreeHooks &hooks,
                               const AssetLocator *assets, QWidget *parent)
    : QWidget(parent, Qt::Tool),
      m_state(state),
      m_images(assets ? std::make_unique<TreeImageList>(*assets) : nullptr),
      m_tv(new PartsTreeView(this)),
      m_context{*m_tv, m_tree, state, facts, hooks, {}},
      m_maintenance(std::make_unique<PartsTreeMaintenance>(m_context))
{
    setObjectName(QStringLiteral("Lev_WindowForm"));
    setWindowTitle(QStringLiteral("パーツ階層図"));
    m_tv->setObjectName(QStringLiteral("TV"));
    m_tv->setImageList(m_images.get());

    // The menus come first because the other controls are placed below the menu bar, whose height
    // they need.
    m_menus = std::make_unique<TreeWindowMenus>(*this, hooks.commands);
    const int top = m_menus->menuBar->sizeHint().height();

    auto *label1 = new QLabel(QStringLiteral("パーツ名"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(kTreeLeft, top + 4, 56, 16);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("Label2"));
    m_nameLabel->setGeometry(kTreeLeft + 56, top + 4, kTreeWidth - 56, 16);
    // LAB1 and Label2(1): the selected group's name; never shown.
    auto *lab1 = new QLabel(QStringLiteral("基本形状一覧"), this);
    lab1->setObjectName(QStringLiteral("LAB1"));
    lab1->hide();
    m_groupLabel = new QLabel(this);
    m_groupLabel->setObjectName(QStringLiteral("Label2_1"));
    m_groupLabel->hide();
    // List1: the shape list of the selected part or group; never shown.
    m_shapeList = new QListWidget(this);
    m_shapeList->setObjectName(QStringLiteral("List1"));
    m_shapeList->hide();
    m_maintenance->setShapeList(m_shapeList);
    // With a menu bar 22 high the tree starts at 22 + 24 = 46 and is 371 - 24 = 347 high, so it
    // ends at 393, the window height set by the resize below (371 + 22).
    m_tv->setGeometry(kTreeLeft, top + kTreeTop, kTreeWidth, kDesignSize.height() - kTreeTop);

    // Timer1 drives the auto-scroll of a node drag; it runs only during one.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kAutoScrollInterval);
    connect(m_timer1, &QTimer::timeout, this, &Lev_WindowForm::Timer1_Timer);

    m_menuState = std::make_unique<TreeMenuState>(m_context, *m_menus, *m_maintenance, *m_nameLabel, *m_groupLabel,
                                                  *m_shapeList);
    // Gives the context the window's own menu pass, so that a request made by a helper also
    // applies the command gates and emits menuStateUpdated.
    m_context.menuState = [this](int &shapeFlag) { Lev_UpdateMenuState(shapeFlag); };
    m_clipboard = std::make_unique<TreeClipboard>(m_context, *m_maintenance, SelectingNode,
                                                  [this](int part) { Qvb_AddDir(part); });
    m_delete = std::make_unique<TreeDelete>(m_context, *m_maintenance,
                                            [this](const QString &text) { return askOkCancel(text); });
    // Kept for the drag cursor in startNodeDrag; when null, a drag keeps Qt's own cursors.
    m_assets = assets;
    m_dragDrop = std::make_unique<TreeDragDrop>(
        m_context, *m_maintenance, [this](const QString &text) { return askOkCancel(text); },
        [this](const QString &text) { tell(text); }, [this] { Qvb_Paste(); });
    PartsTreeView::DropHandlers drops;
    drops.dragMove = [this](const QMimeData &data, QObject *source, const QPoint &pos) {
        return TV_DragOver(data, source, pos);
    };
    // Without the stop the timer would go on scrolling towards the last edge after the pointer has
    // left the tree.
    drops.dragLeave = [this] {
        m_tv->setDropHighlight(nullptr);
        m_timer1->stop();
    };
    drops.drop = [this](const QMimeData &data, QObject *source, const QPoint &pos, Qt::KeyboardModifiers keys) {
        return TV_DragDrop(data, source, pos, keys);
    };
    m_tv->setDropHandlers(std::move(drops));
    connectMenus();
    connectTree();

    resize(kDesignSize.width(), kDesignSize.height() + top);
    // Taken after the resize: 280 - 269 = 11 is the width Form_Resize keeps free beside the tree.
    TreeWidthMargin = float(width() - m_tv->width());
}

// Defined here, where the helpers' headers are included, because a unique_ptr can delete its
// object only where the type is complete.
Lev_WindowForm::~Lev_WindowForm() = default;

void Lev_WindowForm::connectMenus()
{
    TreeWindowMenus &m = *m_menus;
    // triggered carries a checked flag; the handlers take no argument, so Qt drops it.
    const auto on = [this](QAction *item, void (Lev_WindowForm::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    on(m.PartsCut, &Lev_WindowForm::PartsCut_Click);
    on(m.Copy, &Lev_WindowForm::Copy_Click);
    on(m.LInkCopy, &Lev_WindowForm::LInkCopy_Click);
    on(m.Paste, &Lev_WindowForm::Paste_Click);
    on(m.DeleteMenu, &Lev_WindowForm::DeleteMenu_Click);
    on(m.PartsEnd, &Lev_WindowForm::PartsEnd_Click);
    on(m.TopWindow, &Lev_WindowForm::TopWindow_Click);
    on(m.MoveUpMenu, &Lev_WindowForm::MoveUpMenu_Click);
    on(m.PartsWindow, &Lev_WindowForm::PartsWindow_Click);
    on(m.NameEdit, &Lev_WindowForm::NameEdit_Click);
    on(m.DispItem, &Lev_WindowForm::DispItem_Click);
    on(m.VrmlAnchorMenu, &Lev_WindowForm::VrmlAnchorMenu_Click);
    on(m.VrmlInlineMenu, &Lev_WindowForm::VrmlInlineMenu_Click);
}

void Lev_WindowForm::connectTree()
{
    connect(m_tv, &PartsTreeView::nodeClicked, this, &Lev_WindowForm::TV_NodeClick);
    // Keyboard moves share the click's handler, so menus and labels follow the selection either
    // way.
    connect(m_tv, &PartsTreeView::nodeSelectedByKey, this, &Lev_WindowForm::TV_NodeClick);
    connect(m_tv, &PartsTreeView::nodeExpandedByUser, this, &Lev_WindowForm::TV_Expand);
    connect(m_tv, &PartsTreeView::nodeDoubleClicked, this, &Lev_WindowForm::TV_DblClick);
    connect(m_tv, &PartsTreeView::mousePressed, this, &Lev_WindowForm::TV_MouseDown);
    connect(m_tv, &PartsTreeView::mouseReleased, this, &Lev_WindowForm::TV_MouseUp);
    connect(m_tv, &PartsTreeView::mouseMoved, this, &Lev_WindowForm::TV_MouseMove);
    connect(m_tv, &PartsTreeView::keyPressed, this, &Lev_WindowForm::TV_KeyDown);
    connect(m_shapeList, &QListWidget::itemClicked, this, &Lev_WindowForm::List1_Click);
}

QString Lev_WindowForm::listingPath() const
{
    // Without a temp folder there is no listing path, and closeEvent then removes nothing.
    return m_state.g_TempFolder.isEmpty() ? QString() : LevelListing::path(m_state.g_TempFolder);
}

void Lev_WindowForm::Form_Load()
{
    m_menus->LInkCopy->setVisible(false);
    // Read before the tree is built, because the switches decide which item nodes the build makes.
    m_tree.g_LevItemVisible = TreeItemSettings::read();
    Qvb_FormInit();
    m_state.g_ModelAdded = 0;
    SetWindowPos(HwndTopmost);
    TreeWidthMargin = float(width() - m_tv->width());
    m_timer1->stop();
    m_timer1->setInterval(kAutoScrollInterval);
    // The system's drag distance, used per axis in TV_MouseMove.
    DragThresholdX = qint16(QApplication::startDragDistance());
    DragThresholdY = qint16(QApplication::startDragDistance());
}

void Lev_WindowForm::Qvb_FormInit()
{
    // Part 0 is the root of the scene. The listing has to be read before the build, which works
    // from the lines last read.
    m_maintenance->readListingOf(0);
    m_tree.g_GroupNodeCounter = 0;
    m_maintenance->builder().Lev_BuildTree(true, 1);
    Qvi_SetCurrentLight(-1);
    // The first node in index order is the root, so a fresh tree starts with a selected node for
    // the menu pass that follows.
    m_tv->selectNode(m_tv->firstNode());
    m_context.Lev_UpdateMenuState(0);
    // The nodes built anew carry their plain icons.
    m_tree.g_LevelIconNode.clear();
    // Both keys are emptied before the refresh below, so that it does not take nodes of the
    // earlier tree for the ones carrying the special icons.
    m_tree.g_SelectedIconNode.clear();
    m_maintenance->Lev_RefreshPartsIcons(m_state.g_CurrentLevel, m_state.g_SelectedParts);
}

void Lev_WindowForm::Qvb_AddDir(int part)
{
    // g_GroupNodeCounter is left running here: set back to 0, it could give new group nodes keys
    // that are already in the tree, and addNode would refuse them.
    m_maintenance->readListingOf(part);
    m_maintenance->builder().Lev_BuildTree(false, 1);
}

void Lev_WindowForm::Qvb_AddDir2(int part)
{
    // As in Qvb_AddDir the listing comes first; here it is merged into the tree that is already
    // there.
    m_maintenance->readListingOf(part);
    m_maintenance->builder().Lev_MergeLevelFile();
}

void Lev_WindowForm::SetWindowPos(int insertAfter)
{
    // A request that comes while the window is minimized or maximized is dropped, not kept for
    // when it is restored.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    KeepOnTop(this, insertAfter);
}

// Goes through closeEvent like the title bar's close button, so both ways remove the listing and
// emit closed.
void Lev_WindowForm::PartsEnd_Click() { close(); }

void Lev_WindowForm::closeEvent(QCloseEvent *event)
{
    // The listing is the window's own; a missing file is no error. The
    // window is not lowered first: it is going.
    if (const QString path = listingPath(); !path.isEmpty())
        QFile::remove(path);
    event->accept();
    // Emitted last; nothing here touches the window after its receivers have run.
    emit closed();
}

void Lev_WindowForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The menu bar is a plain child placed by hand, so it has to be stretched at each resize.
    m_menus->menuBar->setGeometry(0, 0, width(), m_menus->menuBar->sizeHint().height());
    Form_Resize();
}

void Lev_WindowForm::Form_Resize()
{
    // The tree keeps its margin and reaches down to the window's lower edge: with a margin of 11,
    // a window 400 wide gives a tree 389 wide. A result of 0 or less leaves that dimension as it
    // was.
    const int treeWidth = width() - int(TreeWidthMargin);
    if (treeWidth > 0)
        m_tv->resize(treeWidth, m_tv->height());
    const int treeHeight = height() - m_tv->y();
    if (treeHeight > 0)
        m_tv->resize(m_tv->width(), treeHeight);
}

// ---------------------------------------------------------------- menu state

void Lev_WindowForm::Lev_UpdateMenuState(int &shapeFlag)
{
    // The menu pass takes the flag by reference and may change it; the signal reports the value
    // that was asked for.
    const int requested = shapeFlag;
    m_menuState->Lev_UpdateMenuState(shapeFlag);
    // Commands connected or dropped since the last pass are taken into account.
    m_menus->applyCommandGates();
    emit menuStateUpdated(requested);
}

// ---------------------------------------------------------------- clipboard and delete

void Lev_WindowForm::Qvb_copy(int link) { m_clipboard->Qvb_copy(link); }
void Lev_WindowForm::Qvb_Cut() { m_clipboard->Qvb_Cut(); }
void Lev_WindowForm::Qvb_Paste() { m_clipboard->Qvb_Paste(); }
void Lev_WindowForm::Qvb_Delete() { m_delete->Qvb_Delete(); }
void Lev_WindowForm::DeleteMenu_Click() { m_delete->DeleteMenu_Click(); }

void Lev_WindowForm::Lev_UndoDelete()
{
    // Made for this one call; the maintenance object lets the undo bring the nodes back along with
    // the deleted object.
    TreeDeleteUndo(m_state, m_context.hooks, m_maintenance.get()).Lev_UndoDelete();
}

void Lev_WindowForm::PartsCut_Click()
{
    // The document is marked modified by the menu command; callers that enter at Qvb_Cut directly,
    // such as the program's undo, do not pass that line.
    Qvb_Cut();
    m_state.g_DocumentModified = 1;
}

void Lev_WindowForm::Copy_Click() { Qvb_copy(0); }
void Lev_WindowForm::LInkCopy_Click() { Qvb_copy(1); }

void Lev_WindowForm::Paste_Click()
{
    Qvb_Paste();
    m_state.g_DocumentModified = 1;
}

bool Lev_WindowForm::askOkCancel(const QString &text)
{
    // When m_ask is set it answers in place of the box. Otherwise anything but Ok counts as no,
    // including closing the box.
    if (m_ask)
        return m_ask(text);
    QMessageBox *box = treeMessageBox(this, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Ok);
    return execMessageBox(box) == QMessageBox::Ok;
}

void Lev_WindowForm::tell(const QString &text)
{
    if (m_tell) {
        m_tell(text);
        return;
    }
    execMessageBox(treeMessageBox(this, QMessageBox::NoIcon, text, QMessageBox::Ok));
}

// ---------------------------------------------------------------- the editing level

void Lev_WindowForm::PartsWindow_Click()
{
    // Read once before the requests, so both act on the same part even if the first one changes
    // the selection.
    const int part = Lev_SelectedPartsIndex(*m_tv);
    m_context.hooks.program().parts().Mai_DispSelectLevel(part, true);
    m_context.hooks.program().parts().SelectPartsLayer(part);
    m_context.Lev_UpdateMenuState(0);
}

void Lev_WindowForm::TopWindow_Click()
{
    // The 1 asks for the move to the top level, the 2 in MoveUpMenu_Click for one step up.
    m_context.hooks.program().parts().MoveUpMenu_Click(1);
    afterLevelMove();
    // After afterLevelMove: at the top there is nothing further up, so the item goes off without a
    // look at the level.
    m_menus->setEnabled(m_menus->MoveUpMenu, false);
}

void Lev_WindowForm::MoveUpMenu_Click()
{
    m_context.hooks.program().parts().MoveUpMenu_Click(2);
    afterLevelMove();
    // Reads the level after the move: from level 0 there is no way up.
    m_menus->setEnabled(m_menus->MoveUpMenu, m_state.g_CurrentLevel != 0);
}

void Lev_WindowForm::afterLevelMove()
{
    // The request just made has already changed g_CurrentLevel, so this selects the layer of the
    // new level.
    m_context.hooks.program().parts().SelectPartsLayer(m_state.g_CurrentLevel);
    // Only a part node can become the level, or get a child part.
    const std::optional<int> part = PartsTreeKey::partNumber(PartsTreeView::keyOf(m_tv->selectedNode()));
    // With level 3, selecting the node of part 3 turns this item off and the node of part 5 turns
    // it on; a node that is no part turns both items off.
    m_menus->setEnabled(m_menus->PartsWindow, part && *part != m_state.g_CurrentLevel);
    m_menus->setEnabled(m_menus->CreateChildPartsMenu, part.has_value());
}

// ---------------------------------------------------------------- the tree's events

void Lev_WindowForm::TV_NodeClick(QTreeWidgetItem *node)
{
    m_tv->selectNode(node);
    m_context.Lev_UpdateMenuState(0);
}

void Lev_WindowForm::TV_Expand(QTreeWidgetItem *node)
{
    // While SelectingNode is not 0 an opened node changes neither the selection nor the menus.
    if (SelectingNode != 0)
        return;
    // Opening a node whose key starts with S leaves the selection where it is and runs the menu
    // pass with shape flag 1; another node becomes the selected one.
    if (PartsTreeView::keyOf(node).startsWith(u'S')) {
        m_context.Lev_UpdateMenuState(1);
        return;
    }
    m_tv->selectNode(node);
    m_context.Lev_UpdateMenuState(0);
}

void Lev_WindowForm::TV_MouseDown(Qt::MouseButton, const QPoint &pos)
{
    // Any button selects, so that a right click opens the popup for the node under the pointer. A
    // press beside the nodes keeps the selection.
    if (QTreeWidgetItem *node = m_tv->itemAt(pos))
        m_tv->selectNode(node);
    m_pressPoint = pos;
    m_pressed = true;
    // Kept as a key, because the node may be removed before the drag starts or before its drop is
    // carried out.
    m_pressedKey = PartsTreeView::keyOf(m_tv->selectedNode());
}

void Lev_WindowForm::TV_MouseMove(Qt::MouseButtons buttons, const QPoint &pos)
{
    // An exact comparison: with a second button held as well, no drag starts.
    if (buttons != Qt::LeftButton) {
        m_timer1->stop();
        return;
    }
    // More than the threshold on one axis is enough: with 10, a move of 10 by 10 starts nothing,
    // 11 by 0 does.
    if (!m_pressed || (std::abs(pos.x() - m_pressPoint.x()) <= DragThresholdX
                       && std::abs(pos.y() - m_pressPoint.y()) <= DragThresholdY))
        return;
    QTreeWidgetItem *node = m_tv->node(m_pressedKey);
    // The root cannot be dragged, whatever its key.
    if (node && node != m_tv->firstNode() && TreeDragDrop::canDrag(m_pressedKey))
        startNodeDrag(node);
}

void Lev_WindowForm::startNodeDrag(QTreeWidgetItem *node)
{
    // Cleared first, so that later moves do not start a second drag; the target is emptied so that
    // a cancelled drag does not repeat an earlier drop.
    m_pressed = false;
    m_nodeDropTarget.clear();
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kTreeNodeMimeType), m_pressedKey.toUtf8());
    auto *drag = new QDrag(m_tv);
    drag->setMimeData(data);
    if (const QPixmap picture = node->icon(0).pixmap(m_tv->iconSize()); !picture.isNull())
        drag->setPixmap(picture);
    if (m_assets) {
        const QPixmap cursor = m_assets->cursor(QStringLiteral("bitmap/DragQRM2.cur")).pixmap();
        drag->setDragCursor(cursor, Qt::MoveAction);
        drag->setDragCursor(cursor, Qt::CopyAction);
    }
    // Nonzero for just as long as m_runDrag runs. That call returns when the drag is over, and
    // TV_DragDrop has recorded the target meanwhile.
    m_state.g_TreeDragActive = -1;
    m_runDrag(*drag);
    // However the drag ended (on the tree, on a pane, outside the program,
    // cancelled), the panes take drops again.
    m_tv->setDropHighlight(nullptr);
    m_state.g_TreeDragActive = 0;
    drag->deleteLater();
    m_timer1->stop();
    // The drop runs once the drag is over, so that its questions are not asked inside the drag.
    const QString target = std::exchange(m_nodeDropTarget, {});
    // Both nodes are looked up by key now, after the drag, since pointers taken before it could be
    // out of date.
    if (!target.isEmpty())
        m_dragDrop->dropNode(m_tv->node(m_pressedKey), m_tv->node(target), m_nodeDropCopy);
}

bool Lev_WindowForm::TV_DragOver(const QMimeData &data, QObject *source, const QPoint &pos)
{
    QTreeWidgetItem *under = m_tv->itemAt(pos);
    const QString key = PartsTreeView::keyOf(under);
    bool takes = false;
    // Node drags are taken from this tree alone, and they are the ones that scroll it at its
    // edges; a palette drag is taken just for a texture material over a node that can hold one.
    if (source == m_tv && data.hasFormat(QString::fromLatin1(kTreeNodeMimeType))) {
        takes = TreeDragDrop::canTakeNode(key);
        TVDragOver(pos);
    } else if (data.hasFormat(QString::fromLatin1(kPaletteItemMimeType))) {
        const std::optional<DroppedItem> item =
            ParsePaletteItem(data.data(QString::fromLatin1(kPaletteItemMimeType)));
        takes = item && item->fileType == DropFileType::Material && item->paletteKind == PaletteKind::Textures
                && TreeDragDrop::canTakeTexture(key);
    }
    m_tv->setDropHighlight(takes ? under : nullptr);
    return takes;
}

void Lev_WindowForm::TVDragOver(const QPoint &pos)
{
    // Remembered for Timer1_Timer, which has no pointer position of its own.
    m_dragPoint = pos;
    m_scroll = TreeDragDrop::scrollDirections(pos, m_tv->viewport()->size(), kAutoScrollZone);
    // A running timer is not started again: start() begins the interval anew, and steady moves
    // within the zone would keep putting off the next step.
    if (m_scroll.isNull())
        m_timer1->stop();
    else if (!m_timer1->isActive())
        m_timer1->start();
}

void Lev_WindowForm::Timer1_Timer()
{
    QTreeWidgetItem *under = m_tv->itemAt(m_dragPoint);
    // The rows move under a resting pointer, so the target is worked out again at each tick, from
    // the rows as they stand before this tick's step.
    m_tv->setDropHighlight(TreeDragDrop::canTakeNode(PartsTreeView::keyOf(under)) ? under : nullptr);
    const auto step = [](QScrollBar *bar, int direction) {
        if (direction != 0)
            bar->triggerAction(direction < 0 ? QAbstractSlider::SliderSingleStepSub
                                             : QAbstractSlider::SliderSingleStepAdd);
    };
    step(m_tv->verticalScrollBar(), m_scroll.y());
    step(m_tv->horizontalScrollBar(), m_scroll.x());
}

bool Lev_WindowForm::TV_DragDrop(const QMimeData &data, QObject *source, const QPoint &pos,
                                 Qt::KeyboardModifiers modifiers)
{
    m_pressed = false;
    // Checked again at the drop point, with the same rules as while dragging.
    const bool takes = TV_DragOver(data, source, pos);
    // After the drag-over step, which may have started the edge scroll.
    m_timer1->stop();
    m_tv->setDropHighlight(nullptr);
    if (!takes)
        return false;
    QTreeWidgetItem *target = m_tv->itemAt(pos);
    if (source == m_tv) {
        // Recorded only; startNodeDrag carries out the drop after the drag. For Shift the masked
        // keys equal Shift and it copies, for Shift with Ctrl they do not and it moves; keys
        // outside the mask, such as the keypad flag, have no effect.
        m_nodeDropTarget = PartsTreeView::keyOf(target);
        // Shift alone copies; with Ctrl or another key it moves.
        m_nodeDropCopy = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                         == Qt::ShiftModifier;
        return true;
    }
    // Parsed a second time because TV_DragOver reports just whether the item is taken. Unlike a
    // node, a texture is applied at once, inside the drop.
    const std::optional<DroppedItem> item = ParsePaletteItem(data.data(QString::fromLatin1(kPaletteItemMimeType)));
    const int level = askHook(m_context.hooks.textureDropLevel, 2);
    return item && m_dragDrop->dropTexture(target, item->path(), level);
}

void Lev_WindowForm::TV_MouseUp(Qt::MouseButton button, const QPoint &globalPos)
{
    m_pressed = false;
    m_timer1->stop();
    if (button != Qt::RightButton)
        return;
    QMenu *popup = nullptr;
    // Goes by the selected node, which TV_MouseDown set when the button went down.
    switch (treePopupFor(PartsTreeView::keyOf(m_tv->selectedNode()))) {
    case TreePopup::PartsAttri2: popup = m_menus->PartsAttri2; break;
    case TreePopup::LightPopupMenu: popup = m_menus->LightPopupMenu; break;
    case TreePopup::None: return;
    }
    // The press chose the node without a click: the items follow it first.
    m_context.Lev_UpdateMenuState(0);
    popup->exec(globalPos);
}

void Lev_WindowForm::TV_KeyDown(int key)
{
    // Follows the menu item's state, so the key deletes nothing where the menu would not. The tree
    // signals the key before handling it itself, and the deletion thus comes before any move of
    // the selection.
    if (key == Qt::Key_Delete && m_menus->DeleteMenu->isEnabled())
        DeleteMenu_Click();
}

// The node needs no passing on: the press before has already made it the selected one.
void Lev_WindowForm::TV_DblClick() { callHook(m_context.hooks.commands.PartsAttri_Click); }

void Lev_WindowForm::List1_Click() { m_context.Lev_UpdateMenuState(1); }

} // namespace sora
