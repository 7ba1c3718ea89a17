#include "core/basics/window_on_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace sora {
namespace {

// A window frame as window managers draw it: a title bar and thin borders.
const QMargins kFrame(2, 20, 3, 4);

struct PlaceCase {
    const char *name;
    QRect client;      ///< relative to the available area's top left
    QPoint expected;   ///< the client's top left, relative likewise
};

// The cases are written for any area of at least 400 x 300 pixels; `w` and
// `h` stand for its width and height where a case needs them.
std::vector<PlaceCase> cases(int w, int h)
{
    return {
        {"OnTheScreenItStays", {100, 80, 200, 150}, {100, 80}},
        {"AboveAndLeftItComesToTheCorner", {-300, -200, 200, 150}, {2, 20}},
        {"TheTitleBarAboveTheScreenComesDown", {100, 5, 200, 150}, {100, 20}},
        {"PastTheBottomRightItComesBack", {w - 50, h - 40, 200, 150}, {w - 205 + 2, h - 174 + 20}},
        {"TooLargeItKeepsItsTopLeftOnTheScreen", {50, 60, w + 100, h + 100}, {2, 20}},
    };
}

TEST(ClientPlaceOnScreenTest, TheWindowWithItsFrameLandsInTheAvailableArea)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    ASSERT_GE(area.width(), 400);
    ASSERT_GE(area.height(), 300);
    for (const PlaceCase &c : cases(area.width(), area.height())) {
        SCOPED_TRACE(c.name);
        const QPoint at = clientPlaceOnScreen(c.client.translated(area.topLeft()), kFrame);
        EXPECT_EQ(at - area.topLeft(), c.expected);
    }
}

} // namespace
} // namespace sora
