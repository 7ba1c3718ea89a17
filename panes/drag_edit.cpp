/*
 * Turns mouse positions in a pane into new offsets for the selected part or shape. The press fixes
 * the target, the handle frame and the matrices between the offset's space and the world. A step
 * takes one ray through the press point and one through the mouse, computes a move, resize or turn
 * from them, and hands the result to writeBack. The start offset is not a member but lives in the
 * shared undo record, so anything that changes that record during a drag also changes where the
 * next step starts.
 */
#include "drag_edit.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "panes/drag_geometry.h"
#include "panes/pane_coordinates.h"
#include "core/start/part_requests.h"

#include <utility>

namespace sora {

namespace {

/// The answer of an intersection that met nothing.
constexpr int kNoMeeting = -1812;

/// Handle kinds of g_HandleKind.
constexpr int kMoveHandle = 0;
constexpr int kResizeHandle = 1;
constexpr int kTurnHandle = 2;
constexpr int kMoveHandleToo = 3;
/// RefreshByChange: every pane.

/// The part whose space a shape of `model` is placed in while it is edited.
int spacePartOfShape(const WorkingState &st, int model)
{
    if (Qvi_GetPartsModelIndex(st.g_CurrentLevel) == model)
        return st.g_CurrentLevel;
    if (st.g_AllocateLayer >= 0 && Qvi_GetPartsModelIndex(st.g_AllocateLayer) == model)
        return st.g_AllocateLayer;
    const int first = Qvi_GetModelParentPartsIndex(model, 0);
    return first >= 0 ? first : 0;
}

// Determinant of the upper left 3 by 3 block, expanded along the first row. Only its sign is used,
// by turn: a scale of (-1, 1, 1) gives -1, which marks a mirrored space.
float determinant3(const qv::Mat4 &m)
{
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1))
         - m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0))
         + m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

} // namespace

std::optional<DragTarget> DragTargetOfSelection(const WorkingState &st)
{
    DragTarget t;
    if (st.g_SelectedModel >= 0 && st.g_SelectedShape >= 0) {
        t.model = st.g_SelectedModel;
        t.shape = st.g_SelectedShape;
        t.spacePart = spacePartOfShape(st, t.model);
        return t;
    }
    if (st.g_SelectedParts >= 0) {
        t.part = st.g_SelectedParts;
        const int parent = Qvi_GetParentPartsIndex(t.part);
        t.spacePart = parent >= 0 ? parent : 0;
        return t;
    }
    return std::nullopt;
}

DragEdit::DragEdit(WorkingState &state, const EnvironmentValues &environment, DragEditHooks hooks)
    : m_state(state), m_environment(environment), m_hooks(std::move(hooks))
{
}

bool DragEdit::beginEditDrag()
{
    // Cleared first, so that a press that fails below does not leave the previous drag's target
    // active.
    m_target.reset();
    const std::optional<DragTarget> target = DragTargetOfSelection(m_state);
    if (!target)
        return false;
    DragOffset start;
    const int read = target->isShape()
                         ? Qvi_GetShapeOffset(target->model, target->shape, start.position, start.rotation, start.size)
                         : Qvi_GetPartsOffset(target->part, start.position, start.rotation, start.size);
    if (read != 0)
        return false;
    // Must come before setStartOffset, which overwrites the record; cancelEditDrag puts this copy
    // back.
    m_undoOffsetBefore = startOffset();
    setStartOffset(start);

    readHandleInfo();

    // When the matrix cannot be read, the offset's space is taken to be the world itself.
    if (Qvi_GetPartsWorldMatrix(target->spacePart, m_toWorld) != 0)
        m_toWorld = qv::Mat4::identity();
    m_fromWorld = m_toWorld.inverted();

    m_shapeBottom = 0;
    Vector3 lowest;
    // The distance from position to bottom is transformed as a vector, so the scale of the space
    // counts. With position z 300, lowest z 250 and a space scaled by 2, the result is -100.
    if (target->isShape() && Qvi_GetShapeBoundary(target->model, target->shape, 0, lowest) == 0)
        m_shapeBottom = m_toWorld.transformVector({0, 0, lowest.z - start.position.z}).z;

    m_target = target;
    return true;
}

