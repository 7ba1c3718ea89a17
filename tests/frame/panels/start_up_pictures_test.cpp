// The start-up dressing against a small share folder in which every picture
// has a colour of its own, so a picture that lands at the wrong index or on
// the wrong control shows; and the control placements on a fixture of named
// widgets.
#include "frame/panels/navigation_panel.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/start_up_pictures.h"
#include "frame/panels/tab_strip.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace sora;

// Every picture the dressing reads, in the order of its colour.
const char *const kPictureFiles[] = {
    "bitmap/nvspace2.bmp", "bitmap/Palletbase1.bmp", "bitmap/PalExmtBase.bmp", "bitmap/PalExmtBase2.bmp",
    "bitmap/tableft0.bmp", "bitmap/tableft1.bmp", "bitmap/tableft2.bmp", "bitmap/tableft3.bmp", "bitmap/tableft4.bmp",
    "bitmap/tabright0.bmp", "bitmap/tabright1.bmp", "bitmap/tabright2.bmp", "bitmap/tabright3.bmp",
    "bitmap/tabright4.bmp", "bitmap/tabbase1.bmp", "bitmap/palbase2.bmp", "bitmap/cmb_def.bmp", "bitmap/cmb_dwn.bmp",
    "bitmap/cmb_dis.bmp", "bitmap/sclu0.bmp", "bitmap/sclu1.bmp", "bitmap/scld0.bmp", "bitmap/scld1.bmp",
    "bitmap/sclm0.bmp", "bitmap/sclm1.bmp", "bitmap/sclb.bmp", "bitmap/sclu2.bmp", "bitmap/scld2.bmp",
    "bitmap/sclm2.bmp", "bitmap/sclb2.bmp", "bitmap/WALKKURO.bmp", "bitmap/PALWRKR0A.bmp", "bitmap/palwrkC0A.bmp",
    "bitmap/palwrkD0A.bmp", "bitmap/select2.cur", "bitmap/nodrop.cur",
};

// Gives the colour a fixture picture is painted in, worked out from its place in the list. Index
// 10 (tabright1) gets hue 370 % 360 = 10 and value 100 + 130 = 230. 37 and 360 share no factor, so
// the 36 files all get different hues; inserting a file shifts the colours after it, which does no
// harm because painting and checking both ask here.
QColor colourOf(const QString &file)
{
    int index = 0;
    for (const char *name : kPictureFiles) {
        // The colour goes through rgb() because QColor's comparison also compares the colour
        // model: an HSV colour would not equal the RGB one read back from a pixel.
        if (file == QLatin1String(name))
            return QColor(QColor::fromHsv((index * 37) % 360, 200, 100 + (index * 13) % 150).rgb());
        ++index;
    }
    // A misspelt name must fail here. The invalid colour returned below equals the one a null
    // picture gives, so a comparison of the two alone would pass.
    ADD_FAILURE() << "no such fixture picture " << file.toStdString();
    return {};
}

// One pixel is enough, as each fixture picture is filled with a single colour. A null picture
// gives an invalid colour, so the comparison with a file's colour fails without reading a pixel
// that is not there.
QColor colourOf(const QImage &picture) { return picture.isNull() ? QColor() : QColor(picture.pixel(0, 0)); }

// Paints every listed picture into a temporary share folder and loads the panel pictures from it,
// so the tests can tell by colour which file ended up where.
class StartUpPicturesTest : public ::testing::Test {
protected:
    // A fatal assertion in here keeps the test body from running, so no test works on a
    // half-filled share folder.
    void SetUp() override
    {
        ASSERT_TRUE(share.isValid());
        ASSERT_TRUE(QDir(share.path()).mkpath(QStringLiteral("bitmap")));
        for (const char *name : kPictureFiles) {
            // The format has no alpha and BMP keeps pixels as they are, so the colour read back
            // later is exactly the one filled in.
            QImage picture(QSize(8, 8), QImage::Format_RGB32);
            picture.fill(colourOf(QLatin1String(name)));
            // The cursors are pictures too; the reader goes by the content.
            ASSERT_TRUE(picture.save(share.filePath(QLatin1String(name)), "BMP")) << name;
        }
        // The locator and the loading come after the loop because LoadPanelPictures reads the
        // files; before it, the folder would still lack them.
        assets = AssetLocator(QStringList{share.path()});
        pictures = LoadPanelPictures(assets);
    }

