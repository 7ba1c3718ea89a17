/*
 * Checks the numeric helpers for angles, powers of two and vectors, mostly with tables of
 * arguments and expected results. The weight lies on the edges: arguments outside the domain of
 * arcsine and arccosine, the axes and the origin for the arctangent, the limits of a 32-bit
 * integer, and vectors so long or short that squaring them leaves the range of a float. The vector
 * tests also cover a result written over one of its own inputs.
 */
#include "core/basics/geometry_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using sora::kHalfPi;
using sora::kPi;

// Such a tight bound works because the table arguments, such as 0.5f and 1.25f, are exact in
// float; an argument like 0.7f would already carry an error of about 1e-8.
constexpr double kAngleTolerance = 1e-12;

// ---------------------------------------------------------------- angles

struct AngleRow {
    const char *name;
    float argument;
    double expected;
};

// Supplies the test name suffix for the two suites that share AngleRow. Names must be unique
// within a suite and made of letters and digits, so a row name cannot contain blanks or signs.
std::string rowName(const ::testing::TestParamInfo<AngleRow> &info)
{
    return info.param.name;
}

class ArcSinTest : public ::testing::TestWithParam<AngleRow> {};

TEST_P(ArcSinTest, Radians)
{
    EXPECT_NEAR(sora::ArcSin(GetParam().argument), GetParam().expected, kAngleTolerance);
}

// Arguments beyond 1 or -1 are treated as the nearest limit: 1.5 gives a quarter turn, where
// std::asin would give NaN.
INSTANTIATE_TEST_SUITE_P(Rows, ArcSinTest,
                         ::testing::Values(AngleRow{"Zero", 0.0f, 0.0},
                                           AngleRow{"Half", 0.5f, kPi / 6},
                                           AngleRow{"MinusHalf", -0.5f, -kPi / 6},
                                           AngleRow{"One", 1.0f, kHalfPi},
                                           AngleRow{"MinusOne", -1.0f, -kHalfPi},
                                           AngleRow{"AboveOne", 1.5f, kHalfPi},
                                           AngleRow{"BelowMinusOne", -2.0f, -kHalfPi}),
                         rowName);

class ArcCosTest : public ::testing::TestWithParam<AngleRow> {};

TEST_P(ArcCosTest, RadiansWithinZeroToPi)
{
    const double angle = sora::ArcCos(GetParam().argument);
    EXPECT_NEAR(angle, GetParam().expected, kAngleTolerance);
    // These bounds have no tolerance, so a result that overshoots 0 or pi by a rounding error
    // fails even though the check before it passes.
    EXPECT_GE(angle, 0.0);
    EXPECT_LE(angle, kPi);
}

INSTANTIATE_TEST_SUITE_P(Rows, ArcCosTest,
                         ::testing::Values(AngleRow{"Zero", 0.0f, kHalfPi},
                                           AngleRow{"Half", 0.5f, kPi / 3},
                                           AngleRow{"MinusHalf", -0.5f, 2 * kPi / 3},
                                           AngleRow{"One", 1.0f, 0.0},
                                           AngleRow{"MinusOne", -1.0f, kPi},
                                           AngleRow{"AboveOne", 1.25f, 0.0},
                                           AngleRow{"BelowMinusOne", -3.0f, kPi}),
                         rowName);

TEST(ArcSinTest, SineOfTheResultGivesTheArgumentBack)
{
    for (float a : {-0.999f, -0.7f, -0.25f, 0.001f, 0.3f, 0.9f, 0.999f}) {
        SCOPED_TRACE(a);
        EXPECT_NEAR(std::sin(sora::ArcSin(a)), a, 1e-6);
        EXPECT_NEAR(std::cos(sora::ArcCos(a)), a, 1e-6);
    }
}

TEST(ArcSinTest, DegreesOfTheEdgeValues)
{
    EXPECT_NEAR(sora::ArcSinDeg(1.0f), 90.0, 1e-9);
    // -4 is limited to -1 first, hence -90 degrees.
    EXPECT_NEAR(sora::ArcSinDeg(-4.0f), -90.0, 1e-9);
    EXPECT_NEAR(sora::ArcSinDeg(0.5f), 30.0, 1e-9);
    EXPECT_EQ(sora::ArcSinDeg(0.0f), 0.0);
}

