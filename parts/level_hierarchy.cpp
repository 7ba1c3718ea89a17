#include "level_hierarchy.h"

#include <cmath>

namespace sora {

bool PartHasShapes(int part)
{
    const int model = Qvi_GetPartsModelIndex(part);
    if (model >= 0 && Qvi_GetShapeNum(model) > 0)
        return true;
    const int children = Qvi_GetChildPartsNum(part);
    for (int i = 0; i < children; ++i)
        if (PartHasShapes(Qvi_GetChildPartsIndex(part, i)))
            return true;
    return false;
}

bool GetPartWorldOffset(int part, int currentLevel, Vector3 &offset)
{
    constexpr float kTolerance = 0.001f;
    Vector3 sum{};
    // Climb to the level; the chain ends at the root's parent when the level
    // is not met, and the part count bounds a damaged chain.
    const int limit = Qvi_GetPartsNum() + 1;
    int p = part;
    for (int steps = 0; p != currentLevel; p = Qvi_GetParentPartsIndex(p), ++steps) {
        if (p < 0 || steps > limit)
            return false;
        Vector3 position{}, rotation{}, size{};
        Qvi_GetPartsOffset(p, position, rotation, size);
        // A turn either way counts: -90 degrees turns a part as much as 90.
        if (std::fabs(rotation.x) > kTolerance || std::fabs(rotation.y) > kTolerance
            || std::fabs(rotation.z) > kTolerance)
            return false;
        if (std::fabs(size.x - 1.0f) > kTolerance || std::fabs(size.y - 1.0f) > kTolerance
            || std::fabs(size.z - 1.0f) > kTolerance)
            return false;
        sum = sum + position;
    }
    offset = offset + sum;
    return true;
}

} // namespace sora
