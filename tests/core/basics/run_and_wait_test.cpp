/*
 * Exercises running another program and waiting for it, then the file and drive queries beside it,
 * against real programs and real folders. Programs are looked up on the search path, and a missing
 * one stops the test by assertion before it is run. Files are made in temporary folders that
 * remove themselves when the test ends. Each test builds its own objects, so the tests share no
 * state and can run in any order.
 */
#include "core/basics/file_util_class.h"
#include "core/basics/run_and_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(RunAndWaitTest, TimersKeepRunningWhileTheOtherProgramRuns)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    int ticks = 0;
    // Timers fire only from a running event loop, so a tick during the call shows that the wait
    // keeps handling events. With a 50 ms interval and a one second program about twenty ticks fit
    // in; one is enough to pass, which keeps the test steady on a slow machine.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    EXPECT_TRUE(sora::RunAndWait(sleep, {QStringLiteral("1")}, QString()));
    EXPECT_GT(ticks, 0) << "the window thread was frozen while it waited";
}

TEST(RunAndWaitTest, ArgumentsArePassedAsTheyAreInTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    // A shell would split the first name and expand the second.
    EXPECT_TRUE(sora::RunAndWait(touch, {QStringLiteral("a b"), QStringLiteral("$(x);*")}, dir.path()));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("a b"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("$(x);*"))));
}

TEST(RunAndWaitTest, AProgramThatEndsBadlyStillCountsAsRunAndAMissingOneAsNot)
{
    const QString falseProgram = QStandardPaths::findExecutable(QStringLiteral("false"));
    ASSERT_FALSE(falseProgram.isEmpty());
    EXPECT_TRUE(sora::RunAndWait(falseProgram, {}, QString()));
    // The result tells whether the program could be started, not its exit code: false exits with a
    // failure and still gives true, while a path that does not exist and an empty name give false.
    EXPECT_FALSE(sora::RunAndWait(QStringLiteral("/no/such/program"), {}, QString()));
    EXPECT_FALSE(sora::RunAndWait(QString(), {}, QString()));
}

TEST(CanOpenFileTest, OnlyAnExistingReadableFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.qrs"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(sora::CanOpenFile(file));
    // A folder exists and can be read, yet it does not count as a file that can be opened.
    EXPECT_FALSE(sora::CanOpenFile(dir.path()));
    const QString missing = dir.filePath(QStringLiteral("missing.qrs"));
    EXPECT_FALSE(sora::CanOpenFile(missing));
    EXPECT_FALSE(QFileInfo::exists(missing)) << "nothing is created";
}

TEST(FileUtilClassTest, DriveFacts)
{
    sora::FileUtilClass drive;
    drive.setDrive(QStringLiteral("/"));
    EXPECT_EQ(drive.Drive(), QStringLiteral("/"));
    EXPECT_TRUE(drive.Enabled());
    EXPECT_TRUE(drive.MediaCondition());
    EXPECT_GT(drive.AllSpace(), 0.0);
    EXPECT_GE(drive.AllSpace(), drive.FreeSpace());
    EXPECT_NE(drive.MediaType(), sora::FileUtilClass::MediaNoRoot);

    drive.setDrive(QStringLiteral("/no/such/volume"));
    // The drive name is kept with a closing slash even when the folder does not exist; the root
    // above already ends in one and gets no second.
    EXPECT_EQ(drive.Drive(), QStringLiteral("/no/such/volume/"));
    EXPECT_FALSE(drive.Enabled());
    EXPECT_FALSE(drive.MediaCondition());
    EXPECT_EQ(drive.MediaType(), sora::FileUtilClass::MediaNoRoot);
}

TEST(FileUtilClassTest, Attributes)
{
    QTemporaryDir dir;
    sora::FileUtilClass util;
    EXPECT_TRUE(util.GetAttribute(dir.path()) & sora::FileUtilClass::AttributeFolder);
    EXPECT_EQ(util.GetAttribute(dir.filePath(QStringLiteral("missing"))), 0);
    // A missing file in an existing folder gives 0, a missing folder gives -1. In -1 every bit is
    // set, so a caller must compare with it before testing single attribute bits.
    EXPECT_EQ(util.GetAttribute(QStringLiteral("/no/such/folder/file")), -1);
    const QString hidden = dir.filePath(QStringLiteral(".hidden"));
    QFile f(hidden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const int bits = util.GetAttribute(hidden);
    EXPECT_TRUE(bits & sora::FileUtilClass::AttributeHidden);
    EXPECT_FALSE(bits & sora::FileUtilClass::AttributeFolder);
}

} // namespace
