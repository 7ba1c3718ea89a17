// The picture tab strip as a user meets it: clicking tabs, the tab heights
// and margin its settings give, scrolling when the tabs do not fit, and
// indexes outside the documented ranges.
#include "frame/panels/tab_strip.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using sora::TabStrip;

// Makes a picture of one opaque colour, so that any of its pixels identifies it.
QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A shown strip 400 wide and 26 high with three tabs, wide enough that they need no scrolling.
class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        strip.resize(400, 26);
        for (const char *text : {"1階", "2階", "屋根"})
            strip.addTab(QString::fromUtf8(text));
        strip.show();
    }

    // Sends a real mouse click to the middle of the tab. The rectangle is asked for at the time of
    // the click, so it follows the current settings and selection.
    void click(int tab) { QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(tab).center()); }

    TabStrip strip;
};

// The first tab added becomes current without a call to setCurrentIndex, and adding more does not
// move the selection. A text index past the end gives an empty string.
TEST_F(TabStripTest, FirstTabIsCurrentAfterAdding)
{
    EXPECT_EQ(strip.count(), 3);
    EXPECT_EQ(strip.currentIndex(), 0);
    EXPECT_EQ(strip.tabText(2), QString::fromUtf8("屋根"));
    EXPECT_EQ(strip.tabText(3), QString());
}

// Tells the two signals apart: tabClicked comes with each click on a tab, currentChanged only when
// the selection moves.
TEST_F(TabStripTest, ClickingAnotherTabMakesItCurrentAndSignalsOnce)
{
    // The spies start after SetUp, so nothing emitted while the tabs were added is counted.
    QSignalSpy changed(&strip, &TabStrip::currentChanged);
    QSignalSpy clicked(&strip, &TabStrip::tabClicked);

    click(2);
    EXPECT_EQ(strip.currentIndex(), 2);
    ASSERT_EQ(changed.count(), 1);
    // The signal's first argument is the index of the new current tab.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);

    // A click on the current tab is a click, not a change.
    click(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(clicked.count(), 2);
}

// The point lies near the right end of the strip, beyond the last of the three short tabs.
TEST_F(TabStripTest, ClickBesideTheTabsChangesNothing)
{
    QSignalSpy changed(&strip, &TabStrip::currentChanged);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(395, 20));
    EXPECT_EQ(strip.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
}

// Callers may set the tab without their own handler for currentChanged being called back.
TEST_F(TabStripTest, SettingTheCurrentTabFromTheProgramDoesNotSignal)
{
    QSignalSpy changed(&strip, &TabStrip::currentChanged);
    strip.setCurrentIndex(1);
    EXPECT_EQ(strip.currentIndex(), 1);
    // One past the last tab, then below the first: both are ignored rather than clamped, so tab 1
    // stays current.
    strip.setCurrentIndex(3);
    strip.setCurrentIndex(-1);
    EXPECT_EQ(strip.currentIndex(), 1);
    EXPECT_EQ(changed.count(), 0);
}

// With no tabs the current index is -1, not 0, and tabAt finds nothing at any point asked for
// here.
TEST_F(TabStripTest, ClearLeavesNoCurrentTab)
{
    strip.clear();
    EXPECT_EQ(strip.count(), 0);
    EXPECT_EQ(strip.currentIndex(), -1);
    EXPECT_EQ(strip.tabAt(QPoint(10, 20)), -1);
}

// Setting22 is the left margin, setting20 the height of ordinary tabs and setting21 that of the
// current one.
TEST_F(TabStripTest, TabsStandOnTheBottomEdgeWithTheSelectedOneTaller)
{
    // The floor tabs' values: margin 5, tabs 17 high, the selected one 19.
    strip.setSetting22(5);
    strip.setSetting20(17);
    strip.setSetting21(19);
    // Makes the middle tab the taller one, so an ordinary tab is checked on either side of it.
    strip.setCurrentIndex(1);

    EXPECT_EQ(strip.tabRect(0).left(), 5);
    EXPECT_EQ(strip.tabRect(0).height(), 17);
    EXPECT_EQ(strip.tabRect(1).height(), 19);
    EXPECT_EQ(strip.tabRect(2).height(), 17);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // QRect's bottom is the last row inside it, 25 for a strip 26 high. Tabs 17 high therefore
        // start at row 9 and the selected one, 19 high, at row 7.
        EXPECT_EQ(strip.tabRect(i).bottom(), strip.height() - 1);
    }
    // Tabs follow one another without a gap.
    EXPECT_EQ(strip.tabRect(1).left(), strip.tabRect(0).right() + 1);
}

