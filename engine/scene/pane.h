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

/// How the perspective pane's depth range is chosen (the engine's view range).
struct ViewRange {
    /// false: from the scene's box seen from the eye; true: `nearMm` to `farMm`.
    bool fixed = false;
    /// The fixed near distance, mm; in the automatic range the least near distance.
    float nearMm = 10;
    float farMm = 100000; ///< the fixed far distance, mm
};

/// Near and far distances along the line of sight, mm.
struct DepthRange {
    float nearZ = 10;
    float farZ = 1.0e6f;
};

/// The perspective pane's depth range. Automatic: the far distance holds the
/// whole scene seen from the eye (1e6 mm for an empty scene), the near one is
/// a 20,000th of it within `range.nearMm` and 500 mm (never below
/// `range.nearMm`), and the far one is at least twice the near. Fixed: the
/// stored pair while its far lies beyond its near; otherwise the automatic
/// range stands in.
DepthRange perspectiveDepthRange(const ViewRecord &view, const Aabb &sceneBox, const ViewRange &range);

/// Camera of a pane for drawing. `sceneBox` sets the depth range so that
/// nothing of the scene is clipped in the orthographic panes; the
/// perspective pane's comes from perspectiveDepthRange.
PaneCamera paneCamera(int pane, const PaneView &pv, const ViewRecord &view, const Aabb &sceneBox,
                      const ViewRange &range = {});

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
