#pragma once
// Which pop-up menu a right click on a node of the parts tree opens.

#include <QStringView>

namespace sora {

enum class TreePopup {
    None,           ///< no pop-up
    PartsAttri2,    ///< the submenu "編集...(&A)": a part other than the scene, a shape
    LightPopupMenu, ///< "光源のOn/Off": a light
};

/// The pop-up of the node with `key`: parts but the scene and shapes get the
/// edit submenu, numbered lights the light menu; the scene, groups, the items
/// of parts, groups and shapes, viewpoints, walk paths and the branches'
/// roots get none.
TreePopup treePopupFor(QStringView key);

} // namespace sora
