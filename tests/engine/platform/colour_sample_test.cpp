// The colour-sample painter: the swatch's size, the checker seen through a
// transparent colour and not through an opaque one, lighter colours giving
// lighter swatches, the highlight, and the sample calls' value kinds.

#include "platform/colour_sample.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

// Sets colour and ambient to one level and leaves the other fields at their defaults, so two greys
// differ only in level and opacity.
ColourRecord grey(float level, float opacity = 1)
{
    ColourRecord c;
    c.colour = {level, level, level};
    c.ambient = {level, level, level};
    c.opacity = opacity;
    return c;
}

/// Mean lightness (0..255) of the pixels within `radius` of the centre.
double meanLightness(const QImage &image, double radius)
{
    double sum = 0;
    int n = 0;
    // Distances run from the middle of each pixel, hence the 0.5 below. In a width of 64 the
    // centre is 32, and pixels 31 and 32 are both 0.5 away from it.
    const double cx = image.width() / 2.0, cy = image.height() / 2.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) {
                sum += qGray(image.pixel(x, y));
                ++n;
            }
    // Without a pixel inside the radius the mean is 0 and nothing is divided by zero.
    return n ? sum / n : 0;
}

/// Largest difference of a channel between two images of one size, over the
/// pixels within `radius` of the centre.
int largestDifference(const QImage &a, const QImage &b, double radius)
{
    int most = 0;
    const double cx = a.width() / 2.0, cy = a.height() / 2.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > radius)
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Takes the largest single channel difference rather than a sum, so 0 means that the
            // pixels compared are identical.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The two styles differ only in the checker flag, so any difference between swatches painted with
// them comes from the checker.
const ColourSampleStyle kChecker{true, {0.5f, 0.5f, 0.5f}};
const ColourSampleStyle kPlain{false, {0.5f, 0.5f, 0.5f}};

