// The palette's state over a library made by the test: the kind buttons and
// their slots, a tab's files and the names under the thumbnails, the row of
// cells, the selection's status text and what a drag of a thumbnail carries.
#include "core/settings_fixture.h"
#include "library_tree.h"

#include "library/current_palette_texture.h"
#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"

#include "platform/texture_bank.h"
#include "qvi.h"
#include "utf8_text.h"

#include <QBuffer>
#include <QImage>

#include <ostream>

using namespace sora;

namespace {

/// Textures: tab 外壁材 with a 64 x 64 picture, a 48 x 64 one, a bank with
/// its comment and a file that is no picture; tab 床材 with one picture.
/// Parts: tab リビング with a DXF drawing.
class View : public SettingsTest {
protected:
    // Writes the library to disk and enters its two folders in the user settings before
    // loadAllTabs runs, because the tabs are built from those folders. No kind is chosen here, so
    // a test calls selectKind before it expects files in the list.
    void SetUp() override
    {
        SettingsTest::SetUp();
        tree.captioned(S("lib/TEXTURE/01_wall"), S("外壁材"));
        tree.file(S("lib/TEXTURE/01_wall/a.bmp"), LibraryBmp(64, 64));
        tree.file(S("lib/TEXTURE/01_wall/b.bmp"), LibraryBmp(48, 64));
        // The name ends in .bmp but the content cannot be decoded, so the file is listed like its
        // neighbours and fails only when its picture is asked for.
        tree.file(S("lib/TEXTURE/01_wall/broken.bmp"), QByteArray("not a picture"));
        qv::TextureBank bank;
        bank.picture = QImage(32, 32, QImage::Format_RGB32);
        bank.picture.fill(Qt::white);
        // This attribute is the text the status line puts in front of the bank's file name.
        bank.attributes[S("コメント")] = S("白い壁");
        EXPECT_TRUE(qv::writeTextureBank(tree.path(S("lib/TEXTURE/01_wall/bank.mtb")), bank));
        tree.captioned(S("lib/TEXTURE/02_floor"), S("床材"));
        tree.file(S("lib/TEXTURE/02_floor/floor.bmp"), LibraryBmp(32, 32));
        tree.captioned(S("lib/PARTS/01_living"), S("リビング"));
        tree.file(S("lib/PARTS/01_living/table.dxf"), QByteArray("0\nEOF\n"));
        setUserString("Directories", "TextureLibDir0", tree.path(S("lib/TEXTURE")));
        setUserString("Directories", "PartsLibDir0", tree.path(S("lib/PARTS")));
        view.loadAllTabs(tree.path(S("install")), tree.path(S("data")));
    }

    // Finds a file by its full name with extension, so the tests do not depend on the order of the
    // listing. A name that is not listed gives -1, which selectFile takes as "no selection".
    int indexOf(const QString &name) const
    {
        for (int k = 0; k < view.fileCount(); ++k)
            if (view.fileName(k) == name)
                return k;
        return -1;
    }
    // The names as shown under the thumbnails, sorted so that a comparison with a fixed list does
    // not depend on the order in which the folder was read.
    QStringList names() const
    {
        QStringList list;
        for (int k = 0; k < view.fileCount(); ++k)
            list << view.displayName(k);
        list.sort();
        return list;
    }

