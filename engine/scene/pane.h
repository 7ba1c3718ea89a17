#pragma once
// The four drawing panes' projections: 0 front (X-Z, looking along +Y),
// 1 side (Y-Z, looking along -X), 2 top (X-Y, looking down), 3 perspective.
// Pixel coordinates have their origin at the top left, y downwards.

#include "materials.h"
#include "geometry/vec.h"

namespace qv {

inline constexpr int kPaneCount = 4;
inline constexpr int kPerspectivePane = 3;

/// View of one pane. The orthographic panes look at `centre` with `scale`
/// millimetres per pixel; the perspective pane uses the scene's current view.
struct PaneView {
    int width = 0;   ///< pixels, from the clipping volume
    int height = 0;
    Vec3 centre{};
    float scale = 20; ///< mm per pixel
};

struct PaneAxes {
    Vec3 right, up, forward; ///< screen right, screen up, into the screen
};

/// Screen axes of an orthographic pane (0..2); pane 3 gives the axes of `view`.
PaneAxes paneAxes(int pane, const ViewRecord &view);

struct PaneCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 eye;        ///< for orthographic panes, a point far behind the centre
    bool orthographic = true;
};

/// Camera of a pane for drawing. `sceneBox` sets the depth range so that
/// nothing of the scene is clipped in the orthographic panes.
PaneCamera paneCamera(int pane, const PaneView &pv, const ViewRecord &view, const Aabb &sceneBox);

/// Ray through the pixel (x, y) of a pane, in world space; the direction is
/// unit length. Orthographic rays start in front of the whole scene.
struct PaneRay {
    Vec3 origin, direction;
};
PaneRay paneRay(int pane, const PaneView &pv, const ViewRecord &view, const Aabb &sceneBox, float x,
                float y);

/// Point on the pane's plane through `centre` (orthographic panes) or on the
/// plane one view distance ahead (perspective pane) under the pixel.
Vec3 paneVirtualPoint(int pane, const PaneView &pv, const ViewRecord &view, float x, float y);

/// Pixel of a world point in a pane; false when it is behind the eye.
bool paneProject(int pane, const PaneView &pv, const ViewRecord &view, const Vec3 &point, float &x,
                 float &y);

} // namespace qv
