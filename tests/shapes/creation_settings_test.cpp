// The creation settings in the settings store: what a first start writes and
// holds, the conversion between the stored metres and each display unit, and
// what stored values that the program never writes read as.

#include "shapes/creation_settings.h"

#include "core/basics/display_units.h"
#include "core/settings/registry_key.h"
#include "creation_settings_fields.h"
#include "settings_keys.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <string>

namespace {

using namespace sora;

// Gives each test an empty store and short helpers to read and write it. The helpers are static,
// as they keep no state of their own.
class CreationSettingsStore : public testing::Test {
protected:
    // Removing the key beforehand is what makes the next load a first start. Values left by an
    // earlier run would otherwise be read instead of the defaults.
    void SetUp() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }
    void TearDown() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }

    // Returns the optional itself, so a missing value differs from a stored 0 when it is compared.
    static std::optional<int> storedInt(const char *name) { return RegistryKey(kEnvironment).readInt(QLatin1String(name)); }
    // Also used on values stored as integers, which then read as their decimal digits: a stored 5
    // gives `5`.
    static QString storedText(const char *name)
    {
        return RegistryKey(kEnvironment).readString(QLatin1String(name)).value_or(QStringLiteral("<missing>"));
    }
    static void store(const char *name, const QString &text)
    {
        RegistryKey(kEnvironment).writeString(QLatin1String(name), text);
    }
    // The rule, the creation method and the perspective switches are kept as integers, the lengths
    // as texts. The type of the argument picks the matching overload.
    static void store(const char *name, int value) { RegistryKey(kEnvironment).writeInt(QLatin1String(name), value); }
};

// ---- a first start, in each display unit

struct FirstStartCase {
    const char *name;
    int unit;
    float height, wallHeight, wallThickness, floorThickness; ///< held, in the unit
};

class FirstStart : public CreationSettingsStore, public testing::WithParamInterface<FirstStartCase> {};

// Loading from an empty store does two things, writing the defaults and returning them converted,
// and both are checked here.
TEST_P(FirstStart, WritesTheDefaultsInMetresAndHoldsThemInTheUnit)
{
    const FirstStartCase &c = GetParam();
    // The load must run before the store is looked at, because the load itself writes the
    // defaults.
    const CreationSettings s = Mdl_LoadCreateSettings(c.unit);

    EXPECT_EQ(storedInt("ModelCreateMethod"), 1);
    EXPECT_EQ(storedInt("ModelDefaultHeightSW"), 4);
    // The default is stored with its decimal, while a save of 3 m writes plain `3`, so code
    // comparing stored texts must allow for both forms.
    EXPECT_EQ(storedText("ModelDefaultHeight"), QStringLiteral("1.0"));
    EXPECT_EQ(storedText("WallDefaultHeight"), QStringLiteral("2.7"));
    EXPECT_EQ(storedText("WallDefaultThickness"), QStringLiteral("0.1"));
    EXPECT_EQ(storedInt("UseDefaultOnPerse0"), 1);
    EXPECT_EQ(storedInt("UseDefaultOnPerse1"), 1);
    EXPECT_EQ(storedText("FloorDefaultHeight"), QStringLiteral("0.1"));

    EXPECT_EQ(s.g_ModelCreateMethod, 1);
    EXPECT_EQ(s.g_ModelDefaultHeightRule, HeightMeanOfSides);
    EXPECT_FLOAT_EQ(s.g_ModelDefaultHeight, c.height);
    EXPECT_FLOAT_EQ(s.g_WallDefaultHeight, c.wallHeight);
    EXPECT_FLOAT_EQ(s.g_WallDefaultThickness, c.wallThickness);
    EXPECT_FLOAT_EQ(s.g_FloorDefaultHeight, c.floorThickness);
    EXPECT_EQ(s.g_UseDefaultOnPerse, (std::array<int, 2>{1, 1}));
}

