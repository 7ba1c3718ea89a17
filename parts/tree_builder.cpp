/*
 * Turns the listing lines in List2 into tree nodes, and asks the engine and the item facts what
 * belongs beneath them. A full build takes the lines in order, so a parent has to be listed before
 * its children; a part or group gets its item nodes right after its own node. The merge adds
 * absent nodes alone, without item nodes. Both end with a pass over the finished tree that opens
 * or closes nodes and scrolls to the last part or group. Group keys draw on a counter in the
 * shared tree state, so one group can stand under several parents.
 */
#include "parts/tree_builder.h"

#include "core/start/working_state.h"
#include "parts/tree_icons.h"
#include "parts/tree_item_facts.h"
#include "parts/tree_key.h"
#include "parts/tree_listing.h"
#include "parts/tree_view.h"
#include "qvi.h"

#include <QLoggingCategory>

namespace sora {

Q_LOGGING_CATEGORY(lcPartsTree, "soraberuta.partstree")

namespace {

/// g_TurnRoundPathName: the built-in walk path that turns round once, which
/// the walk-path branch leaves out.
const QString &turnRoundPathName()
{
    static const QString name = QStringLiteral("一周まわす");
    return name;
}

// The label brings its own opening bracket and only the closing one is added here: "ｾﾝｻｰ(" with 3
// gives "ｾﾝｻｰ(3)".
QString counted(const char *label, int count) { return QString::fromUtf8(label) + QString::number(count) + u')'; }

/// Opens every ancestor of `node`, so that it can be seen.
void openWayTo(QTreeWidgetItem *node)
{
    for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
}

} // namespace

// The counter goes up with each call, so two nodes of the same group get different keys. A number
// is used up even when the node is then not added.
QString PartsTreeBuilder::nextGroupKey(int group) { return PartsTreeKey::group(group, c.tree.g_GroupNodeCounter++); }

void PartsTreeBuilder::Lev_BuildTree(bool clear, int firstParentFromSelection)
{
    PartsTreeView &tv = c.TV;
    if (clear)
        tv.clearNodes();

    for (qsizetype lineIndex = 0; lineIndex < c.tree.List2.size(); ++lineIndex) {
        const std::optional<LevelListingLine> line = LevelListing::parse(c.tree.List2[lineIndex]);
        if (!line) {
            qCWarning(lcPartsTree, "listing line %lld is no listing line", qlonglong(lineIndex + 1));
            continue;
        }
        const bool first = lineIndex == 0;
        // Only the first line of a partial build has its parent replaced. Later lines keep the
        // parent key of the listing and so find the nodes that earlier lines of this run have just
        // added.
        QString parentKey = line->parentKey;
        if (!clear && first)
            parentKey = firstParentFromSelection == 1 ? PartsTreeView::keyOf(tv.selectedNode())
                                                      : PartsTreeKey::part(c.state.g_CurrentLevel);

        // The scene is the one line that needs no parent, so it is dealt with before the parent is
        // looked up. In a partial build an existing scene node stays as it is.
        if (line->key == PartsTreeKey::part(0)) {
            if (!tv.node(line->key))
                addSceneRoot(line->text);
            continue;
        }

        const std::optional<int> part = PartsTreeKey::partNumber(line->key);
        const std::optional<int> group = PartsTreeKey::groupNumber(line->key);
        if (!part && !group) {
            qCWarning(lcPartsTree, "listing line %lld names neither a part nor a group", qlonglong(lineIndex + 1));
            continue;
        }
        // A part listed anew replaces the node it may still have, so that its
        // key stays unique and its subtree is the one just listed.
        if (part && first && !clear)
            tv.removeNode(tv.node(line->key));

        // Looked up by key, and only after the removal above: should the removed subtree have held
        // the parent, the line is left out instead of hanging under a node that is gone.
        QTreeWidgetItem *parent = tv.node(parentKey);
        if (!parent) {
            qCWarning(lcPartsTree, "listing line %lld: no node %s to hang %s under", qlonglong(lineIndex + 1),
                      qPrintable(parentKey), qPrintable(line->key));
            continue;
        }
        QTreeWidgetItem *added = nullptr;
        if (part) {
            const int icon = line->childFlag != 0 ? TreeIcon::PartWithChildren : TreeIcon::Part;
            added = tv.addNode(parent, line->key, line->text, icon);
            if (added)
                addPartItems(added, *part);
        } else {
            added = tv.addNode(parent, nextGroupKey(*group), line->text, TreeIcon::Group);
            // The node must already have its group key here, because makeLinkedCopy counts it
            // among the group's nodes. Only a node that stays the group's own gets the number in
            // its text (group 12: "name[12]") and the item nodes.
            if (added && !makeLinkedCopy(added, *group)) {
                added->setText(0, line->text + u'[' + QString::number(*group) + u']');
                addGroupItems(added, *group);
            }
        }
        // In effect this serves the partial build: after a clear the tree is empty, so the first
        // line is either the scene, handled above, or has no parent and is left out.
        if (added && first)
            tv.setNodeIcon(parent, TreeIcon::PartWithChildren);
    }

    if (clear) {
        addLights();
        addViewpoints();
        addWalkPaths();
    }

    // Opening works on the ancestors, not on the part node itself, so a part with no parts below
    // it is not opened by this pass. The last part in index order is the one scrolled to.
    QTreeWidgetItem *lastPart = nullptr;
    for (QTreeWidgetItem *node : tv.nodesInIndexOrder()) {
        if (PartsTreeView::keyOf(node).startsWith(u'P')) {
            openWayTo(node);
            lastPart = node;
        } else {
            node->setExpanded(false);
        }
    }
    if (lastPart)
        tv.scrollToItem(lastPart);
}

// Of the items a part can have, the scene gets the sensors alone. Nothing is added when they are
// switched off or their count is 0.
void PartsTreeBuilder::addSceneRoot(const QString &text)
{
    QTreeWidgetItem *root = c.TV.addNode(nullptr, PartsTreeKey::part(0), text, TreeIcon::Scene);
    if (!root || !c.tree.g_LevItemVisible[TreeItemKind::Sensors])
        return;
    if (const int sensors = c.facts.sensorCount(0); sensors > 0)
        c.TV.addNode(root, PartsTreeKey::sensors(PartsTreeKey::part(0)), counted("ｾﾝｻｰ(", sensors), TreeIcon::Sensors);
}

// The item keys are derived from the part node's own key, so the node must carry its final key
// before this is called. Sensors and routes with a count of 0 get no node.
void PartsTreeBuilder::addPartItems(QTreeWidgetItem *partNode, int part)
{
    const TreeItemSwitches &on = c.tree.g_LevItemVisible;
    const QString partKey = PartsTreeView::keyOf(partNode);
    if (on[TreeItemKind::Placement])
        c.TV.addNode(partNode, PartsTreeKey::placement(partKey), QStringLiteral("配置位置"), TreeIcon::Placement);
    if (on[TreeItemKind::Sensors])
        if (const int n = c.facts.sensorCount(part); n > 0)
            c.TV.addNode(partNode, PartsTreeKey::sensors(partKey), counted("ｾﾝｻｰ(", n), TreeIcon::Sensors);
    if (on[TreeItemKind::Routes])
        if (const int n = c.facts.routeCount(part); n > 0)
            c.TV.addNode(partNode, PartsTreeKey::routes(partKey), counted("ﾙｰﾄ(", n), TreeIcon::Routes);
}

// Works on a node already in the tree. With group 7 shared by parts 3 and 9, the node under 3
// comes first, finds itself alone and stays the group's own; the one under 9 finds two nodes with
// another in front, and becomes "リンク[7]". The key changes as well, so that the copy is no longer
// taken for the group's own node.
bool PartsTreeBuilder::makeLinkedCopy(QTreeWidgetItem *groupNode, int group)
{
    if (Qvi_GetParentPartsNum(group) <= 1)
        return false;
    const std::vector<QTreeWidgetItem *> nodes = c.TV.groupNodes(group);
    if (nodes.size() < 2 || nodes.front() == groupNode)
        return false;
    groupNode->setText(0, QStringLiteral("リンク[") + QString::number(group) + u']');
    c.TV.setNodeKey(groupNode, PartsTreeKey::linkedCopy(PartsTreeView::keyOf(groupNode)));
    return true;
}

void PartsTreeBuilder::addGroupItems(QTreeWidgetItem *groupNode, int group)
{
    if (group < 0)
        return;
    const TreeItemSwitches &on = c.tree.g_LevItemVisible;
    const QString groupKey = PartsTreeView::keyOf(groupNode);
    const int attribute = c.facts.attributeIndex(group);
    // An attribute index of -1 means that the group has none; the link files further down hang on
    // the same index. The text is cut to 48 characters first and trimmed afterwards, so a blank
    // left at the cut goes too.
    if (on[TreeItemKind::Attribute] && attribute != -1) {
        const QString text = c.facts.attributeText(attribute).left(48).trimmed();
        c.TV.addNode(groupNode, PartsTreeKey::attribute(groupKey), QStringLiteral("属性:") + text, TreeIcon::Attribute);
    }
    if (on[TreeItemKind::Actions] && c.facts.checkAction(group) != 1)
        if (const int n = c.facts.actionCount(group); n > 0)
            c.TV.addNode(groupNode, PartsTreeKey::actions(groupKey), counted("動作(", n), TreeIcon::Actions);
    // Anchor and inline are facts of a part, so they are asked of the first part that uses the
    // group. A negative index means no such part, and both items are left out.
    const int user = Qvi_GetModelParentPartsIndex(group, 0);
    if (on[TreeItemKind::Anchor] && user >= 0)
        if (const std::optional<QString> anchor = c.facts.partsAnchor(user))
            c.TV.addNode(groupNode, PartsTreeKey::anchor(groupKey), QStringLiteral("ｱﾝｶｰ(") + *anchor + u')',
                         TreeIcon::Anchor);
    if (on[TreeItemKind::Inline] && user >= 0)
        if (const std::optional<QString> inlined = c.facts.partsInline(user))
            c.TV.addNode(groupNode, PartsTreeKey::inlineItem(groupKey), QStringLiteral("ｲﾝﾗｲﾝ(") + *inlined + u')',
                         TreeIcon::Inline);
    if (on[TreeItemKind::LinkFiles] && attribute != -1)
        if (const int n = c.facts.linkFileCount(attribute); n > 0)
            c.TV.addNode(groupNode, PartsTreeKey::linkFiles(groupKey), counted("リンクファイル(", n),
                         TreeIcon::LinkFiles);
    // Has to stay last, as it tests whether any item above was added. The blank child lets a group
    // that has shapes but no items be expanded before its shape nodes exist.
    if (groupNode->childCount() == 0 && Qvi_GetShapeNum(group) > 0)
        c.TV.addNode(groupNode, PartsTreeKey::placeholder(group), QString(), TreeIcon::None);
}

void PartsTreeBuilder::addLights()
{
    QTreeWidgetItem *root = c.TV.addNode(nullptr, PartsTreeKey::lightsRoot(), QStringLiteral("光源"), TreeIcon::Light);
    QString name;
    // Each step of the loop overwrites `name` with the next light's name, so the node's text has
    // to be put together within the pass.
    for (int light = Qvi_GetTopLightIndex(name); light >= 0; light = Qvi_GetNextLightIndex(name)) {
        qv::LightRecord record;
        QString ignored;
        // When the light's record cannot be read, the icon is chosen for type 0 and the light is
        // still listed.
        const int type = Qvi_GetLight(light, record, ignored) == 0 ? int(record.type) : 0;
        const QString state = Qvi_GetLightSwitch(light) == 1 ? QStringLiteral("(ON)") : QStringLiteral("(OFF)");
        c.TV.addNode(root, PartsTreeKey::light(light), name + state, TreeIcon::lightIcon(type));
    }
}

void PartsTreeBuilder::addViewpoints()
{
    QTreeWidgetItem *root = c.TV.addNode(nullptr, PartsTreeKey::viewsRoot(), QStringLiteral("視点"), TreeIcon::Viewpoint);
    QString name;
    // The first argument chooses the list: 0 the current view, 1 the viewpoints, 2 the walk paths.
    // The current view gets a fixed key, so its returned index is not used.
    Qvi_GetViewNameTop(0, name);
    c.TV.addNode(root, PartsTreeKey::currentView(), name, TreeIcon::Viewpoint);
    for (int view = Qvi_GetViewNameTop(1, name); view >= 0; view = Qvi_GetViewNameNext(1, name))
        c.TV.addNode(root, PartsTreeKey::view(view), name, TreeIcon::Viewpoint);
}

void PartsTreeBuilder::addWalkPaths()
{
    QTreeWidgetItem *root = c.TV.addNode(nullptr, PartsTreeKey::walkPathsRoot(), QStringLiteral("軌跡"), TreeIcon::WalkPath);
    QString name;
    // Keys carry the engine's index, not a running count, so leaving out the built-in path does
    // not shift the numbers of the others.
    for (int path = Qvi_GetViewNameTop(2, name); path >= 0; path = Qvi_GetViewNameNext(2, name))
        if (name != turnRoundPathName())
            c.TV.addNode(root, PartsTreeKey::walkPath(path), name, TreeIcon::WalkPath);
}

void PartsTreeBuilder::Lev_MergeLevelFile()
{
    PartsTreeView &tv = c.TV;
    for (qsizetype lineIndex = 1; lineIndex < c.tree.List2.size(); ++lineIndex) {
        const std::optional<LevelListingLine> line = LevelListing::parse(c.tree.List2[lineIndex]);
        if (!line || !Lev_IsNodeAbsent(line->parentKey, line->key))
            continue;
        QTreeWidgetItem *added = nullptr;
        if (line->key == PartsTreeKey::part(0)) {
            added = tv.addNode(nullptr, line->key, line->text, TreeIcon::Scene);
        } else if (PartsTreeKey::partNumber(line->key)) {
            const int icon = line->childFlag != 0 ? TreeIcon::PartWithChildren : TreeIcon::Part;
            added = tv.addNodeUnder(line->parentKey, line->key, line->text, icon);
        } else if (const std::optional<int> group = PartsTreeKey::groupNumber(line->key)) {
            // The parent is checked before nextGroupKey is called, so a group that has nowhere to
            // hang uses up no counter value.
            if (tv.node(line->parentKey))
                added = tv.addNodeUnder(line->parentKey, nextGroupKey(*group), line->text, TreeIcon::Group);
        }
        // Only the first line looked at can change its parent's icon; parts added further on take
        // theirs from their own child flag.
        if (added && lineIndex == 1 && added->parent())
            tv.setNodeIcon(added->parent(), TreeIcon::PartWithChildren);
    }

    QTreeWidgetItem *lastGroup = nullptr;
    for (QTreeWidgetItem *node : tv.nodesInIndexOrder()) {
        // Only keys beginning with M count, so linked copies, whose keys begin with &, are closed
        // like the other nodes and do not become the scroll target.
        if (PartsTreeView::keyOf(node).startsWith(u'M')) {
            openWayTo(node);
            lastGroup = node;
        } else {
            node->setExpanded(false);
        }
    }
    if (lastGroup)
        tv.scrollToItem(lastGroup);
    tv.selectNode(tv.firstNode());
}

// A part key occurs once, so one lookup settles it; a group's nodes each have a key of their own
// and must all be tried. The parent counts too: part 4 standing under part 2 is absent when asked
// for under part 1.
bool PartsTreeBuilder::Lev_IsNodeAbsent(const QString &parentKey, const QString &key) const
{
    const QTreeWidgetItem *first = c.TV.firstNode();
    auto present = [&](const QTreeWidgetItem *node) {
        return node && node != first && PartsTreeView::parentKeyOf(node) == parentKey;
    };
    if (PartsTreeKey::partNumber(key))
        return !present(c.TV.node(key));
    if (const std::optional<int> group = PartsTreeKey::groupNumber(key)) {
        for (const QTreeWidgetItem *node : c.TV.groupNodes(*group))
            if (present(node))
                return false;
    }
    // Also reached for keys that are neither part nor group. The merge then finds no branch for
    // them and adds nothing.
    return true;
}

} // namespace sora
