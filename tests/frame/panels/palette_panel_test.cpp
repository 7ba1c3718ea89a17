// The palette panel: the names its controls carry, the layout inside it for
// the palette kinds and widths, which selection picture comes to the front,
// and where its background tiles go.
#include "frame/panels/palette_panel.h"
#include "frame/panels/picture_combo.h"
#include "frame/panels/picture_scroll_bar.h"
#include "frame/panels/tab_strip.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::PalettePanel;
using sora::PaletteTileRects;

// Tests the palette panel's controls, its layout and its painted background. Layout cases set a
// panel size, call layOutInside with a palette kind, and compare the geometry and the
// paletteRelayoutNeeded signal, which carries that kind. Stacking is read from the order of child
// widgets, for the item pictures as well as for the selection picture that RaiseSelectionPicture
// brings forward. The tile positions are checked first as plain rectangles from PaletteTileRects
// and then as pixels of a rendered panel.
TEST(PalettePanelNames, EveryControlCarriesItsName)
{
    PalettePanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("PalettePanel"));
    // The ASSERT inside returns from the lambda alone, so one missing control does not keep the
    // remaining names from being checked.
    const auto expectNamed = [&](const QString &name, QWidget *control) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(panel.findChild<QWidget *>(name), control);
    };
    // TabStrip1 counts from 1, unlike the other indexed controls, which start at 0.
    for (int i = 1; i <= 4; ++i)
        expectNamed(QStringLiteral("TabStrip1(%1)").arg(i), panel.TabStrip1(i));
    for (int i = 0; i <= 3; ++i)
        expectNamed(QStringLiteral("Pic_SEL(%1)").arg(i), panel.Pic_SEL(i));
    for (int i = 0; i <= 4; ++i)
        expectNamed(QStringLiteral("TabStrip2(%1)").arg(i), panel.TabStrip2(i));
    for (int i = 0; i <= 3; ++i)
        expectNamed(QStringLiteral("CmbTexObject(%1)").arg(i), panel.CmbTexObject(i));
    expectNamed(QStringLiteral("Picture1"), panel.Picture1());
    expectNamed(QStringLiteral("VScroll1"), panel.VScroll1());
    expectNamed(QStringLiteral("CmbColObject"), panel.CmbColObject());
    expectNamed(QStringLiteral("Img(0)"), panel.Img(0));
    expectNamed(QStringLiteral("FName(0)"), panel.FName(0));

    // Indexes outside a group give null, including 0 for TabStrip1.
    EXPECT_EQ(panel.TabStrip1(0), nullptr);
    EXPECT_EQ(panel.TabStrip1(5), nullptr);
    EXPECT_EQ(panel.Pic_SEL(4), nullptr);
    EXPECT_EQ(panel.TabStrip2(5), nullptr);
    EXPECT_EQ(panel.CmbTexObject(4), nullptr);
    // A new panel has the item pair 0 and no more; further pairs come from growItemControls.
    EXPECT_EQ(panel.Img(1), nullptr);
}

TEST(PalettePanelItems, GrowingAddsNamedPairsEachNewPictureInFront)
{
    PalettePanel panel;
    panel.growItemControls(32);
    // The count includes pair 0, which existed before, so 31 pairs were added.
    ASSERT_EQ(panel.itemCount(), 32);
    // The pairs are children of Picture1, not of the panel, and later children are drawn in front.
    const QObjectList order = panel.Picture1()->children();
    for (int i = 1; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.Img(i)->objectName(), QStringLiteral("Img(%1)").arg(i));
        EXPECT_EQ(panel.FName(i)->height(), PalettePanel::ItemNameHeight());
        // A whole line fits, so the descent (an underscore, "g") is not cut off.
        EXPECT_GE(panel.FName(i)->height(), panel.FName(i)->fontMetrics().height());
        EXPECT_GT(order.indexOf(panel.Img(i)), order.indexOf(panel.Img(i - 1)));
    }
    // Every later picture lies over the earlier names too.
    EXPECT_GT(order.indexOf(panel.Img(31)), order.indexOf(panel.FName(30)));
    // A request below the present count removes nothing.
    panel.growItemControls(8);
    EXPECT_EQ(panel.itemCount(), 32);
}

