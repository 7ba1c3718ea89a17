// The mail command and its dialog: the dialog's texts, the option kept
// from one send to the next and the refused attachment names; the command's
// sequence with a stand-in xdg-email that records its arguments (the packed
// attachment read back by `lha t`), the failures of the save, the packing
// and xdg-email's exit codes, and a web mail taking the mail.
#include "lha_check.h"
#include "modal_dialog_answer.h"
#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "core/start/working_state.h"
#include "output/mail_launcher.h"
#include "output/output_environment.h"
#include "output/pane_capture.h"
#include "output/send_mail.h"
#include "output/send_mail_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::MailOutcome;
using sora::MailRequest;
using sora::MessagePresenter;
using sora::SendMail;
using sora::SendMailForm;

// Fills the pane slot of the environment. It reports panes as drawable but hands out null images,
// which is enough here because the mail tests compare no picture.
class NoPanes : public sora::PaneCaptureSource {
public:
    bool IsPaneDrawable(int) const override { return true; }
    QImage CapturePictureImage(int) const override { return {}; }
};

/// A launcher that records the mails it is given and answers at once.
class RecordingLauncher : public sora::MailLauncher {
public:
    // The request is stored before `done` runs, and `done` runs before compose returns. Tests with
    // this launcher can therefore look at `requests` right after the menu click, without waiting
    // on the event loop.
    void compose(const MailRequest &request, std::function<void(const MailOutcome &)> done) override
    {
        requests.push_back(request);
        done(outcome);
    }
    std::vector<MailRequest> requests;
    MailOutcome outcome;
};

/// A stand-in program written by the test: it records its arguments, one
/// per NUL-ended field, into `record` and ends with `exitCode`; `output`
/// goes to its standard output.
QString WriteStandIn(const QString &folder, const QString &name, const QString &record, int exitCode,
                     const QString &output = {})
{
    const QString path = QDir(folder).filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    QString text = QStringLiteral("#!/bin/sh\n");
    // Arguments go to a ".part" file that is then renamed. The record thus appears under its final
    // name complete, and waitForMailEnd can take its existence as the sign that reading it is
    // fine. NUL as the end mark keeps spaces and line breaks inside an argument intact.
    if (!record.isEmpty())
        text += QStringLiteral("for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                    .arg(record);
    if (!output.isEmpty())
        text += QStringLiteral("echo '%1'\n").arg(output);
    text += QStringLiteral("exit %1\n").arg(exitCode);
    script.write(text.toUtf8());
    // Closing writes out the buffered text, so the script is complete before it is made executable
    // and run.
    script.close();
    // A newly created file is not executable. This call replaces the whole permission set, so read
    // permission is named too: the shell has to read the script to run it.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QStringList RecordedArguments(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    for (const QByteArray &field : file.readAll().split('\0'))
        arguments << QString::fromUtf8(field);
    arguments.removeLast(); // after the last NUL
    return arguments;
}

/// What the user does in the dialog.
struct MailChoice {
    QString name; ///< empty keeps the proposal
    bool pack = false;
    bool ok = true;
};

// Sets up the answer in advance, so it has to be called before the click that opens the dialog.
// `choice` is copied into the callback, but `proposed` is a bare pointer: the string behind it
// must live until the dialog has been answered.
void AnswerMailDialog(const MailChoice &choice, QString *proposed = nullptr)
{
    answerNextDialog<SendMailForm>([choice, proposed](SendMailForm &form) {
        // Read before the name is replaced, so the caller gets the form's own proposal.
        if (proposed)
            *proposed = form.FileNameText()->text();
        if (!choice.name.isEmpty())
            form.FileNameText()->setText(choice.name);
        // One of the two options is checked in either case, so the result does not depend on what
        // the form kept from an earlier send.
        form.CompressOption(choice.pack ? 1 : 0)->setChecked(true);
        (choice.ok ? form.OKButton() : form.CancelButton())->click();
    });
}

class SendMailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(programs.isValid());
        state.g_TempFolder = work.path();
        // This path is not created on disk. What the tests use of it is the last part, which
        // should come back as the proposed attachment name.
        state.g_CurrentFilePath = QStringLiteral("/home/user/documents/家の計画.v3i");
        // The path is noted before the outcome is decided, so a failed save is recorded as well.
        // Since `this` is captured, saveSucceeds is read at the time of the call and a test may
        // change it after SetUp.
        requests.onSaveTemporaryCopy = [this](const QString &path) {
            savedTo << path;
            if (!saveSucceeds)
                return false;
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(document) == document.size();
        };
    }

    // The command sees the fixture's own state, not a snapshot: a test that clears
    // g_CurrentFilePath after building the command expects the next send to notice.
    sora::OutputEnvironment environment()
    {
        return {state, requests, messages, panes, busy, QStringLiteral("ソラベルタ2004"), nullptr};
    }

    QString workFile(const QString &name) const { return QDir(work.path()).filePath(name); }
    // Kept outside the work folder, so the record cannot be confused with files the command makes
    // there.
    QString record() const { return QDir(programs.path()).filePath(QStringLiteral("record")); }

    /// Waits until the launcher's outcome has been told (a message) or the
    /// stand-in has recorded its arguments.
    bool waitForMailEnd(size_t messagesBefore = 0)
    {
        // Runs the event loop while it polls, for up to 20 seconds, and returns false if neither
        // sign appears. Pass the number of messages already shown when the test has seen some, or
        // an old message would end the wait at once.
        return QTest::qWaitFor([&] { return messages.shown.size() > messagesBefore || QFile::exists(record()); },
                               20000);
    }

    QTemporaryDir work;
    QTemporaryDir programs;
    sora::WorkingState state;
    sora::test::RecordingProgramRequests requests;
    RecordingPresenter messages;
    // The dialog has its own presenter, so its refusals do not count among the command's messages
    // in `messages`.
    RecordingPresenter formMessages;
    NoPanes panes;
    qint16 busy = 0;
    QStringList savedTo;
    bool saveSucceeds = true;
    // 12 bytes repeated 3000 times, 36000 bytes in all: enough repetition to pack well, and easy
    // to compare with what the archive gives back.
    QByteArray document = QByteArray("BM document ").repeated(3000);
};

