// The search-folder lists: positions as the options dialog edits them
// (insert, append with -1, change, swap, delete), folders kept with their
// case, found again after normalising, and bad positions refused.

#include "api_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

class SearchPaths : public EngineTest {
protected:
    // Reads a whole list back through the interface, one position at a time. List 1 is the one
    // most tests edit.
    static QStringList list(int kind = 1)
    {
        QStringList folders;
        for (int i = 0; i < Qvi_GetSearchPathNum(kind); ++i) {
            QString f;
            Qvi_GetSearchPath(kind, i, f);
            folders << f;
        }
        return folders;
    }
    // Appends to list 1. The fatal check only returns from this helper, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    static void fill(const QStringList &folders)
    {
        for (const QString &f : folders)
            ASSERT_EQ(Qvi_SetSearchPath(1, -1, f), 0);
    }
};

TEST_F(SearchPaths, EditsKeepTheListInTheDialogsOrder)
{
    ASSERT_NO_FATAL_FAILURE(fill({"/a", "/b", "/c"}));
    EXPECT_EQ(list(), QStringList({"/a", "/b", "/c"})) << "-1 appends";
    ASSERT_EQ(Qvi_SetSearchPath(1, 1, "/new"), 0);
    EXPECT_EQ(list(), QStringList({"/a", "/new", "/b", "/c"})) << "inserted at the selected position";
    ASSERT_EQ(Qvi_ChangeSearchPath(1, 2, "/B2"), 0);
    EXPECT_EQ(list(), QStringList({"/a", "/new", "/B2", "/c"}));
    // Swapping 2 with 1 moves the folder at 2 one place up; the call below names the neighbour at
    // 3 and moves the folder at 2 down.
    ASSERT_EQ(Qvi_SwapSearchPath(1, 2, 1), 0);
    EXPECT_EQ(list(), QStringList({"/a", "/B2", "/new", "/c"})) << "up";
    ASSERT_EQ(Qvi_SwapSearchPath(1, 2, 3), 0);
    EXPECT_EQ(list(), QStringList({"/a", "/B2", "/c", "/new"})) << "down";
    ASSERT_EQ(Qvi_DeleteSearchPath(1, 0), 0);
    EXPECT_EQ(list(), QStringList({"/B2", "/c", "/new"}));
    // The list holds three folders here, so 99 is far past the end. Insertion accepts that,
    // whereas change, swap and delete refuse it.
    ASSERT_EQ(Qvi_SetSearchPath(1, 99, "/end"), 0);
    EXPECT_EQ(list().last(), "/end") << "beyond the end appends";
    EXPECT_TRUE(list(0).isEmpty()) << "the other lists are apart";
}

// One refused call. The lambdas in the table capture nothing, so they convert to this plain
// function pointer.
struct BadEdit {
    const char *name;
    int (*call)();
};
// Lets gtest print the case's name in a failure instead of the bytes of the struct.
std::ostream &operator<<(std::ostream &os, const BadEdit &b) { return os << b.name; }

class RefusedSearchPathEdit : public SearchPaths, public testing::WithParamInterface<BadEdit> {};

// The list is filled with two folders, so 0 and 1 are the valid positions and 2 is the first one
// past the end. Comparing the whole list afterwards catches an edit that answers -1 but has
// already changed something.
TEST_P(RefusedSearchPathEdit, FailsAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(fill({"/a", "/b"}));
    EXPECT_EQ(GetParam().call(), -1);
    EXPECT_EQ(list(), QStringList({"/a", "/b"}));
}

// Covers each edit with bad positions, blank folders or list numbers outside the valid range. The
// last argument turns the case name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedSearchPathEdit,
    testing::Values(BadEdit{"InsertBelowMinusOne", [] { return Qvi_SetSearchPath(1, -2, "/x"); }},
                    BadEdit{"InsertBlank", [] { return Qvi_SetSearchPath(1, -1, "  "); }},
                    BadEdit{"InsertIntoListFour", [] { return Qvi_SetSearchPath(4, -1, "/x"); }},
                    BadEdit{"ChangePastTheEnd", [] { return Qvi_ChangeSearchPath(1, 2, "/x"); }},
                    BadEdit{"ChangeNegative", [] { return Qvi_ChangeSearchPath(1, -1, "/x"); }},
                    BadEdit{"ChangeToBlank", [] { return Qvi_ChangeSearchPath(1, 0, QString()); }},
                    BadEdit{"ChangeInListMinusOne", [] { return Qvi_ChangeSearchPath(-1, 0, "/x"); }},
                    BadEdit{"SwapPastTheEnd", [] { return Qvi_SwapSearchPath(1, 1, 2); }},
                    BadEdit{"SwapNegative", [] { return Qvi_SwapSearchPath(1, -1, 0); }},
                    BadEdit{"SwapInListFour", [] { return Qvi_SwapSearchPath(4, 0, 1); }},
                    BadEdit{"DeletePastTheEnd", [] { return Qvi_DeleteSearchPath(1, 2); }}),
    [](const testing::TestParamInfo<BadEdit> &info) { return std::string(info.param.name); });

