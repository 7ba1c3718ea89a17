#pragma once
// Uniform Catmull-Rom curves: walk paths, sweep routes and smooth profile
// points all round their corners with it.

#include "vec.h"

namespace qv {

/// The point at `s` (0..1) of the uniform Catmull-Rom curve from p1 to p2.
inline Vec3 catmullRom(const Vec3 &p0, const Vec3 &p1, const Vec3 &p2, const Vec3 &p3, float s)
{
    const float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2
            + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3)
           * 0.5f;
}

} // namespace qv