TEST_F(SendMailTest, APackedMailCarriesAnArchiveTheLhaCommandAccepts)
{
    const QString xdgEmail = WriteStandIn(programs.path(), QStringLiteral("xdg-email"), record(), 0);
    // Plays the desktop's answer to which program handles mail. A mail program here means the
    // attachment will be taken, so no notice about attaching by hand is expected.
    const QString xdgMime = WriteStandIn(programs.path(), QStringLiteral("xdg-mime"), {}, 0, "thunderbird.desktop");
    sora::XdgEmailLauncher launcher(xdgEmail, xdgMime);
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);

    QString proposed;
    AnswerMailDialog({{}, true, true}, &proposed);
    command.SendMailMenu_Click();
    EXPECT_EQ(proposed, QStringLiteral("家の計画.v3i"));
    // xdg-email runs as a separate process, so its record may appear some time after the click has
    // returned.
    ASSERT_TRUE(waitForMailEnd());

    const QString archive = workFile(QStringLiteral("家の計画.lzh"));
    // The copy is saved under the proposed name first and the archive is made from it beside it;
    // the mail then carries the archive's path.
    EXPECT_EQ(savedTo, QStringList{workFile(QStringLiteral("家の計画.v3i"))});
    EXPECT_EQ(RecordedArguments(record()),
              (QStringList{QStringLiteral("--subject"), QStringLiteral("ソラベルタファイル添付"),
                           QStringLiteral("--body"), QStringLiteral("ソラベルタファイルを添付いたします。"),
                           QStringLiteral("--attach"), archive}));
    EXPECT_EQ(lha_check::RunLha({QStringLiteral("t"), archive}, work.path()), 0);
    const std::vector<lha_check::ReadMember> members = lha_check::ReadWithLhasa(archive);
    // One member: the "$" note checked further down lies in the same work folder but must stay out
    // of the archive.
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].name, QStringLiteral("家の計画.v3i"));
    EXPECT_TRUE(members[0].data == document);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(requests.paletteRequests.tileSliderEnabled, std::vector<bool>{false});
    EXPECT_EQ(requests.deselected, 1);
    // The busy counter must be back at zero, or the program would go on looking occupied after the
    // send.
    EXPECT_EQ(busy, 0);

    QFile note(workFile(QStringLiteral("$")));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(note.readAll()), QStringLiteral("$WindowTitle=ソラベルタファイル\n$InstallDir=%WORK%\n"));
}

