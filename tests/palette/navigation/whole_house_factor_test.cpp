// The factor of the whole-house view of the exterior check: three pairs of
// constants by angle of view, 55 and 45 degrees both in the middle pair, and
// an eye height of at least 2000 mm.
#include "palette/navigation_steps.h"

#include <gtest/gtest.h>

namespace {

struct FactorRow {
    const char *name;
    float angle, eyeHeight, distance, factor;
};

void PrintTo(const FactorRow &row, std::ostream *os) { *os << row.name; }

class WholeHouseFactor : public ::testing::TestWithParam<FactorRow> {};

TEST_P(WholeHouseFactor, ByAngleOfView)
{
    const FactorRow &row = GetParam();
    EXPECT_NEAR(sora::NavigationSteps::WholeHouseFactor(row.angle, row.eyeHeight, row.distance), row.factor, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, WholeHouseFactor,
    ::testing::Values(FactorRow{"Wide", 60, 4000, 8000, 0.946225f - 0.02668f * 2},
                      FactorRow{"Exactly55IsMiddle", 55, 4000, 8000, 0.921437f - 0.02139f * 2},
                      FactorRow{"Exactly45IsMiddle", 45, 4000, 8000, 0.921437f - 0.02139f * 2},
                      FactorRow{"Narrow", 30, 4000, 8000, 0.849987f - 0.01434f * 2},
                      FactorRow{"LowEyeCountsAs2000", 30, 500, 8000, 0.849987f - 0.01434f * 4}),
    [](const ::testing::TestParamInfo<FactorRow> &info) { return std::string(info.param.name); });

} // namespace
