// The pane captions and axis indicators: when they are shown, where their
// texts and lines go, the colours of the perspective indicator, and that
// painting them puts them where the geometry says.

#include "core/start/program_context.h"
#include "engine.h"
#include "panes/pane_overlays.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace sora {
namespace {

// An index past the last pane gives an empty caption instead of failing, so a caller can pass any
// index.
TEST(PaneCaption, NamesEachPane)
{
    EXPECT_EQ(PaneCaption(0), QStringLiteral("正面図"));
    EXPECT_EQ(PaneCaption(1), QStringLiteral("側面図"));
    EXPECT_EQ(PaneCaption(2), QStringLiteral("上面図"));
    EXPECT_EQ(PaneCaption(3), QStringLiteral("パース図"));
    EXPECT_TRUE(PaneCaption(4).isEmpty());
}

// ---------------------------------------------------------------- when

struct ShownCase {
    std::string name;
    int pane;
    // Applied to a default PaneLabelState, so a case names only the field in which it departs from
    // the defaults. The "Usually" case changes nothing and relies on those defaults being a state
    // that shows the labels.
    std::function<void(PaneLabelState &)> change;
    bool shown;
};
std::ostream &operator<<(std::ostream &os, const ShownCase &c) { return os << c.name; }

class LabelsShown : public testing::TestWithParam<ShownCase> {};

TEST_P(LabelsShown, FollowTheStateOfThePaneAndTheProgram)
{
    const ShownCase &c = GetParam();
    PaneLabelState state;
    c.change(state);
    EXPECT_EQ(PaneLabelsShown(c.pane, state), c.shown);
}

// The program states bracket the hidden ones: 14 and 19 still show the labels, while 15, 16 and 17
// hide them. A change to that range has to keep both neighbours visible.
INSTANTIATE_TEST_SUITE_P(
    States, LabelsShown,
    testing::Values(
        ShownCase{"Usually", 0, [](PaneLabelState &) {}, true},
        ShownCase{"MarkersInactive", 1, [](PaneLabelState &s) { s.markersActive = false; }, false},
        // The perspective pane has no markers flag of its own.
        ShownCase{"PerspectiveWithMarkersInactive", 3, [](PaneLabelState &s) { s.markersActive = false; }, true},
        ShownCase{"EngineDragging", 3, [](PaneLabelState &s) { s.engineDragging = true; }, false},
        ShownCase{"ViewEditing", 2, [](PaneLabelState &s) { s.programState = 14; }, true},
        ShownCase{"WalkThrough", 2, [](PaneLabelState &s) { s.programState = 15; }, false},
        ShownCase{"WalkPlayBack", 3, [](PaneLabelState &s) { s.programState = 16; }, false},
        ShownCase{"State17", 0, [](PaneLabelState &s) { s.programState = 17; }, false},
        ShownCase{"Measuring", 0, [](PaneLabelState &s) { s.programState = 19; }, true},
        ShownCase{"AxesOff", 0, [](PaneLabelState &s) { s.showAxes = 0; }, false},
        // Only exactly 1 shows them.
        ShownCase{"AxesTrueAsMinusOne", 0, [](PaneLabelState &s) { s.showAxes = -1; }, false},
        ShownCase{"NoPane", 4, [](PaneLabelState &) {}, false}),
    [](const testing::TestParamInfo<ShownCase> &info) { return info.param.name; });

TEST(CurrentPaneLabelState, ReadsTheProgramAndTheEngine)
{
    // The engine is one object shared by all tests in the process, so what an earlier test left in
    // it is cleared before the drag mode is set.
    qv::engine().reset();
    ProgramContext context;
    context.g_ProgramState = 12;
    context.state.g_ShowAxes = 0;
    context.state.g_PerspectiveAxis = 2;
    // Flags for panes 0, 1 and 2, where -1 counts as active and 0 as inactive. Pane 1 is the only
    // inactive one, so reading the wrong entry shows up below; pane 3 must come out active
    // although no flag is given for it.
    context.state.g_PaneMarkersActive = {-1, 0, -1};
    Qvi_SetDragMode(1);

    const PaneLabelState side = CurrentPaneLabelState(context, 1);
    EXPECT_FALSE(side.markersActive);
    EXPECT_TRUE(side.engineDragging);
    EXPECT_EQ(side.programState, 12);
    EXPECT_EQ(side.showAxes, 0);
    EXPECT_EQ(side.perspectiveAxis, 2);
    EXPECT_TRUE(CurrentPaneLabelState(context, 0).markersActive);
    EXPECT_TRUE(CurrentPaneLabelState(context, 3).markersActive);
    // The state is a snapshot taken at each call, so a new call is needed to see the drag end.
    // This also leaves the engine without a drag in progress for whatever runs next.
    Qvi_SetDragMode(0);
    EXPECT_FALSE(CurrentPaneLabelState(context, 3).engineDragging);
}

// ---------------------------------------------------------------- where

std::vector<QString> textsOf(const PaneLabels &labels)
{
    // Keeps the drawing order, which the letter tests compare as well as the texts themselves.
    std::vector<QString> texts;
    for (const PaneLabelText &t : labels.texts)
        texts.push_back(t.text);
    return texts;
}

TEST(OrthoPaneLabels, PlaceCaptionLettersAndArrowsByTheLetterSize)
{
    // A pane 300 high, "X" 8 wide and 16 high.
    const PaneLabels labels = OrthoPaneLabels(0, 300, 8, 16);
    // Stops the test here if the count is wrong, since the indexing below would otherwise read
    // past the end of the vector.
    ASSERT_EQ(labels.texts.size(), 3u);
    EXPECT_EQ(labels.texts[0].text, QStringLiteral("正面図"));
    EXPECT_EQ(labels.texts[0].topLeft, QPointF(0, 2));
    EXPECT_EQ(labels.texts[1].text, QStringLiteral("Z"));
    // Three letter heights above the bottom edge: 300 - 3 * 16 = 252. The horizontal letter sits
    // one height above it, 300 - 16 = 284, and three letter widths in, 3 * 8 = 24.
    EXPECT_EQ(labels.texts[1].topLeft, QPointF(0, 252));
    EXPECT_EQ(labels.texts[2].text, QStringLiteral("X"));
    EXPECT_EQ(labels.texts[2].topLeft, QPointF(24, 284));

    // The axes meet at half a letter from the corner: x = 8 / 2 = 4 and y = 300 - 16 / 2 = 292.
    // The vertical one ends at 300 - 2 * 16 = 268 and the horizontal one at x = 24, where its
    // letter begins. Each head is two strokes from the tip, 5 pixels back and 2 to either side.
    const std::vector<QLineF> expected = {
        {4, 292, 4, 268}, {4, 268, 2, 273},   {4, 268, 6, 273}, // vertical axis and its head
        {4, 292, 24, 292}, {24, 292, 19, 290}, {24, 292, 19, 294}, // horizontal axis and its head
    };
    ASSERT_EQ(labels.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels.lines[i].line, expected[i]);
        EXPECT_EQ(labels.lines[i].colour, QColor(Qt::black));
    }
    for (const PaneLabelText &t : labels.texts)
        EXPECT_EQ(t.colour, QColor(Qt::black));
}

