/*
 * Turns key presses in the drawing area into small edits of the selected shape, part or sensor
 * box, and Space into a step to the next hit. DrawAreaPicture_KeyDown() sorts the keys. For an
 * arrow key the handle switches of the selection, the modifiers and the plane go into
 * ChooseKeyEdit(), whose KeyEdit is then applied by editShape(), editPart() or the sensor hook.
 * The edit functions save the old offset in the working state before they change it, and
 * arrowKey() marks an undo as pending only if they did.
 */
#include "panes/pane_keys.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/start/program_context.h"
#include "panes/clipboard.h"
#include "core/start/part_requests.h"

#include <cmath>

namespace sora {

namespace {

/// Lengths at or beyond this are refused, as in the size boxes.
constexpr float kLargestLength = 1e10f;

/// True when each size component the scale changes stays a length the size
/// boxes would take: at least `minLength` and below 1e10. `extent` is the
/// length one unit of size stands for: 1 for a shape, whose size is its
/// lengths; a part's own box for a part, whose size is a factor (a part
/// without a box has its factor taken as the length).
bool scaledSizeAllowed(const Vector3 &size, float scale, const Vector3 &extent, float minLength)
{
    for (int axis = 0; axis < 3; ++axis) {
        const float scaled = size[axis] * scale;
        if (scaled == size[axis])
            continue; // a flat side stays flat
        // A part with factor 1 in a box 200 wide, scaled by 0.5, is judged as a length of 100. The
        // absolute value lets mirrored, negative sizes through.
        const float length = std::fabs(scaled * (extent[axis] == 0 ? 1.0f : extent[axis]));
        // Written as a negation so that a NaN, which fails both comparisons, is refused too.
        if (!(length >= minLength && length < kLargestLength))
            return false;
    }
    return true;
}

// Applies all three changes without looking at the kind, so an edit must carry values that change
// nothing for the two it does not mean: no move, no turn, scale 1.
void apply(const KeyEdit &edit, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    location = location + edit.move;
    rotation.z += edit.turn;
    size = size * edit.scale;
}

} // namespace

// Letters and top-row digits pass through because Qt and Windows both number them by their ASCII
// codes. Function keys are counted from 112, so F5 gives 116. Symbols that share a key give the
// same code, and the keypad flag separates keys such as plus and minus that exist twice. An
// unlisted key gives 0.
int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? KeyCode::Keypad0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Control;
    case Qt::Key_Alt: return KeyCode::Alt;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Asterisk: return keypad ? 106 : 186;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Plus: return keypad ? KeyCode::KeypadPlus : KeyCode::SemicolonPlus;
    case Qt::Key_Semicolon:
    case Qt::Key_Equal: return KeyCode::SemicolonPlus;
    case Qt::Key_Minus: return keypad ? KeyCode::KeypadMinus : KeyCode::Minus;
    case Qt::Key_Underscore: return KeyCode::Minus;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return KeyCode::AtMark;
    // Shift+4 and Shift+6 arrive as the symbols they carry.
    case Qt::Key_Dollar: return KeyCode::Digit0 + 4;
    case Qt::Key_AsciiCircum:  // US layout
    case Qt::Key_Ampersand: return KeyCode::Digit0 + 6; // Japanese layout
    default: return 0;
    }
}

int KeyShiftBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? KeyShift::Shift : 0)
           | (modifiers.testFlag(Qt::ControlModifier) ? KeyShift::Ctrl : 0)
           | (modifiers.testFlag(Qt::AltModifier) ? KeyShift::Alt : 0);
}

int NudgePlane(int pane, int perspectiveAxis)
{
    // Maps axis 0, 1, 2 to plane 2, 0, 1. The second +3 and % keep the result in 0..2 for negative
    // values, since % keeps the sign in C++: -3 gives -1, then 2.
    if (pane == 3)
        return ((perspectiveAxis + 2) % 3 + 3) % 3;
    return pane;
}

