// Where the world axes point on the perspective pane's screen, for the
// small axis indicator the program draws in its corner.

#include "qvi.h"
#include "qvi_internal.h"

#include "scene/pane.h"

int Qvi_GetAxisOnPersView(float &xdx, float &xdy, float &ydx, float &ydy, float &zdx, float &zdy)
{
    const qv::PaneAxes axes = qv::paneAxes(qv::kPerspectivePane, scn().currentView);
    QV_FAIL_IF(!isFinite(axes.right) || !isFinite(axes.up), -1);
    // A world axis seen on the screen: its parts along the screen's right and up.
    xdx = axes.right.x;
    xdy = axes.up.x;
    ydx = axes.right.y;
    ydy = axes.up.y;
    zdx = axes.right.z;
    zdy = axes.up.z;
    return 0;
}