TEST_F(SendMailTest, WithoutPackingTheSavedCopyIsAttachedAndTheOptionIsKept)
{
    RecordingLauncher launcher;
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);

    // The first send packs and the second does not, both through the same form. That makes "not
    // packed" a choice made by the user, distinct from whatever the form starts with.
    AnswerMailDialog({{}, true, true});
    command.SendMailMenu_Click();
    AnswerMailDialog({{}, false, true});
    command.SendMailMenu_Click();
    ASSERT_EQ(launcher.requests.size(), 2u);
    EXPECT_EQ(launcher.requests[1].attachment, workFile(QStringLiteral("家の計画.v3i")));

    // A second document: its own name is proposed, the option chosen last stays.
    state.g_CurrentFilePath.clear();
    QString proposed;
    // Starts as true, the opposite of what is expected, so the check below also fails if the
    // callback was not run.
    bool packChecked = true;
    // Answers by hand instead of through AnswerMailDialog, which would check an option itself and
    // hide what the form had kept.
    answerNextDialog<SendMailForm>([&](SendMailForm &f) {
        proposed = f.FileNameText()->text();
        packChecked = f.CompressOption(1)->isChecked();
        f.OKButton()->click();
    });
    command.SendMailMenu_Click();
    EXPECT_EQ(proposed, QStringLiteral("名称未設定.v3i"));
    EXPECT_FALSE(packChecked);
    ASSERT_EQ(launcher.requests.size(), 3u);
    EXPECT_EQ(launcher.requests[2].attachment, workFile(QStringLiteral("名称未設定.v3i")));
}

TEST_F(SendMailTest, AnUnnamedDocumentIsPackedUnderTheProposedName)
{
    state.g_CurrentFilePath.clear();
    RecordingLauncher launcher;
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, true, true});
    command.SendMailMenu_Click();
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].attachment, workFile(QStringLiteral("名称未設定.lzh")));
    EXPECT_EQ(launcher.requests[0].subject, QStringLiteral("ソラベルタファイル添付"));
    EXPECT_EQ(launcher.requests[0].body, QStringLiteral("ソラベルタファイルを添付いたします。"));
    // The recording launcher does not touch the attachment, so the file's existence shows that the
    // command packed it before composing the mail.
    EXPECT_TRUE(QFile::exists(launcher.requests[0].attachment));
}

// The name is cut at its last dot and gets ".lzh": "my.house.v3i" becomes "my.house.lzh". Where
// that would leave nothing, as for ".v3i", the suffix is added to the whole name. The function
// works on the text alone, so no such files are needed.
TEST(SendMailArchiveName, IsTheCompleteBaseNameWithLzh)
{
    const struct {
        const char *name;
        const char *archive;
    } rows[] = {
        {"plan.v3i", "plan.lzh"},
        {"abcdefg", "abcdefg.lzh"}, // no dot: nothing is cut off
        {"ab.v", "ab.lzh"},         // a short suffix: only the suffix goes
        {"a.b", "a.lzh"},
        {"my.house.v3i", "my.house.lzh"},
        {".v3i", ".v3i.lzh"}, // all suffix: the name stays whole
        {"家.v3i", "家.lzh"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SendMail::archivePath(QStringLiteral("/work"), QString::fromUtf8(row.name)),
                  QStringLiteral("/work/") + QString::fromUtf8(row.archive))
            << row.name;
}

TEST_F(SendMailTest, CancelSavesNothingAndRaisesThePartsWindow)
{
    // Without an open parts window there would be nothing to raise, and the count below could not
    // show it.
    requests.partsWindow = true;
    RecordingLauncher launcher;
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, true, false});
    command.SendMailMenu_Click();
    EXPECT_TRUE(savedTo.isEmpty());
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_EQ(requests.refreshPanes, 1);
    EXPECT_EQ(requests.partsWindowRaises, 1);
    // A completed send clears the selection once; a cancelled one must leave the user's selection
    // as it was.
    EXPECT_EQ(requests.deselected, 0);
}

