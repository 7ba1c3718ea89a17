#include "start_fixture.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"

#include <QLineEdit>

#include <cmath>

using sora::MessagePresenter;

namespace {

struct IntRow {
    const char *name;
    QString text;
    int minimum, maximum, defaultValue;
    int expected;
    QString boxAfter;
    QString message; ///< empty: no message
};

class IntRangeTest : public testing::TestWithParam<IntRow> {};

TEST_P(IntRangeTest, Check)
{
    const IntRow &row = GetParam();
    RecordingPresenter messages;
    QLineEdit box(row.text);
    EXPECT_EQ(sora::CheckIntRange(box, row.defaultValue, row.minimum, row.maximum, messages), row.expected);
    EXPECT_EQ(box.text(), row.boxAfter);
    if (row.message.isEmpty()) {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
        EXPECT_EQ(messages.shown[0].text, row.message);
        EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
    }
}

const QString k0to255 = QStringLiteral("入力値は 0～255 の範囲で指定してください");

INSTANTIATE_TEST_SUITE_P(
    Rows, IntRangeTest,
    testing::Values(IntRow{"InRange", QStringLiteral("100"), 0, 255, 7, 100, QStringLiteral("100"), {}},
                    IntRow{"Above", QStringLiteral("300"), 0, 255, 7, 255, QStringLiteral("255"), k0to255},
                    IntRow{"Below", QStringLiteral("-3"), 0, 255, 7, 0, QStringLiteral("0"), k0to255},
                    IntRow{"NotANumber", QStringLiteral("abc"), 0, 255, 7, 7, QStringLiteral("7"), k0to255},
                    IntRow{"EmptyIsNotANumber", QString(), 0, 255, 7, 7, QStringLiteral("7"), k0to255},
                    IntRow{"HalfGoesToEven", QStringLiteral("12.5"), 0, 255, 7, 12, QStringLiteral("12"), {}},
                    IntRow{"DecimalIsRoundedAndWrittenBack", QStringLiteral("12.6"), 0, 255, 7, 13, QStringLiteral("13"), {}},
                    IntRow{"ExponentIsWrittenPlain", QStringLiteral(" 1e3 "), 0, 5000, 7, 1000, QStringLiteral("1000"), {}},
                    IntRow{"HugeCountsAsTooLarge", QStringLiteral("5000000000"), 0, 255, 7, 255, QStringLiteral("255"), k0to255},
                    IntRow{"HugeWithTheLargestMaximum", QStringLiteral("1e300"), 0, 2147483647, 7, 2147483647,
                           QStringLiteral("2147483647"), QStringLiteral("入力値は 0～2147483647 の範囲で指定してください")},
                    IntRow{"NegativeLimits", QStringLiteral("-50"), -10, -1, -5, -10, QStringLiteral("-10"),
                           QStringLiteral("入力値は -10～-1 の範囲で指定してください")}),
    [](const testing::TestParamInfo<IntRow> &info) { return std::string(info.param.name); });

struct RealRow {
    const char *name;
    QString text;
    float minimum, maximum, defaultValue;
    float expected;
    QString boxAfter;
    QString message;
};

class RealRangeTest : public testing::TestWithParam<RealRow> {};

TEST_P(RealRangeTest, Check)
{
    const RealRow &row = GetParam();
    RecordingPresenter messages;
    QLineEdit box(row.text);
    const float value =
        sora::CheckRealRange(box, row.defaultValue, row.minimum, row.maximum, QStringLiteral("####0.0"), messages);
    EXPECT_FLOAT_EQ(value, row.expected);
    EXPECT_EQ(std::signbit(value), std::signbit(row.expected)) << "a zero taken is a plain 0";
    EXPECT_EQ(box.text(), row.boxAfter);
    if (row.message.isEmpty()) {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
        EXPECT_EQ(messages.shown[0].text, row.message);
    }
}

const QString k01to100 = QStringLiteral("入力値は 0.1～100 の範囲で指定してください");

INSTANTIATE_TEST_SUITE_P(
    Rows, RealRangeTest,
    testing::Values(RealRow{"InRange", QStringLiteral("12.34"), 0.1f, 100, 5, 12.34f, QStringLiteral("12.3"), {}},
                    RealRow{"Above", QStringLiteral("150"), 0.1f, 100, 5, 100, QStringLiteral("100.0"), k01to100},
                    RealRow{"Below", QStringLiteral("0.05"), 0.1f, 100, 5, 0.1f, QStringLiteral("0.1"), k01to100},
                    RealRow{"ZeroReadsAsOneAndStaysTyped", QStringLiteral("0"), 0.1f, 100, 5, 1, QStringLiteral("0"), {}},
                    RealRow{"ZeroWhereOneIsOutOfRangeIsClamped", QStringLiteral("0"), 5, 100, 10, 5, QStringLiteral("5.0"),
                            QStringLiteral("入力値は 5～100 の範囲で指定してください")},
                    RealRow{"NegativeZeroIsNoZeroEntryAndIsClamped", QStringLiteral("-0"), 0.1f, 100, 5, 0.1f,
                            QStringLiteral("0.1"), k01to100},
                    RealRow{"NegativeZeroWithDecimalsIsClamped", QStringLiteral(" -0.00 "), 0.1f, 100, 5, 0.1f,
                            QStringLiteral("0.1"), k01to100},
                    RealRow{"NegativeZeroWithinTheRangeIsZero", QStringLiteral("-0"), -10, 10, 5, 0,
                            QStringLiteral("0.0"), {}},
                    RealRow{"NotANumber", QStringLiteral("x1"), 0.1f, 100, 5, 5, QStringLiteral("5.0"), k01to100},
                    RealRow{"ElevenDigitsBeforeThePointAreNoNumber", QStringLiteral("00000000001.5"), 0.1f, 100, 5, 5,
                            QStringLiteral("5.0"), k01to100},
                    RealRow{"LimitsWithSevenDecimalsAtMost", QStringLiteral("9"), 0.12345678f, 1.5f, 1, 1.5f,
                            QStringLiteral("1.5"), QStringLiteral("入力値は 0.1234568～1.5 の範囲で指定してください")}),
    [](const testing::TestParamInfo<RealRow> &info) { return std::string(info.param.name); });

TEST(RangeLimitedInputTest, FinishingTheEditChecksOnceAndHandsTheValueOn)
{
    RecordingPresenter messages;
    QLineEdit box;
    QList<double> accepted;
    auto *input = sora::RangeLimitedInput::integer(box, 7, 0, 255, messages, [&](double v) { accepted.append(v); });
    box.setText(QStringLiteral("300"));
    emit box.editingFinished();
    EXPECT_EQ(accepted, QList<double>{255});
    EXPECT_EQ(box.text(), QStringLiteral("255"));
    EXPECT_EQ(messages.shown.size(), 1u);
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(input->check(), 12);
}

struct FormatRow {
    const char *name;
    double value;
    const char *pattern;
    QString expected;
};

class FormatNumberTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatNumberTest, Writes)
{
    EXPECT_EQ(sora::FormatNumber(GetParam().value, QString::fromLatin1(GetParam().pattern)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormatNumberTest,
    testing::Values(FormatRow{"WholeNumber", 100, "0", QStringLiteral("100")},
                    FormatRow{"RoundsHalfAwayFromZero", 2.5, "0", QStringLiteral("3")},
                    FormatRow{"OneDecimal", 12.34, "####0.0", QStringLiteral("12.3")},
                    FormatRow{"KeepsTheMandatoryDecimal", 100, "####0.0", QStringLiteral("100.0")},
                    FormatRow{"OptionalDecimalsOnlyWhenNeeded", 0.1, "0.0######", QStringLiteral("0.1")},
                    FormatRow{"SevenDecimalsAtMost", 0.123456789, "0.0######", QStringLiteral("0.1234568")},
                    FormatRow{"ThreeDecimals", 1.5, "####0.000", QStringLiteral("1.500")},
                    FormatRow{"LargeIntegerInFull", 123456789, "####0.0", QStringLiteral("123456789.0")},
                    FormatRow{"Negative", -2.25, "0.0", QStringLiteral("-2.3")},
                    FormatRow{"NegativeZeroHasNoSign", -0.01, "0.0", QStringLiteral("0.0")},
                    FormatRow{"TextAroundIsKept", 2, "0.0m", QStringLiteral("2.0m")}),
    [](const testing::TestParamInfo<FormatRow> &info) { return std::string(info.param.name); });

TEST(NumericTextTest, WhatCountsAsANumber)
{
    for (const char *yes : {"1", " -2.5 ", "+.5", "1e3", "2.5E-2", "7."})
        EXPECT_TRUE(sora::IsNumericText(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", " ", "abc", "1e", "1.2.3", "--1", "1,000", "0x10", "12a"})
        EXPECT_FALSE(sora::IsNumericText(QString::fromLatin1(no))) << no;
}

} // namespace
