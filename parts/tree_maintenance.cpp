/*
 * Changes the existing parts tree node by node after an edit: an engine index becomes a key, the
 * key finds the node, and the node's icon, text or children are altered. The selection, the
 * current level and g_ModelAdded come from the shared working state, so callers set those before
 * calling. The keys of the highlighted nodes are kept in the tree state between calls, which lets
 * a later call undo an earlier highlight. For a larger change, the listing of the selected part is
 * first read into List2 and then the builder runs.
 */
#include "parts/tree_maintenance.h"

#include "core/start/working_state.h"
#include "core/start/palette_requests.h"
#include "parts/tree_edits.h"
#include "parts/tree_icons.h"
#include "parts/tree_key.h"
#include "parts/tree_listing.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QListWidget>

namespace sora {

// Scans only the direct children, so a deeper descendant gives 1, like an unrelated part. The
// result depends on the argument order: with part 3 a child of part 1, (1, 3) gives -1 and (3, 1)
// gives 1. It is therefore no comparison function for sorting.
int Lev_ChildOrder(int a, int b)
{
    if (a == b)
        return 0;
    const int children = Qvi_GetChildPartsNum(a);
    for (int i = 0; i < children; ++i)
        if (Qvi_GetChildPartsIndex(a, i) == b)
            return -1;
    return 1;
}

PartsTreeMaintenance::PartsTreeMaintenance(const PartsTreeContext &context)
    : c(context), m_builder(context), m_shapes(context)
{
}

QTreeWidgetItem *PartsTreeMaintenance::Lev_FindShapeNode(int group, int shape) const
{
    // Shape keys are made from their group node's key, so the shape's nodes
    // lie under the group's nodes.
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItem *groupNode : c.TV.groupNodes(group)) {
        QTreeWidgetItem *node = c.TV.node(PartsTreeKey::shape(shape, PartsTreeView::keyOf(groupNode)));
        // A group may have several nodes, each with its own key for the same shape. Comparing by
        // the order of adding makes the result independent of the order in which groupNodes()
        // lists them.
        if (node && (!found || PartsTreeView::addedBefore(node, found)))
            found = node;
    }
    return found;
}

QTreeWidgetItem *PartsTreeMaintenance::Lev_FindPartsNode(int kind, int index) const
{
    if (kind == 0)
        return c.TV.node(PartsTreeKey::part(index));
    if (kind == 1) {
        const std::vector<QTreeWidgetItem *> nodes = c.TV.groupNodes(index);
        return nodes.empty() ? nullptr : nodes.front();
    }
    return nullptr;
}

bool PartsTreeMaintenance::partHidden(int part) const
{
    // Starts as shown and needs a successful query as well, so a part whose state can't be read
    // does not count as hidden.
    int displayed = 1;
    return Qvi_GetPartsDisp(part, displayed) == 0 && displayed == 0;
}


int PartsTreeMaintenance::plainPartIcon(const QTreeWidgetItem *node) const
{
    // Being hidden goes before having children: a hidden part with children still gets the hidden
    // icon.
    if (partHidden(PartsTreeKey::partNumber(PartsTreeView::keyOf(node)).value_or(-1)))
        return TreeIcon::HiddenPart;
    return node->childCount() > 0 ? TreeIcon::PartWithChildren : TreeIcon::Part;
}

// Takes the old selection from the working state, so it must run while g_SelectedModel,
// g_SelectedShape and g_SelectedParts still name what was highlighted. It changes none of them.
void PartsTreeMaintenance::Lev_ClearHighlight()
{
    const WorkingState &s = c.state;
    if (s.g_SelectedModel >= 0 && s.g_SelectedShape >= 0)
        if (QTreeWidgetItem *node = Lev_FindShapeNode(s.g_SelectedModel, s.g_SelectedShape))
            c.TV.setNodeIcon(node, TreeIcon::shapeIcon(Qvi_GetShapeType(s.g_SelectedModel, s.g_SelectedShape), false));
    if (s.g_SelectedParts >= 0)
        if (QTreeWidgetItem *node = Lev_FindPartsNode(0, s.g_SelectedParts))
            c.TV.setNodeIcon(node, node->childCount() > 0 ? TreeIcon::PartWithChildren : TreeIcon::Part);
}

void PartsTreeMaintenance::Lev_RenamePartsNode() { renamePartsNode(c.state.g_SelectedParts); }

void PartsTreeMaintenance::renamePartsNode(int part)
{
    if (part == -1)
        return;
    QString name;
    if (QTreeWidgetItem *node = Lev_FindPartsNode(0, part))
        if (Qvi_GetPartsName(part, name) == 0)
            node->setText(0, name);
}

