// Reading settings through their declarations: defaults written once, numbers
// kept as text, and what a stored value outside its range becomes.

#include "settings_fixture.h"

#include "core/settings/environment_settings.h"
#include "core/settings/leading_number.h"
#include "core/settings/read_reg_long.h"
#include "core/settings/registry_layout.h"
#include "core/settings/setting_decl.h"

#include <ostream>
#include <string>
#include <variant>

using namespace sora;

namespace {

// ---- LeadingNumber

struct NumberCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char *name;
    const char *text;
    double value;
};

// Makes a failing row print its name; without it gtest would dump the struct's bytes, pointers
// included.
std::ostream &operator<<(std::ostream &os, const NumberCase &c) { return os << c.name; }

// Reading stops at the first character that can't continue the number, so "1.2.3" gives 1.2 and
// "3e" gives 3. A text with no number at its start gives 0, which the caller can't tell apart from
// a stored "0".
const NumberCase kNumbers[] = {
    {"Whole", "1000", 1000},
    {"Decimal", "12.5", 12.5},
    {"LeadingBlanks", "  450", 450},
    {"TrailingText", "450mm", 450},
    {"Negative", "-20", -20},
    {"PlusSign", "+7", 7},
    {"OnlyFraction", ".25", 0.25},
    {"Exponent", "1e3", 1000},
    {"ExponentWithoutDigits", "3e", 3},
    {"NoDigits", "abc", 0},
    {"Empty", "", 0},
    {"SignOnly", "-", 0},
    {"PointOnly", ".", 0},
    {"SecondPointEnds", "1.2.3", 1.2},
};

