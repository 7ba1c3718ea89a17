/*
 * Joins the recent files, auto-save, main timer, quit sequence and hand-over server, and routes
 * the window's events into them. afterLoad connects the commands before it fills the recent list
 * and starts the timer, and leaves listening for hand-overs to a later callback. The Quit command,
 * the close box, the session end and the termination signal all lead to m_quit, though a disabled
 * File menu stops the close box and the session end first. Session end and termination do nothing
 * once the quit sequence is done.
 */
#include "frame/lifecycle/document_lifecycle.h"

#include "core/basics/fatal_error.h"
#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "core/basics/version_info.h"
#include "core/services/network_sound_module.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"

#include "core/documents/scene_facts.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

namespace sora {

// Members are built in the order the header declares them, and later ones take earlier ones:
// m_menu goes into m_recent, that into m_autoSave, that into m_timer, and m_sequence into m_quit.
// Keep that order when adding members.
DocumentLifecycle::DocumentLifecycle(ProgramContext &context, MainWindow &window, MainWindowHooks &services,
                                     MessagePresenter &messages, MainTimerHooks *timerHooks,
                                     QuitCommand::Hooks quitHooks)
    : m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
    , m_menu(window.commands())
    , m_quitHooks(window)
    , m_recent(m_menu, services)
    , m_autoSave(context, services, messages, &m_recent)
    , m_timer(context, services, timerHooks ? *timerHooks : m_noTimerHooks, messages, m_autoSave)
    , m_sequence(context, services, m_quitHooks)
    , m_quit(m_sequence, [&] {
        // A check supplied by the caller wins. The default looks the command up at each call, so
        // it follows later changes, and a missing FileMenu counts as enabled.
        if (!quitHooks.fileMenuEnabled)
            quitHooks.fileMenuEnabled = [&window] {
                const Command *file = window.commands().find(QStringLiteral("FileMenu"));
                return !file || file->isEnabled();
            };
        return quitHooks;
    }())
    , m_handover(context, services, messages,
                 [&services](const QString &path) { services.Mai_OpenFileByPath(path, 0); }, &window)
    , m_server([this](const QString &path) {
        // Logged first, so the path is on record even if receiving it fails.
        m_c.WriteOperationLog(QStringLiteral("ファイル受け渡し：") + path);
        RunTrapped(QStringLiteral("MainWindow.LinkClose"), [&] { m_handover.receive(path); });
    })
{
    // The sequence is built before the server, so it can only be given the pointer here.
    m_sequence.setHandoverServer(&m_server);
    QObject::connect(&m_termination, &TerminationSignal::received, &window, [this] { terminationRequested(); });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, &window, [this](QSessionManager &manager) {
            // These callbacks refer to the manager by reference and are meant for this one signal;
            // sessionEnding uses them before it returns and must not store them.
            sessionEnding(SessionEnd{[&manager] { return manager.allowsInteraction(); },
                                     [&manager] { manager.cancel(); }, [&manager] { manager.release(); }});
        });
    }
}

void DocumentLifecycle::beginSession() { m_recovery.beginSession(); }

void DocumentLifecycle::connectCommands()
{
    // A second call must not register the handlers again.
    if (m_commandsConnected)
        return;
    m_commandsConnected = true;
    CommandRegistry &commands = m_window.commands();
    // The document commands may serve the recent entries already (the same open).
    if (!commands.hasHandler(QStringLiteral("OpenFileName")))
        commands.setArrayHandler(QStringLiteral("OpenFileName"), [this](int index) {
            RunTrapped(QStringLiteral("MainWindow.OpenFileName_Click"), [&] { m_recent.OpenFileName_Click(index); });
        });
    commands.setArrayHandler(QStringLiteral("AutoSaveFile"), [this](int index) {
        RunTrapped(QStringLiteral("MainWindow.AutoSaveFile_Click"), [&] { m_recent.AutoSaveFile_Click(index); });
    });
    commands.setHandler(QStringLiteral("QuitMenu"), [this] {
        RunTrapped(QStringLiteral("MainWindow.QuitMenu_Click"), [&] { m_quit.QuitMenu_Click(); });
    });
    commands.setHandler(QStringLiteral("VersionInfoMenu"), [this] {
        RunTrapped(QStringLiteral("MainWindow.VersionInfoMenu_Click"),
                   [&] { VersionInfo::VersionInfoMenu_Click(&m_window); });
    });
}

