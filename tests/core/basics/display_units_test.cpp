/*
 * Checks the conversion of lengths between millimetres and the unit shown to the user. A table
 * drives both directions through the overloads that take a unit code, and further tests cover
 * codes that name no unit and the loss in a round trip. The last fixture calls the overloads
 * without a code, which depend on the unit set in the engine, so it has to restore that shared
 * setting.
 */
#include "core/basics/display_units.h"

#include "qvi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace sora;

// Works out to about 303.0303 mm. The division is done in double and rounded to float once.
constexpr float kMmPerShaku = float(10000.0 / 33.0);

struct ConversionRow {
    const char *name;
    int unitCode;
    float millimetres;
    float display;
};

class DisplayUnitConversionTest : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(DisplayUnitConversionTest, BothDirections)
{
    const ConversionRow &row = GetParam();
    // EXPECT_FLOAT_EQ allows four units in the last place, since values such as 123.4f and 1.234f
    // have no exact float form.
    EXPECT_FLOAT_EQ(ToDisplayUnit(row.millimetres, row.unitCode), row.display);
    EXPECT_FLOAT_EQ(FromDisplayUnit(row.display, row.unitCode), row.millimetres);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayUnitConversionTest,
    ::testing::Values(ConversionRow{"MillimetreUnchanged", DisplayUnitMillimetre, 1234.5f, 1234.5f},
                      ConversionRow{"Centimetre", DisplayUnitCentimetre, 1234.0f, 123.4f},
                      ConversionRow{"Metre", DisplayUnitMetre, 1234.0f, 1.234f},
                      ConversionRow{"NegativeMetre", DisplayUnitMetre, -500.0f, -0.5f},
                      ConversionRow{"Inch", DisplayUnitInch, 25.4f, 1.0f},
                      ConversionRow{"NegativeInch", DisplayUnitInch, -254.0f, -10.0f},
                      ConversionRow{"OneShaku", DisplayUnitShaku, kMmPerShaku, 1.0f},
                      ConversionRow{"TenShakuAreThreeMetresThreeHundredThirty",
                                    DisplayUnitShaku, 3030.30303f, 10.0f},
                      ConversionRow{"ShakuOfAMetre", DisplayUnitShaku, 1000.0f, 3.3f},
                      ConversionRow{"ZeroMillimetre", DisplayUnitMillimetre, 0.0f, 0.0f},
                      ConversionRow{"ZeroCentimetre", DisplayUnitCentimetre, 0.0f, 0.0f},
                      ConversionRow{"ZeroMetre", DisplayUnitMetre, 0.0f, 0.0f},
                      ConversionRow{"ZeroInch", DisplayUnitInch, 0.0f, 0.0f},
                      ConversionRow{"ZeroShaku", DisplayUnitShaku, 0.0f, 0.0f}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DisplayUnitConversionTest, UnknownCodesTurnEveryLengthIntoZero)
{
    for (int code : {-1, 5, 99}) {
        SCOPED_TRACE(code);
        // The comparison is exact: dividing by a zero factor would give infinity, so the zero has
        // to come from handling the code itself.
        EXPECT_EQ(ToDisplayUnit(1234.0f, code), 0.0f);
        EXPECT_EQ(FromDisplayUnit(1234.0f, code), 0.0f);
        EXPECT_EQ(MillimetresPerDisplayUnit(code), 0.0);
    }
}

TEST(DisplayUnitConversionTest, RoundTripsKeepTheLength)
{
    // Counting up works while the unit codes are consecutive, with millimetre first and shaku
    // last.
    for (int code = DisplayUnitMillimetre; code <= DisplayUnitShaku; ++code) {
        for (float mm : {0.0f, 1.0f, -1.0f, 0.1f, 1234.5f, -987.25f, 1.0e6f, 3030.30303f}) {
            SCOPED_TRACE(testing::Message() << "unit " << code << ", " << mm << " mm");
            const float back = FromDisplayUnit(ToDisplayUnit(mm, code), code);
            // The tolerance grows with the length: 1234.5 mm may be off by about 0.00025 mm,
            // roughly two float steps at that size, while 0 must come back as exactly 0.
            EXPECT_NEAR(back, mm, std::abs(mm) * 2e-7f);
            const float shown = ToDisplayUnit(FromDisplayUnit(mm, code), code);
            EXPECT_NEAR(shown, mm, std::abs(mm) * 2e-7f);
        }
    }
}

/// Puts the engine's display unit back to millimetres after each test.
class EngineDisplayUnitTest : public ::testing::Test {
protected:
    void TearDown() override { Qvi_SetUnit(DisplayUnitMillimetre); }
};

TEST_F(EngineDisplayUnitTest, FollowsTheEnginesUnitOnEveryCall)
{
    Qvi_SetUnit(DisplayUnitMetre);
    EXPECT_EQ(CurrentDisplayUnit(), DisplayUnitMetre);
    EXPECT_FLOAT_EQ(ToDisplayUnit(1234.0f), 1.234f);
    EXPECT_FLOAT_EQ(FromDisplayUnit(1.234f), 1234.0f);

    // Switching the unit again within one test would reveal a value kept from the first call: with
    // metres still in force, 25.4 mm would give 0.0254.
    Qvi_SetUnit(DisplayUnitInch);
    EXPECT_FLOAT_EQ(ToDisplayUnit(25.4f), 1.0f);
    EXPECT_FLOAT_EQ(FromDisplayUnit(2.0f), 50.8f);

    Qvi_SetUnit(DisplayUnitShaku);
    EXPECT_FLOAT_EQ(FromDisplayUnit(1.0f), kMmPerShaku);

    Qvi_SetUnit(DisplayUnitMillimetre);
    EXPECT_FLOAT_EQ(ToDisplayUnit(1234.0f), 1234.0f);
}

} // namespace
