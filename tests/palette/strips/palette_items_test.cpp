// The sub-folder items of the palette's tabs over a library made by the
// test: "すべて" lists the tab folder with its direct sub-folders, an item
// lists its own folder, a tab comes back on the item chosen there, items past
// the hundredth still reach their own folder, and tabs found by caption.
#include "core/settings_fixture.h"
#include "library_tree.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"
#include "utf8_text.h"

#include <QBuffer>
#include <QImage>

using namespace sora;

namespace {

/// Textures: tab 外壁材 (01_wall) with one picture of its own and the
/// sub-folders 煉瓦 (brick: two pictures) and tile (one picture, one folder
/// deeper that is never listed); tab 床材 without sub-folders; tab 多数
/// (02_many) with 120 sub-folders s000..s119, each holding one picture named
/// after it.
class Items : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        tree.captioned(S("lib/TEXTURE/01_wall"), S("外壁材"));
        tree.file(S("lib/TEXTURE/01_wall/own.bmp"), LibraryBmp(8, 8));
        tree.captioned(S("lib/TEXTURE/01_wall/brick"), S("煉瓦"));
        tree.file(S("lib/TEXTURE/01_wall/brick/red.bmp"), LibraryBmp(8, 8));
        tree.file(S("lib/TEXTURE/01_wall/brick/white.bmp"), LibraryBmp(8, 8));
        tree.file(S("lib/TEXTURE/01_wall/tile/blue.bmp"), LibraryBmp(8, 8));
        tree.file(S("lib/TEXTURE/01_wall/tile/deeper/never.bmp"), LibraryBmp(8, 8));
        tree.captioned(S("lib/TEXTURE/02_floor"), S("床材"));
        tree.file(S("lib/TEXTURE/02_floor/oak.bmp"), LibraryBmp(8, 8));
        tree.captioned(S("lib/TEXTURE/03_many"), S("多数"));
        for (int k = 0; k < 120; ++k)
            tree.file(QStringLiteral("lib/TEXTURE/03_many/s%1/p%1.bmp").arg(k, 3, 10, QLatin1Char('0')), LibraryBmp(8, 8));
        setUserString("Directories", "TextureLibDir0", tree.path(S("lib/TEXTURE")));
        view.loadAllTabs(tree.path(S("install")), tree.path(S("data")));
        ASSERT_TRUE(view.selectKind(2));
    }

    QStringList names() const
    {
        QStringList list;
        for (int k = 0; k < view.fileCount(); ++k)
            list << view.displayName(k);
        return list;
    }

    LibraryTree tree;
    PaletteClass model;
    LibraryFolderLists lists;
    PaletteThumbnailCache thumbnails{tree.path(S("cache"))};
    PaletteView view{model, lists, thumbnails};
};

TEST_F(Items, TheStripCarriesTheWholeFolderItemFirstThenOnePerSubFolder)
{
    const PaletteTabStrip &strip = view.tabStrip(TextureSlot);
    ASSERT_EQ(strip.captions, (QStringList{S("お気に入り"), S("外壁材"), S("床材"), S("多数")}));
    EXPECT_EQ(strip.itemCaptions.at(1), (QStringList{S("すべて"), S("煉瓦"), S("tile")}));
    // A tab without sub-folders has no items: it shows its folder directly.
    EXPECT_TRUE(strip.itemCaptions.at(2).isEmpty());
    EXPECT_EQ(strip.itemCaptions.at(3).size(), 121);
}

TEST_F(Items, TheWholeFolderListsItsOwnFilesThenItsDirectSubFolders)
{
    ASSERT_EQ(view.currentTab(), 1);
    EXPECT_EQ(view.currentItem(), 0);
    EXPECT_EQ(names(), (QStringList{S("own"), S("red"), S("white"), S("blue")}));
    EXPECT_EQ(view.topText(), S("外壁材"));
    EXPECT_EQ(view.subText(), S("すべて"));
}

struct ItemRow {
    const char *name;
    int tab;
    int item;
    QStringList files;
    const char *subText;
};
std::ostream &operator<<(std::ostream &out, const ItemRow &row) { return out << row.name; }

class ChosenItem : public Items, public testing::WithParamInterface<ItemRow> {};

