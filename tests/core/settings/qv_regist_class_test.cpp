// The settings object: folder and name properties with their two roots and
// caches, the custom walk row and the seeding of the library folder lists.

#include "settings_fixture.h"

#include "core/settings/qv_regist_class.h"
#include "utf8_text.h"

#include <ostream>
#include <string>

using sora::QvRegistClass;

namespace {

using RegistFolders = SettingsTest;

// The tests fill the machine settings file and the user's store as needed, then compare what a
// QvRegistClass answers or leaves in the store. The folder tests settle which of the two roots
// answers, how the text is tidied and which answers are kept for later calls. The walk row tests
// follow four numbers to the store and back, and the list tests cover the seeding of the user's
// library folders from the machine's. Filling mostly comes before the first query, because a
// folder once read is kept.
TEST_F(RegistFolders, UserValueServesWhenTheMachineHasNone)
{
    setUserString("Directories", "InstallDir", S("/opt/sora"));
    QvRegistClass regist;
    EXPECT_EQ(regist.InstallDir(), S("/opt/sora/"));
}

TEST_F(RegistFolders, MachineValueWinsOverTheUsers)
{
    setUserString("Directories", "ProgramDir", S("/home/me/sora/"));
    writeMachine("[Directories]\nProgramDir=s:/usr/share/sora/\n");
    QvRegistClass regist;
    EXPECT_EQ(regist.ProgramDir(), S("/usr/share/sora/"));
}

// Two escaped blanks count as no value, so the search goes on to the user's store.
TEST_F(RegistFolders, BlankMachineValueLetsTheUsersThrough)
{
    setUserString("UserInfo", "Name", S("山田"));
    writeMachine("[UserInfo]\nName=s:\\s\\s\n");
    QvRegistClass regist;
    EXPECT_EQ(regist.UserName(), S("山田"));
}

TEST_F(RegistFolders, BlanksAroundAFolderAreRemoved)
{
    writeMachine("[Directories]\nProgramDir=s:\\s\\s/usr/lib/sora\\s\n");
    QvRegistClass regist;
    EXPECT_EQ(regist.ProgramDir(), S("/usr/lib/sora/"));
}

// The missing folder is remembered as "/", so a caller cannot test for an empty answer, and a
// value stored later is not seen.
TEST_F(RegistFolders, MissingFolderIsSlashForTheWholeRun)
{
    QvRegistClass regist;
    EXPECT_EQ(regist.InstallDir(), S("/"));
    setUserString("Directories", "InstallDir", S("/opt/later"));
    EXPECT_EQ(regist.InstallDir(), S("/")) << "a folder read once stays fixed for the run";
}

TEST_F(RegistFolders, FolderReadOnceStaysFixed)
{
    setUserString("Directories", "HelpDir", S("/doc/a"));
    QvRegistClass regist;
    EXPECT_EQ(regist.HelpDir(), S("/doc/a/"));
    setUserString("Directories", "HelpDir", S("/doc/b"));
    EXPECT_EQ(regist.HelpDir(), S("/doc/a/"));
}

// Unlike the install folder, a missing sample folder gives an empty text and is not remembered, so
// the value stored in between is found.
TEST_F(RegistFolders, MissingSampleDirStaysEmptyAndIsAskedAgain)
{
    QvRegistClass regist;
    EXPECT_EQ(regist.SampleDir(), QString());
    setUserString("Directories", "SampleDir", S("/samples"));
    EXPECT_EQ(regist.SampleDir(), S("/samples/"));
}

// With a machine settings folder /m, "." gives /m/, "bin/../share" gives /m/share/ and "sample/"
// gives /m/sample/ with a single closing slash.
TEST_F(RegistFolders, RelativeMachineFoldersCountFromTheMachineSettingsFolder)
{
    // One settings file serves the build tree and every install prefix.
    writeMachine("[Directories]\nInstallDir=s:.\nProgramDir=s:bin/../share\nSampleDir=s:sample/\nHelpDir=s:/usr/doc\n");
    QvRegistClass regist;
    const QString root = QDir::cleanPath(machineDir());
    EXPECT_EQ(regist.InstallDir(), root + S("/"));
    EXPECT_EQ(regist.ProgramDir(), root + S("/share/"));
    EXPECT_EQ(regist.SampleDir(), root + S("/sample/"));
    EXPECT_EQ(regist.HelpDir(), S("/usr/doc/")) << "an absolute folder stays as it is";
}

// Only the closing slash is added; no base folder is put in front, as it is for the machine's
// values.
TEST_F(RegistFolders, RelativeUserFolderIsLeftAsWritten)
{
    setUserString("Directories", "InstallDir", S("sora"));
    QvRegistClass regist;
    EXPECT_EQ(regist.InstallDir(), S("sora/"));
}

// For this value the user's store is no fallback, so a user's 9.99 must not pass for the installed
// version.
TEST_F(RegistFolders, CurrentVersionComesFromTheMachineOnly)
{
    setUserString("VersionInfo", "CurrentVersion", S("9.99"));
    QvRegistClass regist;
    EXPECT_EQ(regist.CurrentVersion(), QString());
}

TEST_F(RegistFolders, UserVersionIsWrittenAndKept)
{
    QvRegistClass regist;
    regist.setUserVersion(S("5.02"));
    EXPECT_EQ(regist.UserVersion(), S("5.02"));
    EXPECT_EQ(userString("VersionInfo", "Version"), S("5.02"));
}

TEST_F(RegistFolders, GraphicsSwitchesHaveTheirDefaultsUnwritten)
{
    QvRegistClass regist;
    EXPECT_EQ(regist.ForceRGBColor(), 0);
    EXPECT_EQ(regist.GraphicLibrary(), 2);
    EXPECT_EQ(userInt("Environment", "ForceRGBColor"), std::nullopt) << "reading writes nothing";
    // The new value 1 differs from both defaults, 2 and 0, so a setter without effect would be
    // noticed.
    regist.setGraphicLibrary(1);
    regist.setForceRGBColor(1);
    EXPECT_EQ(regist.GraphicLibrary(), 1);
    EXPECT_EQ(regist.ForceRGBColor(), 1);
}

// ---- the custom walk row

using RegistWalkRow = SettingsTest;

// The answer 1 reports a missing key. Four different marks also show that no output is zeroed or
// exchanged.
TEST_F(RegistWalkRow, MissingKeyLeavesTheOutputsAndAnswersOne)
{
    QvRegistClass regist;
    int eye = 11, direct = 12, sight = 13, rise = 14;
    EXPECT_EQ(regist.GetWlakParamCustom(eye, direct, sight, rise), 1);
    EXPECT_EQ(eye, 11);
    EXPECT_EQ(direct, 12);
    EXPECT_EQ(sight, 13);
    EXPECT_EQ(rise, 14);
}

TEST_F(RegistWalkRow, WrittenUnderTheStoredNamesAndReadBack)
{
    QvRegistClass regist;
    EXPECT_EQ(regist.SetWlakParamCustom(1600, 5, 3000, 250), 1) << "the key was missing before";
    // The odd spellings are the stored names and must stay, or values already stored are lost to
    // the reader. Of the arguments, eye goes to "Heiht", direct to "direct", sight to "Sihgt" and
    // rise to "threshold".
    EXPECT_EQ(userInt("WalkParam", "Heiht"), 1600);
    EXPECT_EQ(userInt("WalkParam", "Sihgt"), 3000);
    EXPECT_EQ(userInt("WalkParam", "direct"), 5);
    EXPECT_EQ(userInt("WalkParam", "threshold"), 250);

    int eye = 0, direct = 0, sight = 0, rise = 0;
    EXPECT_EQ(regist.GetWlakParamCustom(eye, direct, sight, rise), 0);
    EXPECT_EQ(eye, 1600);
    EXPECT_EQ(direct, 5);
    EXPECT_EQ(sight, 3000);
    EXPECT_EQ(rise, 250);
    EXPECT_EQ(regist.SetWlakParamCustom(1, 2, 3, 4), 0) << "the key exists now";
}

// ---- library folder lists

using RegistLibraryLists = SettingsTest;

TEST_F(RegistLibraryLists, FirstRunCopiesTheMachineLists)
{
    writeMachine("[Directories]\nPartsLibDir0=s:/lib/parts\nPartsLibDir1=s:/lib/parts2\n"
                 "TextureLibDir0=s:/lib/tex\nColorLibDir0=s:/lib/col\n");
    QvRegistClass regist;
    regist.InitPalettePath();
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), S("/lib/parts"));
    EXPECT_EQ(userString("Directories", "PartsLibDir1"), S("/lib/parts2"));
    EXPECT_EQ(userString("Directories", "PartsLibDir2"), std::nullopt);
    EXPECT_EQ(userString("Directories", "TextureLibDir0"), S("/lib/tex"));
    EXPECT_EQ(userString("Directories", "ColorLibDir0"), S("/lib/col"));
}

