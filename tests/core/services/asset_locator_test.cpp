// Finding shipped files whatever the case of the name, and the stand-ins for
// missing ones.

#include "core/services/asset_locator.h"
#include "message_capture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using sora::AssetLocator;
using sora::test::MessageCapture;

namespace {

// The captured log is filtered by this category, so messages from Qt or other parts don't disturb
// the counts.
const QString kCategory = QStringLiteral("soraberuta.assets");

// Two share folders: "first" with a picture tree, "second" with what the
// first lacks and a file the first has too.
class AssetLocatorTest : public testing::Test {
protected:
    // Writes the tree anew for each test. Names are in mixed case on purpose, so that a result
    // shows the spelling on disk and not the one asked for.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        write("first/bitmap/Palletbase1.bmp", picture(QColor(Qt::red)));
        // Holds BMP bytes in spite of its ending; a later test relies on that.
        write("first/bitmap/toolbar/TB_Open.png", picture(QColor(Qt::green)));
        // Four bytes are enough, since the sound files are only looked up here and not played.
        write("first/open1.wav", "RIFF");
        write("first/Sound/se_Pallet.wav", "RIFF");
        write("first/bitmap/same.bmp", picture(QColor(Qt::red)));
        // Differs from the file above only in case, so the file system has to tell cases apart.
        // Otherwise this write would replace the red picture.
        write("first/bitmap/SAME.bmp", picture(QColor(Qt::blue)));
        write("first/bitmap/broken.bmp", "not a picture");
        write("second/close1.wav", "RIFF");
        write("second/open1.wav", "RIFF");
    }

