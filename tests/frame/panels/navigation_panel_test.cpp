// The navigation panel: its images' names and stacking, and the stripes of
// its painted background below the closing image.
#include "frame/panels/navigation_panel.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using sora::NavigationPanel;
using sora::NavigatorStripeRects;

// Tests the navigation panel in two ways: NavigatorStripeRects as a plain calculation fed from a
// table of StripeRow cases, and a real NavigationPanel whose images are looked up by index. The
// panel tests change image sizes or slots, let the panel lay itself out, and compare geometry,
// stacking order and mouse signals. The last test renders the panel into an image to see that the
// painted stripes begin where the closing image ends.
struct StripeRow {
    const char *name;
    int panelHeight;
    int startY;
    int twoPixelStripes;
    int lastStripeTop; // the one 1-pixel stripe
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures instead of its raw bytes.
void PrintTo(const StripeRow &row, std::ostream *os) { *os << row.name; }

class NavigatorStripes : public ::testing::TestWithParam<StripeRow> {};

TEST_P(NavigatorStripes, TwoPixelStripesThenOneOnePixelStripe)
{
    const StripeRow &row = GetParam();
    const QList<QRect> stripes = NavigatorStripeRects(row.panelHeight, row.startY, 120);
    // Stops the test on a wrong count, so the indexing below stays inside the list.
    ASSERT_EQ(stripes.size(), row.twoPixelStripes + 1);
    int y = row.startY;
    for (int i = 0; i < row.twoPixelStripes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stripes[i], QRect(0, y, 120, 2));
        y += 2;
    }
    // The 1-pixel stripe comes last even when the rest is even or zero, so the list is never empty
    // in these cases.
    EXPECT_EQ(stripes.last(), QRect(0, row.lastStripeTop, 120, 1));
}

// With height 405 and start 400 five rows remain: stripes at 400 and 402, then the single row 404.
// With height 404 the same three stripes result, and the last lies one row below the panel, whose
// own rows end at 403.
INSTANTIATE_TEST_SUITE_P(
    Heights, NavigatorStripes,
    ::testing::Values(StripeRow{"OddRestEndsWithTheOnePixelStripeOnTheLastRow", 405, 400, 2, 404},
                      StripeRow{"EvenRestPutsTheOnePixelStripeJustBelow", 404, 400, 2, 404},
                      StripeRow{"OnePixelLeftGetsOnlyTheOnePixelStripe", 401, 400, 0, 400},
                      StripeRow{"NothingLeftStillGetsTheOnePixelStripe", 400, 400, 0, 400},
                      StripeRow{"ExactlyTwoPixels", 402, 400, 1, 402}),
    [](const ::testing::TestParamInfo<StripeRow> &info) { return std::string(info.param.name); });

TEST(NavigationPanelImages, EveryImageCarriesItsName)
{
    NavigationPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("NaviBase"));
    EXPECT_EQ(panel.width(), NavigationPanel::Width);
    for (int i = 0; i < NavigationPanel::ImageCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(panel.NaviImage(i), nullptr);
        // The lookup by name must return the very same label as the lookup by index, so a wrong
        // name or a missing parent shows up here.
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("NaviImage(%1)").arg(i)), panel.NaviImage(i));
    }
    // Indexes past either end give a null pointer.
    EXPECT_EQ(panel.NaviImage(15), nullptr);
    EXPECT_EQ(panel.NaviImage(-1), nullptr);
}

TEST(NavigationPanelImages, SlotsStackBelowTheTopRowEachInFront)
{
    NavigationPanel panel;
    // A top row of another height moves everything below it.
    panel.NaviImage(12)->resize(50, 30);
    // Slot 3 is made 40 high on purpose: layOutInside must bring it back to 26, or the slots below
    // it would shift.
    panel.NaviImage(3)->resize(120, 40);
    panel.layOutInside();

    // The second image of the top row starts where the first one ends, here at its new width of
    // 50.
    EXPECT_EQ(panel.NaviImage(13)->x(), 50);
    // Qt keeps sibling widgets in stacking order in the children list, so a higher position means
    // further in front.
    const QObjectList order = panel.children();
    for (int i = 0; i < NavigationPanel::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        // Counted from the top row's new height of 30; slot 3, for instance, lands at 30 + 78 =
        // 108.
        EXPECT_EQ(panel.NaviImage(i)->y(), 30 + 26 * i);
        EXPECT_EQ(panel.NaviImage(i)->height(), 26);
        if (i > 0) {
            EXPECT_GT(order.indexOf(panel.NaviImage(i)), order.indexOf(panel.NaviImage(i - 1)));
        }
    }
}

