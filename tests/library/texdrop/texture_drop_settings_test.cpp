// The drop settings under "Palette" (first run, round trip, numbers with "."
// whatever the locale, a hand-written decimal comma, stored values the
// dialog cannot show) and the rules that enable target, method and direction.
#include "library/texture_drop_settings.h"

#include "core/settings/registry_key.h"
#include "library/current_palette_texture.h"

#include "texdrop_files.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace sora;
using namespace texdrop_test;

// Deletes the user's palette key on both sides of a test, so a test starts with no stored option
// and leaves none for the next. Without the first deletion, FirstRunWritesEveryDefault could read
// values left by an earlier run.
class DropSettingsStore : public testing::Test {
protected:
    void SetUp() override { RegistryKey::deleteKey(kPalette, RegistryKey::User); }
    void TearDown() override { RegistryKey::deleteKey(kPalette, RegistryKey::User); }
};

TEST_F(DropSettingsStore, FirstRunWritesEveryDefault)
{
    // These values differ from the defaults, so the zeros and the 1 expected below show that
    // PaletteRegGet overwrites the members instead of leaving them when nothing is stored.
    TextureDropSettings s;
    s.Pal_method = 4;
    s.Pal_HDiv = 7;
    s.Pal_rotate = 90;
    s.PaletteRegGet();
    EXPECT_EQ(s.Pal_method, 0);
    EXPECT_EQ(s.Pal_rotate, 0);
    EXPECT_EQ(s.Pal_reverse, 0);
    EXPECT_EQ(s.Pal_HDiv, 1.0f);
    EXPECT_EQ(s.Pal_VDiv, 1.0f);
    EXPECT_EQ(s.Pal_modulation, 0);
    EXPECT_EQ(s.Pal_UseDefalut, 0);
    // Reading also writes the defaults back. An option that had not been written would come back
    // from stored() as "<missing>", not "0".
    for (const char *name : {"method", "rotate", "reverse", "modulation", "UseDefalut"})
        EXPECT_EQ(stored(name), QStringLiteral("0")) << name;
    // A whole float is stored without a decimal part, as "1" and not "1.0".
    EXPECT_EQ(stored("HDiv"), QStringLiteral("1"));
    EXPECT_EQ(stored("VDiv"), QStringLiteral("1"));
}

TEST_F(DropSettingsStore, ValuesComeBackAsWritten)
{
    TextureDropSettings s;
    s.Pal_method = 4;
    s.Pal_rotate = 270;
    s.Pal_reverse = 3;
    s.Pal_HDiv = 2.5f;
    // 0.1 has no exact float. Widened to double and printed in full it would give
    // 0.10000000149011612, so this value shows whether the text is made from the float itself.
    s.Pal_VDiv = 0.1f;
    s.Pal_modulation = 6;
    s.Pal_UseDefalut = 1;
    s.PaletteRegSet();
    EXPECT_EQ(stored("HDiv"), QStringLiteral("2.5"));
    EXPECT_EQ(stored("VDiv"), QStringLiteral("0.1")) << "the shortest text of the float";

    // A second object starts with its own defaults, so what it holds after PaletteRegGet can only
    // have come from the store.
    TextureDropSettings read;
    read.PaletteRegGet();
    EXPECT_EQ(read.Pal_method, 4);
    EXPECT_EQ(read.Pal_rotate, 270);
    EXPECT_EQ(read.Pal_reverse, 3);
    EXPECT_EQ(read.Pal_HDiv, 2.5f);
    EXPECT_EQ(read.Pal_VDiv, 0.1f);
    EXPECT_EQ(read.Pal_modulation, 6);
    EXPECT_EQ(read.Pal_UseDefalut, 1);
}

