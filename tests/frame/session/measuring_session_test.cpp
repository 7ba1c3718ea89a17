// Measuring and the viewpoint markers in the running program: two clicks in
// a pane give the distance in the status bar, the measure command's check
// mark goes with state 19 whichever command leaves it, a perspective click
// that meets nothing ahead takes no point, and a camera step moves the
// markers of the orthographic panes without their scenes being drawn again,
// while pictures for output never carry the markers.

#include "running_session.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/measuring_session.h"
#include "frame/status/status_bar.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Measures by clicking in the running program's panes and reads the result from the status bar,
// then follows the viewpoint markers laid over the orthographic panes. startMeasuring comes first
// in each test: it draws the panes, so that pixelOf can turn scene points into click positions,
// and fixes centre and scale. click and moveTo emit the pane's own signals, and parse splits the
// resulting message into wording and numbers. Frames are painted later than the events that cause
// them, so checks on a shown picture wait for a painted signal first.
constexpr int Left = sora::PaneInput::LeftButton;

// Only eye and direction differ between the tests; angle, tilt and distance stay fixed. The
// direction need not have length 1: {0, 3, -5} is passed as it is.
void setView(Vector3 eye, Vector3 direction)
{
    float angle = 45, tilt = 0, distance = 5000;
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
}

// The cube is 1000 on a side around the origin, so its faces lie at -500 and 500 on each axis. The
// perspective case that measures on an object relies on this.
void addCube()
{
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 at{}, rotation{}, size{1000, 1000, 1000};
    Qvi_SetShapeOffset(model, shape, at, rotation, size);
}

/// The numbers of a status text, and the text with each number as "#".
struct ParsedText {
    QString shape;
    QList<double> numbers;
};
ParsedText parse(QString text)
{
    // Digits are required on both sides of the point, so the 3 in "(3D)" stays in the wording and
    // only the measured values become "#".
    static const QRegularExpression number(QStringLiteral("-?\\d+\\.\\d+"));
    ParsedText parsed;
    // The numbers are collected first, because the replace below changes the text itself.
    for (auto it = number.globalMatch(text); it.hasNext();)
        parsed.numbers << it.next().captured().toDouble();
    parsed.shape = text.replace(number, QStringLiteral("#"));
    return parsed;
}

} // namespace

class MeasuringSession : public RunningSession {
protected:
    bool startMeasuring()
    {
        if (!start())
            return false;
        // The panes drawn once: clicks go to them, and the engine knows their sizes.
        session->drawingArea().redraw().RefreshPanes();
        // With the centre at the origin and a factor of 10, one pixel of an orthographic pane is
        // 10 units of length.
        Vector3 centre{0, 0, 0};
        Qvi_SetTheCenter(centre);
        Qvi_SetUnitFactor(10);
        return true;
    }
    sora::CommandRegistry &commands() { return window().commands(); }
    bool measureChecked() { return commands().find(QStringLiteral("MeasureMenu"))->isChecked(); }
    QString message() { return window().statusPanels().panelText(QStringLiteral("Message")); }
    sora::PaneSurface &surface(int pane) { return *window().drawAreaPicture(pane); }
    // The engine answers in whole pixels, so a point may be off by a pixel, about 10 units in an
    // orthographic pane. The tolerances of the cases allow for that.
    QPointF pixelOf(int pane, Vector3 point)
    {
        int x = 0, y = 0;
        EXPECT_EQ(Qvi_GetPosInWindow(pane, point, x, y), 0);
        return QPointF(x, y);
    }
    void click(int pane, QPointF at)
    {
        const float x = float(at.x()), y = float(at.y());
        emit surface(pane).mousePressed(pane, Left, 0, x, y);
        emit surface(pane).mouseReleased(pane, Left, 0, x, y);
    }
    // Sent with no button down: the line has to follow the pointer between the two clicks, not a
    // drag.
    void moveTo(int pane, QPointF at) { emit surface(pane).mouseMoved(pane, 0, 0, float(at.x()), float(at.y())); }
    const sora::WorkingState &st() { return context->state; }
    static void expectNear(QPointF a, QPointF b)
    {
        EXPECT_NEAR(a.x(), b.x(), 1);
        EXPECT_NEAR(a.y(), b.y(), 1);
    }
    sora::MeasuringSession &measuring() { return session->drawingArea().measuring(); }
};

// ---------------------------------------------------------------- two clicks per pane

