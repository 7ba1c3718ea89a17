/*
 * Clips a ray's parameter range against the box's three pairs of parallel planes, axis by axis, so
 * what is left lies between all of them.
 */
#include "ray.h"

#include <algorithm>
#include <utility>

namespace qv {

std::optional<RayInterval> intersectAabb(const Ray &ray, const Aabb &box, float tMin, float tMax)
{
    if (box.empty() || !(tMin <= tMax))
        return std::nullopt;
    for (int k = 0; k < 3; ++k) {
        const float o = ray.origin[k], d = ray.direction[k];
        // Kept apart because 0 * infinity gives NaN for an origin on a plane.
        if (d == 0) {
            if (o < box.min[k] || o > box.max[k])
                return std::nullopt;
            continue;
        }
        const float inv = 1.0f / d;
        float t0 = (box.min[k] - o) * inv;
        float t1 = (box.max[k] - o) * inv;
        if (t0 > t1)
            std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax)
            return std::nullopt;
    }
    return RayInterval{tMin, tMax};
}

} // namespace qv
