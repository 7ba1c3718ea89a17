// The library folder and file lists over folders made by the tests: tab
// captions from "tabname.txt", sub-folder and file order, patterns and the
// failures that must leave the lists as they were.
#include "library/library_folder_lists.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <mutex>

using sora::LibraryFolderLists;

namespace {

// Builds a small library below a temporary folder, which QTemporaryDir deletes together with this
// object. It must therefore live as long as the lists read from it.
class Folders {
public:
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    Folders() { EXPECT_TRUE(m_root.isValid()); }
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_root.path() : m_root.filePath(relative);
    }
    // Creates parent folders as needed and accepts one that already exists, so "lib/Chairs/sub"
    // makes all three levels.
    QString folder(const QString &relative) const
    {
        EXPECT_TRUE(QDir().mkpath(path(relative)));
        return path(relative);
    }
    // The parent folder must have been made first, since opening a file creates none. A failed
    // ASSERT leaves only this helper, not the calling test.
    void file(const QString &relative, const QByteArray &bytes = {}) const
    {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir m_root;
};

// Shift_JIS is not among the encodings QStringConverter lists in its enum, so it is looked up by
// name.
QByteArray shiftJis(const QString &text)
{
    QStringEncoder encoder("Shift_JIS");
    return encoder(text);
}

/// Collects the warnings of the library's log category while alive.
class LibraryWarnings {
public:
    // The lines are shared by all instances and emptied here, so a test sees its own warnings only
    // and two collectors must not be alive together.
    LibraryWarnings()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LibraryWarnings::handler);
    }
    // Puts the former handler back, so that later tests log as before.
    ~LibraryWarnings() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }

private:
    // Static because qInstallMessageHandler() takes a plain function pointer; the collected lines
    // have to be static for the same reason. Messages of other types or categories are dropped
    // while this handler is installed.
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && QByteArray(context.category) == "sora.library")
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

struct CaptionRow {
    const char *name;
    const char *captionFile; ///< name of the caption file, nullptr for none
    // Raw bytes and not text, so that a row also fixes the encoding of the file.
    QByteArray bytes;
    QString expected;
    bool logged; ///< a caption file that gives no caption is logged
};

void PrintTo(const CaptionRow &row, std::ostream *os) { *os << row.name; }

class TabCaptionRule : public ::testing::TestWithParam<CaptionRow> {};

// The library has the single sub-folder "02_Chairs", whose name is the caption whenever the
// caption file yields none.
TEST_P(TabCaptionRule, GivesTheTabItsCaption)
{
    const CaptionRow &row = GetParam();
    Folders folders;
    folders.folder(QStringLiteral("lib/02_Chairs"));
    if (row.captionFile)
        folders.file(QStringLiteral("lib/02_Chairs/") + QString::fromUtf8(row.captionFile), row.bytes);

    // Has to exist before SetPalettePath(), which is where the caption file is read and a warning
    // may be logged.
    LibraryWarnings warnings;
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    ASSERT_EQ(lists.GetPalDirCount(), 1);
    EXPECT_EQ(lists.TabNameList(), QStringList{row.expected});
    EXPECT_EQ(warnings.lines().size(), row.logged ? 1 : 0) << warnings.lines().join(QLatin1Char('\n')).toStdString();
}