// Tab 0 is current and takes setting21, which at 40 exceeds the strip; tab 1 takes setting20,
// which is 0. Both fall back to 26.
TEST_F(TabStripTest, HeightsOutsideTheStripMeanTheStripsHeight)
{
    strip.setSetting20(0);
    strip.setSetting21(40);
    EXPECT_EQ(strip.tabRect(0).height(), 26);
    EXPECT_EQ(strip.tabRect(1).height(), 26);
}

// Adds 20 tabs to the fixture's three and narrows the strip, so that it has to scroll and show its
// arrows.
TEST_F(TabStripTest, TabsThatDoNotFitScrollAndTheCurrentOneIsBroughtIntoView)
{
    for (int i = 0; i < 20; ++i)
        strip.addTab(QStringLiteral("フロア %1").arg(i));
    // Narrowed before the last tab is chosen, so the scrolling is worked out for 150 pixels.
    strip.resize(150, 26);
    const int last = strip.count() - 1;

    strip.setCurrentIndex(last);
    const QRect shown = strip.tabRect(last);
    ASSERT_FALSE(shown.isEmpty());
    // The two arrows take up the right end, so the tab must end before them and not merely inside
    // the strip.
    EXPECT_LE(shown.right(), strip.width() - 2 * TabStrip::ScrollArrowWidth - 1);
    EXPECT_GT(strip.firstShownTab(), 0);

    // The left arrow scrolls one tab back.
    const int first = strip.firstShownTab();
    // Two arrow widths from the right edge is where the left arrow begins; two pixels further is
    // just inside it.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(strip.width() - 2 * TabStrip::ScrollArrowWidth + 2, 10));
    EXPECT_EQ(strip.firstShownTab(), first - 1);
    // Scrolling by arrow moves the view only and leaves the selection alone.
    EXPECT_EQ(strip.currentIndex(), last);

    strip.setCurrentIndex(0);
    EXPECT_EQ(strip.firstShownTab(), 0);
}

