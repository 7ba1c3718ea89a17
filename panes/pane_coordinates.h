#pragma once
// What a point in a pane means in the scene: the scene point under the
// mouse and the ray to pick along (the basis of picking, dropping, placing
// and dragging). Panes: 0 front (X-Z, looking along +Y), 1 side (Y-Z,
// looking along -X), 2 top (X-Y, looking down -Z), 3 perspective (the
// current view).

#include "qvi.h"

#include <optional>

namespace sora {

/// The viewing direction of orthographic pane 0..2; none for the
/// perspective pane (its rays start at the eye) and for any other index.
std::optional<Vector3> PaneViewDirection(int pane);

/// The ray through `point` of pane `pane`: an orthographic pane looks from
/// the point along its viewing direction; the perspective pane looks from
/// `eye` through the point, the direction being point - eye (not
/// normalised: its length is the distance from the eye to the point).
/// False, leaving `origin` and `direction` alone, for any other pane.
bool PaneRayThrough(int pane, const Vector3 &point, const Vector3 &eye, Vector3 &origin, Vector3 &direction);

/// GetPaneCoordinates: the scene point under pixel (x, y) of the pane
/// (Qvi_GetVirtualCoordinates) and the ray to pick along, in the display
/// unit. For an orthographic pane the point lies in front of everything in
/// it; for the perspective pane the ray starts at the current view's eye.
/// False for a pane outside 0..3 or when the engine gives no point; `point`,
/// `direction` and `origin` are then left alone.
bool GetPaneCoordinates(int pane, float x, float y, Vector3 &point, Vector3 &direction, Vector3 &origin);

} // namespace sora
