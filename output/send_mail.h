#pragma once
// The File menu's "メール送信(&M)..." (SendMailMenu, also the main tool
// bar's mail button): the current document as a mail attachment. The user
// confirms the attachment's name and the packing in SendMailForm; a copy of
// the document is saved into the work folder, packed as an LHA archive when
// asked, and handed to the desktop's mail program. A failed save, a failed
// pack and a mail program that did not take the mail are each told to the
// user; no mail is composed without its attachment.

#include "output/output_environment.h"

#include <QString>

#include <functional>

namespace sora {

class MailLauncher;
class SendMailForm;
struct MailOutcome;

class SendMail {
public:
    /// The mail's fixed texts.
    static QString subject() { return QStringLiteral("ソラベルタファイル添付"); }
    static QString body() { return QStringLiteral("ソラベルタファイルを添付いたします。"); }

    /// None is owned; all must outlive the command.
    SendMail(const OutputEnvironment &environment, SendMailForm &form, MailLauncher &launcher);

    void SendMailMenu_Click();

    /// The attachment name proposed for the document at `documentPath`: its
    /// file name, "名称未設定.v3i" for an unnamed document.
    static QString proposedName(const QString &documentPath);
    /// The archive made for the attachment `name` in `workFolder`: the
    /// name's complete base name (all but the last suffix) with ".lzh"; a
    /// name that is all suffix (".v3i") keeps itself.
    static QString archivePath(const QString &workFolder, const QString &name);

private:
    void fail(const QString &reason);
    void reportOutcome(const MailOutcome &outcome, const QString &attachment);

    OutputEnvironment m_env;
    SendMailForm &m_form;
    MailLauncher &m_launcher;
};

} // namespace sora
