// RunLinkedFile: which program opens a linked file, the question before any
// program a document names, and the report of what failed to open.

#include "recording_desktop.h"
#include "settings_fixture.h"
#include "shell_program.h"

#include "core/start/working_state.h"
#include "options/linked_file_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Start = RecordingDesktop::Start;

// Shared ground for the tests below: a document path, a desktop that records what it is asked to
// do, and a runner working on both. With `desktop.answers` left empty, a question counts as
// answered No, which several tests rely on.
class LinkedFileRun : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        state.g_CurrentFilePath = QStringLiteral("/home/u/家.v3i");
    }
    // `extension` is the settings key, with its dot and in the case the file uses. The runner
    // reads the table at each run, so a test may change an entry between two calls on the same
    // runner.
    void setTable(const char *extension, const QString &program)
    {
        setUserString("RunObject", extension, program);
    }

    // The order of these members matters: `runner` is constructed from `state` and `desktop`, so
    // both must be declared before it. It sees later changes to them, as when a test moves to
    // another document by assigning `g_CurrentFilePath`.
    sora::WorkingState state;
    RecordingDesktop desktop;
    sora::LinkedFileRunner runner{state, desktop};
};

// One run of the runner: what it is given first, then what the desktop must have recorded. The
// rows are filled by position, so a new field has to go into each row at the same place.
struct RunCase {
    const char *name;
    const char *path;
    std::vector<std::pair<const char *, const char *>> table;
    // One answer is taken per question, from the front. A case that should ask nothing may still
    // hold an answer; `questions` shows whether it was asked for.
    std::deque<bool> answers;
    bool startSucceeds, openSucceeds;
    std::vector<Start> started;
    QStringList opened;
    int questions;
    bool reported;
};

class LinkedFileRuns : public LinkedFileRun, public testing::WithParamInterface<RunCase> {};

TEST_P(LinkedFileRuns, StartOrOpenWhatTheFileCallsFor)
{
    const RunCase &c = GetParam();
    for (const auto &[extension, program] : c.table)
        setTable(extension, QString::fromUtf8(program));
    desktop.answers = c.answers;
    desktop.startSucceeds = c.startSucceeds;
    desktop.openSucceeds = c.openSucceeds;

    runner.RunLinkedFile(QString::fromUtf8(c.path), nullptr);

    // An attempt is recorded even when it fails, so a case with `startSucceeds` false still lists
    // the program in `started` and expects a report as well.
    EXPECT_EQ(desktop.started, c.started);
    EXPECT_EQ(desktop.opened, c.opened);
    EXPECT_EQ(int(desktop.questions.size()), c.questions);
    // The desktop keeps each message as title, "|" and text in one string. The wording is written
    // out here rather than taken from failureText(), so that a change to the text shows up.
    const QStringList report{sora::LinkedFileRunner::title() + u'|'
                             + QStringLiteral("関連付けられたアプリケーションが起動できません。\n"
                                              "環境設定のアプリケーションとの関連付けを確認してください。")};
    EXPECT_EQ(desktop.told, c.reported ? report : QStringList());
}

// Must stay above kRunCases: objects in one source file are initialized in order of definition,
// and the table copies this string while it is being built.
const QString kSetup = QStringLiteral("/media/cd/setup.exe");

