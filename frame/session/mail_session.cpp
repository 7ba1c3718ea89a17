/*
 * Builds the pane capture, the mail dialog and the mail launcher, hands them to one SendMail
 * command and ties that command to the menu entry.
 */
#include "frame/session/mail_session.h"

#include "core/documents/document_save.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/output_session.h"
#include "output/mail_launcher.h"
#include "output/pane_capture.h"
#include "output/send_mail.h"
#include "output/send_mail_form.h"
#include "parts/tree_service.h"

namespace sora {

MailSession::MailSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                         MessagePresenter &messages)
{
    m_panes = std::make_unique<RedrawCaptureSource>(area.redraw());
    const OutputEnvironment environment = RunningOutputEnvironment(area, context, window, messages, *m_panes);
    m_form = std::make_unique<SendMailForm>(messages, &window);
    m_launcher = std::make_unique<XdgEmailLauncher>();
    // The command is made last because it takes the other parts by reference; being the last
    // member declared, it is also destroyed first, before those parts.
    m_command = std::make_unique<SendMail>(environment, *m_form, *m_launcher);

    window.commands().setHandler(QStringLiteral("SendMailMenu"), [this] { m_command->SendMailMenu_Click(); });
}

MailSession::~MailSession() = default;

} // namespace sora
