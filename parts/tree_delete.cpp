/*
 * Deletes what the selected node stands for, a part, shape, texture or walk path, told apart by
 * how its key begins. The helpers for shapes, textures and walk paths return the key to select
 * once the shape nodes are refreshed, and an empty key leaves the selection alone. Qvb_Delete
 * handles parts, and does its own selecting and refreshing. Parts and shapes are hidden in the
 * engine and set undo kind 15 together with the owner to return to; for textures and walk paths no
 * undo kind is set here.
 */
#include "parts/tree_delete.h"
#include "core/start/program_requests.h"

#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/tree_context.h"
#include "parts/tree_edits.h"
#include "parts/tree_icons.h"
#include "parts/tree_key.h"
#include "parts/tree_maintenance.h"
#include "parts/tree_node_readers.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QTreeWidgetItem>

namespace sora {

namespace {

/// The undo record of a delete made in the tree.
constexpr int kUndoTreeDelete = 15;

} // namespace

// Context and maintenance are held by reference and must outlive this object. Without a question
// function walk paths are not deleted, as a missing answer counts as no.
TreeDelete::TreeDelete(const PartsTreeContext &context, PartsTreeMaintenance &maintenance, Question ask)
    : c(context), m_maintenance(maintenance), m_ask(std::move(ask))
{
}

QString TreeDelete::walkPathQuestion() { return QStringLiteral("歩行経路を削除しますか？"); }

void TreeDelete::DeleteMenu_Click()
{
    QTreeWidgetItem *node = c.TV.selectedNode();
    const QString key = PartsTreeView::keyOf(node);
    QString selectAfter;
    if (key.startsWith(u'P')) {
        if (key != PartsTreeKey::part(0))
            Qvb_Delete();
    } else if (key.startsWith(QLatin1String("SH"))) {
        selectAfter = deleteShape(node);
    } else if (key.startsWith(QLatin1String("ST"))) {
        selectAfter = deleteTexture(node);
    } else if (key.startsWith(QLatin1String("WP"))) {
        bool cancelled = false;
        selectAfter = deleteWalkPath(node, cancelled);
        // Leaves before the refreshes, so that a refused question changes nothing in the tree or
        // the menus.
        if (cancelled)
            return;
    }
    m_maintenance.Lev_RefreshShapeNodes();
    // Looked up by key only now, since the refresh above may have replaced the nodes that existed
    // when the key was returned.
    if (QTreeWidgetItem *next = selectAfter.isEmpty() ? nullptr : c.TV.node(selectAfter))
        c.TV.selectNode(next);
    c.Lev_UpdateMenuState(0);
    c.hooks.program().RefreshPanes();
}

QString TreeDelete::deleteShape(QTreeWidgetItem *node)
{
    WorkingState &s = c.state;
    const QString key = PartsTreeView::keyOf(node);
    const std::optional<std::pair<int, int>> found = PartsTreeKey::shapeAndGroup(key);
    if (!found)
        return {}; // the placeholder of an unfilled group
    const auto [shape, group] = *found;
    s.g_UndoDeleteOwner = Qvi_GetModelParentPartsIndex(group, 0);
    // The group's later shapes move down by one; the selection follows its shape.
    if (s.g_SelectedModel == group) {
        if (shape == s.g_SelectedShape)
            c.hooks.program().Prt_Deselect();
        else if (shape < s.g_SelectedShape)
            --s.g_SelectedShape;
    }
    if (Qvi_HideShape(group, shape) != 0)
        return {};
    s.g_PendingUndoKind = kUndoTreeDelete;
    s.g_ClipObjectKind = 1;
    s.g_DocumentModified = 1;
    c.hooks.program().RefreshProgramState();
    // The refresh that follows renumbers the group's shape nodes; the group
    // node takes the selection.
    return PartsTreeView::parentKeyOf(node);
}

QString TreeDelete::deleteTexture(QTreeWidgetItem *node)
{
    const QString key = PartsTreeView::keyOf(node);
    const std::optional<int> face = PartsTreeKey::textureFace(key);
    const int shape = PartsTreeKey::itemShapeIndex(key);
    const int group = PartsTreeKey::partsIndex(key);
    QTreeWidgetItem *shapeNode = TreeEdits::enclosingShapeNode(node);
    if (!face || shape < 0 || !shapeNode)
        return {};
    // Face -1 is the texture of the whole shape, whose node is left to the refresh; any other
    // value is a single face, whose node is removed here. shapeNode was fetched beforehand because
    // `node` is gone after that.
    if (*face == -1) {
        Qvi_RemoveShapeTexture(group, shape);
        Qvi_BackupShapeTexture(group, shape);
    } else {
        Qvi_RemovePrimitiveTexture(group, shape, *face);
        c.TV.removeNode(node);
    }
    c.state.g_DocumentModified = 1;
    // The shape takes the selection, so that the refresh that follows makes
    // its nodes anew without the texture.
    c.TV.selectNode(shapeNode);
    return PartsTreeView::keyOf(shapeNode);
}

QString TreeDelete::deleteWalkPath(QTreeWidgetItem *node, bool &cancelled)
{
    const QString key = PartsTreeView::keyOf(node);
    const std::optional<int> path = PartsTreeKey::walkPathNumber(key);
    if (!path)
        return {}; // the branch of the walk paths
    // `cancelled` tells a refusal from the empty key returned for the branch node: only the
    // refusal makes the caller skip its refreshes.
    if (!m_ask || !m_ask(walkPathQuestion())) {
        cancelled = true;
        return {};
    }
    c.state.g_DocumentModified = 1;
    callHook(c.hooks.deleteWalkPath, *path);
    // Deleting the path may have removed its node already.
    c.TV.removeNode(c.TV.node(key));
    c.hooks.program().RefreshProgramState();
    return PartsTreeKey::walkPathsRoot();
}

void TreeDelete::Qvb_Delete()
{
    WorkingState &s = c.state;
    // Cleared before any early return, so that owner and level of an earlier delete are not left
    // standing.
    s.g_UndoDeleteOwner = -1;
    s.g_UndoDeleteLevel = -1;
    c.hooks.program().Prt_Deselect();
    QTreeWidgetItem *node = c.TV.selectedNode();
    const std::optional<int> found = PartsTreeKey::partNumber(PartsTreeView::keyOf(node));
    if (!found || *found == 0)
        return; // the scene is never deleted
    const int part = *found;
    const int owner = ownerPartsIndex(node);
    s.g_UndoDeleteOwner = owner;
    // Asked before the part is hidden, while the hierarchy still holds it.
    const bool aboveLevel = TreeEdits::isAboveLevel(part, s.g_CurrentLevel);

    // When the part is the first of several that share its instance group,
    // the next one becomes the group's first holder.
    const int group = Qvi_GetPartsModelIndex(part);
    // Holder 0 is the group's first part. If parts 3 and 9 share the group, deleting 3 gives 9 as
    // next holder; deleting 9 leaves -1, since the group's own node under 3 stays.
    int nextHolder = -1;
    if (group != -1 && Qvi_GetParentPartsNum(group) > 1 && Qvi_GetModelParentPartsIndex(group, 0) == part)
        nextHolder = Qvi_GetModelParentPartsIndex(group, 1);

    Qvi_SelectParts(-1);
    Qvi_SetHandleControlSW(7, 7, 7);
    if (Qvi_HideParts(part) != 0)
        return;
    if (aboveLevel) {
        // The level is noted before the display moves to the owner, as this is the level the undo
        // record needs.
        s.g_UndoDeleteLevel = s.g_CurrentLevel;
        c.hooks.program().parts().Mai_DispSelectLevel(owner, false);
    }
    m_maintenance.Lev_RefreshPartsIcons(-1, -1);
    QTreeWidgetItem *parent = TreeEdits::removePartNode(c.TV, node);
    // Runs after the deleted part's nodes are gone, so the group's former own node no longer
    // stands beside the one that takes over.
    if (nextHolder != -1)
        handOverGroup(group, nextHolder);
    s.g_PendingUndoKind = kUndoTreeDelete;
    if (part == s.g_CurrentLevel) {
        TreeEdits::setEngineLevel(owner);
        // Here the deleted part was itself the level, so the part is what the undo record names.
        s.g_UndoDeleteLevel = part;
        s.g_CurrentLevel = owner;
    }
    c.TV.selectNode(parent);
    if (s.g_CurrentLevel != 0)
        callHook(c.hooks.enableMoveUpMenu);
    s.g_ClipObjectKind = 2;
    c.hooks.program().parts().refreshLayerLists();
    c.Lev_UpdateMenuState(0);
    m_maintenance.Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    s.g_DocumentModified = 1;
    c.hooks.program().RefreshProgramState();
    c.hooks.program().RefreshPanes();
}

// Does nothing when the holder has no node or no group node below it. The first child with a group
// number is taken, whether its key begins with M or &.
void TreeDelete::handOverGroup(int group, int holder)
{
    QTreeWidgetItem *holderNode = c.TV.node(PartsTreeKey::part(holder));
    if (!holderNode)
        return;
    QTreeWidgetItem *groupNode = nullptr;
    for (int i = 0; i < holderNode->childCount() && !groupNode; ++i)
        if (PartsTreeKey::groupNodeNumber(PartsTreeView::keyOf(holderNode->child(i))))
            groupNode = holderNode->child(i);
    if (!groupNode)
        return;
    QString name;
    Qvi_GetModelName(group, name);
    groupNode->setText(0, name + u'[' + QString::number(group) + u']');
    // A linked copy's node becomes the group's own node, which shows the shapes.
    const QString key = PartsTreeView::keyOf(groupNode);
    // Only the first character changes, & to M, and the rest of the key stays. The placeholder is
    // added only if the new key was accepted, the node has no children and the group has shapes,
    // so that the node can be expanded like a freshly built one.
    if (key.startsWith(u'&') && c.TV.setNodeKey(groupNode, QLatin1Char('M') + key.mid(1))
        && groupNode->childCount() == 0 && Qvi_GetShapeNum(group) > 0)
        c.TV.addNode(groupNode, PartsTreeKey::placeholder(group), QString(), TreeIcon::None);
}

} // namespace sora
