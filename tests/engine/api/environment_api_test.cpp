// The environment switches: each setter stores what its getter gives back;
// lengths cross in the display unit; refused values keep the previous one.

#include "api_fixture.h"
#include "non_finite.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

/// One switch: how to set it and read it back, as a float so that integer and
/// length switches share one table.
struct Switch {
    // Gives the status of the call: 0 when the value was taken, anything else when it was refused.
    std::function<int(float)> set;
    std::function<float()> get;
};

// Wraps a plain setter and getter pair. The float is cut to an int on the way in, which is exact
// for the whole numbers in the table; NaN and infinity must not come this way, as their conversion
// to int is undefined.
Switch intSwitch(int (*set)(int), int (*get)())
{
    return {[set](float v) { return set(int(v)); }, [get] { return float(get()); }};
}

// For calls that take and fill a float by reference. The lambda's own parameter is a variable, so
// it can be bound to the setter's non-const reference, and the caller's value stays untouched.
Switch refSwitch(int (*set)(float &), int (*get)(float &))
{
    return {[set](float v) { return set(v); },
            [get] {
                // No row expects -1 back from these switches, so a getter that writes nothing
                // fails the comparison.
                float v = -1;
                get(v);
                return v;
            }};
}

Switch baseSizeModeSwitch()
{
    return {[](float v) { return Qvi_SetBaseSizeMode(int(v)); },
            [] {
                // -99 lies outside the modes in the table, so a getter that leaves it alone is
                // noticed.
                int m = -99;
                Qvi_GetBaseSizeMode(m);
                return float(m);
            }};
}

// Wall and height modes are set by one call. The setter reads both first and hands the height back
// as it was, so a row changes the wall mode alone.
Switch wallModeSwitch()
{
    return {[](float v) {
                int wall = 0, height = 0;
                Qvi_GetWalkThroughMode(wall, height);
                return Qvi_SetWalkThroughMode(int(v), height);
            },
            [] {
                int wall = -99, height = -99;
                Qvi_GetWalkThroughMode(wall, height);
                return float(wall);
            }};
}

// The mirror of the wall switch: the wall mode is read and passed back, and the height mode is
// replaced.
Switch heightModeSwitch()
{
    return {[](float v) {
                int wall = 0, height = 0;
                Qvi_GetWalkThroughMode(wall, height);
                return Qvi_SetWalkThroughMode(wall, int(v));
            },
            [] {
                // -1 would not do as a marker here, since it is a legal height mode that one row
                // stores and reads back.
                int wall = -99, height = -99;
                Qvi_GetWalkThroughMode(wall, height);
                return float(height);
            }};
}

// Has its own wrapper because this setter also accepts a plain number such as 20.0f, so it does
// not fit the float reference that refSwitch asks for.
Switch thresholdSwitch()
{
    return {[](float v) { return Qvi_SetThreshold(v); },
            [] {
                float v = -1;
                Qvi_GetThreshold(v);
                return v;
            }};
}

enum class Kind {
    ReusePixelFormat,
    PartsDispMode,
    ForceModulation,
    UseDrawFactor,
    ForceTrueColor,
    LevelOfDetail,
    PartsDrawDepth,
    BaseSizeMode,
    BaseSize,
    UnitDegree,
    WallMode,
    HeightMode,
    Tall,
    Threshold,
};

// Turns the table's Kind into callable functions when a test runs, so the rows themselves stay
// plain data.
Switch switchOf(Kind kind)
{
    switch (kind) {
    case Kind::ReusePixelFormat: return intSwitch(Qvi_SetReusePixelFormatFlag, Qvi_GetReusePixelFormatFlag);
    case Kind::PartsDispMode: return intSwitch(Qvi_SetPartsDispMode, Qvi_GetPartsDispMode);
    case Kind::ForceModulation: return intSwitch(Qvi_SetForceModulation, Qvi_GetForceModulation);
    case Kind::UseDrawFactor: return intSwitch(Qvi_UseDrawFactor, Qvi_GetUseDrawFactor);
    case Kind::ForceTrueColor: return intSwitch(Qvi_SetForceTrueColor, Qvi_GetForceTrueColor);
    case Kind::LevelOfDetail: return intSwitch(Qvi_SetLevelOfDetail, Qvi_GetLevelOfDetail);
    case Kind::PartsDrawDepth: return intSwitch(Qvi_SetPartsDrawDepth, Qvi_GetPartsDrawDepth);
    case Kind::BaseSizeMode: return baseSizeModeSwitch();
    case Kind::BaseSize: return refSwitch(Qvi_SetBaseSize, Qvi_GetBaseSize);
    case Kind::UnitDegree: return refSwitch(Qvi_SetUnitDegree, Qvi_GetUnitDegree);
    case Kind::WallMode: return wallModeSwitch();
    case Kind::HeightMode: return heightModeSwitch();
    case Kind::Tall: return refSwitch(Qvi_SetTall, Qvi_GetTall);
    case Kind::Threshold: return thresholdSwitch();
    }
    // Reached only by a value outside the enum. The functions in the result are empty, and calling
    // one throws std::bad_function_call.
    return {};
}

struct Row {
    const char *name;
    Kind kind;
    float before;   ///< set first (always accepted)
    float value;    ///< then this
    bool accepted;  ///< whether `value` is taken; when not, `before` stays
};

