/*
 * Checks the helpers that take paths apart, shorten them for display, add or remove a closing
 * slash, and look up volume labels and the user's folders. The text functions run through tables
 * of rows, where input may use backslashes but results use "/". The lookups depend on the
 * environment, so their tests go through a fixture that notes each variable before its first
 * change and puts it back in TearDown(). Most of those tests point the home folder at a temporary
 * one, to keep the real one out of the result.
 */
#include "core/basics/path_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <optional>

namespace {

using sora::FileNamePart;
using sora::FolderPart;
using sora::ShortenPath;
using sora::SplitPath;

// ---------------------------------------------------------------- file name and folder

struct SplitRow {
    const char *name;
    const char *path;
    // The folder keeps its closing separator, and it is empty for a name alone. That is what lets
    // folder and name be joined again without adding anything.
    const char *folder;
    const char *fileName;
};

class SplitPathTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitPathTest, FolderAndFileName)
{
    const SplitRow &row = GetParam();
    const QString path = QString::fromUtf8(row.path);
    EXPECT_EQ(FolderPart(path), QString::fromUtf8(row.folder));
    EXPECT_EQ(FileNamePart(path), QString::fromUtf8(row.fileName));

    // Both outputs start with text of their own, so the rows with an empty folder or name fail if
    // SplitPath() leaves an output untouched.
    QString folder = QStringLiteral("stale"), fileName = QStringLiteral("stale");
    SplitPath(path, folder, fileName);
    EXPECT_EQ(folder, QString::fromUtf8(row.folder));
    EXPECT_EQ(fileName, QString::fromUtf8(row.fileName));
    // Folder and name make up the whole path again, with "/" separators.
    EXPECT_EQ(folder + fileName, sora::NormalizeSeparators(path));
}

