// The program's start as a user meets it: the real binary, started and ended
// as a process, with its log, lock and settings in folders of the test's own.

#include "support/private_display.h"
#include "program_files.h"
#include "program_process.h"
#include "program_sandbox.h"
#include "qstring_printer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace sora::test {
namespace {

const QString kEnvironment = QStringLiteral("Environment");
/// The last line the start-up writes, after the main window is shown.
const QString kStartedLine = QStringLiteral("OpenningForm Form_Load Exit");
const QString kRule = QString(47, u'*');

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hasDisplay()) << "the program needs a display: run this suite under xvfb-run";
        ASSERT_TRUE(m_sandbox.isValid());
    }

    /// A program started in this test's sandbox whose start-up has reached the
    /// event loop; the test fails when it doesn't get there.
    std::unique_ptr<ProgramProcess> startUntilRunning(const QStringList &arguments = {})
    {
        auto program = std::make_unique<ProgramProcess>(m_sandbox);
        EXPECT_TRUE(program->start(arguments)) << "the program could not be started: " << SORABERUTA_BIN;
        const bool started = program->waitUntil([this] { return log().contains(kStartedLine); });
        EXPECT_TRUE(started) << "the start-up did not finish; log:\n"
                             << log().join(u'\n').toStdString() << "\noutput:\n"
                             << program->output().toStdString();
        return started ? std::move(program) : nullptr;
    }

    QStringList log() const { return readLines(m_sandbox.logPath()); }
    QMap<QString, QString> environmentSettings() const
    {
        return readSettingsSection(m_sandbox.userSettingsPath(), kEnvironment);
    }

    ProgramSandbox m_sandbox;
};

TEST_F(AppStartTest, FirstStartWritesTheLogHeaderThenTheStepsInOrder)
{
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    auto program = startUntilRunning();
    ASSERT_TRUE(program);
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList lines = log();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], kRule);
    EXPECT_EQ(lines[2], kRule);
    EXPECT_EQ(lines[3], QStringLiteral("カレントパス：") + m_sandbox.workFolder());
    const auto stamp = QRegularExpression(QStringLiteral("^動作ログ：(\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2})$"))
                           .match(lines[1]);
    ASSERT_TRUE(stamp.hasMatch()) << lines[1].toStdString();
    const QDateTime written = QDateTime::fromString(stamp.captured(1), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_GE(written, before) << "the start time, on a 24-hour clock";
    EXPECT_LE(written, after) << "the start time, on a 24-hour clock";

    const QStringList steps = {
        QStringLiteral("OpeningForm Form_Load"),     QStringLiteral("二重起動チェック終了"),
        QStringLiteral("コマンドラインチェック終了"), QStringLiteral("ロード開始"),
        QStringLiteral("MainWindow Form_Load"),      QStringLiteral("データ初期化開始"),
        QStringLiteral("環境初期化終了"),            QStringLiteral("MainWindow Form_Load 終了"),
        kStartedLine,
    };
    const std::optional<QString> missing = firstStepOutOfOrder(lines.mid(4), steps);
    EXPECT_FALSE(missing) << "missing or out of order: " << missing.value_or(QString()).toStdString() << "\nlog:\n"
                          << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.count(lines[1]), 1) << "one header per run";
}

TEST_F(AppStartTest, FirstStartWritesTheEnvironmentDefaults)
{
    auto program = startUntilRunning();
    ASSERT_TRUE(program);

    struct Row {
        const char *name;
        const char *stored;
    };
    const Row rows[] = {
        {"SystemAbend", "i:1"}, // the run counts as not ended until an orderly quit writes 0
        {"GridMode", "i:11"},      {"SplitMode", "i:5"},      {"Shading", "i:4"},
        {"Unit", "i:0"},           {"GridInterval", "s:1000"}, {"AutoSaveInterval", "i:10"},
        {"WalkThroughMode", "i:1"}, {"Tall", "s:1500"},
    };
    const QMap<QString, QString> environment = environmentSettings();
    ASSERT_FALSE(environment.isEmpty()) << "no [Environment] in " << m_sandbox.userSettingsPath().toStdString();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(environment.value(QString::fromLatin1(row.name)).toStdString(), row.stored);
    }
}

TEST_F(AppStartTest, SecondStartReadsTheSettingsBackUnchanged)
{
    auto first = startUntilRunning();
    ASSERT_TRUE(first);
    first->kill();
    // Values of the user's own, not the defaults: a start that wrote its
    // defaults over them would lose them.
    ASSERT_TRUE(writeSettingsValue(m_sandbox.userSettingsPath(), kEnvironment, QStringLiteral("GridMode"),
                                   QStringLiteral("i:3")));
    ASSERT_TRUE(writeSettingsValue(m_sandbox.userSettingsPath(), kEnvironment, QStringLiteral("SplitMode"),
                                   QStringLiteral("i:2")));
    QMap<QString, QString> expected = environmentSettings();

    auto second = startUntilRunning();
    ASSERT_TRUE(second);
    QMap<QString, QString> read = environmentSettings();
    // The liveness mark is the one value each start writes.
    EXPECT_EQ(read.take(QStringLiteral("SystemAbend")), QStringLiteral("i:1"));
    expected.remove(QStringLiteral("SystemAbend"));
    EXPECT_EQ(read.toStdMap(), expected.toStdMap());
}

