// The sensor editor's outlines: each sensor box given to the renderer is
// outlined in every pane, the selected one in the highlight colour.

#include "render_test_scene.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

/// Pixels that differ between two pictures of one size.
int differing(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

/// Pixels tinted towards the highlight's magenta: red and blue well above
/// green (lines are blended with what lies behind, never exact).
int highlighted(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > qGreen(p) + 40 && qBlue(p) > qGreen(p) + 40 ? 1 : 0;
        }
    return count;
}

class SensorOutline : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sharedRenderer().isValid()) << sharedRenderer().errorString().toStdString();
    }
};

TEST_P(SensorOutline, EachBoxIsOutlinedAndTheSelectedOneHighlighted)
{
    FourCubes cubes;
    DrawOptions o = plainOptions();
    const QImage plain = renderPane(cubes.scene, GetParam(), o);
    // Two boxes in empty space beside the cubes, seen by every pane.
    o.sensorBoxes = {{{-2800, -2800, -800}, {-1800, -1800, 200}}, {{-2800, 1800, -800}, {-1800, 2800, 200}}};
    const QImage outlined = renderPane(cubes.scene, GetParam(), o);
    o.selectedSensorBox = 1;
    const QImage selected = renderPane(cubes.scene, GetParam(), o);

    EXPECT_GT(differing(plain, outlined), 40) << "both boxes outlined";
    EXPECT_EQ(highlighted(outlined), 0);
    EXPECT_GT(highlighted(selected), 20) << "the selected box in the highlight colour";
    EXPECT_GT(differing(outlined, selected), 20);
}

INSTANTIATE_TEST_SUITE_P(Panes, SensorOutline, ::testing::Values(0, 1, 2, 3));

} // namespace
} // namespace qv::test