    // Removes the folder when destroyed. Being declared first it is destroyed last, after the
    // members that were set up from its path.
    QTemporaryDir share;
    AssetLocator assets{QStringList{}};
    PanelPictures pictures;
};

// The four backgrounds are checked by name, the tab edges by number.
TEST_F(StartUpPicturesTest, BackgroundAndTabEdgePicturesComeFromTheirFiles)
{
    EXPECT_EQ(colourOf(pictures.g_NaviBasePicture), colourOf(QStringLiteral("bitmap/nvspace2.bmp")));
    EXPECT_EQ(colourOf(pictures.g_PaletteBasePicture), colourOf(QStringLiteral("bitmap/Palletbase1.bmp")));
    EXPECT_EQ(colourOf(pictures.g_MaterialTabBasePicture), colourOf(QStringLiteral("bitmap/PalExmtBase.bmp")));
    EXPECT_EQ(colourOf(pictures.g_WalkPaletteBasePicture), colourOf(QStringLiteral("bitmap/PalExmtBase2.bmp")));
    // The number in the file name is the index in the array, for left and right alike. A shifted
    // index or swapped sides would show as another colour.
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colourOf(pictures.tabLeft[i]), colourOf(QStringLiteral("bitmap/tableft%1.bmp").arg(i)));
        EXPECT_EQ(colourOf(pictures.tabRight[i]), colourOf(QStringLiteral("bitmap/tabright%1.bmp").arg(i)));
    }
}

// An empty folder stands for a share without any pictures. Loading must still give usable images,
// and the dressing steps must run to their end.
TEST(StartUpPicturesMissing, MissingPicturesGivePlaceholdersAndTheDressingGoesOn)
{
    QTemporaryDir empty;
    const AssetLocator nothing(QStringList{empty.path()});
    const PanelPictures pictures = LoadPanelPictures(nothing);
    EXPECT_FALSE(pictures.g_NaviBasePicture.isNull());
    EXPECT_FALSE(pictures.g_PaletteBasePicture.isNull());
    // The placeholder for the palette background has a size of its own, 110 x 110, and is not
    // merely some non-null image.
    EXPECT_EQ(pictures.g_PaletteBasePicture.size(), QSize(110, 110));
    for (const QImage &edge : pictures.tabLeft)
        EXPECT_FALSE(edge.isNull());

    PalettePanel panel;
    // The same empty locator is passed on, so the pictures that the dressing itself reads are
    // missing as well.
    DressPalettePanel(panel, pictures, nothing);
    // The steps after the missing pictures still ran.
    EXPECT_EQ(panel.itemCount(), 32);
    EXPECT_TRUE(panel.VScroll1()->picturesApplied());
    TabStrip floorTab;
    DressFloorTab(floorTab, pictures, nothing);
    EXPECT_EQ(floorTab.height(), 26);
    // Without its file the cursor falls back to the arrow; with the file present it is a bitmap
    // cursor, as the next test expects.
    EXPECT_EQ(floorTab.dragCursor(0).shape(), Qt::ArrowCursor);
}

// Compares the edges with the loaded set and the base picture and cursors with their files in the
// share folder.
TEST_F(StartUpPicturesTest, FloorTabGetsItsPlaceSettingsCursorsAndEdges)
{
    TabStrip floorTab;
    // Left and width are values the dressing must keep, top and height ones it must replace: (120,
    // 0, 500, 40) becomes (120, 30, 500, 26).
    floorTab.setGeometry(120, 0, 500, 40);
    DressFloorTab(floorTab, pictures, assets);

    EXPECT_EQ(floorTab.geometry(), QRect(120, 30, 500, 26));
    EXPECT_EQ(floorTab.setting22(), 5);
    EXPECT_EQ(floorTab.setting20(), 17);
    EXPECT_EQ(floorTab.setting21(), 19);
    EXPECT_EQ(colourOf(floorTab.basePicture()), colourOf(QStringLiteral("bitmap/tabbase1.bmp")));
    // Four cursor slots share two files in turn: slots 0 and 2 have select2, slots 1 and 3 nodrop.
    const char *cursors[] = {"bitmap/select2.cur", "bitmap/nodrop.cur", "bitmap/select2.cur", "bitmap/nodrop.cur"};
    for (int i = 0; i < TabStrip::CursorCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(floorTab.cursorFile(i), share.filePath(QLatin1String(cursors[i])));
        // A bitmap shape shows that the file was really read as a picture; a path that was stored
        // but could not be read would leave the arrow.
        EXPECT_EQ(floorTab.dragCursor(i).shape(), Qt::BitmapCursor);
    }
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        SCOPED_TRACE(i);
        // Whole images are compared here, not just a pixel, since both sides come from the same
        // loaded set.
        EXPECT_EQ(floorTab.leftEdgePicture(i), pictures.tabLeft[i]);
        EXPECT_EQ(floorTab.rightEdgePicture(i), pictures.tabRight[i]);
    }
}

