#pragma once
// Lev_WindowForm, "パーツ階層図": the floating tool window that shows the
// scene's part hierarchy as a tree and stays above the other windows while it
// is open. It holds the tree control with its pictures, the name labels, the
// menus (tree_window_menus.h) whose states follow the selected node
// (tree_menu_state.h), the tree's clicks, keys and pop-up menus, the moves of
// the editing level, and copy, cut, paste and delete on the selected node
// (tree_clipboard.h, tree_delete.h). The commands of the menus that open
// editors or change switches belong to the rest of the program
// (TreeMenuCommandHooks).

#include "core/basics/drag_runner.h"
#include "parts/tree_context.h"
#include "parts/tree_maintenance.h"

#include <QWidget>

#include <functional>
#include <memory>

class QDrag;
class QLabel;
class QListWidget;
class QMenu;
class QMimeData;
class QTimer;
class QTreeWidgetItem;

namespace sora {

class AssetLocator;
class PartsTreeView;
class TreeClipboard;
class TreeDelete;
class TreeDragDrop;
class TreeImageList;
class TreeItemFacts;
class TreeMenuState;
class TreeWindowMenus;
struct WorkingState;

class Lev_WindowForm : public QWidget {
    Q_OBJECT
public:
    /// `state` (selection, level, temp folder), `facts` and `hooks` must
    /// outlive the window; `assets` finds the icons' pictures (null: no pictures).
    Lev_WindowForm(WorkingState &state, const TreeItemFacts &facts, const PartsTreeHooks &hooks,
                   const AssetLocator *assets, QWidget *parent = nullptr);
    ~Lev_WindowForm() override;

    /// Form_Load: hides the linked copy item, reads which item nodes the tree
    /// shows, builds the whole tree (Qvb_FormInit), sets g_ModelAdded to 0,
    /// makes the window topmost and measures the tree's margin and the drag
    /// thresholds.
    void Form_Load();

    /// Qvb_FormInit: builds the whole tree anew from the listing of part 0:
    /// the group-node counter restarts at 0, no light is current, the root
    /// ends selected with its menu state, and the current level and the
    /// selected part get their icons.
    void Qvb_FormInit();
    /// Qvb_AddDir: the listing of `part` hung under the selected node.
    void Qvb_AddDir(int part);
    /// Qvb_AddDir2: the lines of the listing of `part` that are not in the
    /// tree yet are added.
    void Qvb_AddDir2(int part);

    /// SetWindowPos: -1 makes the window topmost, -2 not topmost; only while
    /// the window is in its normal state (neither minimised nor maximised).
    void SetWindowPos(int insertAfter);

    /// PartsEnd_Click: deletes the listing file, lowers the window and closes
    /// it; closed() follows.
    void PartsEnd_Click();

    // ---- menu state
    /// Lev_UpdateMenuState (see TreeMenuState); `shapeFlag` becomes 1 when
    /// the rules for shapes applied.
    void Lev_UpdateMenuState(int &shapeFlag);

    // ---- clipboard and delete
    /// Qvb_copy: copies the selected shape or part (`link` 1: a linked copy).
    void Qvb_copy(int link);
    /// Qvb_Cut: cuts the selected shape or part; the main window's Undo calls
    /// it for undo kind 4 with g_TreeUndoActive 1.
    void Qvb_Cut();
    /// Qvb_Paste: pastes the buffer at the selected node; the main window's
    /// Undo calls it for undo kind 5 with g_TreeUndoActive 1.
    void Qvb_Paste();
    /// Qvb_Delete: deletes the selected part (undo kind 15).
    void Qvb_Delete();
    /// Lev_UndoDelete: undo kind 15 (see TreeDeleteUndo).
    void Lev_UndoDelete();
    void PartsCut_Click();
    void Copy_Click();
    void LInkCopy_Click();
    void Paste_Click();
    void DeleteMenu_Click();

    // ---- the editing level ("階層(&L)")
    /// PartsWindow_Click: the selected part becomes the editing level.
    void PartsWindow_Click();
    /// TopWindow_Click: the scene becomes the editing level.
    void TopWindow_Click();
    /// MoveUpMenu_Click: the editing level moves up one level.
    void MoveUpMenu_Click();

    // ---- names and item kinds
    /// NameEdit_Click "名前の編集...(&N)": renames the selected part, group,
    /// shape or walk path through the rename dialog. Other nodes: nothing.
    void NameEdit_Click();
    /// DispItem_Click "表示項目(&D)": the item kinds the tree shows; after
    /// OK the tree is built anew.
    void DispItem_Click();

