#pragma once
// Building the parts tree from the hierarchy listing in List2 (tree_listing.h):
// the full build with the lights, viewpoints and walk paths, the partial
// build of one part's subtree, and the merge of the lines not yet in the tree.

#include "parts/tree_context.h"

class QTreeWidgetItem;

namespace sora {

class PartsTreeBuilder {
public:
    explicit PartsTreeBuilder(const PartsTreeContext &context) : c(context) {}

    /// Lev_BuildTree. clear: the tree is emptied first, every line hangs under
    /// the parent its field 1 names, and the lights, viewpoints and walk paths
    /// follow the parts. Without clear the first line hangs under the selected
    /// node (firstParentFromSelection 1) or under the current level's node,
    /// replacing a node the part already has, and gives that parent the icon of
    /// a part with children. Lines that are no listing lines, or whose parent
    /// has no node, are left out. Afterwards every part node is visible (its
    /// ancestors open) and every other node is closed.
    void Lev_BuildTree(bool clear, int firstParentFromSelection);

    /// Lev_MergeLevelFile: adds the lines after the first whose nodes are not
    /// in the tree yet (no item nodes, placeholders or linked copies), opens
    /// the way to every group node, closes every other node and selects the
    /// first node of the tree.
    void Lev_MergeLevelFile();

    /// Lev_IsNodeAbsent: true when no node but the first has `key` (for a group
    /// key "M<group>": any node of that group) under a parent whose key is
    /// `parentKey`. Only part and group keys are looked for.
    bool Lev_IsNodeAbsent(const QString &parentKey, const QString &key) const;

private:
    void addSceneRoot(const QString &text);
    void addPartItems(QTreeWidgetItem *partNode, int part);
    void addGroupItems(QTreeWidgetItem *groupNode, int group);
    /// Turns the node just added into a linked copy when an earlier node of
    /// the same shared group exists; true when it did.
    bool makeLinkedCopy(QTreeWidgetItem *groupNode, int group);
    void addLights();
    void addViewpoints();
    void addWalkPaths();
    QString nextGroupKey(int group);

    const PartsTreeContext &c;
};

} // namespace sora
