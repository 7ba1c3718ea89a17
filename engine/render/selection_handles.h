#pragma once
// The selection as the panes show it: the boxes that outline the selected
// part or shape, and the handle marks on each box with the handle kind and
// number a pick of each mark reports. Drawing (overlay_geometry) and the
// handle pick (Qvi_SelectHandle) place the marks alike.

#include "scene/offset.h"
#include "scene/pane.h"

#include <functional>
#include <vector>

namespace qv {

class Scene;

/// World boxes outlining the selection: the box of `part` with everything
/// below it, or, when `model` and `shape` name a shape, that shape's box
/// under `part` when `part` draws the group, else under every displayed part
/// that draws it. Empty when the selection names nothing displayed.
std::vector<Aabb> selectionBoxes(const Scene &scene, int part, int model, int shape);

enum class HandleKind { Move = 0, Resize = 1, Rotate = 2 };

/// One handle mark in pane pixels (origin top left, y down).
struct HandleMark {
    HandleKind kind = HandleKind::Move;
    /// Move: 0. Rotate: the axis the drag turns about plus one (1 X, 2 Y,
    /// 3 Z), so that (index mod 3, (index + 1) mod 3) are the two axes of
    /// the plane it turns in. Resize: plus or minus (axis + 1): the world
    /// axis the drag stretches along, positive when the mark sits on the
    /// box's maximum side of that axis.
    int index = 0;
    float x = 0, y = 0;
    Vec3 world; ///< the point the mark stands for
};

/// Pixel of a world point in the pane; false when it cannot be shown (behind the eye).
using PixelProjection = std::function<bool(const Vec3 &point, float &x, float &y)>;

/// The marks of one box in drawing order of precedence: the centre (move),
/// the face centres (rotate; left out where they would cover the centre
/// mark), the corners (resize); a kind is left out when its switches are 0.
/// `lineOfSight` is the pane's viewing direction; it chooses the axis a
/// rotate or resize mark works on (see HandleMark::index).
std::vector<HandleMark> handleMarks(const Aabb &box, const PixelProjection &project,
                                    const Vec3 &lineOfSight, const HandleSwitches &switches);

/// The mark under the pixel (x, y): the one whose centre is nearest among
/// those whose drawn area, widened by a pixel, holds the point; null when none.
const HandleMark *markAt(const std::vector<HandleMark> &marks, float x, float y);

} // namespace qv