// The cut comes after the last separator of either kind: "C:\data/plans\ie.qrm" gives
// "C:/data/plans/" and "ie.qrm". A path that ends with a separator has no file name.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitPathTest,
    ::testing::Values(
        SplitRow{"AbsolutePath", "/home/user/plans/house.qrm", "/home/user/plans/", "house.qrm"},
        SplitRow{"StoredBackslashPath", "C:\\a\\b.txt", "C:/a/", "b.txt"},
        SplitRow{"MixedSeparators", "C:\\data/plans\\ie.qrm", "C:/data/plans/", "ie.qrm"},
        SplitRow{"NameAlone", "b.txt", "", "b.txt"},
        SplitRow{"EndsWithSeparator", "/home/user/", "/home/user/", ""},
        SplitRow{"EndsWithBackslash", "C:\\a\\", "C:/a/", ""},
        SplitRow{"RootOnly", "/", "/", ""},
        SplitRow{"FileInRoot", "/b", "/", "b"},
        SplitRow{"Empty", "", "", ""},
        SplitRow{"JapaneseNames", "/home/ユーザー/間取り.qrm", "/home/ユーザー/", "間取り.qrm"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- shortening

struct ShortenRow {
    const char *name;
    const char *path;
    // A path must be shorter than this to stay whole. At 37 the path of 36 characters is
    // unchanged, at 36 it already loses "home". A path that is not shortened still gets its
    // separators turned into "/".
    int maxLength;
    // The rows agree with this reckoning: root and dots, then the last maxLength - 5 characters,
    // cut back to their first separator. At 20 the last 15 of the long path are "plans/house.qrm",
    // which leaves "/house.qrm" and gives "/.../house.qrm". Without a separator in the tail it is
    // kept as it is: at 12 the last 7 give "/...ame.qrm".
    const char *expected;
};

class ShortenPathTest : public ::testing::TestWithParam<ShortenRow> {};

TEST_P(ShortenPathTest, Shortens)
{
    const ShortenRow &row = GetParam();
    const QString result = ShortenPath(QString::fromUtf8(row.path), row.maxLength);
    EXPECT_EQ(result, QString::fromUtf8(row.expected));
    // Root and dots are kept however small the limit is, so there is no length to hold to below 6:
    // a limit of 0 still gives "/...", four characters.
    if (row.maxLength >= 6) {
        EXPECT_LE(result.size(), row.maxLength + 1);
    }
}

// "/home/user/Documents/plans/house.qrm" has 36 characters.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShortenPathTest,
    ::testing::Values(
        ShortenRow{"ShorterThanLimitUnchanged", "/home/user/Documents/plans/house.qrm", 37,
                   "/home/user/Documents/plans/house.qrm"},
        ShortenRow{"EqualToLimitStillShortened", "/home/user/Documents/plans/house.qrm", 36,
                   "/.../user/Documents/plans/house.qrm"},
        ShortenRow{"KeepsWholeFolderNames", "/home/user/Documents/plans/house.qrm", 30,
                   "/.../plans/house.qrm"},
        ShortenRow{"KeepsFileName", "/home/user/Documents/plans/house.qrm", 20,
                   "/.../house.qrm"},
        ShortenRow{"DriveRootKept", "C:\\Data\\Project\\house.qrm", 20, "C:/.../house.qrm"},
        ShortenRow{"TwentyCharactersAtTwenty", "C:\\abc\\defgh\\ijk.qrm", 20,
                   "C:/.../defgh/ijk.qrm"},
        ShortenRow{"TwentyCharactersAtThirty", "C:\\abc\\defgh\\ijk.qrm", 30,
                   "C:/abc/defgh/ijk.qrm"},
        ShortenRow{"NoSeparatorInTailKeepsTail", "/averyveryverylongfilename.qrm", 12,
                   "/...ame.qrm"},
        ShortenRow{"LimitSixKeepsLastCharacter", "/home/user/house.qrm", 6, "/...m"},
        ShortenRow{"LimitBelowSixRootOnly", "C:\\Data\\house.qrm", 5, "C:/..."},
        ShortenRow{"ZeroLimit", "/home/user/house.qrm", 0, "/..."},
        ShortenRow{"NegativeLimit", "/home/user/house.qrm", -4, "/..."},
        ShortenRow{"RelativePathHasNoRoot", "plans/2004/house.qrm", 16, ".../house.qrm"},
        ShortenRow{"EmptyPathUnchanged", "", 10, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- volumes and folders

TEST(TrailingSlash, IsAddedOnceAndTakenOffDownToTheRoot)
{
    // Adding a slash looks at the end alone and does not tidy: "/lib/PARTS//" stays as it is.
    // Removing takes off all closing slashes but stops at the root, so "//" becomes "/". An empty
    // path stays empty both ways and does not turn into the root.
    const struct {
        const char *path, *with, *without;
    } cases[] = {
        {"/lib/PARTS", "/lib/PARTS/", "/lib/PARTS"}, {"/lib/PARTS/", "/lib/PARTS/", "/lib/PARTS"},
        {"/lib/PARTS//", "/lib/PARTS//", "/lib/PARTS"}, {"/", "/", "/"},
        {"//", "//", "/"}, {"", "", ""},
        {"部品", "部品/", "部品"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sora::WithTrailingSlash(QString::fromUtf8(c.path)), QString::fromUtf8(c.with)) << c.path;
        EXPECT_EQ(sora::WithoutTrailingSlash(QString::fromUtf8(c.path)), QString::fromUtf8(c.without)) << c.path;
    }
}

TEST(VolumeLabelTest, UnreadableVolumeGivesTheFallback)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This folder is never created, so there is no volume to read a label from.
    const QString missing = dir.path() + QStringLiteral("/no/such/folder");
    EXPECT_EQ(sora::VolumeLabel(missing, QStringLiteral("ローカルディスク")),
              QStringLiteral("ローカルディスク"));
}

TEST(VolumeLabelTest, MountedVolumeGivesItsLabelNotTheFallback)
{
    // The root volume exists; its label may be empty, but it is never the
    // fallback text.
    EXPECT_NE(sora::VolumeLabel(QStringLiteral("/"), QStringLiteral("\x01fallback")),
              QStringLiteral("\x01fallback"));
}

/// Sets environment variables for one test and restores them afterwards.
class EnvironmentFixture : public ::testing::Test {
protected:
    void setEnv(const char *name, const QByteArray &value)
    {
        // The first call for a name wins. A test may set a variable several times, and TearDown()
        // still finds the value from before the test; nullopt records that there was none.
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name)
                                     ? std::optional<QByteArray>(qgetenv(name))
                                     : std::nullopt);
        qputenv(name, value);
    }
    void unsetEnv(const char *name)
    {
        // Going through setEnv() records the old value before the variable is removed. The empty
        // value it sets lasts until the next line.
        setEnv(name, QByteArray());
        qunsetenv(name);
    }
    void TearDown() override
    {
        // A variable that was unset is removed again and not left empty, because the two are
        // different states for code that asks whether it is set.
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

    QTemporaryDir m_dir;

private:
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};

using SpecialFolderTest = EnvironmentFixture;

TEST_F(SpecialFolderTest, DocumentsFolderFollowsTheDesktopsUserDirs)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString home = m_dir.path() + QStringLiteral("/home");
    const QString config = m_dir.path() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/書類")));
    ASSERT_TRUE(QDir().mkpath(config));
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The escaped bytes are the UTF-8 form of 書類, the folder made above, and $HOME has to be
    // replaced by the home folder set below.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/\xE6\x9B\xB8\xE9\xA1\x9E\"\n");
    // Closing writes the buffered line out, so that the lookup finds it in the file.
    dirs.close();
    setEnv("HOME", home.toUtf8());
    setEnv("XDG_CONFIG_HOME", config.toUtf8());

    EXPECT_EQ(sora::SpecialFolderPath(sora::SpecialFolderDocuments), home + QStringLiteral("/書類"));
    EXPECT_EQ(sora::SpecialFolderPath(sora::SpecialFolderHome), home);
}

TEST_F(SpecialFolderTest, MissingDocumentsFolderGivesTheHomeFolder)
{
    // Without it the file dialogs would open in the folder the program was
    // started from.
    ASSERT_TRUE(m_dir.isValid());
    const QString home = m_dir.path() + QStringLiteral("/home");
    const QString config = m_dir.path() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(config)); // no user-dirs.dirs: the desktop's default Documents
    setEnv("HOME", home.toUtf8());
    setEnv("XDG_CONFIG_HOME", config.toUtf8());

    EXPECT_EQ(sora::SpecialFolderPath(sora::SpecialFolderDocuments), home);

    // The same lookup must now answer differently within one process, so a result kept from the
    // first call would fail here.
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    EXPECT_EQ(sora::SpecialFolderPath(sora::SpecialFolderDocuments), home + QStringLiteral("/Documents"));
}

