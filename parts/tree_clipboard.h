#pragma once
// Copy, cut and paste on the hierarchy window's selected node. They work on
// the engine's object buffer, which the main window's own clipboard commands
// share, and leave the undo record that the main window's Undo takes back by
// calling the cut or the paste again: a paste leaves undo kind 4 and the
// key of the new node, a cut kind 5 and the key of the node to paste back
// into (the cut part's parent, the cut shape's group).

#include <QString>

#include <functional>

class QTreeWidgetItem;

namespace sora {

class PartsTreeMaintenance;
struct PartsTreeContext;

class TreeClipboard {
public:
    /// `selectingNode` is the window's SelectingNode flag, set while the undo
    /// reselects its node; `addDir` is the window's Qvb_AddDir.
    TreeClipboard(const PartsTreeContext &context, PartsTreeMaintenance &maintenance, qint16 &selectingNode,
                  std::function<void(int part)> addDir);

    /// Qvb_copy: copies the selected shape or part into the buffer (`link` 1:
    /// a linked copy of a part, whose pastes share its instance groups) and
    /// makes it the paste shift's reference.
    void Qvb_copy(int link);
    /// Qvb_Cut: moves the selected shape or part into the buffer; the next
    /// paste puts it back at its place. Cutting the current level, or a part
    /// above it, moves the level to the cut part's parent. While Undo runs
    /// (g_TreeUndoActive 1, undo kind 4) it cuts the node the paste left.
    void Qvb_Cut();
    /// Qvb_Paste: pastes the buffer at the selected node: a shape into the
    /// part of a shape node or into a part, a part under a part. While Undo
    /// runs (g_TreeUndoActive 1, undo kind 5) it pastes at the node the cut
    /// left: a part under its old parent, a shape back into its group.
    void Qvb_Paste();

private:
    /// Selects the node the undo record names; false when it is gone.
    bool reselectUndoNode();
    void cutShape(QTreeWidgetItem *node, bool undoingPaste);
    void cutPart(QTreeWidgetItem *node, bool undoingPaste);
    /// The shape in the buffer pasted into `group`, or, for -1, into the
    /// instance group of `part` (made first when the part has none).
    void pasteShape(int part, int group);
    void pastePart(int target, bool undoingCut);

    const PartsTreeContext &c;
    PartsTreeMaintenance &m_maintenance;
    qint16 &m_selectingNode;
    std::function<void(int part)> m_addDir;
};

} // namespace sora
