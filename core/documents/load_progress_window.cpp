/*
 * Claims the progress window only while its data code is below 1, then sets the code to 5, so a
 * second object made meanwhile leaves the window alone.
 */
#include "core/documents/load_progress_window.h"

#include "core/documents/document_messages.h"
#include "core/start/program_context.h"
#include "core/services/progress_message.h"

namespace sora {

LoadProgressWindow::LoadProgressWindow(ProgramContext &context)
    : m_context(context)
{
    ProgressMessage *progress = m_context.g_BridgeMessage();
    if (!m_context.start.g_BridgeMessageActive || !progress || progress->GetData() >= 1)
        return;
    progress->setData(5);
    progress->ShowBridgeMessage(docmsg::LoadingWindowText(), false);
    m_shown = true;
}

LoadProgressWindow::~LoadProgressWindow()
{
    if (!m_shown)
        return;
    // Asked for again because the pointer was not kept and may be null.
    if (ProgressMessage *progress = m_context.g_BridgeMessage()) {
        progress->HideBridgeMessage();
        progress->setData(0);
    }
}

} // namespace sora
