#pragma once
// The perspective view as the interface reads it.

#include "qvi.h"

#include <QString>

/// The eye, the direction and the lens of a view.
struct Pose {
    Vector3 eye{}, direction{};
    float angle = 0, tilt = 0, distance = 0;
};

/// The current perspective view.
inline Pose currentView()
{
    Pose p;
    QString name;
    Qvi_GetView(0, 0, p.eye, p.direction, p.angle, p.tilt, p.distance, name);
    return p;
}
