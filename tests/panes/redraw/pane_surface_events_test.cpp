// What a pane surface tells its listeners: mouse, wheel and drop events
// with the pane index, pane pixels, buttons and shift bits; refused drops;
// and the order its overlay painters run in. No OpenGL is needed: the
// surface is never shown here.

#include "panes/pane_surface.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace sora {
namespace {

struct MouseRecord {
    std::string signal;
    int pane, button, shift;
    float x, y;
    // Compares the floats exactly, which works because the positions used in these tests, such as
    // 12.5, have exact float values.
    friend bool operator==(const MouseRecord &, const MouseRecord &) = default;
};
std::ostream &operator<<(std::ostream &os, const MouseRecord &r)
{
    return os << r.signal << "(pane " << r.pane << ", button " << r.button << ", shift " << r.shift << ", " << r.x
              << ", " << r.y << ")";
}

class SurfaceEvents : public testing::Test {
protected:
    SurfaceEvents()
    {
        surface.resize(300, 200);
        // Builds one listener for each signal; the four share a signature, so only the stored name
        // tells the records apart. The name is kept as a pointer, which is fine for the string
        // literals passed below.
        const auto record = [this](const char *name) {
            return [this, name](int pane, int button, int shift, float x, float y) {
                mouse.push_back({name, pane, button, shift, x, y});
            };
        };
        QObject::connect(&surface, &PaneSurface::mousePressed, record("pressed"));
        QObject::connect(&surface, &PaneSurface::mouseMoved, record("moved"));
        QObject::connect(&surface, &PaneSurface::mouseReleased, record("released"));
        QObject::connect(&surface, &PaneSurface::doubleClicked, record("doubleClicked"));
    }

    // `button` is the one that caused the event and `buttons` are those held once it has happened.
    // sendEvent delivers at once, so the records are complete when this returns.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, surface.mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(&surface, &event);
    }

    // A pane index other than 0, so that a signal sending a default index would be noticed.
    PaneSurface surface{2};
    std::vector<MouseRecord> mouse;
};

struct ButtonCase {
    std::string name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int buttonBits, shiftBits;
};
std::ostream &operator<<(std::ostream &os, const ButtonCase &c) { return os << c.name; }

class PressWith : public SurfaceEvents, public testing::WithParamInterface<ButtonCase> {};

TEST_P(PressWith, GivesTheButtonAndShiftBits)
{
    const ButtonCase &c = GetParam();
    send(QEvent::MouseButtonPress, {12.5, 40}, c.button, c.button, c.modifiers);
    // At a release the button is already up, so none is listed as held. The bits expected below
    // can therefore come only from the button that changed.
    send(QEvent::MouseButtonRelease, {14, 41}, c.button, Qt::NoButton, c.modifiers);
    const std::vector<MouseRecord> expected = {{"pressed", 2, c.buttonBits, c.shiftBits, 12.5f, 40},
                                               {"released", 2, c.buttonBits, c.shiftBits, 14, 41}};
    EXPECT_EQ(mouse, expected);
}

// Left, right and middle are bits 1, 2 and 4; Shift, Ctrl and Alt are also 1, 2 and 4. All three
// modifiers together add up to 7.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PressWith,
    testing::Values(ButtonCase{"Left", Qt::LeftButton, Qt::NoModifier, 1, 0},
                    ButtonCase{"Right", Qt::RightButton, Qt::NoModifier, 2, 0},
                    ButtonCase{"Middle", Qt::MiddleButton, Qt::NoModifier, 4, 0},
                    ButtonCase{"LeftWithShift", Qt::LeftButton, Qt::ShiftModifier, 1, 1},
                    ButtonCase{"LeftWithCtrl", Qt::LeftButton, Qt::ControlModifier, 1, 2},
                    ButtonCase{"RightWithAlt", Qt::RightButton, Qt::AltModifier, 2, 4},
                    ButtonCase{"ShiftCtrlAlt", Qt::LeftButton,
                               Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 1, 7}),
    [](const testing::TestParamInfo<ButtonCase> &info) { return info.param.name; });

