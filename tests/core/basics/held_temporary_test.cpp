// Leftover temporaries: only unheld files of the caller's own name pattern
// go; files that a save in progress holds, in this process or in another,
// stay until their holder ends, however it ends.

#include "holding_process.h"

#include "core/basics/held_temporary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using sora::HeldTemporary;
using sora::RemoveLeftoverTemporaries;
using sora::test::HoldingProcess;

// Anchored at both ends, with exactly one digit: ~part1.tmp matches, while x~part2.tmp and
// ~part3.tmp.bak do not.
const QRegularExpression kOwnName(QStringLiteral("^~part\\d\\.tmp$"));

class LeftoverTemporariesTest : public testing::Test {
protected:
    // Returns the full path. The file is closed when f goes out of scope, so the helper itself
    // leaves no open handle on it.
    QString make(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a document");
        return path;
    }
    bool exists(const QString &name) const { return QFileInfo::exists(dir.filePath(name)); }

    QTemporaryDir dir;
};

TEST_F(LeftoverTemporariesTest, OnlyUnheldFilesOfTheOwnNamesGo)
{
    make(QStringLiteral("~part1.tmp"));
    make(QStringLiteral("notes.tmp"));
    make(QStringLiteral("x~part2.tmp"));
    make(QStringLiteral("~part3.tmp.bak"));
    // A directory whose name matches the pattern; it has to stay because it is not a file.
    QDir(dir.path()).mkdir(QStringLiteral("~part4.tmp"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("document.qrm"));
    QFile(make(QStringLiteral("original"))).copy(outside);
    // The link's own name matches too, so both the link and the document it points to must
    // survive.
    ASSERT_TRUE(QFile::link(outside, dir.filePath(QStringLiteral("~part5.tmp"))));

    // The result counts the files removed, here just ~part1.tmp.
    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), kOwnName), 1);
    EXPECT_FALSE(exists(QStringLiteral("~part1.tmp")));
    for (const char *kept : {"notes.tmp", "x~part2.tmp", "~part3.tmp.bak", "~part4.tmp", "~part5.tmp"})
        EXPECT_TRUE(exists(QString::fromLatin1(kept))) << kept;
    EXPECT_TRUE(QFileInfo::exists(outside)) << "a link's file is never touched";
}

TEST_F(LeftoverTemporariesTest, AHeldFileStaysUntilItsHolderEnds)
{
    const QString here = make(QStringLiteral("~part1.tmp"));
    const QString there = make(QStringLiteral("~part2.tmp"));
    auto heldHere = std::make_unique<HeldTemporary>(here);
    ASSERT_TRUE(heldHere->held());
    // The second file is held by another process, so the cleanup has to notice holders beyond its
    // own process.
    HoldingProcess heldThere(there);

    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), kOwnName), 0);
    EXPECT_TRUE(exists(QStringLiteral("~part1.tmp")));
    EXPECT_TRUE(exists(QStringLiteral("~part2.tmp")));

    // A save killed half-way, and one that let go of its file.
    heldThere.kill();
    heldHere.reset();
    // Both files are still on disk after their holders ended, and this call removes them.
    EXPECT_EQ(RemoveLeftoverTemporaries(dir.path(), kOwnName), 2);
    EXPECT_FALSE(exists(QStringLiteral("~part1.tmp")));
    EXPECT_FALSE(exists(QStringLiteral("~part2.tmp")));
}

TEST_F(LeftoverTemporariesTest, AFileIsHeldByOneHolderAtATime)
{
    const QString path = dir.filePath(QStringLiteral("~part1.tmp"));
    // Without the second argument a missing file is not created, so there is nothing to hold.
    EXPECT_FALSE(HeldTemporary(path).held()) << "no file to hold";
    // Passing true creates the file as well as holding it.
    HeldTemporary first(path, true);
    ASSERT_TRUE(first.held());
    EXPECT_TRUE(QFileInfo(path).isFile());
    // A second holder is refused even within the same process.
    EXPECT_FALSE(HeldTemporary(path).held());
    first.release();
    // The file can be held again although first still exists, so release must let go without
    // deleting the file.
    EXPECT_TRUE(HeldTemporary(path).held());
}

} // namespace
