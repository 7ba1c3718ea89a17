#pragma once
// frame/keys: the main window's keyboard shortcuts.
//
// The main window sees every key before its controls do (Form_KeyDown,
// Form_KeyUp). Two tables map a key, its shift bits and the program's state
// to an action: walking and the walk sliders in the walk-through, menu
// commands (run by name through the command registry and only while the user
// could reach them in the menus), the polygon count, the draw-type dialog,
// the palette kinds, Escape's way out of the current mode and the re-arming
// of Space. Key codes are Windows key codes (see panes/pane_keys.h).

#include "core/start/program_requests.h"
#include "core/basics/view_pose.h"

#include <QString>

#include <functional>

namespace sora {

class CommandRegistry;
class ProgramContext;
struct MotionState;

/// What the tables read of the program.
struct KeyFacts {
    int programState = 0;
    bool walkPlayback = false;     ///< a walk path plays back
    bool partsWindowShown = false; ///< the hierarchy window is open
};

/// What a key does.
struct KeyAction {
    enum class Kind {
        None,
        WalkKey,        ///< hold walk direction `value`
        WalkSlider,     ///< repeat walk slider `value` while the key is held
        Command,        ///< run `command` (`index`) when the menus offer it
        PolygonCount,   ///< status text with the selected part's polygon count
        DrawTypeDialog, ///< the draw-type dialog of the selected part
        PaletteKind,    ///< palette kind `value` (1 colours, 2 textures, 3 parts, 4 walk)
        LeaveMode,      ///< Escape: leave the current mode (see EscapeChoice)
        ArmSpace,       ///< the next Space may cycle again
    };
    Kind kind = Kind::None;
    int value = 0;
    QString command;
    int index = -1;
    bool walkStart = false; ///< a walk start comes first (state 15)

    friend bool operator==(const KeyAction &, const KeyAction &) = default;
};

/// Form_KeyDown's table: the action of key `keyCode` going down with `shift`
/// (1 Shift, 2 Ctrl, 3 Ctrl+Shift, 4 Alt; other combinations do nothing).
KeyAction KeyDownAction(int keyCode, int shift, const KeyFacts &facts);
/// Form_KeyUp's table (it does not depend on the program's state).
KeyAction KeyUpAction(int keyCode, int shift);

/// Escape's way out, the first that applies.
enum class EscapeStep { None, LeaveMeasuring, LeaveWallOpening, Deselect, CancelCreation };
struct EscapeFacts {
    bool twoPointEnded = false;   ///< Escape ended the two-point view command
    int programState = 0;
    bool measuring = false;       ///< "メジャーモード(&M)" carries its check mark
    bool wallOpening = false;     ///< "壁穴開けモード(&V)" carries its check mark
    bool deselectUsable = false;  ///< "選択解除(&I)" is offered
    int pendingCreateKind = -1;   ///< a shape creation is armed when not -1
};
/// Nothing when the two-point command took the Escape or in movie output
/// (state 10); else measuring, then the wall-opening mode, then the
/// selection, then (not in the walk-through) an armed shape creation.
EscapeStep EscapeChoice(const EscapeFacts &facts);

/// What the shortcuts ask of the rest of the program. A member left empty
/// does nothing (answers false / 0).
struct MainWindowKeyHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// SliderTextFocused: a walk slider's text box has the focus.
    std::function<bool()> sliderTextFocused;
    /// SliderTimer enabled or disabled: it repeats slider WalkSliderIndex.
    std::function<void(bool enabled)> setSliderTimerEnabled;
    /// The draw-type dialog of the selected part.
    std::function<void()> openDrawTypeDialog;
    /// Ends a drag of the selection under way with the object put back where
    /// the drag began; true when there was one (Esc then does nothing more).
    std::function<bool()> cancelDrag;
    /// The panes' own key handler (DrawAreaPicture_KeyDown).
    std::function<void(int pane, int keyCode, int shift)> DrawAreaPicture_KeyDown;
    /// Space went up: the panes' next Space may cycle again.
    std::function<void()> armSpace;
};

class MainWindowKeys {
public:
    /// `context` holds the program state and the selection, `commands` the
    /// window's menu commands; neither is owned and both outlive the object.
    MainWindowKeys(ProgramContext &context, CommandRegistry &commands, MainWindowKeyHooks hooks);

    void setHooks(MainWindowKeyHooks hooks) { m_hooks = std::move(hooks); }
    MainWindowKeyHooks &hooks() { return m_hooks; }

    /// Form_KeyDown: a key went down anywhere in the main window.
    void Form_KeyDown(int keyCode, int shift);
    /// Form_KeyUp: a key went up (not an auto-repeat's).
    void Form_KeyUp(int keyCode, int shift);

    /// Runs the command when the user could reach it in the menus (it and
    /// every menu above it enabled and visible). True when it ran.
    bool runOffered(const QString &name, int index = -1);

    /// WalkSliderIndex: the slider the SliderTimer repeats, -1 none yet.
    int walkSliderIndex() const { return m_walkSliderIndex; }
    /// KeyboardWalking: true while a walk key is held.
    bool keyboardWalking() const { return m_keyboardWalking; }

private:
    KeyFacts facts() const;
    void perform(const KeyAction &action);
    void leaveMode();

    ProgramContext &m_c;
    CommandRegistry &m_commands;
    MainWindowKeyHooks m_hooks;
    int m_walkSliderIndex = -1;
    bool m_keyboardWalking = false;
};

} // namespace sora
