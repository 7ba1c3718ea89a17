// The texts of the grid-interval and base-size panels: the number in general
// format followed by the unit's name, with no blank between.
#include "frame/status/status_length_text.h"

#include <gtest/gtest.h>

namespace {

// A value already expressed in `unit`, and its text. Nothing is converted at this level.
struct LengthCase {
    const char *name;
    float value;
    int unit;
    QString expected;
};

class StatusLengthTable : public ::testing::TestWithParam<LengthCase> {};

TEST_P(StatusLengthTable, WritesNumberAndUnit)
{
    const LengthCase &c = GetParam();
    EXPECT_EQ(sora::StatusLengthText(c.value, c.unit), c.expected);
}

// Seven significant digits are kept: 0.1f is really 0.100000001..., which rounds back to 0.1, and
// a third gives 0.3333333. The value 1234567 uses all seven and still prints without an exponent.
// Units outside 0 to 4 add no name, and negative zero loses its sign.
const LengthCase LengthCases[] = {
    {"BaseSizeInMillimetres", 910.0f, 0, "910mm"},
    {"GridInCentimetres", 2.5f, 1, "2.5cm"},
    {"HalfMetre", 0.5f, 2, "0.5m"},
    {"TenthOfMetreHasNoFloatNoise", 0.1f, 2, "0.1m"},
    {"Inches", 12.0f, 3, "12inch"},
    {"OneShaku", 1.0f, 4, "1尺"},
    {"ThirdOfShakuKeepsSevenDigits", 1.0f / 3.0f, 4, "0.3333333尺"},
    {"ShakuInMillimetres", 303.0303f, 0, "303.0303mm"},
    {"NoDigitGrouping", 1234567.0f, 0, "1234567mm"},
    {"Zero", 0.0f, 0, "0mm"},
    {"NegativeZeroHasNoSign", -0.0f, 2, "0m"},
    {"UnknownUnitPrintsNumberAlone", 910.0f, 5, "910"},
    {"NegativeUnitPrintsNumberAlone", 0.5f, -1, "0.5"},
};

INSTANTIATE_TEST_SUITE_P(Lengths, StatusLengthTable, ::testing::ValuesIn(LengthCases),
                         [](const ::testing::TestParamInfo<LengthCase> &info) { return std::string(info.param.name); });

TEST(DisplayUnitName, NamesTheFiveUnits)
{
    const QString names[] = {"mm", "cm", "m", "inch", "尺"};
    for (int unit = 0; unit < 5; ++unit) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(sora::DisplayUnitName(unit), names[unit]);
    }
    // The numbers just beyond either end of the range give an empty name, which is why the length
    // text then consists of the number alone.
    EXPECT_EQ(sora::DisplayUnitName(5), QString());
    EXPECT_EQ(sora::DisplayUnitName(-1), QString());
}

} // namespace
