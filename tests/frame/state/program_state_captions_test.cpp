// The captions the program-state switch derives: the Undo item by undo kind,
// the walking speed and the angle of view.

#include "frame/state/program_state_captions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sora;

namespace {

// One undo kind and what the Undo item should become. The name is also the suffix of the generated
// test, so it has to be unique and made of letters, digits and underscores.
struct UndoRow {
    const char *name;
    int kind;
    bool captioned;      ///< false: the item stays as it is
    const char *caption;
    bool enabled;
};

class UndoCaption : public testing::TestWithParam<UndoRow> {};

TEST_P(UndoCaption, NamesTheEditThatUndoReverts)
{
    const UndoRow &row = GetParam();
    const std::optional<UndoMenuState> state = UndoMenuFor(row.kind);
    // Checked with ASSERT because the state is dereferenced below. Rows without a caption end at
    // the return that follows; an empty result tells the caller to leave the item alone, which
    // differs from a disabled item.
    ASSERT_EQ(state.has_value(), row.captioned);
    if (!state)
        return;
    EXPECT_EQ(state->caption, QString::fromUtf8(row.caption));
    EXPECT_EQ(state->enabled, row.enabled);
}

// Kind 0 gives the bare caption and a disabled item. The others up to 20 append the name of the
// edit, and several kinds share one, such as 1 and 4 for pasting. Kinds 17 and 18 lie inside the
// range but give no result, like the values outside it: 21, 1000 and -1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoCaption,
    testing::Values(UndoRow{"Nothing", 0, true, "元に戻す(&U)", false},
                    UndoRow{"Paste1", 1, true, "元に戻す(&U)貼り付け", true},
                    UndoRow{"Cut2", 2, true, "元に戻す(&U)切り取り", true},
                    UndoRow{"Placement3", 3, true, "元に戻す(&U)配置", true},
                    UndoRow{"Paste4", 4, true, "元に戻す(&U)貼り付け", true},
                    UndoRow{"Cut5", 5, true, "元に戻す(&U)切り取り", true},
                    UndoRow{"View6", 6, true, "元に戻す(&U)視点変更", true},
                    UndoRow{"View7", 7, true, "元に戻す(&U)視点変更", true},
                    UndoRow{"Texture8", 8, true, "元に戻す(&U)ﾃｸｽﾁｬ", true},
                    UndoRow{"Texture9", 9, true, "元に戻す(&U)ﾃｸｽﾁｬ", true},
                    UndoRow{"Texture10", 10, true, "元に戻す(&U)ﾃｸｽﾁｬ", true},
                    UndoRow{"Delete11", 11, true, "元に戻す(&U)削除", true},
                    UndoRow{"Colour12", 12, true, "元に戻す(&U)色", true},
                    UndoRow{"Colour13", 13, true, "元に戻す(&U)色", true},
                    UndoRow{"View14", 14, true, "元に戻す(&U)視点変更", true},
                    UndoRow{"Delete15", 15, true, "元に戻す(&U)削除", true},
                    UndoRow{"PartOrigin16", 16, true, "元に戻す(&U)パーツ原点調整", true},
                    UndoRow{"Unnamed17", 17, false, "", false},
                    UndoRow{"Unnamed18", 18, false, "", false},
                    UndoRow{"BatchChange19", 19, true, "元に戻す(&U)一括変換", true},
                    UndoRow{"PartExchange20", 20, true, "元に戻す(&U)パーツ入れ替え", true},
                    UndoRow{"Above20", 21, false, "", false},
                    UndoRow{"Large", 1000, false, "", false},
                    UndoRow{"Negative", -1, false, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

// Half-width and full-width katakana are easily mixed up when reading or retyping the table above.
// The escapes pin the exact code points: FF83, FF78, FF7D, FF81, FF6C.
TEST(UndoCaptionText, TextureIsWrittenInHalfWidthKatakana)
{
    const QString caption = UndoMenuFor(8)->caption;
    EXPECT_TRUE(caption.endsWith(QString::fromUtf8("\uFF83\uFF78\uFF7D\uFF81\uFF6C")));
}

// The speed is negative in the program's own units, while the caption shows a positive level.
struct SpeedRow {
    const char *name;
    float speed;
    const char *caption;
};

class SpeedCaption : public testing::TestWithParam<SpeedRow> {};

TEST_P(SpeedCaption, ShowsTheSpeedLevel)
{
    EXPECT_EQ(SpeedMenuCaption(GetParam().speed), QString::fromUtf8(GetParam().caption));
}

// The level is the negated speed divided by 100 and rounded: -750 gives 7.5 and shows 8, -740
// gives 7.4 and shows 7. Not-a-number and infinity cannot be turned into an integer level, so both
// must show 0, as an unset speed does.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedCaption,
    testing::Values(SpeedRow{"Seven", -700, "速度(7) (&V)"}, SpeedRow{"Slowest", -100, "速度(1) (&V)"},
                    SpeedRow{"Fastest", -1000, "速度(10) (&V)"}, SpeedRow{"Unset", 0, "速度(0) (&V)"},
                    SpeedRow{"HalfRoundsUp", -750, "速度(8) (&V)"}, SpeedRow{"BelowHalf", -740, "速度(7) (&V)"},
                    SpeedRow{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "速度(0) (&V)"},
                    SpeedRow{"Infinite", -std::numeric_limits<float>::infinity(), "速度(0) (&V)"}),
    [](const auto &info) { return std::string(info.param.name); });

// The angle is a float in degrees; the caption is compared as a whole, including the access key.
struct FovyRow {
    const char *name;
    float angle;
    const char *caption;
};

class FovyCaption : public testing::TestWithParam<FovyRow> {};

TEST_P(FovyCaption, ShowsTheAngleWithTwoDecimals)
{
    EXPECT_EQ(FovyMenuCaption(GetParam().angle), QString::fromUtf8(GetParam().caption));
}

// Two decimals are always written, so 50 shows 50.00 and 0.5 shows 0.50. Rounding may carry into
// the whole number: 44.996 shows 45.00, while 33.333 is cut back to 33.33.
INSTANTIATE_TEST_SUITE_P(
    Angles, FovyCaption,
    testing::Values(FovyRow{"Fifty", 50, "望遠／広角(50.00°) (&N)"}, FovyRow{"Wide", 120, "望遠／広角(120.00°) (&N)"},
                    FovyRow{"Fraction", 33.333f, "望遠／広角(33.33°) (&N)"},
                    FovyRow{"RoundsUp", 44.996f, "望遠／広角(45.00°) (&N)"},
                    FovyRow{"BelowOne", 0.5f, "望遠／広角(0.50°) (&N)"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
