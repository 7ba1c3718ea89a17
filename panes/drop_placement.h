#pragma once
// Where a part read by a drop onto a pane is put: against the surface the
// drop ray meets (the attach rule), or on the placement base plane. Pure
// functions over plain values; every length is in the display unit and every
// point in world space unless its comment says otherwise.

#include "qvi.h" // Vector3

#include <optional>

namespace sora {

/// The ray of a pane point: the scene point under the pointer, the direction
/// to pick along and where the ray starts (GetPaneCoordinates). For the
/// orthographic panes the origin is the point and the direction the pane's
/// viewing axis; for the perspective pane the origin is the eye and the
/// direction runs from the eye to the point (not normalised).
struct DropRay {
    Vector3 point;
    Vector3 direction;
    Vector3 origin;
};

/// The placement base: the rule (`g_AllocateType` 1 attaches to what the ray
/// meets), the base point (`g_AllocateBasePoint`) and the side of the base
/// plane a part is put on per axis (`g_AllocateBaseDir`, above 0 the positive
/// side). The defaults are the program's own.
struct PlacementBase {
    int allocateType = 1;
    Vector3 basePoint{0, 0, 0};
    Vector3 baseDir{1, -1, 1};
};

/// Everything the placement of a dropped part depends on.
struct DropPlacementInput {
    int pane = 2;                 ///< 0 front, 1 side, 2 top, 3 perspective
    int perspectiveAxis = 0;      ///< g_PerspectiveAxis: 0 X-Y, 1 X-Z, 2 Y-Z base plane
    DropRay ray;
    /// The new part's location and box as read (its parent's space), taken as
    /// the world placement the part is to show; the caller carries the answer
    /// into the parent's space.
    Vector3 position;
    Vector3 boxMin, boxMax;
    /// Distance along the normalised ray to the first other object hit; none when nothing is hit.
    std::optional<float> hitDistance;
    PlacementBase base;
    bool wallOpeningMode = false; ///< the part is to sit in a wall: only a vertical correction
    bool hangBelow = false;       ///< ceiling-lights step: the part hangs below the surface
    Vector3 sceneMin, sceneMax;   ///< the whole scene's box (perspective clamp)
};

/// The axis (0 X, 1 Y, 2 Z) on which the attach rule puts the part against
/// the surface it hit: Y in the front pane, X in the side pane, Z in the top
/// pane; in the perspective pane the axis normal to its base plane.
int AttachAxis(int pane, int perspectiveAxis);

/// The depth axis of a pane, on which the base-plane rule puts the part
/// against the base plane: Y front, X side, Z top and perspective.
int DepthAxis(int pane);

/// Where the line origin + s * direction meets the horizontal plane z = planeZ,
/// with the line parameter s (negative: behind the origin); none when the
/// line runs parallel to the plane.
struct PlaneHit {
    Vector3 point;
    float parameter = 0;
};
std::optional<PlaneHit> LineMeetsHorizontalPlane(const Vector3 &origin, const Vector3 &direction, float planeZ);

/// The new location of the dropped part (in its parent's space).
Vector3 DroppedPartPosition(const DropPlacementInput &in);

} // namespace sora