// One layout case: the kind and panel width that go in, and the geometry that must come out. The
// sub-tab strips have a width for each of their two starting positions, and both are checked
// whatever the kind is.
struct LayoutRow {
    const char *name;
    int paletteType;
    int width;
    // Starts at x 173 (63 + 110), or at 126 for the style packs, and one pixel above the strips'
    // lower edge. It leaves 18 pixels free on the right, so at width 900 it is 900 - 173 - 18 =
    // 709 wide.
    QRect picture1;
    // What is left of the panel from x 173: 900 - 173 = 727, and 0 once the panel is narrower than
    // that.
    int shortStripsWidth;   // TabStrip2(0..2)
    // The same from x 126: 900 - 126 = 774.
    int stylePackStripsWidth; // TabStrip2(3..4)
    // Follows directly on picture1, 173 + 709 = 882, and ends two pixels before the panel does.
    QRect vScroll1;
};

void PrintTo(const LayoutRow &row, std::ostream *os) { *os << row.name; }

class PalettePanelLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(PalettePanelLayout, ControlsFollowThePanelWidthForTheKind)
{
    const LayoutRow &row = GetParam();
    PalettePanel panel;
    panel.resize(row.width, PalettePanel::Height);
    // Created after the resize, so it counts just what layOutInside emits.
    QSignalSpy relayout(&panel, &PalettePanel::paletteRelayoutNeeded);
    panel.layOutInside(row.paletteType);

    EXPECT_EQ(panel.TabStrip1(1)->pos(), QPoint(0, 0));
    for (int j = 0; j <= 2; ++j)
        EXPECT_EQ(panel.Pic_SEL(j)->pos(), QPoint(63, 0));
    EXPECT_EQ(panel.Pic_SEL(3)->geometry(), QRect(0, 0, 126, 110));
    for (int j = 0; j <= 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(panel.TabStrip2(j)->geometry(), QRect(173, 0, row.shortStripsWidth, 24));
    }
    for (int j = 3; j <= 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(panel.TabStrip2(j)->geometry(), QRect(126, 0, row.stylePackStripsWidth, 24));
    }
    EXPECT_EQ(panel.Picture1()->geometry(), row.picture1);
    EXPECT_EQ(panel.VScroll1()->geometry(), row.vScroll1);
    ASSERT_EQ(relayout.count(), 1);
    // The signal passes on the kind given to layOutInside, so a receiver need not look it up.
    EXPECT_EQ(relayout.at(0).at(0).toInt(), row.paletteType);
}

// Panel 900 wide: kind buttons 63, selection pictures 110, the style packs'
// 126, scroll bar 16, sub-tabs 24 high.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PalettePanelLayout,
    ::testing::Values(LayoutRow{"Colours", 1, 900, QRect(173, 23, 709, 84), 727, 774, QRect(882, 24, 16, 82)},
                      LayoutRow{"Parts", 3, 900, QRect(173, 23, 709, 84), 727, 774, QRect(882, 24, 16, 82)},
                      LayoutRow{"Walk", 4, 640, QRect(173, 23, 449, 84), 467, 514, QRect(622, 24, 16, 82)},
                      LayoutRow{"ExteriorStylePacks", 7, 900, QRect(126, 23, 756, 84), 727, 774, QRect(882, 24, 16, 82)},
                      LayoutRow{"InteriorStylePacks", 8, 900, QRect(126, 23, 756, 84), 727, 774, QRect(882, 24, 16, 82)},
                      LayoutRow{"JustWiderThanScrollBarAndButton", 1, 80, QRect(173, 23, 0, 84), 0, 0, QRect(173, 24, 16, 82)}),
    [](const ::testing::TestParamInfo<LayoutRow> &info) { return std::string(info.param.name); });

