/*
 * Checks how a number typed into a line edit is read, kept within its limits and written back.
 * CheckIntRange() and CheckRealRange() do one check on a box; RangeLimitedInput ties such a check
 * to the end of an edit and hands the value to a callback. The tests set the box's text, finish
 * the edit by a signal or an event, and then compare the value, the text left in the box and the
 * messages. RecordingPresenter collects the messages in place of real boxes, so nothing waits for
 * the user. The last tests cover the number patterns and the rule for what counts as a number.
 */
#include "start_fixture.h"

#include "core/basics/number_format.h"
#include "core/basics/range_limited_input.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <functional>

using sora::MessagePresenter;

namespace {

struct IntRow {
    const char *name;
    QString text;
    // The default is taken when the text is no number, and that case shows the range message too.
    // A number outside the limits goes to the nearer limit instead.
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
    // The box is compared apart from the value, because the text can change without a message:
    // "12.6" gives 13 and leaves "13" in the box.
    EXPECT_EQ(box.text(), row.boxAfter);
    if (row.message.isEmpty()) {
        EXPECT_TRUE(messages.shown.empty());
    } else {
        // This must be fatal, as the next lines read the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
        EXPECT_EQ(messages.shown[0].text, row.message);
        EXPECT_EQ(messages.shown[0].icon, MessagePresenter::Icon::Warning);
        EXPECT_EQ(messages.shown[0].buttons, MessagePresenter::Buttons::Ok);
    }
}

const QString k0to255 = QStringLiteral("入力値は 0～255 の範囲で指定してください");

// Halves go to the even neighbour, so 12.5 gives 12. 5000000000 and 1e300 do not fit an int and
// yet must count as too large, so the limits have to be applied before the number becomes an int.
// Even the largest int as the maximum still gives the message.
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
    // The limits are single precision, and the message writes them with seven decimals at most:
    // 0.12345678 is shown as 0.1234568, and 100 without a decimal.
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
    // The pattern shapes the text in the box and not the returned value: "12.34" returns 12.34
    // while the box shows "12.3".
    const float value =
        sora::CheckRealRange(box, row.defaultValue, row.minimum, row.maximum, QStringLiteral("####0.0"), messages);
    EXPECT_FLOAT_EQ(value, row.expected);
    // A comparison of floats takes -0 and 0 as equal, so the sign is checked on its own.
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

// A typed "0" is read as 1 and stays in the box where 1 is allowed; with limits of 5 and 100 it
// becomes 5 with the message. "-0" does not get this reading: it counts as zero and is clamped to
// 0.1, or taken as a plain 0 if the range includes zero. Eleven digits before the point make the
// text no number, so "00000000001.5" gives the default 5 although 1.5 would be in range.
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
                            QStringLiteral("1.5"), QStringLiteral("入力値は 0.1234568～1.5 の範囲で指定してください")},
                    // Computed limits read as the Singles they are, as the boxes show them.
                    RealRow{"SingleLimitsWithoutTheirBinaryTail", QStringLiteral("-200000"), -130652.4f, 136649.9f, 1,
                            -130652.4f, QStringLiteral("-130652.4"),
                            QStringLiteral("入力値は -130652.4～136649.9 の範囲で指定してください")}),
    [](const testing::TestParamInfo<RealRow> &info) { return std::string(info.param.name); });

TEST(RangeLimitedInputTest, FinishingTheEditChecksOnceAndHandsTheValueOn)
{
    RecordingPresenter messages;
    QLineEdit box;
    QList<double> accepted;
    auto *input = sora::RangeLimitedInput::integer(box, 7, 0, 255, messages, [&](double v) { accepted.append(v); });
    // setText() does not make a line edit report a finished edit, so the signal is emitted by
    // hand.
    box.setText(QStringLiteral("300"));
    emit box.editingFinished();
    EXPECT_EQ(accepted, QList<double>{255});
    EXPECT_EQ(box.text(), QStringLiteral("255"));
    EXPECT_EQ(messages.shown.size(), 1u);
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(input->check(), 12);
}

// ---- a box bound to its range

using sora::RangeLimitedInput;

// The event goes straight to the box, so no window has to be shown or hold the focus. The reason
// travels with it and is what separates a move within the window from a switch to another one.
void sendFocusOut(QLineEdit &box, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(&box, &out);
}

