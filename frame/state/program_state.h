#pragma once
// frame/state: the program state and its switch: per-state menu changes,
// captions, the values it reads and the hooks it calls.
//
// The program state and its switch. The state is one code saying what the
// user is doing (viewing, editing with or without a selection, working in a
// dialog, walking through, measuring ...); the switch derives the whole
// command surface of the main window from it: the caption, the enabled,
// checked and visible marks and the captions of the menu commands, and
// (through its hooks) the tool bars, the status bar and the run-time controls.
//
// Every call first puts the commands it manages into one fixed base setting
// and then applies the changes of the new state, so the result depends on the
// new code and the program's values only, not on the state before. The
// exceptions: leaving measuring with one point set erases the measure line;
// the wall-opening mode survives the edit states; the Undo item stays as it is
// for undo kinds without a caption; the return-to-wizard caption changes only
// while the entry is usable; the high-quality image entries are set only in
// the states that decide them.

#include <QtGlobal>

#include <memory>

class QWidget;

namespace sora {

class CommandRegistry;
class ProgramContext;
class ProgramStateChanges;
class ProgramStateHooks;
class ProgramStateInputs;

/// The codes of g_ProgramState. Any other code is accepted by the switch and
/// gets the base setting and the closing steps only.
enum class ProgramState : qint16 {
    View = 0,                   ///< no editing tool active (the default)
    Edit = 1,                   ///< edit mode, nothing selected
    PartSelected = 2,
    PartProperty = 3,           ///< placement dialog of a part, or the action schedule
    ShapeSelected = 4,
    ShapeProperty = 5,          ///< property dialog of a shape (editing or creating)
    LightDialog = 6,
    ViewDialog = 7,
    MaterialDialog = 8,         ///< colour or texture setting dialog
    Unused9 = 9,                ///< no command enters it
    MovieOutput = 10,
    FileBrowser = 11,           ///< file browser open for an image, texture or model
    CreationArmed = 12,         ///< the next drag in a pane creates a shape
    SensorDefinition = 13,
    WalkPathEditing = 14,
    WalkThrough = 15,           ///< walking, recording a path or playing one back
    Unused16 = 16,
    Unused17 = 17,
    Unused18 = 18,
    Measuring = 19,
    HighQualityOutput = 20,     ///< high-quality image or rendering-file output
    MultiSelection = 21,        ///< a temporary group is selected
    MultiSelectionProperty = 22,
    Locked = 99,                ///< everything but the Tool menu locked
};

/// True for the codes that have per-state changes: 0 to 15, 19, 21 and 99.
bool hasPerStateCase(int state);
/// True for the codes in which the wall-opening mode stays on: 1 to 5 and 11.
bool keepsWallOpeningMode(int state);

class ProgramStateSwitch {
public:
    /// The switch of `window`'s command surface: `context` holds the program
    /// state and the values it reads, `commands` the window's menu commands,
    /// `window` takes the caption and the mouse pointer. None is owned; all
    /// must outlive the switch. It starts with the default inputs and hooks.
    ProgramStateSwitch(ProgramContext &context, CommandRegistry &commands, QWidget &window);
    ~ProgramStateSwitch();

    ProgramStateSwitch(const ProgramStateSwitch &) = delete;
    ProgramStateSwitch &operator=(const ProgramStateSwitch &) = delete;

    /// Replaces what the switch reads from other subsystems (null: the defaults).
    void setInputs(std::unique_ptr<ProgramStateInputs> inputs);
    /// Replaces what the switch calls in other Parts (null: the defaults).
    void setHooks(std::unique_ptr<ProgramStateHooks> hooks);
    /// On (the default), each state with a case gets the switch's own
    /// per-state changes (ProgramStateChanges) before the hooks' ones; off
    /// leaves that step to the hooks alone, so the base setting shows bare.
    void setOwnPerStateChanges(bool on) { m_ownPerStateChanges = on; }

    /// Stores `state` in g_ProgramState and brings the caption, the menu
    /// commands and (through the hooks) everything that follows them up to
    /// date. Pass the current state to refresh the window after a change.
    /// Any code is accepted.
    void SetProgramState(int state);
    void SetProgramState(ProgramState state) { SetProgramState(int(state)); }

private:
    void eraseMeasureLine();
    void endWallOpeningMode(int state);
    void resetMousePointer(int state);
    void updateCaption();
    void applyBaseSetting(int state);
    void applyUndoCaption();
    void applyWalkPathControls(int state);
    void applyClosingSteps(int state, bool tileFlag);
    void applyReturnToWizardEntry(int state);
    void applyHighQualityImageEntries(int state);

    void setEnabled(const QString &id, bool enabled);
    void setChecked(const QString &id, bool checked);
    void setVisible(const QString &id, bool visible);
    void setCaption(const QString &id, const QString &caption);
    bool isEnabled(const QString &id) const;
    bool isChecked(const QString &id) const;

    ProgramContext &m_c;
    CommandRegistry &m_commands;
    QWidget &m_window;
    std::unique_ptr<ProgramStateInputs> m_inputs;
    std::unique_ptr<ProgramStateHooks> m_hooks;
    std::unique_ptr<ProgramStateChanges> m_changes; ///< over the current inputs and hooks
    bool m_ownPerStateChanges = true;
};

} // namespace sora