TEST_F(DropSettingsStore, NumbersAreWrittenWithAPointInAnyLocale)
{
    // Both locales are process-wide: Qt's default and the C library's LC_NUMERIC. They are
    // switched separately because number formatting may follow either one, and both are put back
    // before the checks so that later tests do not run in German.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The name is copied into a string because the buffer setlocale returns may be overwritten by
    // the next setlocale call.
    const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing when the locale is missing; the test then still
    // covers the QLocale half.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where it is installed
    TextureDropSettings s;
    s.Pal_HDiv = 2.5f;
    // Above one thousand, German formatting would also put in a group separator and give
    // "1.250,75", so this value checks for grouping as well as for the decimal sign.
    s.Pal_VDiv = 1250.75f;
    s.PaletteRegSet();
    std::setlocale(LC_NUMERIC, cLocale.c_str());
    QLocale::setDefault(before);
    EXPECT_EQ(stored("HDiv"), QStringLiteral("2.5"));
    EXPECT_EQ(stored("VDiv"), QStringLiteral("1250.75"));
}

// One stored HDiv text and the number it must read as. `name` becomes the last part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct StoredTextRow {
    const char *name;
    const char *text;
    float expected;
};

// GoogleTest finds this through the row's namespace and prints the name in failure messages;
// without it the raw bytes of the struct would be shown.
void PrintTo(const StoredTextRow &row, std::ostream *os) { *os << row.name; }

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from DropSettingsStore.
class StoredSizeText : public DropSettingsStore, public testing::WithParamInterface<StoredTextRow> {};

TEST_P(StoredSizeText, ReadsAsItsNumber)
{
    // The text is written straight into the store, past PaletteRegSet, because several of these
    // texts are ones the settings would not write themselves.
    RegistryKey(kPalette).writeString(QStringLiteral("HDiv"), QString::fromUtf8(GetParam().text));
    TextureDropSettings s;
    s.PaletteRegGet();
    EXPECT_FLOAT_EQ(s.Pal_HDiv, GetParam().expected);
}

// A comma counts as the decimal sign and reading stops at the first character that does not belong
// to the number, so "450mm" gives 450. Text without a number, even an empty one, gives 0 and not
// the default 1: the default is for an option that is missing, not for one that is unreadable.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredSizeText,
    testing::Values(StoredTextRow{"Point", "2.5", 2.5f}, StoredTextRow{"CommaWrittenByHand", "2,5", 2.5f},
                    StoredTextRow{"NegativeComma", "-12,25", -12.25f}, StoredTextRow{"Whole", "30", 30},
                    StoredTextRow{"Exponent", "1e+10", 1e10f}, StoredTextRow{"TrailingUnit", "450mm", 450},
                    StoredTextRow{"LeadingBlank", " 3", 3}, StoredTextRow{"NoNumber", "abc", 0},
                    StoredTextRow{"Empty", "", 0}),
    [](const testing::TestParamInfo<StoredTextRow> &info) { return std::string(info.param.name); });

// `value` is the name of the option to write and `stored` its number. A row writes one option, so
// the other is missing and is expected to read as its default, 0.
struct StoredIntRow {
    const char *name;
    const char *value;
    int stored;
    int expectedRotate;
    int expectedReverse;
};

void PrintTo(const StoredIntRow &row, std::ostream *os) { *os << row.name; }

class StoredChoice : public DropSettingsStore, public testing::WithParamInterface<StoredIntRow> {};

// Both members are checked in each row, so a bad rotate cannot disturb reverse or the other way
// round.
TEST_P(StoredChoice, OutsideTheDialogsChoicesReadsAsNone)
{
    RegistryKey(kPalette).writeInt(QLatin1String(GetParam().value), GetParam().stored);
    TextureDropSettings s;
    s.PaletteRegGet();
    EXPECT_EQ(s.Pal_rotate, GetParam().expectedRotate);
    EXPECT_EQ(s.Pal_reverse, GetParam().expectedReverse);
}

// Rotation is not reduced to a turn: 360 and -90 become 0 instead of being folded to 0 and 270.
// Reverse keeps 3, while 4 and -1 on either side of its range fall back to 0.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredChoice,
    testing::Values(StoredIntRow{"RotateQuarter", "rotate", 270, 270, 0},
                    StoredIntRow{"RotateHalf", "rotate", 180, 180, 0},
                    StoredIntRow{"RotateOdd", "rotate", 45, 0, 0}, StoredIntRow{"RotateFullTurn", "rotate", 360, 0, 0},
                    StoredIntRow{"RotateNegative", "rotate", -90, 0, 0},
                    StoredIntRow{"ReverseBoth", "reverse", 3, 0, 3}, StoredIntRow{"ReverseFour", "reverse", 4, 0, 0},
                    StoredIntRow{"ReverseNegative", "reverse", -1, 0, 0}),
    [](const testing::TestParamInfo<StoredIntRow> &info) { return std::string(info.param.name); });

