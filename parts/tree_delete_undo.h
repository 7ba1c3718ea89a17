#pragma once
// Lev_UndoDelete, undo kind 15: brings back the part or shape that the
// hierarchy window deleted last, where it was, and selects it. The engine
// keeps what the tree deleted until the document is saved or replaced, so
// the undo also works after the window was closed; the tree is kept current
// only while the window is open.

namespace sora {

class PartsTreeMaintenance;
struct PartsTreeHooks;
struct WorkingState;

class TreeDeleteUndo {
public:
    /// `tree` is the open window's tree, null while the window is closed.
    TreeDeleteUndo(WorkingState &state, const PartsTreeHooks &hooks, PartsTreeMaintenance *tree);

    /// Lev_UndoDelete. g_ClipObjectKind tells what was deleted (1 a shape, 2
    /// a part); when a copy has changed it since, the other kind is tried.
    void Lev_UndoDelete();

private:
    bool showShape();
    bool showPart();

    WorkingState &s;
    const PartsTreeHooks &m_hooks;
    PartsTreeMaintenance *m_tree;
};

} // namespace sora