// GoogleTest prints a parameter with this operator, so a failure shows the row's name instead of
// the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const Row &row) { return os << row.name; }

// In each row `before` differs from `value`, so a setter that does nothing cannot pass. For
// PartsDispMode the rows use 0, 1 and 2 as taken and -1 and 3 as the first values refused on
// either side.
const Row kRows[] = {
    {"ReusePixelFormatOn", Kind::ReusePixelFormat, 0, 1, true},
    {"PartsDispModeTranslucent", Kind::PartsDispMode, 2, 1, true},
    {"PartsDispModeShown", Kind::PartsDispMode, 2, 0, true},
    {"PartsDispModeBelowRangeRefused", Kind::PartsDispMode, 1, -1, false},
    {"PartsDispModeAboveRangeRefused", Kind::PartsDispMode, 1, 3, false},
    {"ForceModulationOn", Kind::ForceModulation, 0, 1, true},
    {"UseDrawFactorOn", Kind::UseDrawFactor, 0, 1, true},
    {"ForceTrueColorOn", Kind::ForceTrueColor, 0, 1, true},
    {"LevelOfDetailPassesThrough", Kind::LevelOfDetail, 0, 7, true},
    {"LevelOfDetailNegativePassesThrough", Kind::LevelOfDetail, 0, -3, true},
    {"PartsDrawDepthThree", Kind::PartsDrawDepth, 0, 3, true},
    {"PartsDrawDepthNegativeRefused", Kind::PartsDrawDepth, 2, -1, false},
    {"BaseSizeModeOff", Kind::BaseSizeMode, 1, 0, true},
    {"BaseSize", Kind::BaseSize, 1000, 250, true},
    {"BaseSizeZeroRefused", Kind::BaseSize, 1000, 0, false},
    {"BaseSizeNaNRefused", Kind::BaseSize, 1000, kNaN, false},
    {"UnitDegree", Kind::UnitDegree, 15, 7.5f, true},
    {"UnitDegreeNegativeRefused", Kind::UnitDegree, 15, -5, false},
    {"UnitDegreeInfiniteRefused", Kind::UnitDegree, 15, kInf, false},
    {"WallModePassThrough", Kind::WallMode, 1, 0, true},
    {"HeightModeMinusOne", Kind::HeightMode, 1, -1, true},
    {"Tall", Kind::Tall, 1500, 1600, true},
    {"TallZero", Kind::Tall, 1500, 0, true},
    {"TallNegativeRefused", Kind::Tall, 1500, -1, false},
    {"Threshold", Kind::Threshold, 450, 200, true},
    {"ThresholdNaNRefused", Kind::Threshold, 450, kNaN, false},
};

class EnvironmentSwitch : public EngineTest, public testing::WithParamInterface<Row> {};

TEST_P(EnvironmentSwitch, SetterStoresWhatGetterGives)
{
    const Row &row = GetParam();
    const Switch s = switchOf(row.kind);
    // Asserted, not just expected: unless the first value is stored, the check that a refusal
    // keeps it would mean nothing.
    ASSERT_EQ(s.set(row.before), 0);
    ASSERT_FLOAT_EQ(s.get(), row.before);

    const int status = s.set(row.value);
    if (row.accepted) {
        EXPECT_EQ(status, 0);
        EXPECT_FLOAT_EQ(s.get(), row.value);
    } else {
        // Only a status other than 0 is asked for; the test does not fix which number a refusal
        // gives.
        EXPECT_NE(status, 0);
        EXPECT_FLOAT_EQ(s.get(), row.before) << "a refused value keeps the previous one";
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, EnvironmentSwitch, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

using EnvironmentLengths = EngineTest;

// Lengths are kept in millimetres and cross in the display unit of the moment.
TEST_F(EnvironmentLengths, CrossInTheDisplayUnit)
{
    Qvi_SetUnit(1); // cm
    // These are variables because the two setters take a float by reference and cannot be given a
    // literal.
    float tall = 160, base = 50;
    ASSERT_EQ(Qvi_SetTall(tall), 0);
    ASSERT_EQ(Qvi_SetBaseSize(base), 0);
    ASSERT_EQ(Qvi_SetThreshold(20.0f), 0);

    // Changing the unit converts what is read, not what is kept: 160 cm comes back as 1600 mm, 50
    // cm as 500 and 20 cm as 200.
    Qvi_SetUnit(0); // mm
    float got = 0;
    Qvi_GetTall(got);
    EXPECT_FLOAT_EQ(got, 1600);
    Qvi_GetBaseSize(got);
    EXPECT_FLOAT_EQ(got, 500);
    Qvi_GetThreshold(got);
    EXPECT_FLOAT_EQ(got, 200);

    // The same tall value, not set again, reads 1.6 in metres.
    Qvi_SetUnit(2); // m
    Qvi_GetTall(got);
    EXPECT_FLOAT_EQ(got, 1.6f);
}

TEST_F(EnvironmentLengths, UnitDegreeIsNotALength)
{
    float degrees = 30;
    // Set while the unit is metres and read in millimetres. If the angle were converted like a
    // length, 30 would come back as 30000.
    Qvi_SetUnit(2);
    ASSERT_EQ(Qvi_SetUnitDegree(degrees), 0);
    Qvi_SetUnit(0);
    float got = 0;
    Qvi_GetUnitDegree(got);
    EXPECT_FLOAT_EQ(got, 30);
}

} // namespace