bool DragEdit::cancelEditDrag()
{
    if (!m_target)
        return false;
    const DragTarget target = *m_target;
    if (!target.isShape() && m_hooks.program().wallOpeningMode())
        m_hooks.program().parts().Prt_RestoreFittedWalls();
    // Needed before startOffset is read: steps that fitted walls have moved the start along, and
    // without this the part would return only to its last fitted place.
    restoreWallFitOriginal();
    DragOffset start = startOffset();
    if (target.isShape())
        Qvi_SetShapeOffset(target.model, target.shape, start.position, start.rotation, start.size);
    else
        Qvi_SetPartsOffset(target.part, start.position, start.rotation, start.size);
    setStartOffset(m_undoOffsetBefore);
    m_target.reset();
    m_hooks.program().parts().Prt_RefreshEditDialog();
    m_hooks.program().parts().Prt_UpdatePasteShift();
    m_hooks.program().RefreshByChange(AllPanes);
    return true;
}

void DragEdit::readHandleInfo()
{
    // Clears four axes although only three are read below; resize relies on the fourth staying
    // zero.
    m_handleAxes = {};
    Qvi_GetHandleInfo(m_handleBox[0], m_handleBox[1], m_handleAxes[0], m_handleAxes[1], m_handleAxes[2]);
}

DragOffset DragEdit::startOffset() const
{
    return {m_state.g_CurrentView.eye, m_state.g_UndoRotation, m_state.g_UndoSize};
}

void DragEdit::setStartOffset(const DragOffset &offset)
{
    m_state.g_CurrentView.eye = offset.position;
    m_state.g_UndoRotation = offset.rotation;
    m_state.g_UndoSize = offset.size;
}

void DragEdit::restoreWallFitOriginal()
{
    if (!m_wallFitOriginalKept)
        return;
    setStartOffset(m_wallFitOriginalOffset);
    m_wallFitOriginalKept = false;
}

void DragEdit::Prt_DragEdit(int pane, int, float x, float y, float, float, float &pressX, float &pressY)
{
    dragStep(pane, x, y, pressX, pressY);
}

bool DragEdit::dragStep(int pane, float x, float y, float &pressX, float &pressY)
{
    if (!m_target)
        return false;
    Vector3 pressPoint, pressDirection, pressOrigin, point, direction, origin;
    if (!GetPaneCoordinates(pane, pressX, pressY, pressPoint, pressDirection, pressOrigin)
        || !GetPaneCoordinates(pane, x, y, point, direction, origin))
        return false;

    const DragOffset start = startOffset();
    std::optional<DragOffset> next;
    switch (m_state.g_HandleKind) {
    case kMoveHandle:
    case kMoveHandleToo:
        next = move(pane, pressOrigin, pressDirection, origin, direction, start);
        break;
    case kResizeHandle:
        next = resize(origin, direction, start);
        break;
    case kTurnHandle:
        next = turn(pressOrigin, pressDirection, origin, direction, start);
        break;
    default:
        next = start;
        break;
    }
    if (!next)
        return false;
    writeBack(*next, pane, x, y, pressX, pressY, start);
    return true;
}

// Meets both rays with a plane through the object's start position and adds the difference of the
// two points to that position. The object thus keeps its distance from the mouse instead of
// jumping to it.
std::optional<DragOffset> DragEdit::move(int pane, const Vector3 &pressOrigin, const Vector3 &pressDirection,
                                         const Vector3 &origin, const Vector3 &direction,
                                         const DragOffset &start) const
{
    const MovePlane plane = MovePlaneForPane(pane, pressDirection);
    Vector3 at = m_toWorld.transformPoint(start.position);
    Vector3 a = plane.axisA, b = plane.axisB;
    Vector3 o1 = pressOrigin, d1 = pressDirection, o2 = origin, d2 = direction;
    Vector3 h1, h2;
    const int first = Qvi_LinePlaneIntersectEx(o1, d1, at, a, b, h1);
    const int second = Qvi_LinePlaneIntersectEx(o2, d2, at, a, b, h2);
    // Only this one answer drops the step. Other negative answers still carry usable points, and
    // the sign of the second one sets the direction of the difference.
    if (first == kNoMeeting || second == kNoMeeting)
        return std::nullopt;
    // Behind the eye the plane's points run the other way.
    const Vector3 delta = second >= 0 ? h2 - h1 : h1 - h2;
    // The mask removes movement along axes it holds at 0: from (100, 200, 0), a delta of (30, 40,
    // 5) with mask (1, 1, 0) gives (130, 240, 0).
    Vector3 world = at + qv::cwiseMul(delta, plane.mask);
    if (IsGridSnapOn(Qvi_GetGridMode()))
        SnapPointToGrid(2, plane.keptAxis, world);
    // Comes after the snap, so that the height found on the surface is not rounded to the grid
    // afterwards.
    if (m_environment.g_GravityMode != 0)
        dropWorldPoint(world);
    DragOffset next = start;
    next.position = m_fromWorld.transformPoint(world);
    return next;
}