TEST_F(SendMailTest, AFailedSaveIsToldAndNoMailIsMade)
{
    // The save fake now returns false without writing. The command has to stop there: one message
    // naming the file, no archive and no mail.
    saveSucceeds = false;
    RecordingLauncher launcher;
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, true, true});
    command.SendMailMenu_Click();
    EXPECT_TRUE(launcher.requests.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("メールを作成できませんでした。\n添付するファイル「家の計画.v3i」を作業フォルダーに保存できませんでした。"));
    EXPECT_FALSE(QFile::exists(workFile(QStringLiteral("家の計画.lzh"))));
}

TEST_F(SendMailTest, AFailedPackIsToldAndNoMailIsMade)
{
    // A folder where the archive would go: the archive cannot take its name.
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("家の計画.lzh")));
    RecordingLauncher launcher;
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, true, true});
    command.SendMailMenu_Click();
    EXPECT_TRUE(launcher.requests.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    // Just the beginning is compared, because the text may go on with a reason that comes from the
    // archive writer or the system.
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("メールを作成できませんでした。\n添付ファイルを圧縮（LZH形式）できませんでした。")))
        << messages.shown[0].text.toStdString();
}

struct ExitCodeCase {
    int code;
    const char *fragment;
};

// Adds the parameter to the existing fixture, so the TEST_P below can use its folders, recorders
// and environment() directly.
class SendMailExitCode : public SendMailTest, public ::testing::WithParamInterface<ExitCodeCase> {};

TEST_P(SendMailExitCode, IsToldAsAMessage)
{
    // No record is asked for: the exit code is all that matters here, and the test waits for the
    // message it leads to.
    const QString xdgEmail = WriteStandIn(programs.path(), QStringLiteral("xdg-email"), {}, GetParam().code);
    const QString xdgMime = WriteStandIn(programs.path(), QStringLiteral("xdg-mime"), {}, 0, "thunderbird.desktop");
    sora::XdgEmailLauncher launcher(xdgEmail, xdgMime);
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, false, true});
    command.SendMailMenu_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 20000));
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("メールを作成できませんでした。\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().fragment))) << text.toStdString();
    EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
}

// Codes 1 to 5 have texts of their own. 9 stands for a code without one, where the message must
// show the number itself.
INSTANTIATE_TEST_SUITE_P(XdgEmail, SendMailExitCode,
                         ::testing::Values(ExitCodeCase{1, "指定に誤り"}, ExitCodeCase{2, "添付ファイルが見つかりません"},
                                           ExitCodeCase{3, "メールソフトが見つかりません"},
                                           ExitCodeCase{4, "起動できませんでした"},
                                           ExitCodeCase{5, "読み取る権限がありません"},
                                           ExitCodeCase{9, "終了コード 9"}),
                         [](const auto &info) { return "code_" + std::to_string(info.param.code); });

TEST_F(SendMailTest, AMissingXdgEmailIsTold)
{
    // Both programs are missing, so neither the mail's start nor the question about the handler
    // can succeed. The user must still be told, with the missing program's name in the text.
    sora::XdgEmailLauncher launcher(QDir(programs.path()).filePath(QStringLiteral("no-such-program")),
                                    QDir(programs.path()).filePath(QStringLiteral("no-xdg-mime")));
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, false, true});
    command.SendMailMenu_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 20000));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("xdg-email"))) << messages.shown[0].text.toStdString();
}

