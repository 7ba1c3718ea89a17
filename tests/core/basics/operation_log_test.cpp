/*
 * Checks the operation log on real files: the header that start() writes, the lines added after
 * it, and what becomes of logging when the file or its folder is in the way or disappears. Each
 * test takes its path from a temporary folder of its own and reads the file back with linesOf()
 * while the log object is still alive, so a line must be on disk when write() returns. A log takes
 * lines only after a successful start(). The header is four lines long, which is why the tests
 * look for the first written line at index 4.
 */
#include "core/basics/operation_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using sora::OperationLog;

const QString kStars = QString(47, u'*');
const QString kDashes = QString(47, u'-');

class OperationLogTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The two folders in between do not exist at first, so start() has to create them along with
    // the file.
    QString logPath() const { return m_dir.path() + QStringLiteral("/state/soraberuta/zelv.log"); }

    // A file that cannot be opened gives one "<missing>" line, while an empty file gives an empty
    // list, so the two stay distinct. The text "a\nb\n" splits into "a", "b" and an empty piece;
    // that last piece is dropped, but just one, so a surplus blank line at the end would still be
    // seen.
    static QStringList linesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // A failed ASSERT leaves this helper but not the test that called it. The data is flushed when
    // the local QFile is destroyed.
    static void writeFile(const QString &path, const QByteArray &contents)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Month, day, hour, minute and second have one digit each, so the expected header shows the
    // padding: 2004/03/05 07:08:09.
    const QDateTime m_startTime{QDate(2004, 3, 5), QTime(7, 8, 9)};
    QTemporaryDir m_dir;
};

TEST_F(OperationLogTest, HeaderThenStepAndSectionLines)
{
    OperationLog log(logPath());
    ASSERT_TRUE(log.start(m_startTime, QStringLiteral("/home/user/作業")));
    EXPECT_TRUE(log.isEnabled());
    log.write(QStringLiteral("OpeningForm Form_Load"));
    log.writeSectionLine();
    log.write(QStringLiteral("Mai_Initialize 開始"));
    log.write(QStringLiteral("Qv3d.dll 初期化終了"));
    log.writeSectionLine();

    EXPECT_EQ(linesOf(logPath()),
              (QStringList{kStars, QStringLiteral("動作ログ：2004/03/05 07:08:09"), kStars,
                           QStringLiteral("カレントパス：/home/user/作業"),
                           QStringLiteral("OpeningForm Form_Load"), kDashes,
                           QStringLiteral("Mai_Initialize 開始"),
                           QStringLiteral("Qv3d.dll 初期化終了"), kDashes}));
}

TEST_F(OperationLogTest, HeaderUsesTheTwentyFourHourClock)
{
    // headerLines() needs no log object and no file. An hour of 23 tells the clocks apart, as a
    // twelve-hour one would write 11.
    const QStringList header = OperationLog::headerLines(
        QDateTime(QDate(2004, 12, 31), QTime(23, 59, 58)), QStringLiteral("/"));
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[1], QStringLiteral("動作ログ：2004/12/31 23:59:58"));
}

TEST_F(OperationLogTest, WritesNothingBeforeStart)
{
    OperationLog log(logPath());
    log.write(QStringLiteral("OpeningForm Form_Load"));
    log.writeSectionLine();
    EXPECT_FALSE(log.isEnabled());
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(OperationLogTest, StartRecreatesTheFile)
{
    // Two old lines are put in place first. The five lines expected later are the four of the
    // header and the new one, so nothing was appended to the old text.
    writeFile(logPath(), "前回の起動の行\nold line\n");
    OperationLog log(logPath());
    ASSERT_TRUE(log.start(m_startTime, QStringLiteral("/tmp")));
    log.write(QStringLiteral("new line"));
    const QStringList lines = linesOf(logPath());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], kStars);
    EXPECT_EQ(lines[4], QStringLiteral("new line"));
}