TEST(PalettePanelLayoutNarrow, APanelNoWiderThanScrollBarAndButtonKeepsTheWidths)
{
    // 79 is the limit itself, scroll bar 16 plus kind button 63, and still counts as too narrow;
    // the table above shows that 80 is laid out.
    for (int narrow : {79, 40}) {
        SCOPED_TRACE(narrow);
        PalettePanel panel;
        panel.resize(900, PalettePanel::Height);
        panel.layOutInside(1);
        // Laid out at 900 for kind 1, this is the geometry that has to survive the narrow call.
        const QRect wide = panel.Picture1()->geometry();
        const int stripWidth = panel.TabStrip2(0)->width();

        panel.resize(narrow, PalettePanel::Height);
        QSignalSpy relayout(&panel, &PalettePanel::paletteRelayoutNeeded);
        // Kind 7 would normally put the area at x 126, so an unchanged x of 173 proves that the
        // call returned without laying it out.
        panel.layOutInside(7);
        // The style packs would move the thumbnail area, but not now.
        EXPECT_EQ(panel.Picture1()->geometry(), wide);
        EXPECT_EQ(panel.TabStrip2(0)->width(), stripWidth);
        // QRect::right() is the last column inside the rectangle, so the column after it is
        // right() + 1, here 882.
        EXPECT_EQ(panel.VScroll1()->x(), wide.right() + 1);
        EXPECT_EQ(relayout.count(), 0);
    }
}

TEST(PalettePanelLayoutNarrow, TheThumbnailAreaHangsBelowTheSubTabs)
{
    PalettePanel panel;
    panel.resize(900, PalettePanel::Height);
    // A strip 30 high instead of 24 shows that the positions follow the strip's actual height and
    // not a fixed number.
    panel.TabStrip2(0)->resize(panel.TabStrip2(0)->width(), 30);
    panel.layOutInside(2);
    EXPECT_EQ(panel.Picture1()->y(), 29);
    // 78 pixels: the panel's 110 less the strip and two more. The scroll bar loses another two and
    // starts one pixel lower.
    EXPECT_EQ(panel.Picture1()->height(), 110 - 30 - 2);
    EXPECT_EQ(panel.VScroll1()->y(), 30);
    EXPECT_EQ(panel.VScroll1()->height(), 110 - 30 - 2 - 2);
}

// One stacking case. Where a picture should be raised, before differs from expected; where nothing
// should happen, the two are equal, so a wrong raise shows as a change.
struct RaiseRow {
    const char *name;
    int paletteType;
    int palettePosition;
    int before;   // the selection picture in front beforehand
    int expected; // the one in front afterwards
};

void PrintTo(const RaiseRow &row, std::ostream *os) { *os << row.name; }

class PaletteSelectionPicture : public ::testing::TestWithParam<RaiseRow> {};

// Returns the index of the selection picture that lies in front of the others, found as the
// highest position among the panel's children. A picture that is not a child has position -1 and
// is passed over; with none found the result is -1.
int frontSelectionPicture(const PalettePanel &panel)
{
    const QObjectList order = panel.children();
    int front = -1;
    qsizetype frontPlace = -1;
    for (int i = 0; i <= 3; ++i) {
        const qsizetype place = order.indexOf(panel.Pic_SEL(i));
        if (place > frontPlace) {
            frontPlace = place;
            front = i;
        }
    }
    return front;
}

TEST_P(PaletteSelectionPicture, TheKindsPictureComesToTheFront)
{
    const RaiseRow &row = GetParam();
    PalettePanel panel;
    // Puts a known picture in front first, since some kinds leave the order as it was.
    panel.Pic_SEL(row.before)->raise();
    panel.RaiseSelectionPicture(row.paletteType, row.palettePosition);
    EXPECT_EQ(frontSelectionPicture(panel), row.expected);
}

// Kinds 1, 2 and 3 raise pictures 0, 1 and 2, and both style packs share picture 3. Kinds 0, 4 and
// 5 raise nothing, nor does kind 2 at palette position 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PaletteSelectionPicture,
    ::testing::Values(RaiseRow{"Colours", 1, 1, 3, 0}, RaiseRow{"Textures", 2, 1, 3, 1}, RaiseRow{"Parts", 3, 1, 3, 2},
                      RaiseRow{"ExteriorStylePacks", 7, 1, 0, 3}, RaiseRow{"InteriorStylePacks", 8, 1, 0, 3},
                      RaiseRow{"NoKind", 0, 1, 1, 1}, RaiseRow{"Walk", 4, 1, 2, 2}, RaiseRow{"Materials", 5, 1, 2, 2},
                      RaiseRow{"PanelHidden", 2, 0, 3, 3}),
    [](const ::testing::TestParamInfo<RaiseRow> &info) { return std::string(info.param.name); });

