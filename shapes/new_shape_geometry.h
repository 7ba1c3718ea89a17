#pragma once
// How a shape drawn as a band is sized, turned and placed: its bounding box
// fills the band in the pane's two axes, its third dimension comes from the
// creation settings (or from the height dragged in the perspective pane),
// and it rests on the placement base plane on the side the placement base
// gives.

#include "shapes/creation_settings.h"

#include "qvi.h"

namespace sora {

/// What the sizing rule reads: the new shape, the drag and the creation settings.
struct NewShapeSizing {
    int shapeType = 2;       ///< the engine's type, 99 a floor or ceiling slab
    int createPane = 2;      ///< the pane the band was drawn in, 3 the perspective pane
    float draggedHeight = 0; ///< the height dragged in the perspective pane
    CreationSettings settings;
};

/// The factors for the new shape's size and its turn about the depth axis.
struct NewShapeScale {
    float fx = 1, fy = 1, fz = 1;
    float yaw = 0; ///< degrees
};

/// Mdl_CalcNewShapeScale: the band from (a1, b1) to (a2, b2) in the pane's
/// creation axes and the extents of the new shape's box as the engine made
/// it. A wall runs along the band's diagonal with the default thickness; any
/// other kind fills the band and gets its height by the rule; the corners
/// are then ordered in place (a1 <= a2, b1 <= b2). Every extent must be
/// above zero.
NewShapeScale Mdl_CalcNewShapeScale(const NewShapeSizing &sizing, float &a1, float &b1, float &a2, float &b2,
                                    const Vector3 &extents);

/// The new shape's rotation in pane 0..2: its height points to the side of
/// the base plane that `baseDir` (per axis, above 0 the positive side)
/// gives, turned by `yaw` within the pane.
Vector3 NewShapeRotation(int pane, const Vector3 &baseDir, float yaw);

/// The new shape's location: `location` moved so that its box (`boxMin`,
/// `boxMax`, as the engine gives it at `location`) is centred on the band
/// between `start` and `end` in the pane's two axes and rests on the base
/// plane through `basePoint` along the depth axis.
Vector3 NewShapeLocation(int pane, const Vector3 &start, const Vector3 &end, const Vector3 &location,
                         const Vector3 &boxMin, const Vector3 &boxMax, const Vector3 &basePoint,
                         const Vector3 &baseDir);

} // namespace sora