TEST_F(AppStartTest, StartWhileOneRunsEndsAtOnceAndLeavesItsLog)
{
    auto running = startUntilRunning();
    ASSERT_TRUE(running);
    const QStringList runningLog = log();

    ProgramProcess second(m_sandbox);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.waitForExit()) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    const QStringList after = log();
    EXPECT_EQ(after.mid(0, runningLog.size()), runningLog) << "the running instance's log was rewritten";
    EXPECT_EQ(after.count(kRule), 2) << "the second start wrote a header:\n" << after.join(u'\n').toStdString();
    EXPECT_TRUE(running->isRunning());
}

TEST_F(AppStartTest, StartAfterAKilledInstanceTakesTheLockAndRuns)
{
    auto killed = startUntilRunning();
    ASSERT_TRUE(killed);
    killed->kill();
    ASSERT_TRUE(QFileInfo::exists(m_sandbox.lockPath())) << "the killed instance's lock file is left behind";
    EXPECT_EQ(environmentSettings().value(QStringLiteral("SystemAbend")), QStringLiteral("i:1"))
        << "a killed run is counted as an abnormal end";

    // The killed run's log is recreated by the next start; clearing it here
    // tells the new run's lines from the old.
    ASSERT_TRUE(QFile::remove(m_sandbox.logPath()));
    auto next = startUntilRunning();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isRunning());

    // The new instance holds the lock: yet another start ends at once.
    ProgramProcess third(m_sandbox);
    ASSERT_TRUE(third.start());
    ASSERT_TRUE(third.waitForExit()) << "a start while the new instance runs did not end";
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(AppStartTest, StartsInAFolderHoldingFilesNamedAsItsLibraries)
{
    // The program is started in the folder of the document it is given: what
    // lies there is the user's, never a library of the program's.
    for (const char *name : {"libQt6Core.so.6", "libz.so.1", "libstdc++.so.6"}) {
        QFile junk(QDir(m_sandbox.workFolder()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a library");
    }
    auto program = startUntilRunning();
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->isRunning());
}

/// Runs xdotool on the display with the arguments; its standard output, or
/// nothing when it failed.
QString xdotool(const QString &display, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(ProgramProcess::kStartLimitMs))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

/// The ids of the program's visible windows titled exactly `title`.
QStringList visibleWindows(const QString &display, qint64 processId, const QString &title)
{
    return xdotool(display, {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(processId), QStringLiteral("--name"),
                             u'^' + QRegularExpression::escape(title) + u'$'})
        .split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(AppStartTest, RefusedStartFileStopsBeforeTheCommandLineIsAccepted)
{
    ProgramProcess program(m_sandbox);
    ASSERT_TRUE(program.start({QStringLiteral("x.txt")}));
    ASSERT_TRUE(program.waitUntil([this] { return log().contains(QStringLiteral("アイコン設定終了")); }))
        << program.output().toStdString();
    // The refusal is a message the user has to acknowledge: the program waits on it.
    EXPECT_FALSE(program.waitForExit(2000)) << "ended without waiting for the user: " << program.exitCode();
    const QStringList lines = log();
    EXPECT_FALSE(lines.contains(QStringLiteral("コマンドラインチェック終了")));
    EXPECT_FALSE(lines.contains(QStringLiteral("MainWindow Form_Load")));
}

TEST_F(AppStartTest, RefusedStartFileEndsWithTheLockReleasedOnceAcknowledged)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !PrivateDisplay::isAvailable())
        GTEST_SKIP() << "xdotool and Xvfb are needed to answer the program's message";
    // The key press must reach this program's message, not the window of
    // another test's program that has taken the focus.
    const PrivateDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb did not start";
    m_sandbox.setDisplay(display.display());
    ProgramProcess program(m_sandbox);
    ASSERT_TRUE(program.start({QStringLiteral("x.txt")}));
    QStringList message;
    ASSERT_TRUE(program.waitUntil([&] {
        message = visibleWindows(display.display(), program.processId(), QStringLiteral("起動ファイル"));
        return !message.isEmpty();
    })) << "no message titled 起動ファイル; output:\n"
        << program.output().toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_sandbox.lockPath())) << "the lock is held while the message is shown";

    // A key may arrive before the freshly shown box takes it: press again
    // until the program ends.
    const QDeadlineTimer deadline(ProgramProcess::kStartLimitMs);
    do {
        xdotool(display.display(), {QStringLiteral("key"), QStringLiteral("--window"), message.first(),
                                    QStringLiteral("Return")});
    } while (!program.waitForExit(500) && !deadline.hasExpired());
    ASSERT_FALSE(program.isRunning()) << "the program did not end after its message was answered";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_FALSE(QFileInfo::exists(m_sandbox.lockPath())) << "the lock was not released";
    EXPECT_FALSE(log().contains(QStringLiteral("コマンドラインチェック終了")));
}

} // namespace
} // namespace sora::test