struct TwoClicksCase {
    std::string name;
    int pane;
    // Called once the program is running, since it changes the engine's scene and view. The
    // orthographic cases leave it empty.
    std::function<void()> scene;
    Vector3 from, to;
    QString shape;             ///< the status text with each number as "#"
    QList<double> distances;   ///< the numbers the text should show
    double tolerance;          ///< a pixel's worth of length, and some
};
// Lets googletest print the case's name instead of the bytes of the struct.
std::ostream &operator<<(std::ostream &os, const TwoClicksCase &c) { return os << c.name; }

class MeasuringTwoClicks : public MeasuringSession, public testing::WithParamInterface<TwoClicksCase> {};

TEST_P(MeasuringTwoClicks, ShowTheDistanceAndItsComponentsInTheStatusBar)
{
    const TwoClicksCase &c = GetParam();
    ASSERT_TRUE(startMeasuring());
    // Has to come before pixelOf, because the view it sets decides which pixels the two points
    // fall on.
    c.scene();
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    ASSERT_EQ(context->g_ProgramState, 19);
    const QPointF from = pixelOf(c.pane, c.from), to = pixelOf(c.pane, c.to);
    click(c.pane, from);
    ASSERT_EQ(st().measureClickCount, 1);
    moveTo(c.pane, to);
    EXPECT_TRUE(measuring().measuring().measureLineShown(c.pane));
    const QString live = message();
    click(c.pane, to);
    // The count returns to 0 instead of reaching 2, so a further click would be a first point
    // again.
    EXPECT_EQ(st().measureClickCount, 0);
    EXPECT_EQ(message(), live) << "the live text was the result already";
    EXPECT_FALSE(measuring().measuring().measureLineShown(c.pane));

    const ParsedText shown = parse(message());
    EXPECT_EQ(shown.shape, c.shape);
    // ASSERT, because the loop below indexes both lists.
    ASSERT_EQ(shown.numbers.size(), c.distances.size()) << message().toStdString();
    for (qsizetype i = 0; i < shown.numbers.size(); ++i)
        EXPECT_NEAR(shown.numbers[i], c.distances[i], c.tolerance) << i << ": " << message().toStdString();
}

// The diagonals follow from the differences: 1000 and 500 give 1118.0 in the front pane, 1200 and
// 900 give 1500 in the side and top panes. In empty space the points are taken on the ground at
// height 0, where 800 and 600 give 1000. The perspective cases have wider tolerances, 40 and 50
// against 15.
INSTANTIATE_TEST_SUITE_P(
    Panes, MeasuringTwoClicks,
    testing::Values(
        TwoClicksCase{"Front", 0, [] {}, {0, 0, 0}, {1000, 0, 500},
                      "対角(XZ)=#：Ｘ軸方向=#：Ｚ軸方向=#", {1118.0, 1000, 500}, 15},
        TwoClicksCase{"Side", 1, [] {}, {0, -300, 200}, {0, 900, -700},
                      "対角(YZ)=#：Ｙ軸方向=#：Ｚ軸方向=#", {1500, 1200, 900}, 15},
        TwoClicksCase{"Top", 2, [] {}, {-500, -500, 0}, {700, 400, 0},
                      "対角(XY)=#：Ｘ軸方向=#：Ｙ軸方向=#", {1500, 1200, 900}, 15},
        TwoClicksCase{"PerspectiveOnAnObject", 3,
                      [] {
                          // The eye looks straight at the cube's face at y = -500, and both points
                          // lie on it. The Y difference is therefore 0, and 300 across with 400 up
                          // gives 500.
                          addCube();
                          setView({0, -10000, 0}, {0, 1, 0});
                      },
                      {0, -500, 0}, {300, -500, 400},
                      "対角(3D)=#：対角(XY)=#：Ｘ軸方向=#：Ｙ軸方向=#：Ｚ軸方向=#", {500, 300, 300, 0, 400}, 40},
        TwoClicksCase{"PerspectiveIntoEmptySpace", 3, [] { setView({0, -3000, 5000}, {0, 3, -5}); },
                      {0, 0, 0}, {800, 600, 0},
                      "対角(3D)=#：対角(XY)=#：Ｘ軸方向=#：Ｙ軸方向=#：Ｚ軸方向=#", {1000, 1000, 800, 600, 0}, 50}),
    [](const testing::TestParamInfo<TwoClicksCase> &info) { return info.param.name; });

// ---------------------------------------------------------------- the clicks

