#pragma once
// The file browser's folder tree shows one column as wide as its deepest
// folder name, wider than the tree itself for deep folders: bringing a
// folder into view scrolls it up or down only, so that the names keep their
// beginnings in sight.

class QModelIndex;
class QTreeView;

namespace sora {

/// Scrolls `tree` so that `folder` stands in the middle of its height and
/// the tree is scrolled to the left.
void ShowFolderInTree(QTreeView &tree, const QModelIndex &folder);

} // namespace sora