// ---- enabling rules

enum class Texture { None, Picture, Bank, NotABank };

// The fields up to cantChange are the input, the rest what SetComboStatus must leave behind.
// `fixed` has an effect only with Texture::Bank, since the other kinds write no bank.
struct StatusRow {
    const char *name;
    qint16 sizeIndex;
    qint16 methodBefore;
    bool selected;
    Texture texture;
    std::uint32_t fixed;  ///< the bank's fixed bits; it prefers object 3, method 1, direction 2
    bool firstDrop;
    bool cantChange;      ///< the roof rule: target and method fixed
    qint16 object, method, direction;
    bool objectEnabled, methodEnabled, directionEnabled;
};

void PrintTo(const StatusRow &row, std::ostream *os) { *os << row.name; }

// Needs no registry key, as SetComboStatus is given its state in members. GoogleTest builds a new
// fixture for each row, so each has its own folder, removed with it.
class ComboStatus : public testing::TestWithParam<StatusRow> {
protected:
    QTemporaryDir folder;
};

TEST_P(ComboStatus, DecidesWhatTheUserMayChoose)
{
    const StatusRow &row = GetParam();
    CurrentPaletteTexture texture;
    switch (row.texture) {
    case Texture::None: break;
    case Texture::Picture: texture.ReadBankTexture(writePicture(folder.filePath(QStringLiteral("a.bmp")))); break;
    case Texture::Bank:
        texture.ReadBankTexture(writeBank(folder.filePath(QStringLiteral("a.mtb")), row.fixed, 3, 1, 2));
        break;
    // BMP data under the bank suffix: the name alone must not make it a bank, and the row for it
    // expects what a plain picture gets.
    case Texture::NotABank: texture.ReadBankTexture(writePicture(folder.filePath(QStringLiteral("b.mtb")))); break;
    }
    TextureDropSettings s;
    s.Pal_SizeIndex = row.sizeIndex;
    // Object 2 and direction 0 differ from the bank's 3 and 2, so the index found afterwards tells
    // whether the user's choice or the bank's won.
    s.Pal_ObjectIndex = 2;
    s.Pal_MethodIndex = row.methodBefore;
    s.Pal_DirectionIndex = 0;
    // Set before the call because SetComboStatus reads these two as rules; the test sets them to
    // the same value, so they are not told apart here.
    s.Pal_ObjectCantChange = s.Pal_MethodCantChange = row.cantChange;
    // The flags start as true, so a false afterwards was set by the call.
    s.Pal_ObjectEnabled = s.Pal_MethodEnabled = s.Pal_DirectionEnabled = true;
    s.SetComboStatus(row.selected, row.firstDrop, texture);
    EXPECT_EQ(s.Pal_ObjectIndex, row.object);
    EXPECT_EQ(s.Pal_MethodIndex, row.method);
    EXPECT_EQ(s.Pal_DirectionIndex, row.direction);
    EXPECT_EQ(s.Pal_ObjectEnabled, row.objectEnabled);
    EXPECT_EQ(s.Pal_MethodEnabled, row.methodEnabled);
    EXPECT_EQ(s.Pal_DirectionEnabled, row.directionEnabled);
    // The flag follows the method in force at the end, not the one before the call: it is 1 for
    // method 4 and 0 for the others, also when the bank has replaced the method.
    EXPECT_EQ(s.Pal_UseDefalut, row.method == 4 ? 1 : 0);
}

// Any size index that is not the manual one would serve as kAuto; with kManual the rows expect a
// bank to be ignored.
constexpr qint16 kAuto = 2;
constexpr qint16 kManual = 9;
constexpr std::uint32_t kFixMethod = qv::TextureBankInfo::FixedMethod;
// The three lowest bits together, which the rows expect to fix object, method and direction at
// once.
constexpr std::uint32_t kFixAll = 7;

