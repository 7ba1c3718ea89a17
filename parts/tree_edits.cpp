/*
 * Stateless helpers: they climb the engine's parts or the tree's nodes, and keep a parent's icon
 * right after a removal.
 */
#include "parts/tree_edits.h"

#include "parts/tree_icons.h"
#include "parts/level.h"
#include "parts/tree_key.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QTreeWidgetItem>

namespace sora::TreeEdits {

bool isAboveLevel(int part, int level)
{
    // The climb stops at the scene, so part 0 could not be met anyway.
    if (part <= 0)
        return false;
    // Qvi_GetParentPartsIndex answers 0 under the scene and -1 for the scene itself.
    for (int up = Qvi_GetParentPartsIndex(level); up > 0; up = Qvi_GetParentPartsIndex(up))
        if (up == part)
            return true;
    return false;
}

void setEngineLevel(int part)
{
    if (Qvi_SetCurrentParts(part) == 0)
        FitViewsToLevel();
}

QTreeWidgetItem *removePartNode(PartsTreeView &tv, QTreeWidgetItem *node)
{
    if (!node)
        return nullptr;
    // Read before the removal, after which the node must not be used.
    QTreeWidgetItem *parent = node->parent();
    tv.removeNode(node);
    // Remaining group nodes count as children too, so the icon then stays.
    if (parent && parent != tv.firstNode() && parent->childCount() == 0)
        tv.setNodeIcon(parent, TreeIcon::Part);
    return parent;
}

QTreeWidgetItem *enclosingShapeNode(QTreeWidgetItem *node)
{
    // Starts at the node itself, so a shape node answers itself.
    for (QTreeWidgetItem *up = node; up; up = up->parent())
        if (PartsTreeKey::isShapeKey(PartsTreeView::keyOf(up)))
            return up;
    return nullptr;
}

} // namespace sora::TreeEdits
