// The recovery after a crash as a user meets it: the real program starts
// with a start file that leaves a changed document, auto-saves it, is killed,
// and the next start offers the copy. The offer is a modal question; the
// program logs a line just before it asks, which is what the tests wait for.
//
// The auto-save interval is shortened through the timer's test hook
// SORABERUTA_AUTOSAVE_SECONDS ("AutoSaveInterval" stays 1 minute, the
// shortest the settings allow).

#include "program_files.h"
#include "program_process.h"
#include "program_sandbox.h"
#include "qstring_printer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <csignal>

#include <gtest/gtest.h>

#include <memory>

namespace sora::test {
namespace {

const QString kStartedLine = QStringLiteral("OpenningForm Form_Load Exit");
const QString kOfferLine = QStringLiteral("自動保存ファイル回復確認");

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

/// A start file whose run leaves a changed, unnamed document: a script with
/// one part.
const char *kScript = "qrs 1\n"
                      "unit m\n"
                      "part \"物置\" as shed\n"
                      "shape cuboid \"床板\"\n"
                      "size 2 1.5 0.1\n";

class AppRecoveryTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hasDisplay()) << "the program needs a display: run this suite under xvfb-run";
        ASSERT_TRUE(m_sandbox.isValid());
        // Auto-save every minute, shortened to two seconds by the test hook.
        QDir().mkpath(QFileInfo(m_sandbox.userSettingsPath()).absolutePath());
        QFile settings(m_sandbox.userSettingsPath());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Environment]\nAutoSaveInterval=i:1\nAutoSaveExecTiming=i:0\n");
        settings.close();
        // The sandbox passes this process's environment on to the program.
        qputenv("SORABERUTA_AUTOSAVE_SECONDS", "2");
    }
    void TearDown() override { qunsetenv("SORABERUTA_AUTOSAVE_SECONDS"); }

    /// The program's data folder (XDG_DATA_HOME) in the sandbox.
    QString dataFolder() const { return m_sandbox.environment().value(QStringLiteral("XDG_DATA_HOME")); }

    QStringList log() const { return readLines(m_sandbox.logPath()); }
    QString environmentValue(const QString &name) const
    {
        return readSettingsSection(m_sandbox.userSettingsPath(), QStringLiteral("Environment")).value(name);
    }
    /// The runs' temp folders in the sandbox's TMPDIR.
    QStringList tempFolders() const
    {
        return QDir(m_sandbox.environment().value(QStringLiteral("TMPDIR")))
            .entryList({QStringLiteral("soraberuta-qrtmp-*")}, QDir::Dirs | QDir::Hidden);
    }
    QMap<QString, QString> files() const { return readSettingsSection(m_sandbox.userSettingsPath(), QStringLiteral("Files")); }
    /// A string value as stored ("s:..."), without its type mark.
    QString filesString(const QString &name) const { return files().value(name).mid(2); }

    QString writeScript()
    {
        const QString path = m_sandbox.workFolder() + QStringLiteral("/shed.qrs");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kScript);
        return path;
    }

    std::unique_ptr<ProgramProcess> start(const QStringList &arguments = {})
    {
        auto program = std::make_unique<ProgramProcess>(m_sandbox);
        EXPECT_TRUE(program->start(arguments)) << "the program could not be started: " << SORABERUTA_BIN;
        return program;
    }

    std::string diagnostics(ProgramProcess &program) const
    {
        return "log:\n" + log().join(u'\n').toStdString() + "\nsettings [Files]: "
               + QStringList(files().keys()).join(u',').toStdString() + "\noutput:\n" + program.output().toStdString()
               + "\nthreads:\n" + program.threadStacks().toStdString();
    }

    ProgramSandbox m_sandbox;
};

TEST_F(AppRecoveryTest, AfterAKillTheNextStartOffersTheAutoSavedCopy)
{
    auto first = start({writeScript()});
    ASSERT_TRUE(first->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*first);
    // The changed document is copied once the interval has passed.
    ASSERT_TRUE(first->waitUntil([this] {
        const QString copy = filesString(QStringLiteral("AutoSaveFile0"));
        return !copy.isEmpty() && QFileInfo(copy).isFile();
    })) << "no auto-saved copy; " << diagnostics(*first);
    const QString copy = filesString(QStringLiteral("AutoSaveFile0"));
    EXPECT_TRUE(copy.startsWith(dataFolder() + QStringLiteral("/soraberuta/ZELV2004TEMP/~qrtmp"))) << copy.toStdString();
    first->kill();

    QFile::remove(m_sandbox.logPath());
    auto second = start();
    ASSERT_TRUE(second->waitUntil([this] { return log().contains(kOfferLine); }))
        << "the recovery was not offered; " << diagnostics(*second);
    // The question waits for the user: the start-up does not go past it.
    EXPECT_FALSE(second->waitUntil([this] { return log().contains(kStartedLine); }, 1000));
    EXPECT_TRUE(second->isRunning());
    EXPECT_TRUE(QFileInfo(copy).isFile()) << "the copy is still there to be opened";
}

TEST_F(AppRecoveryTest, ACopyLeftFromAnOlderRunIsNotOfferedAfterACrash)
{
    // The crashed run started after the only copy there is was written.
    const QString folder = dataFolder() + QStringLiteral("/soraberuta/ZELV2004TEMP");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/~qrtmp3810843200");
    QFile old(copy);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    const QString settings = m_sandbox.userSettingsPath();
    ASSERT_TRUE(writeSettingsValue(settings, QStringLiteral("Environment"), QStringLiteral("SystemAbend"), QStringLiteral("i:1")));
    ASSERT_TRUE(writeSettingsValue(settings, QStringLiteral("Environment"), QStringLiteral("SystemStartTime"),
                                   QStringLiteral("s:2004/05/02 09:00:00")));
    QFile files(settings);
    ASSERT_TRUE(files.open(QIODevice::Append));
    files.write(QStringLiteral("[Files]\nAutoSaveFile0=s:%1\nAutoSaveDate0=s:2004/05/01\nAutoSaveTime0=s:12:00:00\n")
                    .arg(copy)
                    .toUtf8());
    files.close();

    auto program = start();
    ASSERT_TRUE(program->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*program);
    EXPECT_FALSE(log().contains(kOfferLine));
    EXPECT_TRUE(QFileInfo::exists(copy));
}

