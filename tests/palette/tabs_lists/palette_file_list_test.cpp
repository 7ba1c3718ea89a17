// The current file list of a pop-up item: the patterns of each file type,
// the folder's own files before its direct sub-folders' under "すべて", the
// file kinds and sizes entered, the view position taken over, and a list far
// longer than 32,767 files.
#include "library_tree.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "library/palette_file_format.h"
#include "palette/palette_file_list.h"
#include "utf8_text.h"

#include <ostream>

using namespace sora;

namespace {

// Loads file lists from a real folder tree and reads them back from the model entry by entry. The
// lister is given a folder, a file type and a size, but takes the pop-up item from the model, so a
// test sets the item's position before the load. The files go into the model, while the first
// shown and the selected file go into the view position passed in. The tests share one set of
// files, so a file added to the fixture can change several expected lists.
struct Entry {
    QString name;
    int format;
    int side; ///< width and height entered
    friend bool operator==(const Entry &, const Entry &) = default;
    friend void PrintTo(const Entry &e, std::ostream *os)
    {
        *os << e.name.toStdString() << " kind " << e.format << " side " << e.side;
    }
};

/// A tab folder with files of every kind and two sub-folders, one of them
/// with a folder below it; the model on a tab with three pop-up items.
class FileList : public testing::Test {
protected:
    // The files are chosen for what must be left out as well: notes.txt fits no file type, and
    // deeper/i.v3i lies two levels down, where the whole-tab item does not look. The palette is
    // set before its tabs and the tab before its items, since the counts and positions belong to
    // whatever is current. The three items stand for the whole tab, sub1 and sub2.
    void SetUp() override
    {
        for (const char *name : {"a.v3i", "B.QRM", "c.dxf", "d.bmp", "e.mtb", "f.qrc", "notes.txt"})
            tree.file(S("tab/") + S(name));
        tree.file(S("tab/sub1/h.v3i"));
        tree.file(S("tab/sub1/deeper/i.v3i"));
        tree.file(S("tab/sub2/j.qrm"));
        tree.file(S("tab/sub2/k.bmp"));
        model.setPalPos(2);
        model.setTabNum(1);
        model.setTabPos(0);
        model.setPopupItemNum(3);
    }

    std::vector<Entry> entries() const
    {
        std::vector<Entry> list;
        // The fallbacks "?", 99 and -1 are values no test expects, so an entry the model cannot
        // give fails the comparison.
        for (int k = 0; k < model.CurFileNum().value_or(0); ++k)
            list.push_back({model.CurFileName(k).value_or(S("?")), model.CurFileFormat(k).value_or(99),
                            model.CurFileWidth(k).value_or(-1)});
        return list;
    }
    std::vector<QString> fullPaths() const
    {
        std::vector<QString> list;
        for (int k = 0; k < model.CurFileNum().value_or(0); ++k)
            list.push_back(model.CurFullPathFileName(k).value_or(S("?")));
        return list;
    }