void PartsTreeMaintenance::Lev_RefreshPartsIcons(int level, int part)
{
    PartsTreeState &t = c.tree;
    // The key is remembered instead of a node pointer, so a node removed since the last call is
    // simply not found.
    if (!t.g_LevelIconNode.isEmpty()) {
        if (QTreeWidgetItem *node = c.TV.node(t.g_LevelIconNode))
            c.TV.setNodeIcon(node, plainPartIcon(node));
        t.g_LevelIconNode.clear();
    }
    // The old selected-part node keeps its icon: Lev_ClearHighlight puts it
    // back when the selection ends.
    t.g_SelectedIconNode.clear();
    if (level == -1 && part == -1)
        return;

    auto highlight = [&](int index, int withChildren, int without, QString &remember) {
        QTreeWidgetItem *node = index == -1 ? nullptr : c.TV.node(PartsTreeKey::part(index));
        if (!node)
            return;
        // Part 0 gets the icon for a part with children even when it has none.
        const bool root = index == 0;
        int icon = (node->childCount() > 0 || root) ? withChildren : without;
        // Hidden also overrides the highlight icons. The key is remembered all the same, so the
        // level's node is still restored by the next call.
        if (partHidden(index))
            icon = TreeIcon::HiddenPart;
        c.TV.setNodeIcon(node, icon);
        remember = PartsTreeView::keyOf(node);
    };
    // The order decides the icon when both are one node: with level 2 and part 2, the second call
    // paints over the first. Both keys are then the same.
    highlight(level, TreeIcon::LevelWithChildren, TreeIcon::LevelPart, t.g_LevelIconNode);
    highlight(part, TreeIcon::SelectedWithChildren, TreeIcon::SelectedPart, t.g_SelectedIconNode);
}

void PartsTreeMaintenance::refreshPartIcon(int part)
{
    QTreeWidgetItem *node = part == -1 ? nullptr : c.TV.node(PartsTreeKey::part(part));
    if (!node)
        return;
    const WorkingState &s = c.state;
    // A highlighted part goes through the full refresh, since a plain icon here would wipe out its
    // level or selection mark.
    if (part == s.g_CurrentLevel || part == s.g_SelectedParts)
        Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    else
        c.TV.setNodeIcon(node, plainPartIcon(node));
}

void PartsTreeMaintenance::Lev_RefreshShapeNodes()
{
    QTreeWidgetItem *selected = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(selected);
    static const char *const kNoShapes[] = {"LT", "LP", "MP", "WP", "DP", "FP", "RP", "TM", "CM", "AM", "IM", "OM", "&"};
    // These kinds return before the shape list is cleared, so the list keeps its rows for them, as
    // it does for parts below.
    for (const char *prefix : kNoShapes)
        if (key.startsWith(QLatin1String(prefix)))
            return;
    if (!selected || PartsTreeKey::nodeKind(key) == 2)
        return;
    if (m_shapeList)
        m_shapeList->clear();
    const int group = PartsTreeKey::partsIndex(key);
    // Tested only after the clearing above: textures and colours empty the list but leave the
    // shape nodes alone.
    if (key.startsWith(QLatin1String("ST")) || key.startsWith(QLatin1String("SC")))
        return;
    // The group node is the selected node or the one it lies under: the
    // parent of a shape, two levels up from a shape's anchor or inline.
    QTreeWidgetItem *groupNode = enclosingGroupNode(selected);
    if (!groupNode)
        return;
    // If a shape or something under it is selected, this takes the selected node out of the tree.
    // Don't use `selected` after this step; the group index and group node were read beforehand
    // for that reason.
    removeShapeNodes(groupNode);
    c.hooks.program().palette().Col_FillColorList();
    m_shapes.Lev_AddShapeNodes(group, groupNode, 0);
}

void PartsTreeMaintenance::removeShapeNodes(QTreeWidgetItem *groupNode)
{
    // Runs backwards, because removing a child moves the later ones down and a forward loop would
    // skip the next.
    for (int i = groupNode->childCount() - 1; i >= 0; --i)
        if (PartsTreeView::keyOf(groupNode->child(i)).startsWith(u'S'))
            c.TV.removeNode(groupNode->child(i));
}

void PartsTreeMaintenance::refillGroupShapes(int group)
{
    // Covers each node of the group, whatever is selected, and does not touch the shape list.
    for (QTreeWidgetItem *groupNode : c.TV.groupNodes(group)) {
        removeShapeNodes(groupNode);
        m_shapes.Lev_AddShapeNodes(group, groupNode, 0);
    }
}