// Valid are looks 0 to 4, colours 1 to 4 and cursors 0 to 3. Each row tries the value just outside
// one end.
TEST(TabStripIndexes, OutOfRangeIndexesAreIgnored)
{
    const QImage red = solid(QSize(4, 20), Qt::red);
    struct Row {
        const char *name;
        std::function<void(TabStrip &)> act;
    };
    const Row rows[] = {
        {"left edge -1", [&](TabStrip &s) { s.setLeftEdgePicture(-1, red); }},
        {"left edge 5", [&](TabStrip &s) { s.setLeftEdgePicture(5, red); }},
        {"right edge -1", [&](TabStrip &s) { s.setRightEdgePicture(-1, red); }},
        {"right edge 5", [&](TabStrip &s) { s.setRightEdgePicture(5, red); }},
        {"colour 0", [](TabStrip &s) { s.setColour(0, Qt::red); }},
        {"colour 5", [](TabStrip &s) { s.setColour(5, Qt::red); }},
        {"cursor -1", [](TabStrip &s) { s.setCursorFile(-1, QStringLiteral("/no/such.cur")); }},
        {"cursor 4", [](TabStrip &s) { s.setCursorFile(4, QStringLiteral("/no/such.cur")); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh strip, so a stray write cannot be blamed on the wrong row.
        TabStrip strip;
        strip.addTab(QStringLiteral("A"));
        row.act(strip);
        for (int i = 0; i < TabStrip::LookCount; ++i) {
            EXPECT_TRUE(strip.leftEdgePicture(i).isNull());
            EXPECT_TRUE(strip.rightEdgePicture(i).isNull());
        }
        for (int i = 0; i < TabStrip::CursorCount; ++i)
            EXPECT_EQ(strip.cursorFile(i), QString());
        // Colours 1 and 4 are the ends of the range: had index 0 or 5 been clamped instead of
        // ignored, one of them would now be red.
        EXPECT_NE(strip.colour(1), QColor(Qt::red));
        EXPECT_NE(strip.colour(4), QColor(Qt::red));
        EXPECT_FALSE(strip.colour(0).isValid());
        EXPECT_FALSE(strip.colour(5).isValid());
        // The getters bear the same bad indexes and answer with a null picture or the arrow.
        EXPECT_TRUE(strip.leftEdgePicture(5).isNull());
        EXPECT_EQ(strip.dragCursor(4).shape(), Qt::ArrowCursor);
    }
}

// The width 3 + i marks the look, from 3 to 7, so a picture stored under another index shows; red
// and blue tell the left from the right.
TEST(TabStripIndexes, EachLookKeepsItsOwnEdgePictures)
{
    TabStrip strip;
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        strip.setLeftEdgePicture(i, solid(QSize(3 + i, 20), Qt::red));
        strip.setRightEdgePicture(i, solid(QSize(3 + i, 20), Qt::blue));
    }
    for (int i = 0; i < TabStrip::LookCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(strip.leftEdgePicture(i).width(), 3 + i);
        EXPECT_EQ(strip.rightEdgePicture(i).pixelColor(0, 0), QColor(Qt::blue));
    }
}

// The path is kept even when nothing can be read from it, so cursorFile alone does not tell
// whether the cursor works.
TEST(TabStripCursors, AMissingCursorFileGivesTheArrowButKeepsThePath)
{
    TabStrip strip;
    strip.setCursorFile(1, QStringLiteral("/no/such/nodrop.cur"));
    EXPECT_EQ(strip.cursorFile(1), QStringLiteral("/no/such/nodrop.cur"));
    EXPECT_EQ(strip.dragCursor(1).shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

/// The colour of the tab's body at its lower left, beside its text.
QColor bodyColour(TabStrip &strip, int tab)
{
    // Draws the strip into an image, so the test sees what is painted and not just what is stored.
    const QImage shot = strip.grab().toImage();
    const QRect r = strip.tabRect(tab);
    // Six pixels in lies past the 4-pixel edge picture used below, and near the bottom it stays
    // clear of the text.
    return shot.pixelColor(r.left() + 6, r.bottom() - 2);
}

} // namespace

TEST_F(TabStripTest, ATabsOwnBackgroundFillsItsBodyAndGoesWithTheTabs)
{
    // Edge pictures of a colour no tab background has, for every look.
    for (int look = 0; look < TabStrip::LookCount; ++look) {
        strip.setLeftEdgePicture(look, solid(QSize(4, 26), QColor(0, 0, 255)));
        strip.setRightEdgePicture(look, solid(QSize(4, 26), QColor(0, 0, 255)));
    }
    // Only tab 1 gets colours, so tab 2 can serve as the comparison and tab 0 as one that was
    // never given a background.
    strip.setTabBackground(1, QColor(169, 139, 179));
    strip.setTabTextColour(1, QColor(80, 80, 80));

    EXPECT_EQ(bodyColour(strip, 1), QColor(169, 139, 179));
    EXPECT_EQ(bodyColour(strip, 2), QColor(0, 0, 255)) << "a tab without its own background keeps its pictures";
    EXPECT_EQ(strip.tabTextColour(1), QColor(80, 80, 80));
    EXPECT_FALSE(strip.tabBackground(0).isValid());

    // A tab's own colours must go with the tab; kept by index, they would turn up on whatever is
    // added next.
    strip.clear();
    strip.addTab(QStringLiteral("全体"));
    EXPECT_FALSE(strip.tabBackground(0).isValid()) << "a new tab starts without colours of its own";
    EXPECT_FALSE(strip.tabTextColour(0).isValid());
    // Only one tab is left, so index 5 is outside and must be ignored without making room for it.
    strip.setTabBackground(5, Qt::red);
    EXPECT_FALSE(strip.tabBackground(5).isValid());
}
