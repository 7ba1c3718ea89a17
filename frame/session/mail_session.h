#pragma once
// Mail in the running program: the File menu's "メール送信(&M)..."
// (SendMailMenu, also the main tool bar's button) connected to the document's
// temporary save, the mail dialog, the desktop's mail program through
// xdg-email, the message boxes and the parts hierarchy window.

#include <memory>

namespace sora {

class DrawingAreaSession;
class MailLauncher;
class MainWindow;
class MessagePresenter;
class ProgramContext;
class RedrawCaptureSource;
class SendMail;
class SendMailForm;
class XdgEmailLauncher;

class MailSession {
public:
    /// None is owned; all must outlive the object. The command is connected here.
    MailSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MessagePresenter &messages);
    ~MailSession();

    SendMail &command() { return *m_command; }
    /// The dialog, made once and only hidden between uses.
    SendMailForm &form() { return *m_form; }

private:
    std::unique_ptr<RedrawCaptureSource> m_panes;
    std::unique_ptr<SendMailForm> m_form;
    std::unique_ptr<XdgEmailLauncher> m_launcher;
    std::unique_ptr<SendMail> m_command;
};

} // namespace sora
