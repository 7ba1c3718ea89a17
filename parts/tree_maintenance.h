#pragma once
// Keeping the parts tree current after edits without building it anew:
// finding nodes by engine index, moving the current-level and selection
// icons, filling a group's shape nodes, adding and removing the nodes of
// parts, lights, viewpoints and walk paths, and building the listing of a
// part that was added. None of these shows a message; a node or engine object
// that is missing makes them do nothing.

#include "parts/tree_builder.h"
#include "parts/tree_context.h"
#include "parts/tree_shape_nodes.h"

class QListWidget;
class QTreeWidgetItem;

namespace sora {

/// Lev_ChildOrder: 0 when a and b are the same part, -1 when b is one of a's
/// direct child parts, 1 otherwise.
int Lev_ChildOrder(int a, int b);

class PartsTreeMaintenance {
public:
    explicit PartsTreeMaintenance(const PartsTreeContext &context);

    /// The window's shape list (List1), which the shape-node refresh clears;
    /// none by default.
    void setShapeList(QListWidget *list) { m_shapeList = list; }

    /// Lev_FindShapeNode: the first shape node (in index order) of `shape` of
    /// `group`; the placeholder is no shape node. Null when there is none.
    QTreeWidgetItem *Lev_FindShapeNode(int group, int shape) const;
    /// Lev_FindPartsNode: kind 0 the node of part `index`, kind 1 the first
    /// node of group `index`; null for any other kind or when there is none.
    QTreeWidgetItem *Lev_FindPartsNode(int kind, int index) const;

    /// Lev_ClearHighlight: the selected shape's and the selected part's nodes
    /// get their plain icons back.
    void Lev_ClearHighlight();
    /// Lev_RenamePartsNode: the node of g_SelectedParts shows the part's engine name.
    void Lev_RenamePartsNode();
    /// The node of `part` shows its engine name (-1, or a part without a node: nothing).
    void renamePartsNode(int part);
    /// Lev_RefreshPartsIcons: the node that carried the current-level icon
    /// gets its plain icon back; then the node of `level` gets the level icon
    /// and the node of `part` the selected-part icon (that one wins when they
    /// are one node). -1 names none; (-1, -1) only forgets both.
    void Lev_RefreshPartsIcons(int level, int part);
    /// The node of `part` gets the icon its state calls for now: hidden,
    /// the current level, the selected part or a plain part (nothing
    /// without a node).
    void refreshPartIcon(int part);

    /// Lev_RefreshShapeNodes: the shape nodes of the group that holds the
    /// selected node are made anew. Nothing happens for a part, a linked
    /// copy, the items of parts and groups, textures and colours (selecting
    /// those only clears the shape list) and the light, viewpoint and walk
    /// branches. A shape's anchor or inline node refills the group above its shape.
    void Lev_RefreshShapeNodes();
    /// The shape nodes under every node of `group` made anew, after shapes
    /// of the group were renumbered (a shape came back at its old index).
    void refillGroupShapes(int group);
    /// Lev_AddShapeNodes (see TreeShapeNodes).
    void Lev_AddShapeNodes(int group, QTreeWidgetItem *groupNode, int first);
    /// Lev_AddNewShapeNodes (see TreeShapeNodes).
    void Lev_AddNewShapeNodes(int level);
    /// Lev_RefreshCurrentModelNodes: after a shape was created, pasted or
    /// shown again: the new group's and shape's nodes (g_ModelAdded 0), the
    /// icons, the selected group's shapes; g_ModelAdded back to 0.
    void Lev_RefreshCurrentModelNodes();
    /// Lev_AfterShapeEdit: the same after a shape dialog's OK; nothing when no
    /// group and no shape is selected.
    void Lev_AfterShapeEdit();
    /// Lev_RefreshSelectedGroupShapes: the shape nodes anew when the selected
    /// node is the current level's node of the selected group.
    void Lev_RefreshSelectedGroupShapes();

    /// Lev_RemovePartsNode: removes the node of g_SelectedParts with
    /// everything under it; its parent, unless it is the scene's root, shows
    /// as a part without children when it has none left.
    void Lev_RemovePartsNode();
    /// Lev_AddChildPartsNode: the node of a new child part under its parent.
    void Lev_AddChildPartsNode(int parent, int child, const QString &name);
    /// Lev_RemoveLightNode, Lev_RemoveViewNode, Lev_RemoveWalkNode: remove the
    /// node of that light, registered view or walk path when there is one.
    void Lev_RemoveLightNode(int light);
    void Lev_RemoveViewNode(int view);
    void Lev_RemoveWalkNode(int path);

    /// Lev_RefreshTree: the listing of g_SelectedParts built under the current
    /// level's node, then the icons of the level and the selection.
    void Lev_RefreshTree();
    /// Lev_RebuildTreeAtLevel: the listing of g_SelectedParts built under the
    /// node of `level` (g_CurrentLevel is `level` only for the build); no icons.
    void Lev_RebuildTreeAtLevel(int level);

    /// Asks the engine for the listing of `part` and reads it into List2.
    void readListingOf(int part);

    PartsTreeBuilder &builder() { return m_builder; }

private:
    int plainPartIcon(const QTreeWidgetItem *node) const;
    bool partHidden(int part) const;
    void removeKeyedNode(const QString &key);
    /// Removes the shape nodes (and the placeholder) under a group node.
    void removeShapeNodes(QTreeWidgetItem *groupNode);

    const PartsTreeContext &c;
    PartsTreeBuilder m_builder;
    TreeShapeNodes m_shapes;
    QListWidget *m_shapeList = nullptr;
};

} // namespace sora
