// RunLinkedFile: which program opens a linked file, the question before any
// program a document names, and the report of what failed to open.

#include "recording_desktop.h"
#include "settings_fixture.h"

#include "core/start/working_state.h"
#include "options/linked_file_runner.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Start = RecordingDesktop::Start;

class LinkedFileRun : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        state.g_CurrentFilePath = QStringLiteral("/home/u/家.v3i");
    }
    void setTable(const char *extension, const QString &program)
    {
        setUserString("RunObject", extension, program);
    }

    sora::WorkingState state;
    RecordingDesktop desktop;
    sora::LinkedFileRunner runner{state, desktop};
};

struct RunCase {
    const char *name;
    const char *path;
    std::vector<std::pair<const char *, const char *>> table;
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

    EXPECT_EQ(desktop.started, c.started);
    EXPECT_EQ(desktop.opened, c.opened);
    EXPECT_EQ(int(desktop.questions.size()), c.questions);
    const QStringList report{sora::LinkedFileRunner::title() + u'|'
                             + QStringLiteral("関連付けられたアプリケーションが起動できません。\n"
                                              "環境設定のアプリケーションとの関連付けを確認してください。")};
    EXPECT_EQ(desktop.told, c.reported ? report : QStringList());
}

const QString kSetup = QStringLiteral("/media/cd/setup.exe");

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

TEST_F(LinkedFileRun, TheQuestionNamesTheProgramAndTheFile)
{
    setTable(".txt", QStringLiteral("/usr/bin/mousepad"));
    runner.RunLinkedFile(kSetup, nullptr);
    runner.RunLinkedFile(QStringLiteral("/home/u/plan.txt"), nullptr);
    EXPECT_EQ(desktop.questions,
              (QStringList{QStringLiteral("リンクファイル「/media/cd/setup.exe」はプログラムです。実行しますか？"),
                           QStringLiteral("リンクファイル「/home/u/plan.txt」をプログラム「/usr/bin/mousepad」で開きます。"
                                          "実行しますか？")}));
    EXPECT_EQ(desktop.questionTitles.value(0), QStringLiteral("ソラベルタ2004"));
}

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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    runner.RunLinkedFile(script, nullptr);
    EXPECT_EQ(desktop.questions.size(), 1);
    EXPECT_TRUE(desktop.started.empty()) << "No starts nothing";
    EXPECT_TRUE(desktop.opened.isEmpty()) << "nor hands the script to the desktop";

    desktop.answers = {true};
    runner.RunLinkedFile(script, nullptr);
    EXPECT_EQ(desktop.started, (std::vector<Start>{{script, {}}}));

    runner.RunLinkedFile(text, nullptr);
    EXPECT_EQ(desktop.opened, QStringList{text});
    EXPECT_EQ(desktop.questions.size(), 2);
}

} // namespace