// The caption is the first field of the first line that is not blank, without the blanks around
// it: "\r\n  \r\n   Chairs   ,x" gives "Chairs". Quotes keep a comma inside the field. A first
// field that is empty, as in ",Chairs", is not replaced by the second; the folder name is used and
// a warning logged. A folder without a caption file falls back silently.
INSTANTIATE_TEST_SUITE_P(
    Rows, TabCaptionRule,
    ::testing::Values(
        CaptionRow{"NoCaptionFile", nullptr, {}, QStringLiteral("02_Chairs"), false},
        CaptionRow{"FirstFieldToComma", "tabname.txt", "Chairs, wooden\r\nsecond line\r\n", QStringLiteral("Chairs"), false},
        CaptionRow{"QuotedFieldKeepsComma", "tabname.txt", "\"Chairs, wooden\",x\r\n", QStringLiteral("Chairs, wooden"), false},
        CaptionRow{"BlanksAndBlankLinesSkipped", "tabname.txt", "\r\n  \r\n   Chairs   ,x", QStringLiteral("Chairs"), false},
        CaptionRow{"LineEndEndsField", "tabname.txt", "Chairs\nTables,x", QStringLiteral("Chairs"), false},
        CaptionRow{"Utf8", "tabname.txt", QStringLiteral("椅子,いす").toUtf8(), QStringLiteral("椅子"), false},
        CaptionRow{"Utf8WithByteOrderMark", "tabname.txt", QByteArray("\xEF\xBB\xBF") + QStringLiteral("椅子").toUtf8(),
                   QStringLiteral("椅子"), false},
        CaptionRow{"ShiftJis", "tabname.txt", shiftJis(QStringLiteral("木製の椅子,2")), QStringLiteral("木製の椅子"), false},
        CaptionRow{"CaptionFileInOtherCase", "TabName.TXT", "Chairs", QStringLiteral("Chairs"), false},
        CaptionRow{"EmptyFileFallsBackToFolderName", "tabname.txt", {}, QStringLiteral("02_Chairs"), true},
        CaptionRow{"BlankFileFallsBackToFolderName", "tabname.txt", " \r\n\r\n", QStringLiteral("02_Chairs"), true},
        CaptionRow{"EmptyFieldFallsBackToFolderName", "tabname.txt", ",Chairs", QStringLiteral("02_Chairs"), true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LibraryFolderLists, FolderNamedLikeTheCaptionFileIsNoCaption)
{
    Folders folders;
    // Makes a folder, not a file, with the name of the caption file.
    folders.folder(QStringLiteral("lib/Tables/tabname.txt"));
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    EXPECT_EQ(lists.TabNameList(), QStringList{QStringLiteral("Tables")});
}

// One bad caption file must not cost the library its other tabs.
TEST(LibraryFolderLists, BrokenCaptionFileCostsOnlyItsOwnCaption)
{
    Folders folders;
    folders.folder(QStringLiteral("lib/01_Sofas"));
    folders.folder(QStringLiteral("lib/02_Chairs"));
    folders.folder(QStringLiteral("lib/03_Tables"));
    folders.file(QStringLiteral("lib/01_Sofas/tabname.txt"), "Sofas");
    // Empty, so it gives no caption. It stands between two good ones to show that the tabs after
    // it are still read and that each caption stays at its own folder's position.
    folders.file(QStringLiteral("lib/02_Chairs/tabname.txt"));
    folders.file(QStringLiteral("lib/03_Tables/tabname.txt"), shiftJis(QStringLiteral("テーブル")));

    LibraryWarnings warnings;
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    EXPECT_EQ(lists.GetPalDirCount(), 3);
    EXPECT_EQ(lists.TabNameList(),
              (QStringList{QStringLiteral("Sofas"), QStringLiteral("02_Chairs"), QStringLiteral("テーブル")}));
    ASSERT_EQ(warnings.lines().size(), 1);
    // The warning names the full path, which is how the broken file can be found among many tabs.
    EXPECT_TRUE(warnings.lines().first().contains(folders.path(QStringLiteral("lib/02_Chairs/tabname.txt"))));
}

TEST(LibraryFolderLists, SubFoldersInNameOrderWithoutCaseOrHiddenOnes)
{
    Folders folders;
    // Created out of order and in mixed case. Sorting by character code would give A, C, a2, b;
    // the expected order ignores case and gives A, a2, b, C.
    for (const char *name : {"b", "A", "C", ".hidden", "a2", "家具"})
        folders.folder(QStringLiteral("lib/") + QString::fromUtf8(name));
    // A plain file next to the folders must not become a tab.
    folders.file(QStringLiteral("lib/a.txt"));
    const QString lib = folders.path(QStringLiteral("lib"));

    // With or without the final slash the resulting paths are the same, with one slash before the
    // folder name.
    for (const QString &given : {lib, lib + QLatin1Char('/')}) {
        LibraryFolderLists lists;
        ASSERT_TRUE(lists.SetPalettePath(given));
        EXPECT_EQ(lists.PalDir(), (QStringList{lib + QStringLiteral("/A"), lib + QStringLiteral("/a2"), lib + QStringLiteral("/b"),
                                               lib + QStringLiteral("/C"), lib + QStringLiteral("/家具")}))
            << given.toStdString();
        EXPECT_EQ(lists.TabNameList(),
                  (QStringList{QStringLiteral("A"), QStringLiteral("a2"), QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("家具")}));
    }
}

// A folder that lists nothing is still a successful listing: the call returns true and the flag is
// set. The caption file directly in the library belongs to no tab.
TEST(LibraryFolderLists, LibraryWithoutSubFoldersHasNoTabs)
{
    Folders folders;
    folders.folder(QStringLiteral("lib"));
    folders.file(QStringLiteral("lib/tabname.txt"), "Library");
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    EXPECT_TRUE(lists.ListsValid());
    EXPECT_EQ(lists.GetPalDirCount(), 0);
}

// The bare name "tabname.txt" in place of a path is a case of its own. Unlike a folder that cannot
// be listed, it does change the state.
TEST(LibraryFolderLists, CaptionFileTextStandsForNoFolder)
{
    Folders folders;
    folders.folder(QStringLiteral("lib/Chairs"));
    folders.file(QStringLiteral("lib/Chairs/a.bmp"));
    LibraryFolderLists lists;
    // Fills the file list first, so that the clearing checked at the end has something to clear.
    ASSERT_TRUE(lists.SetPaletteFile2(folders.path(QStringLiteral("lib/Chairs/")), QStringLiteral("*.bmp")));
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    ASSERT_EQ(lists.GetPalDirCount(), 1);

    // Returns true although the lists become invalid, so the return value alone does not tell
    // whether the folder list may be used. The count drops to 0 while PalDir() keeps its entry.
    EXPECT_TRUE(lists.SetPalettePath(QStringLiteral("tabname.txt")));
    EXPECT_FALSE(lists.ListsValid());
    EXPECT_EQ(lists.GetPalDirCount(), 0);
    EXPECT_EQ(lists.PalDir().size(), 1); // kept, only not counted

    // The same text given to the file listing returns false and empties the file list.
    EXPECT_FALSE(lists.SetPaletteFile2(QStringLiteral("tabname.txt"), QStringLiteral("*.bmp")));
    EXPECT_TRUE(lists.PalFile().isEmpty());
    EXPECT_FALSE(lists.ListsValid());
}

// A folder that cannot be listed leaves every list and the flag as the last
// successful listing made them.
TEST(LibraryFolderLists, MissingFolderChangesNothing)
{
    Folders folders;
    folders.folder(QStringLiteral("lib/Chairs/sub"));
    folders.file(QStringLiteral("lib/Chairs/tabname.txt"), "Chairs");
    folders.file(QStringLiteral("lib/Chairs/a.bmp"));
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    ASSERT_TRUE(lists.SetPaletteFile2(folders.path(QStringLiteral("lib/Chairs/")), QStringLiteral("*.bmp")));
    // Copies of the state after two good listings. The loop compares against them after every
    // failed call.
    const QStringList palDir = lists.PalDir();
    const QStringList captions = lists.TabNameList();
    const QStringList files = lists.PalFile();

    const QString missing = folders.path(QStringLiteral("nowhere/"));
    const QString aFile = folders.path(QStringLiteral("lib/Chairs/a.bmp"));
    // A folder that does not exist, a path that is a file, and no path at all; each goes through
    // all three setters.
    for (const QString &bad : {missing, aFile, QString()}) {
        EXPECT_FALSE(lists.SetPalettePath(bad)) << bad.toStdString();
        EXPECT_FALSE(lists.SetPaletteFile2(bad, QStringLiteral("*.bmp"))) << bad.toStdString();
        EXPECT_FALSE(lists.SetPaletteFile(bad, QStringLiteral("*.bmp"))) << bad.toStdString();
        EXPECT_TRUE(lists.ListsValid());
        EXPECT_EQ(lists.PalDir(), palDir);
        EXPECT_EQ(lists.TabNameList(), captions);
        EXPECT_EQ(lists.PalFile(), files);
    }
    // Confirms that the kept list was not empty, without which "unchanged" would prove little.
    EXPECT_EQ(files, QStringList{QStringLiteral("a.bmp")});
}

struct PatternRow {
    const char *name;
    const char *patterns;
    QStringList expected;
};

void PrintTo(const PatternRow &row, std::ostream *os) { *os << row.name; }

class FilePatterns : public ::testing::TestWithParam<PatternRow> {};

// Each row lists the same folder with other patterns. Besides the names it checks that the listing
// counts as valid, even when nothing matches.
TEST_P(FilePatterns, ListMatchingFilesOnceInNameOrder)
{
    Folders folders;
    const QString tab = folders.folder(QStringLiteral("lib/Chairs")) + QLatin1Char('/');
    // ".e.bmp" is hidden and appears in no expected list. "a[1].bmp" is there for patterns in
    // which brackets could be taken for a character set.
    for (const char *name : {"b.mtb", "A.bmp", "notes.txt", "c.BMP", ".e.bmp", "ab.bmp", "a[1].bmp"})
        folders.file(QStringLiteral("lib/Chairs/") + QString::fromUtf8(name));
    // A folder whose name fits "*.bmp"; only files may be listed.
    folders.folder(QStringLiteral("lib/Chairs/d.bmp"));

    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPaletteFile2(tab, QString::fromUtf8(GetParam().patterns)));
    EXPECT_EQ(lists.PalFile(), GetParam().expected);
    EXPECT_TRUE(lists.ListsValid());
}

// The merged result is sorted as a whole, not pattern by pattern, and "A.bmp" appears once
// although all of "*.bmp;*.BMP;a*" match it. "a[1].bmp" comes before "ab.bmp" because "[" has a
// lower code than "b". Taken as a character set, "a[1].*" would look for "a1." and miss the file.
// An empty pattern list gives an empty result, not every file.
INSTANTIATE_TEST_SUITE_P(
    Rows, FilePatterns,
    ::testing::Values(
        PatternRow{"TwoPatternsMerged", "*.bmp;*.mtb",
                   {QStringLiteral("A.bmp"), QStringLiteral("a[1].bmp"), QStringLiteral("ab.bmp"), QStringLiteral("b.mtb"),
                    QStringLiteral("c.BMP")}},
        PatternRow{"TrailingSeparatorIgnored", "*.mtb;", {QStringLiteral("b.mtb")}},
        PatternRow{"CaseIgnored", "*.BMP",
                   {QStringLiteral("A.bmp"), QStringLiteral("a[1].bmp"), QStringLiteral("ab.bmp"), QStringLiteral("c.BMP")}},
        PatternRow{"NameOfTwoPatternsOnce", "*.bmp;*.BMP;a*",
                   {QStringLiteral("A.bmp"), QStringLiteral("a[1].bmp"), QStringLiteral("ab.bmp"), QStringLiteral("c.BMP")}},
        PatternRow{"QuestionMarkIsOneCharacter", "?.bmp", {QStringLiteral("A.bmp"), QStringLiteral("c.BMP")}},
        PatternRow{"BracketsAreLiteral", "a[1].*", {QStringLiteral("a[1].bmp")}},
        PatternRow{"EmptyPatternsMatchNothing", ";;*.txt", {QStringLiteral("notes.txt")}},
        PatternRow{"BlanksAroundPatterns", " *.mtb ; *.txt", {QStringLiteral("b.mtb"), QStringLiteral("notes.txt")}},
        PatternRow{"NoPattern", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// SetPaletteFile() lists the files and also replaces the folder list with the sub-folders of the
// given folder.
TEST(LibraryFolderLists, FileListingPointsFolderListAtTheFolderAndKeepsCaptions)
{
    Folders folders;
    folders.folder(QStringLiteral("lib/Chairs/Wooden"));
    folders.folder(QStringLiteral("lib/Chairs/metal"));
    folders.folder(QStringLiteral("lib/Tables"));
    folders.file(QStringLiteral("lib/Chairs/tabname.txt"), "\"Chairs, all\"");
    LibraryFolderLists lists;
    ASSERT_TRUE(lists.SetPalettePath(folders.path(QStringLiteral("lib"))));
    const QStringList captions = lists.TabNameList();
    ASSERT_EQ(captions, (QStringList{QStringLiteral("Chairs, all"), QStringLiteral("Tables")}));

    ASSERT_TRUE(lists.SetPaletteFile(folders.path(QStringLiteral("lib/Chairs/")), QStringLiteral("*.txt")));
    EXPECT_EQ(lists.PalFile(), QStringList{QStringLiteral("tabname.txt")});
    const QString chairs = folders.path(QStringLiteral("lib/Chairs"));
    // "metal" comes before "Wooden" because case is ignored; by character code the capital W would
    // be first.
    EXPECT_EQ(lists.PalDir(), (QStringList{chairs + QStringLiteral("/metal"), chairs + QStringLiteral("/Wooden")}));
    EXPECT_EQ(lists.GetPalDirCount(), 2);
    // The captions still belong to the library's tabs, so from here on the two lists do not match
    // by index: caption 0 is "Chairs, all" while folder 0 is "metal". Equal counts of two do not
    // make them a pair.
    EXPECT_EQ(lists.TabNameList(), captions);
}

struct SplitRow {
    const char *name;
    const char *list;
    QStringList expected;
};

void PrintTo(const SplitRow &row, std::ostream *os) { *os << row.name; }

class PatternSplitting : public ::testing::TestWithParam<SplitRow> {};

// Splitting alone, without any folder. The empty entries it keeps are harmless to the listing,
// where an empty pattern matches no file.
TEST_P(PatternSplitting, KeepsInnerEmptiesAndDropsTheLast)
{
    EXPECT_EQ(LibraryFolderLists::SplitPatterns(QString::fromUtf8(GetParam().list)), GetParam().expected);
}

// An empty piece is dropped only at the very end: ";" gives one empty entry, the text before the
// separator, and "*.a;;*.b" gives three. In ";*.bmp" the last piece has text and is kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, PatternSplitting,
    ::testing::Values(SplitRow{"Empty", "", {}},
                      SplitRow{"OnlySeparator", ";", {QString()}},
                      SplitRow{"Trailing", "*.bmp;*.mtb;", {QStringLiteral("*.bmp"), QStringLiteral("*.mtb")}},
                      SplitRow{"Leading", ";*.bmp", {QString(), QStringLiteral("*.bmp")}},
                      SplitRow{"Inner", "*.a;;*.b", {QStringLiteral("*.a"), QString(), QStringLiteral("*.b")}}),
    [](const auto &info) { return std::string(info.param.name); });