// A closing slash is copied as written and none is added: PARTS/ keeps its own and TEXTURE gets
// none, unlike the folder properties.
TEST_F(RegistLibraryLists, RelativeMachineEntriesAreCopiedAsFullPaths)
{
    writeMachine("[Directories]\nPartsLibDir0=s:PARTS/\nPartsLibDir1=s:/lib/parts2\nTextureLibDir0=s:TEXTURE\n");
    QvRegistClass regist;
    regist.InitPalettePath();
    const QString root = QDir::cleanPath(machineDir());
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), root + S("/PARTS/"));
    EXPECT_EQ(userString("Directories", "PartsLibDir1"), S("/lib/parts2"));
    EXPECT_EQ(userString("Directories", "TextureLibDir0"), root + S("/TEXTURE"));
}

TEST_F(RegistLibraryLists, UsersOwnListStands)
{
    writeMachine("[Directories]\nPartsLibDir0=s:/lib/parts\n");
    setUserString("Directories", "PartsLibDir0", S("/home/me/parts"));
    QvRegistClass regist;
    regist.InitPalettePathEach(S("PartsLibDir"));
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), S("/home/me/parts"));
}

// An entry at index 10 alone keeps the machine's list out, even with index 0 free, so the two
// lists are not merged. The check of the user's list must therefore reach past index 9, where the
// reading of the machine's stops.
TEST_F(RegistLibraryLists, OnlyIndexTenSetStillCountsAsTheUsersList)
{
    writeMachine("[Directories]\nPartsLibDir0=s:/lib/parts\n");
    setUserString("Directories", "PartsLibDir10", S("/home/me/ten"));
    QvRegistClass regist;
    regist.InitPalettePathEach(S("PartsLibDir"));
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), std::nullopt);
    EXPECT_EQ(userString("Directories", "PartsLibDir10"), S("/home/me/ten"));
}