// The order of the checks can be read from these rows. "setup.exe" is started itself, while
// "setup.Exe" with a ".Exe" entry becomes an argument of /usr/bin/wine. An entry that is present
// but empty is a failure, reported with no question, whereas a missing entry passes the file on by
// its type. Blanks are trimmed from both the path and the table's program.
const RunCase kRunCases[] = {
    {"exe_started_as_it_is_after_a_yes", "/media/cd/setup.exe", {}, {true}, true, true,
     {{kSetup, {}}}, {}, 1, false},
    {"EXE_upper_case_too", "/media/cd/SETUP.EXE", {}, {true}, true, true,
     {{QStringLiteral("/media/cd/SETUP.EXE"), {}}}, {}, 1, false},
    {"blanks_around_the_path_dropped", "  /media/cd/setup.exe  ", {}, {true}, true, true,
     {{kSetup, {}}}, {}, 1, false},
    {"no_to_a_program_starts_nothing", "/media/cd/setup.exe", {}, {false}, true, true, {}, {}, 1, false},
    {"program_that_fails_to_start_reported", "/media/cd/setup.exe", {}, {true}, false, true,
     {{kSetup, {}}}, {}, 1, true},
    {"mixed_case_Exe_goes_through_the_table", "/media/cd/setup.Exe", {{".Exe", "/usr/bin/wine"}}, {true}, true, true,
     {{QStringLiteral("/usr/bin/wine"), {QStringLiteral("/media/cd/setup.Exe")}}}, {}, 1, false},
    {"table_program_opens_the_file", "/home/u/間取り.txt", {{".txt", " /usr/bin/mousepad "}}, {true}, true, true,
     {{QStringLiteral("/usr/bin/mousepad"), {QStringLiteral("/home/u/間取り.txt")}}}, {}, 1, false},
    {"no_to_the_tables_program_starts_nothing", "/home/u/plan.txt", {{".txt", "/usr/bin/mousepad"}}, {false},
     true, true, {}, {}, 1, false},
    {"table_program_that_fails_reported", "/home/u/plan.txt", {{".txt", "/usr/bin/missing"}}, {true}, false, true,
     {{QStringLiteral("/usr/bin/missing"), {QStringLiteral("/home/u/plan.txt")}}}, {}, 1, true},
    {"empty_table_entry_reported_without_a_start", "/home/u/plan.txt", {{".txt", ""}}, {true}, true, true, {}, {}, 0,
     true},
    {"other_extension_in_the_table_leaves_it_to_the_desktop", "/home/u/plan.pdf", {{".txt", "/usr/bin/mousepad"}}, {},
     true, true, {}, {QStringLiteral("/home/u/plan.pdf")}, 0, false},
    {"data_file_opened_by_the_desktop_without_asking", "/home/u/plan.pdf", {}, {}, true, true, {},
     {QStringLiteral("/home/u/plan.pdf")}, 0, false},
    {"no_dot_opened_by_the_desktop", "/home/u/README", {}, {}, true, true, {}, {QStringLiteral("/home/u/README")}, 0,
     false},
    {"dot_in_a_folder_is_no_extension", "/home/u/my.txt/README", {{".txt", "/usr/bin/mousepad"}}, {}, true,
     true, {}, {QStringLiteral("/home/u/my.txt/README")}, 0, false},
    {"desktop_that_refuses_reported", "/home/u/plan.pdf", {}, {}, true, false, {},
     {QStringLiteral("/home/u/plan.pdf")}, 0, true},
    {"windows_program_asked_before_the_desktop_runs_it", "/home/u/tool.Exe", {}, {false}, true, true, {}, {}, 1,
     false},
};
INSTANTIATE_TEST_SUITE_P(Files, LinkedFileRuns, testing::ValuesIn(kRunCases),
                         [](const auto &info) { return std::string(info.param.name); });

/// What the desktop's handler may run: a Java archive or launch file, the
/// Windows scripts, shortcuts and screen savers, launcher entries and
/// installers, archives and types the MIME database does not know (scripts
/// of this system are started as programs, after their own question). None is opened before a Yes, and the question names the
/// program the desktop would run.
class NotADocument : public LinkedFileRun, public testing::WithParamInterface<const char *> {};

TEST_P(NotADocument, IsOpenedOnlyAfterAYesToTheProgramThatWouldRun)
{
    // The test creates no file here, so the type has to come from the extension.
    const QString file = QStringLiteral("/home/u/リンク/tool") + QString::fromLatin1(GetParam());
    desktop.handler = QStringLiteral("Runner（/usr/bin/runner %f）");
    runner.RunLinkedFile(file, nullptr);
    EXPECT_TRUE(desktop.opened.isEmpty()) << "No opens nothing";
    // Checked before the second run, because `questions` keeps growing: the No is not remembered,
    // so the next call asks again. The handler's "%f" must appear in the question as it stands,
    // not replaced by the path.
    EXPECT_EQ(desktop.questions,
              QStringList{QStringLiteral("リンクファイル「%1」をプログラム「Runner（/usr/bin/runner %f）」で開きます。"
                                         "実行しますか？")
                              .arg(file)});
    desktop.answers = {true};
    runner.RunLinkedFile(file, nullptr);
    EXPECT_EQ(desktop.opened, QStringList{file});
    // After a Yes these files still go through the desktop's open call. They are not started as
    // programs themselves.
    EXPECT_TRUE(desktop.started.empty());
}

INSTANTIATE_TEST_SUITE_P(Types, NotADocument,
                         testing::Values(".jar", ".jnlp", ".bat", ".cmd", ".vbs", ".ps1", ".url", ".scr", ".reg",
                                         ".desktop", ".msi", ".zip", ".unknownkind"),
                         [](const auto &info) {
                             // Skips the leading dot, which a test name may not contain: ".jar"
                             // becomes "jar".
                             std::string name = info.param + 1;
                             return name;
                         });