// A line edit answers the Return key by emitting editingFinished(), so this reaches the input by
// the box's own handling of the key.
void pressReturn(QLineEdit &box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

/// How the user finishes an edit under each way of finishing, and what
/// happens while the range message is up: it takes the focus from the box,
/// which finishes the edit again by every route there is.
struct FinishRow {
    const char *name;
    RangeLimitedInput::Finish finish;
    std::function<void(QLineEdit &)> finishEdit;
};

class RangeLimitedFinish : public testing::TestWithParam<FinishRow> {};

TEST_P(RangeLimitedFinish, OneBadEditShowsTheMessageOnceAndHandsOnTheClampedValue)
{
    RecordingPresenter messages;
    QLineEdit box;
    QList<double> accepted;
    RangeLimitedInput *input = RangeLimitedInput::real(box, 5, 0.5f, 100, QStringLiteral("####0.0"), messages,
                                                       [&](double v) { accepted.append(v); });
    input->setFinish(GetParam().finish);
    // These three run inside the check, while the message is still up and the bad text has not
    // been dealt with to the end. Unless the input ignores them during its own check, one entry
    // could show several messages or hand its value on more than once.
    messages.onShow = [&box] {
        emit box.editingFinished();
        sendFocusOut(box, Qt::ActiveWindowFocusReason);
        sendFocusOut(box, Qt::TabFocusReason);
    };
    box.setText(QStringLiteral("250"));
    GetParam().finishEdit(box);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(box.text(), QStringLiteral("100.0"));
    EXPECT_EQ(accepted, QList<double>{100});
    // warned() tells about the latest check: it is true after the clamped 250 and false again
    // after the 7.25 below.
    EXPECT_TRUE(input->warned());

    // With the hook cleared, the second edit is finished once, by the row's own way.
    messages.onShow = {};
    box.setText(QStringLiteral("7.25"));
    GetParam().finishEdit(box);
    EXPECT_EQ(messages.shown.size(), 1u);
    // The callback gets the full 7.25 although the pattern has one decimal. The number is exact in
    // binary, so it survives single precision and can be compared directly. The message count
    // above is still the one from the first edit.
    EXPECT_EQ(accepted, (QList<double>{100, 7.25}));
    EXPECT_FALSE(input->warned());
}

// Each way of finishing is paired with an action that counts under it. ReturnOrLeaving appears
// twice, once with the real key and once with the bare signal.
INSTANTIATE_TEST_SUITE_P(
    Ways, RangeLimitedFinish,
    testing::Values(FinishRow{"Return", RangeLimitedInput::Finish::ReturnOrLeaving, pressReturn},
                    FinishRow{"LeavingByReturnOrLeaving", RangeLimitedInput::Finish::ReturnOrLeaving,
                              [](QLineEdit &box) { emit box.editingFinished(); }},
                    FinishRow{"Leaving", RangeLimitedInput::Finish::Leaving,
                              [](QLineEdit &box) { sendFocusOut(box, Qt::TabFocusReason); }},
                    FinishRow{"LeavingWithinWindow", RangeLimitedInput::Finish::LeavingWithinWindow,
                              [](QLineEdit &box) { sendFocusOut(box, Qt::MouseFocusReason); }}),
    [](const testing::TestParamInfo<FinishRow> &info) { return std::string(info.param.name); });

TEST(RangeLimitedInputTest, WhatFinishesTheEditUnderEachWay)
{
    RecordingPresenter messages;
    // The box holds a valid 5 all through the test, so a finished edit shows up as a callback and
    // never as a message.
    QLineEdit box(QStringLiteral("5"));
    int accepted = 0;
    RangeLimitedInput *input = RangeLimitedInput::integer(box, 1, 1, 30, messages, [&](double) { ++accepted; });
    // Tells whether the action handed a value on at all, by comparing the count before and after;
    // it does not tell how many times.
    const auto finishes = [&](const std::function<void()> &finish) {
        const int before = accepted;
        finish();
        return accepted > before;
    };
    const auto byReturn = [&] { emit box.editingFinished(); };
    const auto tabbedAway = [&] { sendFocusOut(box, Qt::TabFocusReason); };
    // Qt gives this reason when the focus goes because another window became the active one.
    const auto otherWindow = [&] { sendFocusOut(box, Qt::ActiveWindowFocusReason); };

    input->setFinish(RangeLimitedInput::Finish::Leaving);
    EXPECT_FALSE(finishes(byReturn)) << "Return is left to the dialog";
    EXPECT_TRUE(finishes(tabbedAway));
    EXPECT_TRUE(finishes(otherWindow));

    input->setFinish(RangeLimitedInput::Finish::LeavingWithinWindow);
    EXPECT_FALSE(finishes(byReturn));
    EXPECT_TRUE(finishes(tabbedAway));
    EXPECT_FALSE(finishes(otherWindow)) << "another window in front is no leaving";

    // None of the three routes hands the value on here, not even leaving the box by Tab.
    input->setFinish(RangeLimitedInput::Finish::ByDialog);
    EXPECT_FALSE(finishes(byReturn));
    EXPECT_FALSE(finishes(tabbedAway));
    EXPECT_FALSE(finishes(otherWindow));

    // Switching back shows that the way can be changed on a live input, and that the earlier
    // settings leave nothing behind.
    input->setFinish(RangeLimitedInput::Finish::ReturnOrLeaving);
    EXPECT_TRUE(finishes(byReturn));
    EXPECT_TRUE(finishes(tabbedAway)) << "the box finishes its editing when it loses the focus";
    EXPECT_TRUE(messages.shown.empty());
}

TEST(RangeLimitedInputTest, ChangedTextOnlyPassesOverWhatTheBoxWasShownOrCheckedWith)
{
    RecordingPresenter messages;
    QLineEdit box;
    QList<double> accepted;
    RangeLimitedInput *input = RangeLimitedInput::integer(box, 1, 1, 30, messages, [&](double v) { accepted.append(v); });
    // From here on a finished edit is checked when the text differs from the one last shown or
    // checked; the same text is passed over.
    input->setChecks(RangeLimitedInput::Checks::ChangedText);
    // 99 is above the maximum of 30 and still stays, because show() records it as known text.
    // Setting it through the box itself would have made it an entry to check.
    input->show(QStringLiteral("99")); // shown by the dialog: not an entry
    EXPECT_FALSE(input->edited());
    emit box.editingFinished();
    EXPECT_TRUE(accepted.isEmpty());
    EXPECT_EQ(box.text(), QStringLiteral("99"));

    box.setText(QStringLiteral("45"));
    EXPECT_TRUE(input->edited());
    // 45 is clamped to 30, and the text "30" written back becomes the known one. The second signal
    // therefore finds nothing new and adds neither a value nor a message.
    emit box.editingFinished();
    EXPECT_EQ(accepted, QList<double>{30});
    emit box.editingFinished(); // the clamped text is the one last checked
    EXPECT_EQ(accepted, QList<double>{30});
    EXPECT_EQ(messages.shown.size(), 1u);

    // The argument decides for this one call and overrides the ChangedText setting, so the
    // unchanged 30 is handed on again.
    input->finishEditing(RangeLimitedInput::Checks::AnyText);
    EXPECT_EQ(accepted, (QList<double>{30, 30})) << "asked for whatever the box holds";
}

TEST(RangeLimitedInputTest, FallbackAndLimitsAreTakenAtEachCheckAndAppliesWhenGates)
{
    RecordingPresenter messages;
    QLineEdit box;
    double fallback = 3;
    RangeLimitedInput::Limits limits{0, 10, QStringLiteral("0.0")};
    bool applies = true;
    QList<double> accepted;
    // The limits and the pattern given here are placeholders; each check below goes by the
    // functions set next.
    RangeLimitedInput *input = RangeLimitedInput::real(box, 0, 0, 1, QStringLiteral("0"), messages,
                                                       [&](double v) { accepted.append(v); });
    // The functions read the locals by reference, so assigning to those later is enough to change
    // the next check.
    input->setFallback([&] { return fallback; });
    input->setLimitsFrom([&] { return limits; });
    input->setAppliesWhen([&] { return applies; });

    box.setText(QStringLiteral("abc"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("3.0"));
    fallback = 4;
    // Limits and pattern change together. The same "abc" that gave "3.0" now gives "4.00", and 25
    // is then clamped to the new maximum and written as "20.00".
    limits = {0, 20, QStringLiteral("0.00")};
    box.setText(QStringLiteral("abc"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("4.00"));
    box.setText(QStringLiteral("25"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("20.00"));
    // Two entries that were no numbers and one that was too large make three messages.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].text, QStringLiteral("入力値は 0～20 の範囲で指定してください"));
    EXPECT_EQ(accepted, (QList<double>{3, 4, 20}));

    applies = false;
    box.setText(QStringLiteral("25"));
    emit box.editingFinished();
    EXPECT_EQ(box.text(), QStringLiteral("25")) << "nothing to take the value: no check";
    // A direct call checks and returns the clamped 20 even while the condition is false. The count
    // of accepted values stays at three, so check() does not run the callback.
    EXPECT_EQ(input->check(), 20) << "check() itself is not gated";
    EXPECT_EQ(accepted.size(), 3);
}

struct FormatRow {
    const char *name;
    double value;
    // A 0 is a digit that is written in any case, a # one that appears when needed; other
    // characters are copied.
    const char *pattern;
    QString expected;
};

class FormatNumberTest : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatNumberTest, Writes)
{
    EXPECT_EQ(sora::FormatNumber(GetParam().value, QString::fromLatin1(GetParam().pattern)), GetParam().expected);
}

// Halves go away from zero here, 2.5 to "3" and -2.25 to "-2.3", unlike the integer check above,
// where 12.5 gives 12. The sign is decided after rounding, so -0.01 is written "0.0". The number
// of # signs does not limit the digits before the point: 123456789 is written in full.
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

// Blanks around the number and a missing digit on one side of the point are allowed, as in "+.5"
// and "7.". An exponent without digits, a thousands comma and a hexadecimal prefix are not, and
// neither is a number with text after it.
TEST(NumericTextTest, WhatCountsAsANumber)
{
    for (const char *yes : {"1", " -2.5 ", "+.5", "1e3", "2.5E-2", "7."})
        EXPECT_TRUE(sora::IsNumericText(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", " ", "abc", "1e", "1.2.3", "--1", "1,000", "0x10", "12a"})
        EXPECT_FALSE(sora::IsNumericText(QString::fromLatin1(no))) << no;
}

} // namespace
