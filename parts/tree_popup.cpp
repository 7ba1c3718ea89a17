/*
 * Chooses the right-click menu from a node's key alone.
 */
#include "parts/tree_popup.h"

#include "parts/tree_key.h"

namespace sora {

TreePopup treePopupFor(QStringView key)
{
    // Keys without a part number count as 0 and, like the scene, fall through.
    if (PartsTreeKey::partNumber(key).value_or(0) != 0)
        return TreePopup::PartsAttri2;
    if (PartsTreeKey::isShapeKey(key))
        return TreePopup::PartsAttri2;
    // The length test leaves out a bare "LT".
    if (key.startsWith(QLatin1String("LT")) && key.size() > 2)
        return TreePopup::LightPopupMenu;
    return TreePopup::None;
}

} // namespace sora