TEST(NavigationPanelImages, TheTopRowHoldsTheModellingAndFloorPlanButtons)
{
    NavigationPanel panel;
    // These are the positions straight after construction, without a call to layOutInside; the two
    // widths 30 and 90 add up to the 120 of a slot.
    EXPECT_EQ(panel.NaviImage(12)->geometry(), QRect(0, 0, 30, 26));
    EXPECT_EQ(panel.NaviImage(13)->geometry(), QRect(30, 0, 90, 26));
    EXPECT_EQ(panel.NaviImage(0)->geometry(), QRect(0, 26, 120, 26));
    EXPECT_EQ(panel.NaviImage(12)->toolTip(), QStringLiteral("新規形状パレット表示"));
    EXPECT_EQ(panel.NaviImage(13)->toolTip(), QStringLiteral("間取り編集に戻る"));
}

TEST(NavigationPanelImages, TheSearchButtonSitsDirectlyBelowTheSlotItIsGiven)
{
    NavigationPanel panel;
    panel.placeSearchButton(4);
    // Slot 4 begins at 26 + 4 * 26 = 130 and is 26 high, so the button goes to 156.
    EXPECT_EQ(panel.NaviImage(14)->geometry(), QRect(0, 26 + 5 * 26, 120, 26));
    // -1 stands for no slot above, which puts the button right under the top row.
    panel.placeSearchButton(-1);
    EXPECT_EQ(panel.NaviImage(14)->y(), 26);
    // A slot number that is too large is held to the last slot, giving 26 + 12 * 26 = 338.
    panel.placeSearchButton(40);
    EXPECT_EQ(panel.NaviImage(14)->y(), 26 + 12 * 26);
}

TEST(NavigationPanelImages, PressMoveAndReleaseOnAnImageAreReportedWithItsIndex)
{
    NavigationPanel panel;
    // One list collects all three signals, so their order is checked along with the indexes.
    QList<QString> seen;
    QObject::connect(&panel, &NavigationPanel::imagePressed, [&](int i) { seen << QStringLiteral("down %1").arg(i); });
    QObject::connect(&panel, &NavigationPanel::imageMoved, [&](int i) { seen << QStringLiteral("move %1").arg(i); });
    QObject::connect(&panel, &NavigationPanel::imageReleased, [&](int i) { seen << QStringLiteral("up %1").arg(i); });
    QTest::mousePress(panel.NaviImage(3), Qt::LeftButton);
    QTest::mouseMove(panel.NaviImage(3), QPoint(5, 5));
    QTest::mouseRelease(panel.NaviImage(3), Qt::LeftButton);
    // A press on a disabled image must add nothing to the list.
    panel.NaviImage(4)->setEnabled(false);
    QTest::mousePress(panel.NaviImage(4), Qt::LeftButton);
    EXPECT_EQ(seen, QList<QString>({"down 3", "move 3", "up 3"}));
}

TEST(NavigationPanelBackground, StripesStartBelowTheClosingImage)
{
    NavigationPanel panel;
    panel.resize(NavigationPanel::Width, 500);
    QImage blue(QSize(120, 2), QImage::Format_RGB32);
    blue.fill(Qt::blue);
    panel.setBackgroundPicture(blue);
    QLabel *closing = panel.NaviImage(14);
    const int start = closing->y() + closing->height();
    // render draws child widgets too, so they are hidden to leave just the panel's own painting;
    // the closing image's place was read beforehand.
    for (QObject *child : panel.children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->hide();
    }
    QImage shot(panel.size(), QImage::Format_RGB32);
    // A QImage created from a size holds undefined pixels until it is filled.
    shot.fill(Qt::white);
    panel.render(&shot);
    // Tested as not blue rather than as white, because render may also draw the widget's own
    // background over the fill.
    EXPECT_NE(shot.pixelColor(60, start - 1), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(60, start), QColor(Qt::blue));
    // The bottom right pixel shows that the stripes reach the full width and the last row.
    EXPECT_EQ(shot.pixelColor(119, 499), QColor(Qt::blue));
}

} // namespace
