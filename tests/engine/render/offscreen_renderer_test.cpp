#include "render_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv::test {
namespace {

struct SizeCase {
    const char *name;
    int pane;
    int width, height;
};
void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }


class OutputSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Whatever the output size, the image shows the pane view's area: the cubes
// land at the standard view's pixels scaled by the size ratio (a different
// aspect fits the whole area and centres it).
TEST_P(OutputSizeTest, PixelPositionsScaleWithTheImage)
{
    ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    static FourCubes cubes;
    const SizeCase &c = GetParam();
    const QImage image = renderPane(cubes.scene, c.pane, plainOptions(), standardView(), {c.width, c.height});
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_TRUE(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);

    const float k = std::min(c.width / 400.0f, c.height / 300.0f);
    auto at = [&](float dx, float dy) {
        return QPoint(int(std::floor(c.width * 0.5f + dx * k)), int(std::floor(c.height * 0.5f + dy * k)));
    };
    struct Feature {
        float dx, dy;
        Rgb hue;
    };
    const Feature front[] = {{0, 0, kRed}, {100, 0, kBlue}, {0, -100, kYellow}, {-100, 0, Rgb{}}};
    if (c.pane == kPerspectivePane) {
        const QPoint p = at(0, 0);
        EXPECT_TRUE(hasHue(image.pixel(p), kRed)) << describe(image.pixel(p));
        return;
    }
    for (const Feature &f : front) {
        const QPoint p = at(f.dx, f.dy);
        if (f.hue == Rgb{})
            EXPECT_TRUE(near(image.pixel(p), drawColours::kOrthoBackground)) << describe(image.pixel(p));
        else
            EXPECT_TRUE(hasHue(image.pixel(p), f.hue))
                << "at (" << p.x() << ", " << p.y() << "): " << describe(image.pixel(p));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutputSizeTest,
                         ::testing::Values(SizeCase{"half", 0, 200, 150}, SizeCase{"same", 0, 400, 300},
                                           SizeCase{"double", 0, 800, 600},
                                           SizeCase{"odd_ratio", 0, 301, 226},
                                           SizeCase{"square_fits_the_width", 0, 400, 400},
                                           SizeCase{"wide_fits_the_height", 0, 900, 300},
                                           SizeCase{"perspective_small", 3, 160, 120},
                                           SizeCase{"perspective_large", 3, 1280, 960}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OffscreenRenderer, EmptySizeGivesNullImageAndKeepsWorking)
{
    OffscreenRenderer &r = sharedRenderer();
    ASSERT_TRUE(r.isValid()) << r.errorString().toStdString();
    FourCubes cubes;
    EXPECT_TRUE(r.render(cubes.scene, 0, standardView(), plainOptions(), {0, 300}).isNull());
    EXPECT_FALSE(r.render(cubes.scene, 0, standardView(), plainOptions(), {400, 300}).isNull());
}

TEST(OffscreenRenderer, RendererWithoutMultisamplingDrawsTheSame)
{
    OffscreenRenderer single(0);
    ASSERT_TRUE(single.isValid()) << single.errorString().toStdString();
    FourCubes cubes;
    const QImage a = single.render(cubes.scene, 0, standardView(), plainOptions(), {400, 300});
    const QImage b = renderPane(cubes.scene, 0);
    for (const QPoint p : {QPoint(200, 150), QPoint(300, 150), QPoint(200, 50), QPoint(20, 20)})
        EXPECT_EQ(a.pixel(p), b.pixel(p)) << p.x() << ", " << p.y();
}

} // namespace
} // namespace qv::test