TEST_F(MeasuringSession, TheLineStaysInThePaneOfTheFirstPoint)
{
    ASSERT_TRUE(startMeasuring());
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    click(2, QPointF(100, 100));
    moveTo(2, QPointF(130, 140));
    const QString live = message();
    // The pointer moved 30 pixels across and 40 along the other axis; at 10 units a pixel that is
    // 300 and 400, with 500 as the diagonal. Whole pixels make the values exact.
    EXPECT_EQ(parse(live).numbers, (QList<double>{500, 300, 400}));

    moveTo(0, QPointF(10, 10));
    click(0, QPointF(10, 10));
    EXPECT_EQ(message(), live) << "another pane neither measures nor moves the line";
    EXPECT_EQ(st().measureClickCount, 1);
    EXPECT_EQ(st().measureClickPane, 2);
    EXPECT_TRUE(measuring().measuring().measureLineShown(2));
    EXPECT_FALSE(measuring().measuring().measureLineShown(0));
    EXPECT_EQ(QPointF(st().MeasureX, st().MeasureY), QPointF(130, 140));
    // On the screen: the line from the first point to the pointer.
    QSignalSpy frames(&surface(2), &sora::PaneSurface::painted);
    // Straight down from (100, 100), so the line lies in a known column. The spy is set up before
    // the move, so the frame cannot be missed.
    moveTo(2, QPointF(100, 140));
    ASSERT_TRUE(waitFor([&] { return !frames.isEmpty(); }, 10000));
    const QImage shown = surface(2).shownPicture();
    const qreal dpr = shown.devicePixelRatio();
    int dark = 0;
    // Three columns allow for the line being off by a pixel. The 31 rows keep clear of both ends,
    // and a line one pixel wide would darken about 31 pixels, so more than 25 is asked for.
    for (int y = 105; y <= 135; ++y)
        for (int x = 99; x <= 101; ++x) {
            const QRgb c = shown.pixel(int(x * dpr), int(y * dpr));
            if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60)
                ++dark;
        }
    EXPECT_GT(dark, 25) << "the rubber line down from the first point";

    // A press and release at the first point measures nothing at all.
    click(2, QPointF(100, 100));
    EXPECT_EQ(message(), QStringLiteral("対角(XY)=0.0：Ｘ軸方向=0.0：Ｙ軸方向=0.0"));
}

TEST_F(MeasuringSession, LeavingStateNineteenByAnotherCommandTakesTheCheckAwayAndTheLine)
{
    ASSERT_TRUE(startMeasuring());
    const int before = context->g_ProgramState;
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    EXPECT_TRUE(measureChecked());
    click(0, QPointF(50, 50));
    ASSERT_TRUE(measuring().measuring().measureLineShown(0));

    ASSERT_TRUE(commands().run(QStringLiteral("EditModeMenu")));
    // Remembered because switching measuring off has to return here, to the state it was last
    // switched on in, and not to the one before the first measure command.
    const int editing = context->g_ProgramState;
    ASSERT_NE(editing, 19);
    EXPECT_FALSE(measureChecked()) << "the check mark goes with the state";
    EXPECT_FALSE(measuring().measuring().measureLineShown(0));

    // The next measure command switches measuring on again, not off into a stale state.
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    EXPECT_EQ(context->g_ProgramState, 19);
    EXPECT_TRUE(measureChecked());
    // One point had been set before measuring was left, and it must not count towards the new
    // measurement.
    EXPECT_EQ(st().measureClickCount, 0) << "a fresh start";
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    EXPECT_EQ(context->g_ProgramState, editing) << "back to the state it was switched on in";
    EXPECT_FALSE(measureChecked());
    EXPECT_NE(before, 19);
}

TEST_F(MeasuringSession, APerspectiveClickThatMeetsNothingAheadTakesNoPoint)
{
    ASSERT_TRUE(startMeasuring());
    // The eye is 1000 above the ground and looks level, so the horizon is at half the pane's
    // height. A ray through the centre runs parallel to the ground and never meets it; one above
    // it would meet the ground only behind the eye.
    setView({0, -10000, 1000}, {0, 1, 0});
    ASSERT_TRUE(commands().run(QStringLiteral("MeasureMenu")));
    const QSize size = surface(3).size();
    // Emptied first, so that an empty message below proves that no click wrote a distance.
    window().statusPanels().ShowStatusMessage(QString());

    click(3, QPointF(size.width() / 2.0, 2)); // above the horizon: the ground lies behind the eye
    EXPECT_EQ(st().measureClickCount, 0);
    click(3, QPointF(size.width() / 2.0, size.height() / 2.0)); // along the ground
    EXPECT_EQ(st().measureClickCount, 0);
    EXPECT_TRUE(message().isEmpty());

    // Below the horizon the ground is ahead: that click sets the first point,
    // and a second one above the horizon leaves it set.
    click(3, QPointF(size.width() / 2.0, size.height() - 2.0));
    ASSERT_EQ(st().measureClickCount, 1);
    click(3, QPointF(size.width() / 2.0, 2));
    EXPECT_EQ(st().measureClickCount, 1);
    EXPECT_TRUE(message().isEmpty());
}

