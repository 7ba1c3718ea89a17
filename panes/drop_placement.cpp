#include "drop_placement.h"

#include <algorithm>
#include <cmath>

namespace sora {

namespace {

/// Below this elevation of the eye (seen from the scene origin) a drop towards
/// the horizon would land arbitrarily far away; it is kept near the scene.
const float kLowEyeSine = std::sin(qv::degToRad(15.0f));

/// Keeps x and y within the scene box widened by twice its extent on each side.
void clampNearScene(Vector3 &position, const Vector3 &sceneMin, const Vector3 &sceneMax)
{
    const Vector3 extent = sceneMax - sceneMin;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = sceneMin[axis] - 2 * extent[axis];
        const float high = sceneMax[axis] + 2 * extent[axis];
        position[axis] = std::clamp(position[axis], low, high);
    }
}

bool eyeIsLow(const Vector3 &eye)
{
    const float distance = qv::length(eye);
    return distance <= 0 || std::abs(eye.z) / distance < kLowEyeSine;
}

/// The point of the base plane the perspective ray points at.
Vector3 perspectiveBasePoint(const DropPlacementInput &in)
{
    const DropRay &ray = in.ray;
    const std::optional<PlaneHit> hit = LineMeetsHorizontalPlane(ray.origin, ray.direction, in.base.basePoint.z);
    if (!hit)
        return {ray.point.x, ray.point.y, in.base.basePoint.z};
    Vector3 point = hit->point;
    if (hit->parameter < 0) {
        // The plane lies behind the eye (the ray points above the horizon):
        // take the point as far ahead of the eye as the plane lies behind it.
        point.x = 2 * ray.origin.x - point.x;
        point.y = 2 * ray.origin.y - point.y;
    }
    return point;
}

Vector3 attachedPosition(const DropPlacementInput &in, float hitDistance)
{
    const DropRay &ray = in.ray;
    const Vector3 centre = (in.boxMin + in.boxMax) * 0.5f;
    const Vector3 hit = ray.origin + ray.direction * (hitDistance / qv::length(ray.direction));
    Vector3 position = hit + in.position - centre;
    const int axis = AttachAxis(in.pane, in.perspectiveAxis);
    // In the wall-opening mode the part stays centred on the hit point
    // horizontally, so that it sits in the wall; only its height is corrected.
    if (axis >= 0 && (!in.wallOpeningMode || axis == 2)) {
        position[axis] = ray.direction[axis] > 0 ? hit[axis] - (in.boxMax[axis] - in.position[axis])
                                                 : hit[axis] + (in.position[axis] - in.boxMin[axis]);
    }
    return position;
}

Vector3 basePlanePosition(const DropPlacementInput &in)
{
    const Vector3 centre = (in.boxMin + in.boxMax) * 0.5f;
    Vector3 position;
    if (in.pane == 3) {
        position = perspectiveBasePoint(in) + in.position - centre;
        if (eyeIsLow(in.ray.origin))
            clampNearScene(position, in.sceneMin, in.sceneMax);
    } else {
        position = in.ray.point + in.position - centre;
    }
    const int axis = DepthAxis(in.pane);
    if (axis >= 0) {
        const float base = in.base.basePoint[axis];
        position[axis] = in.base.baseDir[axis] > 0 ? base + in.position[axis] - in.boxMin[axis]
                                                   : base + in.position[axis] - in.boxMax[axis];
    }
    return position;
}

} // namespace

int AttachAxis(int pane, int perspectiveAxis)
{
    switch (pane) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 2;
    case 3:
        switch (perspectiveAxis) {
        case 0: return 2;
        case 1: return 1;
        case 2: return 0;
        default: return -1;
        }
    default: return -1;
    }
}

int DepthAxis(int pane)
{
    switch (pane) {
    case 0: return 1;
    case 1: return 0;
    case 2:
    case 3: return 2;
    default: return -1;
    }
}

std::optional<PlaneHit> LineMeetsHorizontalPlane(const Vector3 &origin, const Vector3 &direction, float planeZ)
{
    if (std::abs(direction.z) < 1e-12f)
        return std::nullopt;
    const float s = (planeZ - origin.z) / direction.z;
    Vector3 point = origin + direction * s;
    point.z = planeZ;
    return PlaneHit{point, s};
}

Vector3 DroppedPartPosition(const DropPlacementInput &in)
{
    const bool attach = in.base.allocateType == 1 && in.hitDistance && qv::length(in.ray.direction) > 0;
    Vector3 position = attach ? attachedPosition(in, *in.hitDistance) : basePlanePosition(in);
    if (in.hangBelow)
        position.z -= in.boxMax.z - in.boxMin.z;
    return position;
}

} // namespace sora
