/*
 * Owns the main window and the objects that work on it, and wires them together. The constructor
 * builds window, services and initialisation in order of need; load then runs the start-up
 * sequence. The close box and quit share one shut-down object with the fatal error steps, which
 * call it with false instead of true.
 */
#include "main_window_session.h"

#include "core/fatal_error.h"
#include "core/main_window_load.h"
#include "core/program_context.h"
#include "frame/frame_subsystem_hooks.h"
#include "panes/pane_surface.h"

#include <QGuiApplication>
#include <QScreen>

namespace sora {

MainWindowSession::MainWindowSession(ProgramContext &context, MessagePresenter &messages,
                                     std::unique_ptr<SubsystemHooks> subsystems)
    : m_c(context)
    , m_messages(messages)
    , m_window(std::make_unique<MainWindow>())
    , m_subsystems(subsystems ? std::move(subsystems) : std::make_unique<FrameSubsystemHooks>(*m_window))
    , m_shutDown(context)
{
    // Qt adds the display name to window titles on some platforms and uses the application name
    // when none was set; an empty one keeps the caption as the services build it.
    QGuiApplication::setApplicationDisplayName(QString());
    m_services = std::make_unique<MainWindowServices>(*m_window, m_c);
    PaneTargets panes{};
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        panes[pane] = m_window->drawAreaPicture(pane);
    m_initialisation = std::make_unique<MainInitialisation>(
        MainInitialisation::Collaborators{m_c.g_RegistClass, m_c.environment, m_c.state, m_c.tempFolder,
                                          &m_c.log, *m_services, *m_subsystems},
        panes);
    // The two refer to each other: the initialisation takes the services when constructed, so the
    // services can receive it only afterwards.
    m_services->setInitialisation(m_initialisation.get());
    m_environment = std::make_unique<StartEnvironment>(&m_c.log, *m_subsystems);
    m_window->setCloseHandler([this] {
        quit();
        return true;
    });
}

MainWindowSession::~MainWindowSession() = default;

void MainWindowSession::load(const CommandLine &commandLine)
{
    // Without a primary screen, the load works with an assumed area of 1280 by 800.
    const QScreen *screen = QGuiApplication::primaryScreen();
    MainWindowLoad load({m_c, *m_services, *m_subsystems, *m_initialisation, *m_environment, m_messages,
                         screen ? screen->availableSize() : QSize(1280, 800)});
    load.Form_Load(commandLine);
}

void MainWindowSession::quit() { m_shutDown.Mai_ExecuteQuit(true); }

void MainWindowSession::installFatalErrorSteps()
{
    // The handler is one shared instance, and the steps given to it use this session and its
    // context, so both must be alive when they run.
    FatalErrorHandler &handler = FatalErrorHandler::instance();
    handler.setOperationLog(&m_c.log);
    handler.setSaveEmergencyCopy([this] { return ShutDown::saveEmergencyCopy(m_c); });
    handler.setExecuteQuit([this] { m_shutDown.Mai_ExecuteQuit(false); });
}

} // namespace sora