    // Members are constructed in this order: the thumbnail cache asks the tree for a path, and the
    // view is given the model, the lists and the cache, so the tree must stay first and the view
    // last.
    LibraryTree tree;
    PaletteClass model;
    LibraryFolderLists lists;
    PaletteThumbnailCache thumbnails{tree.path(S("cache"))};
    PaletteView view{model, lists, thumbnails};
};

// Button, kind and slot are three separate numberings and must not be mixed up: button 1, for
// instance, shows kind 3 in slot 2, while button 3 shows kind 1 in slot 0.
struct KindRow {
    const char *name;
    int button;
    int kind;
    int slot;
    const char *libraryTab;
    const char *cursor;
};
// GoogleTest prints the parameter of a failing case through this operator, so a failure shows the
// row's name instead of its raw bytes.
std::ostream &operator<<(std::ostream &out, const KindRow &row) { return out << row.name; }

class KindButtons : public View, public testing::WithParamInterface<KindRow> {};

TEST_P(KindButtons, ShowTheSlotOfTheirKindOnItsFirstLibraryTab)
{
    const KindRow &row = GetParam();
    ASSERT_TRUE(view.selectKind(row.button));
    EXPECT_EQ(view.paletteType(), row.kind);
    EXPECT_EQ(model.PalPos(), row.slot);
    EXPECT_EQ(view.slot(), row.slot);
    // Tab 0 is the favourites tab in each of the three slots, so the first library tab is number
    // 1.
    EXPECT_EQ(view.currentTab(), 1);
    // Stops the test here if a tab is missing, since at(1) below must not be called on a shorter
    // list.
    ASSERT_GE(view.tabStrip(row.slot).captions.size(), 2);
    EXPECT_EQ(view.tabStrip(row.slot).captions.at(0), S("お気に入り"));
    EXPECT_EQ(view.tabStrip(row.slot).captions.at(1), S(row.libraryTab));
    EXPECT_EQ(PaletteView::DragCursorName(row.kind), S(row.cursor));
}

INSTANTIATE_TEST_SUITE_P(Buttons, KindButtons,
                         testing::Values(KindRow{"parts", 1, 3, 2, "リビング", "bitmap/DragQRM.cur"},
                                         KindRow{"textures", 2, 2, 1, "外壁材", "bitmap/DragBMP.cur"},
                                         KindRow{"colours", 3, 1, 0, "使用中", "bitmap/DragCOL.cur"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(View, NoKindBeforeTheFirstSwitchAndNoneForWalkOrMaterials)
{
    // Button 0 is refused as well, and as no kind has been chosen yet the file list is empty.
    EXPECT_FALSE(view.selectKind(0));
    EXPECT_EQ(view.fileCount(), 0);
    for (int button : {4, 5, 6, 9, -1})
        EXPECT_FALSE(view.selectKind(button)) << button;
    // The refused buttons leave the palette type at its starting value 0 rather than at some
    // half-made choice.
    EXPECT_EQ(view.paletteType(), 0);
}

TEST_F(View, ATabClickListsTheFilesOfThatTabAndAKindSwitchTheOtherSlots)
{
    ASSERT_TRUE(view.selectKind(2));
    // Display names drop the extension, so bank.mtb shows as "bank". The undecodable file is
    // listed too, because listing does not depend on a readable picture.
    EXPECT_EQ(names(), (QStringList{S("a"), S("b"), S("bank"), S("broken")}));
    ASSERT_TRUE(view.selectTab(2));
    EXPECT_EQ(names(), QStringList{S("floor")});
    // The slot has tabs 0 to 2: favourites, wall and floor. Number 3 is one past the end, so it is
    // refused and the current tab stays where it was.
    EXPECT_FALSE(view.selectTab(3));
    EXPECT_EQ(view.currentTab(), 2);
    ASSERT_TRUE(view.selectKind(1));
    EXPECT_EQ(names(), QStringList{S("table")});
    // Back on the textures, the slot stands on the tab it was left on.
    ASSERT_TRUE(view.selectKind(2));
    EXPECT_EQ(view.currentTab(), 2);
    EXPECT_EQ(names(), QStringList{S("floor")});
}

TEST_F(View, TheRowShowsWholeCellsAndAnAreaTooNarrowShowsNone)
{
    ASSERT_TRUE(view.selectKind(2));
    // The numbers fit a 2-pixel margin and a 67-pixel pitch per cell: (1000 - 2) / 67 gives 14
    // whole cells, the row starts at file 0, and only the 4 existing files fill it.
    EXPECT_EQ(view.row(1000), (ThumbnailRowSpan{14, 0, 4}));
    EXPECT_EQ(view.row(2 + 2 * 67), (ThumbnailRowSpan{2, 0, 2}));
    view.setFirstShown(3);
    // With 4 files and room for 2, a start at file 3 would leave a gap, so the row begins at 2 and
    // shows files 2 and 3.
    EXPECT_EQ(view.row(2 + 2 * 67), (ThumbnailRowSpan{2, 2, 2}));
    // 58 usable pixels are less than one 67-pixel cell, and a cell is not shown in part.
    EXPECT_EQ(view.row(60), (ThumbnailRowSpan{0, 0, 0}));
    view.setFirstShown(99);
    // 99 is cut back to 3, the index of the last of the four files.
    EXPECT_EQ(view.firstShown(), 3);
}

TEST_F(View, AFileThatIsNoPictureShowsTheErrorPicture)
{
    ASSERT_TRUE(view.selectKind(2));
    EXPECT_EQ(view.picture(indexOf(S("a.bmp"))).size(), QSize(64, 64));
    // The whole image is compared, so this must be the cache's shared error picture and not just
    // an empty one.
    EXPECT_EQ(view.picture(indexOf(S("broken.bmp"))), thumbnails.errorPicture());
}

TEST_F(View, ASelectionIsKeptInTheModelAndGivesItsStatusText)
{
    ASSERT_TRUE(view.selectKind(2));
    const int bank = indexOf(S("bank.mtb"));
    // The status text is the comment, a space and the file name in brackets. No texture is passed
    // here, and the text carries no size.
    EXPECT_EQ(view.selectFile(bank), S("白い壁 [bank.mtb]"));
    EXPECT_EQ(view.selectedFile(), bank);
    EXPECT_EQ(model.CurPopupItemSelFile(), bank);
    // Without a comment the space before the bracket remains, so the text starts with a blank.
    EXPECT_EQ(view.selectFile(indexOf(S("a.bmp"))), S(" [a.bmp]"));
    // -1 clears the selection: the status text is empty and the model holds -1 too.
    EXPECT_EQ(view.selectFile(-1), QString());
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    ASSERT_TRUE(view.selectKind(1));
    EXPECT_EQ(view.selectFile(0), S(" [table.dxf]"));
}

// A bank's comment in the texture palette goes on with its size, the way its
// record gives it: repeat counts, or one tile's size in millimetres.
struct BankSizeRow {
    const char *name;
    // 0 means that width and height are repeat counts, 1 that they are one tile's size in
    // millimetres.
    int sizeMode;
    double width, height;
    const char *shown;
};

class BankSize : public View, public testing::WithParamInterface<BankSizeRow> {};

TEST_P(BankSize, FollowsTheBanksComment)
{
    const BankSizeRow &row = GetParam();
    qv::TextureBank bank;
    bank.picture = QImage(32, 32, QImage::Format_RGB32);
    bank.picture.fill(Qt::white);
    bank.attributes[S("コメント")] = S("白い壁");
    bank.info.sizeMode = row.sizeMode;
    bank.info.width = row.width;
    bank.info.height = row.height;
    // Replaces the bank that SetUp wrote under the same name. It has to be on disk before the file
    // is selected, because the size shown comes from the bank's record.
    ASSERT_TRUE(qv::writeTextureBank(tree.path(S("lib/TEXTURE/01_wall/bank.mtb")), bank));
    ASSERT_TRUE(view.selectKind(2));
    CurrentPaletteTexture texture;
    EXPECT_EQ(view.selectFile(indexOf(S("bank.mtb")), &texture), S(row.shown));
    EXPECT_TRUE(texture.Loaded && texture.IsBank) << "the selected bank is the palette's current texture";
    // A picture that is no bank shows no size, whatever was current before.
    EXPECT_EQ(view.selectFile(indexOf(S("a.bmp")), &texture), S(" [a.bmp]"));
    // The same texture object is used for both selections, so the bank flag left by the first one
    // has to be reset by the second.
    EXPECT_FALSE(texture.IsBank);
}

// Whole numbers appear without decimals and fractions keep theirs, as in 300×1.5mm. Two spaces
// separate the size from the bracketed name, where a text without a size has one.
INSTANTIATE_TEST_SUITE_P(
    Banks, BankSize,
    testing::Values(BankSizeRow{"RepeatCounts", 0, 2, 3, "白い壁 (反復回数：2×3)  [bank.mtb]"},
                    BankSizeRow{"Millimetres", 1, 300, 1.5, "白い壁 (サイズ：300×1.5mm)  [bank.mtb]"},
                    BankSizeRow{"FractionalCounts", 0, 0.25, 12, "白い壁 (反復回数：0.25×12)  [bank.mtb]"}),
    [](const testing::TestParamInfo<BankSizeRow> &info) { return std::string(info.param.name); });

TEST_F(View, ADragCarriesTheKindAndPathAndCtrlSendsMaterialsToTheSelection)
{
    ASSERT_TRUE(view.selectKind(2));
    const int a = indexOf(S("a.bmp"));
    auto item = view.dragItem(a, false);
    ASSERT_TRUE(item);
    // The payload is a run of key=value lines, each closed by a newline, the last one included. It
    // is compared in full, so an extra line would fail the test.
    EXPECT_EQ(PaletteItemPayload(*item),
              (S("source=palette\nkind=texture\npath=") + tree.path(S("lib/TEXTURE/01_wall/a.bmp")) + u'\n').toUtf8());
    item = view.dragItem(a, true);
    ASSERT_TRUE(item);
    // With Ctrl held, a texture's payload gets one more line at its end that names the selection
    // as target.
    EXPECT_TRUE(PaletteItemPayload(*item).endsWith("target=selection\n"));
    ASSERT_TRUE(view.selectKind(1));
    item = view.dragItem(0, true);
    ASSERT_TRUE(item);
    // Ctrl is held here too, but a part is no material: its payload has no target line.
    EXPECT_EQ(PaletteItemPayload(*item),
              (S("source=palette\nkind=part\npath=") + tree.path(S("lib/PARTS/01_living/table.dxf")) + u'\n').toUtf8());
}

TEST_F(View, ATextureWhoseSidesAreNotPowersOfTwoIsSelectableButNotDragged)
{
    ASSERT_TRUE(view.selectKind(2));
    const int b = indexOf(S("b.bmp"));
    EXPECT_EQ(view.selectFile(b), S(" [b.bmp]"));
    QString refusal;
    // 64 is a power of two but 48 is not, and one such side is enough to refuse the drag. The
    // result is then empty and the reason is handed back through the last argument.
    EXPECT_FALSE(view.dragItem(b, false, &refusal));
    EXPECT_EQ(refusal, S("このイメージのサイズは、48×64です。\nテクスチャは縦及び横のサイズがそれぞれ\n"
                         "２のべき乗のイメージでないと利用できません。"));
    // The refused drag leaves the selection made before it untouched.
    EXPECT_EQ(view.selectedFile(), b);
}

} // namespace

/// The colour palette's "使用中" tab over colours the engine holds.
class InUseColours : public View {
protected:
    void SetUp() override
    {
        View::SetUp();
        Qvi_Initialize();
        QString name;
        // The engine's colours are not owned by the fixture, so leftovers are removed first. The
        // loop asks for the top index again after each deletion instead of stepping on from a
        // deleted one, and ends at -1.
        for (int c = Qvi_GetTopColorIndex(name); c != -1; c = Qvi_GetTopColorIndex(name))
            Qvi_DelColor(c);
        for (int i = 0; i < 20; ++i) {
            qv::ColourRecord record;
            // Red runs from 0 to 19/20 = 0.95 while green and blue stay fixed, so the samples of
            // two colours can be told apart.
            record.colour = {i / 20.0f, 0.5f, 0.25f};
            record.opacity = 1;
            QString n = QStringLiteral("色%1").arg(i);
            const int index = Qvi_CreateColor();
            Qvi_SetColor(index, record, n);
            colours.push_back({index, n});
        }
        // The callback reads the member at the time it is called, so a test can change `colours`
        // and have the view pick that up at its next listing.
        view.setSceneColours([this] { return colours; });
    }
    std::vector<SceneColourItem> colours;
};

TEST_F(InUseColours, ListsTheSceneColoursWithTheirIndexNegatedAndTheirSamples)
{
    ASSERT_TRUE(view.selectKind(3));
    ASSERT_TRUE(view.sceneColoursShown());
    ASSERT_EQ(view.fileCount(), 20);
    for (int k : {0, 7, 19}) {
        SCOPED_TRACE(k);
        // For a scene colour the model's file length holds the negated engine index, so index 5 is
        // stored as -5. The view turns it back into the index on the next line.
        EXPECT_EQ(model.CurFileLength(k), -colours[size_t(k)].index);
        EXPECT_EQ(view.sceneColourOf(k), colours[size_t(k)].index);
        EXPECT_EQ(view.displayName(k), colours[size_t(k)].name);
        EXPECT_EQ(model.CurFileWidth(k), PaletteView::kCellSize);
        EXPECT_EQ(view.picture(k).size(), QSize(PaletteView::kCellSize, PaletteView::kCellSize));
    }
    EXPECT_NE(view.picture(0), view.picture(19)) << "each colour shows its own sample";
    // Selecting a scene colour needs no file, and a drag carries the colour.
    EXPECT_EQ(view.selectFile(7), S(" [色7]"));
    const auto item = view.dragItem(7, false);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sceneColour, colours[7].index);
    // The other tabs are folders again.
    ASSERT_TRUE(view.selectTab(0));
    EXPECT_FALSE(view.sceneColoursShown());
    // On a folder tab no entry stands for a scene colour, and the answer is -1, since 0 can be a
    // real colour index.
    EXPECT_EQ(view.sceneColourOf(0), -1);
}

TEST_F(InUseColours, FewerColoursStartTheRowAgainAndDropTheSelectionPastTheEnd)
{
    ASSERT_TRUE(view.selectKind(3));
    view.setFirstShown(12);
    view.selectFile(7);
    // Only entries 0 to 4 remain, so both the first shown entry 12 and the selected entry 7 now
    // lie past the end. The view learns of it when showFolder lists the tab again.
    colours.resize(5);
    view.showFolder();
    EXPECT_EQ(view.fileCount(), 5);
    // The row goes back to its start; it is not merely cut back to the last entry, 4.
    EXPECT_EQ(view.firstShown(), 0);
    EXPECT_EQ(view.selectedFile(), -1);
    EXPECT_EQ(model.CurPopupItemSelFile(), -1);
    // Colour 0 is listed with length 0 and still drawn.
    const int zero = colours[0].index;
    // Zero or a negative length means a colour, with its sign turned: -5 gives 5, and 0 gives 0. A
    // positive length belongs to a real file and gives -1.
    EXPECT_EQ(SceneColourOfLength(-zero), zero);
    EXPECT_EQ(SceneColourOfLength(0), 0);
    EXPECT_EQ(SceneColourOfLength(3), -1);
}

TEST_F(InUseColours, AnEmptySceneGivesAnEmptyTabWithNoChoice)
{
    colours.clear();
    // Switching succeeds even though there is nothing to list; an empty tab is not a refusal.
    ASSERT_TRUE(view.selectKind(3));
    EXPECT_EQ(view.fileCount(), 0);
    EXPECT_EQ(view.selectedFile(), -1);
    // An index that no colour has yields a null image instead of a sample in some default colour.
    EXPECT_TRUE(SceneColourSample(12345, 64).isNull());
}