TEST_P(ChosenItem, ListsThatItemsFolder)
{
    const ItemRow &row = GetParam();
    ASSERT_TRUE(view.chooseItem(row.tab, row.item));
    EXPECT_EQ(view.currentTab(), row.tab);
    EXPECT_EQ(view.currentItem(), row.item);
    EXPECT_EQ(names(), row.files);
    EXPECT_EQ(view.subText(), S(row.subText));
}

// Items are addressed by tab and number: the 101st and later sub-folders of
// a tab still reach their own folder, not another tab's.
INSTANTIATE_TEST_SUITE_P(
    Items, ChosenItem,
    testing::Values(ItemRow{"first_sub_folder", 1, 1, {S("red"), S("white")}, "煉瓦"},
                    ItemRow{"second_sub_folder", 1, 2, {S("blue")}, "tile"},
                    ItemRow{"whole_folder", 1, 0, {S("own"), S("red"), S("white"), S("blue")}, "すべて"},
                    ItemRow{"item_100", 3, 100, {S("p099")}, "s099"},
                    ItemRow{"item_101", 3, 101, {S("p100")}, "s100"},
                    ItemRow{"item_120", 3, 120, {S("p119")}, "s119"}),
    [](const testing::TestParamInfo<ItemRow> &info) { return std::string(info.param.name); });

TEST_F(Items, AnItemThatDoesNotExistChangesNothing)
{
    ASSERT_TRUE(view.chooseItem(1, 1));
    EXPECT_FALSE(view.chooseItem(1, 3));
    EXPECT_FALSE(view.chooseItem(2, 1)); // 床材 has no items
    EXPECT_FALSE(view.chooseItem(9, 0));
    EXPECT_EQ(view.currentTab(), 1);
    EXPECT_EQ(view.currentItem(), 1);
    EXPECT_EQ(names(), (QStringList{S("red"), S("white")}));
}

TEST_F(Items, ATabComesBackOnTheItemChosenThereAndItsScrollAndSelection)
{
    ASSERT_TRUE(view.chooseItem(1, 1));
    view.selectFile(1);
    ASSERT_TRUE(view.selectTab(2));
    EXPECT_EQ(names(), QStringList{S("oak")});
    EXPECT_EQ(view.subText(), S("すべて"));
    ASSERT_TRUE(view.selectTab(1));
    EXPECT_EQ(view.currentItem(), 1);
    EXPECT_EQ(names(), (QStringList{S("red"), S("white")}));
    EXPECT_EQ(view.selectedFile(), 1);
}

TEST_F(Items, TabsAreFoundByTheirExactCaptionButNotTheCurrentOne)
{
    EXPECT_EQ(view.selectTabFromCaption(S("外壁材")), -1); // already current
    EXPECT_EQ(view.selectTabFromCaption(S("床")), -1);
    EXPECT_EQ(view.currentTab(), 1);
    EXPECT_EQ(view.selectTabFromCaption(S("床材")), 2);
    EXPECT_EQ(view.currentTab(), 2);
    EXPECT_EQ(names(), QStringList{S("oak")});
}

// The walk and material palettes have no tab strip: nothing of it is chosen
// while they are on show.
TEST_F(Items, NoTabOrItemIsChosenWhileAKindWithoutTabsIsOnShow)
{
    for (const int kind : {4, 5, 6}) {
        view.setPaletteType(kind);
        EXPECT_FALSE(view.hasTabs());
        EXPECT_FALSE(view.selectTab(2));
        EXPECT_FALSE(view.chooseItem(1, 1));
        EXPECT_EQ(view.selectTabFromCaption(S("床材")), -1);
    }
    view.setPaletteType(2);
    EXPECT_EQ(view.currentTab(), 1);
    EXPECT_EQ(view.currentItem(), 0);
    EXPECT_EQ(names(), (QStringList{S("own"), S("red"), S("white"), S("blue")}));
}

TEST_F(Items, ListingTheFolderAgainShowsWhatIsOnDiskNow)
{
    ASSERT_TRUE(view.chooseItem(1, 2));
    tree.file(S("lib/TEXTURE/01_wall/tile/green.bmp"), LibraryBmp(8, 8));
    view.showFolder();
    EXPECT_EQ(names(), (QStringList{S("blue"), S("green")}));
}

} // namespace