// Empty entries do not make a list. The machine has nothing for index 3, so its absence afterwards
// shows a deletion and not an overwriting.
TEST_F(RegistLibraryLists, EmptyUserEntryIsDeletedAndReplacedByTheMachineList)
{
    writeMachine("[Directories]\nPartsLibDir0=s:/lib/parts\n");
    setUserString("Directories", "PartsLibDir0", QString());
    setUserString("Directories", "PartsLibDir3", QString());
    QvRegistClass regist;
    regist.InitPalettePathEach(S("PartsLibDir"));
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), S("/lib/parts"));
    EXPECT_EQ(userString("Directories", "PartsLibDir3"), std::nullopt);
}

// Entries move up to the next free index: 0, 2 and 9 become 0, 1 and 2. If /k at index 10 were
// read, it would turn up at index 3.
TEST_F(RegistLibraryLists, GapsInTheMachineListAreClosed)
{
    writeMachine("[Directories]\nPartsLibDir0=s:/a\nPartsLibDir2=s:/c\nPartsLibDir9=s:/j\nPartsLibDir10=s:/k\n");
    QvRegistClass regist;
    regist.InitPalettePathEach(S("PartsLibDir"));
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), S("/a"));
    EXPECT_EQ(userString("Directories", "PartsLibDir1"), S("/c"));
    EXPECT_EQ(userString("Directories", "PartsLibDir2"), S("/j"));
    EXPECT_EQ(userString("Directories", "PartsLibDir3"), std::nullopt)
        << "the machine-wide list is read at indexes 0 to 9 only";
}

} // namespace