TEST_F(SurfaceEvents, AMoveGivesTheButtonsHeld)
{
    send(QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
    // A move has no button of its own, so the bits must come from the buttons held: left 1 plus
    // right 2 gives 3, and Ctrl gives shift bits of 2. The first move shows that one without a
    // button is reported as well, with 0.
    send(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::ControlModifier);
    const std::vector<MouseRecord> expected = {{"moved", 2, 0, 0, 5, 6}, {"moved", 2, 3, 2, 7, 8}};
    EXPECT_EQ(mouse, expected);
}

TEST_F(SurfaceEvents, ADoubleClickTakesThePlaceOfTheSecondPress)
{
    send(QEvent::MouseButtonPress, {20, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {20, 30}, Qt::LeftButton, Qt::NoButton);
    // Qt sends this event in place of the second press, so a listener sees one press but two
    // releases and must not count on them pairing up.
    send(QEvent::MouseButtonDblClick, {20, 30}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {20, 30}, Qt::LeftButton, Qt::NoButton);
    std::vector<std::string> order;
    for (const MouseRecord &r : mouse)
        order.push_back(r.signal);
    EXPECT_EQ(order, (std::vector<std::string>{"pressed", "released", "doubleClicked", "released"}));
}

TEST_F(SurfaceEvents, TheWheelGivesItsTurnAndThePoint)
{
    QPoint turned;
    // Starting values that no correct signal would deliver, so the checks below fail if the signal
    // never comes.
    int pane = -1, shift = -1;
    float x = 0, y = 0;
    QObject::connect(&surface, &PaneSurface::wheelTurned, [&](int p, QPoint delta, int s, float px, float py) {
        pane = p;
        turned = delta;
        shift = s;
        x = px;
        y = py;
    });
    // The pixel delta is left empty and only the angle delta is set, so the turn reported is the
    // angle: -120 is one step of a usual wheel.
    QWheelEvent event({50, 60}, surface.mapToGlobal(QPointF(50, 60)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&surface, &event);
    EXPECT_EQ(pane, 2);
    EXPECT_EQ(turned, QPoint(0, -120));
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
}

// ---------------------------------------------------------------- drops

class SurfaceDrops : public testing::Test {
protected:
    SurfaceDrops() { mime.setText(QStringLiteral("/tmp/chair.qrm")); }

    PaneSurface surface{3};
    // Drag and drop events hold only a pointer to the data, so it lives in the fixture and
    // outlasts each event that a test sends.
    QMimeData mime;
};

TEST_F(SurfaceDrops, ASurfaceAcceptsDrops) { EXPECT_TRUE(surface.acceptDrops()); }

TEST_F(SurfaceDrops, ADragIsAcceptedUnlessAListenerRefusesIt)
{
    QDragEnterEvent welcome({10, 20}, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the accepted flag seen afterwards can only have been set by the
    // surface.
    welcome.setAccepted(false);
    QApplication::sendEvent(&surface, &welcome);
    EXPECT_TRUE(welcome.isAccepted());

    // Connected after the first drag, which therefore shows the result without a listener. The
    // listener answers by changing the event it gets by reference.
    QObject::connect(&surface, &PaneSurface::dragEntered, [](PaneDropEvent &e) { e.accepted = false; });
    QDragEnterEvent refused({10, 20}, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(SurfaceDrops, ADropCarriesThePanePointDataAndShiftBits)
{
    PaneDropEvent seen;
    QObject::connect(&surface, &PaneSurface::dropped, [&](PaneDropEvent &e) {
        // Copied before the action is changed, so `seen` holds what the surface passed in, while
        // the change goes back through the reference and becomes the action of the drop.
        seen = e;
        e.action = Qt::MoveAction;
    });
    // QApplication passes moves and drops on to the widget that last accepted an enter, so without
    // this event the drop would not reach the surface.
    QDragEnterEvent enter({33, 44}, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&surface, &enter);
    QDropEvent drop({33, 44}, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&surface, &drop);
    EXPECT_EQ(seen.pane, 3);
    EXPECT_EQ(seen.mimeData, &mime);
    EXPECT_EQ(seen.x, 33);
    EXPECT_EQ(seen.y, 44);
    EXPECT_EQ(seen.shift, 2);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
}

TEST_F(SurfaceDrops, ADragMovingOverThePaneCanBeRefusedThere)
{
    // Decided anew for each move: x = 50 is accepted and x = 150 refused, although the enter
    // before them was accepted.
    QObject::connect(&surface, &PaneSurface::dragMoved, [](PaneDropEvent &e) { e.accepted = e.x < 100; });
    QDragEnterEvent enter({50, 20}, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &enter);
    QDragMoveEvent inside({50, 20}, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &inside);
    EXPECT_TRUE(inside.isAccepted());
    QDragMoveEvent outside({150, 20}, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &outside);
    EXPECT_FALSE(outside.isAccepted());
}

// ---------------------------------------------------------------- overlay painters

struct OrderCase {
    std::string name;
    std::vector<int> orders;  ///< painter i is added with orders[i]
    std::vector<int> painted; ///< the painters in the order they run
};
std::ostream &operator<<(std::ostream &os, const OrderCase &c) { return os << c.name; }

class OverlayPainters : public testing::TestWithParam<OrderCase> {};

TEST_P(OverlayPainters, RunByOrderThenAsAdded)
{
    const OrderCase &c = GetParam();
    PaneSurface surface(1);
    std::vector<int> painted;
    for (std::size_t i = 0; i < c.orders.size(); ++i)
        surface.addOverlayPainter([&painted, i](QPainter &, int pane) {
            EXPECT_EQ(pane, 1);
            painted.push_back(int(i));
        }, c.orders[i]);
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    // Called directly with a painter on a small image, which gives the painters a valid device
    // without showing the surface.
    surface.paintOverlays(painter);
    EXPECT_EQ(painted, c.painted);
}

// In "Mixed" the orders 20, 0, 20, 10 run painter 1 first, then 3, and then 0 and 2, which share
// order 20 and keep the sequence they were added in. "ByOrder" fixes the named constants: labels
// come before paths and paths before the measure line.
INSTANTIATE_TEST_SUITE_P(
    Orders, OverlayPainters,
    testing::Values(OrderCase{"AsAdded", {0, 0, 0}, {0, 1, 2}},
                    OrderCase{"ByOrder", {OverlayOrder::MeasureLine, OverlayOrder::Labels, OverlayOrder::Paths},
                              {1, 2, 0}},
                    OrderCase{"Mixed", {20, 0, 20, 10}, {1, 3, 0, 2}}, OrderCase{"None", {}, {}}),
    [](const testing::TestParamInfo<OrderCase> &info) { return info.param.name; });

TEST(OverlayPainter, ARemovedPainterRunsNoMore)
{
    PaneSurface surface(0);
    std::vector<char> painted;
    // The returned value is the handle for removal; the second painter's is not needed, as it
    // stays to the end.
    const int a = surface.addOverlayPainter([&](QPainter &, int) { painted.push_back('a'); });
    surface.addOverlayPainter([&](QPainter &, int) { painted.push_back('b'); });
    surface.removeOverlayPainter(a);
    surface.removeOverlayPainter(12345); // unknown: nothing happens
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    surface.paintOverlays(painter);
    EXPECT_EQ(painted, std::vector<char>{'b'});
}

TEST(OverlayPainter, EachPainterStartsFromThePainterAsItWas)
{
    PaneSurface surface(0);
    QColor seen;
    // Leaves a red pen and a shifted origin behind. The next painter must see neither, so the
    // painter's state has to be put back between the two.
    surface.addOverlayPainter([](QPainter &p, int) { p.setPen(Qt::red); p.translate(5, 5); });
    surface.addOverlayPainter([&](QPainter &p, int) {
        seen = p.pen().color();
        EXPECT_TRUE(p.transform().isIdentity());
    });
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    // A colour that is not the default black, so the second painter must find the caller's pen and
    // not merely a freshly reset one.
    painter.setPen(Qt::blue);
    surface.paintOverlays(painter);
    EXPECT_EQ(seen, QColor(Qt::blue));
}

} // namespace
} // namespace sora
