// The equal-slope rule of hip roofs: the top becomes a ridge along the
// longer side, as long as the difference of the sides.

#include "shapes/roof_slopes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SlopeCase {
    const char *name;
    float sizeX, sizeY;
    float fractionX, fractionY;
};

class EqualSlopes : public testing::TestWithParam<SlopeCase> {};

TEST_P(EqualSlopes, GiveTheRidgeOfTheLongerSide)
{
    const SlopeCase &c = GetParam();
    const sora::RoofFractions f = sora::EqualSlopeFractions(c.sizeX, c.sizeY);
    EXPECT_FLOAT_EQ(f.x, c.fractionX);
    EXPECT_FLOAT_EQ(f.y, c.fractionY);
}

INSTANTIATE_TEST_SUITE_P(Plans, EqualSlopes,
                         testing::Values(SlopeCase{"WideAlongX", 6, 4, 1.0f / 3, 0},
                                         SlopeCase{"DeepAlongY", 4, 6, 0, 1.0f / 3},
                                         SlopeCase{"SquareMeetsInAPoint", 5, 5, 0, 0},
                                         SlopeCase{"NoWidthIsAllRidge", 0, 3, 0, 1},
                                         SlopeCase{"NoPlanAtAll", 0, 0, 0, 0},
                                         SlopeCase{"MetresAsMillimetres", 7200, 2400, 2.0f / 3, 0}),
                         [](const testing::TestParamInfo<SlopeCase> &info) { return std::string(info.param.name); });

} // namespace