struct Atan2Row {
    const char *name;
    float y, x;
    double expected;
};

class Atan2Test : public ::testing::TestWithParam<Atan2Row> {};

TEST_P(Atan2Test, RadiansAndDegrees)
{
    const Atan2Row &row = GetParam();
    const double angle = sora::Atan2(row.y, row.x);
    EXPECT_NEAR(angle, row.expected, kAngleTolerance);
    EXPECT_NEAR(sora::Atan2Deg(row.y, row.x), row.expected * 180.0 / kPi, 1e-9);
    // The range is a full turn starting at -pi/2, with the upper end left out, and not the -pi to
    // pi of std::atan2.
    EXPECT_GE(angle, -kHalfPi);
    EXPECT_LT(angle, 3 * kHalfPi);
}

// Points with negative x lie between pi/2 and 3 pi/2: for y = -1, x = -1 the result is 5 pi/4, or
// 225 degrees, where std::atan2 gives -135. The origin has no direction and shares the value of
// the negative y axis, -pi/2.
INSTANTIATE_TEST_SUITE_P(
    Rows, Atan2Test,
    ::testing::Values(Atan2Row{"FirstQuadrant", 1, 1, kPi / 4},
                      Atan2Row{"SecondQuadrant", 1, -1, 3 * kPi / 4},
                      Atan2Row{"ThirdQuadrant", -1, -1, 5 * kPi / 4},
                      Atan2Row{"FourthQuadrant", -1, 1, -kPi / 4},
                      Atan2Row{"PositiveX", 0, 2, 0.0},
                      Atan2Row{"NegativeX", 0, -2, kPi},
                      Atan2Row{"PositiveY", 3, 0, kHalfPi},
                      Atan2Row{"NegativeY", -3, 0, -kHalfPi},
                      Atan2Row{"Origin", 0, 0, -kHalfPi}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- powers of two

struct PowerRow {
    const char *name;
    qint32 n;
    bool expected;
};

class IsPowerOfTwoTest : public ::testing::TestWithParam<PowerRow> {};

TEST_P(IsPowerOfTwoTest, Answers)
{
    EXPECT_EQ(sora::IsPowerOfTwo(GetParam().n), GetParam().expected);
}

// Zero and INT_MIN are the traps for a bit test: zero has no bit set and INT_MIN has exactly one,
// yet neither is a positive power of two. 1 << 30 is the largest power that fits a qint32.
INSTANTIATE_TEST_SUITE_P(Rows, IsPowerOfTwoTest,
                         ::testing::Values(PowerRow{"Zero", 0, false},
                                           PowerRow{"One", 1, true},
                                           PowerRow{"Two", 2, true},
                                           PowerRow{"Three", 3, false},
                                           PowerRow{"Thousand", 1000, false},
                                           PowerRow{"Kilo", 1024, true},
                                           PowerRow{"TwoToThirty", 1 << 30, true},
                                           PowerRow{"JustAboveTwoToThirty", (1 << 30) + 1, false},
                                           PowerRow{"Largest", INT_MAX, false},
                                           PowerRow{"MinusOne", -1, false},
                                           PowerRow{"MinusTwo", -2, false},
                                           PowerRow{"Smallest", INT_MIN, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- vectors

void expectVector(const Vector3 &actual, float x, float y, float z)
{
    // The tolerance is absolute, which suits components of small size, and it cannot tell -0 from
    // 0.
    EXPECT_NEAR(actual.x, x, 1e-6f);
    EXPECT_NEAR(actual.y, y, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-6f);
}

TEST(VectorTest, PointDistance)
{
    const Vector3 a = sora::MakeVector(1, 2, 3);
    const Vector3 b = sora::MakeVector(4, 6, 3);
    // The points differ by (3, 4, 0), so the distance is 5 in either order.
    EXPECT_FLOAT_EQ(sora::PointDistance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(sora::PointDistance(b, a), 5.0f);
    EXPECT_EQ(sora::PointDistance(a, a), 0.0f);
    EXPECT_FLOAT_EQ(sora::PointDistance(sora::MakeVector(-1, -1, -1), sora::MakeVector(1, 1, 1)),
                    std::sqrt(12.0f));
}

TEST(VectorTest, LengthsWithoutOverflowOrUnderflow)
{
    EXPECT_FLOAT_EQ(sora::VectorLength(sora::MakeVector(3, 4, 0)), 5.0f);
    EXPECT_FLOAT_EQ(sora::VectorLength(sora::MakeVector(-2, -3, -6)), 7.0f);
    EXPECT_EQ(sora::VectorLength(Vector3{}), 0.0f);
    // Squares beyond the range of a float still give the right length.
    EXPECT_FLOAT_EQ(sora::VectorLength(sora::MakeVector(3e20f, 4e20f, 0)), 5e20f);
    // The other end of the range: the square of 3e-25 is 9e-50, which a float rounds to zero, so
    // summing squares in float would give length 0.
    EXPECT_FLOAT_EQ(sora::VectorLength(sora::MakeVector(3e-25f, 0, 4e-25f)), 5e-25f);
}

TEST(VectorTest, CrossProductOfAxes)
{
    Vector3 r;
    // The result comes first in the argument list. X cross y is +z, and swapping the operands
    // flips the sign; the last pair is parallel, which gives the zero vector.
    sora::CrossProduct(r, sora::MakeVector(1, 0, 0), sora::MakeVector(0, 1, 0));
    expectVector(r, 0, 0, 1);
    sora::CrossProduct(r, sora::MakeVector(0, 1, 0), sora::MakeVector(1, 0, 0));
    expectVector(r, 0, 0, -1);
    sora::CrossProduct(r, sora::MakeVector(2, 4, 6), sora::MakeVector(-1, -2, -3));
    expectVector(r, 0, 0, 0);
}

TEST(VectorTest, CrossProductIntoOneOfItsArguments)
{
    Vector3 a = sora::MakeVector(1, 2, 3);
    const Vector3 b = sora::MakeVector(4, 5, 6);
    // The result is also the first operand, so no component may be stored before the others are
    // computed. The right y is 3*4 - 1*6 = 6; with x already overwritten by -3 it would be 3*4 +
    // 3*6 = 30.
    sora::CrossProduct(a, a, b);
    expectVector(a, -3, 6, -3);

    const Vector3 c = sora::MakeVector(1, 2, 3);
    Vector3 d = sora::MakeVector(4, 5, 6);
    // The same with the second operand: an early store of x would turn y into 3*(-3) - 1*6 = -15.
    sora::CrossProduct(d, c, d);
    expectVector(d, -3, 6, -3);
}

TEST(VectorTest, NormalizeVector)
{
    struct Row {
        const char *name;
        Vector3 in;
        Vector3 out;
    };
    // The diagonal (3, 0, 4) has length 5, and the tiny row has length 3e-30, hence thirds. The
    // tiny and huge rows have squares outside the range of a float.
    const Row rows[] = {
        {"Zero", {0, 0, 0}, {0, 0, 0}},
        {"NegativeZero", {-0.0f, 0, -0.0f}, {0, 0, 0}},
        {"Diagonal", {3, 0, 4}, {0.6f, 0, 0.8f}},
        {"Negative", {-5, 0, 0}, {-1, 0, 0}},
        {"Tiny", {1e-30f, 2e-30f, 2e-30f}, {1.0f / 3, 2.0f / 3, 2.0f / 3}},
        {"Huge", {0, 1e30f, 0}, {0, 1, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Normalising works in place, so a copy is used and row.in keeps the original for the
        // length check.
        Vector3 v = row.in;
        sora::NormalizeVector(v);
        expectVector(v, row.out.x, row.out.y, row.out.z);
        // A vector without length cannot be scaled to 1 and must stay zero. The sign bits are
        // checked separately because expectVector accepts -0: the row with negative zeros has to
        // come out as plain zeros.
        if (sora::VectorLength(row.in) > 0)
            EXPECT_NEAR(sora::VectorLength(v), 1.0f, 1e-6f);
        else
            EXPECT_FALSE(std::signbit(v.x) || std::signbit(v.z));
    }
}

} // namespace
