// Picking and the selection the engine shows.

#include "qvi.h"
#include "qvi_internal.h"

#include <cmath>

namespace {

/// Hands one hit to the caller's outputs.
void report(const qv::SceneHit &h, int &part, int &model, int &shape, int &primitive, float &distance)
{
    part = h.part;
    model = h.model;
    shape = h.shape;
    primitive = h.face;
    // The hit's distance is in mm and leaves in the display unit; the other outputs are plain
    // indices.
    distance = eng().fromMm(h.distance);
}

/// Runs a pick, keeps every hit for Qvi_NextSelection and reports the nearest.
int pick(const qv::PickFilter &filter, const Vector3 &origin, const Vector3 &direction, int &part,
         int &model, int &shape, int &primitive, int &reserved1, int &reserved2, float &distance)
{
    qv::Engine &e = eng();
    // The origin is a point and is converted to mm, while the direction goes in as given. The new
    // hits replace the old ones even on a miss, so Qvi_NextSelection cannot return hits of an
    // earlier pick.
    e.lastHits = e.picker().pickAll(e.scene(), e.toMm(origin), direction, filter);
    // The cursor rests on the hit reported below, so the first Qvi_NextSelection moves on to the
    // second one.
    e.cursors.hit = e.lastHits.empty() ? -1 : 0;
    reserved1 = reserved2 = 0;
    if (e.lastHits.empty()) {
        part = model = shape = primitive = -1;
        distance = 0;
        return -1;
    }
    report(e.lastHits.front(), part, model, shape, primitive, distance);
    return 0;
}

} // namespace

int Qvi_Select(int level, Vector3 &origin, Vector3 &direction, int, int &part, int &model, int &shape,
               int &primitive, int &reserved1, int &reserved2, float &distance)
{
    // A refused call returns before the pick, so the hits of the last pick and the caller's
    // outputs stay as they were.
    QV_FAIL_IF(!constPartAt(level), -1);
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    qv::PickFilter f;
    f.level = level;
    return pick(f, origin, direction, part, model, shape, primitive, reserved1, reserved2, distance);
}

int Qvi_SelectWithout(int part, Vector3 &origin, Vector3 &direction, int, int &hitPart, int &model,
                      int &shape, int &primitive, int &reserved1, int &reserved2, float &distance)
{
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    qv::PickFilter f;
    // No level is set here, so the filter keeps its default for it.
    f.excludePart = part;
    return pick(f, origin, direction, hitPart, model, shape, primitive, reserved1, reserved2, distance);
}

int Qvi_SelectWithoutShape(int model, int shape, Vector3 &origin, Vector3 &direction, int, int &hitPart,
                           int &hitModel, int &hitShape, int &primitive, int &reserved1, int &reserved2,
                           float &distance)
{
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    qv::PickFilter f;
    f.excludeModel = model;
    // Model and shape together name the shape to leave out, as a shape's index counts within its
    // model.
    f.excludeShape = shape;
    return pick(f, origin, direction, hitPart, hitModel, hitShape, primitive, reserved1, reserved2,
                distance);
}

int Qvi_SelectInLevelWithout(int level, int part, int model, int shape, Vector3 &origin, Vector3 &direction, int,
                             int &hitPart, int &hitModel, int &hitShape, int &primitive, int &reserved1,
                             int &reserved2, float &distance)
{
    QV_FAIL_IF(!constPartAt(level), -1);
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    qv::PickFilter f;
    // Joins the limits of the other three picks: the search is held to one level and passes over
    // both a part and a shape.
    f.level = level;
    f.excludePart = part;
    f.excludeModel = model;
    f.excludeShape = shape;
    return pick(f, origin, direction, hitPart, hitModel, hitShape, primitive, reserved1, reserved2, distance);
}

int Qvi_SelectNum() { return int(eng().lastHits.size()); }

int Qvi_NextSelection(int &part, int &model, int &shape, int &primitive, int &reserved1, int &reserved2,
                      float &distance)
{
    qv::Engine &e = eng();
    reserved1 = reserved2 = 0;
    // With no hits there is nothing to step to, and the remainder below would divide by zero.
    if (e.lastHits.empty())
        return -1;
    // The walk wraps round: with 3 hits the cursor goes 0, 1, 2, 0. It does not report an end, so
    // a caller that wants each hit once counts with Qvi_SelectNum.
    e.cursors.hit = (e.cursors.hit + 1) % int(e.lastHits.size());
    report(e.lastHits[e.cursors.hit], part, model, shape, primitive, distance);
    return 0;
}

int Qvi_SelectParts(int part)
{
    QV_FAIL_IF(part != -1 && !constPartAt(part), -1);
    eng().selection.part = part;
    // Either a part or a shape is selected, not both, so choosing a part drops the shape. Passing
    // -1 clears the part alone and leaves a selected shape as it is.
    if (part != -1)
        eng().selection.model = eng().selection.shape = -1;
    return 0;
}

int Qvi_SelectShape(int model, int shape)
{
    QV_FAIL_IF(shape != -1 && !scn().shape(model, shape), -1);
    // Without a shape the given model is ignored, which keeps the pair either both set or both -1.
    eng().selection.model = shape == -1 ? -1 : model;
    eng().selection.shape = shape;
    if (shape != -1)
        eng().selection.part = -1;
    return 0;
}

int Qvi_SetHandleControlSW(int move, int rotate, int size)
{
    // Each argument keeps its lowest three bits and higher ones are dropped: 9 becomes 1, and 8
    // becomes 0.
    eng().selection.handles = {move & 7, rotate & 7, size & 7};
    return 0;
}