TEST(PalettePanelKindButtons, AClickOnAKindButtonIsReportedWithItsIndex)
{
    PalettePanel panel;
    panel.show();
    QSignalSpy clicked(&panel, &PalettePanel::kindButtonClicked);
    QTest::mouseClick(panel.TabStrip1(3), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(clicked.count(), 1);
    // The reported index is the 1-based one used by TabStrip1.
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
}

// One tiling case: 110-pixel tiles run from x0 to the panel's right edge, and a remainder gives
// one more, narrower tile.
struct TileRow {
    const char *name;
    int panelWidth;
    int x0;
    int wholeTiles;
    int remainder; // width of the last, narrower tile; 0 for none
};

void PrintTo(const TileRow &row, std::ostream *os) { *os << row.name; }

class PaletteTiles : public ::testing::TestWithParam<TileRow> {};

TEST_P(PaletteTiles, WholeTilesFromX0ThenTheRest)
{
    const TileRow &row = GetParam();
    const QList<QRect> tiles = PaletteTileRects(row.panelWidth, row.x0);
    // An exact fit must not add an empty tile of width 0.
    ASSERT_EQ(tiles.size(), row.wholeTiles + (row.remainder > 0 ? 1 : 0));
    for (int i = 0; i < row.wholeTiles; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i], QRect(row.x0 + 110 * i, 0, 110, 110));
    }
    if (row.remainder > 0) {
        EXPECT_EQ(tiles.last(), QRect(row.x0 + 110 * row.wholeTiles, 0, row.remainder, 110));
        // The narrow tile ends on the panel's last column and does not stick out.
        EXPECT_EQ(tiles.last().right(), row.panelWidth - 1);
    }
}

// Width 400 from 64 leaves 336 pixels, three tiles of 110 and a rest of 6. A panel that ends at x0
// or before it gets no tiles at all, not a negative width.
INSTANTIATE_TEST_SUITE_P(
    Widths, PaletteTiles,
    ::testing::Values(TileRow{"ThreeTilesAndARest", 400, 64, 3, 6}, TileRow{"ExactFitHasNoRest", 64 + 330, 64, 3, 0},
                      TileRow{"OnlyARest", 100, 64, 0, 36}, TileRow{"EndsAtX0", 64, 64, 0, 0},
                      TileRow{"EndsBeforeX0", 30, 64, 0, 0}, TileRow{"OnePixelRest", 64 + 111, 64, 1, 1}),
    [](const ::testing::TestParamInfo<TileRow> &info) { return std::string(info.param.name); });

TEST(PaletteBackground, TilesStartRightOfTheKindButtons)
{
    // Paint a panel whose background picture is one colour and whose
    // controls are hidden: the tiles cover from the kind buttons' width on to
    // the panel's end.
    PalettePanel panel;
    // From x 64, width 300 gives tiles at 64 and 174 and a last one at 284 that is 16 wide.
    panel.resize(300, PalettePanel::Height);
    QImage red(QSize(110, 110), QImage::Format_RGB32);
    red.fill(Qt::red);
    panel.setBackgroundPicture(red);
    // Hidden controls are left out by render, which leaves the background uncovered.
    for (QObject *child : panel.children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->hide();
    }
    QImage shot(panel.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    panel.render(&shot);
    // Columns 63 and 64 lie on either side of the first tile's left edge.
    EXPECT_NE(shot.pixelColor(63, 50), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(64, 50), QColor(Qt::red));
    // The bottom right pixel belongs to the cut tile, so this covers the remainder as well.
    EXPECT_EQ(shot.pixelColor(299, 109), QColor(Qt::red));
}

} // namespace
