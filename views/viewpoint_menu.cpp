/*
 * Reads the registered views and the walk paths from the engine, then hands them to the menu and
 * the combos through the target's callbacks, skipping those that are unset.
 */
#include "views/viewpoint_menu.h"

#include "qvi.h"

namespace sora {

ViewpointMenuContents ReadViewpointMenu()
{
    ViewpointMenuContents c;
    QString name;
    for (int handle = Qvi_GetViewNameTop(1, name); handle >= 0; handle = Qvi_GetViewNameNext(1, name)) {
        c.anyView = true;
        // With 12 views, the first ten names are kept and the last two only set moreViews.
        if (c.viewNames.size() < ViewDataEntries)
            c.viewNames << name;
        else
            c.moreViews = true;
    }
    for (int handle = Qvi_GetViewNameTop(2, name); handle >= 0; handle = Qvi_GetViewNameNext(2, name)) {
        c.walkPathNames << name;
        c.walkPathHandles.push_back(handle);
    }
    return c;
}

void Mai_ViewPointToMenu(const ViewpointMenuTarget &target)
{
    const ViewpointMenuContents c = ReadViewpointMenu();
    const QString viewData = QStringLiteral("ViewData");
    if (target.setVisible) {
        target.setVisible(QStringLiteral("Separator521"), -1, c.anyView);
        target.setVisible(QStringLiteral("OtherViewData"), -1, c.moreViews);
        // Runs over all ten entries so that those left from a longer list disappear: with 3 views,
        // entries 1 to 3 show and 4 to 10 are hidden.
        for (int i = 1; i <= ViewDataEntries; ++i)
            target.setVisible(viewData, i, i <= c.viewNames.size());
    }
    if (target.setCaption)
        for (int i = 1; i <= c.viewNames.size(); ++i)
            target.setCaption(viewData, i, c.viewNames[i - 1]);
    if (target.setEnabled)
        target.setEnabled(QStringLiteral("DeleteViewMenu"), c.anyView);
    if (target.refillWalkPaths)
        target.refillWalkPaths(c.walkPathNames, c.walkPathHandles);
}

} // namespace sora