void DocumentLifecycle::afterLoad()
{
    connectCommands();
    m_recent.LoadRecentFilesMenu(m_c.startEnvironment.g_PrevAbend);
    m_autoSave.restartCount();
    m_timer.applyStartInterval(m_c.startEnvironment.mainTimerInterval);
    // The channel opens once the network and sound module is there (right
    // after the window is up); a second start meanwhile keeps knocking.
    afterNetworkSoundModuleLoaded([this, server = QPointer<InstanceHandoverServer>(&m_server)] {
        // The weak pointer turns null if the server, a member of this object, is destroyed before
        // the callback runs; `this` is then not touched either.
        if (server && !server->listen())
            m_c.WriteOperationLog(QStringLiteral("ファイル受け渡し開始失敗：") + server->errorString());
    });
}

void DocumentLifecycle::sessionEnding(const SessionEnd &session)
{
    if (m_sequence.done())
        return;
    m_c.WriteOperationLog(QStringLiteral("セッション終了要求"));
    const Command *file = m_window.commands().find(QStringLiteral("FileMenu"));
    // Cancelling needs permission to interact, but release is called with or without it.
    if (file && !file->isEnabled()) {
        // The close is refused, as the close box refuses it now.
        if (session.allowsInteraction && session.allowsInteraction() && session.cancel)
            session.cancel();
        if (session.release)
            session.release();
        return;
    }
    // QuitMenu_Click may ask questions, so without permission to interact the end takes the path
    // of the termination signal.
    if (!session.allowsInteraction || !session.allowsInteraction()) {
        terminationRequested();
        return;
    }
    bool quits = false;
    RunTrapped(QStringLiteral("MainWindow.Form_QueryUnload"), [&] { quits = m_quit.QuitMenu_Click(); });
    // The session is cancelled only if the program stays. quits is still false when the click
    // handler did not return normally, so a finished sequence is tested as well.
    if (!quits && !m_sequence.done() && session.cancel)
        session.cancel();
    if (session.release)
        session.release();
}

void DocumentLifecycle::terminationRequested()
{
    if (m_sequence.done())
        return;
    m_c.WriteOperationLog(QStringLiteral("終了要求（シグナル）受信"));
    RunTrapped(QStringLiteral("MainWindow.Form_Terminate"), [&] {
        // Both conditions count: an empty scene is not saved even when g_DocumentModified is above
        // 0.
        const bool unsaved = !SceneIsEmpty() && m_c.state.g_DocumentModified > 0;
        if (unsaved) {
            const QString copy = m_autoSave.saveEmergencyCopy();
            if (!copy.isEmpty())
                m_c.WriteOperationLog(QStringLiteral("回復用ファイル保存：") + copy);
        }
        // Passes false whenever there were unsaved changes, whether or not a copy was written; an
        // empty copy path only skips the log line.
        m_quit.endWithoutQuestions(!unsaved);
    });
}

bool DocumentLifecycle::closeRequested()
{
    const Command *file = m_window.commands().find(QStringLiteral("FileMenu"));
    if (file && !file->isEnabled())
        return false;
    // Asked from the event loop, not inside the close event: the quit
    // sequence closes the window itself.
    QTimer::singleShot(0, &m_window, [this] {
        // The timer is bound to the window, so this call is dropped if the window is destroyed
        // first.
        RunTrapped(QStringLiteral("MainWindow.Form_QueryUnload"),
                   [&] { m_quit.Form_QueryUnload(QuitCommand::CloseBox); });
    });
    return false;
}

} // namespace sora
