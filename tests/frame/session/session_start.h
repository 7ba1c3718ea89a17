#pragma once
// The program started as app/main.cpp starts it (startMainWindowSession)
// and ended as the user ends it: the quit sequence and the release of what
// the session installed, so that another can start in the same process.

#include "application_quit.h"

#include "core/basics/fatal_error.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "frame/session/main_window_session.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

/// Starts the program with `arguments` (without the program name) into
/// `session`; true when it goes on into the event loop.
inline bool startProgramSession(sora::ProgramContext &context, sora::MessagePresenter &messages,
                                std::unique_ptr<sora::MainWindowSession> &session, const QStringList &arguments = {})
{
    const auto outcome = sora::startMainWindowSession(context, messages, arguments, 32, session);
    QCoreApplication::processEvents();
    return outcome.run && session;
}

/// Ends the running program as the user does and lets go of what it
/// installed, so that another can start.
inline void endProgramSession(std::unique_ptr<sora::MainWindowSession> &session, sora::ProgramContext &context)
{
    if (session && !session->shutDown().done())
        session->quit();
    session.reset();
    clearApplicationQuit();
    sora::FatalErrorHandler &handler = sora::FatalErrorHandler::instance();
    handler.setSaveEmergencyCopy({});
    handler.setExecuteQuit({});
    handler.setOperationLog(nullptr);
    context.releaseServices();
}
