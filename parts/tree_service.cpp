/*
 * Owns the hierarchy window, at most one at a time, and is the way for the rest of the program to
 * reach its tree. Calls go on to the window or its maintenance object while it is open; with no
 * window they mostly do nothing, so callers need not ask first. Opening and closing both end with
 * a refresh of the program state. The hooks and item facts live here and outlast each window,
 * which is handed them when it is made.
 */
#include "parts/tree_service.h"

#include "parts/tree_delete_undo.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_window_menus.h"
#include "parts/tree_window_form.h"

namespace sora {

PartsTreeService::PartsTreeService(WorkingState &state, ProgramRequests &program, const AssetLocator *assets,
                                   QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_assets(assets)
    , m_hooks(program)
    , m_facts(std::make_unique<TreeItemFacts>())
{
}

// The window goes first, while the facts and hooks it was given still exist, since members are
// destroyed after this body. With no window the pointer is null and delete does nothing.
PartsTreeService::~PartsTreeService() { delete m_window.data(); }

void PartsTreeService::setHooks(PartsTreeHooks hooks)
{
    m_hooks = std::move(hooks);
    // A window that is already open has its command gates applied again, so the new hooks take
    // effect without reopening it.
    if (m_window)
        m_window->menus().applyCommandGates();
}

void PartsTreeService::setItemFacts(std::unique_ptr<TreeItemFacts> facts)
{
    close(); // an open window reads the facts it was made with
    // Null brings back the default facts, so open() can dereference m_facts without a test.
    m_facts = facts ? std::move(facts) : std::make_unique<TreeItemFacts>();
}

void PartsTreeService::open()
{
    // A second call brings the open window to the front and builds nothing.
    if (m_window) {
        m_window->raise();
        return;
    }
    m_window = new Lev_WindowForm(m_state, *m_facts, m_hooks, m_assets);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before loading, so that a close at any later point is noticed. The form is loaded
    // before it is shown.
    connect(m_window, &Lev_WindowForm::closed, this, &PartsTreeService::windowClosed);
    m_window->Form_Load();
    m_window->show();
    m_hooks.program().RefreshProgramState();
}

void PartsTreeService::close()
{
    if (m_window)
        m_window->PartsEnd_Click();
}

void PartsTreeService::windowClosed()
{
    // The window deletes itself once closed; the next opening makes a new one.
    m_window = nullptr;
    // Comes after the pointer is cleared, so whatever asks for tree() during the refresh already
    // gets null.
    m_hooks.program().RefreshProgramState();
}

// The result belongs to the open window and is gone when that closes; ask again for each use
// instead of keeping it.
PartsTreeMaintenance *PartsTreeService::tree() const { return m_window ? &m_window->maintenance() : nullptr; }

void PartsTreeService::Qvb_FormInit()
{
    if (m_window)
        m_window->Qvb_FormInit();
}

void PartsTreeService::Qvb_AddDir(int part)
{
    if (m_window)
        m_window->Qvb_AddDir(part);
}

void PartsTreeService::Qvb_AddDir2(int part)
{
    if (m_window)
        m_window->Qvb_AddDir2(part);
}

void PartsTreeService::SetWindowPos(int insertAfter)
{
    if (m_window)
        m_window->SetWindowPos(insertAfter);
}

void PartsTreeService::Qvb_Cut()
{
    if (m_window)
        m_window->Qvb_Cut();
}

void PartsTreeService::Qvb_Paste()
{
    if (m_window)
        m_window->Qvb_Paste();
}

// Unlike the forwards, this runs without a window too; the undo then gets a null tree.
void PartsTreeService::Lev_UndoDelete() { TreeDeleteUndo(m_state, m_hooks, tree()).Lev_UndoDelete(); }

// The flag is this call's own copy, so a change that the window makes to it does not reach the
// caller.
void PartsTreeService::Lev_UpdateMenuState(int shapeFlag)
{
    if (m_window)
        m_window->Lev_UpdateMenuState(shapeFlag);
}

// Asks for the tree once and makes the call only if there is one; the arguments are not evaluated
// otherwise. The do-while wrapper makes the macro a single statement that needs its semicolon.
#define SORA_TREE_FORWARD(call)                                                                                        \
    do {                                                                                                               \
        if (PartsTreeMaintenance *t = tree())                                                                          \
            t->call;                                                                                                   \
    } while (false)

void PartsTreeService::Lev_AfterShapeEdit() { SORA_TREE_FORWARD(Lev_AfterShapeEdit()); }
void PartsTreeService::Lev_RefreshCurrentModelNodes() { SORA_TREE_FORWARD(Lev_RefreshCurrentModelNodes()); }
void PartsTreeService::Lev_RefreshSelectedGroupShapes() { SORA_TREE_FORWARD(Lev_RefreshSelectedGroupShapes()); }
void PartsTreeService::Lev_RefreshShapeNodes() { SORA_TREE_FORWARD(Lev_RefreshShapeNodes()); }
void PartsTreeService::Lev_RefreshPartsIcons(int level, int part) { SORA_TREE_FORWARD(Lev_RefreshPartsIcons(level, part)); }
void PartsTreeService::refreshPartIcon(int part) { SORA_TREE_FORWARD(refreshPartIcon(part)); }
void PartsTreeService::Lev_ClearHighlight() { SORA_TREE_FORWARD(Lev_ClearHighlight()); }
void PartsTreeService::Lev_RefreshTree() { SORA_TREE_FORWARD(Lev_RefreshTree()); }
void PartsTreeService::Lev_RebuildTreeAtLevel(int level) { SORA_TREE_FORWARD(Lev_RebuildTreeAtLevel(level)); }
void PartsTreeService::Lev_RenamePartsNode() { SORA_TREE_FORWARD(Lev_RenamePartsNode()); }
void PartsTreeService::renamePartsNode(int part) { SORA_TREE_FORWARD(renamePartsNode(part)); }
void PartsTreeService::Lev_RemovePartsNode() { SORA_TREE_FORWARD(Lev_RemovePartsNode()); }
void PartsTreeService::Lev_AddChildPartsNode(int parent, int child, const QString &name)
{
    SORA_TREE_FORWARD(Lev_AddChildPartsNode(parent, child, name));
}
void PartsTreeService::Lev_RemoveLightNode(int light) { SORA_TREE_FORWARD(Lev_RemoveLightNode(light)); }
void PartsTreeService::Lev_RemoveViewNode(int view) { SORA_TREE_FORWARD(Lev_RemoveViewNode(view)); }
void PartsTreeService::Lev_RemoveWalkNode(int path) { SORA_TREE_FORWARD(Lev_RemoveWalkNode(path)); }

#undef SORA_TREE_FORWARD

} // namespace sora
