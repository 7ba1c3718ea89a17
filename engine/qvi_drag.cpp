// Drag editing: the geometry the panes use to move, turn and resize the
// selection with the mouse, the selection's handle frame and the transform
// of a part's space into the world.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/drag_math.h"
#include "render/selection_handles.h"

#include <algorithm>
#include <cmath>

namespace {

/// Answers of the line and plane intersections.
constexpr int kAhead = 0;
constexpr int kBehind = -1;
constexpr int kNoMeeting = -1812;

// Turns the kind of a hit into the number the callers get; any kind other than Ahead or Behind
// counts as no meeting.
int answerOf(const qv::LinePlaneHit &hit)
{
    switch (hit.kind) {
    case qv::LinePlaneHit::Ahead: return kAhead;
    case qv::LinePlaneHit::Behind: return kBehind;
    default: return kNoMeeting;
    }
}

/// The thinnest box a resize leaves: one millimetre.
constexpr float kMinimumExtentMm = 1.0f;

} // namespace

int Qvi_LinePlaneIntersect(Vector3 &origin, Vector3 &direction, Vector3 &planePoint, int planeIndex,
                           Vector3 &hit)
{
    // Bad input answers kNoMeeting rather than -1, because -1 already means a meeting behind the
    // origin.
    QV_FAIL_IF(planeIndex < 0 || planeIndex > 2, kNoMeeting);
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction) || !isFinite(planePoint), kNoMeeting);
    // The plane normal to axis `planeIndex`, spanned by the other two.
    Vector3 a, b;
    // For index 0 the plane is spanned by axes 1 and 2, for index 2 by axes 0 and 1; the modulo
    // wraps past the last axis.
    a[(planeIndex + 1) % 3] = 1;
    b[(planeIndex + 2) % 3] = 1;
    const qv::LinePlaneHit h = qv::intersectLinePlane(origin, direction, planePoint, a, b);
    // The point is copied out whatever the answer, so callers must look at the answer before using
    // `hit`.
    hit = h.point;
    return answerOf(h);
}

int Qvi_LinePlaneIntersectEx(Vector3 &origin, Vector3 &direction, Vector3 &planePoint, Vector3 &axisA,
                             Vector3 &axisB, Vector3 &hit)
{
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction) || !isFinite(planePoint), kNoMeeting);
    QV_FAIL_IF(!isFinite(axisA) || !isFinite(axisB), kNoMeeting);
    const qv::LinePlaneHit h = qv::intersectLinePlane(origin, direction, planePoint, axisA, axisB);
    hit = h.point;
    return answerOf(h);
}

int Qvi_LineLineIntersect(Vector3 &origin, Vector3 &direction, Vector3 &linePoint, Vector3 &lineDirection,
                          Vector3 &hit)
{
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction) || !isFinite(linePoint) || !isFinite(lineDirection), -1);
    // Two lines in space seldom meet exactly, so the closest point stands in for an intersection.
    // `hit` stays unchanged when there is none.
    const std::optional<qv::Vec3> p = qv::closestPointOnLine(origin, direction, linePoint, lineDirection);
    if (!p)
        return -1;
    hit = *p;
    return 0;
}

int Qvi_AdjustToGrid(Vector3 &point, float tolerance, Vector3 &snapped)
{
    QV_FAIL_IF(!isFinite(point) || !std::isfinite(tolerance), -1);
    // The grid interval is held in millimetres and is converted to the display unit, the one
    // `point` is given in.
    snapped = qv::adjustToGrid(point, eng().fromMm(eng().gridInterval), tolerance);
    return 0;
}

