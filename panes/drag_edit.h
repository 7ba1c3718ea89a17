#pragma once
// Drag editing: while the left button drags the selection in a pane, each
// step moves, resizes or turns the selected part or shape by the handle the
// press picked, always from the offset it had at the press, so that every
// step replaces the one before. Moves slide in the pane's plane, snap to the
// grid and, with gravity on, come to rest on the surface below; wall
// openings follow in the wall-opening mode.
//
// The mouse dispatch calls beginEditDrag at the press (after the pick chose
// something to drag), Prt_DragEdit at each drag step and endEditDrag at the
// release; the release's redraw and undo kind are the dispatch's own.
//
// Positions are computed in the world, where the panes' planes, the grid and
// the surfaces are, and written back in the space of the object's offset
// (its parent part's, or for a shape the part that draws its group), so that
// editing inside a moved, turned or scaled level behaves as at the top.

#include "panes/drag_edit_hooks.h"

#include "qvi.h"

#include <array>
#include <optional>
#include <utility>

namespace sora {

struct EnvironmentValues;
struct WorkingState;

/// Position, rotation (degrees) and size of an object's offset.
struct DragOffset {
    Vector3 position{};
    Vector3 rotation{};
    Vector3 size{1, 1, 1};
};

/// What a drag works on, fixed at the press.
struct DragTarget {
    int part = -1;  ///< the dragged part, -1 when a shape is dragged
    int model = -1; ///< the dragged shape's group and index, -1 when a part is dragged
    int shape = -1;
    int spacePart = 0; ///< the part whose space the offset is in
    bool isShape() const { return model >= 0 && shape >= 0; }
};

/// The target of a drag of the selection in `state`: the selected shape
/// (in the space of the editing level when the level draws its group, else
/// the allocation layer's, else the first part's that draws it), otherwise
/// the selected part (in its parent's space); none when nothing is selected.
std::optional<DragTarget> DragTargetOfSelection(const WorkingState &state);

class DragEdit {
public:
    /// `state` holds the selection, the handle kind and index and the undo
    /// offset record; `environment` the gravity switch. Neither is owned;
    /// both must outlive the object.
    DragEdit(WorkingState &state, const EnvironmentValues &environment, DragEditHooks hooks);

    void setHooks(DragEditHooks hooks) { m_hooks = std::move(hooks); }
    /// The hooks in place, for a subsystem that connects its own members later.
    DragEditHooks &hooks() { return m_hooks; }

    /// At an editing press that will drag: saves the undo offset record of the
    /// selection (its position in g_CurrentView's eye field, g_UndoRotation,
    /// g_UndoSize; the start offset of every step) and reads the handle
    /// frame (Qvi_GetHandleInfo). False, with nothing saved, when nothing is
    /// selected or its offset cannot be read; the steps then do nothing.
    bool beginEditDrag();

    /// Prt_DragEdit: one drag step to (x, y) of `pane` from the press point
    /// (pressX, pressY), by g_HandleKind: 0 and 3 move, 1 resize, 2 turn; any
    /// other kind writes the start offset back unchanged. `shift`, `lastX` and
    /// `lastY` are not used. In the wall-opening mode a step that fitted the
    /// walls moves the press point to (x, y) and makes its offset the start of
    /// the next step.
    void Prt_DragEdit(int pane, int shift, float x, float y, float lastX, float lastY, float &pressX, float &pressY);

    /// The step itself: true when it wrote an offset, false when it was
    /// dropped (the ray missed the plane or the handle's line, or no drag is
    /// under way) and nothing was written or redrawn.
    bool dragStep(int pane, float x, float y, float &pressX, float &pressY);

    /// At the release: the drag is over; later steps do nothing until the next begin.
    void endEditDrag() { m_target.reset(); }
    /// The drag is called off: the object gets back the offset it had at the
    /// press (a wall-following part its walls' openings too), the undo offset
    /// record what it held before the press, and the drag is over. False
    /// when no drag is under way.
    bool cancelEditDrag();
    bool dragging() const { return m_target.has_value(); }

    /// Prt_DropOntoSurface: lowers `position` (in the space of the dragged
    /// object's offset) onto the first surface below it, looking from 2
    /// metres above, without the dragged object; a part whose own box lies
    /// more than 1 unit above its origin keeps its height, and a shape lands
    /// with the bottom of its box. Nothing without a drag under way or when
    /// nothing lies below.
    void Prt_DropOntoSurface(Vector3 &position) const;

    /// Prt_ClearWallList: forgets the walls of the wall-opening fit and its
    /// kept original offset (called at an editing press in that mode).
    void Prt_ClearWallList();

    /// Reads the selection's handle box and axes anew (Qvi_GetHandleInfo),
    /// as a press does; the Space cycle of the sensor definition calls it.
    void readHandleInfo();

    /// g_HandleBox: the corners of the selection's box at the press.
    const std::array<Vector3, 2> &handleBox() const { return m_handleBox; }
    /// g_HandleAxes: the handle axes at the press (entries 0 to 2; 3 stays zero).
    const std::array<Vector3, 4> &handleAxes() const { return m_handleAxes; }

    /// g_WallFitOriginalKept and g_WallFitOriginalOffset: the offset the part
    /// had before the first step that fitted walls.
    bool wallFitOriginalKept() const { return m_wallFitOriginalKept; }
    const DragOffset &wallFitOriginalOffset() const { return m_wallFitOriginalOffset; }
    /// The kept offset is forgotten (the wall list's restore took it back).
    void forgetWallFitOriginal() { m_wallFitOriginalKept = false; }
    /// A wall-following drag moves the undo offset record along with each of
    /// its steps: the offset kept before its first fit goes back there (so
    /// that Undo returns the part to where the drag began) and is forgotten.
    /// Nothing when none was kept.
    void restoreWallFitOriginal();

private:
    DragOffset startOffset() const;
    void setStartOffset(const DragOffset &offset);
    std::optional<DragOffset> move(int pane, const Vector3 &pressOrigin, const Vector3 &pressDirection,
                                   const Vector3 &origin, const Vector3 &direction, const DragOffset &start) const;
    std::optional<DragOffset> resize(const Vector3 &origin, const Vector3 &direction, const DragOffset &start) const;
    std::optional<DragOffset> turn(const Vector3 &pressOrigin, const Vector3 &pressDirection, const Vector3 &origin,
                                   const Vector3 &direction, const DragOffset &start) const;
    void dropWorldPoint(Vector3 &world) const;
    void writeBack(const DragOffset &offset, int pane, float x, float y, float &pressX, float &pressY,
                   const DragOffset &start);

    WorkingState &m_state;
    const EnvironmentValues &m_environment;
    DragEditHooks m_hooks;

    std::optional<DragTarget> m_target;
    DragOffset m_undoOffsetBefore; ///< the undo offset record as the press found it
    qv::Mat4 m_toWorld;   ///< the offset's space to the world
    qv::Mat4 m_fromWorld;
    float m_shapeBottom = 0; ///< world height of a dragged shape's bottom below its position
    std::array<Vector3, 2> m_handleBox{};
    std::array<Vector3, 4> m_handleAxes{};

    bool m_wallFitOriginalKept = false;
    DragOffset m_wallFitOriginalOffset;
};

} // namespace sora