    LibraryTree tree;
    PaletteClass model;
    LibraryFolderLists lists;
    // Built from the model and the lists, so it is declared after them and destroyed before them.
    PaletteFileLister lister{model, lists};
    PaletteViewPosition view;
};

struct ListRow {
    const char *name;
    int filetype;
    int item;
    std::vector<QString> files; ///< relative to the tab folder
};
void PrintTo(const ListRow &row, std::ostream *os) { *os << row.name; }
class FileListKinds : public FileList, public testing::WithParamInterface<ListRow> {};

TEST_P(FileListKinds, ListsTheFilesOfTheKindUnderTheirItems)
{
    const ListRow &row = GetParam();
    model.setCurPopupItemPos(row.item);
    // A named string is needed because the load writes the folder back with its closing slash.
    QString folder = tree.path(S("tab"));
    ASSERT_TRUE(lister.loadFileList(folder, row.filetype, 64, view));
    std::vector<QString> expected;
    for (const QString &file : row.files)
        expected.push_back(tree.path(S("tab/") + file));
    // The order counts too: the folder's own files come first, then those of sub1, then those of
    // sub2.
    EXPECT_EQ(fullPaths(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileListKinds,
    testing::Values(
        ListRow{"partsWholeTab", 1, 0, {S("a.v3i"), S("B.QRM"), S("c.dxf"), S("sub1/h.v3i"), S("sub2/j.qrm")}},
        ListRow{"partsTheFolderAlone", 1, 1, {S("a.v3i"), S("B.QRM"), S("c.dxf")}},
        ListRow{"texturesWholeTab", 2, 0, {S("d.bmp"), S("e.mtb"), S("sub2/k.bmp")}},
        ListRow{"colours", 3, 0, {S("f.qrc")}},
        ListRow{"anyOtherTypeIsColours", 7, 1, {S("f.qrc")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileList, EntriesCarryTheirKindAndOnlyADrawingItsSize)
{
    model.setCurPopupItemPos(1);
    QString folder = tree.path(S("tab"));
    ASSERT_TRUE(lister.loadFileList(folder, 1, 64, view));
    // The size of 64 given to the load reaches only the .dxf entry; the other two kinds keep 0.
    EXPECT_EQ(entries(), (std::vector<Entry>{{S("a.v3i"), PaletteFileFormat::V3i, 0},
                                             {S("B.QRM"), PaletteFileFormat::Qrm, 0},
                                             {S("c.dxf"), PaletteFileFormat::Dxf, 64}}));
    EXPECT_EQ(model.CurFileHeight(2), 64);
    EXPECT_EQ(model.CurFileLength(0), 0);
}

TEST_F(FileList, TheItemsFoldersEndInASlashWithOrWithoutOneGiven)
{
    model.setCurPopupItemPos(0);
    for (QString folder : {tree.path(S("tab")), tree.path(S("tab")) + u'/'}) {
        ASSERT_TRUE(lister.loadFileList(folder, 1, 64, view));
        EXPECT_EQ(folder, tree.path(S("tab/")));
        EXPECT_EQ(model.PopupItemPath(0), tree.path(S("tab/")));
        EXPECT_EQ(model.PopupItemPath(2), tree.path(S("tab/sub2/")));
        // Own files 3, sub1 1 and sub2 1 make 5. The second round gives 5 again and not 10, as a
        // load replaces the list.
        EXPECT_EQ(model.CurFileNum(), 5);
    }
}

TEST_F(FileList, TheViewTakesTheItemsFirstShownAndSelectedFile)
{
    model.setCurPopupItemPos(0);
    // Set before the load, which copies both into the view; 3 and 4 are valid positions among the
    // five files.
    model.setCurPopupItemFilePt(3);
    model.setCurPopupItemSelFile(4);
    QString folder = tree.path(S("tab"));
    ASSERT_TRUE(lister.loadFileList(folder, 1, 64, view));
    EXPECT_EQ(view.firstShownFile, 3);
    EXPECT_EQ(view.selectedFile, 4);
}

TEST_F(FileList, AnEmptyFolderTextEmptiesTheListAndLeavesTheView)
{
    QString folder = tree.path(S("tab"));
    model.setCurPopupItemPos(0);
    // Fills the list with five files first, so that the count of 0 below shows it was emptied.
    lister.loadFileList(folder, 1, 64, view);
    // Differs from what a load would copy from the model, so an overwritten view would be noticed.
    view = {7, 2};
    QString none;
    EXPECT_TRUE(lister.loadFileList(none, 1, 64, view));
    EXPECT_EQ(model.CurFileNum(), 0);
    EXPECT_EQ(view.firstShownFile, 7);
    EXPECT_EQ(view.selectedFile, 2);
}

TEST_F(FileList, AFolderThatIsGoneGivesAnEmptyListFromTheStart)
{
    model.setCurPopupItemPos(0);
    // Model and view both start away from the beginning, so the reset to 0 and -1 is visible in
    // each.
    model.setCurPopupItemFilePt(3);
    model.setCurPopupItemSelFile(4);
    view = {3, 4};
    // path() only joins the names and makes no folder, so this one does not exist.
    QString folder = tree.path(S("removed"));
    EXPECT_FALSE(lister.loadFileList(folder, 1, 64, view));
    EXPECT_EQ(model.CurFileNum(), 0);
    EXPECT_EQ(view.firstShownFile, 0);
    EXPECT_EQ(view.selectedFile, -1);
    EXPECT_EQ(model.CurPopupItemFilePt(), 0);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
}

// Positions are not 16-bit: a tab may hold more than 32,767 files.
TEST_F(FileList, ATabOfMoreThan32767FilesIsListedWhole)
{
    const int count = 32800;
    const QString big = tree.folder(S("big"));
    for (int k = 0; k < count; ++k) {
        // Five digits keep the order by name equal to the order by number, which puts t32799 last.
        // Empty files will do, as the kind follows from the name, and each is closed at the end of
        // its round.
        QFile f(big + QStringLiteral("/t%1.bmp").arg(k, 5, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    model.setCurPopupItemPos(1);
    QString folder = big;
    ASSERT_TRUE(lister.loadFileList(folder, 2, 64, view));
    ASSERT_EQ(model.CurFileNum(), count);
    EXPECT_EQ(model.CurFileName(count - 1), S("t32799.bmp"));
    EXPECT_EQ(model.CurFileFormat(count - 1), PaletteFileFormat::Bitmap);
}

} // namespace
