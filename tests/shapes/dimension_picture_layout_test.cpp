// The layout of the dimensioned pictures and the fit of a shape into it.

#include "shapes/dimension_picture_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace sora {
// Stands in sora because gtest finds PrintTo through argument-dependent lookup in the type's own
// namespace; in the unnamed namespace below it would be passed over and a failure would not show
// the fields.
void PrintTo(const FittedBox &f, std::ostream *os)
{
    *os << "L " << f.L << " T " << f.T << " R " << f.R << " B " << f.B << " DW " << f.DW << " DH " << f.DH
        << " scale " << f.scale;
}
} // namespace sora

namespace {

using sora::DimensionPictureLayout;
using sora::FittedBox;

TEST(DimensionPictureLayout, LeavesRoomForTwoChainsRightAndBelow)
{
    const DimensionPictureLayout l = DimensionPictureLayout::of({225, 138}, 30, 10);
    EXPECT_EQ(l.m, 3) << "138 / 40 = 3.45";
    EXPECT_EQ(l.ml, 15);
    EXPECT_EQ(l.mt, 7) << "138 / 20 = 6.9";
    EXPECT_EQ(l.AW, 225 - 15 - 9 - 60);
    EXPECT_EQ(l.AH, 138 - 7 - 9 - 30);
    EXPECT_EQ(l.x1, l.AW + l.ml + 2 * l.m);
    EXPECT_EQ(l.x2, l.x1 + l.tw + l.m);
    EXPECT_EQ(l.y1, l.mt + l.AH + 2 * l.m + l.th);
    // With y1 = 7 + 92 + 6 + 10 = 115 this is 128, and 128 + 10 is exactly the picture's height.
    EXPECT_EQ(l.y2, l.y1 + l.th + l.m);
}

struct FitCase {
    const char *name;
    double across, down;
    FittedBox box;
};

// Bears the name of the function under test, so the call in the test body has to be written
// sora::FitIntoArea.
class FitIntoArea : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoArea, FillsTheLimitingSideAndCentresTheOther)
{
    // The area is 141 x 92 at (15, 7).
    const DimensionPictureLayout l = DimensionPictureLayout::of({225, 138}, 30, 10);
    EXPECT_EQ(sora::FitIntoArea(l, GetParam().across, GetParam().down), GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FitIntoArea,
    testing::Values(FitCase{"LongAndLowFillsTheWidth", 10, 2, {15, 39, 156, 67, 141, 28, 14.1f}},
                    FitCase{"DeepFillsTheHeight", 6, 4, {16, 7, 154, 99, 138, 92, 23}},
                    FitCase{"ExactlyTheAreasShapeFillsIt", 141, 92, {15, 7, 156, 99, 141, 92, 1}},
                    FitCase{"NoSizeDrawsNothing", 0, 4, {15, 7, 15, 7, 0, 0, 0}}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

} // namespace
