/*
 * Turns keys into actions in two stages: KeyDownAction and KeyUpAction are tables without side
 * effects that give a KeyAction, and perform carries it out. Key down starts a walk or the slider
 * timer, and key up stops them, so the two calls belong together. m_keyboardWalking spans both and
 * keeps the repeats of a held walk key from starting the walk again. Escape goes its own way:
 * leaveMode collects the facts, EscapeChoice picks one step from them, and leaveMode runs it.
 */
#include "frame/keys/main_window_keys.h"
#include "core/start/palette_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "panes/pane_keys.h"
#include "qvi.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

namespace sora {

namespace {

using Kind = KeyAction::Kind;

KeyAction walkKey(int code) { return {Kind::WalkKey, code, {}, -1, true}; }
KeyAction slider(int index, bool walkStart = true) { return {Kind::WalkSlider, index, {}, -1, walkStart}; }
KeyAction command(const char *name, int index = -1)
{
    return {Kind::Command, 0, QString::fromLatin1(name), index, false};
}
KeyAction action(Kind kind, int value = 0) { return {kind, value, {}, -1, false}; }

/// A main-row digit or its keypad twin.
bool isDigit(int keyCode, int digit)
{
    return keyCode == KeyCode::Digit0 + digit || keyCode == KeyCode::Keypad0 + digit;
}

/// The walk keys without a modifier: arrows, and the digits laid out as a
/// compass on the keypad.
KeyAction plainWalkKey(int keyCode)
{
    switch (keyCode) {
    case KeyCode::Left: return walkKey(8);
    case KeyCode::Up: return walkKey(2);
    case KeyCode::Right: return walkKey(9);
    case KeyCode::Down: return walkKey(3);
    case KeyCode::KeypadPlus: return slider(6);
    case KeyCode::KeypadMinus:
    case KeyCode::Minus: return slider(7);
    default: break;
    }
    // Indexed by digit, with 0 for no walk key, so 5, the centre of the compass, does nothing.
    // Digits 8 and 2 give the same codes as Up and Down, but 4 and 6 give 12 and 13, not the 8 and
    // 9 of Left and Right; those come from 4 and 6 with Shift or Ctrl.
    static constexpr int digitWalk[10] = {0, 14, 3, 15, 12, 0, 13, 4, 2, 5};
    for (int digit = 1; digit <= 9; ++digit)
        if (isDigit(keyCode, digit) && digitWalk[digit] != 0)
            return walkKey(digitWalk[digit]);
    return {};
}

/// Ctrl with keypad plus or minus: the zoom-in and zoom-out modes.
KeyAction zoomModeKey(int keyCode)
{
    if (keyCode == KeyCode::KeypadPlus)
        return command("BothViewChange", 1);
    if (keyCode == KeyCode::KeypadMinus || keyCode == KeyCode::Minus)
        return command("BothViewChange", 2);
    return {};
}

} // namespace

KeyAction KeyDownAction(int keyCode, int shift, const KeyFacts &facts)
{
    const int state = facts.programState;
    // False during playback although the state is still the walk-through: the plain and Shift keys
    // then do nothing, and Ctrl goes on to the shortcuts outside the walk.
    const bool walking = state == WalkThroughState && !facts.walkPlayback;
    switch (shift) {
    case 0:
        return walking ? plainWalkKey(keyCode) : KeyAction{};
    case KeyShift::Shift:
        if (!walking)
            return {};
        if (isDigit(keyCode, 4))
            return walkKey(8);
        if (isDigit(keyCode, 6))
            return walkKey(9);
        if (keyCode == KeyCode::SemicolonPlus)
            return slider(6);
        return {};
    case KeyShift::Ctrl:
        if (walking) {
            if (keyCode == KeyCode::Up)
                return slider(0);
            if (keyCode == KeyCode::Down)
                return slider(1);
            if (isDigit(keyCode, 4))
                return walkKey(8);
            if (isDigit(keyCode, 6))
                return walkKey(9);
            return {};
        }
        // The view state answers only the zoom keys, so this return must stay ahead of the End and
        // AtMark tests.
        if (state == ViewState)
            return zoomModeKey(keyCode);
        if (keyCode == KeyCode::End)
            return action(Kind::PolygonCount);
        if (keyCode == KeyCode::AtMark)
            return action(Kind::DrawTypeDialog);
        return zoomModeKey(keyCode);
    case KeyShift::Ctrl | KeyShift::Shift:
        // These two sliders also work in the view state, so they ask for no walk start. Other keys
        // go on to the commands below, which apply in every state.
        if (state == ViewState || walking) {
            if (keyCode == KeyCode::Up)
                return slider(2, false);
            if (keyCode == KeyCode::Down)
                return slider(3, false);
        }
        switch (keyCode) {
        case KeyCode::KeyG: return command("GridModeMenu");
        case KeyCode::KeyJ: return command("MoveUpMenu", 1);
        case KeyCode::KeyM: return command("MeasureMenu");
        case KeyCode::SemicolonPlus: return command("BothViewChange", 1);
        default: return {};
        }
    case KeyShift::Alt:
        if (isDigit(keyCode, 0))
            return command("ResetSplitMenu");
        for (int kind = 1; kind <= 3; ++kind)
            if (isDigit(keyCode, kind))
                return action(Kind::PaletteKind, kind);
        if (isDigit(keyCode, 4) && !facts.partsWindowShown)
            return action(Kind::PaletteKind, 4);
        return {};
    default:
        return {};
    }
}

KeyAction KeyUpAction(int keyCode, int shift)
{
    if (keyCode == KeyCode::Home) {
        switch (shift) {
        case 0: return command("AllViewMenu", 0);
        case KeyShift::Shift: return command("AllViewMenu", 2);
        case KeyShift::Ctrl: return command("AllViewMenu", 1);
        default: return {};
        }
    }
    if (shift == 0) {
        if (keyCode == KeyCode::Escape)
            return action(Kind::LeaveMode);
        if (keyCode == KeyCode::Space)
            return action(Kind::ArmSpace);
        return {};
    }
    if (shift == KeyShift::Ctrl) {
        // The main row's digits as on the keypad's compass: 8 back, 2 front,
        // 6 right, 4 left, 7 up, 1 down.
        static constexpr int alignDigits[6] = {8, 2, 6, 4, 7, 1};
        // The position in the list, not the digit, becomes the command's index: Ctrl+6 matches
        // entry 2 and runs AlignModelToMenu with index 2. Keypad digits are not matched here.
        for (int entry = 0; entry < 6; ++entry)
            if (keyCode == KeyCode::Digit0 + alignDigits[entry])
                return command("AlignModelToMenu", entry);
    }
    return {};
}

// One call yields one step, so stacked modes take several presses. With measuring on and a
// selection present it answers LeaveMeasuring; Deselect is reached only once measuring and wall
// opening are both off.
EscapeStep EscapeChoice(const EscapeFacts &facts)
{
    if (facts.twoPointEnded || facts.programState == MovieOutputState)
        return EscapeStep::None;
    if (facts.measuring)
        return EscapeStep::LeaveMeasuring;
    if (facts.wallOpening)
        return EscapeStep::LeaveWallOpening;
    if (facts.deselectUsable)
        return EscapeStep::Deselect;
    // The test is against -1, so kind 0 counts as an armed creation too.
    if (facts.pendingCreateKind != -1 && facts.programState != WalkThroughState)
        return EscapeStep::CancelCreation;
    return EscapeStep::None;
}

MainWindowKeys::MainWindowKeys(ProgramContext &context, CommandRegistry &commands, MainWindowKeyHooks hooks)
    : m_c(context)
    , m_commands(commands)
    , m_hooks(std::move(hooks))
{
}

KeyFacts MainWindowKeys::facts() const
{
    // Filled by position, so the order must follow the fields of KeyFacts; the last two are both
    // bool, and a swap would still compile.
    return {m_c.g_ProgramState, m_hooks.program().views().walkPlayback(), m_hooks.program().partsWindowShown()};
}

bool MainWindowKeys::runOffered(const QString &name, int index)
{
    // False means that the id is unknown, that the command cannot be reached, or that run itself
    // returned false.
    const Command *c = m_commands.find(commandId(name, index));
    return c && c->isReachable() && m_commands.run(c->id());
}

void MainWindowKeys::Form_KeyDown(int keyCode, int shift)
{
    // Keys typed into a slider's text box must not walk as well, so neither the table nor the
    // panes get them.
    if (m_c.g_ProgramState == WalkThroughState && askHook(m_hooks.sliderTextFocused, false))
        return;
    perform(KeyDownAction(keyCode, shift, facts()));
    // The panes get the key even when the table has acted on it. The state is read again after the
    // action, so a command that switched to the walk-through would keep the key from them.
    if (m_c.environment.g_GraphicLibrary == 0 && m_c.g_ProgramState != WalkThroughState)
        callHook(m_hooks.DrawAreaPicture_KeyDown, 3, keyCode, shift);
}

void MainWindowKeys::Form_KeyUp(int keyCode, int shift)
{
    perform(KeyUpAction(keyCode, shift));
    // Releasing any key stops the slider timer, not just the key that started it.
    callHook(m_hooks.setSliderTimerEnabled, false);
    // With two walk keys held, releasing either one clears the code and the flag, so the next walk
    // key down makes a fresh walk start.
    if (m_c.g_ProgramState == WalkThroughState && !m_hooks.program().views().walkPlayback()) {
        if (MotionState *motion = m_hooks.program().views().motion())
            motion->WalkKeyCode = -1;
        Qvi_SetDragMode(0);
        m_keyboardWalking = false;
    }
}

void MainWindowKeys::perform(const KeyAction &a)
{
    // Slider actions do not set the flag, so each repeat of a slider key makes the start again,
    // while a held walk key makes it once. If the pose cannot be read, the start is skipped but
    // the action below still runs.
    if (a.walkStart && !m_keyboardWalking) {
        ViewPose view;
        if (view.readFromEngine(0, 0) == 0)
            m_hooks.program().views().walkAlong(0, view, 0, 0);
    }
    // Zero or less is treated as no selected part, and the two part actions below then do nothing.
    const int part = m_c.state.g_SelectedParts;
    switch (a.kind) {
    case Kind::None:
        break;
    case Kind::WalkKey:
        // Without a motion state no direction is stored, yet the drag mode and the flag are set
        // all the same; Form_KeyUp takes both back.
        if (MotionState *motion = m_hooks.program().views().motion())
            motion->WalkKeyCode = qint16(a.value);
        Qvi_SetDragMode(1);
        m_keyboardWalking = true;
        break;
    case Kind::WalkSlider:
        // Stored before the timer is enabled, since the timer repeats the slider this index names.
        // The index stays after key up.
        m_walkSliderIndex = a.value;
        callHook(m_hooks.setSliderTimerEnabled, true);
        break;
    case Kind::Command:
        runOffered(a.command, a.index);
        break;
    case Kind::PolygonCount:
        if (part > 0)
            m_hooks.program().ShowStatusMessage(QStringLiteral("ポリゴン数：")
                                                + QString::number(Qvi_GetPartsPrimitiveNum(part)));
        break;
    case Kind::DrawTypeDialog:
        if (part > 0)
            callHook(m_hooks.openDrawTypeDialog);
        break;
    case Kind::PaletteKind:
        m_hooks.program().palette().Pal_SelectKind(a.value);
        break;
    case Kind::LeaveMode:
        leaveMode();
        break;
    case Kind::ArmSpace:
        callHook(m_hooks.armSpace);
        break;
    }
}

void MainWindowKeys::leaveMode()
{
    // A drag ends first: the object goes back and the mode stays for the next Esc.
    if (askHook(m_hooks.cancelDrag, false))
        return;
    EscapeFacts f;
    // This call ends the two-point mode as well as reporting it, so it has to follow the drag
    // check; otherwise one Escape would end both.
    f.twoPointEnded = m_hooks.program().views().Viw_CancelTwoPointMode();
    f.programState = m_c.g_ProgramState;
    const Command *measure = m_commands.find(QStringLiteral("MeasureMenu"));
    const Command *wallOpening = m_commands.find(QStringLiteral("OpenWindowMode"));
    const Command *deselect = m_commands.find(QStringLiteral("DeselectMenu"));
    // A command missing from the registry counts as unchecked or not usable, so its step is passed
    // over.
    f.measuring = measure && measure->isChecked();
    f.wallOpening = wallOpening && wallOpening->isChecked();
    f.deselectUsable = deselect && deselect->isReachable();
    f.pendingCreateKind = m_c.state.g_PendingCreateKind;
    switch (EscapeChoice(f)) {
    case EscapeStep::None:
        break;
    case EscapeStep::LeaveMeasuring:
        // Run directly, not through runOffered, so measuring and wall opening can be left even
        // when their menu entries are out of reach. Deselect had its reachability checked above.
        m_commands.run(QStringLiteral("MeasureMenu"));
        break;
    case EscapeStep::LeaveWallOpening:
        m_commands.run(QStringLiteral("OpenWindowMode"));
        break;
    case EscapeStep::Deselect:
        m_commands.run(QStringLiteral("DeselectMenu"));
        break;
    case EscapeStep::CancelCreation:
        m_hooks.program().parts().Mai_CancelModelCreate(-1);
        break;
    }
}

} // namespace sora
