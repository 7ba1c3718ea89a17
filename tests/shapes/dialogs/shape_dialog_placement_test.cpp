// The shared place of the shape dialogs under a real window manager, which
// frames each dialog with a title bar: a dialog opened again stands where the
// last one was closed, and a place off the screen comes back onto it. Where a
// dialog stands is read from the X server, not from Qt.
#include "shape_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "support/display_windows.h"
#include "support/window_manager_suite.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <ostream>

void PrintTo(const QPoint &p, std::ostream *out) { *out << "(" << p.x() << ", " << p.y() << ")"; }
void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}

namespace sora::test {
namespace {

constexpr int kLimitMs = 20000;

using CloseButton = QPushButton *(EditDialogButtons::*)() const;

class ShapeDialogPlacementTest : public ShapeDialogFixture {
protected:
    /// Opens the cuboid's dialog and waits until the window manager has
    /// framed it and Qt sees the dialog and its frame as the server has them
    /// (while the manager frames a window, Qt may see it at a passing place
    /// and learn the frame's size a moment later; a user closes a dialog long
    /// after both). Answers the dialog with its frame.
    std::pair<ShapePropertyDialog *, QRect> openFramed()
    {
        ShapePropertyDialog &d = open(cuboid, 2);
        const auto id = DisplayWindows::WindowId(d.winId());
        std::optional<QRect> frame;
        const bool framed = QTest::qWaitFor(
            [&] {
                frame = m_windows.frameGeometry(id);
                const std::optional<QRect> client = m_windows.clientGeometry(id);
                if (!frame || !client || client->topLeft() != d.geometry().topLeft()
                    || !m_windows.stackingPlace(id).has_value())
                    return false;
                const QMargins serverFrame(client->left() - frame->left(), client->top() - frame->top(),
                                           frame->right() - client->right(), frame->bottom() - client->bottom());
                return d.windowHandle() && d.windowHandle()->frameMargins() == serverFrame;
            },
            kLimitMs);
        EXPECT_TRUE(framed) << "the window manager never framed the dialog";
        return {&d, frame.value_or(QRect())};
    }

    /// Closes `d` with `button` and waits until it is gone.
    static void close(ShapePropertyDialog &d, CloseButton button)
    {
        QPointer<ShapePropertyDialog> gone(&d);
        (d.buttons().*button)()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, kLimitMs));
    }

    const DisplayWindows m_windows{qEnvironmentVariable("DISPLAY")};
};

TEST_F(ShapeDialogPlacementTest, ADialogOpenedAgainStandsWhereTheLastOneWasClosed)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    using P = ShapeDialogPosition;
    const auto [first, frame] = openFramed();
    EXPECT_EQ(first->geometry().topLeft(),
              QPoint(P::kDefaultLeft / P::kTwipsPerPixel, P::kDefaultTop / P::kTwipsPerPixel))
        << "the start-up place is the client area's top left";
    close(*first, &EditDialogButtons::okButton);
    // OK and Cancel both leave the place where the dialog stood.
    for (const CloseButton button : {&EditDialogButtons::cancelButton, &EditDialogButtons::okButton,
                                     &EditDialogButtons::cancelButton, &EditDialogButtons::okButton}) {
        const auto [d, again] = openFramed();
        EXPECT_EQ(again.topLeft(), frame.topLeft());
        close(*d, button);
    }
}

struct OffScreenCase {
    const char *name;
    /// The stored place, in pixels from the available area's top left, or
    /// from its bottom right when `fromBottomRight`.
    QPoint place;
    bool fromBottomRight;
    friend void PrintTo(const OffScreenCase &c, std::ostream *out) { *out << c.name; }
};

class OffScreenPlaceTest : public ShapeDialogPlacementTest, public testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreenPlaceTest, TheDialogComesBackOnTheScreenWithItsTitleBar)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    // A place comes from a dialog the user closed.
    const auto [before, unused] = openFramed();
    const QRect area = before->screen()->availableGeometry();
    close(*before, &EditDialogButtons::okButton);
    const OffScreenCase &c = GetParam();
    const QPoint place = (c.fromBottomRight ? area.bottomRight() : area.topLeft()) + c.place;
    opener.position().g_ShapeDialogLeft = place.x() * ShapeDialogPosition::kTwipsPerPixel;
    opener.position().g_ShapeDialogTop = place.y() * ShapeDialogPosition::kTwipsPerPixel;

    const auto [d, frame] = openFramed();
    EXPECT_TRUE(area.contains(frame)) << "frame " << testing::PrintToString(frame) << ", screen "
                                      << testing::PrintToString(area);
}

INSTANTIATE_TEST_SUITE_P(Places, OffScreenPlaceTest,
                         testing::Values(OffScreenCase{"AboveAndLeft", {-400, -300}, false},
                                         OffScreenCase{"TitleBarAboveTheScreen", {200, 5}, false},
                                         OffScreenCase{"PastTheBottomRight", {50, 50}, true}),
                         [](const testing::TestParamInfo<OffScreenCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace sora::test