// ---------------------------------------------------------------- viewpoint markers

TEST_F(MeasuringSession, ACameraStepMovesTheMarkersWithoutDrawingTheOrthographicScenes)
{
    ASSERT_TRUE(startMeasuring());
    addCube();
    setView({-1500, -1200, 1500}, {3, 2.4f, -1.5f});
    session->services().SetProgramState(0);
    // Draws the cube and the new view once, so the counts taken below already include this
    // drawing.
    session->drawingArea().redraw().RefreshPanes();
    QSignalSpy topFrames(&surface(2), &sora::PaneSurface::painted);
    ASSERT_TRUE(waitFor([&] { return !topFrames.isEmpty(); }, 10000)) << "no OpenGL display";
    const sora::ViewpointMarkers &markers = measuring().markers();
    ASSERT_TRUE(markers.lines(2));
    expectNear(markers.lines(2)->eye, pixelOf(2, {-1500, -1200, 1500}));
    std::array<int, 3> renders{};
    // Only the three orthographic panes are counted; pane 3 shows the moving view itself and may
    // draw its scene again.
    for (int pane = 0; pane < 3; ++pane)
        renders[std::size_t(pane)] = surface(pane).sceneRenderCount();

    // A drag step in the perspective pane, after the view moved.
    setView({1000, -1200, 1500}, {-2, 2.4f, -1.5f});
    // Cleared after the wait above, so that the next wait ends with a frame painted from here on.
    topFrames.clear();
    emit surface(3).mousePressed(3, Left, 0, 100, 100);
    emit surface(3).mouseMoved(3, Left, 0, 120, 100);
    ASSERT_TRUE(waitFor([&] { return !topFrames.isEmpty(); }, 10000));
    Vector3 eyeNow, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    // Asked of the engine again, because the drag step may itself have moved the eye from where
    // setView put it.
    Qvi_GetView(0, 0, eyeNow, direction, angle, tilt, distance, name);
    // From x = -1500 to about 1000 is 2500 units, or some 250 pixels. Without such a distance, a
    // marker that stood still could pass the next check.
    ASSERT_GT(std::abs(pixelOf(2, eyeNow).x() - pixelOf(2, {-1500, -1200, 1500}).x()), 100) << "the eye moved";
    expectNear(markers.lines(2)->eye, pixelOf(2, eyeNow)); // the marker follows the eye
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(surface(pane).sceneRenderCount(), renders[std::size_t(pane)]) << "pane " << pane;
    emit surface(3).mouseReleased(3, Left, 0, 120, 100);

    // On the screen the marker is there; in a picture for output it is not.
    QSignalSpy again(&surface(2), &sora::PaneSurface::painted);
    session->drawingArea().redraw().RefreshPane(2);
    ASSERT_TRUE(waitFor([&] { return !again.isEmpty(); }, 10000));
    const QPoint eye = markers.lines(2)->eye.toPoint();
    // A square of 25 x 25 pixels with the eye in its middle, 12 to each side.
    const QRect around(eye - QPoint(12, 12), QSize(25, 25));
    const auto markerPixels = [&around](const QImage &image) {
        int count = 0;
        const qreal dpr = image.devicePixelRatio();
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb c = image.pixel(int(x * dpr), int(y * dpr));
                // Counts clearly blue pixels: (40, 40, 200) counts, while a grey such as (200,
                // 200, 200) does not.
                if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60)
                    ++count;
            }
        return count;
    };
    EXPECT_GT(markerPixels(surface(2).shownPicture()), 10);
    const QImage picture = session->drawingArea().redraw().CapturePictureImage(2);
    ASSERT_FALSE(picture.isNull());
    // The same square is searched as on the screen, where more than 10 such pixels were found, so
    // 0 here means that the marker was left out.
    EXPECT_EQ(markerPixels(picture), 0);
}
