#include "drop_layer.h"

#include <cmath>

namespace sora {

namespace {

/// Angles and scale factors closer than this to none count as none.
constexpr float kTolerance = 0.001f;

bool isTurnedOrScaled(const Vector3 &rotation, const Vector3 &size)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(rotation[axis]) > kTolerance || std::abs(size[axis] - 1.0f) > kTolerance)
            return true;
    return false;
}

} // namespace

bool LayerChainIsPlain(int part, int level)
{
    // Each step climbs one parent, so a chain never runs longer than the scene has parts.
    for (int steps = Qvi_GetPartsNum(); steps >= 0 && part >= 0; --steps) {
        if (part == level)
            return true;
        Vector3 location, rotation, size;
        if (Qvi_GetPartsOffset(part, location, rotation, size) != 0 || isTurnedOrScaled(rotation, size))
            return false;
        part = Qvi_GetParentPartsIndex(part);
    }
    return false;
}

} // namespace sora
