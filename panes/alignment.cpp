#include "alignment.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"
#include "core/start/working_state.h"
#include "panes/clipboard.h"
#include "panes/clipboard_paste_shift.h"
#include "panes/drag_edit.h"
#include "core/start/part_requests.h"

#include <algorithm>
#include <utility>

namespace sora {

namespace {

constexpr float kMarginMillimetres = 5;
/// The ray starts this far inside the object's face (which the pick leaves
/// out), so that a neighbour touching the face is met at 0 even when the
/// face, carried into the world, comes out a rounding step beyond it.
constexpr float kBackStepMillimetres = 1;

struct Axis {
    int coordinate; ///< 0 X, 1 Y, 2 Z
    float sign;
};

Axis axisOf(int direction)
{
    return {direction < AlignRight ? 1 : direction < AlignUp ? 0 : 2, direction % 2 == 0 ? 1.0f : -1.0f};
}

float inUnit(float millimetres, int unitCode)
{
    const float value = ToDisplayUnit(millimetres, unitCode);
    return value > 0 ? value : millimetres;
}

bool readBox(const DragTarget &t, Vector3 &low, Vector3 &high)
{
    if (t.isShape())
        return Qvi_GetShapeBoundary(t.model, t.shape, 0, low) == 0 && Qvi_GetShapeBoundary(t.model, t.shape, 1, high) == 0;
    return Qvi_GetPartsBoundary(t.part, 0, low) == 0 && Qvi_GetPartsBoundary(t.part, 1, high) == 0;
}

} // namespace

float AlignmentMargin(int unitCode) { return inUnit(kMarginMillimetres, unitCode); }

QString AlignmentNothingText() { return QStringLiteral("沿わせるものがないか、すでに沿っています"); }

Alignment::Alignment(WorkingState &state, MessagePresenter &messages, AlignmentHooks hooks)
    : m_state(state), m_messages(messages), m_hooks(std::move(hooks))
{
}

bool Alignment::AlignModelToMenu_Click(int direction)
{
    if (direction < AlignBack || direction > AlignDown)
        return false;
    const std::optional<DragTarget> target = DragTargetOfSelection(m_state);
    if (!target)
        return false;
    OffsetTriple offset;
    Vector3 low, high;
    if (!ReadObjectOffset(target->part, target->model, target->shape, offset) || !readBox(*target, low, high))
        return false;

    int unit = DisplayUnitMillimetre;
    Qvi_GetUnit(unit);
    const Axis axis = axisOf(direction);
    const int c = axis.coordinate;

    // From the middle of the face that leads, a little inside it; a
    // horizontal ray runs just above the object's base height.
    Vector3 origin = (low + high) * 0.5f;
    const float backStep = std::min(inUnit(kBackStepMillimetres, unit), (high[c] - low[c]) * 0.5f);
    origin[c] = (axis.sign > 0 ? high[c] : low[c]) - axis.sign * backStep;
    if (c != 2)
        origin.z = offset.location.z + AlignmentMargin(unit);
    Vector3 along{};
    along[c] = axis.sign;

    // The box and the offset are in the space of the level; the pick is in the world.
    qv::Mat4 toWorld;
    if (Qvi_GetPartsWorldMatrix(target->spacePart, toWorld) != 0)
        toWorld = qv::Mat4::identity();
    Vector3 worldOrigin = toWorld.transformPoint(origin);
    Vector3 worldAlong = toWorld.transformVector(along);
    const float scale = qv::length(worldAlong);
    if (!(scale > 0))
        return false;

    int hitPart = -1, hitModel = -1, hitShape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    const int hit = target->isShape()
                        ? Qvi_SelectInLevelWithout(m_state.g_CurrentLevel, -1, target->model, target->shape, worldOrigin,
                                                   worldAlong, 0, hitPart, hitModel, hitShape, primitive, r1, r2, distance)
                        : Qvi_SelectInLevelWithout(m_state.g_CurrentLevel, target->part, -1, -1, worldOrigin, worldAlong,
                                                   0, hitPart, hitModel, hitShape, primitive, r1, r2, distance);
    if (hit != 0) {
        m_messages.show(QStringLiteral("確認"), AlignmentNothingText(), MessagePresenter::Icon::Information,
                        MessagePresenter::Buttons::Ok);
        return false;
    }
    const float gap = std::max(0.0f, distance / scale - backStep);

    // The offset before the move is the undo record of a move (kind 3).
    m_state.g_CurrentView.eye = offset.location;
    m_state.g_UndoRotation = offset.rotation;
    m_state.g_UndoSize = offset.size;
    m_state.g_UndoObject = target->isShape() ? UndoObject{-1, target->model, target->shape}
                                             : UndoObject{target->part, -1, -1};
    offset.location[c] += axis.sign * gap;
    WriteObjectOffset(target->part, target->model, target->shape, offset);
    if (!target->isShape() && m_hooks.program().wallOpeningMode()) {
        m_hooks.program().parts().Prt_FitWalls(offset.location, offset.rotation, offset.size);
        WriteObjectOffset(target->part, target->model, target->shape, offset);
    }

    m_hooks.program().parts().Prt_UpdatePasteShift();
    m_hooks.program().RefreshPanes();
    m_state.g_DocumentModified = 1;
    m_state.g_PendingUndoKind = MoveUndo;
    m_hooks.program().SetProgramState(m_hooks.program().programState());
    return true;
}

} // namespace sora