    // ---- the tree's events
    /// TV_NodeClick: the node becomes the selected node; the menus follow it.
    void TV_NodeClick(QTreeWidgetItem *node);
    /// TV_Expand: the user opened a node (ignored while SelectingNode is set).
    void TV_Expand(QTreeWidgetItem *node);
    /// TV_MouseDown: the node under the pointer (`pos` in the tree's
    /// viewport) becomes the selected node.
    void TV_MouseDown(Qt::MouseButton button, const QPoint &pos);
    /// TV_MouseUp: the right button opens the pop-up of the selected node
    /// at `globalPos`.
    void TV_MouseUp(Qt::MouseButton button, const QPoint &globalPos);
    /// TV_MouseMove: with the left button alone held, a move beyond the drag
    /// distance from the press starts dragging the pressed node when it can
    /// be dragged (see TreeDragDrop::canDrag). g_TreeDragActive is set while
    /// the drag runs and cleared when it ends, wherever it ended.
    void TV_MouseMove(Qt::MouseButtons buttons, const QPoint &pos);
    /// The drops on the tree (see TreeDragDrop).
    TreeDragDrop &dragDrop() { return *m_dragDrop; }
    /// Runs the drags the tree starts (moving or copying) with `run`.
    void setDragRunner(DragRunner::Run run) { m_runDrag = std::move(run); }
    /// The message of a refused drop; by default a message box with an OK button.
    void setMessage(std::function<void(const QString &text)> tell) { m_tell = std::move(tell); }
    /// TV_KeyDown: Delete deletes the selected node's object while
    /// "削除(&D)" is enabled.
    void TV_KeyDown(int key);
    /// TV_DblClick: runs PartsAttri_Click, the editor of the node.
    void TV_DblClick();
    /// List1_Click: a row of the shape list was clicked.
    void List1_Click();
    /// VrmlAnchorMenu_Click and VrmlInlineMenu_Click do nothing.
    void VrmlAnchorMenu_Click() {}
    void VrmlInlineMenu_Click() {}
    /// Form_Resize: the tree fills the window's width less its margin and
    /// the height below its top; a size that would not be above 0 is kept.
    void Form_Resize();

    /// The question asked before a walk path is deleted; answers true for OK.
    /// By default an OK/Cancel message box with the application's title.
    void setQuestion(std::function<bool(const QString &text)> ask) { m_ask = std::move(ask); }

    PartsTreeView &TV() { return *m_tv; }
    PartsTreeState &treeState() { return m_tree; }
    PartsTreeMaintenance &maintenance() { return *m_maintenance; }
    TreeWindowMenus &menus() { return *m_menus; }
    /// Label2(0): the name the menu state shows for the selected part.
    QLabel &nameLabel() { return *m_nameLabel; }
    /// Label2(1): the name of the selected instance group (not shown).
    QLabel &groupLabel() { return *m_groupLabel; }
    /// List1: the shape list (not shown).
    QListWidget &shapeList() { return *m_shapeList; }
    /// Timer1: scrolls the tree while a node is dragged near its edge.
    QTimer &Timer1() { return *m_timer1; }

    /// SelectingNode: -1 while the window reselects a remembered node itself.
    qint16 SelectingNode = 0;
    /// TreeWidthMargin: the window's width less the tree's, measured at load.
    float TreeWidthMargin = 0;
    /// DragThresholdX, DragThresholdY: how far the pointer moves before a press becomes a drag.
    qint16 DragThresholdX = 0;
    qint16 DragThresholdY = 0;

signals:
    /// The window has been closed (by PartsEnd_Click or its close box).
    void closed();
    /// The menus have followed the selected node; `shapeFlag` is what the
    /// caller passed.
    void menuStateUpdated(int shapeFlag);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString listingPath() const;
    void connectMenus();
    void connectTree();
    /// The moves of the "階層(&L)" menu after the main window changed the level.
    void afterLevelMove();
    bool askOkCancel(const QString &text);
    void tell(const QString &text);
    void startNodeDrag(QTreeWidgetItem *node);
    bool TV_DragOver(const QMimeData &data, QObject *source, const QPoint &pos);
    /// TVDragOver: the scroll directions at `pos` switch Timer1 on or off.
    void TVDragOver(const QPoint &pos);
    /// Timer1_Timer: the drop highlight follows the drag point, and the tree
    /// scrolls one line each way it is to scroll.
    void Timer1_Timer();
    bool TV_DragDrop(const QMimeData &data, QObject *source, const QPoint &pos, Qt::KeyboardModifiers modifiers);

    WorkingState &m_state;
    PartsTreeState m_tree;
    std::unique_ptr<TreeImageList> m_images;
    PartsTreeView *m_tv = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_groupLabel = nullptr;
    QListWidget *m_shapeList = nullptr;
    QTimer *m_timer1 = nullptr;
    PartsTreeContext m_context;
    std::unique_ptr<PartsTreeMaintenance> m_maintenance;
    std::unique_ptr<TreeWindowMenus> m_menus;
    std::unique_ptr<TreeMenuState> m_menuState;
    std::unique_ptr<TreeClipboard> m_clipboard;
    std::unique_ptr<TreeDelete> m_delete;
    std::function<bool(const QString &)> m_ask;
    std::unique_ptr<TreeDragDrop> m_dragDrop;
    DragRunner m_runDrag{Qt::MoveAction | Qt::CopyAction, Qt::MoveAction};
    std::function<void(const QString &)> m_tell;
    const AssetLocator *m_assets = nullptr;
    /// The press that may start a drag: its point, whether the button is
    /// still down, and the node it chose.
    QPoint m_pressPoint;
    bool m_pressed = false;
    QString m_pressedKey;
    /// The tree's own drop, taken once the drag has ended: the target's key
    /// (empty: none) and whether it copies.
    QString m_nodeDropTarget;
    bool m_nodeDropCopy = false;
    /// The pointer at the last drag-over of a node drag, and where it makes the tree scroll.
    QPoint m_dragPoint;
    QPoint m_scroll;
};

} // namespace sora
