/*
 * Runs the mail command from the dialog to the mail launcher: ask for name and packing, save a
 * copy into the work folder, pack it if wanted, then compose. Each step needs the file left by the
 * one before, so a failed save or pack shows a warning and returns before the launcher is called.
 * The launcher's answer arrives through a callback, which shows a message if the outcome has one.
 */
#include "output/send_mail.h"
#include "core/start/palette_requests.h"

#include "core/basics/file_error_text.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_requests.h"
#include "core/start/working_state.h"
#include "output/external_busy_hold.h"
#include "output/lha/lha_writer.h"
#include "output/mail_launcher.h"
#include "output/send_mail_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sora {

namespace {

/// The work file written for every send, two fixed lines.
void WriteWorkNote(const QString &workFolder)
{
    QFile note(QDir(workFolder).filePath(QStringLiteral("$")));
    // If the note cannot be opened it is passed over, and the mail goes on without it.
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(QStringLiteral("$WindowTitle=ソラベルタファイル\n$InstallDir=%WORK%\n").toUtf8());
}

} // namespace

SendMail::SendMail(const OutputEnvironment &environment, SendMailForm &form, MailLauncher &launcher)
    : m_env(environment), m_form(form), m_launcher(launcher)
{
}

QString SendMail::proposedName(const QString &documentPath)
{
    if (documentPath.isEmpty())
        return QStringLiteral("名称未設定.v3i");
    return QFileInfo(documentPath).fileName();
}

QString SendMail::archivePath(const QString &workFolder, const QString &name)
{
    // "a.b.v3i" gives "a.b.lzh". For ".v3i" the base name is empty, so the whole name is used and
    // the result is ".v3i.lzh".
    QString base = QFileInfo(name).completeBaseName();
    if (base.isEmpty())
        base = name;
    return QDir(workFolder).filePath(base + QStringLiteral(".lzh"));
}

void SendMail::fail(const QString &reason)
{
    m_env.messages.show(m_env.productTitle,
                        QStringLiteral("メールを作成できませんでした。") + QChar(10) + reason,
                        MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void SendMail::reportOutcome(const MailOutcome &outcome, const QString &attachment)
{
    const QString text = MailOutcomeMessage(outcome, {subject(), body(), attachment});
    // An empty text means that this outcome has nothing to tell the user.
    if (text.isEmpty())
        return;
    const bool webMail = outcome.kind == MailOutcome::Kind::WebMail;
    m_env.messages.show(m_env.productTitle, text,
                        webMail ? MessagePresenter::Icon::Information : MessagePresenter::Icon::Warning,
                        MessagePresenter::Buttons::Ok);
}

void SendMail::SendMailMenu_Click()
{
    m_env.program.palette().SetTileSliderEnabled(false);
    QString name = proposedName(m_env.state.g_CurrentFilePath);
    bool compress = false;
    bool notTexture = false;
    if (!m_form.Execute(name, compress, notTexture)) {
        m_env.program.RefreshPanes();
        if (m_env.program.partsWindowShown())
            m_env.program.raisePartsWindow();
        return;
    }

    // Taken after the dialog has closed and kept in scope to the end of the method, over saving,
    // packing and composing.
    ExternalBusyHold hold(m_env.externalBusy);
    m_env.program.Prt_Deselect();
    const QString workFolder = m_env.state.g_TempFolder;
    // With an empty work folder this path would be relative to the current directory, so the test
    // below turns that case away before a save is tried.
    const QString saved = QDir(workFolder).filePath(name);
    // The save tells the user why it failed; the mail is not made without it.
    if (workFolder.isEmpty() || !m_env.program.saveTemporaryCopy(saved)
        || !QFileInfo::exists(saved)) {
        fail(QStringLiteral("添付するファイル「%1」を作業フォルダーに保存できませんでした。").arg(name));
        m_env.program.RefreshPanes();
        return;
    }
    WriteWorkNote(workFolder);

    // The plain copy is attached unless packing puts the archive's path here.
    QString attachment = saved;
    if (compress) {
        QFile copy(saved);
        QString error;
        bool packed = false;
        if (copy.open(QIODevice::ReadOnly)) {
            // The copy is read whole and closed before the archive is written: for a name such as
            // "a.lzh" both have the same path.
            const QByteArray data = copy.readAll();
            copy.close();
            attachment = archivePath(workFolder, name);
            packed = lha::WriteLhaArchive(attachment, {{name, data, QFileInfo(saved).lastModified()}}, &error);
            if (!packed)
                error = SystemErrorReasonIn(error);
        } else {
            error = FileDeviceErrorReason(copy);
        }
        if (!packed) {
            // The reason goes on a line of its own, which is left out when there is none.
            fail(QStringLiteral("添付ファイルを圧縮（LZH形式）できませんでした。")
                 + (error.isEmpty() ? QString() : QString(QChar(10)) + error));
            m_env.program.RefreshPanes();
            return;
        }
    }
    m_env.program.RefreshPanes();
    // The attachment path is captured by value, so the callback does not depend on this method's
    // locals; it does use this object, which must still exist when it is called.
    m_launcher.compose({subject(), body(), attachment},
                       [this, attachment](const MailOutcome &outcome) { reportOutcome(outcome, attachment); });
}

} // namespace sora