struct LettersCase {
    std::string name;
    int pane;
    std::vector<QString> texts;
};
std::ostream &operator<<(std::ostream &os, const LettersCase &c) { return os << c.name; }

class OrthoLetters : public testing::TestWithParam<LettersCase> {};

// The order matters because the texts carry no tag saying which is the caption or which axis a
// letter belongs to.
TEST_P(OrthoLetters, AreThePanesCaptionThenVerticalThenHorizontalAxis)
{
    EXPECT_EQ(textsOf(OrthoPaneLabels(GetParam().pane, 300, 8, 16)), GetParam().texts);
}

// Pane 3 yields an empty list, without even a caption, because the perspective pane gets its
// labels from PerspectivePaneLabels.
INSTANTIATE_TEST_SUITE_P(Panes, OrthoLetters,
                         testing::Values(LettersCase{"Front", 0, {"正面図", "Z", "X"}},
                                         LettersCase{"Side", 1, {"側面図", "Z", "Y"}},
                                         LettersCase{"Top", 2, {"上面図", "Y", "X"}},
                                         LettersCase{"NotOrthographic", 3, {}}),
                         [](const testing::TestParamInfo<LettersCase> &info) { return info.param.name; });

TEST(DrawAxisIndicator, DrawsTheArrowUpwardsAndPlacesItsLetterFromTheLengthAlone)
{
    // Each call appends to the same labels, so the second arrow and its letter are found at index
    // 1.
    PaneLabels labels;
    // Origin (32, 268), arrows 16 long: X to the right, Y straight up.
    DrawAxisIndicator(labels, 1, 32, 268, 1, 0, 16, Qt::red);
    DrawAxisIndicator(labels, 2, 32, 268, 0, 1, 16, Qt::black);
    ASSERT_EQ(labels.lines.size(), 2u);
    EXPECT_EQ(labels.lines[0].line, QLineF(32, 268, 48, 268));
    // A positive vertical direction means up, while y grows downwards on the screen, so the tip is
    // at 268 - 16 = 252.
    EXPECT_EQ(labels.lines[1].line, QLineF(32, 268, 32, 252));
    ASSERT_EQ(labels.texts.size(), 2u);
    EXPECT_EQ(labels.texts[0].text, QStringLiteral("X"));
    // With length 16, the X letter starts a quarter length right of the tip and half a length
    // above it: 48 + 4 = 52 and 268 - 8 = 260. The Y letter starts a quarter length left of its
    // tip and a whole length above: 32 - 4 = 28 and 252 - 16 = 236. No font measure is passed in.
    EXPECT_EQ(labels.texts[0].topLeft, QPointF(52, 260));
    EXPECT_EQ(labels.texts[0].colour, QColor(Qt::red));
    EXPECT_EQ(labels.texts[1].text, QStringLiteral("Y"));
    EXPECT_EQ(labels.texts[1].topLeft, QPointF(28, 236));
}