class LeadingNumberCase : public testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberCase, TakesTheNumberTheTextStartsWith)
{
    EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumberCase, testing::ValuesIn(kNumbers),
                         [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// ---- ReadRegLongWithDefault

using ReadLongWithDefault = SettingsTest;

TEST_F(ReadLongWithDefault, MissingValueIsWrittenThenRead)
{
    RegistryKey key(QStringLiteral("Environment"));
    // -1 is neither the default 17 nor a stored value used here, so a result that was never
    // assigned shows up.
    int value = -1;
    EXPECT_EQ(ReadRegLongWithDefault(key.handle(), QStringLiteral("Probe"), value, 17), 0);
    EXPECT_EQ(value, 17);
    // Read back through the key, because `value` alone would also be 17 if the default were
    // returned without being stored.
    EXPECT_EQ(key.readInt(QStringLiteral("Probe")), 17);
}

TEST_F(ReadLongWithDefault, PresentValueIsNotOverwritten)
{
    RegistryKey key(QStringLiteral("Environment"));
    key.writeInt(QStringLiteral("Probe"), 3);
    int value = -1;
    // Asks for "probe" where "Probe" is stored. A lookup that respected case would find nothing
    // and return the default 17 instead of 3.
    EXPECT_EQ(ReadRegLongWithDefault(key.handle(), QStringLiteral("probe"), value, 17), 0)
        << "names match without regard to case";
    EXPECT_EQ(value, 3);
}

TEST_F(ReadLongWithDefault, TextValueLeavesTheResultAndReportsIt)
{
    RegistryKey key(QStringLiteral("Environment"));
    key.writeString(QStringLiteral("Probe"), QStringLiteral("x"));
    int value = -1;
    // A value of the wrong type is an error here and not a missing value: the return code is
    // nonzero and 17 is not handed out. ReadSetting differs, see
    // IntegerStoredAsTextGivesTheDefault.
    EXPECT_NE(ReadRegLongWithDefault(key.handle(), QStringLiteral("Probe"), value, 17), 0);
    EXPECT_EQ(value, -1);
}

// ---- ranges of the declared values

/// A stored value and what the program works with after reading it.
struct RangeCase {
    const char *name;
    // Exactly one of intDecl and numberDecl is set in a row; the tests branch on intDecl and use
    // numberDecl without a check when it is null.
    const IntSetting *intDecl;
    const NumberTextSetting *numberDecl;
    // The alternative held decides the type written to the store, independently of the
    // declaration, so a number setting can also be tried with an integer in the store.
    std::variant<int, const char *> stored;
    // Holds the result for both kinds of declaration; integer rows convert it back to int before
    // comparing.
    double expected;
};

std::ostream &operator<<(std::ostream &os, const RangeCase &c) { return os << c.name; }

// What happens outside the range depends on the declaration. SplitMode 7 falls back to its default
// 5, while SearchPathNum 100000 is cut to the limit 1000 and MainWindowTop -20 is raised to 0.
// Number texts are judged after parsing: "abc" parses as 0, which GridInterval refuses in favour
// of 1000 but Threshold accepts.
const RangeCase kRanges[] = {
    {"SplitModeAboveGivesFive", &env::SplitMode, nullptr, 7, 5},
    {"SplitModeBelowGivesFive", &env::SplitMode, nullptr, -1, 5},
    {"SplitModeThreeKept", &env::SplitMode, nullptr, 3, 3},
    {"SplitModeZeroKept", &env::SplitMode, nullptr, 0, 0},
    {"PartsDispModeAboveGivesHidden", &env::PartsDispMode, nullptr, 3, 2},
    {"PartsDispModeTranslucentKept", &env::PartsDispMode, nullptr, 1, 1},
    {"UnitShakuKept", &env::Unit, nullptr, 4, 4},
    {"UnknownUnitGivesMillimetres", &env::Unit, nullptr, 9, 0},
    {"NegativeUnitGivesMillimetres", &env::Unit, nullptr, -1, 0},
    {"GridModeBitsPassThrough", &env::GridMode, nullptr, 255, 255},
    {"ShadingBeyondSixteenBitsGivesDefault", &env::Shading, nullptr, 70000, 4},
    {"AutoSaveIntervalAboveAnHourGivesTen", &env::AutoSaveInterval, nullptr, 61, 10},
    {"AutoSaveIntervalZeroIsOff", &env::AutoSaveInterval, nullptr, 0, 0},
    {"AutoSaveTimingTwoGivesZero", &env::AutoSaveExecTiming, nullptr, 2, 0},
    {"WindowStateFiveGivesNormal", &env::WindowState, nullptr, 5, 0},
    {"NegativeWindowTopBecomesZero", &env::MainWindowTop, nullptr, -20, 0},
    {"NegativeWindowLeftKept", &env::MainWindowLeft, nullptr, -30, -30},
    {"ZeroWindowWidthGivesDefault", &env::MainWindowWidth, nullptr, 0, 800},
    {"SearchPathCountClamped", &layout::SearchPathNum, nullptr, 100000, 1000},
    {"NegativeSearchPathCountIsZero", &layout::SearchPathNum, nullptr, -4, 0},
    {"GridIntervalTextWithUnit", nullptr, &env::GridInterval, "500mm", 500},
    {"GridIntervalNoNumberGivesDefault", nullptr, &env::GridInterval, "abc", 1000},
    {"GridIntervalZeroGivesDefault", nullptr, &env::GridInterval, "0", 1000},
    {"GridIntervalStoredAsInteger", nullptr, &env::GridInterval, 250, 250},
    {"BaseSizeNegativeGivesDefault", nullptr, &env::BaseSize, "-5", 1000},
    {"UnitDegreeFractionKept", nullptr, &env::UnitDegree, "7.5", 7.5},
    {"UnitDegreeZeroGivesDefault", nullptr, &env::UnitDegree, "0", 15},
    {"TallZeroKept", nullptr, &env::Tall, "0", 0},
    {"TallNegativeGivesDefault", nullptr, &env::Tall, "-1600", 1500},
    {"ThresholdWithoutNumberIsZero", nullptr, &env::Threshold, "   ", 0},
};

// SettingsTest is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SettingRange : public SettingsTest, public testing::WithParamInterface<RangeCase> {
protected:
    /// Stores the row's value under the declared key and name.
    static void store(const char *key, const char *name, const std::variant<int, const char *> &value)
    {
        if (std::holds_alternative<int>(value))
            setUserInt(key, name, std::get<int>(value));
        else
            setUserString(key, name, QString::fromUtf8(std::get<const char *>(value)));
    }
};

TEST_P(SettingRange, StoredValueSettles)
{
    const RangeCase &c = GetParam();
    if (c.intDecl) {
        // Stored through a key object of its own before the one below is opened, so the read goes
        // through the store.
        store(c.intDecl->key, c.intDecl->name, c.stored);
        RegistryKey key(QString::fromUtf8(c.intDecl->key));
        EXPECT_EQ(ReadSetting(key, *c.intDecl), int(c.expected));
        // Peeking has to settle a value by the same rules as reading. It returns an optional,
        // which equals the int only if it holds a value.
        EXPECT_EQ(PeekSetting(key, *c.intDecl), int(c.expected));
    } else {
        store(c.numberDecl->key, c.numberDecl->name, c.stored);
        RegistryKey key(QString::fromUtf8(c.numberDecl->key));
        EXPECT_DOUBLE_EQ(ReadSetting(key, *c.numberDecl), c.expected);
    }
}

TEST_P(SettingRange, StoredValueIsLeftAsItWas)
{
    const RangeCase &c = GetParam();
    // Key and name are taken from whichever declaration the row has, so the store step and the
    // final check serve both kinds.
    const IntSetting *i = c.intDecl;
    const char *keyName = i ? i->key : c.numberDecl->key;
    const char *name = i ? i->name : c.numberDecl->name;
    store(keyName, name, c.stored);
    RegistryKey key(QString::fromUtf8(keyName));
    // The results are dropped on purpose; only what the read does to the store matters here.
    if (i)
        ReadSetting(key, *i);
    else
        ReadSetting(key, *c.numberDecl);
    // Compared in the type it was stored in: a SplitMode of 7 reads as 5, yet 7 must still be in
    // the store afterwards.
    if (std::holds_alternative<int>(c.stored))
        EXPECT_EQ(key.readInt(QString::fromUtf8(name)), std::get<int>(c.stored)) << "reading never rewrites";
    else
        EXPECT_EQ(key.readString(QString::fromUtf8(name)), QString::fromUtf8(std::get<const char *>(c.stored)));
}

INSTANTIATE_TEST_SUITE_P(Declared, SettingRange, testing::ValuesIn(kRanges),
                         [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

using SettingDefaults = SettingsTest;

TEST_F(SettingDefaults, SettingWithoutDefaultStaysMissing)
{
    RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(PeekSetting(key, env::SplitCrossX), std::nullopt);
    // Checked after the peek, so a peek that created the value would be caught.
    EXPECT_FALSE(key.has(QStringLiteral("SplitCrossX")));
}

TEST_F(SettingDefaults, SettingWithoutDefaultOutOfRangeCountsAsMissing)
{
    // 140 lies outside the declared range, and with no default to fall back on the result is empty
    // instead of a substitute number.
    setUserInt("Environment", "SplitCrossX", 140);
    RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(PeekSetting(key, env::SplitCrossX), std::nullopt);
}

TEST_F(SettingDefaults, RunTimeDefaultIsWrittenWhenMissing)
{
    RegistryKey key(QStringLiteral("Environment"));
    // The caller's 640 takes the place of the default 800 that the ZeroWindowWidthGivesDefault row
    // gets, and it is the 640 that is stored.
    EXPECT_EQ(ReadSetting(key, env::MainWindowWidth, 640), 640);
    EXPECT_EQ(key.readInt(QStringLiteral("MainWindowWidth")), 640);
}

TEST_F(SettingDefaults, NumberDefaultIsWrittenAsText)
{
    RegistryKey key(QStringLiteral("Environment"));
    EXPECT_DOUBLE_EQ(ReadSetting(key, env::Tall), 1500);
    EXPECT_EQ(key.readString(QStringLiteral("Tall")), QStringLiteral("1500"));
    EXPECT_EQ(key.readInt(QStringLiteral("Tall")), std::nullopt) << "kept as text, not as an integer";
}

TEST_F(SettingDefaults, IntegerStoredAsTextGivesTheDefault)
{
    // The text "3" would be a valid mode as an integer, but an integer setting doesn't parse text
    // and gives 5. The other direction works: a number setting accepts a stored integer, as in
    // GridIntervalStoredAsInteger.
    setUserString("Environment", "SplitMode", QStringLiteral("3"));
    RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(ReadSetting(key, env::SplitMode), 5);
}

} // namespace
