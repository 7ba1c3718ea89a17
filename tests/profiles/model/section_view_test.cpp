// The section editor's view: fitting to the profile, the grid, the zoom by
// picking with its limits, the scroll bars and their growing ends, snapping
// and the picture's transform.

#include "section_model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using sora::ProfilePoint;
using sora::SectionScrollBar;
using sora::SectionView;
using sora::test::OpenedSection;
using sora::test::utf8;

// Twice as tall as it is wide, so a fit that used the wrong extent would give a different view.
const std::vector<ProfilePoint> kTallProfile{{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};

// The view is a square described from its upper left corner. y points up while the height runs
// down from ViewTop, so ViewHeight is the width with a minus sign.
void expectView(const SectionView &v, double left, double top, double width)
{
    EXPECT_NEAR(v.ViewLeft, left, 1e-5);
    EXPECT_NEAR(v.ViewTop, top, 1e-5);
    EXPECT_NEAR(v.ViewWidth, width, 1e-5);
    EXPECT_NEAR(v.ViewHeight, -width, 1e-5);
    EXPECT_NEAR(v.ViewHalf, width / 2, 1e-5);
}

// ---- fitting -------------------------------------------------------------------------

struct FitCase {
    const char *name;
    std::vector<ProfilePoint> points;
    // True treats the profile as turned about the axis, so x counts on both sides of it.
    bool revolve;
    float boundMinX;
    // Largest coordinates, not spans: the mirrored profile reaches from -0.5 to 0.5 in x and still
    // has an ExtentX of 0.5.
    float extentX, extentY;
    // Half the view's width: 1.8 times the larger extent, with 1 standing in when both extents are
    // zero.
    float half;
    // The two ends of the bar, larger one first, followed by its value.
    SectionScrollBar bars;
};

class SectionViewFit : public testing::TestWithParam<FitCase> {};

TEST_P(SectionViewFit, CentresASquareOnTheOriginWithRoomAroundTheLargestCoordinate)
{
    const FitCase &c = GetParam();
    OpenedSection s(c.points, {}, c.revolve);
    EXPECT_FLOAT_EQ(s.view.BoundMinX, c.boundMinX);
    EXPECT_FLOAT_EQ(s.view.ExtentX, c.extentX);
    EXPECT_FLOAT_EQ(s.view.ExtentY, c.extentY);
    expectView(s.view, -c.half, c.half, 2 * c.half);
    EXPECT_EQ(s.view.HScroll1, c.bars);
    EXPECT_EQ(s.view.VScroll1, c.bars);
    // The scroll unit comes from a division by an extent. For a profile on the axis or at the
    // origin ExtentX is 0, and an unguarded division would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(s.view.scrollUnit()) && s.view.scrollUnit() > 0);
}

// A largest coordinate of 1 gives a half width of 1.8 and one of 2 gives 3.6. The two cases with
// no width in x start with bars that run to 10 either way instead of 5.
INSTANTIATE_TEST_SUITE_P(
    Profiles, SectionViewFit,
    testing::Values(FitCase{"TallProfile", kTallProfile, false, 0, 0.5f, 1, 1.8f, {5, -5, 0}},
                    FitCase{"SolidOfRevolutionMirrorsX", kTallProfile, true, -0.5f, 0.5f, 1, 1.8f, {5, -5, 0}},
                    FitCase{"AllAtTheOriginFitsExtentOne", {{0, 0}, {0, 0}}, false, 0, 0, 0, 1.8f, {10, -10, 0}},
                    FitCase{"OnTheAxisScrollsByItsHeight", {{0, 0}, {0, 2}}, true, 0, 0, 2, 3.6f, {10, -10, 0}}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

TEST(SectionViewKept, LoadKeptViewGoesBackToTheOpeningView)
{
    OpenedSection s(kTallProfile);
    // The grid change narrows the view to a width of 2, so the return to 3.6 is a real change.
    s.view.Shp_SetGridSize(0.05);
    s.view.loadKeptView();
    expectView(s.view, -1.8, 1.8, 3.6);
}

// ---- grid ------------------------------------------------------------------------------

TEST(SectionViewGrid, GridSizeRecentresTheViewAndLeavesTheScrollBars)
{
    OpenedSection s(kTallProfile);
    // Scrolling first moves the view off the origin and the bar to -5. That makes the recentring
    // visible, while the bar must keep its value although the view no longer matches it.
    s.view.HScroll1_Change(-5);
    const SectionScrollBar bar = s.view.HScroll1;
    // The view is 40 steps wide, so a step of 0.05 gives a width of 2, from -1 to 1.
    s.view.Shp_SetGridSize(0.05);
    expectView(s.view, -1, 1, 2);
    EXPECT_NEAR(s.view.gridInterval(), 0.05, 1e-7);
    EXPECT_EQ(s.view.HScroll1, bar);

    const std::vector<sora::SectionGridLine> lines = s.view.gridLines();
    ASSERT_EQ(lines.size(), 80u);
    int verticalAxes = 0;
    int horizontalAxes = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QLineF l = lines[i].line;
        // The list holds the 40 vertical lines first and the 40 horizontal ones after them; a
        // vertical line is placed by its x, a horizontal one by its y.
        const bool vertical = i < 40;
        const double at = vertical ? l.x1() : l.y1();
        EXPECT_NEAR(at / 0.05, std::round(at / 0.05), 1e-4) << "line " << i << " lies on a multiple of the step";
        EXPECT_LE(std::abs(at), 1.0 + 1e-6);
        // A line is marked as an axis exactly when it passes through 0. The small tolerance allows
        // for steps added up in floating point.
        EXPECT_EQ(lines[i].axis, std::abs(at) < 1e-5) << "line " << i;
        if (lines[i].axis)
            ++(vertical ? verticalAxes : horizontalAxes);
    }
    EXPECT_EQ(verticalAxes, 1);
    EXPECT_EQ(horizontalAxes, 1);
}

TEST(SectionViewGrid, SliderTenGivesAStepOfATenth)
{
    OpenedSection s(kTallProfile);
    // Slider position 10 stands for a step of 0.1, and 40 such steps make the view 4 wide.
    s.view.Shp_SetGridSize(SectionView::sliderGridInterval(10));
    expectView(s.view, -2, 2, 4);
    EXPECT_DOUBLE_EQ(s.view.gridStepX(), 0.1);
}

struct SnapCase {
    const char *name;
    float value;
    float snapped;
};

class SectionViewSnap : public testing::TestWithParam<SnapCase> {};

// Halves go towards positive infinity, as floor(value + 0.5) does: 2.5 gives 3 and -2.5 gives -2.
// std::round would turn -2.5 into -3, so it cannot replace the rule.
TEST_P(SectionViewSnap, RoundsToTheNearestStepWithHalvesUp)
{
    EXPECT_FLOAT_EQ(SectionView::snap(GetParam().value, 1.0), GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P(Values, SectionViewSnap,
                         testing::Values(SnapCase{"PositiveHalf", 2.5f, 3}, SnapCase{"NegativeHalf", -2.5f, -2},
                                         SnapCase{"BelowHalf", 2.4f, 2}, SnapCase{"NegativeBeyondHalf", -2.6f, -3},
                                         SnapCase{"NearZero", 0.49f, 0}),
                         [](const testing::TestParamInfo<SnapCase> &info) { return std::string(info.param.name); });

// ---- zoom by picking ------------------------------------------------------------------

TEST(SectionViewZoom, MagnifyingClickHalvesTheViewAboutThePoint)
{
    OpenedSection s(kTallProfile);
    // 1 arms the next click for magnifying, -1 for reducing, and 0 means no pick is pending.
    s.mouse.ZoomPick = 1;
    s.mouse.press(Qt::LeftButton, {}, {0.3, 0.2});
    const sora::EditingOutcome outcome = s.mouse.release({0.3, 0.2});
    EXPECT_TRUE(outcome.viewChanged);
    EXPECT_TRUE(outcome.message.isEmpty());
    // The width goes from 3.6 to 1.8 with the click at the centre, so left is 0.3 - 0.9 = -0.6 and
    // top is 0.2 + 0.9 = 1.1.
    expectView(s.view, -0.6, 1.1, 1.8);
    EXPECT_EQ(s.mouse.ZoomPick, 0);
    EXPECT_EQ(s.mouse.BandState, 0);
}

TEST(SectionViewZoom, ReducingIsAllowedAtWidth64AndRefusedBeyond)
{
    OpenedSection s(kTallProfile);
    // 40 steps of 1.6 make a width of exactly 64, the widest from which reducing is still allowed.
    // Reducing doubles it to 128, and the next attempt is refused.
    s.view.Shp_SetGridSize(1.6);
    ASSERT_FLOAT_EQ(s.view.ViewWidth, 64);
    s.mouse.ZoomPick = -1;
    s.mouse.press(Qt::LeftButton, {}, {0, 0});
    EXPECT_TRUE(s.mouse.release({0, 0}).viewChanged);
    EXPECT_FLOAT_EQ(s.view.ViewWidth, 128);

    // A completed pick disarms itself, so it has to be armed again; the refused one below disarms
    // itself too.
    s.mouse.ZoomPick = -1;
    s.mouse.press(Qt::LeftButton, {}, {0, 0});
    const sora::EditingOutcome refused = s.mouse.release({0, 0});
    EXPECT_FALSE(refused.viewChanged);
    EXPECT_EQ(refused.message, utf8(sora::kCannotReduceText));
    EXPECT_FLOAT_EQ(s.view.ViewWidth, 128);
    EXPECT_EQ(s.mouse.ZoomPick, 0);
}

TEST(SectionViewZoom, MagnifyingIsRefusedBelowTheSmallestWidth)
{
    OpenedSection s(kTallProfile);
    // Dividing by 40 turns the wanted view width into a grid step. A width of 0.06 is refused,
    // while 0.0625 is accepted and halved to 0.03125.
    s.view.Shp_SetGridSize(0.06 / 40);
    EXPECT_EQ(s.view.magnifyAt(0, 0).message, utf8(sora::kCannotMagnifyText));
    s.view.Shp_SetGridSize(0.0625 / 40);
    EXPECT_TRUE(s.view.magnifyAt(0, 0).zoomed);
    EXPECT_FLOAT_EQ(s.view.ViewWidth, 0.03125f);
}

TEST(SectionViewZoom, ABandIsSquaredAndBecomesTheView)
{
    OpenedSection s(kTallProfile);
    s.mouse.ZoomPick = 1;
    s.mouse.press(Qt::LeftButton, {}, {0, 0});
    s.mouse.move({0.5, 0.2});
    EXPECT_EQ(s.mouse.BandState, 2);
    const QRectF band = s.mouse.bandRect();
    // The drag covers 0.5 by 0.2 and the shorter side wins. The square keeps the corner at the
    // press point, so the view's left edge is 0 and its top is 0.2.
    EXPECT_NEAR(band.width(), 0.2, 1e-6);
    EXPECT_NEAR(band.height(), 0.2, 1e-6);
    EXPECT_TRUE(s.mouse.release({0.5, 0.2}).viewChanged);
    expectView(s.view, 0, 0.2, 0.2);
    EXPECT_EQ(s.mouse.BandState, 0);
}

TEST(SectionViewZoom, ANarrowBandIsRefusedEvenWhenTheViewCouldMagnify)
{
    OpenedSection s(kTallProfile);
    s.mouse.ZoomPick = 1;
    s.mouse.press(Qt::LeftButton, {}, {0, 0});
    // The band measures 0.05 by 0.3 and is squared to 0.05, which is too narrow. The view itself
    // is 3.6 wide and would have accepted a plain click, so it is the band's size that decides.
    s.mouse.move({0.05, -0.3});
    const sora::EditingOutcome outcome = s.mouse.release({0.05, -0.3});
    EXPECT_EQ(outcome.message, utf8(sora::kCannotMagnifyText));
    expectView(s.view, -1.8, 1.8, 3.6);
}

TEST(SectionViewZoom, ARightPressCancelsThePick)
{
    OpenedSection s(kTallProfile);
    s.mouse.ZoomPick = 1;
    // Moving without a button pressed only reports the cursor, which depends on the sign of
    // ZoomPick.
    EXPECT_EQ(s.mouse.move({0, 0}).cursor, sora::EditCursor::ZoomIn);
    s.mouse.press(Qt::LeftButton, {}, {0, 0});
    s.mouse.press(Qt::RightButton, {}, {0, 0});
    EXPECT_EQ(s.mouse.ZoomPick, 0);
    EXPECT_EQ(s.mouse.BandState, 0);
    EXPECT_EQ(s.mouse.move({0, 0}).cursor, sora::EditCursor::Default);
    s.mouse.ZoomPick = -1;
    EXPECT_EQ(s.mouse.move({0, 0}).cursor, sora::EditCursor::ZoomOut);
}

// ---- scroll bars ---------------------------------------------------------------------

TEST(SectionViewScroll, ReachingAnEndGrowsItByTenAndMovesTheView)
{
    OpenedSection s(kTallProfile);
    s.view.HScroll1_Change(-5);
    EXPECT_EQ(s.view.HScroll1, (SectionScrollBar{5, -15, -5}));
    // One unit is 1.8^2 / (18 * 0.5) = 0.36: the centre moves to x = 1.8.
    EXPECT_NEAR(s.view.ViewLeft, 0, 1e-5);
    s.view.HScroll1_Change(-15);
    // The value meets the end that has just been moved to -15, so the end grows again, to -25.
    // Negative values move the view right: 15 units of 0.36 put the centre at x = 5.4.
    EXPECT_EQ(s.view.HScroll1, (SectionScrollBar{5, -25, -15}));
    EXPECT_NEAR(s.view.ViewLeft + s.view.ViewHalf, 15 * 0.36, 1e-4);

    // On the vertical bar positive values move the view up. Five units lift the centre by 1.8 and
    // the top edge from 1.8 to 3.6.
    s.view.VScroll1_Change(5);
    EXPECT_EQ(s.view.VScroll1, (SectionScrollBar{15, -5, 5}));
    EXPECT_NEAR(s.view.ViewTop, 3.6, 1e-5);
    // 2 lies inside the range, so the ends stay as they are; a range that has grown does not
    // shrink again by scrolling back.
    s.view.VScroll1_Change(2);
    EXPECT_EQ(s.view.VScroll1, (SectionScrollBar{15, -5, 2}));
}

TEST(SectionViewScroll, ScrollBarsFollowAViewOutsideTheirRange)
{
    OpenedSection s(kTallProfile);
    s.view.HScroll1_Change(-5);
    s.view.HScroll1_Change(-15);
    // The bars are set afresh from the view, whose centre is 15 units out. The end reaches just as
    // far as the value, -15, without the ten extra units that scrolling had added.
    s.view.Shp_SetScrollBars();
    EXPECT_EQ(s.view.HScroll1, (SectionScrollBar{5, -15, -15}));
}

// ---- picture transform ----------------------------------------------------------------

TEST(SectionViewTransform, MapsTheViewOntoTheSquarePicture)
{
    OpenedSection s(kTallProfile);
    // 360 pixels cover a width of 3.6, which makes 100 pixels per unit, with y turned over because
    // picture rows run downwards.
    const QTransform toPicture = s.view.viewToPicture(360);
    const QPointF topLeft = toPicture.map(QPointF(-1.8, 1.8));
    const QPointF bottomRight = toPicture.map(QPointF(1.8, -1.8));
    EXPECT_NEAR(topLeft.x(), 0, 1e-3);
    EXPECT_NEAR(topLeft.y(), 0, 1e-3);
    EXPECT_NEAR(bottomRight.x(), 360, 1e-3);
    EXPECT_NEAR(bottomRight.y(), 360, 1e-3);
    // Backwards, 270 / 100 - 1.8 gives x = 0.9 and 1.8 - 90 / 100 gives y = 0.9.
    const QPointF back = s.view.pictureToView(360).map(QPointF(270, 90));
    EXPECT_NEAR(back.x(), 0.9, 1e-5);
    EXPECT_NEAR(back.y(), 0.9, 1e-5);
}

} // namespace