/// What the desktop types as a document opens at once.
class ADocument : public LinkedFileRun, public testing::WithParamInterface<const char *> {};

// A handler is set here too, so the absence of a question comes from the file's type and not from
// a missing program name. ".JPG" shows that the type lookup accepts upper case.
TEST_P(ADocument, OpensWithoutAQuestion)
{
    const QString file = QStringLiteral("/home/u/間取り") + QString::fromLatin1(GetParam());
    desktop.handler = QStringLiteral("Viewer");
    runner.RunLinkedFile(file, nullptr);
    EXPECT_EQ(desktop.opened, QStringList{file});
    EXPECT_TRUE(desktop.questions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Types, ADocument,
                         testing::Values(".txt", ".csv", ".html", ".png", ".JPG", ".svg", ".pdf", ".docx", ".odt",
                                         ".xls", ".pptx", ".rtf", ".mp3", ".mp4", ".wav"),
                         [](const auto &info) {
                             std::string name = info.param + 1;
                             return name;
                         });

// No handler is set, so the question can't name a program. The archive gets the general warning
// from unknownHandlerText(), while "setup.Exe" gets the same wording as a program that is started
// directly, although it would be the desktop that runs it.
TEST_F(LinkedFileRun, WithoutAProgramNamedByTheDesktopTheQuestionSaysWhatMayHappen)
{
    runner.RunLinkedFile(QStringLiteral("/home/u/tool.jar"), nullptr);
    runner.RunLinkedFile(QStringLiteral("/home/u/setup.Exe"), nullptr);
    EXPECT_EQ(desktop.questions,
              (QStringList{sora::LinkedFileRunner::unknownHandlerText(QStringLiteral("/home/u/tool.jar")),
                           QStringLiteral("リンクファイル「/home/u/setup.Exe」はプログラムです。実行しますか？")}));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

/// Real files: a script under a document's name is not opened unasked.
TEST_F(LinkedFileRun, AProgramUnderADocumentsNameIsAskedAbout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString disguised = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(disguised);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nrm -rf \"$HOME/x\"\n");
    // Closing writes out QFile's buffer. Without it the type check could find an empty file and go
    // by the ".txt" name.
    file.close();
    runner.RunLinkedFile(disguised, nullptr);
    EXPECT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// With `answerLater` the desktop's refusal arrives after RunLinkedFile has returned, so the report
// can't be made inside the call.
TEST_F(LinkedFileRun, ADesktopThatTakesNothingIsReportedWhenItAnswers)
{
    desktop.answerLater = true;
    desktop.openSucceeds = false;
    runner.RunLinkedFile(QStringLiteral("/home/u/plan.pdf"), nullptr);
    EXPECT_TRUE(desktop.told.isEmpty()) << "the window goes on while the desktop works";
    // qWaitFor runs the event loop, which lets the late answer be delivered. It returns as soon as
    // the report is there and gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !desktop.told.isEmpty(); }, 20000));
    EXPECT_EQ(desktop.told, QStringList{sora::LinkedFileRunner::title() + u'|' + sora::LinkedFileRunner::failureText()});
}

// The command is split into words first, and the file then takes the place of the word %f, %u or
// %U. "メモ 1.txt" therefore stays one argument in spite of its blank. A command with no such word,
// like "mousepad --new-window", gets the file as its last argument.
TEST_F(LinkedFileRun, TheTablesCommandLineRunsWhole)
{
    struct Case {
        const char *command, *file;
        Start started;
    };
    const Case cases[] = {
        {"flatpak run org.x.Y %f", "/home/u/plan.pdf",
         {QStringLiteral("flatpak"), {QStringLiteral("run"), QStringLiteral("org.x.Y"), QStringLiteral("/home/u/plan.pdf")}}},
        {"env LANG=ja_JP.UTF-8 mousepad %U", "/home/u/メモ 1.txt",
         {QStringLiteral("env"), {QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("mousepad"), QStringLiteral("/home/u/メモ 1.txt")}}},
        {R"("/opt/My Apps/viewer" --open %u --new)", "/home/u/a.png",
         {QStringLiteral("/opt/My Apps/viewer"), {QStringLiteral("--open"), QStringLiteral("/home/u/a.png"), QStringLiteral("--new")}}},
        {"mousepad --new-window", "/home/u/b.txt",
         {QStringLiteral("mousepad"), {QStringLiteral("--new-window"), QStringLiteral("/home/u/b.txt")}}},
    };
    // One Yes for each case: each pairs a different command with a different file, so an earlier
    // Yes doesn't cover the next.
    desktop.answers = {true, true, true, true};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // The same command is set for all three extensions, so whichever file the case names finds
        // it.
        setTable(".pdf", QString::fromUtf8(c.command));
        setTable(".txt", QString::fromUtf8(c.command));
        setTable(".png", QString::fromUtf8(c.command));
        desktop.started.clear();
        runner.RunLinkedFile(QString::fromUtf8(c.file), nullptr);
        EXPECT_EQ(desktop.started, std::vector<Start>{c.started});
        EXPECT_TRUE(desktop.told.isEmpty());
    }
    // A command whose quote does not close starts nothing and is reported.
    setTable(".txt", QStringLiteral("\"/opt/v %f"));
    desktop.started.clear();
    runner.RunLinkedFile(QStringLiteral("/home/u/b.txt"), nullptr);
    EXPECT_TRUE(desktop.started.empty());
    // The loop left `told` empty, so the one entry is this failure.
    EXPECT_EQ(desktop.told.size(), 1);
}

/// The desktop starting its programs for real, waiting for each to end.
class ProcessDesktop : public RecordingDesktop {
public:
    // Waiting for the end matters: the test reads the log file right after the run, and it must be
    // complete by then. The result is false when the program can't start or is still running after
    // 20 seconds; its exit code is not looked at.
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        // Recorded before the process starts, so that an attempt is listed even when it fails.
        RecordingDesktop::startProgram(program, arguments);
        QProcess process;
        process.start(program, arguments);
        return process.waitForStarted() && process.waitForFinished(20000);
    }
};