// A folder is kept as chosen: lower-casing it would lose it on a file system
// that tells case apart.
TEST_F(SearchPaths, KeepTheFoldersCaseAndFindFilesThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The capitals matter: a folder stored in lower case would differ from this string and, where
    // the file system tells case apart, would no longer lead to the file.
    const QString folder = dir.filePath("Parts/Textures");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "/Wood.bmp");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ASSERT_EQ(Qvi_SetSearchPath(1, -1, folder), 0);
    QString stored;
    Qvi_GetSearchPath(1, 0, stored);
    EXPECT_EQ(stored, folder);
    EXPECT_EQ(qv::engine().resolveFile("Wood.bmp"), QFileInfo(file).absoluteFilePath());
}

// A folder to look for and the position expected in the filled list, or -1 when it should not be
// found.
struct FindCase {
    const char *name;
    QString asked;
    int position;
};
std::ostream &operator<<(std::ostream &os, const FindCase &c) { return os << c.name; }

class FindSearchPath : public SearchPaths, public testing::WithParamInterface<FindCase> {};

// The second folder is stored with a closing separator, so both the stored and the asked form have
// to be normalised for the cases to match.
TEST_P(FindSearchPath, ComparesAfterNormalising)
{
    ASSERT_NO_FATAL_FAILURE(fill({"/home/u/Parts", "/home/u/Textures/"}));
    EXPECT_EQ(Qvi_FindSearchPath(1, GetParam().asked), GetParam().position);
}

// For example, "/home/u/./x/../Parts" loses its dot steps, becomes "/home/u/Parts" and is found at
// 0. Case still counts, and "/home/u", the parent of both folders, matches neither.
INSTANTIATE_TEST_SUITE_P(
    Folders, FindSearchPath,
    testing::Values(FindCase{"Same", "/home/u/Parts", 0}, FindCase{"ClosingSeparator", "/home/u/Parts/", 0},
                    FindCase{"StoredWithClosingSeparator", "/home/u/Textures", 1},
                    FindCase{"DotSteps", "/home/u/./x/../Parts", 0}, FindCase{"Blanks", "  /home/u/Parts ", 0},
                    FindCase{"OtherCase", "/home/u/parts", -1}, FindCase{"Blank", " ", -1},
                    FindCase{"Missing", "/home/u", -1}),
    [](const testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

TEST_F(SearchPaths, FindInABadListFails) { EXPECT_EQ(Qvi_FindSearchPath(7, "/a"), -1); }

// A name a document keeps, as the engine finds its file: relative names are
// looked for below the search folders (the per-load list first), never
// below the working folder.
struct FileCase {
    const char *name;
    // "<dir>" is replaced by the temporary folder's path when the test runs, as that path is not
    // known when the table is built.
    QString asked;
    QString found; ///< below the test's folder; empty: none
};
std::ostream &operator<<(std::ostream &os, const FileCase &c) { return os << c.name; }

class FindFile : public SearchPaths, public testing::WithParamInterface<FileCase> {};

TEST_P(FindFile, AsTheEngineFindsTheFilesADocumentNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The files are laid out to tell the rules apart: brick.bmp lies below both search folders,
    // roof.bmp only below user, and only.bmp in a folder that is on neither list.
    for (const char *file :
         {"load/sample/profiles/timber.bmp", "load/brick.bmp", "user/brick.bmp", "user/roof.bmp", "here/only.bmp"}) {
        // Opening a file for writing does not create its folders, so they are made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(file)).absolutePath()));
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The user folder is added before the per-load one, so finding load/brick.bmp shows that the
    // list decides and not the order of adding.
    ASSERT_EQ(Qvi_SetSearchPath(1, -1, dir.filePath("user")), 0);
    ASSERT_EQ(Qvi_SetSearchPath(0, -1, dir.filePath("load")), 0);
    const QString cwd = QDir::currentPath();
    // From here "here/only.bmp" does exist relative to the working folder, so the case that
    // expects nothing really tests that this folder is left out.
    QDir::setCurrent(dir.path()); // a name relative to the working folder does not count
    QString asked = GetParam().asked;
    asked.replace("<dir>", dir.path());
    // Starts with text in it, so that the check for an empty path shows that a failed search
    // clears the argument.
    QString path = "stale";
    const int status = Qvi_FindFile(asked, path);
    // The working folder belongs to the whole process. It is put back before the checks and before
    // the temporary folder is removed, so later tests start where they expect to.
    QDir::setCurrent(cwd);
    if (GetParam().found.isEmpty()) {
        EXPECT_EQ(status, -1);
        EXPECT_TRUE(path.isEmpty());
    } else {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(path, QFileInfo(dir.filePath(GetParam().found)).absoluteFilePath());
    }
}

// "other/place/roof.bmp" lies below neither search folder, so the search falls back to its last
// component and finds user/roof.bmp. "sample/profiles/timber.bmp" is found with its folders intact
// below load.
INSTANTIATE_TEST_SUITE_P(
    Names, FindFile,
    testing::Values(FileCase{"RelativeBelowAFolder", "sample/profiles/timber.bmp", "load/sample/profiles/timber.bmp"},
                    FileCase{"LastComponentAlone", "other/place/roof.bmp", "user/roof.bmp"},
                    FileCase{"PerLoadListFirst", "brick.bmp", "load/brick.bmp"},
                    FileCase{"AbsoluteAsItStands", "<dir>/user/brick.bmp", "user/brick.bmp"},
                    FileCase{"BelowTheWorkingFolderOnly", "here/only.bmp", ""},
                    FileCase{"Missing", "nothing.bmp", ""}, FileCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

} // namespace
