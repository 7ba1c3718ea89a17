// The navigation panel: its images' names and stacking, and the stripes of
// its painted background below the closing image.
#include "frame/panels/navigation_panel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using sora::NavigationPanel;
using sora::NavigatorStripeRects;

struct StripeRow {
    const char *name;
    int panelHeight;
    int startY;
    int twoPixelStripes;
    int lastStripeTop; // the one 1-pixel stripe
};

void PrintTo(const StripeRow &row, std::ostream *os) { *os << row.name; }

class NavigatorStripes : public ::testing::TestWithParam<StripeRow> {};

TEST_P(NavigatorStripes, TwoPixelStripesThenOneOnePixelStripe)
{
    const StripeRow &row = GetParam();
    const QList<QRect> stripes = NavigatorStripeRects(row.panelHeight, row.startY, 120);
    ASSERT_EQ(stripes.size(), row.twoPixelStripes + 1);
    int y = row.startY;
    for (int i = 0; i < row.twoPixelStripes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stripes[i], QRect(0, y, 120, 2));
        y += 2;
    }
    EXPECT_EQ(stripes.last(), QRect(0, row.lastStripeTop, 120, 1));
}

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
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("NaviImage(%1)").arg(i)), panel.NaviImage(i));
    }
    EXPECT_EQ(panel.NaviImage(15), nullptr);
    EXPECT_EQ(panel.NaviImage(-1), nullptr);
}

TEST(NavigationPanelImages, ButtonsStackBelowTheHeaderPicturesEachInFront)
{
    NavigationPanel panel;
    // A header of another size moves everything below it.
    panel.NaviImage(12)->resize(50, 30);
    panel.NaviImage(3)->resize(120, 40);
    panel.layOutInside();

    EXPECT_EQ(panel.NaviImage(13)->x(), 50);
    const QObjectList order = panel.children();
    for (int i = 0; i < NavigationPanel::ButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.NaviImage(i)->y(), 30 + 26 * i);
        EXPECT_EQ(panel.NaviImage(i)->height(), 26);
        if (i > 0) {
            EXPECT_GT(order.indexOf(panel.NaviImage(i)), order.indexOf(panel.NaviImage(i - 1)));
        }
    }
}

TEST(NavigationPanelImages, TheHeaderPicturesSitSideBySide)
{
    NavigationPanel panel;
    EXPECT_EQ(panel.NaviImage(12)->geometry(), QRect(0, 0, 60, 40));
    EXPECT_EQ(panel.NaviImage(13)->geometry(), QRect(60, 0, 60, 40));
    EXPECT_EQ(panel.NaviImage(0)->geometry(), QRect(0, 40, 120, 26));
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
    for (QObject *child : panel.children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->hide();
    }
    QImage shot(panel.size(), QImage::Format_RGB32);
    shot.fill(Qt::white);
    panel.render(&shot);
    EXPECT_NE(shot.pixelColor(60, start - 1), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(60, start), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(119, 499), QColor(Qt::blue));
}

} // namespace
