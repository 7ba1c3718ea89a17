#pragma once
// Lines and marks drawn over or under the scene: grids, the selection box and
// its handles. Everything here is plain vertex data; the renderer uploads it.

#include "scene/offset.h"
#include "draw_options.h"
#include "scene/pane.h"

#include <vector>

namespace qv {

struct ColourVertex {
    Vec3 position;
    float r = 0, g = 0, b = 0, a = 1;
};

namespace overlay {

/// Pixel size of the handle marks.
inline constexpr float kCornerHalfSize = 4.5f;
inline constexpr float kCentreRadius = 6.5f;
inline constexpr float kRingOuterRadius = 6.5f;
inline constexpr float kRingInnerRadius = 4.0f;

/// Grid lines are never drawn closer than this many pixels; a finer interval
/// is widened tenfold until they are.
inline constexpr float kMinGridSpacingPx = 4.0f;

/// Lines (pairs of vertices) every `interval` mm across an orthographic
/// pane's visible area, in the plane through the pane's centre; the two axes
/// through the origin come last, in the axis colour.
void appendOrthoGrid(std::vector<ColourVertex> &lines, int pane, const PaneView &pv,
                     const ViewRecord &view, float interval, Rgb gridColour = drawColours::kGrid,
                     Rgb axisColour = drawColours::kAxis);

/// Lines on z = 0 around the point the perspective view looks at, out to a
/// few view distances; the X and Y axes come last.
void appendGroundGrid(std::vector<ColourVertex> &lines, const ViewRecord &view, float interval);

/// The twelve edges of a box as line pairs.
void appendBoxEdges(std::vector<ColourVertex> &lines, const Aabb &box, Rgb colour);

/// Pixel of a world point under `viewProj` in a viewport of width x height
/// (origin top left); false when the point is behind the eye.
bool projectToPixel(const Mat4 &viewProj, int width, int height, const Vec3 &p, float &x, float &y);

/// Handle marks of a box as triangles in pixel coordinates (z = 0): filled
/// squares at the corners (resize), a filled diamond at the centre (move) and
/// rings at the face centres (rotate), each kind left out when its switches
/// are all off. Marks whose point lies behind the eye are skipped, and so
/// are rings that would sit on the centre mark.
void appendHandles(std::vector<ColourVertex> &triangles, const Aabb &box, const Mat4 &viewProj,
                   int width, int height, const HandleSwitches &switches, Rgb colour);

/// Pixel sizes of the current light's mark.
inline constexpr float kLightDiscRadius = 6.0f;
inline constexpr float kLightRayInner = 9.0f;
inline constexpr float kLightRayOuter = 15.0f;
inline constexpr float kLightArrowWidth = 3.0f;
inline constexpr float kLightArrowHead = 12.0f;
inline constexpr float kLightArrowMinLength = 60.0f; ///< from the sun's centre to the tip

/// The mark of a light as triangles in pixel coordinates (z = 0): a sun (a
/// disc with rays) at a point or spot light; for a parallel light, a sun
/// outside the scene's box where the light shines from, with an arrow from
/// it towards the box's centre along the light (at least
/// kLightArrowMinLength long unless seen straight along the light).
/// Nothing when the light's place is behind the eye.
void appendLightMark(std::vector<ColourVertex> &triangles, const LightRecord &light, const Aabb &sceneBox,
                     const Mat4 &viewProj, int width, int height);

/// Pixel sizes of the camera's mark.
inline constexpr float kCameraBodyLength = 18.0f;
inline constexpr float kCameraBodyWidth = 12.0f;
inline constexpr float kCameraLensLength = 9.0f;
inline constexpr float kCameraSightMinLength = 40.0f; ///< from the eye to the tip of the sight line

/// The mark of a camera as triangles in pixel coordinates (z = 0): a body
/// centred on the eye and a lens in front of it, turned along the view
/// direction as the pane shows it, with a sight line towards the looked-at
/// point (at least kCameraSightMinLength long). Seen along its direction the
/// body is a square with no lens. Nothing when the eye is behind the eye of
/// the pane's projection.
void appendCameraMark(std::vector<ColourVertex> &triangles, const ViewRecord &view, const Mat4 &viewProj,
                      int width, int height);

} // namespace overlay
} // namespace qv
