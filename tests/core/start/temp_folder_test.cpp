// The run's temp folder: private to this user and this run, removed at quit.

#include "core/start/temp_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sora::TempFolder;

namespace {

// Each test works below a QTemporaryDir of its own, which goes when the fixture object is
// destroyed. gtest builds a new fixture for each test, so the sweep in one test can't meet folders
// left by another.
class TempFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.isValid()); }
    QString parent() const { return m_parent.path(); }

    // Creates the missing folders on the way, so callers also use it to make a folder. An ASSERT
    // in here ends only this helper, and the calling test runs on after the failure.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

private:
    QTemporaryDir m_parent;
};

TEST_F(TempFolderTest, IsANewFolderBelowTheParent)
{
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent())) << qPrintable(folder.errorString());
    const QFileInfo info(folder.path());
    EXPECT_TRUE(info.isDir());
    // Both sides are resolved to canonical paths, because the temp folder may be reached through a
    // symbolic link and the plain texts could then differ for the same folder.
    EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), QDir(parent()).canonicalPath());
    EXPECT_TRUE(info.fileName().startsWith(QLatin1String(TempFolder::NamePrefix)));
    // The tests append "/a.tmp" and the like to path(), so it has to come without a slash at its
    // end.
    EXPECT_FALSE(folder.path().endsWith(u'/'));
}

TEST_F(TempFolderTest, OnlyTheUserCanReachIt)
{
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // The mask leaves out the owner's bits. Mode 0700 therefore gives no flags at all, while 0750
    // would leave ReadGroup and ExeGroup and fail.
    EXPECT_EQ(QFileInfo(folder.path()).permissions() & others, QFile::Permissions());
}

TEST_F(TempFolderTest, EveryRunGetsItsOwn)
{
    // Both objects live at the same time, so the second create() runs while the first folder is
    // still in use.
    TempFolder first, second;
    ASSERT_TRUE(first.create(parent()));
    ASSERT_TRUE(second.create(parent()));
    EXPECT_NE(first.path(), second.path());
}

TEST_F(TempFolderTest, LeftoversOfAnotherRunAreNeitherUsedNorDeleted)
{
    // What an earlier run (or another user) left under the old fixed name.
    const QString stale = parent() + QStringLiteral("/~qrtmp/keep.txt");
    touch(stale);
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent()));
    // QDir::isEmpty() passes over hidden entries by default, so a dot file in the new folder would
    // not fail this check.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    folder.remove();
    EXPECT_TRUE(QFileInfo::exists(stale));
}

TEST_F(TempFolderTest, QuitRemovesTheWholeTree)
{
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent()));
    // Copied before the removal, because path() is empty afterwards and the check on the disk
    // still needs the name.
    const QString path = folder.path();
    touch(path + QStringLiteral("/a.tmp"));
    // Two levels deep, so the removal has to be recursive. Deleting only the files at the top
    // would leave "deep" behind and the folder could not go.
    touch(path + QStringLiteral("/deep/er/b.tmp"));
    EXPECT_TRUE(folder.remove());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(folder.isValid());
    EXPECT_TRUE(folder.path().isEmpty());
}

