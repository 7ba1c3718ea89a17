#pragma once
// A view as the engine keeps it (Qvi_GetView / Qvi_SetView): eye, direction,
// angle of view, tilt, look distance and name.

#include "qvi.h"

#include <QString>

namespace sora {

struct ViewPose {
    Vector3 eye{};
    Vector3 direction{};
    float angle = 0;    ///< angle of view, degrees
    float tilt = 0;     ///< degrees
    float distance = 0; ///< look distance, display unit
    QString name;

    /// Reads view `handle` of `kind` (0 the current view) from the engine; 0 on success.
    int readFromEngine(int kind = 0, int handle = 0)
    {
        return Qvi_GetView(kind, handle, eye, direction, angle, tilt, distance, name);
    }
    /// Writes this pose as view `handle` of `kind`; 0 on success.
    int writeToEngine(int kind = 0, int handle = 0)
    {
        return Qvi_SetView(kind, handle, eye, direction, angle, tilt, distance, name);
    }
    /// One step of `kind` from this pose (Qvi_WalkAlong): the stepped eye and
    /// direction come back here and become the current view; 1 when the step
    /// ran into an obstacle, -1 when the engine refused it.
    int walkAlong(int kind, float turn, float advance)
    {
        return Qvi_WalkAlong(kind, eye, direction, angle, tilt, distance, turn, advance);
    }
};

} // namespace sora
