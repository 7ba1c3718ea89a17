// The angle spans' normal forms, the lines their pictures draw and the end a
// drag moves, as plain values.

#include "shapes/span_geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace sora {
// Feeds typed angle spans and picture points to the span functions and compares the returned
// values, with no engine or dialog involved. Typed spans go through the vertical or the horizontal
// normal form; points go through the conversion to an angle or straight to a drag, and the drawing
// tests check the arc's points and its end lines. The picture tests share one constant frame.
// Failed comparisons print spans through this function, which stands in the namespace of AngleSpan
// because googletest finds it by argument-dependent lookup.
void PrintTo(const AngleSpan &s, std::ostream *os) { *os << "(" << s.start << ", " << s.end << ")"; }
} // namespace sora

namespace {

using sora::AngleSpan;

struct SpanCase {
    const char *name;
    AngleSpan typed;
    AngleSpan normal;
};

std::string caseName(const testing::TestParamInfo<SpanCase> &info) { return info.param.name; }

class VerticalSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(VerticalSpan, HasItsNormalForm) { EXPECT_EQ(sora::NormalizeVerticalSpan(GetParam().typed), GetParam().normal); }

// A vertical span runs from the upper end down to the lower one, both held within -90 to 90. So
// (-120, 100) swaps to (100, -120) and is then cut to (90, -90). Fractions stay, unlike in the
// horizontal form.
INSTANTIATE_TEST_SUITE_P(Typed, VerticalSpan,
                         testing::Values(SpanCase{"StartBelowEndSwaps", {30, 60}, {60, 30}},
                                         SpanCase{"StartAboveThePoleStopsThere", {120, 0}, {90, 0}},
                                         SpanCase{"EndBelowThePoleStopsThere", {0, -100}, {0, -90}},
                                         SpanCase{"SwappedThenHeld", {-120, 100}, {90, -90}},
                                         SpanCase{"ANormalSpanStays", {45.5f, -45}, {45.5f, -45}}),
                         caseName);

class HorizontalSpan : public testing::TestWithParam<SpanCase> {};

TEST_P(HorizontalSpan, HasItsNormalForm)
{
    EXPECT_EQ(sora::NormalizeHorizontalSpan(GetParam().typed), GetParam().normal);
}

// Angles become whole degrees, halves going to the even neighbour: 10.5 gives 10 and 21.5 gives
// 22. A sweep beyond one turn loses 360: -300 to 300 covers 600 degrees and ends at -60 instead.
// For (-370, -10) the start becomes -10 and meets the end, so the end moves a full turn on to 350.
INSTANTIATE_TEST_SUITE_P(Typed, HorizontalSpan,
                         testing::Values(SpanCase{"FractionsRoundToWholeDegrees", {10.6f, 200.4f}, {11, 200}},
                                         SpanCase{"HalvesRoundToEven", {10.5f, 21.5f}, {10, 22}},
                                         SpanCase{"EqualEndsMakeAFullTurn", {0, 0}, {0, 360}},
                                         SpanCase{"MoreThanATurnComesBack", {-300, 300}, {-300, -60}},
                                         SpanCase{"ATurnIsTakenModulo360", {360, 90}, {0, 90}},
                                         SpanCase{"TheSignOfTheAngleStays", {-370, -10}, {-10, 350}},
                                         SpanCase{"AnEndBelowTheStartStays", {90, 10}, {90, 10}}),
                         caseName);

struct EndCase {
    const char *name;
    AngleSpan span;
    double pressedAt;
    // 0 stands for the start, 1 for the end.
    int end;
};

class DraggedEnd : public testing::TestWithParam<EndCase> {};

TEST_P(DraggedEnd, IsTheNearerByWholeDegreesModulo360)
{
    EXPECT_EQ(sora::ChooseHorizontalEnd(GetParam().span, GetParam().pressedAt), GetParam().end);
}

// In the last row 19.5 rounds to 20, which is 10 away from both ends, and the tie goes to the end.
// Unrounded, the distances would be 9.5 and 10.5 and the start would win.
INSTANTIATE_TEST_SUITE_P(Press, DraggedEnd,
                         testing::Values(EndCase{"NearTheStart", {0, 180}, 10, 0}, EndCase{"NearTheEnd", {0, 180}, 170, 1},
                                         EndCase{"ATieTakesTheEnd", {0, 180}, 90, 1},
                                         // 355 against 35: the end, though the start is nearer round the circle.
                                         EndCase{"NotRoundTheCircle", {350, 30}, -5, 1},
                                         EndCase{"HalvesRoundBeforeComparing", {10, 30}, 19.5, 1}),
                         [](const testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

const sora::SpanPictureFrame kFrame = sora::SpanPictureFrame::ofSize(QSize(47, 47));

TEST(SpanPicture, CentreAndRadiusComeFromTheInnerSize)
{
    EXPECT_EQ(kFrame.cx, 24);
    EXPECT_EQ(kFrame.cy, 24);
    EXPECT_EQ(kFrame.r, 22);
    // Angle 0 points right: 24 + 22 = 46. At 90 degrees the point lies above the centre, at 24 -
    // 22 = 2.
    EXPECT_EQ(kFrame.pointAt(0), QPoint(46, 24));
    EXPECT_EQ(kFrame.pointAt(90), QPoint(24, 2)) << "counter-clockwise, y down";
}

struct AngleCase {
    const char *name;
    QPoint point;
    double angle;
};

class PictureAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(PictureAngle, LiesInTheHalfOpenTurn)
{
    const std::optional<double> angle = sora::HorizontalPictureAngle(kFrame, GetParam().point);
    // Must hold before the value is read, since a press too near the centre gives no angle.
    ASSERT_TRUE(angle);
    EXPECT_NEAR(*angle, GetParam().angle, 1e-4);
}

// The points lie 10 pixels from the centre (24, 24) along one or both axes. Left gives 180 and not
// -180, so the range is above -180 up to and including 180.
INSTANTIATE_TEST_SUITE_P(Quadrants, PictureAngle,
                         testing::Values(AngleCase{"Right", {34, 24}, 0}, AngleCase{"Up", {24, 14}, 90},
                                         AngleCase{"UpperLeft", {14, 14}, 135}, AngleCase{"Left", {14, 24}, 180},
                                         AngleCase{"LowerLeft", {14, 34}, -135}, AngleCase{"Down", {24, 34}, -90}),
                         [](const testing::TestParamInfo<AngleCase> &info) { return std::string(info.param.name); });

TEST(SpanPicture, APressWithinAUnitOfTheCentreDoesNothing)
{
    // One pixel beside the centre and one below it: so short an offset gives no angle, and the
    // caller must leave the span as it is.
    EXPECT_FALSE(sora::HorizontalPictureAngle(kFrame, {25, 24}));
    EXPECT_FALSE(sora::VerticalDrag(kFrame, {90, -90}, {24, 25}));
}

struct VerticalDragCase {
    const char *name;
    AngleSpan span;
    QPoint point;
    AngleSpan result;
};

class VerticalPictureDrag : public testing::TestWithParam<VerticalDragCase> {};

TEST_P(VerticalPictureDrag, MovesOneEnd)
{
    const std::optional<AngleSpan> result = sora::VerticalDrag(kFrame, GetParam().span, GetParam().point);
    ASSERT_TRUE(result);
    // Both ends are compared, so the end that was not dragged must keep its value.
    EXPECT_NEAR(result->start, GetParam().result.start, 1e-4);
    EXPECT_NEAR(result->end, GetParam().result.end, 1e-4);
}

// Left of the centre a press jumps to a pole, whatever its exact angle: (10, 10) gives 90 and (10,
// 40) gives -90. On the right the angle itself counts: (34, 14) is 10 across and 10 up, hence 45.
INSTANTIATE_TEST_SUITE_P(
    Press, VerticalPictureDrag,
    testing::Values(VerticalDragCase{"LeftHalfAboveSetsTheUpperPole", {30, -30}, {10, 10}, {90, -30}},
                    VerticalDragCase{"LeftHalfBelowSetsTheLowerPole", {30, -30}, {10, 40}, {30, -90}},
                    VerticalDragCase{"RightAboveTheMiddleMovesTheStart", {30, -30}, {34, 14}, {45, -30}},
                    VerticalDragCase{"RightBelowTheMiddleMovesTheEnd", {30, -30}, {34, 34}, {30, -45}}),
    [](const testing::TestParamInfo<VerticalDragCase> &info) { return std::string(info.param.name); });

TEST(SpanPicture, AFullTurnWithRadiiClosesAtTheCentre)
{
    const sora::SpanDrawing d = sora::HorizontalSpanDrawing(kFrame, {0, 360}, 4, true);
    // Four steps need five points; a full turn repeats the first one at the end.
    ASSERT_EQ(d.arc.size(), 5);
    EXPECT_EQ(d.arc.first(), QPoint(46, 24));
    EXPECT_EQ(d.arc.last(), QPoint(46, 24));
    ASSERT_TRUE(d.opening && d.closing);
    // The opening line starts at the centre and the closing line ends there, so arc and radii form
    // one closed outline.
    EXPECT_EQ(d.opening->p1(), QPoint(24, 24));
    EXPECT_EQ(d.closing->p2(), QPoint(24, 24));
}

TEST(SpanPicture, EqualEndsAreDrawnAsAFullTurn)
{
    const sora::SpanDrawing d = sora::HorizontalSpanDrawing(kFrame, {30, 30}, 4, false);
    ASSERT_EQ(d.arc.size(), 5);
    // The span is drawn from 30 to 390 in steps of 90, so the point at index 2 lies at 30 + 180 =
    // 210.
    EXPECT_EQ(d.arc.value(2), kFrame.pointAt(210)) << "halfway round, not a point";
    EXPECT_EQ(d.arc.last(), d.arc.first());
}

TEST(SpanPicture, AnEndBelowTheStartIsDrawnCounterClockwisePastIt)
{
    const sora::SpanDrawing d = sora::HorizontalSpanDrawing(kFrame, {90, 0}, 3, false);
    // The end 0 counts as 360, which leaves 270 degrees and steps of 90; the first step lands on
    // 180.
    EXPECT_EQ(d.arc.value(1), kFrame.pointAt(180)) << "90 to 360 in three steps";
    // The last argument was false, so no radii are drawn.
    EXPECT_FALSE(d.opening);
}

TEST(SpanPicture, TheVerticalSectionRunsToTheAxisAtEachEnd)
{
    const sora::SpanDrawing d = sora::VerticalSpanDrawing(kFrame, {90, -90}, 2, true);
    ASSERT_EQ(d.arc.size(), 3);
    EXPECT_EQ(d.arc.value(1), kFrame.pointAt(0));
    ASSERT_TRUE(d.opening && d.closing);
    // The section's lines meet the vertical axis at x = 24, not the centre. Both ends here are
    // poles, at y = 24 - 22 = 2 and y = 24 + 22 = 46.
    EXPECT_EQ(d.opening->p1(), QPoint(24, 2));
    EXPECT_EQ(d.closing->p2(), QPoint(24, 46));
}

} // namespace
