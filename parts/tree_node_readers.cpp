/*
 * Turns the selected node's key into its kind and indexes, and finds the holding part or group by
 * walking up the parents.
 */
#include "parts/tree_node_readers.h"

#include "parts/tree_key.h"
#include "parts/tree_view.h"

namespace sora {

namespace {

QString selectedKey(const PartsTreeView &tv) { return PartsTreeView::keyOf(tv.selectedNode()); }

} // namespace

int Lev_SelectedNodeKind(const PartsTreeView &tv) { return PartsTreeKey::nodeKind(selectedKey(tv)); }

int Lev_SelectedPartsIndex(const PartsTreeView &tv) { return PartsTreeKey::partsIndex(selectedKey(tv)); }

int Lev_SelectedShapeIndex(const PartsTreeView &tv) { return PartsTreeKey::shapeIndex(selectedKey(tv)); }

int Lev_OwnerPartsIndex(const PartsTreeView &tv) { return ownerPartsIndex(tv.selectedNode()); }

int ownerPartsIndex(const QTreeWidgetItem *node)
{
    if (!node || PartsTreeView::keyOf(node) == PartsTreeKey::part(0))
        return 0;
    // Starts at the parent, so a part reports the part above it and not itself. The test is for a
    // number being present, so part 0 also ends the walk.
    for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        if (const std::optional<int> part = PartsTreeKey::partNumber(PartsTreeView::keyOf(up)))
            return *part;
    return 0;
}

QTreeWidgetItem *enclosingGroupNode(QTreeWidgetItem *node)
{
    // Starts at the node itself, so a group node returns itself.
    for (QTreeWidgetItem *up = node; up; up = up->parent())
        if (PartsTreeKey::groupNumber(PartsTreeView::keyOf(up)))
            return up;
    return nullptr;
}

} // namespace sora