// Adds a palette panel that is already dressed when the test body starts.
class DressedPalettePanelTest : public StartUpPicturesTest {
protected:
    void SetUp() override
    {
        // Has to run first: it fills the pictures and the locator that the dressing below takes.
        StartUpPicturesTest::SetUp();
        // Raised beforehand so that a test can see the dressing lower it; otherwise a flag that
        // was never touched could pass as cleared.
        panel.TexComboUpdating = true;
        DressPalettePanel(panel, pictures, assets);
    }

    PalettePanel panel;
};

// The entries are checked by position, so their order counts as well as their text.
TEST_F(DressedPalettePanelTest, ObjectListHasItsThreeEntriesAndTheTextureFlagIsCleared)
{
    PictureCombo *objects = panel.CmbColObject();
    ASSERT_EQ(objects->count(), 3);
    EXPECT_EQ(objects->entryText(0), QStringLiteral("全体"));
    EXPECT_EQ(objects->entryText(1), QStringLiteral("要素"));
    EXPECT_EQ(objects->entryText(2), QStringLiteral("形状"));
    EXPECT_FALSE(panel.TexComboUpdating);
}

TEST_F(DressedPalettePanelTest, AllListsGetTheNormalPressedAndDisabledPicturesInOrder)
{
    // The object list and the texture lists go into one vector, so that all of them are held to
    // the same three pictures.
    std::vector<PictureCombo *> lists{panel.CmbColObject()};
    for (int i = 0; i < PalettePanel::TextureListCount; ++i)
        lists.push_back(panel.CmbTexObject(i));
    for (PictureCombo *list : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(colourOf(list->normalPicture()), colourOf(QStringLiteral("bitmap/cmb_def.bmp")));
        EXPECT_EQ(colourOf(list->pressedPicture()), colourOf(QStringLiteral("bitmap/cmb_dwn.bmp")));
        EXPECT_EQ(colourOf(list->disabledPicture()), colourOf(QStringLiteral("bitmap/cmb_dis.bmp")));
    }
    // The texture lists stay empty for the texture palette to fill.
    EXPECT_EQ(panel.CmbTexObject(0)->count(), 0);
}

// The scroll bar takes its pictures by plain index, so the order of the file names below is what
// is tested.
TEST_F(DressedPalettePanelTest, ScrollBarGetsItsElevenPicturesByIndexAndUsesThem)
{
    // Position is the picture index: sclb is 6 and sclb2 is 10. The names ending in 2 come after
    // all the others instead of next to their namesakes. The array needs PictureCount entries,
    // since the loop below reads that many.
    const char *files[] = {"sclu0", "sclu1", "scld0", "scld1", "sclm0", "sclm1",
                           "sclb",  "sclu2", "scld2", "sclm2", "sclb2"};
    for (int i = 0; i < PictureScrollBar::PictureCount; ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(colourOf(panel.VScroll1()->picture(i)), colourOf(QStringLiteral("bitmap/%1.bmp").arg(QLatin1String(files[i]))));
    }
    EXPECT_TRUE(panel.VScroll1()->picturesApplied());
}

