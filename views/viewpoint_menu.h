#pragma once
// The view menu's entries of the registered views: "視点1".."視点10" carry the
// names of the first ten views in store order, "その他..." is offered from
// the eleventh view on, and the separator above them and "視点削除(&D)..."
// only while any view is registered. The walk-path combos list every walk
// path the engine keeps.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace sora {

/// Number of ViewData entries the menu has (1..10).
inline constexpr int ViewDataEntries = 10;

/// The registered views and walk paths as the menu and the combos show them.
struct ViewpointMenuContents {
    QStringList viewNames;        ///< the first ten registered views, in store order
    bool moreViews = false;       ///< an eleventh view exists: "その他..." is shown
    bool anyView = false;         ///< the separator shows and the delete entry is enabled
    QStringList walkPathNames;    ///< every walk path, in store order
    std::vector<int> walkPathHandles;
};

/// Reads the contents from the engine's view store.
ViewpointMenuContents ReadViewpointMenu();

/// What Mai_ViewPointToMenu changes in the window; an empty member does nothing.
struct ViewpointMenuTarget {
    /// Shows or hides a menu entry ("Separator521", "OtherViewData", "ViewData"
    /// with index 1..10; -1 for entries that are no array).
    std::function<void(const QString &name, int index, bool visible)> setVisible;
    std::function<void(const QString &name, bool enabled)> setEnabled;
    std::function<void(const QString &name, int index, const QString &caption)> setCaption;
    /// The walk-path combos emptied and filled with these paths.
    std::function<void(const QStringList &names, const std::vector<int> &handles)> refillWalkPaths;
};

/// Mai_ViewPointToMenu: rebuilds the menu entries and the walk-path combos whole.
void Mai_ViewPointToMenu(const ViewpointMenuTarget &target);

} // namespace sora
