#pragma once
// frame/lifecycle: the document lifecycle put together on the main window and
// the File menu's lists.
//
// The document lifecycle of the main window, put together: the File menu's
// recent documents and auto-saved copies, the auto-save and its timer, the
// recovery after an abnormal end, the hand-over channel between instances,
// the about box, and the Quit command with the quit sequence. The main
// window's session creates it once, then calls its steps at start-up and at
// the end.

#include "core/lifecycle/abnormal_end_recovery.h"
#include "core/lifecycle/document_auto_save.h"
#include "core/lifecycle/document_handover.h"
#include "core/lifecycle/instance_handover.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/main_timer_hooks.h"
#include "core/lifecycle/quit_command.h"
#include "core/lifecycle/quit_sequence.h"
#include "core/lifecycle/recent_files_menu.h"
#include "core/lifecycle/termination_signal.h"
#include "frame/lifecycle/command_file_list_menu.h"
#include "frame/session/main_window_quit_hooks.h"

#include <functional>

namespace sora {

class MainWindow;
class MainWindowHooks;
class MessagePresenter;
class ProgramContext;

class DocumentLifecycle {
public:
    /// None is owned; all must outlive the object. `services` is the
    /// MainWindowHooks of the window (the open, the status bar, redraws).
    /// `timerHooks` may be null: the walk duties then do nothing.
    /// `quitHooks.mayQuit` asks the questions before the end (without it the
    /// Quit command and the close box never quit); fileMenuEnabled defaults
    /// to the "FileMenu" command's enabled mark.
    DocumentLifecycle(ProgramContext &context, MainWindow &window, MainWindowHooks &services,
                      MessagePresenter &messages, MainTimerHooks *timerHooks = nullptr,
                      QuitCommand::Hooks quitHooks = {});

    /// Before the main window's load: keeps the start time of the previous
    /// run and records this run's (the recovery offer needs the former).
    void beginSession();
    /// After the main window's load: connects the File menu's lists, the
    /// Quit and about commands, starts the main timer with the start-up's
    /// interval and the auto-save count, and listens for hand-overs (a
    /// failure to listen is logged; the program runs on without it).
    void afterLoad();

    /// The close box: refused quietly while the File menu is disabled;
    /// otherwise the Quit command runs from the event loop (it asks its
    /// questions, and the quit sequence takes the window down). Returns
    /// whether the window may close now (never: the sequence closes it).
    bool closeRequested();

    /// What the desktop's session manager offers when the session ends
    /// (QSessionManager's allowsInteraction, cancel and release).
    struct SessionEnd {
        std::function<bool()> allowsInteraction;
        std::function<void()> cancel;
        std::function<void()> release;
    };
    /// The session ends (logging off, shutting down): answered as the close
    /// box is, with the same questions; a cancel, or a File menu that
    /// refuses the close, asks the session manager to keep the session.
    /// Where no question may be asked, the program ends as on SIGTERM.
    void sessionEnding(const SessionEnd &session);
    /// SIGTERM: nobody can be asked. Unsaved changes are kept as the
    /// auto-save keeps them and the run stays marked as not ended, so that
    /// the next start offers them back; then the quit sequence.
    void terminationRequested();

    RecentFilesMenu &recentFiles() { return m_recent; }
    DocumentAutoSave &autoSave() { return m_autoSave; }
    AbnormalEndRecovery &recovery() { return m_recovery; }
    MainTimer &mainTimer() { return m_timer; }
    QuitSequence &quitSequence() { return m_sequence; }
    QuitCommand &quitCommand() { return m_quit; }
    InstanceHandoverServer &handoverServer() { return m_server; }
    DocumentHandover &documentHandover() { return m_handover; }

private:
    void connectCommands();

    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowHooks &m_services;
    MessagePresenter &m_messages;
    MainTimerHooks m_noTimerHooks;
    CommandFileListMenu m_menu;
    MainWindowQuitHooks m_quitHooks;
    RecentFilesMenu m_recent;
    DocumentAutoSave m_autoSave;
    AbnormalEndRecovery m_recovery;
    MainTimer m_timer;
    QuitSequence m_sequence;
    QuitCommand m_quit;
    DocumentHandover m_handover;
    InstanceHandoverServer m_server;
    TerminationSignal m_termination;
    bool m_commandsConnected = false;
};

} // namespace sora
