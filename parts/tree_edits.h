#pragma once
// Small steps shared by the hierarchy window's cut, paste and delete.

class QTreeWidgetItem;

namespace sora {

class PartsTreeView;

namespace TreeEdits {

/// True when `part` lies above `level`: a proper ancestor of it, found by
/// climbing from the level's parent towards the scene. The level itself and
/// the scene (part 0) never count.
bool isAboveLevel(int part, int level);

/// Makes `part` the engine's editing level; when the engine accepts it, the
/// views start afresh and are fitted to the level's contents.
void setEngineLevel(int part);

/// Removes a part's node with everything under it. Its parent, unless it is
/// the tree's first node (the scene), shows as a part without child parts
/// when it has no child node left. Answers the parent node (null for none).
QTreeWidgetItem *removePartNode(PartsTreeView &tv, QTreeWidgetItem *node);

/// The shape node that `node` is or lies under; null when there is none.
QTreeWidgetItem *enclosingShapeNode(QTreeWidgetItem *node);

} // namespace TreeEdits
} // namespace sora