struct SizeCase {
    const char *name;
    QSize size;
    bool painted;
};
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class ColourSampleSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ColourSampleSize, IsPaintedAtTheSizeAsked)
{
    // A size that cannot be painted gives a null image, which is what the cases with `painted`
    // false expect.
    const QImage image = paintColourSample(grey(0.5f), GetParam().size);
    EXPECT_EQ(!image.isNull(), GetParam().painted);
    if (GetParam().painted) {
        EXPECT_EQ(image.size(), GetParam().size);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ColourSampleSize,
    testing::Values(SizeCase{"PaletteThumbnail", {64, 64}, true}, SizeCase{"DialogPicture", {68, 68}, true},
                    SizeCase{"Wide", {120, 40}, true}, SizeCase{"OnePixel", {1, 1}, true},
                    SizeCase{"Empty", {0, 64}, false}, SizeCase{"Negative", {-4, 4}, false},
                    SizeCase{"TooLarge", {5000, 64}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColourSampleTest, TheCheckerShowsThroughATransparentColourOnly)
{
    const QSize size(64, 64);
    // 64 * 0.42 - 2 = 24.88 pixels. The two pixels taken off keep the rim out of the comparison,
    // where the background could show beside an opaque ball.
    const double ball = 64 * 0.42 - 2; // well inside the ball's rim

    // An opaque ball hides what lies behind it.
    EXPECT_EQ(largestDifference(paintColourSample(grey(0.5f), size, kChecker),
                                paintColourSample(grey(0.5f), size, kPlain), ball),
              0);
    // Half transparent, the checker's squares show in the ball.
    EXPECT_GT(largestDifference(paintColourSample(grey(0.5f, 0.5f), size, kChecker),
                                paintColourSample(grey(0.5f, 0.5f), size, kPlain), ball),
              20);
    // Outside the ball the background is the checker: two greys.
    const QImage opaque = paintColourSample(grey(0.5f), size, kChecker);
    // Both pixels lie far outside the ball, the second about 39 from the centre against a radius
    // of about 27, and eight pixels apart they fall on different squares.
    EXPECT_NE(opaque.pixel(0, 0), opaque.pixel(8, 0));
}

TEST(ColourSampleTest, ALighterColourGivesALighterSwatch)
{
    const double ball = 64 * 0.42;
    // Below any mean, so that the black swatch passes the first comparison even if its lightness
    // is 0.
    double previous = -1;
    // Each step must be strictly lighter, so a swatch that reached full brightness at 0.8 already
    // would fail at 1.
    for (float level : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(level);
        const double lightness = meanLightness(paintColourSample(grey(level), {64, 64}, kPlain), ball);
        EXPECT_GT(lightness, previous);
        previous = lightness;
    }
}

TEST(ColourSampleTest, TheHueOfTheColourIsTheHueOfTheBall)
{
    ColourRecord red;
    red.colour = {0.9f, 0.1f, 0.1f};
    red.ambient = {0.9f, 0.1f, 0.1f};
    const QImage image = paintColourSample(red, {64, 64}, kPlain);
    const QColor lit(image.pixel(26, 26)); // the side facing the light
    // The colour's red is nine times its green and blue. Asking for only twice as much leaves room
    // for what the lighting does to the channels.
    EXPECT_GT(lit.red(), 2 * lit.green());
    EXPECT_GT(lit.red(), 2 * lit.blue());
}

TEST(ColourSampleTest, AReflectiveColourHasAHighlightFacingTheLight)
{
    ColourRecord dull = grey(0.3f);
    // Copied from the dull colour, so that reflection and highlight alone set the two swatches
    // apart.
    ColourRecord shiny = dull;
    shiny.reflection = {1, 1, 1};
    shiny.highlight = 0.5f;
    const QImage a = paintColourSample(dull, {64, 64}, kPlain);
    const QImage b = paintColourSample(shiny, {64, 64}, kPlain);
    // Brightest pixel of each: the shiny ball's is near white, upper left of the centre.
    QPoint brightest;
    // Starts below any grey value, so the first pixel is always taken. Among equally bright ones
    // the first in row order stays, which is the topmost.
    int most = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (qGray(b.pixel(x, y)) > most) {
                most = qGray(b.pixel(x, y));
                brightest = {x, y};
            }
    EXPECT_GT(most, 240);
    EXPECT_LT(brightest.x(), 32);
    EXPECT_LT(brightest.y(), 32);
    // The same spot on the dull ball must stay clearly darker, which shows that the bright spot
    // comes from the highlight and not from the ordinary shading.
    EXPECT_LT(qGray(a.pixel(brightest.x(), brightest.y())), 200);
}

TEST(ColourSampleTest, ValuesOutOfRangeOrNotNumbersPaintLikeTheirLimits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ColourRecord wild = grey(1);
    // Colour 7 and opacity 3 must paint as 1, and below, -1 and NaN must paint as 0. The images
    // are compared pixel for pixel, so close is not enough.
    wild.colour = {7, 7, 7};
    wild.opacity = 3;
    ColourRecord odd = grey(0);
    odd.colour = {nan, -1, nan};
    odd.ambient = {nan, nan, nan};
    EXPECT_EQ(paintColourSample(wild, {32, 32}, kPlain), paintColourSample(grey(1), {32, 32}, kPlain));
    EXPECT_EQ(paintColourSample(odd, {32, 32}, kPlain), paintColourSample(grey(0), {32, 32}, kPlain));
}

TEST(ColourSampleTest, TheSampleCallsKindsSetTheirValues)
{
    ColourRecord c;
    // Kind 0 sets ambient, 1 colour, 2 reflection, 3 emission, 4 opacity and 7 highlight. Every
    // call uses different numbers, so a value put in the wrong field shows. Opacity and highlight
    // take only the first of the three.
    EXPECT_TRUE(setColourSampleValue(c, 1, 0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(setColourSampleValue(c, 0, 0.4f, 0.5f, 0.6f));
    EXPECT_TRUE(setColourSampleValue(c, 2, 0.7f, 0.8f, 0.9f));
    EXPECT_TRUE(setColourSampleValue(c, 3, 0.01f, 0.02f, 0.03f));
    EXPECT_TRUE(setColourSampleValue(c, 7, 0.25f, 0, 0));
    EXPECT_TRUE(setColourSampleValue(c, 4, 0.75f, 0, 0));
    ColourRecord expected;
    expected.colour = {0.1f, 0.2f, 0.3f};
    expected.ambient = {0.4f, 0.5f, 0.6f};
    expected.reflection = {0.7f, 0.8f, 0.9f};
    expected.emission = {0.01f, 0.02f, 0.03f};
    expected.highlight = 0.25f;
    expected.opacity = 0.75f;
    EXPECT_EQ(c, expected);
    // These include the gap at 5 and 6 and the numbers just outside the range. A refused kind must
    // leave the record untouched; a stray 9 would show in the comparison.
    for (int kind : {-1, 5, 6, 8}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(setColourSampleValue(c, kind, 9, 9, 9));
        EXPECT_EQ(c, expected);
    }
}

} // namespace
} // namespace qv