void PartsTreeMaintenance::Lev_AddShapeNodes(int group, QTreeWidgetItem *groupNode, int first)
{
    m_shapes.Lev_AddShapeNodes(group, groupNode, first);
}

void PartsTreeMaintenance::Lev_AddNewShapeNodes(int level) { m_shapes.Lev_AddNewShapeNodes(level); }

void PartsTreeMaintenance::Lev_RefreshCurrentModelNodes()
{
    WorkingState &s = c.state;
    // A non-zero g_ModelAdded skips the adding for this one call; the reset at the end makes the
    // next call add again. The icons follow the adding because their choice depends on the child
    // count.
    if (s.g_ModelAdded == 0)
        m_shapes.Lev_AddNewShapeNodes(s.g_CurrentLevel);
    Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    Lev_RefreshSelectedGroupShapes();
    s.g_ModelAdded = 0;
}

void PartsTreeMaintenance::Lev_AfterShapeEdit()
{
    // One of the two indexes is enough to go on; only when both are -1 is there nothing to
    // refresh.
    if (c.state.g_SelectedModel == -1 && c.state.g_SelectedShape == -1)
        return;
    Lev_RefreshCurrentModelNodes();
}

void PartsTreeMaintenance::Lev_RefreshSelectedGroupShapes()
{
    const QTreeWidgetItem *selected = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(selected);
    // A key that is not a group's gives an empty optional, which equals no number, not even a
    // g_SelectedModel of -1.
    if (PartsTreeKey::groupNumber(key) == c.state.g_SelectedModel
        && PartsTreeView::parentKeyOf(selected) == PartsTreeKey::part(c.state.g_CurrentLevel))
        Lev_RefreshShapeNodes();
}

void PartsTreeMaintenance::Lev_RemovePartsNode()
{
    QTreeWidgetItem *node = Lev_FindPartsNode(0, c.state.g_SelectedParts);
    if (!node)
        return;
    // Forgets both highlighted nodes: the level's gets its plain icon back.
    Lev_RefreshPartsIcons(-1, -1);
    TreeEdits::removePartNode(c.TV, node);
    // Runs after the removal, so that the menus are set for the node that is selected now.
    c.Lev_UpdateMenuState(0);
}

void PartsTreeMaintenance::Lev_AddChildPartsNode(int parent, int child, const QString &name)
{
    QTreeWidgetItem *parentNode = c.TV.node(PartsTreeKey::part(parent));
    if (!parentNode)
        return;
    c.TV.addNode(parentNode, PartsTreeKey::part(child), name, TreeIcon::Part);
    c.TV.setNodeIcon(parentNode, TreeIcon::PartWithChildren);
}

// Shared by the light, view and walk path removals. The menus are updated only when a node was
// really removed.
void PartsTreeMaintenance::removeKeyedNode(const QString &key)
{
    QTreeWidgetItem *node = c.TV.node(key);
    if (!node)
        return;
    c.TV.removeNode(node);
    c.Lev_UpdateMenuState(0);
}

void PartsTreeMaintenance::Lev_RemoveLightNode(int light) { removeKeyedNode(PartsTreeKey::light(light)); }
void PartsTreeMaintenance::Lev_RemoveViewNode(int view) { removeKeyedNode(PartsTreeKey::view(view)); }
void PartsTreeMaintenance::Lev_RemoveWalkNode(int path) { removeKeyedNode(PartsTreeKey::walkPath(path)); }

void PartsTreeMaintenance::readListingOf(int part)
{
    // Cleared first, so that a missing folder or a failed request leaves an empty listing and not
    // that of an earlier part.
    c.tree.List2.clear();
    if (c.state.g_TempFolder.isEmpty())
        return;
    const QString path = LevelListing::path(c.state.g_TempFolder);
    if (LevelListing::request(part, path))
        c.tree.List2 = LevelListing::read(path);
}

void PartsTreeMaintenance::Lev_RefreshTree()
{
    readListingOf(c.state.g_SelectedParts);
    m_builder.Lev_BuildTree(false, 0);
    Lev_RefreshPartsIcons(c.state.g_CurrentLevel, c.state.g_SelectedParts);
}

void PartsTreeMaintenance::Lev_RebuildTreeAtLevel(int level)
{
    readListingOf(c.state.g_SelectedParts);
    const int saved = c.state.g_CurrentLevel;
    // The level is swapped just for the build and put back by a plain assignment, so no return may
    // come between the two. The selected part's listing is read before the swap.
    c.state.g_CurrentLevel = level;
    m_builder.Lev_BuildTree(false, 0);
    c.state.g_CurrentLevel = saved;
}

} // namespace sora