    QString root(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Builds a new locator at each call. Where a test sees a remembered picture through this, the
    // memory outlives the single locator. The order of the roots is the order of the search.
    AssetLocator locator() const { return AssetLocator({root("first"), root("second")}); }
    /// `relative` below the temporary folder; empty for "".
    QString inTemporaryFolder(const char *relative) const
    {
        // Joining "" to the folder would give the folder itself, which is not the empty result
        // expected for a missing file.
        return *relative ? m_dir.filePath(QString::fromLatin1(relative)) : QString();
    }

    // A plain 4x3 picture as BMP, which keeps colours exact. Its byte count is the same for every
    // colour, so tests can swap the contents of a file without changing its size.
    static QByteArray picture(QColor colour)
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    // Creates missing parent folders and replaces an existing file. A failed ASSERT here ends only
    // this helper and not the test that called it. The file is closed on return, so a caller can
    // set its time afterwards without a late write changing it again.
    void write(const char *relative, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(relative));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
};

struct LookupCase {
    const char *name;
    const char *asked;
    // In the spelling on disk, which is what the lookup has to return.
    const char *found; // relative to the temporary folder; "" when missing
};

// Takes the parameter from WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class AssetLookup : public AssetLocatorTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(AssetLookup, MatchesEveryPartWithoutRegardToCase)
{
    EXPECT_EQ(locator().find(QString::fromLatin1(GetParam().asked)), inTemporaryFolder(GetParam().found));
}

// Empty parts and "." are dropped, but ".." is refused: "bitmap/../open1.wav" would lead to a file
// that exists, and still nothing is found. A name that leads to a folder counts as missing too.
// open1.wav is in both roots and comes from the first, close1.wav only from the second.
INSTANTIATE_TEST_SUITE_P(
    Names, AssetLookup,
    testing::Values(LookupCase{"ExactSpelling", "bitmap/Palletbase1.bmp", "first/bitmap/Palletbase1.bmp"},
                    LookupCase{"LowerCase", "bitmap/palletbase1.bmp", "first/bitmap/Palletbase1.bmp"},
                    LookupCase{"UpperCaseFolders", "BITMAP/TOOLBAR/tb_open.PNG", "first/bitmap/toolbar/TB_Open.png"},
                    LookupCase{"BackslashSeparators", "bitmap\\toolbar\\tb_open.png", "first/bitmap/toolbar/TB_Open.png"},
                    LookupCase{"FolderOtherCase", "sound/SE_PALLET.wav", "first/Sound/se_Pallet.wav"},
                    LookupCase{"FirstRootWins", "OPEN1.wav", "first/open1.wav"},
                    LookupCase{"SecondRootFallsIn", "Close1.WAV", "second/close1.wav"},
                    LookupCase{"ExactBeatsOtherCase", "bitmap/SAME.bmp", "first/bitmap/SAME.bmp"},
                    LookupCase{"DotPartsIgnored", "./bitmap//Palletbase1.bmp", "first/bitmap/Palletbase1.bmp"},
                    LookupCase{"Missing", "bitmap/nvspace2.bmp", ""},
                    LookupCase{"MissingFolder", "nothing/open1.wav", ""},
                    LookupCase{"FolderIsNoFile", "bitmap", ""},
                    LookupCase{"ClimbsOut", "bitmap/../open1.wav", ""},
                    LookupCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

class FolderLookup : public AssetLocatorTest, public testing::WithParamInterface<LookupCase> {};

// The counterpart of the file lookup with the same table layout: here a file's name finds nothing.
TEST_P(FolderLookup, FindsFoldersOnlyFromTheFirstRootThatHasThem)
{
    EXPECT_EQ(locator().findFolder(QString::fromLatin1(GetParam().asked)), inTemporaryFolder(GetParam().found));
}

// "bitmap/.." would lead back to the first root and "" to the root itself; both must give an empty
// result.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderLookup,
    testing::Values(LookupCase{"OtherCase", "SOUND", "first/Sound"},
                    LookupCase{"Nested", "Bitmap/TOOLBAR", "first/bitmap/toolbar"},
                    LookupCase{"FileIsNoFolder", "open1.wav", ""},
                    LookupCase{"Missing", "wizard", ""},
                    LookupCase{"ClimbsOut", "bitmap/..", ""},
                    LookupCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

TEST_F(AssetLocatorTest, TheSoundFolderIsTheFirstRootsSoundFolder)
{
    EXPECT_EQ(locator().soundFolder(), root("first") + QStringLiteral("/Sound"));
    // The second root has its .wav files at the top and no folder for them, so the answer is empty
    // and not the root.
    EXPECT_EQ(AssetLocator({root("second")}).soundFolder(), QString()) << "sounds at the top are no sound folder";
}

TEST_F(AssetLocatorTest, AbsolutePathsAreMatchedTheSameWay)
{
    EXPECT_EQ(locator().find(root("first") + QStringLiteral("/SOUND/SE_PALLET.WAV")), root("first") + QStringLiteral("/Sound/se_Pallet.wav"));
    // With no roots at all the file is still found, so an absolute path doesn't depend on them.
    EXPECT_EQ(AssetLocator(QStringList()).find(root("second") + QStringLiteral("/CLOSE1.wav")), root("second") + QStringLiteral("/close1.wav"));
}

TEST_F(AssetLocatorTest, FoundPictureIsTheFilesPicture)
{
    // Declared before the first lookup so that a message from any of them would be caught.
    MessageCapture log;
    const QImage image = locator().image(QStringLiteral("BITMAP/palletbase1.BMP"));
    EXPECT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::red));
    // A file named for another format is read as what it holds.
    EXPECT_EQ(QColor(locator().image(QStringLiteral("bitmap/toolbar/TB_Open.png")).pixel(0, 0)), QColor(Qt::green));
    EXPECT_TRUE(log.inCategory(kCategory).isEmpty());
}

// A picture is read from its file once; a file changed since is read again.
TEST_F(AssetLocatorTest, APictureIsReadOnceUntilItsFileChanges)
{
    const QString path = root("first/bitmap/Palletbase1.bmp");
    // Noted before the file is overwritten, so that the old time can be put back.
    const QDateTime written = QFileInfo(path).lastModified();
    // This first read is what the later steps expect to be remembered.
    EXPECT_EQ(QColor(locator().image(QStringLiteral("bitmap/Palletbase1.bmp")).pixel(0, 0)), QColor(Qt::red));

    // Other bytes of the same size and time: the picture read before.
    write("first/bitmap/Palletbase1.bmp", picture(QColor(Qt::blue)));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Setting the time needs an open file, and ReadWrite opens it without emptying it. The
        // inner block closes the file before the picture is asked for again.
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Still red although the file now holds blue, so the bytes were not read a second time.
    EXPECT_EQ(QColor(locator().image(QStringLiteral("bitmap/Palletbase1.bmp")).pixel(0, 0)), QColor(Qt::red));

    // Changed: read anew.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The blue bytes have been there since the first rewrite; only the time differs now. Five
        // seconds is more than the coarse time stamps of some file systems would swallow.
        ASSERT_TRUE(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(QColor(locator().image(QStringLiteral("bitmap/Palletbase1.bmp")).pixel(0, 0)), QColor(Qt::blue));
}

// The pictures of the folders read ahead are the pictures found afterwards,
// a folder no root has is passed over, and once the reading is over only the
// pictures something holds are kept.
TEST_F(AssetLocatorTest, PicturesReadAheadAreFoundReadUntilTheReadingEnds)
{
    write("first/ahead/one.bmp", picture(QColor(Qt::red)));
    write("first/ahead/Two.BMP", picture(QColor(Qt::green)));
    write("first/later/three.bmp", picture(QColor(Qt::yellow)));
    const auto colourOf = [this](const char *name) {
        return QColor(locator().image(QString::fromLatin1(name)).pixel(0, 0));
    };
    // Declared outside the block so that it still holds its picture after the reading has ended.
    QImage held;
    {
        sora::PicturesReadAhead reading(locator(), {QStringLiteral("no such folder"), QStringLiteral("ahead"),
                                                    QStringLiteral("later")});
        // Without the wait the files could be overwritten while they are still being read, and
        // blue pictures might be picked up.
        reading.wait();
        // Other bytes of the same size and time: the pictures read ahead.
        for (const char *name : {"first/ahead/one.bmp", "first/ahead/Two.BMP", "first/later/three.bmp"}) {
            const QString path = root(name);
            const QDateTime written = QFileInfo(path).lastModified();
            write(name, picture(QColor(Qt::blue)));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(colourOf("ahead/Two.BMP"), QColor(Qt::green));
        EXPECT_EQ(colourOf("later/three.bmp"), QColor(Qt::yellow));
        // QImage copies share their data, so this copy counts as a holder of the picture. The
        // temporaries inside colourOf are gone as soon as it returns and hold nothing.
        held = locator().image(QStringLiteral("ahead/one.bmp"));
        EXPECT_EQ(QColor(held.pixel(0, 0)), QColor(Qt::red));
    }
    // The held picture is still the one read ahead. Two.BMP had no holder left, so it is read from
    // disk again and shows the blue written meanwhile.
    EXPECT_EQ(colourOf("ahead/one.bmp"), QColor(Qt::red));
    EXPECT_EQ(colourOf("ahead/Two.BMP"), QColor(Qt::blue));
    { const sora::PicturesReadAhead nothing(locator(), {QStringLiteral("no such folder")}); }
}

TEST_F(AssetLocatorTest, MissingPictureGivesGreyCrossAndOneLogLine)
{
    MessageCapture log;
    const AssetLocator assets = locator();
    const QImage first = assets.image(QStringLiteral("bitmap/nvspace2.bmp"), QSize(20, 10));
    const QImage again = assets.image(QStringLiteral("bitmap/nvspace2.bmp"), QSize(20, 10));

    EXPECT_EQ(first.size(), QSize(20, 10));
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, AssetLocator::placeholderImage(QSize(20, 10)));
    // On 20x10 pixels the two diagonals pass row 2 near x = 4 and x = 15, so (10, 2) lies clear of
    // both the cross and the frame.
    EXPECT_EQ(QColor(first.pixel(10, 2)), QColor(160, 160, 160)) << "grey ground";
    EXPECT_EQ(QColor(first.pixel(0, 0)), QColor(64, 64, 64)) << "frame";
    EXPECT_EQ(QColor(first.pixel(19, 9)), QColor(64, 64, 64)) << "cross ends in the corner";

    const auto lines = log.inCategory(kCategory);
    // ASSERT, because the checks below read the first line and would go out of bounds on an empty
    // list.
    ASSERT_EQ(lines.size(), 1) << "one line however often it is asked for";
    EXPECT_EQ(lines[0].type, QtWarningMsg);
    EXPECT_TRUE(lines[0].text.contains(QStringLiteral("\"bitmap/nvspace2.bmp\""))) << lines[0].text.toStdString();
}

TEST_F(AssetLocatorTest, UnreadablePictureCountsAsMissing)
{
    MessageCapture log;
    const QImage image = locator().image(QStringLiteral("bitmap/broken.bmp"));
    EXPECT_EQ(image, AssetLocator::placeholderImage(QSize(32, 32)));
    EXPECT_EQ(log.inCategory(kCategory).size(), 1);
}

TEST_F(AssetLocatorTest, MissingIconAndCursorHaveStandIns)
{
    MessageCapture log;
    const AssetLocator assets = locator();
    EXPECT_FALSE(assets.icon(QStringLiteral("bitmap/zelv2004.ico")).isNull());
    EXPECT_EQ(assets.cursor(QStringLiteral("bitmap/select2.cur")).shape(), Qt::ArrowCursor);
    // One line for each of the two names.
    EXPECT_EQ(log.inCategory(kCategory).size(), 2);
}

TEST_F(AssetLocatorTest, MissingSoundIsSilenceAndOneLogLine)
{
    MessageCapture log;
    const AssetLocator assets = locator();
    EXPECT_EQ(assets.soundPath(QStringLiteral("close2.wav")), QString());
    EXPECT_EQ(assets.soundPath(QStringLiteral("close2.wav")), QString());
    // A sound that exists is found whatever its case and adds nothing to the log, so the count
    // below comes from the missing name alone, asked for twice.
    EXPECT_EQ(assets.soundPath(QStringLiteral("CLOSE1.wav")), root("second") + QStringLiteral("/close1.wav"));
    EXPECT_EQ(log.inCategory(kCategory).size(), 1);
}

TEST_F(AssetLocatorTest, ShareDirOverrideIsSearchedFirst)
{
    qputenv("SORABERUTA_SHARE_DIR", root("second").toUtf8());
    const QStringList roots = AssetLocator::defaultRoots();
    // Unset before the first check, because a failing ASSERT leaves the test at once and the
    // variable would stay set for the tests that follow.
    qunsetenv("SORABERUTA_SHARE_DIR");
    // Guards the two index reads below; further roots may follow them.
    ASSERT_GE(roots.size(), 2);
    EXPECT_EQ(roots[0], root("second"));
    // cleanPath folds the "..", so a program in /opt/x/bin gets /opt/x/share/soraberuta.
    EXPECT_EQ(roots[1], QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/soraberuta")));
    EXPECT_EQ(AssetLocator(roots).find(QStringLiteral("close1.wav")), root("second") + QStringLiteral("/close1.wav"));
}

} // namespace
