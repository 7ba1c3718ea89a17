#pragma once
// Lines and marks drawn over or under the scene: grids, the selection box and
// its handles. Everything here is plain vertex data; the renderer uploads it.

#include "scene/offset.h"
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
                     const ViewRecord &view, float interval);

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

} // namespace overlay
} // namespace qv