TEST_F(SendMailTest, AWebMailHandlerIsToldThatTheFileMustBeAttachedByHand)
{
    // The desktop's mailto: handler is a browser's web mail entry.
    const QString applications = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("applications"));
    ASSERT_TRUE(QDir().mkpath(applications));
    QFile entry(QDir(applications).filePath(QStringLiteral("mail-test-webmail.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Web Mail\nExec=browser https://mail.example/compose?to=%u\n"
                "Categories=Network;WebBrowser;\nMimeType=x-scheme-handler/mailto;\n");
    entry.close();
    const QString xdgEmail = WriteStandIn(programs.path(), QStringLiteral("xdg-email"), record(), 0);
    const QString xdgMime =
        WriteStandIn(programs.path(), QStringLiteral("xdg-mime"), {}, 0, "mail-test-webmail.desktop");
    sora::XdgEmailLauncher launcher(xdgEmail, xdgMime);
    SendMailForm form(formMessages);
    SendMail command(environment(), form, launcher);
    AnswerMailDialog({{}, true, true});
    command.SendMailMenu_Click();
    // Waits for the message itself. waitForMailEnd would also return as soon as the record exists,
    // which can be before the outcome has been told.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.empty(); }, 20000));
    // xdg-email ended with 0, so this is information and not a failure. The path shown is the
    // archive's, since packing was chosen and that is the file to attach.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("メールの作成はWebメールで行われるため、ファイルは添付されません。\n"
                             "作成されたメールに次のファイルを添付してください。\n")
                  + workFile(QStringLiteral("家の計画.lzh")));
    EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Information);
}

// Either sign is enough: the WebBrowser category, or a web address in the Exec line. The last
// entry has that category in another group, which must not count; what matters is the [Desktop
// Entry] group.
TEST(XdgEmailLauncherEntry, TellsWebMailFromMailPrograms)
{
    EXPECT_TRUE(sora::XdgEmailLauncher::isWebMailEntry(
        QStringLiteral("[Desktop Entry]\nExec=firefox %u\nCategories=Network;WebBrowser;\n")));
    EXPECT_TRUE(sora::XdgEmailLauncher::isWebMailEntry(
        QStringLiteral("[Desktop Entry]\nExec=xdg-open https://mail.example/?to=%u\n")));
    EXPECT_FALSE(sora::XdgEmailLauncher::isWebMailEntry(
        QStringLiteral("[Desktop Entry]\nExec=thunderbird %u\nCategories=Network;Email;\n")));
    EXPECT_FALSE(sora::XdgEmailLauncher::isWebMailEntry(
        QStringLiteral("[Desktop Entry]\nExec=evolution %U\nCategories=GNOME;Office;Email;Calendar;\n")));
    EXPECT_FALSE(sora::XdgEmailLauncher::isWebMailEntry(
        QStringLiteral("[Desktop Action x]\nCategories=WebBrowser;\n[Desktop Entry]\nExec=kmail\n")));
}

// ---- the dialog