TEST_F(SpecialFolderTest, UnknownIdsGiveAnEmptyPath)
{
    // An id without a folder gives an empty path, unlike a missing documents folder, which falls
    // back to the home folder.
    for (int id : {-1, 1, 2, 3, 999}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(sora::SpecialFolderPath(id).isEmpty());
    }
}

using ProgramStateFolderTest = EnvironmentFixture;

TEST_F(ProgramStateFolderTest, UsesXdgStateHome)
{
    setEnv("XDG_STATE_HOME", "/var/tmp/state-home");
    EXPECT_EQ(sora::ProgramStateFolder(), QStringLiteral("/var/tmp/state-home/soraberuta"));
}

TEST_F(ProgramStateFolderTest, FallsBackToLocalStateBelowHome)
{
    ASSERT_TRUE(m_dir.isValid());
    setEnv("HOME", m_dir.path().toUtf8());
    // An empty value and a relative one are both passed over, in line with the XDG rule that such
    // paths must be absolute. The unset variable is checked separately after the loop.
    for (const char *value : {"", "relative/state"}) {
        SCOPED_TRACE(value);
        setEnv("XDG_STATE_HOME", value);
        EXPECT_EQ(sora::ProgramStateFolder(), m_dir.path() + QStringLiteral("/.local/state/soraberuta"));
    }
    unsetEnv("XDG_STATE_HOME");
    EXPECT_EQ(sora::ProgramStateFolder(), m_dir.path() + QStringLiteral("/.local/state/soraberuta"));
}

} // namespace
