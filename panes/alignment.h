#pragma once
// "壁や他の物に沿わせる(&O)" of the Edit menu: the selected part or shape is
// pushed along one axis of its level until it touches the next object (a
// wall, another part, another shape of its group). The move is one undoable
// offset edit, like a drag.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <functional>

namespace sora {

class MessagePresenter;
struct WorkingState;

/// The six directions of the sub-menu, by the index of its entries.
enum AlignDirection : int {
    AlignBack = 0,  ///< 奥へ: +Y
    AlignFront = 1, ///< 手前へ: -Y
    AlignRight = 2, ///< 右へ: +X
    AlignLeft = 3,  ///< 左へ: -X
    AlignUp = 4,    ///< 上へ: +Z
    AlignDown = 5,  ///< 下へ: -Z
};

/// What the alignment asks of the rest of the program; an empty member does
/// nothing (answers state 0 and no wall-opening mode).
struct AlignmentHooks : AsksProgram {
    using AsksProgram::AsksProgram;
};

/// The height above an object's base at which a horizontal alignment looks
/// for its neighbour: 5 mm in the display unit `unitCode` (millimetres for a
/// code the engine does not know, as the engine measures then).
float AlignmentMargin(int unitCode);

/// The text of the one refusal, shown when the ray meets nothing.
QString AlignmentNothingText();

class Alignment {
public:
    /// `state` holds the selection, the level and the undo record. Neither
    /// `state` nor `messages` is owned; both must outlive the object.
    Alignment(WorkingState &state, MessagePresenter &messages, AlignmentHooks hooks);

    /// AlignModelToMenu_Click: moves the selection along `direction`
    /// (AlignDirection) until it touches the nearest object of the level.
    /// True when it moved (possibly by 0: it already touched); false when
    /// nothing is selected or nothing lies that way (then with the message).
    bool AlignModelToMenu_Click(int direction);

    /// The hooks in place, for a subsystem that connects its own members later.
    AlignmentHooks &hooks() { return m_hooks; }

private:
    WorkingState &m_state;
    MessagePresenter &m_messages;
    AlignmentHooks m_hooks;
};

} // namespace sora
