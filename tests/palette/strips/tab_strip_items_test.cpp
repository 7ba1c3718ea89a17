// The tab strip's item menus: items per tab addressed by tab and number
// (no ids to collide past a hundred), the menu opened from a tab's mark or by
// a right click, the chosen item reported, check marks shown through the
// check pictures (1 unmarked, 2 marked, black transparent) or the menu's own
// marks without them.
#include "frame/panels/tab_strip.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace sora;

namespace {

// Drives a real strip widget with three tabs and checks its item menus through their actions,
// signals and icons. Tab 0 has no items, tab 1 has two and tab 2 has 121, so a menu opened for the
// wrong tab shows up as a wrong count. Items are addressed by tab and a number from 0. Opening a
// menu returns while it is still on show, so a test can trigger its actions, and the tests close
// one menu before opening the next.
class StripItems : public testing::Test {
protected:
    void SetUp() override
    {
        strip.resize(600, 24);
        strip.addTab(QStringLiteral("お気に入り"));
        strip.addTab(QStringLiteral("外壁材"));
        strip.addTab(QStringLiteral("多数"));
        strip.addItem(1, QStringLiteral("すべて"));
        strip.addItem(1, QStringLiteral("煉瓦"));
        strip.addItem(2, QStringLiteral("すべて"));
        // With "すべて" as number 0, item n + 1 is "s" followed by n: number 105 reads s104, and the
        // tab ends up with 1 + 120 = 121 items.
        for (int k = 0; k < 120; ++k)
            strip.addItem(2, QStringLiteral("s%1").arg(k));
        strip.show();
    }
    // Some tests end with a menu still open. It is closed here while the strip is alive, as the
    // member is destroyed only after TearDown.
    void TearDown() override
    {
        if (QMenu *menu = strip.openMenu())
            menu->close();
    }

    TabStrip strip;
};

TEST_F(StripItems, EachTabKeepsItsOwnItems)
{
    EXPECT_EQ(strip.itemCount(0), 0);
    EXPECT_EQ(strip.itemCount(1), 2);
    EXPECT_EQ(strip.itemCount(2), 121);
    EXPECT_EQ(strip.itemText(2, 105), QStringLiteral("s104"));
    // There is no tab 7, so nothing is added and -1 comes back instead of an item number.
    EXPECT_EQ(strip.addItem(7, QStringLiteral("x")), -1);
    strip.clearItems(1);
    EXPECT_EQ(strip.itemCount(1), 0);
    EXPECT_EQ(strip.itemCount(2), 121);
}

TEST_F(StripItems, ChoosingAnItemPastTheHundredthReportsItsOwnTabAndNumber)
{
    QSignalSpy chosen(&strip, &TabStrip::itemChosen);
    QMenu *menu = strip.openItemMenu(2);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 121);
    EXPECT_EQ(menu->actions().at(105)->text(), QStringLiteral("s104"));
    menu->actions().at(105)->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 105);
}

TEST_F(StripItems, ATabWithoutItemsHasNoMenuAndNoMark)
{
    EXPECT_EQ(strip.openItemMenu(0), nullptr);
    EXPECT_TRUE(strip.itemMarkRect(0).isNull());
    EXPECT_FALSE(strip.itemMarkRect(1).isNull());
    EXPECT_TRUE(strip.tabRect(1).contains(strip.itemMarkRect(1)));
}

TEST_F(StripItems, AClickOnTheMarkSelectsTheTabAndOpensItsMenu)
{
    QSignalSpy clicked(&strip, &TabStrip::tabClicked);
    // This point lies in the tab but off its mark, so the click is reported and no menu opens.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(1).topLeft() + QPoint(4, 8));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(strip.openMenu(), nullptr);

    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.itemMarkRect(1).center());
    EXPECT_EQ(clicked.size(), 2);
    ASSERT_NE(strip.openMenu(), nullptr);
    EXPECT_EQ(strip.openMenu()->actions().size(), 2);
    // Closed first, so that the menu found after the right click can only be tab 2's.
    strip.openMenu()->close();

    QTest::mouseClick(&strip, Qt::RightButton, {}, strip.tabRect(2).center());
    ASSERT_NE(strip.openMenu(), nullptr);
    EXPECT_EQ(strip.openMenu()->actions().size(), 121);
    // Still 2: a right click opens the menu without reporting a tab click.
    EXPECT_EQ(clicked.size(), 2);
}

TEST_F(StripItems, TheMarkedItemShowsTheSecondCheckPictureOthersTheFirst)
{
    strip.markItem(1, 1, true);
    EXPECT_TRUE(strip.itemMarked(1, 1));
    EXPECT_FALSE(strip.itemMarked(1, 0));

    // Without pictures the menu's own check marks show the state.
    QMenu *plain = strip.openItemMenu(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->actions().at(1)->isChecked());
    EXPECT_FALSE(plain->actions().at(0)->isChecked());
    plain->close();

    QImage marked(12, 12, QImage::Format_RGB32);
    marked.fill(Qt::black);
    // The one pixel that differs between the two pictures; at (6, 6) the marked icon is red and
    // the unmarked one transparent.
    marked.setPixel(6, 6, qRgb(255, 0, 0));
    QImage unmarked(12, 12, QImage::Format_RGB32);
    unmarked.fill(Qt::black);
    strip.setCheckPictures(unmarked, marked, Qt::black);
    EXPECT_EQ(strip.checkPicture(2), marked);
    QMenu *pictured = strip.openItemMenu(1);
    ASSERT_NE(pictured, nullptr);
    const QImage shown = pictured->actions().at(1)->icon().pixmap(12, 12).toImage();
    EXPECT_EQ(shown.pixelColor(6, 6), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 0); // black is transparent
    EXPECT_FALSE(pictured->actions().at(1)->isCheckable());
    const QImage other = pictured->actions().at(0)->icon().pixmap(12, 12).toImage();
    EXPECT_EQ(other.pixelColor(6, 6).alpha(), 0);
}

} // namespace
