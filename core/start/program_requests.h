#pragma once
// What the subsystems ask of the program as a whole: redraw the panes, switch
// the program state, write to the status bar, deselect, mark the document
// changed, and a few questions about the main window. The main window's
// session implements it once and hands it to each subsystem once; a
// subsystem's own hook struct keeps only what is particular to it.

#include <QString>

namespace sora {

class ProgramRequests {
public:
    virtual ~ProgramRequests() = default;

    // ---- the panes
    /// Redraws pane 0..3 (3 the perspective pane).
    virtual void RefreshPane(int pane) = 0;
    /// Redraws the panes the layout shows, as the program state wants them.
    virtual void RefreshPanes() = 0;
    /// Redraws all four panes.
    virtual void RefreshAllPanes() = 0;
    /// Redraws the three orthographic panes.
    virtual void RefreshOrthoPanes() = 0;
    /// Redraws what a change of `kind` touches (the kinds of the pane redraw).
    virtual void RefreshByChange(int kind) = 0;

    // ---- the program state
    /// g_ProgramState.
    virtual int programState() const = 0;
    /// The program-state switch: menus, tool bars and panes follow.
    virtual void SetProgramState(int state) = 0;
    /// The switch again to the state the program is in, so that menus and
    /// tool bars follow what a command changed.
    virtual void RefreshProgramState() = 0;

    // ---- the status bar
    virtual void ShowStatusMessage(const QString &text) = 0;
    /// The help text of the command named `key`.
    virtual void ShowCommandHelp(const QString &key) = 0;

    // ---- the selection and the document
    /// Nothing selected any more.
    virtual void Prt_Deselect() = 0;
    /// g_DocumentModified = 1.
    virtual void markDocumentModified() = 0;

    // ---- the main window
    /// g_PartsWindowShown: the hierarchy window is on show.
    virtual bool partsWindowShown() const = 0;
    /// The wall-opening mode's menu entry is checked.
    virtual bool wallOpeningMode() const = 0;
};

/// The part of a subsystem's hook struct that carries the program's
/// requests: the struct is made with them, never without.
class AsksProgram {
public:
    explicit AsksProgram(ProgramRequests &program) : m_program(&program) {}
    /// What the program as a whole is asked (redraws, state, status bar ...).
    ProgramRequests &program() const { return *m_program; }

private:
    ProgramRequests *m_program;
};

} // namespace sora
