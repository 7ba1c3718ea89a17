#pragma once
// The drawing panes' own keys (DrawAreaPicture_KeyDown): the arrow keys nudge,
// turn or scale the selection in the plane of the pane last pressed, and
// Space cycles through the objects under the last pick, once per key stroke.
// Also the key codes the main window's shortcuts and the panes share: Qt keys
// become the Windows key codes the shortcut tables are written in.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <Qt>

#include <functional>

namespace sora {

class ProgramContext;

/// Windows key codes of the keys the drawing area and the main window use.
namespace KeyCode {
inline constexpr int Shift = 16, Control = 17, Alt = 18;
inline constexpr int Escape = 27, Space = 32, End = 35, Home = 36;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
inline constexpr int Digit0 = 48;  ///< main-row digits 48..57
inline constexpr int Keypad0 = 96; ///< keypad digits 96..105
inline constexpr int KeypadPlus = 107, KeypadMinus = 109;
inline constexpr int KeyG = 71, KeyJ = 74, KeyM = 77;
inline constexpr int SemicolonPlus = 187; ///< ";+" of a Japanese keyboard ("=+" on US)
inline constexpr int Minus = 189;
inline constexpr int AtMark = 192; ///< "@" of a Japanese keyboard ("`" on US)
} // namespace KeyCode

/// Shift bits of the key handlers: 1 Shift, 2 Ctrl, 4 Alt.
namespace KeyShift {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
} // namespace KeyShift

/// The Windows key code of Qt key `qtKey` with `modifiers` (the keypad
/// modifier tells the keypad's digits, plus and minus from the main row's;
/// Shift+4 and Shift+6 of US and Japanese layouts count as 4 and 6). 0 for a
/// key the program has no use for.
int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
/// The shift bits of Qt modifiers.
int KeyShiftBits(Qt::KeyboardModifiers modifiers);

/// The plane an arrow key moves in: pane 0 (front) x and z, 1 (side) y and
/// z, 2 (top) x and y; the perspective pane (3) takes pane
/// (perspectiveAxis + 2) mod 3, so with axis 0 the top view's plane.
int NudgePlane(int pane, int perspectiveAxis);

/// One arrow-key edit of an offset.
struct KeyEdit {
    enum class Kind { None, Move, Turn, Scale };
    Kind kind = Kind::None;
    Vector3 move{};    ///< added to the location
    float turn = 0;    ///< degrees added to the rotation about z
    float scale = 1;   ///< factor of every size component
    friend bool operator==(const KeyEdit &, const KeyEdit &) = default;
};

/// The edit of arrow key `keyCode` (37 to 40) with `shift`, for the handle
/// switches `move`, `rotate` and `size` of the selection, first match:
/// Ctrl with rotation allowed turns about z by unit degree x 0.5 (x 0.1 with
/// Shift) to the right, and the other way to the left (up and down do not
/// turn); else Alt with sizing allowed doubles for up and halves for the
/// others; else with moving allowed a move of grid interval x 0.5 (x 0.1
/// with Shift) in `plane` (NudgePlane): left and right along its first axis,
/// up and down along its second. None otherwise.
KeyEdit ChooseKeyEdit(int keyCode, int shift, int move, int rotate, int size, int plane, float gridInterval,
                      float unitDegree);

/// What the pane keys ask of the rest of the program. A member left empty
/// does nothing (answers false / 0).
struct DrawAreaKeyHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// PressPane: the pane of the last press in the drawing area.
    std::function<int()> pressPane;
    /// Sen_AdjustSensor: while sensors are defined, an arrow key moves the
    /// selected sensor's centre by `offset` or multiplies its size by `scale`.
    std::function<void(const Vector3 &offset, const Vector3 &scale)> Sen_AdjustSensor;
    /// The selection's cycle through the hits of the last pick (states 1, 2, 4).
    std::function<bool()> SelectNextHit;
    /// Reads the selection's handle box and axes anew (Qvi_GetHandleInfo).
    std::function<void()> refreshHandleInfo;
};

class DrawAreaKeys {
public:
    /// `context` holds the program state, the selection and the undo record;
    /// it must outlive the object.
    explicit DrawAreaKeys(ProgramContext &context, DrawAreaKeyHooks hooks);

    void setHooks(DrawAreaKeyHooks hooks) { m_hooks = std::move(hooks); }
    /// The hooks in place, for a subsystem that connects its own members later.
    DrawAreaKeyHooks &hooks() { return m_hooks; }

    /// DrawAreaPicture_KeyDown: a key went down in pane `pane` (the pane
    /// index itself is not used: arrows take the plane of PressPane).
    /// Arrows (not in the walk-through) nudge, turn or scale the selected
    /// shape (states 4 and 5) or part (states 2 and 3) as ChooseKeyEdit says,
    /// with its undo record, the redraw and the program-state refresh; a
    /// scale that would take a length below the minimum length or to 1e10 and
    /// beyond leaves the object as it was. Space selects the next object
    /// under the last pick, once per key stroke.
    void DrawAreaPicture_KeyDown(int pane, int keyCode, int shift);

    /// The main window saw Space go up: the next Space may cycle again.
    void armSpace() { m_spaceArmed = true; }
    /// SpaceArmed: a Space key-down will act.
    bool spaceArmed() const { return m_spaceArmed; }

private:
    void arrowKey(int keyCode, int shift);
    void spaceKey();
    /// An arrow key while sensors are defined: the selected sensor nudged.
    void sensorKey(int keyCode, int shift);
    bool editShape(const KeyEdit &edit);
    bool editPart(const KeyEdit &edit);

    ProgramContext &m_c;
    DrawAreaKeyHooks m_hooks;
    bool m_spaceArmed = true;
};

} // namespace sora