// Uses a separately dressed floor tab as the yardstick for the edges, while heights, settings and
// colours are the sub strips' own.
TEST_F(DressedPalettePanelTest, FiveSubTabStripsAreDressedAlikeWithTheFloorTabsEdges)
{
    TabStrip floorTab;
    DressFloorTab(floorTab, pictures, assets);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        TabStrip *strip = panel.TabStrip2(s);
        EXPECT_EQ(strip->height(), 24);
        // These differ from the floor tab's values: setting22 is 2 against 5, setting21 is 22
        // against 19 and setting20 is 19 against 17.
        EXPECT_EQ(strip->setting22(), 2);
        EXPECT_EQ(strip->setting21(), 22);
        EXPECT_EQ(strip->setting20(), 19);
        EXPECT_EQ(colourOf(strip->basePicture()), colourOf(QStringLiteral("bitmap/palbase2.bmp")));
        // Colour indexes run from 1 to 4; there is no colour 0.
        EXPECT_EQ(strip->colour(1), QColor(242, 213, 163));
        EXPECT_EQ(strip->colour(2), QColor(0, 0, 0));
        EXPECT_EQ(strip->colour(3), QColor(242, 213, 163));
        EXPECT_EQ(strip->colour(4), QColor(153, 129, 98));
        for (int i = 0; i < TabStrip::LookCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(strip->leftEdgePicture(i), floorTab.leftEdgePicture(i));
            EXPECT_EQ(strip->rightEdgePicture(i), floorTab.rightEdgePicture(i));
            // Agreeing with the floor tab is not enough, as both could hold the same wrong
            // picture; this ties the edge to its file.
            EXPECT_EQ(colourOf(strip->leftEdgePicture(i)), colourOf(QStringLiteral("bitmap/tableft%1.bmp").arg(i)));
        }
    }
}

// Covers the number of items, the height of their names, their stacking order and the colour
// behind them.
TEST_F(DressedPalettePanelTest, ThumbnailAreaHas32ItemsAndItsColour)
{
    ASSERT_EQ(panel.itemCount(), 32);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.FName(i)->height(), PalettePanel::ItemNameHeight());
    }
    // Qt keeps child widgets in stacking order, later ones on top, so a larger index in this list
    // means that the picture lies above. Item 31 must come after 30 and item 1 after 0.
    const QObjectList order = panel.Picture1()->children();
    EXPECT_GT(order.indexOf(panel.Img(31)), order.indexOf(panel.Img(30)));
    EXPECT_GT(order.indexOf(panel.Img(1)), order.indexOf(panel.Img(0)));
    EXPECT_EQ(panel.Picture1()->palette().color(QPalette::Window), QColor(242, 207, 159));
    EXPECT_EQ(colourOf(panel.backgroundPicture()), colourOf(QStringLiteral("bitmap/Palletbase1.bmp")));
}

// The navigation panel is dressed from the pictures already loaded, the walk name list through the
// locator; hence the different arguments.
TEST_F(StartUpPicturesTest, NavigationPanelAndWalkNameListGetTheirPictures)
{
    NavigationPanel navigation;
    DressNavigationPanel(navigation, pictures);
    EXPECT_EQ(colourOf(navigation.backgroundPicture()), colourOf(QStringLiteral("bitmap/nvspace2.bmp")));

    PictureCombo walkNames;
    DressWalkNameCombo(walkNames, assets);
    EXPECT_EQ(colourOf(walkNames.normalPicture()), colourOf(QStringLiteral("bitmap/PALWRKR0A.bmp")));
    EXPECT_EQ(colourOf(walkNames.pressedPicture()), colourOf(QStringLiteral("bitmap/palwrkC0A.bmp")));
    EXPECT_EQ(colourOf(walkNames.disabledPicture()), colourOf(QStringLiteral("bitmap/palwrkD0A.bmp")));
}

// A window-like fixture: a few of the named controls in nested containers,
// most of the table's controls missing.
class ControlPlacementsTest : public StartUpPicturesTest {
protected:
    QWidget *add(QWidget *parent, const char *name, QRect geometry)
    {
        auto *widget = new QLabel(parent);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(geometry);
        return widget;
    }

    QWidget root;
};