// Ctrl is tested before Alt, and a modifier whose switch is off falls through, so Ctrl with rotate
// 0 can still move. With a grid of 100, Right in plane 0 moves X by 50, or by 10 with Shift; Up
// moves Z by the same step. In plane 1 Right moves along Y, and in plane 2 Up does.
KeyEdit ChooseKeyEdit(int keyCode, int shift, int move, int rotate, int size, int plane, float gridInterval,
                      float unitDegree)
{
    const float dx = keyCode == KeyCode::Left ? -1.0f : keyCode == KeyCode::Right ? 1.0f : 0.0f;
    const float dy = keyCode == KeyCode::Up ? 1.0f : keyCode == KeyCode::Down ? -1.0f : 0.0f;
    const float fine = (shift & KeyShift::Shift) ? 0.1f : 0.5f;
    KeyEdit edit;
    if ((shift & KeyShift::Ctrl) && rotate != 0) {
        edit.kind = KeyEdit::Kind::Turn;
        edit.turn = dx * unitDegree * fine;
    } else if ((shift & KeyShift::Alt) && size != 0) {
        edit.kind = KeyEdit::Kind::Scale;
        edit.scale = dy > 0 ? 2.0f : 0.5f;
    } else if (move != 0) {
        edit.kind = KeyEdit::Kind::Move;
        const float step = gridInterval * fine;
        switch (plane) {
        case 0: edit.move = {dx * step, 0, dy * step}; break;
        case 1: edit.move = {0, dx * step, dy * step}; break;
        default: edit.move = {dx * step, dy * step, 0}; break;
        }
    }
    return edit;
}

DrawAreaKeys::DrawAreaKeys(ProgramContext &context, DrawAreaKeyHooks hooks)
    : m_c(context)
    , m_hooks(std::move(hooks))
{
}

void DrawAreaKeys::DrawAreaPicture_KeyDown(int /*pane*/, int keyCode, int shift)
{
    // Works as a range test because the Windows codes of the arrows are consecutive: Left 37, Up
    // 38, Right 39, Down 40.
    if (keyCode >= KeyCode::Left && keyCode <= KeyCode::Down)
        arrowKey(keyCode, shift);
    else if (keyCode == KeyCode::Space)
        spaceKey();
}

void DrawAreaKeys::arrowKey(int keyCode, int shift)
{
    const int state = m_c.g_ProgramState;
    if (state == WalkThroughState)
        return;
    if (state == SensorState) {
        sensorKey(keyCode, shift);
        return;
    }
    const WorkingState &st = m_c.state;
    int move = 0, rotate = 0, size = 0;
    // A selected shape takes precedence over a selected part. With neither, the three switches
    // stay 0 and the key does nothing.
    if (st.g_SelectedModel != -1 && st.g_SelectedShape != -1)
        Qvi_GetShapeHandleControlSW(st.g_SelectedModel, st.g_SelectedShape, move, rotate, size);
    else if (st.g_SelectedParts != -1)
        Qvi_GetPartsHandleControlSW(st.g_SelectedParts, move, rotate, size);
    if (move == 0 && rotate == 0 && size == 0)
        return;

    float grid = 0, degree = 0;
    Qvi_GetGridInterval(grid);
    Qvi_GetUnitDegree(degree);
    // The plane follows the pane given by pressPane, not the pane passed with the key event.
    const int plane = NudgePlane(askHook(m_hooks.pressPane, 0), st.g_PerspectiveAxis);
    const KeyEdit edit = ChooseKeyEdit(keyCode, shift, move, rotate, size, plane, grid, degree);

    bool recorded = false;
    if (state == 4 || state == 5)
        recorded = editShape(edit);
    else if (state == 2 || state == 3)
        recorded = editPart(edit);

    m_hooks.program().parts().Prt_RefreshEditDialog();
    m_hooks.program().RefreshByChange(AllPanes);
    // Undo gives back the offset saved before this key; with nothing saved
    // there is nothing to give back, and an older record must not be taken.
    if (recorded)
        m_c.state.g_PendingUndoKind = MoveUndo;
    // Reads the state again rather than using the copy from the top, so a change made during the
    // refresh calls is not overwritten.
    m_hooks.program().SetProgramState(m_c.g_ProgramState);
}

void DrawAreaKeys::sensorKey(int keyCode, int shift)
{
    // A sensor box moves and sizes as a part does; it has no turn.
    float grid = 0, degree = 0;
    Qvi_GetGridInterval(grid);
    Qvi_GetUnitDegree(degree);
    const int plane = NudgePlane(askHook(m_hooks.pressPane, 0), m_c.state.g_PerspectiveAxis);
    // Move and size are passed as switched on and rotate as off, so Ctrl with an arrow does not
    // turn the box but moves it, unless Alt is held as well.
    const KeyEdit edit = ChooseKeyEdit(keyCode, shift, 1, 0, 1, plane, grid, degree);
    if (edit.kind == KeyEdit::Kind::Move)
        callHook(m_hooks.Sen_AdjustSensor, edit.move, Vector3{1, 1, 1});
    else if (edit.kind == KeyEdit::Kind::Scale)
        callHook(m_hooks.Sen_AdjustSensor, Vector3{}, Vector3{edit.scale, edit.scale, edit.scale});
}

