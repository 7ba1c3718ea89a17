#pragma once
// The walk paths as the walk palette lists them: the entry chosen in the
// board's list is the path that play-back plays and draws over the plan
// panes; the step buttons beside the list choose the previous or next path.
// Also the walk-through menu's commands on whole paths: create and edit a
// path in the schedule editor, delete paths, and play the chosen path from
// the menu, which enters the walk palette first.

#include "core/start/program_requests.h"

#include <functional>

namespace sora {

class ProgramContext;
class WalkPathPlayer;
class WalkPlayBoard;
class WalkPlayControls;
struct MotionState;
struct WalkState;

/// What the lists and commands ask of the rest of the program. An empty
/// member does nothing (a question answers false).
struct WalkPathListHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// The removal dialog in walk-path mode, modal.
    std::function<void()> RemoveWalk;
    /// The schedule editor on a new path, and on the path `lead`: false
    /// when no editor came up.
    std::function<bool()> createNewPath;
    std::function<bool(int lead)> editPath;
    /// The schedule editor's caption.
    std::function<void(const QString &caption)> setScheduleCaption;
    // ---- entering the play-back panel
    /// The walk palette chosen, laid out and brought up (walk-through entered).
    std::function<void()> showWalkPalette;
    /// Knob k of the walk sliders to `top`.
    std::function<void(int k, float top)> setWalkKnobTop;
};

/// The path count the commands on paths go by: they take the built-in tour
/// as always there, so with paths recorded but no tour built yet, one more
/// than the engine keeps; editing and deleting are offered from two on.
int WalkPathCountForCommands();

class WalkPathLists {
public:
    /// None is owned; all must outlive the object.
    WalkPathLists(ProgramContext &context, MotionState &motion, WalkState &walk, WalkPathPlayer &player,
                  WalkPlayControls &controls, WalkPathListHooks hooks);

    WalkPathListHooks &hooks() { return m_hooks; }

    /// Every change of the list's chosen entry.
    void WalkNameCombo_Click();
    void WalkNameComboSw_MouseDown(int index);
    void WalkNameComboSw_MouseUp(int index);
    /// Refills the list from the engine and chooses `path` (the first entry
    /// when it is not listed).
    void ReplaceCombBox(int path);
    /// The list refilled after a change of the view store: nothing chosen,
    /// the path to play stays.
    void refill();
    /// The walk palette opened: the list refilled and its first path chosen
    /// without moving the view; without paths nothing is chosen and the
    /// list and the transport are disabled.
    void fillOnPaletteOpen();
    /// The last entry chosen (after a named recording).
    void chooseLast();
    /// After paths were deleted (the removal dialog, the parts tree, the
    /// schedule editor's 軌跡削除): the lists rebuilt and the first path left
    /// chosen without moving the view, as handles of later paths move down;
    /// with none left, no route, and deleting, playing and the movie greyed.
    void pathsRemoved();

    void CreateLead_Click();
    void LeadPointEdit_Click();
    void RemoveLead_Click();
    void PlayWalkThrough_Click();
    /// Enters the walk play-back panel and plays the chosen path from its start.
    void RePlayWalkThrough();
    /// After a program-state change: "軌跡作成" and "軌跡編集" stay greyed
    /// while there is no schedule editor to open.
    void SyncEditorCommands();

private:
    ProgramRequests &program() const { return m_hooks.program(); }
    void fill(int path, bool choose);
    /// State 14 and the path editing mode raised, then `open`; an editor
    /// that does not come up leaves both as they were.
    void openEditor(const QString &caption, const std::function<bool()> &open);
    void chooseFirstQuietly();

    ProgramContext &m_c;
    MotionState &m_motion;
    WalkState &m_walk;
    WalkPathPlayer &m_player;
    WalkPlayControls &m_controls;
    WalkPathListHooks m_hooks;
};

} // namespace sora