// A file's name is only ever a word of its own, and a whole path: a command
// that puts it inside another word (a shell's "-c" text) runs nothing and
// is reported; a name the shell would expand reaches the program as it is.
TEST_F(LinkedFileRun, AFileNameIsNeverPartOfAnotherWord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A desktop and runner of its own, since programs really run here. The fixture's pair stays
    // unused until the last part of the test, which only needs the recorded arguments.
    ProcessDesktop real;
    real.answers = {true, true, true};
    sora::LinkedFileRunner running{state, real};
    const QString log = dir.filePath(QStringLiteral("log"));
    const QString injected = dir.filePath(QStringLiteral("INJ1"));
    // If a shell ever expanded this name, it would run `touch` and create INJ1. The absence of
    // that file is what the checks below look for.
    const QString file = dir.filePath(QStringLiteral("$(touch %1).txt").arg(injected));

    // In the first three commands the placeholder sits inside a longer word. The last one has it
    // alone but in quotes, and that is refused as well.
    for (const QString &command : {QStringLiteral("sh -c \"echo x %f >> '%1'\"").arg(log),
                                   QStringLiteral("sh -c echo%f"), QStringLiteral("viewer --file=%f"),
                                   QStringLiteral("viewer \"%f\"")}) {
        SCOPED_TRACE(command.toStdString());
        setTable(".txt", command);
        // `told` is cleared each round to count one report per command. `started` is not, because
        // it must stay empty through all four.
        real.told.clear();
        running.RunLinkedFile(file, nullptr);
        EXPECT_TRUE(real.started.empty());
        EXPECT_EQ(real.told.size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(injected));
    EXPECT_FALSE(QFileInfo::exists(log));

    // Once the quoting is taken off, the shell's text is: echo "$1" >> 'log'. The second "sh"
    // fills $0, so the file arrives as $1. The name is then data for the script and not part of
    // its text, which is why this form is accepted.
    setTable(".txt", QStringLiteral("sh -c \"echo \\\"\\$1\\\" >> '%1'\" sh %f").arg(log));
    running.RunLinkedFile(file, nullptr);
    ASSERT_EQ(real.started.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(injected));
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The added newline is the one `echo` writes.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), file + u'\n') << "the name reached the program as it is";

    // A name beginning with "-", given relative to the working folder, goes as a whole path.
    const QString before = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back right after the run,
    // before the expectation, and later tests don't inherit it.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    setTable(".txt", QStringLiteral("viewer %f"));
    desktop.answers = {true};
    runner.RunLinkedFile(QStringLiteral("-rf.txt"), nullptr);
    QDir::setCurrent(before);
    // As a full path the argument begins with the folder, so the viewer can't take "-rf.txt" for
    // an option.
    EXPECT_EQ(desktop.started,
              (std::vector<Start>{{QStringLiteral("viewer"), {QDir(dir.path()).absoluteFilePath(QStringLiteral("-rf.txt"))}}}));
}

