// The texture record's plain rules: which rotations turn its sides, the
// exchange of width and height that follows, and the ranges of its values.

#include "scene/texture_info.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

struct RotationCase {
    const char *name;
    float degrees;
    bool swaps;
};
// GoogleTest finds this by the argument's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const RotationCase &c, std::ostream *os) { *os << c.name; }

class TextureRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(TextureRotation, SwapsWidthAndHeightOnlyAtAQuarterTurn)
{
    const RotationCase &c = GetParam();
    // The yes or no answer and the exchange of width and height are checked together, since the
    // second has to follow the first.
    EXPECT_EQ(rotationSwapsSides(c.degrees), c.swaps);

    TextureInfo t;
    t.width = 300;
    t.height = 450;
    t.rotation = c.degrees;
    const TextureInfo turned = withSidesForRotation(t);
    EXPECT_EQ(turned.width, c.swaps ? 450 : 300);
    EXPECT_EQ(turned.height, c.swaps ? 300 : 450);
    EXPECT_EQ(turned.rotation, c.degrees);
    // Exchanging the sides twice restores them, so the same function serves both directions; the
    // rotation itself must stay unchanged for that to hold.
    EXPECT_EQ(withSidesForRotation(turned), t) << "a read and a write of the same record cancel out";
}

// Whole turns and the sign do not matter: 3690 is ten turns and 90, and -270 equals 90. A small
// rounding error is forgiven, so 89.9999 counts as a quarter turn while 90.01 does not. Infinity
// has no angle and must answer false.
INSTANTIATE_TEST_SUITE_P(
    Degrees, TextureRotation,
    testing::Values(RotationCase{"None", 0, false}, RotationCase{"Ninety", 90, true},
                    RotationCase{"HalfTurn", 180, false}, RotationCase{"TwoSeventy", 270, true},
                    RotationCase{"MinusNinety", -90, true}, RotationCase{"FourFifty", 450, true},
                    RotationCase{"MinusTwoSeventy", -270, true}, RotationCase{"FullTurn", 360, false},
                    RotationCase{"JustShortOfNinety", 89.9999f, true},
                    RotationCase{"JustPastTwoSeventy", 270.0001f, true},
                    RotationCase{"ADegreeOff", 89, false}, RotationCase{"AHundredthOff", 90.01f, false},
                    RotationCase{"Oblique", 45, false}, RotationCase{"ManyTurnsAndAQuarter", 3690, true},
                    RotationCase{"Infinite", std::numeric_limits<float>::infinity(), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextureInfoTest, TileSizesDrawOnceUntilTheSurfaceMapsThem)
{
    TextureInfo t;
    t.width = 4;
    t.height = 2;
    // In the default mode, width and height are themselves the repeat counts. Under mode 7 they
    // are sizes, and the counts fall back to 1 by 1.
    EXPECT_EQ(t.repeatCounts(), (Vec2{4, 2}));
    EXPECT_EQ(t.method(), 0);
    t.mode = 7;
    EXPECT_TRUE(t.sizesGiven());
    EXPECT_EQ(t.method(), 3);
    EXPECT_EQ(t.repeatCounts(), (Vec2{1, 1}));
}

TEST(TextureInfoTest, TheDefaultsAreInRange)
{
    EXPECT_TRUE(textureInfoValid(TextureInfo{}));
    // Values far from the defaults that must still pass, including a rotation of two full turns
    // backwards.
    TextureInfo every{7, 2, 0.001f, 1e6f, 7, 3, -720};
    EXPECT_TRUE(textureInfoValid(every));
    // A NaN must not be taken for a quarter turn.
    EXPECT_FALSE(rotationSwapsSides(std::numeric_limits<float>::quiet_NaN()));
}

} // namespace
} // namespace qv