TEST(DrawAxisIndicator, AnUnknownAxisGetsItsLineButNoLetter)
{
    PaneLabels labels;
    DrawAxisIndicator(labels, 4, 10, 10, 1, 0, 5, Qt::black);
    EXPECT_EQ(labels.lines.size(), 1u);
    EXPECT_TRUE(labels.texts.empty());
}

struct PlaneCase {
    std::string name;
    int perspectiveAxis;
    std::vector<QString> letters; ///< in drawing order
    // One colour for each letter; the same entry is also expected for the line drawn with that
    // letter.
    std::vector<QColor> colours;
};
std::ostream &operator<<(std::ostream &os, const PlaneCase &c) { return os << c.name; }

class PerspectiveIndicator : public testing::TestWithParam<PlaneCase> {};

TEST_P(PerspectiveIndicator, DrawsTheNormalInBlackThenThePlanesAxesInRed)
{
    const PlaneCase &c = GetParam();
    // Pairs of right and up components for X, Y and Z in turn: X points right, Y up, and Z down to
    // the left.
    const PerspectiveAxisDirections axes{1, 0, 0, 1, -1, -1};
    const PaneLabels labels = PerspectivePaneLabels(300, 16, axes, c.perspectiveAxis);
    ASSERT_FALSE(labels.texts.empty());
    // The caption is expected for an unknown base plane too; only the arrows and letters are
    // dropped then.
    EXPECT_EQ(labels.texts[0].text, QStringLiteral("パース図"));
    EXPECT_EQ(labels.texts[0].topLeft, QPointF(0, 2));
    std::vector<QString> letters;
    std::vector<QColor> colours;
    // Starts at 1 because the caption takes the first place among the texts.
    for (std::size_t i = 1; i < labels.texts.size(); ++i) {
        letters.push_back(labels.texts[i].text);
        colours.push_back(labels.texts[i].colour);
    }
    EXPECT_EQ(letters, c.letters);
    EXPECT_EQ(colours, c.colours);
    // One line for each letter, and none for the unknown plane. It also keeps the index into the
    // expected colours within range in the loop below.
    ASSERT_EQ(labels.lines.size(), c.letters.size());
    for (std::size_t i = 0; i < labels.lines.size(); ++i) {
        SCOPED_TRACE(i);
        // All arrows start from one origin, two letter heights in from the left and up from the
        // bottom: 2 * 16 = 32 and 300 - 2 * 16 = 268.
        EXPECT_EQ(labels.lines[i].line.p1(), QPointF(32, 268));
        EXPECT_EQ(labels.lines[i].colour, c.colours[i]);
    }
}

const QColor black(Qt::black), red(Qt::red);

// After the normal the two plane axes follow in cyclic order, so the XZ plane gives Z before X,
// not the order its name suggests.
INSTANTIATE_TEST_SUITE_P(BasePlanes, PerspectiveIndicator,
                         testing::Values(PlaneCase{"XY", 0, {"Z", "X", "Y"}, {black, red, red}},
                                         PlaneCase{"XZ", 1, {"Y", "Z", "X"}, {black, red, red}},
                                         PlaneCase{"YZ", 2, {"X", "Y", "Z"}, {black, red, red}},
                                         PlaneCase{"Unknown", 3, {}, {}}),
                         [](const testing::TestParamInfo<PlaneCase> &info) { return info.param.name; });