std::optional<DragOffset> DragEdit::resize(const Vector3 &origin, const Vector3 &direction,
                                           const DragOffset &start) const
{
    // Stays 0 while snapping is off; otherwise sizes step by half a grid interval, 50 for an
    // interval of 100.
    float step = 0;
    if (IsGridSnapOn(Qvi_GetGridMode())) {
        Qvi_GetGridInterval(step);
        step /= 2;
    }
    const int handle = m_state.g_HandleIndex;
    const int axisIndex = ResizeAxisOfHandle(handle);
    // A handle that names no axis takes the unused fourth axis, which meets no line.
    Vector3 axis = axisIndex >= 0 ? m_handleAxes[axisIndex] : m_handleAxes[3];
    Vector3 at = m_toWorld.transformPoint(start.position);
    Vector3 o = origin, d = direction, hit;
    if (Qvi_LineLineIntersect(o, d, at, axis, hit) != 0)
        return std::nullopt;

    // The size along each handle axis is the size of the object's own axis
    // that runs along it.
    const std::array<int, 3> own = OwnAxesAlongWorld(m_toWorld * qv::Mat4::rotationXYZ(start.rotation));
    // For an object whose own axes run as {1, 0, 2}, size (10, 20, 30) becomes (20, 10, 30) along
    // the handles. If the engine answers (25, 10, 30), the loop below maps it back to (10, 25,
    // 30).
    Vector3 along;
    for (int i = 0; i < 3; ++i)
        along[i] = start.size[own[i]];
    Vector3 box0 = m_handleBox[0], box1 = m_handleBox[1], world, resized;
    Qvi_RelocateBySize(at, along, axis, box0, box1, handle, hit, step, world, resized);
    DragOffset next = start;
    for (int i = 0; i < 3; ++i)
        next.size[own[i]] = resized[i];
    // The position is rewritten along with the size, since the engine also answers where the
    // resized object now lies.
    next.position = m_fromWorld.transformPoint(world);
    return next;
}

// Measures the angle between the two ray points about the centre, in the plane of two handle axes.
// It is the whole turn since the press, and so is applied to the start rotation.
std::optional<DragOffset> DragEdit::turn(const Vector3 &pressOrigin, const Vector3 &pressDirection,
                                         const Vector3 &origin, const Vector3 &direction,
                                         const DragOffset &start) const
{
    float unit = 0;
    Qvi_GetUnitDegree(unit);
    const int handle = m_state.g_HandleIndex;
    const TurnAxes axes = TurnAxesOfHandle(handle);
    Vector3 a = m_handleAxes[axes.first], b = m_handleAxes[axes.second];
    Vector3 normal = qv::normalized(qv::cross(a, b));
    Vector3 centre = TurnCentre(m_toWorld.transformPoint(start.position), m_handleBox[0], m_handleBox[1], normal);
    Vector3 o1 = pressOrigin, d1 = pressDirection, o2 = origin, d2 = direction;
    Vector3 h1, h2;
    if (Qvi_LinePlaneIntersectEx(o1, d1, centre, a, b, h1) == kNoMeeting
        || Qvi_LinePlaneIntersectEx(o2, d2, centre, a, b, h2) == kNoMeeting)
        return std::nullopt;
    float angle = 0;
    Qvi_GetAngle(centre, normal, h1, h2, angle);
    // The handle axes as the offset's own space sees them; a mirrored space
    // turns the other way.
    std::array<Vector3, 3> local;
    for (int i = 0; i < 3; ++i)
        local[i] = qv::normalized(m_fromWorld.transformVector(m_handleAxes[i]));
    if (determinant3(m_toWorld) < 0)
        angle = -angle;
    DragOffset next = start;
    // The handle number less one is passed as the axis index, so handle 3 turns about local[2].
    Qvi_CalcRotAngle(next.rotation, local[0], local[1], local[2], handle - 1, angle, unit, next.rotation);
    return next;
}

