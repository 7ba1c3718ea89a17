#pragma once
// Picking along a ray through the interface, as the pick and shape tests do.

#include "qvi.h"

/// What Qvi_Select answers for one ray.
struct Hit {
    int status = 0, part = -1, model = -1, shape = -1, primitive = -1;
    float distance = 0;
};

/// The nearest hit along the ray from `origin` in `direction` below `level`.
inline Hit select(int level, Vector3 origin, Vector3 direction)
{
    Hit h;
    int r1 = 0, r2 = 0;
    h.status = Qvi_Select(level, origin, direction, 0, h.part, h.model, h.shape, h.primitive, r1, r2, h.distance);
    return h;
}

/// The nearest hit along the ray in the whole scene.
inline Hit select(Vector3 origin, Vector3 direction) { return select(0, origin, direction); }