// With a bank or a manual size, direction is open for methods 0 and 1 and closed for 3 and 4.
// BankFixesMethod shows the order: the bank first turns method 0 into 1, then direction is judged
// by the 1. A plain picture leaves all three open, even with method 3. Under the roof rule target
// and method stay at 2 and 4, yet direction still takes the bank's 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, ComboStatus,
    testing::Values(
        StatusRow{"NothingSelectedAutomatic", kAuto, 0, false, Texture::None, 0, false, false, 2, 0, 0, false, false, false},
        StatusRow{"NothingSelectedManualParallel", kManual, 0, false, Texture::None, 0, false, false, 2, 0, 0, true, true, true},
        StatusRow{"NothingSelectedManualBox", kManual, 3, false, Texture::None, 0, false, false, 2, 3, 0, true, true, false},
        StatusRow{"ManualReplaceSetsUseDefault", kManual, 4, false, Texture::None, 0, false, false, 2, 4, 0, true, true, false},
        StatusRow{"PictureAutomatic", kAuto, 2, true, Texture::Picture, 0, true, false, 2, 2, 0, true, true, true},
        StatusRow{"BankFixesMethod", kAuto, 0, true, Texture::Bank, kFixMethod, false, false, 2, 1, 0, true, false, true},
        StatusRow{"BankFirstDropOffersItsChoices", kAuto, 3, true, Texture::Bank, 0, true, false, 3, 1, 2, true, true, true},
        StatusRow{"BankLaterDropKeepsTheUsers", kAuto, 3, true, Texture::Bank, 0, false, false, 2, 3, 0, true, true, false},
        StatusRow{"BankFixesAll", kAuto, 3, true, Texture::Bank, kFixAll, false, false, 3, 1, 2, false, false, false},
        StatusRow{"BankWithManualSize", kManual, 3, true, Texture::Bank, kFixAll, true, false, 2, 3, 0, true, true, false},
        StatusRow{"RoofRuleOutweighsTheBank", kAuto, 4, true, Texture::Bank, kFixAll, true, true, 2, 4, 2, false, false, false},
        StatusRow{"MtbThatIsNoBank", kAuto, 3, true, Texture::NotABank, kFixAll, true, false, 2, 3, 0, true, true, true}),
    [](const testing::TestParamInfo<StatusRow> &info) { return std::string(info.param.name); });

// SetMtbParam is called here on its own: it moves indexes and leaves the enabled flags to
// SetComboStatus.
TEST(MtbParam, TakesTheBanksFixedChoicesOrAllOnAFirstDrop)
{
    QTemporaryDir folder;
    CurrentPaletteTexture texture;
    texture.ReadBankTexture(writeBank(folder.filePath(QStringLiteral("a.mtb")), kFixMethod, 3, 1, 2));
    TextureDropSettings s;
    s.Pal_ObjectEnabled = true;
    // This bank fixes the method alone and it is not a first drop, so the method becomes 1 while
    // object and direction keep the 2 and 0 of a new object.
    s.SetMtbParam(true, false, texture);
    EXPECT_EQ(s.Pal_ObjectIndex, 2);
    EXPECT_EQ(s.Pal_MethodIndex, 1);
    EXPECT_EQ(s.Pal_DirectionIndex, 0);
    EXPECT_TRUE(s.Pal_ObjectEnabled) << "flags are left alone";

    // The same object again, now as a first drop: the two choices the bank merely prefers are
    // taken too, object going from 2 to 3 and direction from 0 to 2.
    s.SetMtbParam(true, true, texture);
    EXPECT_EQ(s.Pal_ObjectIndex, 3);
    EXPECT_EQ(s.Pal_DirectionIndex, 2);

    // In this case and the next, 3 is the method a new object starts with; the bank's 1 would show
    // that it had been consulted.
    TextureDropSettings manual;
    manual.Pal_SizeIndex = TextureDropSettings::kManualSize;
    manual.SetMtbParam(true, true, texture);
    EXPECT_EQ(manual.Pal_MethodIndex, 3) << "manual size takes nothing from the bank";
    TextureDropSettings unselected;
    unselected.SetMtbParam(false, true, texture);
    EXPECT_EQ(unselected.Pal_MethodIndex, 3);
}

} // namespace