int Qvi_RelocateBySize(Vector3 &position, Vector3 &size, Vector3 &handleAxis, Vector3 &box0, Vector3 &box1,
                       int handle, Vector3 &hit, float step, Vector3 &newPosition, Vector3 &newSize)
{
    // The results start as the present position and size, so a caller that applies them after a
    // failure changes nothing.
    newPosition = position;
    newSize = size;
    QV_FAIL_IF(!isFinite(position) || !isFinite(size) || !isFinite(handleAxis) || !isFinite(box0) || !isFinite(box1), -1);
    QV_FAIL_IF(!isFinite(hit) || !std::isfinite(step), -1);
    // Handles are numbered 1 to 3 with a sign: 2 and -2 both give axis 1. Handle 0 gives -1 and is
    // refused below; the sign still reaches resizeAlongAxis through `handle`.
    const int axisIndex = std::abs(handle) - 1;
    QV_FAIL_IF(axisIndex < 0 || axisIndex > 2, -1);
    const qv::Vec3 axis = qv::normalized(handleAxis);
    QV_FAIL_IF(qv::length(axis) == 0, -1);
    // The box's extent along the axis, from the position.
    float lo = 0, hi = 0;
    for (int c = 0; c < 8; ++c) {
        // The three bits of `c` choose between box0 and box1 for x, y and z. For c = 5 the corner
        // takes x and z from box1 and y from box0.
        const qv::Vec3 corner{(c & 1) ? box1.x : box0.x, (c & 2) ? box1.y : box0.y, (c & 4) ? box1.z : box0.z};
        const float d = qv::dot(corner - position, axis);
        // The first corner sets both ends, since the box need not contain the position. Distances
        // from 2 to 5 must give lo = 2, not the 0 it was initialised with.
        lo = c == 0 ? d : std::min(lo, d);
        hi = c == 0 ? d : std::max(hi, d);
    }
    // A step of zero or less passes an interval of 0 in place of the grid's.
    const float interval = step > 0 ? eng().fromMm(eng().gridInterval) : 0.0f;
    const std::optional<qv::HandleResize> r =
        qv::resizeAlongAxis(position, size, axis, axisIndex, lo, hi, handle, hit, interval, step,
                            eng().fromMm(kMinimumExtentMm));
    if (!r)
        return -1;
    newPosition = r->position;
    newSize = r->size;
    return 0;
}

int Qvi_GetAngle(Vector3 &centre, Vector3 &normal, Vector3 &first, Vector3 &second, float &angle)
{
    angle = 0;
    QV_FAIL_IF(!isFinite(centre) || !isFinite(normal) || !isFinite(first) || !isFinite(second), -1);
    const std::optional<float> a = qv::angleAbout(centre, normal, first, second);
    if (!a)
        return -1;
    angle = *a;
    return 0;
}

int Qvi_CalcRotAngle(Vector3 &rotation, Vector3 &axis0, Vector3 &axis1, Vector3 &axis2, int axisNumber,
                     float angle, float unitDegree, Vector3 &newRotation)
{
    newRotation = rotation;
    QV_FAIL_IF(!isFinite(rotation) || !isFinite(axis0) || !isFinite(axis1) || !isFinite(axis2), -1);
    QV_FAIL_IF(!std::isfinite(angle) || !std::isfinite(unitDegree), -1);
    const Vector3 *axes[3] = {&axis0, &axis1, &axis2};
    // Any axis number is wrapped into 0 to 2, negative ones too: 4 gives 1, and -1 gives -1 + 3 =
    // 2.
    const Vector3 &axis = *axes[((axisNumber % 3) + 3) % 3];
    QV_FAIL_IF(qv::length(axis) == 0, -1);
    // The angle is snapped before the turn, so it is the turn itself that falls on steps of
    // `unitDegree`, not the resulting rotation values.
    newRotation = qv::turnRotation(rotation, axis, qv::snapAngle(angle, unitDegree));
    return 0;
}

int Qvi_GetHandleInfo(Vector3 &box0, Vector3 &box1, Vector3 &axis0, Vector3 &axis1, Vector3 &axis2)
{
    // The axes are the fixed unit axes and are filled in even when nothing is selected and the
    // call returns -1.
    axis0 = {1, 0, 0};
    axis1 = {0, 1, 0};
    axis2 = {0, 0, 1};
    const qv::EngineSelection &s = eng().selection;
    // A shape drawn by several parts: its box under the editing level when
    // the level draws its group, else under the first part that does.
    const int part = (s.model >= 0 && s.shape >= 0) ? eng().currentLevel : s.part;
    const std::vector<qv::Aabb> boxes = qv::selectionBoxes(scn(), part, s.model, s.shape);
    if (boxes.empty())
        return -1;
    // When several boxes come back, the first one supplies the handle frame.
    box0 = eng().fromMm(boxes.front().min);
    box1 = eng().fromMm(boxes.front().max);
    return 0;
}

int Qvi_GetPartsWorldMatrix(int part, qv::Mat4 &matrix)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    matrix = scn().worldMatrix(part);
    // Lengths cross in the display unit: only the translation carries one.
    for (int row = 0; row < 3; ++row)
        matrix.at(row, 3) = eng().fromMm(matrix.at(row, 3));
    return 0;
}