// Each control starts with a geometry that differs from its row's result only where the row should
// act, so the values that must be kept are checked too.
TEST_F(ControlPlacementsTest, RowsApplyToControlsFoundAnywhereBelowTheRoot)
{
    auto *palette = add(&root, "PalettePanel", QRect(0, 500, 900, 110));
    // Object names carry the element number in brackets, here 1 to 4. The left of 7 must survive
    // the placement.
    for (int i = 1; i <= 4; ++i)
        add(palette, QStringLiteral("TabStrip1(%1)").arg(i).toLatin1().constData(), QRect(7, 0, 10, 10));
    // Puts CmbColObject two levels below the root, so a search among direct children only would
    // miss it.
    auto *selection = add(palette, "Pic_SEL(0)", QRect(63, 0, 110, 110));
    add(selection, "CmbColObject", QRect(0, 0, 10, 10));
    auto *walk = add(&root, "WalkPalette", QRect(5, 6, 100, 110));
    add(walk, "WalkSliderPoint(0)", QRect(0, 0, 10, 10));
    add(walk, "WalkSubPalette(2)", QRect(3, 9, 50, 60));
    add(&root, "TexTilePanel", QRect(1, 2, 3, 4));
    // No row names this control, so its geometry must come out as it went in.
    auto *unlisted = add(&root, "Unlisted", QRect(1, 2, 3, 4));

    ApplyControlPlacements(root, assets);

    // The tops lie 26 apart, which is also the height of each strip, so the four stand without
    // gaps: 4, 30, 56, 82.
    const int tops[] = {4, 30, 56, 82};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("TabStrip1(%1)").arg(i))->geometry(),
                  QRect(7, tops[i - 1], 63, 26));
    }
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("CmbColObject"))->geometry(), QRect(36, 12, 61, 15));
    auto *point = root.findChild<QLabel *>(QStringLiteral("WalkSliderPoint(0)"));
    EXPECT_EQ(point->geometry(), QRect(340, 57, 4, 4));
    EXPECT_EQ(colourOf(point->pixmap().toImage()), colourOf(QStringLiteral("bitmap/WALKKURO.bmp")));
    // Only the width changes, from 100 to 331. Likewise the sub palette below gets just a new
    // left, 196 for 3, and the tile panel just a new size.
    EXPECT_EQ(walk->geometry(), QRect(5, 6, 331, 110));
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("WalkSubPalette(2)"))->geometry(), QRect(196, 9, 50, 60));
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("TexTilePanel"))->geometry(), QRect(1, 2, 103, 24));
    EXPECT_EQ(unlisted->geometry(), QRect(1, 2, 3, 4));
}

// Uses a small table of its own. The one row that can act stands between rows that cannot, so a
// skipped row must not end the run.
TEST_F(ControlPlacementsTest, RowsWithoutTheirControlOrItsPreviousElementAreSkipped)
{
    add(&root, "Solo(3)", QRect(1, 2, 3, 4));
    add(&root, "Plain", QRect(1, 2, 3, 4));
    add(&root, "Pair(0)", QRect(0, 10, 5, 5));
    add(&root, "Pair(1)", QRect(0, 0, 5, 5));
    // Missing has no control, Solo(3) has no Solo(2) before it, and Plain has no element number at
    // all. Only Pair(1) has both itself and a previous element.
    const ControlPlacement rows[] = {
        {"Missing", PlacementKind::Move, {9, 9, 9, 9}},
        {"Solo(3)", PlacementKind::TopBelowPrevious, {26}},
        {"Plain", PlacementKind::TopBelowPrevious, {26}},
        {"Pair(1)", PlacementKind::TopBelowPrevious, {26}},
        {"Missing(1)", PlacementKind::Picture, {}, "bitmap/WALKKURO.bmp"},
    };
    ApplyPlacements(root, rows, assets);
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("Solo(3)"))->geometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("Plain"))->geometry(), QRect(1, 2, 3, 4));
    // The top is that of Pair(0) plus the row's number: 10 + 26 = 36. It is counted from the top
    // of the previous element, not its bottom, which would give 41; left and size stay.
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("Pair(1)"))->geometry(), QRect(0, 36, 5, 5));
}

// Runs the program's table on a real palette panel instead of labels, so the names the panel gives
// its controls must match the table's.
TEST_F(ControlPlacementsTest, ThePalettePanelsOwnControlsArePlacedInsideIt)
{
    // A child of root but a local variable, so it goes before root does and takes itself off
    // root's list; root never deletes it.
    PalettePanel panel(&root);
    ApplyControlPlacements(root, assets);
    EXPECT_EQ(panel.CmbColObject()->geometry(), QRect(36, 12, 61, 15));
    // The position 36, 12 is relative to this container, so the parent matters as much as the
    // numbers.
    EXPECT_EQ(panel.CmbColObject()->parentWidget(), panel.Pic_SEL(0));
    EXPECT_EQ(panel.TabStrip1(4)->geometry(), QRect(0, 82, 63, 26));
}

} // namespace
