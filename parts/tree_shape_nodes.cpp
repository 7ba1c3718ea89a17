/*
 * Builds the nodes the parts tree shows for shapes and fills them with anchor, inline, texture and
 * colour items. Filling a whole group and refreshing one shape both end in putShapeNode, which
 * reads type and name from the engine, adds or reuses the node and then has addShapeItems make the
 * items. A shape's key is built on the key of its group node, so one shape can stand under several
 * nodes of its group without a clash. The switches in the tree state decide which items are made.
 */
#include "parts/tree_shape_nodes.h"

#include "core/basics/path_helpers.h"
#include "core/start/working_state.h"
#include "parts/tree_icons.h"
#include "parts/tree_item_facts.h"
#include "parts/tree_key.h"
#include "parts/tree_view.h"
#include "qvi.h"

namespace sora {

namespace {

/// Texture file names are shown shortened to this many characters.
constexpr int kTextureNameLength = 18;

} // namespace

void TreeShapeNodes::Lev_AddShapeNodes(int group, QTreeWidgetItem *groupNode, int first)
{
    if (!groupNode)
        return;
    const int count = Qvi_GetShapeNum(group);
    // A negative `first` counts as 0: with -1 and three shapes the loop handles 0, 1 and 2, with 3
    // it adds nothing.
    for (int shape = std::max(first, 0); shape < count; ++shape) {
        // Shape numbers start at 0 in each group, so group and shape must both match the
        // selection.
        const bool highlighted = group == c.state.g_SelectedModel && shape == c.state.g_SelectedShape;
        putShapeNode(group, groupNode, shape, highlighted);
    }
}

QTreeWidgetItem *TreeShapeNodes::putShapeNode(int group, QTreeWidgetItem *groupNode, int shape, bool highlighted)
{
    const int type = Qvi_GetShapeType(group, shape);
    QString name;
    // A negative type or a failed name read ends the call before the tree is touched; an existing
    // node of the shape then stays as it was.
    if (!groupNode || type < 0 || Qvi_GetShapeName(group, shape, name) != 0)
        return nullptr;
    const QString key = PartsTreeKey::shape(shape, PartsTreeView::keyOf(groupNode));
    const QString text = name + u'(' + QString::number(shape) + u')';
    const int icon = TreeIcon::shapeIcon(type, highlighted);
    QTreeWidgetItem *node = c.TV.node(key);
    if (node) {
        node->setText(0, text);
        c.TV.setNodeIcon(node, icon);
        // The old items go through the view's removeNode so that their keys become free;
        // addShapeItems makes the same keys again, and addNode refuses a key that is still on
        // record.
        while (node->childCount() > 0)
            c.TV.removeNode(node->child(0));
    } else {
        node = c.TV.addNode(groupNode, key, text, icon);
        if (!node)
            return nullptr;
    }
    addShapeItems(node, group, shape);
    return node;
}

QString TreeShapeNodes::textureText(int texture) const
{
    QString file;
    // Empty means there is nothing to show, from a negative index or a failed engine read; both
    // callers then skip the node.
    if (texture < 0 || Qvi_GetTextureFilename(texture, file) != 0)
        return {};
    return ShortenPath(file, kTextureNameLength);
}

void TreeShapeNodes::addShapeItems(QTreeWidgetItem *shapeNode, int group, int shape)
{
    const TreeItemSwitches &on = c.tree.g_LevItemVisible;
    const QString groupKey = PartsTreeView::keyOf(shapeNode->parent());
    const QString shapeKey = PartsTreeView::keyOf(shapeNode);

    if (on[TreeItemKind::Anchor])
        if (const std::optional<QString> anchor = c.facts.shapeAnchor(group, shape))
            c.TV.addNode(shapeNode, PartsTreeKey::shapeAnchor(shape, groupKey), QStringLiteral("ｱﾝｶｰ(") + *anchor + u')',
                         TreeIcon::Anchor);
    if (on[TreeItemKind::Inline])
        if (const std::optional<QString> inlined = c.facts.shapeInline(group, shape))
            c.TV.addNode(shapeNode, PartsTreeKey::shapeInline(shape, groupKey),
                         QStringLiteral("ｲﾝﾗｲﾝ(") + *inlined + u')', TreeIcon::Inline);

    if (on[TreeItemKind::Textures]) {
        // A shape gets at most one node directly under it for textures, with its faces' textures
        // below that. It is made here when the shape itself has a texture, otherwise by the first
        // face that has one: with faces 0 and 2 textured, face 0 makes it and face 2 reuses it.
        QTreeWidgetItem *textureNode = nullptr;
        int texture = -1;
        if (Qvi_GetShapeTexture(group, shape, texture) == 0)
            if (const QString file = textureText(texture); !file.isEmpty())
                textureNode = c.TV.addNode(shapeNode, PartsTreeKey::shapeTexture(shapeKey),
                                           QStringLiteral("ﾃｸｽﾁｬ - ") + file, TreeIcon::Texture);
        const int faces = Qvi_GetPrimitiveListNum(group, shape);
        for (int face = 0; face < faces; ++face) {
            QString faceName;
            int faceTexture = -1;
            // The name call counts as failed below 0, so a positive result passes; the texture
            // call has to return exactly 0.
            if (Qvi_GetPrimitiveName(group, shape, face, faceName) < 0
                || Qvi_GetPrimitiveTexture(group, shape, face, faceTexture) != 0 || faceTexture < 0)
                continue;
            const QString file = textureText(faceTexture);
            if (file.isEmpty())
                continue;
            if (!textureNode)
                textureNode = c.TV.addNode(shapeNode, PartsTreeKey::shapeTexture(shapeKey), QStringLiteral("ﾃｸｽﾁｬ"),
                                           TreeIcon::Texture);
            c.TV.addNode(textureNode, PartsTreeKey::faceTexture(face, shapeKey),
                         QStringLiteral("ﾃｸｽﾁｬ[") + faceName + QStringLiteral("]-") + file, TreeIcon::Texture);
        }
    }

    int colour = -1;
    if (on[TreeItemKind::Colour] && Qvi_GetShapeColor(group, shape, colour) == 0 && colour != -1) {
        // The colour's own name, found by its engine index (the scene's
        // colour indexes need not run without gaps).
        QString colourName;
        qv::ColourRecord record;
        Qvi_GetColor(colour, record, colourName);
        c.TV.addNode(shapeNode, PartsTreeKey::shapeColour(shapeKey), QStringLiteral("色 - ") + colourName,
                     TreeIcon::Colour);
    }
}

void TreeShapeNodes::Lev_AddNewShapeNodes(int level)
{
    const int group = c.state.g_SelectedModel;
    if (group < 0)
        return;
    if (c.state.g_ModelAdded == 0) {
        QTreeWidgetItem *levelNode = c.TV.node(PartsTreeKey::part(level));
        bool shown = false;
        // Just the nodes directly under the level's part count; the group may also be shown under
        // other parts.
        for (const QTreeWidgetItem *node : c.TV.groupNodes(group))
            shown = shown || node->parent() == levelNode;
        if (levelNode && !shown) {
            QString name;
            Qvi_GetModelName(group, name);
            // The counter keeps a second node of the same group from getting the first one's key:
            // at 7, this node uses 7 and the next one 8.
            const QString key = PartsTreeKey::group(group, c.tree.g_GroupNodeCounter++);
            c.TV.addNode(levelNode, key, name, TreeIcon::Group);
            // Part 0 keeps its icon; another part now has something under it and changes to the
            // matching icon.
            if (PartsTreeView::keyOf(levelNode) != PartsTreeKey::part(0))
                c.TV.setNodeIcon(levelNode, TreeIcon::PartWithChildren);
        }
    }
    // Looked up after the step above, which may have added a node. front() is the oldest node of
    // the group, so with several nodes the shape need not land under `level`.
    const std::vector<QTreeWidgetItem *> groupNodes = c.TV.groupNodes(group);
    if (!groupNodes.empty() && c.state.g_SelectedShape >= 0)
        putShapeNode(group, groupNodes.front(), c.state.g_SelectedShape, false);
}

} // namespace sora