TEST(SendMailFormTexts, AreTheDialogsOwn)
{
    RecordingPresenter presenter;
    SendMailForm form(presenter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("メール送信"));
    const struct {
        const char *name;
        const char *text;
        bool visible;
    } labels[] = {
        {"Label1", "添付ファイル名(&N)：", true},
        {"Label4", "編集中のデータを添付したメールを作成します。", true},
        {"Label5", "ただし、受信時に解凍用のソフトが別途必要になります。", true},
        {"Label3", "※1MB以上のファイルは圧縮することをおすすめします。", true},
        {"Label2", "ファイルサイズが小さくなります。ただし、製品付属以外のテクスチャは送信先では表示されません。", false},
    };
    // A child widget reports itself as not visible while its window is hidden, so the form has to
    // be shown before isVisible() can tell Label2 and the texture box from the rest.
    form.show();
    for (const auto &row : labels) {
        auto *label = form.findChild<QLabel *>(QString::fromLatin1(row.name));
        // Stops on a missing label, as the next line follows the pointer.
        ASSERT_NE(label, nullptr) << row.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(row.text)) << row.name;
        EXPECT_EQ(label->isVisible(), row.visible) << row.name;
    }
    EXPECT_EQ(form.FileNameText()->text(), QStringLiteral("名称未設定.v3i"));
    EXPECT_EQ(form.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("データ（添付ファイル）の圧縮"));
    EXPECT_EQ(form.CompressOption(1)->text(), QStringLiteral("圧縮する（LZH形式）(&A)"));
    EXPECT_EQ(form.CompressOption(0)->text(), QStringLiteral("圧縮しない(&F)"));
    EXPECT_EQ(form.TextureCheck()->text(), QStringLiteral("テクスチャをファイルに含めない"));
    EXPECT_FALSE(form.TextureCheck()->isVisible());
    EXPECT_EQ(form.OKButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.CancelButton()->text(), QStringLiteral("キャンセル"));
    form.hide();
}

TEST(SendMailFormNames, RefusedNamesKeepTheDialogOpen)
{
    const struct {
        const char *name;
        const char *message;
    } rows[] = {
        {"", "添付ファイル名を入力してください。"},
        {"a/b.v3i", "添付ファイル名に「/」「\\」「..」は使えません。"},
        {"../家.v3i", "添付ファイル名に「/」「\\」「..」は使えません。"},
        {"..", "添付ファイル名に「/」「\\」「..」は使えません。"},
        {"a\\b.v3i", "添付ファイル名に「/」「\\」「..」は使えません。"},
    };
    for (const auto &row : rows) {
        // A new presenter and form for each row keep the count at exactly one message and let no
        // earlier name or result carry over.
        RecordingPresenter presenter;
        SendMailForm form(presenter);
        bool stillOpen = false;
        answerNextDialog<SendMailForm>([&](SendMailForm &f) {
            f.FileNameText()->setText(QString::fromUtf8(row.name));
            f.OKButton()->click();
            // Taken between the two clicks: the refused OK must leave the dialog open. Cancel then
            // closes it, without which Execute would not return.
            stillOpen = f.isVisible();
            f.CancelButton()->click();
        });
        QString name = QStringLiteral("x.v3i");
        // notTexture starts as true so that the check for false below shows Execute has set it,
        // even though the dialog was cancelled.
        bool compress = true, notTexture = true;
        EXPECT_FALSE(form.Execute(name, compress, notTexture)) << row.name;
        EXPECT_TRUE(stillOpen) << row.name;
        ASSERT_EQ(presenter.shown.size(), 1u) << row.name;
        EXPECT_EQ(presenter.shown[0].text, QString::fromUtf8(row.message));
        EXPECT_FALSE(notTexture);
    }
    // An empty text from refusal() means the name is accepted. A suffix is not required, as "plan"
    // shows.
    EXPECT_TRUE(SendMailForm::refusal(QStringLiteral("家.v3i")).isEmpty());
    EXPECT_TRUE(SendMailForm::refusal(QStringLiteral("plan")).isEmpty());
}

TEST(SendMailFormClose, TheCloseBoxCancelsEvenAfterAnEarlierOk)
{
    RecordingPresenter presenter;
    SendMailForm form(presenter);
    QString name = QStringLiteral("a.v3i");
    bool compress = false, notTexture = false;
    answerNextDialog<SendMailForm>([](SendMailForm &f) { f.OKButton()->click(); });
    EXPECT_TRUE(form.Execute(name, compress, notTexture));
    // The same form is run a second time after an OK. Closing the window clicks no button, so an
    // answer left over from the first run would wrongly make Execute return true.
    answerNextDialog<SendMailForm>([](SendMailForm &f) { f.close(); });
    EXPECT_FALSE(form.Execute(name, compress, notTexture));
}

} // namespace