TEST_F(OperationLogTest, AnInstanceThatDoesNotStartLeavesTheRunningLogAlone)
{
    OperationLog running(logPath());
    ASSERT_TRUE(running.start(m_startTime, QStringLiteral("/tmp")));
    running.write(QStringLiteral("MainWindow Form_Load"));

    // A second start that finds the single-instance lock taken never calls start().
    OperationLog second(logPath());
    // This object shares the path but was not started, so its line must not reach the file. Six
    // lines remain: the header and the two from the running log.
    second.write(QStringLiteral("OpeningForm Form_Load"));

    running.write(QStringLiteral("Mai_ExecuteQuit 開始"));
    const QStringList lines = linesOf(logPath());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], QStringLiteral("MainWindow Form_Load"));
    EXPECT_EQ(lines[5], QStringLiteral("Mai_ExecuteQuit 開始"));
}

TEST_F(OperationLogTest, UnremovableLogTurnsLoggingOffForTheRun)
{
    // A directory in the log's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(logPath()));
    // The file inside keeps the folder from being empty and shows afterwards that a failed start()
    // left the contents alone.
    writeFile(logPath() + QStringLiteral("/keep.txt"), "kept");
    OperationLog log(logPath());
    EXPECT_FALSE(log.start(m_startTime, QStringLiteral("/tmp")));
    EXPECT_FALSE(log.isEnabled());
    log.write(QStringLiteral("lost"));
    EXPECT_TRUE(QFileInfo(logPath()).isDir());
    EXPECT_EQ(QDir(logPath()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(OperationLogTest, DeletedLogIsCreatedAgainWithTheLaterLines)
{
    OperationLog log(logPath());
    ASSERT_TRUE(log.start(m_startTime, QStringLiteral("/tmp")));
    log.write(QStringLiteral("before"));
    // The log is still in use when its file goes. The next line must create the file by its path
    // again, without a header; a handle kept open since start() would go on writing to the removed
    // file on Linux.
    ASSERT_TRUE(QFile::remove(logPath()));
    log.write(QStringLiteral("after"));
    EXPECT_EQ(linesOf(logPath()), QStringList{QStringLiteral("after")});
}

TEST_F(OperationLogTest, UnwritableLineIsLostAndLoggingStaysOn)
{
    OperationLog log(logPath());
    ASSERT_TRUE(log.start(m_startTime, QStringLiteral("/tmp")));
    const QString folder = QFileInfo(logPath()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // With the folder gone this line is dropped, not held back: once the folder exists again, the
    // file holds the later line alone.
    log.write(QStringLiteral("lost"));
    EXPECT_TRUE(log.isEnabled());
    EXPECT_FALSE(QFile::exists(logPath()));

    ASSERT_TRUE(QDir().mkpath(folder));
    log.write(QStringLiteral("written"));
    EXPECT_EQ(linesOf(logPath()), QStringList{QStringLiteral("written")});
}

TEST_F(OperationLogTest, DefaultPathIsInThePerUserStateFolder)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // qgetenv() gives an empty value both for an unset variable and for an empty one, so whether
    // it was set is noted separately. The variable is put back before the check, for the tests
    // that follow.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", m_dir.path().toUtf8());
    const QString path = OperationLog::defaultPath();
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
    else
        qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(path, m_dir.path() + QStringLiteral("/soraberuta/zelv.log"));
}

TEST_F(OperationLogTest, StartWithCurrentTimeNamesTheCurrentFolder)
{
    OperationLog log(logPath());
    ASSERT_TRUE(log.start());
    const QStringList lines = linesOf(logPath());
    ASSERT_EQ(lines.size(), 4);
    // The label "動作ログ：" is five characters long, so mid(5) leaves the time stamp. It is merely
    // parsed and not compared, as the clock moves on between start() and here.
    const QDateTime stamp = QDateTime::fromString(lines[1].mid(5), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("動作ログ："))) << lines[1].toStdString();
    EXPECT_TRUE(stamp.isValid());
    EXPECT_EQ(lines[3], QStringLiteral("カレントパス：") + QDir::currentPath());
}

} // namespace