TEST_F(AppRecoveryTest, ASecondStartHandsItsDocumentToTheRunningInstanceAndEnds)
{
    auto running = start();
    ASSERT_TRUE(running->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*running);
    const QString document = m_sandbox.workFolder() + QStringLiteral("/家.qrm");

    ProgramProcess second(m_sandbox);
    ASSERT_TRUE(second.start({document}));
    ASSERT_TRUE(second.waitForExit()) << "the second start did not end";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(running->waitUntil([&] { return log().contains(QStringLiteral("ファイル受け渡し：") + document); }))
        << diagnostics(*running);
    EXPECT_TRUE(running->isRunning());
}

struct HandedOverFile {
    const char *name;
    const char *file;
};

class AppHandOverTest : public AppRecoveryTest, public testing::WithParamInterface<HandedOverFile> {};

TEST_P(AppHandOverTest, ANonDocumentReachesTheRunningInstanceToBeRefused)
{
    auto running = start();
    ASSERT_TRUE(running->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*running);
    const QString file = m_sandbox.workFolder() + u'/' + QString::fromUtf8(GetParam().file);

    ProgramProcess second(m_sandbox);
    ASSERT_TRUE(second.start({file}));
    ASSERT_TRUE(second.waitForExit()) << "the second start did not end";
    EXPECT_EQ(second.exitCode(), 0);
    // The running instance answers it with its refusal (a message box).
    EXPECT_TRUE(running->waitUntil([&] { return log().contains(QStringLiteral("ファイル受け渡し：") + file); }))
        << diagnostics(*running);
    EXPECT_TRUE(running->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Files, AppHandOverTest,
                         testing::Values(HandedOverFile{"Script", "shed.qrs"}, HandedOverFile{"Text", "notes.txt"}),
                         [](const testing::TestParamInfo<HandedOverFile> &info) { return std::string(info.param.name); });

TEST_F(AppRecoveryTest, SigtermKeepsTheChangesForTheNextStartAndEndsInOrder)
{
    auto first = start({writeScript()});
    ASSERT_TRUE(first->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*first);
    ASSERT_EQ(tempFolders().size(), 1);
    // A copy counts as this run's when it was written after the second the run started in.
    const QDateTime started = QDateTime::fromString(environmentValue(QStringLiteral("SystemStartTime")).mid(2),
                                                    QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    ASSERT_TRUE(started.isValid());
    ASSERT_TRUE(first->waitUntil([&] { return QDateTime::currentDateTime().toSecsSinceEpoch() > started.toSecsSinceEpoch(); }));

    ASSERT_EQ(::kill(pid_t(first->processId()), SIGTERM), 0);
    ASSERT_TRUE(first->waitForExit()) << diagnostics(*first);
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first->exitCode(), 0);
    const QStringList lines = log();
    EXPECT_TRUE(lines.contains(QStringLiteral("Mai_ExecuteQuit 開始"))) << diagnostics(*first);
    EXPECT_TRUE(lines.contains(QStringLiteral("Mai_ExecuteQuit 終了")));
    EXPECT_EQ(environmentValue(QStringLiteral("SystemAbend")), QStringLiteral("i:1")) << "the changes wait to be offered";
    EXPECT_TRUE(tempFolders().isEmpty()) << tempFolders().join(u' ').toStdString();
    QLockFile lock(m_sandbox.lockPath());
    EXPECT_TRUE(lock.tryLock(0)) << "the single-instance lock was given back";
    lock.unlock();
    const QString copy = filesString(QStringLiteral("AutoSaveFile0"));
    EXPECT_TRUE(QFileInfo(copy).isFile()) << copy.toStdString();

    QFile::remove(m_sandbox.logPath());
    auto second = start();
    EXPECT_TRUE(second->waitUntil([this] { return log().contains(kOfferLine); }))
        << "the kept changes were not offered; " << diagnostics(*second);
}

TEST_F(AppRecoveryTest, SigtermWithNothingChangedEndsAsTheQuitCommandDoes)
{
    auto program = start();
    ASSERT_TRUE(program->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*program);
    ASSERT_EQ(::kill(pid_t(program->processId()), SIGTERM), 0);
    ASSERT_TRUE(program->waitForExit()) << diagnostics(*program);
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(log().contains(QStringLiteral("Mai_ExecuteQuit 開始")));
    EXPECT_EQ(environmentValue(QStringLiteral("SystemAbend")), QStringLiteral("i:0"));
    EXPECT_TRUE(tempFolders().isEmpty());
}

TEST_F(AppRecoveryTest, KilledRunsLeaveAtMostOneTempFolder)
{
    for (int run = 0; run < 3; ++run) {
        QFile::remove(m_sandbox.logPath());
        auto program = start();
        ASSERT_TRUE(program->waitUntil([this] { return log().contains(kStartedLine); })) << diagnostics(*program);
        EXPECT_EQ(tempFolders().size(), 1) << "run " << run << ": " << tempFolders().join(u' ').toStdString();
        program->kill();
    }
    EXPECT_LE(tempFolders().size(), 1);
}

} // namespace
} // namespace sora::test
