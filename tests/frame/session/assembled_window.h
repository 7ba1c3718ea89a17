#pragma once
// The main window's session as the program assembles it, without the load:
// its tool bars made, 1000 x 700 and laid out, so that the panes have their
// sizes and the commands their handlers.

#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/main_window_session.h"
#include "frame/toolbars/tool_bars.h"

#include <QLayout>

#include <memory>

inline std::unique_ptr<sora::MainWindowSession> MakeAssembledWindow(sora::ProgramContext &context,
                                                                    sora::MessagePresenter &messages)
{
    auto session = std::make_unique<sora::MainWindowSession>(context, messages);
    sora::MainWindow &window = session->window();
    window.toolBars().Mai_InitToolBars();
    window.resize(1000, 700);
    window.layout()->activate();
    session->services().Form_Resize();
    return session;
}