// The stored metres are the same in each row and only the held numbers differ: 1 m is 1 / 0.0254 =
// 39.370079 inches, and 2.7 m is 2.7 x 3.3 = 8.91 shaku. The unit 9 names no known unit and is
// treated as millimetres.
INSTANTIATE_TEST_SUITE_P(
    Units, FirstStart,
    testing::Values(FirstStartCase{"Millimetres", DisplayUnitMillimetre, 1000, 2700, 100, 100},
                    FirstStartCase{"Centimetres", DisplayUnitCentimetre, 100, 270, 10, 10},
                    FirstStartCase{"Metres", DisplayUnitMetre, 1, 2.7f, 0.1f, 0.1f},
                    FirstStartCase{"Inches", DisplayUnitInch, 39.370079f, 106.29921f, 3.9370079f, 3.9370079f},
                    FirstStartCase{"Shaku", DisplayUnitShaku, 3.3f, 8.91f, 0.33f, 0.33f},
                    FirstStartCase{"UnknownUnitIsMillimetres", 9, 1000, 2700, 100, 100}),
    [](const testing::TestParamInfo<FirstStartCase> &info) { return std::string(info.param.name); });

// ---- saving: metres as short C-locale texts, read back as they were

struct SaveCase {
    const char *name;
    int unit;
    float wallHeight; ///< in the unit
    // The exact text expected in the store, so the number of digits matters too.
    const char *stored;
};

class SavedLengths : public CreationSettingsStore, public testing::WithParamInterface<SaveCase> {};

// Saves and loads in the same unit, so an error in only one of the two conversions shows up as a
// changed length.
TEST_P(SavedLengths, AreMetresThatReadBackAsTheSameLength)
{
    const SaveCase &c = GetParam();
    CreationSettings s;
    s.g_WallDefaultHeight = c.wallHeight;
    Mdl_SaveCreateSettings(s, c.unit);
    EXPECT_EQ(storedText("WallDefaultHeight"), QLatin1String(c.stored));
    EXPECT_FLOAT_EQ(Mdl_LoadCreateSettings(c.unit).g_WallDefaultHeight, c.wallHeight);
}

