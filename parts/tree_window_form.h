#pragma once
// Lev_WindowForm, "パーツ階層図": the floating tool window that shows the
// scene's part hierarchy as a tree and stays above the other windows while it
// is open. This is the window as far as the tree needs it: the tree control
// with its pictures, the name labels, the full build and the two ways of
// adding a part's listing, the z-order method the dialogs call, and closing.
// Its menus and the tree's mouse, key and drag handling come with the rest
// of the hierarchy window.

#include "parts/tree_context.h"
#include "parts/tree_maintenance.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;

namespace sora {

class AssetLocator;
class PartsTreeView;
class TreeImageList;
class TreeItemFacts;
struct WorkingState;

class Lev_WindowForm : public QWidget {
    Q_OBJECT
public:
    /// `state` (selection, level, temp folder), `facts` and `hooks` must
    /// outlive the window; `assets` finds the icons' pictures (null: no pictures).
    Lev_WindowForm(WorkingState &state, const TreeItemFacts &facts, const PartsTreeHooks &hooks,
                   const AssetLocator *assets, QWidget *parent = nullptr);
    ~Lev_WindowForm() override;

    /// Form_Load: reads which item nodes the tree shows, builds the whole
    /// tree (Qvb_FormInit), sets g_ModelAdded to 0 and makes the window topmost.
    void Form_Load();

    /// Qvb_FormInit: builds the whole tree anew from the listing of part 0:
    /// the group-node counter restarts at 0, the root ends selected, and the
    /// current level and the selected part get their icons.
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

    PartsTreeView &TV() { return *m_tv; }
    PartsTreeState &treeState() { return m_tree; }
    PartsTreeMaintenance &maintenance() { return *m_maintenance; }
    /// Label2(0): the name the menu state shows for the selected node.
    QLabel &nameLabel() { return *m_nameLabel; }

signals:
    /// The window has been closed (by PartsEnd_Click or its close box).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString listingPath() const;

    WorkingState &m_state;
    PartsTreeState m_tree;
    std::unique_ptr<TreeImageList> m_images;
    PartsTreeView *m_tv = nullptr;
    QLabel *m_nameLabel = nullptr;
    QListWidget *m_shapeList = nullptr;
    PartsTreeContext m_context;
    std::unique_ptr<PartsTreeMaintenance> m_maintenance;
};

} // namespace sora