bool DrawAreaKeys::editShape(const KeyEdit &edit)
{
    WorkingState &st = m_c.state;
    const int model = st.g_SelectedModel, shape = st.g_SelectedShape;
    Vector3 location, rotation, size;
    // Leaves before any undo value is written, so an earlier record stays whole when there is no
    // shape to edit.
    if (model < 0 || shape < 0 || Qvi_GetShapeOffset(model, shape, location, rotation, size) != 0)
        return false;
    st.g_CurrentView.eye = location;
    st.g_UndoRotation = rotation;
    st.g_UndoSize = size;
    st.g_UndoObject = UndoObject{-1, model, shape};
    // A refused scale still returns true: the undo values above have already been replaced, and
    // the pending undo must match them.
    if (edit.kind == KeyEdit::Kind::Scale
        && !scaledSizeAllowed(size, edit.scale, {1, 1, 1}, m_c.environment.g_MinLength))
        return true;
    apply(edit, location, rotation, size);
    Qvi_SetShapeOffset(model, shape, location, rotation, size);
    return true;
}

bool DrawAreaKeys::editPart(const KeyEdit &edit)
{
    WorkingState &st = m_c.state;
    const int part = st.g_SelectedParts;
    const bool wallOpening = m_hooks.program().wallOpeningMode();
    if (part < 1)
        return false;
    // Collected before the part moves, so that Prt_FitWalls() below works with the walls at its
    // old place.
    if (wallOpening)
        m_hooks.program().parts().Prt_CollectWallsAtPart(part);
    Vector3 location, rotation, size;
    if (Qvi_GetPartsOffset(part, location, rotation, size) != 0)
        return false;
    st.g_CurrentView.eye = location;
    st.g_UndoRotation = rotation;
    st.g_UndoSize = size;
    st.g_UndoObject = UndoObject{part, -1, -1};
    if (edit.kind == KeyEdit::Kind::Scale) {
        Vector3 low{}, high{};
        // Stays zero unless both corners are found; scaledSizeAllowed() then takes the size factor
        // itself as the length.
        Vector3 extent{};
        if (Qvi_GetPartsBoundary(part, 2, low) == 0 && Qvi_GetPartsBoundary(part, 3, high) == 0)
            extent = high - low;
        if (!scaledSizeAllowed(size, edit.scale, extent, m_c.environment.g_MinLength))
            return true;
    }
    apply(edit, location, rotation, size);
    Qvi_SetPartsOffset(part, location, rotation, size);
    // The moved offset is set before the fit and once more after it, so the engine ends up with
    // whatever the three variables hold when Prt_FitWalls() returns.
    if (wallOpening) {
        m_hooks.program().parts().Prt_FitWalls(location, rotation, size);
        Qvi_SetPartsOffset(part, location, rotation, size);
    }
    return true;
}

void DrawAreaKeys::spaceKey()
{
    if (!m_spaceArmed)
        return;
    // One press uses up the arming, even when nothing is selected, and further presses do nothing
    // until m_spaceArmed is set again.
    m_spaceArmed = false;
    WorkingState &st = m_c.state;
    if (st.g_SelectedParts == -1 && st.g_SelectedModel == -1 && st.g_SelectedShape == -1)
        return;
    const int state = m_c.g_ProgramState;
    if (state == 1 || state == 2 || state == 4) {
        callHook(m_hooks.SelectNextHit);
    } else if (state == SensorState) {
        int part = -1, model = -1, shape = -1, primitive = -1, reserved1 = 0, reserved2 = 0;
        float distance = 0;
        // The call needs all these outputs, but only its result counts here: 0 means there was a
        // next hit, and the handle display is then refreshed.
        if (Qvi_NextSelection(part, model, shape, primitive, reserved1, reserved2, distance) == 0) {
            st.g_UndoRotation = {};
            callHook(m_hooks.refreshHandleInfo);
        }
    }
}

} // namespace sora
