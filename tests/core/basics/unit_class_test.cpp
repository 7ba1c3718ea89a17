/*
 * Checks a length that is held as one value in one unit and converted when it is read in another.
 * Inches link the units: 2.54 cm, 25.4 mm or 72 points make one, and the resolution says how many
 * pixels do. The resolution is therefore state that matters: pixel conversions depend on it, and
 * changing it can alter a held pixel value. The tests go from an empty object through conversions
 * and index handling to the rules for the resolution.
 */
#include "core/basics/unit_class.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sora::UnitClass;

// The tolerance is a millionth of the expected value, but at least 1e-6, so that an expected zero
// still has some room. For 192 the allowed difference is about 0.0002.
void expectNear(float actual, float expected)
{
    EXPECT_NEAR(actual, expected, std::max(1e-6f, std::abs(expected) * 1e-6f));
}

TEST(UnitClassTest, NewObjectReadsZeroInEveryUnit)
{
    UnitClass length;
    EXPECT_EQ(length.mm(), 0.0f);
    EXPECT_EQ(length.cm(), 0.0f);
    EXPECT_EQ(length.inch(), 0.0f);
    EXPECT_EQ(length.Point(), 0.0f);
    EXPECT_EQ(length.pixel(), 0.0f);
    // The range goes one past the table at both ends: 0 to 4 are units, while -1 and 5 must read
    // as zero too.
    for (qint16 index = -1; index <= 5; ++index)
        EXPECT_EQ(length.GetValue(index), 0.0f) << index;
    EXPECT_EQ(length.PPI(), 0);
    EXPECT_TRUE(length.unit().isEmpty());
}

// One stored length and what it must read as in each unit. For example 48 pixels at 96 per inch
// are 0.5 inch, so 12.7 mm, 1.27 cm and 36 points.
struct ReadRow {
    const char *name;
    qint16 index; ///< unit the length is stored in (SetValue order)
    float value;
    qint16 ppi;
    float mm, cm, inch, point, pixel;
};

class UnitClassReadTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(UnitClassReadTest, ReadsInEveryUnit)
{
    const ReadRow &row = GetParam();
    UnitClass length;
    length.setPPI(row.ppi);
    length.SetValue(row.index, row.value);
    expectNear(length.mm(), row.mm);
    expectNear(length.cm(), row.cm);
    expectNear(length.inch(), row.inch);
    expectNear(length.Point(), row.point);
    expectNear(length.pixel(), row.pixel);
    // Reading never changes what is held.
    EXPECT_EQ(length.value(), row.value);
    EXPECT_EQ(length.PPI(), row.ppi);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnitClassReadTest,
    ::testing::Values(
        ReadRow{"Centimetres", UnitClass::IndexCm, 2.54f, 96, 25.4f, 2.54f, 1, 72, 96},
        ReadRow{"Millimetres", UnitClass::IndexMm, 25.4f, 96, 25.4f, 2.54f, 1, 72, 96},
        ReadRow{"Inches", UnitClass::IndexInch, 2, 96, 50.8f, 5.08f, 2, 144, 192},
        ReadRow{"Points", UnitClass::IndexPoint, 36, 96, 12.7f, 1.27f, 0.5f, 36, 48},
        ReadRow{"Pixels", UnitClass::IndexPixel, 48, 96, 12.7f, 1.27f, 0.5f, 36, 48},
        ReadRow{"ZeroMillimetres", UnitClass::IndexMm, 0, 72, 0, 0, 0, 0, 0},
        ReadRow{"NegativeMillimetres", UnitClass::IndexMm, -25.4f, 72, -25.4f, -2.54f, -1, -72, -72},
        ReadRow{"NegativePixels", UnitClass::IndexPixel, -144, 72, -50.8f, -5.08f, -2, -144, -144},
        ReadRow{"CentimetresToMillimetresExactly", UnitClass::IndexCm, 0.1f, 72, 1.0f, 0.1f,
                0.1f / 2.54f, 0.1f / 2.54f * 72, 0.1f / 2.54f * 72}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UnitClassTest, EachSetterHoldsItsUnit)
{
    UnitClass length;
    const struct {
        void (UnitClass::*set)(float);
        const char *unit;
    } setters[] = {{&UnitClass::setCm, "cm"},
                   {&UnitClass::setMm, "mm"},
                   {&UnitClass::setInch, "inch"},
                   {&UnitClass::setPoint, "point"},
                   {&UnitClass::setPixel, "pixel"}};
    // The same object is used for all setters, so each one must replace the unit left by the one
    // before. The number stays 3.5 throughout: setting a new unit does not convert the old value.
    for (const auto &setter : setters) {
        (length.*setter.set)(3.5f);
        EXPECT_EQ(length.unit(), QString::fromLatin1(setter.unit));
        EXPECT_EQ(length.value(), 3.5f);
    }
}

TEST(UnitClassTest, IndexOrderPutsCentimetresFirst)
{
    const char *units[] = {"cm", "mm", "inch", "point", "pixel"};
    for (qint16 index = 0; index < 5; ++index) {
        UnitClass length;
        length.SetValue(index, 7.0f);
        EXPECT_EQ(length.unit(), QString::fromLatin1(units[index])) << index;
    }
}

TEST(UnitClassTest, IndexesOutsideTheTableChangeNothing)
{
    UnitClass length;
    length.setMm(12.0f);
    // SetValue ignores such an index as a whole, so neither unit nor value changes, and GetValue
    // answers 0 rather than the 12 mm still held.
    for (qint16 index : {qint16(-1), qint16(5), qint16(100)}) {
        SCOPED_TRACE(index);
        length.SetValue(index, 99.0f);
        EXPECT_EQ(length.unit(), QStringLiteral("mm"));
        EXPECT_EQ(length.value(), 12.0f);
        EXPECT_EQ(length.GetValue(index), 0.0f);
    }
}

TEST(UnitClassTest, RoundTripsBetweenEveryPairOfUnits)
{
    for (qint16 from = 0; from < 5; ++from) {
        for (qint16 to = 0; to < 5; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            UnitClass length;
            // Needed for the pairs with pixels: without a resolution a length in another unit
            // reads as 0 pixels, and the way back could not restore it.
            length.setPPI(96);
            length.SetValue(from, -123.25f);
            const float converted = length.GetValue(to);
            // Stores the converted number in the target unit, so the read below has to convert
            // back instead of returning the value first set.
            length.SetValue(to, converted);
            expectNear(length.GetValue(from), -123.25f);
        }
    }
}

TEST(UnitClassTest, PixelsReadInAnotherUnitDefaultTheResolutionTo72)
{
    UnitClass length;
    length.setPixel(144);
    // This read fills in the missing resolution: 144 pixels at 72 per inch give 2 inches, and the
    // 72 stays in the object afterwards.
    EXPECT_FLOAT_EQ(length.inch(), 2.0f);
    EXPECT_EQ(length.PPI(), 72);
    EXPECT_FLOAT_EQ(length.Point(), 144.0f);
}

TEST(UnitClassTest, OtherUnitsReadAsPixelsWithoutResolutionGiveZero)
{
    UnitClass length;
    length.setInch(2);
    // The default of 72 applies only when held pixels are converted. In this direction the result
    // is 0 and the resolution stays unset.
    EXPECT_EQ(length.pixel(), 0.0f);
    EXPECT_EQ(length.PPI(), 0);
}

TEST(UnitClassTest, ChangingTheResolutionRescalesHeldPixels)
{
    UnitClass length;
    length.setPPI(72);
    length.setPixel(100);
    length.setPPI(96);
    // 100 * 96 / 72 is 133.33, and the held pixels are rounded to a whole number.
    EXPECT_EQ(length.pixel(), 133.0f);
    EXPECT_EQ(length.PPI(), 96);
    // Other units are not rescaled.
    UnitClass inches;
    inches.setPPI(72);
    inches.setInch(1);
    inches.setPPI(96);
    EXPECT_EQ(inches.inch(), 1.0f);
    EXPECT_EQ(inches.pixel(), 96.0f);
}

TEST(UnitClassTest, RescaledPixelsRoundHalvesToEven)
{
    // Each row lands on a half: 3 pixels from 2 to 1 per inch give 1.5 and become 2, 5 give 2.5
    // and become 2 as well, 7 give 3.5 and become 4. Rounding halves away from zero would turn 5
    // into 3 and the last row's 0.5 into 1.
    const struct {
        float pixels;
        qint16 from, to;
        float expected;
    } rows[] = {{3, 2, 1, 2}, {5, 2, 1, 2}, {7, 2, 1, 4}, {-3, 2, 1, -2}, {1, 4, 2, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.pixels << " px " << row.from << " -> " << row.to);
        UnitClass length;
        length.setPPI(row.from);
        length.setPixel(row.pixels);
        length.setPPI(row.to);
        EXPECT_EQ(length.pixel(), row.expected);
    }
}

TEST(UnitClassTest, FirstResolutionIsTakenWithoutRescaling)
{
    UnitClass length;
    length.setPixel(100);
    // There is no earlier resolution to scale from, so the 100 pixels are kept and only their
    // meaning in other units is settled.
    length.setPPI(96);
    EXPECT_EQ(length.pixel(), 100.0f);
    EXPECT_EQ(length.PPI(), 96);
}

TEST(UnitClassTest, RescaledPixelsBeyondSixteenBitsAreKept)
{
    UnitClass length;
    length.setPPI(10);
    length.setPixel(30000);
    length.setPPI(100);
    // 30000 * 100 / 10 is far above 32767, the largest 16-bit value, so the rescaled number must
    // not pass through a qint16 although the resolution itself is one.
    EXPECT_EQ(length.pixel(), 300000.0f);
    EXPECT_FLOAT_EQ(length.inch(), 3000.0f);
}

TEST(UnitClassTest, ResolutionOfZeroOrBelowChangesNothing)
{
    UnitClass length;
    length.setPPI(96);
    length.setPixel(100);
    for (qint16 ppi : {qint16(0), qint16(-72)}) {
        SCOPED_TRACE(ppi);
        length.setPPI(ppi);
        EXPECT_EQ(length.PPI(), 96);
        EXPECT_EQ(length.pixel(), 100.0f);
    }
}

} // namespace