TEST_F(TempFolderTest, RemovalNeverFollowsALinkOut)
{
    const QString outside = parent() + QStringLiteral("/outside/precious.txt");
    touch(outside);
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent()));
    // One link leads to a folder and the next one to a file. A recursive delete that entered the
    // first would reach precious.txt, although it lies outside the temp folder.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).absolutePath(), folder.path() + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside, folder.path() + QStringLiteral("/file-link")));
    folder.clearFiles();
    // Checked after clearFiles() and again after remove(), so a failure tells which of the two
    // followed a link.
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(folder.remove());
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(TempFolderTest, GoesWithItsOwner)
{
    // Declared outside the block so that it outlives the folder object. The block ends without a
    // call to remove(), so the deletion has to come from the destructor.
    QString path;
    {
        TempFolder folder;
        ASSERT_TRUE(folder.create(parent()));
        path = folder.path();
        touch(path + QStringLiteral("/a.tmp"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(TempFolderTest, ClearingDeletesFilesButKeepsFolders)
{
    TempFolder folder;
    ASSERT_TRUE(folder.create(parent()));
    touch(folder.path() + QStringLiteral("/a.tmp"));
    // QDir leaves dot files out of its listings unless QDir::Hidden is asked for, so this name
    // shows that the clearing asks for them too.
    touch(folder.path() + QStringLiteral("/.hidden"));
    touch(folder.path() + QStringLiteral("/sub/b.tmp"));
    folder.clearFiles();
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/a.tmp")));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("/.hidden")));
    // Clearing stays on the top level: the sub-folder and the file inside it are both left.
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("/sub/b.tmp")));
}

/// The lock a run leaves in its folder when it is killed: written by a live
/// run, then naming a process that has ended.
void leaveLockOfEndedRun(const QString &folder)
{
    const QString lockPath = QDir(folder).filePath(QLatin1String(TempFolder::LockName));
    QByteArray content;
    {
        QLockFile lock(lockPath);
        // A wait of 0 makes tryLock() answer at once. The folder must exist by now, as QLockFile
        // does not create it.
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    } // unlocking removes the file
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 pid = ended.processId() > 0 ? ended.processId() : 0;
    // QLockFile keeps the process number on the first line. The rest is taken from the first line
    // break on, so the other lines stay just as a live run on this machine wrote them.
    content = QByteArray::number(pid ? pid : 999999) + content.mid(content.indexOf('\n'));
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST_F(TempFolderTest, TheFolderOfAKilledRunGoesAtTheNextStartAndALivingRunsStays)
{
    // Created before the sweep and kept in scope to the end, so its lock is held while the next
    // run starts.
    TempFolder living;
    ASSERT_TRUE(living.create(parent()));
    // The name needs the prefix, or the sweep would pass over the folder whatever its lock says.
    const QString killed = parent() + u'/' + QLatin1String(TempFolder::NamePrefix) + QStringLiteral("killed");
    // This also makes the folder that the lock is then written into, so it has to come first.
    touch(killed + QStringLiteral("/work/a.tmp"));
    leaveLockOfEndedRun(killed);

    TempFolder next;
    // Creating a folder also sweeps the parent for those of ended runs; no separate call is made
    // here.
    ASSERT_TRUE(next.create(parent()));
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo(living.path()).isDir()) << "a run that lives keeps its folder";
    // The two are those of "living" and "next". A count of 3 would mean that the killed run's
    // folder is still there.
    EXPECT_EQ(QDir(parent()).entryList({QLatin1String(TempFolder::NamePrefix) + u'*'}, QDir::Dirs).size(), 2);
}

TEST_F(TempFolderTest, AFolderWithoutALockGoesOnlyOnceItHasLainUntouched)
{
    const QString lockless = parent() + u'/' + QLatin1String(TempFolder::NamePrefix) + QStringLiteral("old");
    touch(lockless + QStringLiteral("/a.tmp"));
    EXPECT_EQ(TempFolder::removeAbandoned(parent()), 0) << "just made: maybe a run creating its lock";
    EXPECT_TRUE(QFileInfo::exists(lockless));
    // The answer is the number of folders removed. With an age limit of 0 the same folder, refused
    // a moment ago, now counts as old enough.
    EXPECT_EQ(TempFolder::removeAbandoned(parent(), 0), 1);
    EXPECT_FALSE(QFileInfo::exists(lockless));
}

TEST_F(TempFolderTest, TheSweepLeavesLinksAndOtherNames)
{
    const QString outside = parent() + QStringLiteral("/outside/precious.txt");
    touch(outside);
    const QString link = parent() + u'/' + QLatin1String(TempFolder::NamePrefix) + QStringLiteral("link");
    // The link carries the prefix and the age limit below is 0, so only its being a link can keep
    // it from the sweep.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).absolutePath(), link));
    const QString other = parent() + QStringLiteral("/other-program/a.tmp");
    touch(other);
    EXPECT_EQ(TempFolder::removeAbandoned(parent(), 0), 0);
    // isSymLink() looks at the link itself, while exists() follows it to its target, so the link
    // and the file behind it are checked separately.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(TempFolderTest, MissingParentIsCreated)
{
    TempFolder folder;
    // Two levels are missing, so creating just the last one would not be enough.
    const QString missing = parent() + QStringLiteral("/not/yet");
    ASSERT_TRUE(folder.create(missing)) << qPrintable(folder.errorString());
    EXPECT_TRUE(folder.path().startsWith(missing));
}

TEST_F(TempFolderTest, ParentThatIsAFileIsReported)
{
    const QString file = parent() + QStringLiteral("/plain");
    touch(file);
    TempFolder folder;
    EXPECT_FALSE(folder.create(file));
    EXPECT_FALSE(folder.errorString().isEmpty());
    EXPECT_FALSE(folder.isValid());
}

TEST_F(TempFolderTest, SystemTempFolderFollowsTmpdirEvenBeforeItExists)
{
    const QByteArray saved = qgetenv("TMPDIR");
    const QString missing = parent() + QStringLiteral("/tmp-to-be");
    qputenv("TMPDIR", missing.toUtf8());
    TempFolder folder;
    const bool created = folder.create();
    const QString path = folder.path();
    // TMPDIR belongs to the whole process, so it is put back before the first ASSERT, which would
    // return early on a failure. A null value means it was not set, and then it is unset again.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    ASSERT_TRUE(created) << qPrintable(folder.errorString());
    EXPECT_TRUE(path.startsWith(missing));
}

} // namespace
