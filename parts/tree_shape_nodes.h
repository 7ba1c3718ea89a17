#pragma once
// The shape nodes of the parts tree: a group's shapes with their anchor,
// inline, texture and colour items, made when a group is filled and when a
// shape is created, pasted or edited.

#include "parts/tree_context.h"

class QTreeWidgetItem;

namespace sora {

class TreeShapeNodes {
public:
    explicit TreeShapeNodes(const PartsTreeContext &context) : c(context) {}

    /// Lev_AddShapeNodes: adds under `groupNode` the nodes of the group's
    /// shapes from `first` to the last; the selected shape
    /// (g_SelectedShape of g_SelectedModel) shows highlighted.
    void Lev_AddShapeNodes(int group, QTreeWidgetItem *groupNode, int first);

    /// Lev_AddNewShapeNodes: the node of the selected shape under the first
    /// node of its group. While g_ModelAdded is 0 the group's node is added
    /// under the node of `level` first, unless that part already shows the
    /// group. A shape that already has its node (an edited shape) gets that
    /// node made afresh in place rather than a second one.
    void Lev_AddNewShapeNodes(int level);

    /// The node of `shape` under `groupNode` with its items: added as the
    /// group node's last child, or, when it exists, given its text, icon and
    /// items anew where it is. Null when the shape does not exist.
    QTreeWidgetItem *putShapeNode(int group, QTreeWidgetItem *groupNode, int shape, bool highlighted);

private:
    void addShapeItems(QTreeWidgetItem *shapeNode, int group, int shape);
    QString textureText(int texture) const;

    const PartsTreeContext &c;
};

} // namespace sora