TEST(PerspectiveIndicator, EachArrowFollowsItsAxisOnTheScreen)
{
    // Directions shorter than 1 give shorter arrows, as they are scaled by the letter height of 16
    // without being normalised. For X that is 32 + 0.5 * 16 = 40 across and 268 + 0.25 * 16 = 272
    // down.
    const PerspectiveAxisDirections axes{0.5f, -0.25f, -1, 0, 0, 1};
    const PaneLabels labels = PerspectivePaneLabels(300, 16, axes, 0);
    ASSERT_EQ(labels.lines.size(), 3u);
    EXPECT_EQ(labels.lines[0].line.p2(), QPointF(32, 252)); // Z up
    EXPECT_EQ(labels.lines[1].line.p2(), QPointF(40, 272)); // X right and a little down
    EXPECT_EQ(labels.lines[2].line.p2(), QPointF(16, 268)); // Y to the left
}

// ---------------------------------------------------------------- painting

class PaintedCaption : public testing::Test {
protected:
    static constexpr int W = 240, H = 180;

    QImage paint(int pane, const PaneLabelState &state, const PerspectiveAxisDirections &axes = {1, 0, 0, 1, 0, 0})
    {
        QImage image(W, H, QImage::Format_RGB32);
        // A new QImage holds undefined pixels. With a white ground, each dark or red pixel found
        // later must come from the painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawPaneCaption(painter, pane, QSizeF(W, H), state, axes);
        return image;
    }

    /// The width and height of "X" as the caption font measures it on an image.
    static QSizeF letterSize()
    {
        // Measured on an image of the same kind as the painted one, because a size in points
        // becomes pixels through the resolution of the device. The tests then follow the font at
        // hand instead of fixed pixel numbers.
        QImage image(8, 8, QImage::Format_RGB32);
        QPainter painter(&image);
        QFont font = painter.font();
        font.setPointSizeF(9);
        font.setBold(false);
        const QFontMetricsF m(font, &image);
        return {m.horizontalAdvance(QLatin1Char('X')), m.height()};
    }

    static bool anyPixel(const QImage &image, QRect area, const std::function<bool(QRgb)> &test)
    {
        // Clipped first, so that pixel() is not called outside the image. An area wholly outside
        // becomes empty and the result is false.
        area &= image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(image.pixel(x, y)))
                    return true;
        return false;
    }
    // The limits leave room for smoothed edges yet keep the two tests apart: pure red fails here
    // on its red channel, and black fails the reddish test.
    static bool dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }
    static bool reddish(QRgb c) { return qRed(c) > 180 && qGreen(c) < 100 && qBlue(c) < 100; }
};

TEST_F(PaintedCaption, PutsTheCaptionTopLeftAndTheAxesBottomLeft)
{
    const QImage image = paint(2, PaneLabelState{});
    const QSizeF x = letterSize();
    EXPECT_TRUE(anyPixel(image, QRect(0, 0, W / 2, int(x.height()) + 4), dark));
    // The vertical axis runs up the column at tw / 2 between H - th/2 and H - 2 th.
    const int column = int(x.width() / 2);
    // Halfway along the axis: the mean of 0.5 and 2 letter heights above the bottom is 1.25. The 3
    // by 3 area searched around it absorbs rounding.
    const int middle = int(H - 1.25 * x.height());
    EXPECT_TRUE(anyPixel(image, QRect(column - 1, middle - 1, 3, 3), dark));
    // Nothing at all in the middle or on the right.
    EXPECT_FALSE(anyPixel(image, QRect(W / 2, H / 4, W / 2, H / 2), dark));
}

TEST_F(PaintedCaption, PaintsNothingWhenTheLabelsAreNotShown)
{
    PaneLabelState state;
    state.showAxes = 0;
    QImage white(W, H, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(paint(0, state), white);
    // Back to the defaults, so that the second check depends on the markers flag alone and not on
    // the axes still being off.
    state = {};
    state.markersActive = false;
    EXPECT_EQ(paint(1, state), white);
}

TEST_F(PaintedCaption, ThePerspectiveIndicatorShowsTheBasePlanesAxesInRed)
{
    const QSizeF x = letterSize();
    // Large enough for the whole indicator: its origin is two letter heights from the left and the
    // bottom, an arrow adds up to one more, and the letter above an upright arrow reaches four.
    const QRect indicator(0, int(H - 4 * x.height()), int(5 * x.height()), int(4 * x.height()));
    PaneLabelState state;
    EXPECT_TRUE(anyPixel(paint(3, state), indicator, reddish));
    // No base plane has this number, so no axes are drawn and no red may remain.
    state.perspectiveAxis = 7;
    EXPECT_FALSE(anyPixel(paint(3, state), indicator, reddish));
}

} // namespace
} // namespace sora
