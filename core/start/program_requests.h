#pragma once
// What the subsystems ask of the program as a whole: redraw the panes, switch
// the program state, write to the status bar, deselect, mark the document
// changed, and a few questions about the main window. The main window's
// session implements it once and hands it to each subsystem once; a
// subsystem's own hook struct keeps only what is particular to it.

#include <QString>

class QUrl;

namespace sora {

class ViewRequests;    // core/start/view_requests.h
class PaletteRequests; // core/start/palette_requests.h
class PartRequests;    // core/start/part_requests.h
class TimerRequests;   // core/lifecycle/timer_requests.h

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
    /// Shows pane 0..3's overlays again over the picture it keeps.
    virtual void repaintOverlays(int pane) = 0;
    /// Drops the redraw that pane 0..3 has pending.
    virtual void stopDeferredRedraw(int pane) = 0;
    /// The pointer over the four panes: a cursor file of the bitmap folder,
    /// empty for the default pointer.
    virtual void setPointer(const QString &cursorFile) = 0;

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
    /// The grid interval's and the base size's texts of the status bar.
    virtual void Mai_PrintGridInterval() = 0;
    virtual void Mai_PrintBaseSize() = 0;

    // ---- the selection and the document
    /// Nothing selected any more.
    virtual void Prt_Deselect() = 0;
    /// g_DocumentModified = 1.
    virtual void markDocumentModified() = 0;
    /// Mai_SaveTempQrmFile: a copy of the whole document at `path` for
    /// another program, the document's record unchanged; true when written.
    virtual bool saveTemporaryCopy(const QString &path) = 0;

    // ---- the main window
    /// g_PartsWindowShown: the hierarchy window is on show.
    virtual bool partsWindowShown() const = 0;
    /// The wall-opening mode's menu entry is checked.
    virtual bool wallOpeningMode() const = 0;
    /// Puts the hierarchy window back on top of the others.
    virtual void raisePartsWindow() = 0;
    /// The hierarchy window's place in the window order (SetWindowPos:
    /// -1 on top, -2 no longer on top).
    virtual void setPartsWindowPos(int placement) = 0;
    /// The main window to the foreground, active.
    virtual void bringToFront() = 0;
    /// The main window takes the keyboard focus.
    virtual void focusMainWindow() = 0;
    virtual void minimiseMainWindow() = 0;
    /// Disables the main window; enables it again and gives it the focus.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    /// Hourglass (wait) pointer on or off.
    virtual void setBusyCursor(bool busy) = 0;
    /// Form_Resize: lays the main window out again.
    virtual void Form_Resize() = 0;
    /// Opens `page` in the desktop's browser.
    virtual void openWebPage(const QUrl &page) = 0;
    /// "ファイル選択": the user chooses a program file, starting at `path`;
    /// false when cancelled.
    virtual bool selectProgramFile(QString &path) = 0;

    // ---- sound
    /// g_SoundEnabled: the program's sounds are on.
    virtual bool soundEnabled() const = 0;
    /// Plays the sound file `relPath` of the share folder ("sound/se_create.wav")
    /// once; nothing without a sound player or the file.
    virtual void playSound(const QString &relPath) = 0;

    // ---- what the owners of the other subsystems answer
    // Each is declared once, beside its owner, and valid for as long as
    // this object is; a request that reaches an owner not made yet (or
    // gone) does nothing.
    /// The views, the view dialogs and the walk-through.
    virtual ViewRequests &views() = 0;
    /// The palette, its texture controls and the tile slider.
    virtual PaletteRequests &palette() = 0;
    /// The parts, their levels and layers, and the walls fitted to them.
    virtual PartRequests &parts() = 0;
    /// The main timer.
    virtual TimerRequests &timer() = 0;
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
