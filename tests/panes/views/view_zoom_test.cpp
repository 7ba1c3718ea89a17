// The zoom arithmetic: the band zoom takes the band's larger share of the
// pane, so a band with no height still zooms by its width; results outside
// the scale's limits or not finite are refused; the click zoom stops at its
// limits; the perspective zoom keeps the eye's height on its line (no floor
// height taken off) and the wheel keeps the pointed-at point under the pointer.

#include "panes/view_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

using namespace sora;

namespace {

struct BandCase {
    const char *name;
    float factor;
    float w, h;    ///< the band, pixels
    float W, H;    ///< the pane, pixels
    std::optional<float> expected;
};

std::ostream &operator<<(std::ostream &os, const BandCase &c) { return os << c.name; }

class BandZoom : public testing::TestWithParam<BandCase> {};

TEST_P(BandZoom, TakesTheBandsLargerShareOfThePane)
{
    const BandCase &c = GetParam();
    const std::optional<float> f = BandZoomFactor(c.factor, c.w, c.h, c.W, c.H);
    ASSERT_EQ(f.has_value(), c.expected.has_value());
    if (f) {
        EXPECT_NEAR(*f, *c.expected, std::abs(*c.expected) * 1e-6f);
    }
}

const float inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Bands, BandZoom,
    testing::Values(
        // A tall band in a 400 x 300 pane: its height decides.
        BandCase{"TallBand", 30, 20, 100, 400, 300, 10.0f},
        // A wide band: its width decides.
        BandCase{"WideBand", 30, 200, 30, 400, 300, 15.0f},
        // Its margins would pick the height (300 - 100 <= 400 - 180), but
        // then the band's 180 pixels would grow to 540 in a 400-pixel pane:
        // the width decides, and the whole band stays in view.
        BandCase{"WideBandWithSmallerHeightMargin", 30, 180, 100, 400, 300, 13.5f},
        // A band with no height still zooms by its width, never to 0.
        BandCase{"ZeroHeight", 30, 50, 0, 400, 300, 3.75f},
        BandCase{"ZeroWidth", 30, 0, 60, 400, 300, 6.0f},
        BandCase{"WholePane", 30, 400, 300, 400, 300, 30.0f},
        // Bigger than the pane zooms out.
        BandCase{"HugeBand", 30, 4000, 300, 400, 300, 300.0f},
        BandCase{"NoBandAtAll", 30, 0, 0, 400, 300, std::nullopt},
        // A tiny band at a tiny scale would pass the smallest scale.
        BandCase{"TinyBandAtTheSmallestScale", 0.0001f, 1, 1, 4000, 3000, std::nullopt},
        // A huge band at a large scale would pass the largest scale.
        BandCase{"HugeBandAtTheLargestScale", 7e10f, 40000, 300, 400, 300, std::nullopt},
        BandCase{"ScaleAtItsLimit", 0.00001f, 200, 150, 400, 300, std::nullopt},
        BandCase{"PaneWithoutSize", 30, 20, 100, 0, 0, std::nullopt},
        BandCase{"ScaleNotANumber", std::nanf(""), 20, 100, 400, 300, std::nullopt},
        BandCase{"InfiniteBand", 30, inf, 100, 400, 300, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClickZoom, StepsByTheRootOfTwoAndStopsAtTheLimits)
{
    EXPECT_NEAR(*ClickZoomFactor(20, true), 20 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(*ClickZoomFactor(20, false), 20 * std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(ClickZoomFactor(0.00001f, true)) << "in at the smallest scale keeps it";
    EXPECT_FALSE(ClickZoomFactor(8e10f, false)) << "out at the largest scale keeps it";
    EXPECT_TRUE(ClickZoomFactor(0.00001f, false));
    EXPECT_FALSE(ClickZoomFactor(std::nanf(""), true));
    EXPECT_FALSE(ClickZoomFactor(inf, false));
}

TEST(ZoomBand, IsDrawnFourPixelsUpAndLeftOfThePointer)
{
    EXPECT_EQ(ZoomBandRect(100, 50, 20, 90), QRectF(16, 46, 80, 40));
}

TEST(WheelZoom, TheCentreMovesSoThePointUnderThePointerStays)
{
    // Top pane: x and y scale about the anchor, z stays the centre's.
    const std::optional<Vector3> c = ZoomCentreKeeping(2, {0, 0, 7}, {100, 200, 0}, 0.5f);
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, (Vector3{50, 100, 7}));
    const std::optional<Vector3> front = ZoomCentreKeeping(0, {0, 7, 0}, {100, 0, 200}, 2.0f);
    ASSERT_TRUE(front);
    EXPECT_EQ(*front, (Vector3{-100, 7, -200}));
    EXPECT_FALSE(ZoomCentreKeeping(3, {}, {}, 2));
    EXPECT_FALSE(ZoomCentreKeeping(2, {}, {1e38f, 0, 0}, -1e10f));
}

TEST(PerspectiveZoom, AClickLooksAtThePointFromCloserAndKeepsTheEyesLine)
{
    // The eye 1.5 m up looks along +X; the pointer is on a wall 8 m ahead at eye height.
    const Vector3 eye{0, 0, 1500}, dir{1, 0, 0};
    const std::optional<PerspectiveZoom> in =
        PerspectiveZoomAt(eye, dir, 10000, {1000, 0, 1500}, 8000.0f, {}, true, true);
    ASSERT_TRUE(in);
    EXPECT_NEAR(in->eye.x, 8000 - 8000 / std::sqrt(2.0f), 0.5f);
    EXPECT_NEAR(in->eye.z, 1500, 1e-3f) << "no floor height is taken off the eye";
    EXPECT_FLOAT_EQ(in->distance, 8000);
    // Nothing hit: the scene's centre gives the distance; out goes further back.
    const std::optional<PerspectiveZoom> out =
        PerspectiveZoomAt(eye, dir, 10000, {1000, 0, 1500}, std::nullopt, {4000, 0, 1500}, false, true);
    ASSERT_TRUE(out);
    EXPECT_NEAR(out->eye.x, 4000 - 4000 * std::sqrt(2.0f), 0.5f);
}

TEST(PerspectiveZoom, TheWheelMovesAlongThePointersRay)
{
    const Vector3 eye{0, 0, 0}, dir{1, 0, 0};
    // The pointer's ray goes up at 45 degrees and meets something 1000 away.
    const std::optional<PerspectiveZoom> in =
        PerspectiveZoomAt(eye, dir, 1000, {100, 0, 100}, 1000.0f, {}, true, false);
    ASSERT_TRUE(in);
    const float moved = 1000 - 1000 / std::sqrt(2.0f);
    EXPECT_NEAR(in->eye.x, moved / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(in->eye.z, moved / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(in->distance, 1000 / std::sqrt(2.0f), 1e-2f);
}

TEST(PerspectiveZoom, RefusesWhatIsNotANumber)
{
    const Vector3 eye{0, 0, 0}, dir{1, 0, 0};
    EXPECT_FALSE(PerspectiveZoomAt(eye, dir, 1000, eye, 10.0f, {}, true, true)) << "the point is the eye";
    EXPECT_FALSE(PerspectiveZoomAt(eye, dir, 1000, {1, 0, 0}, inf, {}, true, true));
    EXPECT_FALSE(PerspectiveZoomAt(eye, dir, 1000, {1, 0, 0}, std::nullopt, {inf, 0, 0}, false, true));
    EXPECT_FALSE(PerspectiveZoomAt(eye, dir, 1000, {std::nanf(""), 0, 0}, 10.0f, {}, true, false));
}

} // namespace