void DragEdit::writeBack(const DragOffset &offset, int pane, float x, float y, float &pressX, float &pressY,
                         const DragOffset &start)
{
    DragOffset next = offset;
    if (m_target->isShape()) {
        Qvi_SetShapeOffset(m_target->model, m_target->shape, next.position, next.rotation, next.size);
    } else {
        Qvi_SetPartsOffset(m_target->part, next.position, next.rotation, next.size);
        const bool wallMode = m_hooks.program().wallOpeningMode();
        // The fit is asked for only in wall-opening mode, and after the part has been written at
        // its new offset. The second write below then stores what next holds after the fit.
        const bool followsWall = wallMode && m_hooks.program().parts().Prt_FitWalls(next.position, next.rotation, next.size);
        // The part turns to lie along the wall it stands in.
        if (wallMode)
            Qvi_SetPartsOffset(m_target->part, next.position, next.rotation, next.size);
        if (followsWall) {
            // Wall-opening moves go step by step: the next one starts here.
            pressX = x;
            pressY = y;
            // Only the first fitted step keeps its start; on later steps start is already the
            // previous step's result, and keeping it would lose the place where the drag began.
            if (!m_wallFitOriginalKept) {
                m_wallFitOriginalOffset = start;
                m_wallFitOriginalKept = true;
            }
            // Start and press point must advance together. With a press at 10 and steps to 15 and
            // 18, the second step adds 3; with the old press point it would add 8 to a start that
            // already contains 5.
            setStartOffset(next);
        }
    }
    m_hooks.program().parts().Prt_RefreshEditDialog();
    m_hooks.program().parts().Prt_UpdatePasteShift();
    m_hooks.program().RefreshByChange(pane);
}

void DragEdit::Prt_DropOntoSurface(Vector3 &position) const
{
    if (!m_target)
        return;
    Vector3 world = m_toWorld.transformPoint(position);
    const Vector3 before = world;
    dropWorldPoint(world);
    // An unchanged point is not converted back, which spares position the rounding of a trip
    // through both matrices.
    if (!(world == before))
        position = m_fromWorld.transformPoint(world);
}

void DragEdit::dropWorldPoint(Vector3 &world) const
{
    if (!m_target)
        return;
    int unit = 0;
    Qvi_GetUnit(unit);
    // Stays 0 for a part, which lands with its origin on the surface; a part whose box cannot be
    // read, or that does not rest on its origin, keeps its height.
    float bottom = 0;
    if (m_target->isShape()) {
        bottom = m_shapeBottom;
    } else {
        Vector3 lowest;
        if (Qvi_GetPartsBoundary(m_target->part, 2, lowest) != 0 || !PartRestsOnItsOrigin(lowest.z))
            return;
    }
    Vector3 start = GravityRayStart({world.x, world.y, world.z + bottom}, unit);
    Vector3 down{0, 0, -1};
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    // The dragged object is left out of the search, as the ray could otherwise hit it and land it
    // on itself.
    const int hit = m_target->isShape()
                        ? Qvi_SelectWithoutShape(m_target->model, m_target->shape, start, down, 0, part, model,
                                                 shape, primitive, r1, r2, distance)
                        : Qvi_SelectWithout(m_target->part, start, down, 0, part, model, shape, primitive, r1, r2,
                                            distance);
    // start.z less distance is the height of the surface. With start.z 2500, distance 2400 and
    // bottom -50, the surface lies at 100 and the position goes to 150. When nothing is hit, the
    // height stays.
    if (hit == 0)
        world.z = start.z - distance - bottom;
}

void DragEdit::Prt_ClearWallList()
{
    // Dropping the flag is enough: restoreWallFitOriginal then does nothing, and the next fitted
    // step stores a new offset.
    m_wallFitOriginalKept = false;
    m_hooks.program().parts().clearWallList();
}

} // namespace sora
