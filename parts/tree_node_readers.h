#pragma once
// The readers of the parts tree's selected node: what kind of node it is and
// which engine indexes its key carries. The other procedures read keys only
// through these and tree_key.h.

class QTreeWidgetItem;

namespace sora {

class PartsTreeView;

/// Lev_SelectedNodeKind: 2 a part, 4 a shape or a shape's item, 1 anything
/// else (also when nothing is selected).
int Lev_SelectedNodeKind(const PartsTreeView &tv);
/// Lev_SelectedPartsIndex: the index the selected key carries
/// (PartsTreeKey::partsIndex); 0 when nothing is selected.
int Lev_SelectedPartsIndex(const PartsTreeView &tv);
/// Lev_SelectedShapeIndex: the shape of a selected shape node, -1 otherwise.
int Lev_SelectedShapeIndex(const PartsTreeView &tv);
/// Lev_OwnerPartsIndex: the part that holds the selected node; 0 when
/// nothing is selected.
int Lev_OwnerPartsIndex(const PartsTreeView &tv);

/// The part that holds `node`: for a part its parent part; for anything else
/// the nearest part above it (a group, an item, a shape and everything under
/// a shape, the textures of its faces included, give the part that holds
/// their group). 0 for the whole scene, for nodes outside the part hierarchy
/// (lights, viewpoints, walk paths) and for null.
int ownerPartsIndex(const QTreeWidgetItem *node);

/// The group node ("M" key) that `node` is or lies under; null when there is none.
QTreeWidgetItem *enclosingGroupNode(QTreeWidgetItem *node);

} // namespace sora
