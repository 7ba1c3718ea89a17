#include "library/folder_tree_view.h"

#include <QScrollBar>
#include <QTreeView>

namespace sora {

void ShowFolderInTree(QTreeView &tree, const QModelIndex &folder)
{
    // Centring also centres sideways on the column, which is wider than the
    // tree: "ork" for "work". Only the height is centred.
    tree.scrollTo(folder, QAbstractItemView::PositionAtCenter);
    QScrollBar *sideways = tree.horizontalScrollBar();
    sideways->setValue(sideways->minimum());
}

} // namespace sora
