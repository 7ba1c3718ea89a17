// The walk-through's engine calls beside the walking step: its pacing, the
// picking answers of the click-to-walk, and the display changes of actions.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/walk_motion.h"

#include <algorithm>
#include <cmath>

float qv::walkFrames()
{
    Engine &e = eng();
    const double now = frameTime();
    if (e.walkFrameTime && *e.walkFrameTime == now)
        return e.walkFrames;
    // A first step, a pause, or a clock that went back stands for one frame.
    const double gap = e.walkFrameTime ? now - *e.walkFrameTime : -1;
    e.walkFrames = (gap > 0 && gap <= 0.25) ? std::min(float(gap / kWalkFrameSeconds), kWalkMaxFrames) : 1.0f;
    e.walkFrameTime = now;
    return e.walkFrames;
}

void qv::recordActionDisplay(int part)
{
    const Part *p = constPartAt(part);
    if (!p)
        return;
    auto &journal = eng().actionDisplayJournal;
    const bool known = std::any_of(journal.begin(), journal.end(), [&](const auto &c) { return c.first == part; });
    if (!known)
        journal.emplace_back(part, p->displayed);
}

int Qvi_GetSelectBoundary(int part, Vector3 &origin, Vector3 &direction)
{
    QV_FAIL_IF(!constPartAt(part) || part == 0, -1);
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    qv::Mat4 world;
    Vector3 lo, hi;
    QV_FAIL_IF(Qvi_GetPartsWorldMatrix(part, world) != 0, -1);
    QV_FAIL_IF(Qvi_GetPartsBoundary(part, 2, lo) != 0 || Qvi_GetPartsBoundary(part, 3, hi) != 0, -1);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z)
        return -1;
    const qv::Mat4 toPart = world.inverted();
    const Vector3 o = toPart.transformPoint(origin), d = toPart.transformVector(direction);
    // Slabs: the face entered last is the one the ray comes in through.
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return -1;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
    }
    if (axis < 0 || enter > leave || enter < 0)
        return -1;
    const bool fromBelow = d[axis] > 0; // enters through the least face of the axis
    switch (axis) {
    case 0:
        return fromBelow ? 4 : 5;
    case 1:
        return fromBelow ? 0 : 1;
    default:
        return fromBelow ? 3 : 2;
    }
}

int Qvi_IsTopParts(int part)
{
    const qv::Part *p = constPartAt(part);
    if (!p || part == 0 || p->parent <= 0)
        return 0;
    const qv::Part *parent = constPartAt(p->parent);
    return parent && !parent->layerListed ? 1 : 0;
}

