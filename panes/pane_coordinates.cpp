/*
 * Turns a pixel in a pane into a scene point and a picking ray: GetPaneCoordinates() asks the
 * engine for the point, and PaneRayThrough() builds the ray from a fixed direction or from the
 * eye.
 */
#include "pane_coordinates.h"

namespace sora {

std::optional<Vector3> PaneViewDirection(int pane)
{
    switch (pane) {
    case 0: return Vector3{0, 1, 0};
    case 1: return Vector3{-1, 0, 0};
    case 2: return Vector3{0, 0, -1};
    default: return std::nullopt;
    }
}

bool PaneRayThrough(int pane, const Vector3 &point, const Vector3 &eye, Vector3 &origin, Vector3 &direction)
{
    if (const std::optional<Vector3> along = PaneViewDirection(pane)) {
        origin = point;
        direction = *along;
        return true;
    }
    if (pane != 3)
        return false;
    origin = eye;
    direction = point - eye;
    return true;
}

bool GetPaneCoordinates(int pane, float x, float y, Vector3 &point, Vector3 &direction, Vector3 &origin)
{
    if (pane < 0 || pane > 3)
        return false;
    Vector3 under{};
    if (Qvi_GetVirtualCoordinates(pane, x, y, under) != 0)
        return false;
    // Stays zero for panes 0 to 2, where PaneRayThrough() does not read it.
    Vector3 eye{};
    if (pane == 3) {
        Vector3 viewDirection{};
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        if (Qvi_GetView(0, 0, eye, viewDirection, angle, tilt, distance, name) != 0)
            return false;
    }
    // The outputs are assigned only after the engine calls have succeeded, which keeps them
    // untouched on failure.
    point = under;
    return PaneRayThrough(pane, point, eye, origin, direction);
}

} // namespace sora