// Division by the unit's factor gives the stored text: 245.5 cm is `2.455`, and 10 shaku / 3.3 is
// 3.0303..., kept to seven digits. That is still enough for the load to return 10 within float
// precision.
INSTANTIATE_TEST_SUITE_P(
    Units, SavedLengths,
    testing::Values(SaveCase{"Millimetres", DisplayUnitMillimetre, 2400, "2.4"},
                    SaveCase{"Centimetres", DisplayUnitCentimetre, 245.5f, "2.455"},
                    SaveCase{"Metres", DisplayUnitMetre, 3, "3"},
                    SaveCase{"Inches", DisplayUnitInch, 100, "2.54"},
                    SaveCase{"Shaku", DisplayUnitShaku, 8.91f, "2.7"},
                    SaveCase{"ShakuTen", DisplayUnitShaku, 10, "3.030303"}),
    [](const testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

TEST_F(CreationSettingsStore, SaveWritesEveryValue)
{
    CreationSettings s;
    // The rule, the lengths set here and the first switch differ from the first-start defaults, so
    // a value that was not saved could not pass as a default.
    s.g_ModelDefaultHeightRule = HeightShorterSide;
    s.g_ModelDefaultHeight = 1500;
    s.g_WallDefaultThickness = 120;
    s.g_FloorDefaultHeight = 200;
    s.g_UseDefaultOnPerse = {0, 1};
    Mdl_SaveCreateSettings(s, DisplayUnitMillimetre);
    EXPECT_EQ(storedInt("ModelCreateMethod"), 1);
    EXPECT_EQ(storedInt("ModelDefaultHeightSW"), 3);
    EXPECT_EQ(storedText("ModelDefaultHeight"), QStringLiteral("1.5"));
    EXPECT_EQ(storedText("WallDefaultThickness"), QStringLiteral("0.12"));
    EXPECT_EQ(storedText("FloorDefaultHeight"), QStringLiteral("0.2"));
    EXPECT_EQ(storedInt("UseDefaultOnPerse0"), 0);
    EXPECT_EQ(storedInt("UseDefaultOnPerse1"), 1);
    // Loads in the unit used for saving, since the held lengths are plain numbers that do not
    // carry their unit.
    EXPECT_EQ(Mdl_LoadCreateSettings(DisplayUnitMillimetre), s);
}

TEST_F(CreationSettingsStore, LengthsAreWrittenInTheCLocale)
{
    // A default-constructed QLocale takes the current default, which is put back below.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German)); // a decimal comma
    CreationSettings s;
    s.g_WallDefaultHeight = 2700;
    Mdl_SaveCreateSettings(s, DisplayUnitMillimetre);
    // The default locale belongs to the whole process, so it is restored right after the save,
    // before a check can fail and before other tests run.
    QLocale::setDefault(previous);
    EXPECT_EQ(storedText("WallDefaultHeight"), QStringLiteral("2.7"));
}

// ---- stored values the program never writes

TEST_F(CreationSettingsStore, AStoredCreationMethodOfZeroChangesNothing)
{
    // The value exists already, so the load has no reason to write its default of 1 over it.
    store("ModelCreateMethod", 0);
    EXPECT_EQ(Mdl_LoadCreateSettings(DisplayUnitMillimetre).g_ModelCreateMethod, 1) << "shapes are still dragged";
    EXPECT_EQ(storedInt("ModelCreateMethod"), 0) << "loading does not rewrite it";
}

struct StoredCase {
    const char *name;
    // The name of the stored value, while `stored` holds its content.
    const char *value;
    QString stored;         ///< the text stored (an integer when `isInt`)
    bool isInt;
    // Returns a float even for the rule and the switch, so integers and lengths can share one
    // table.
    std::function<float(const CreationSettings &)> held;
    float expected;
    QString afterwards;     ///< what the store holds after loading
};

class StoredValues : public CreationSettingsStore, public testing::WithParamInterface<StoredCase> {};

// Separates what is held from what stays stored: an unusable value is replaced in memory, but only
// an empty or blank text is also overwritten in the store.
TEST_P(StoredValues, ReadAsTheProgramCanUseThem)
{
    const StoredCase &c = GetParam();
    if (c.isInt)
        store(c.value, c.stored.toInt());
    else
        store(c.value, c.stored);
    const CreationSettings s = Mdl_LoadCreateSettings(DisplayUnitMillimetre);
    EXPECT_FLOAT_EQ(c.held(s), c.expected);
    EXPECT_EQ(storedText(c.value), c.afterwards);
}

// The rules are small whole numbers, which a float holds exactly.
float rule(const CreationSettings &s) { return float(s.g_ModelDefaultHeightRule); }
float wallPerspective(const CreationSettings &s) { return float(s.g_UseDefaultOnPerse[0]); }

// A number at the start of the text is enough, so `2.4m` reads as 2400 mm, while `high` has none
// and gives 2700. A slab of 1.5 m falls back to the default of 100 mm and is not cut to a metre as
// in the dialog. Rules outside 0 to 4, such as 5 or -1, become 4, and the switch value -1 is held
// as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredValues,
    testing::Values(
        StoredCase{"RuleFixed", "ModelDefaultHeightSW", "0", true, rule, 0, "0"},
        StoredCase{"RuleShorterSide", "ModelDefaultHeightSW", "3", true, rule, 3, "3"},
        StoredCase{"RuleAboveFourIsTheMean", "ModelDefaultHeightSW", "5", true, rule, 4, "5"},
        StoredCase{"NegativeRuleIsTheMean", "ModelDefaultHeightSW", "-1", true, rule, 4, "-1"},
        StoredCase{"EmptyLengthIsTheDefaultWritten", "WallDefaultHeight", "", false, wallHeight, 2700, "2.7"},
        StoredCase{"BlankLengthIsTheDefaultWritten", "FloorDefaultHeight", "  ", false, floorThickness, 100, "0.1"},
        StoredCase{"LengthWithAUnitAfterIt", "WallDefaultHeight", "2.4m", false, wallHeight, 2400, "2.4m"},
        StoredCase{"TextIsTheDefault", "WallDefaultHeight", "high", false, wallHeight, 2700, "high"},
        StoredCase{"ZeroLengthIsTheDefault", "FloorDefaultHeight", "0", false, floorThickness, 100, "0"},
        StoredCase{"NegativeLengthIsTheDefault", "WallDefaultHeight", "-2.7", false, wallHeight, 2700, "-2.7"},
        StoredCase{"ThicknessAboveAMetreIsTheDefault", "FloorDefaultHeight", "1.5", false, floorThickness, 100, "1.5"},
        StoredCase{"PerspectiveSwitchOff", "UseDefaultOnPerse0", "0", true, wallPerspective, 0, "0"},
        StoredCase{"PerspectiveSwitchOtherThanZeroIsOn", "UseDefaultOnPerse0", "-1", true, wallPerspective, 1, "-1"}),
    [](const testing::TestParamInfo<StoredCase> &info) { return std::string(info.param.name); });

} // namespace