// An unquoted command is normally split at blanks, which would turn this entry into words ending
// in "My", "Viewer/run" and "it". The program is created on disk first, and the whole entry is
// then expected as one program with the file as its only argument.
TEST_F(LinkedFileRun, AProgramPathWithBlanksInTheTableIsOneProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("My Viewer/run it"));
    // The folder has to exist before the program can be written into it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
    ASSERT_TRUE(WriteShellProgram(program, "exit 0\n"));
    setTable(".txt", program);
    desktop.answers = {true};
    runner.RunLinkedFile(QStringLiteral("/home/u/b.txt"), nullptr);
    EXPECT_EQ(desktop.started, (std::vector<Start>{{program, {QStringLiteral("/home/u/b.txt")}}}));
}

// Both questions are answered No, so nothing has to be started. The first names just the file,
// because the file is itself the program; the second names the file and the table's program.
TEST_F(LinkedFileRun, TheQuestionNamesTheProgramAndTheFile)
{
    setTable(".txt", QStringLiteral("/usr/bin/mousepad"));
    runner.RunLinkedFile(kSetup, nullptr);
    runner.RunLinkedFile(QStringLiteral("/home/u/plan.txt"), nullptr);
    EXPECT_EQ(desktop.questions,
              (QStringList{QStringLiteral("リンクファイル「/media/cd/setup.exe」はプログラムです。実行しますか？"),
                           QStringLiteral("リンクファイル「/home/u/plan.txt」をプログラム「/usr/bin/mousepad」で開きます。"
                                          "実行しますか？")}));
    // value(0) gives an empty string when there is no title, so a missing question fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(desktop.questionTitles.value(0), QStringLiteral("ソラベルタ2004"));
}

// A Yes is kept for the pair of document and program. The counts are running totals: two runs of
// kSetup give one question and two starts, the two text files raise the questions to three, and
// the other document makes four. The starts stay at two because the single Yes was used by the
// first question.
TEST_F(LinkedFileRun, AYesHoldsForTheSameDocumentAndProgramOnly)
{
    setTable(".txt", QStringLiteral("/usr/bin/mousepad"));
    desktop.answers = {true};
    runner.RunLinkedFile(kSetup, nullptr);
    runner.RunLinkedFile(kSetup, nullptr);
    EXPECT_EQ(desktop.questions.size(), 1) << "the same document and program: asked once";
    EXPECT_EQ(desktop.started.size(), 2u);

    // Another program of the same document asks (and a No is not kept).
    runner.RunLinkedFile(QStringLiteral("/home/u/plan.txt"), nullptr);
    runner.RunLinkedFile(QStringLiteral("/home/u/other.txt"), nullptr);
    EXPECT_EQ(desktop.questions.size(), 3);
    EXPECT_EQ(desktop.started.size(), 2u);

    // Another document asks again about the program agreed to before.
    state.g_CurrentFilePath = QStringLiteral("/tmp/from-mail.v3i");
    runner.RunLinkedFile(kSetup, nullptr);
    EXPECT_EQ(desktop.questions.size(), 4);
    EXPECT_EQ(desktop.started.size(), 2u);
}

/// Real files: a script is a program even without a telling name; a text file is data.
TEST_F(LinkedFileRun, AScriptIsAskedAboutAndStartedATextFileOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("make-house"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    for (const auto &[path, bytes] : {std::pair{script, QByteArray("#!/bin/sh\necho started\n")},
                                      std::pair{text, QByteArray("notes\n")}}) {
        // Declared inside the loop so that each file is closed, and its bytes written, before the
        // runner looks at it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // No answer is set yet, so this run gets a No. The same script is run again below with a Yes,
    // which shows that it was the answer that held it back.
    runner.RunLinkedFile(script, nullptr);
    EXPECT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.started.empty()) << "No starts nothing";
    EXPECT_TRUE(desktop.opened.isEmpty()) << "nor hands the script to the desktop";

    desktop.answers = {true};
    runner.RunLinkedFile(script, nullptr);
    EXPECT_EQ(desktop.started, (std::vector<Start>{{script, {}}}));

    runner.RunLinkedFile(text, nullptr);
    EXPECT_EQ(desktop.opened, QStringList{text});
    // Still the two questions about the script: the text file added none.
    EXPECT_EQ(desktop.questions.size(), 2);
}

} // namespace
