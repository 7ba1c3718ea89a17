#pragma once
// The parts tree for the rest of the program: opens and closes the hierarchy
// window (one at a time, a fresh one with a freshly built tree at every
// opening) and passes the tree's maintenance procedures on to it. Every
// procedure does nothing while the window is closed, so callers need not test
// g_PartsWindowShown first. The program keeps one instance.

#include "parts/tree_context.h"
#include "parts/tree_item_facts.h"
#include "parts/tree_window_form.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace sora {

class ProgramRequests;

class AssetLocator;
class PartsTreeMaintenance;
struct WorkingState;

class PartsTreeService : public QObject {
    Q_OBJECT
public:
    /// `state` and `assets` must outlive the service; `assets` may be null (no pictures).
    PartsTreeService(WorkingState &state, ProgramRequests &program, const AssetLocator *assets,
                     QObject *parent = nullptr);
    ~PartsTreeService() override;

    /// The hooks the tree and its window call; an open window's menus offer
    /// the commands connected now.
    void setHooks(PartsTreeHooks hooks);
    /// What the tree shows of sensors, routes, attributes and the like; the
    /// default knows none. An open window is closed first.
    void setItemFacts(std::unique_ptr<TreeItemFacts> facts);

    /// Opens the window (PartsLevelViewMenu_Click's part): creates it, builds
    /// the tree, shows it topmost and refreshes the program state. An open
    /// window is only raised.
    void open();
    /// PartsEnd_Click: closes the window; the program state is refreshed.
    void close();
    /// True while the window is open.
    bool shown() const { return !m_window.isNull(); }
    /// g_PartsWindowShown: -1 while the window is open, 0 otherwise.
    qint16 g_PartsWindowShown() const { return shown() ? -1 : 0; }
    /// The open window; null while it is closed.
    Lev_WindowForm *window() const { return m_window.data(); }

    // ---- the window's methods
    void Qvb_FormInit();
    void Qvb_AddDir(int part);
    void Qvb_AddDir2(int part);
    void SetWindowPos(int insertAfter);
    /// Qvb_Cut: the main window's Undo for undo kind 4 (a paste in the tree),
    /// with g_TreeUndoActive 1 around the call.
    void Qvb_Cut();
    /// Qvb_Paste: the main window's Undo for undo kind 5 (a cut in the tree),
    /// with g_TreeUndoActive 1 around the call.
    void Qvb_Paste();
    /// Lev_UndoDelete: the main window's Undo for undo kind 15 (a delete in
    /// the tree). Unlike the others it also runs while the window is closed:
    /// the deleted object comes back and is selected, and only the tree,
    /// which is not there, is left out.
    void Lev_UndoDelete();
    /// Lev_UpdateMenuState: the window's menus follow the selected node
    /// (`shapeFlag` 1 after the panes cut, copied or deleted a shape).
    void Lev_UpdateMenuState(int shapeFlag);

    // ---- tree maintenance (see PartsTreeMaintenance)
    void Lev_AfterShapeEdit();
    void Lev_RefreshCurrentModelNodes();
    void Lev_RefreshSelectedGroupShapes();
    void Lev_RefreshShapeNodes();
    void Lev_RefreshPartsIcons(int level, int part);
    void refreshPartIcon(int part);
    void Lev_ClearHighlight();
    void Lev_RefreshTree();
    void Lev_RebuildTreeAtLevel(int level);
    void Lev_RenamePartsNode();
    /// The node of `part` shows its engine name.
    void renamePartsNode(int part);
    void Lev_RemovePartsNode();
    void Lev_AddChildPartsNode(int parent, int child, const QString &name);
    void Lev_RemoveLightNode(int light);
    void Lev_RemoveViewNode(int view);
    void Lev_RemoveWalkNode(int path);

private:
    void windowClosed();
    PartsTreeMaintenance *tree() const;

    WorkingState &m_state;
    const AssetLocator *m_assets;
    PartsTreeHooks m_hooks;
    std::unique_ptr<TreeItemFacts> m_facts;
    QPointer<Lev_WindowForm> m_window;
};

} // namespace sora
