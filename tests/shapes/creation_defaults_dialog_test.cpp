// The creation-defaults dialog: what it shows, the range check of a box the
// user leaves, OK (also pressed by Enter straight from a box) keeping the
// settings, and Cancel, Escape and the close box putting them back.

#include "shapes/creation_defaults_dialog.h"

#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"
#include "core/settings/registry_key.h"
#include "core/start/environment_values.h"
#include "creation_settings_fields.h"
#include "settings_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace sora;

// Collects messages instead of opening a window, so a range check cannot block a test, and the
// tests count messages by the length of `titles`.
class RecordingMessages : public MessagePresenter {
public:
    // Title and text are appended in the same call, so the same index in both lists belongs to one
    // message. The answer is Ok at once.
    Answer show(const QString &title, const QString &text, Icon, Buttons) override
    {
        titles << title;
        texts << text;
        return Answer::Ok;
    }
    QStringList titles, texts;
};

// Qt's setText clears the modified flag of a line edit, so the flag is set after it. In the other
// order the box would look untouched, and an untouched box is not read back.
void type(QLineEdit &box, const QString &text)
{
    box.setText(text);
    box.setModified(true);
}

// Delivers the focus-out event directly, so neither a shown window nor real focus is needed.
// sendEvent returns only after the box has handled it, so the settings can be checked on the next
// line.
void leave(QLineEdit &box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

// A key that a box ignores is passed on by QApplication to its parent. That is how Return sent to
// a line edit reaches the dialog and its default button.
void press(QWidget &widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
}

// An absent value comes back as `<missing>`, which keeps it apart from a stored empty text and
// makes a failed comparison readable.
QString stored(const char *name)
{
    return RegistryKey(kEnvironment).readString(QLatin1String(name)).value_or(QStringLiteral("<missing>"));
}

/// The dialog in centimetres over settings of a 2.7 m wall, 12 cm thick,
/// 15 cm slabs, a fixed height of 80 cm (rule 1) and the slab switch off.
class CreationDefaultsDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Starts without stored values, so whatever a test finds under the key later was written
        // during that test.
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
        environment.g_LengthFormat = QStringLiteral("####0.00");
        // Counted in the display unit: with centimetres loaded, 0.001 typed as a wall height
        // becomes 0.01, which is stored as 0.0001 m.
        environment.g_MinLength = 0.01f;
        settings.g_ModelDefaultHeightRule = HeightOfWalls;
        settings.g_ModelDefaultHeight = 80;
        settings.g_WallDefaultHeight = 270;
        settings.g_WallDefaultThickness = 12;
        settings.g_FloorDefaultHeight = 15;
        settings.g_UseDefaultOnPerse = {1, 0};
        // The dialog works on the fixture's own `settings`, so a test sees a changed value there
        // as soon as a box is left, without pressing OK.
        dialog = std::make_unique<ModelCreateDefaultForm>(ModelCreateDefaultForm::Services{
            settings, environment, messages, [this](QWidget *parent) { placementParents.push_back(parent); }});
        dialog->Form_Load(DisplayUnitCentimetre);
    }
    void TearDown() override
    {
        dialog.reset();
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
    }

    EnvironmentValues environment;
    CreationSettings settings;
    RecordingMessages messages;
    std::vector<QWidget *> placementParents;
    // Declared last, so it is destroyed before the settings, environment and messages it was
    // given, even if TearDown did not reset it.
    std::unique_ptr<ModelCreateDefaultForm> dialog;
};

TEST_F(CreationDefaultsDialog, ShowsTheSettingsInTheDisplayUnit)
{
    ModelCreateDefaultForm &d = *dialog;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("新規形状作成方法の設定"));
    EXPECT_TRUE(d.createMethodFrame().isHidden()) << "shapes are always dragged";
    EXPECT_EQ(d.modelDefaultFrame().title(), QStringLiteral("３面図ドラッグ時の高さ"));
    EXPECT_TRUE(d.defaultHeightOption(1).isChecked());
    EXPECT_EQ(d.defaultHeightOption(4).text(), QStringLiteral("底面の辺の長さの平均値"));
    EXPECT_FALSE(d.defaultHeightText().isEnabled()) << "the fixed height is used only by its own rule";
    EXPECT_EQ(d.defaultHeightText().text(), QStringLiteral("80.00"));
    EXPECT_EQ(d.wallDefaultText(0).text(), QStringLiteral("270.00"));
    EXPECT_EQ(d.wallDefaultText(1).text(), QStringLiteral("12.00"));
    EXPECT_EQ(d.floorDefaultText().text(), QStringLiteral("15.00"));
    EXPECT_TRUE(d.useDefaultOnPerseCheck(0).isChecked());
    EXPECT_FALSE(d.useDefaultOnPerseCheck(1).isChecked());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.unitLabel(i).text(), QStringLiteral("cm")) << i;
    // The Enter tests rest on this: Return in a box presses whichever button is the default.
    EXPECT_TRUE(d.okCommand().isDefault());

    // Rule 1 was loaded, so the box starts disabled. The clicks go through rule 0 and on to 2 to
    // show that the box follows in both directions without another load.
    d.defaultHeightOption(0).click();
    EXPECT_TRUE(d.defaultHeightText().isEnabled());
    d.defaultHeightOption(2).click();
    EXPECT_FALSE(d.defaultHeightText().isEnabled());

    // The same form can be loaded again, and the new unit then replaces the one shown before.
    d.Form_Load(DisplayUnitShaku);
    EXPECT_EQ(d.unitLabel(2).text(), QStringLiteral("尺"));
}

// ---- the range check of a box the user leaves

struct RangeCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold no spaces.
    const char *name;
    // A function rather than a reference, because the table is built before any dialog exists. It
    // is called with the row's own dialog.
    std::function<QLineEdit &(ModelCreateDefaultForm &)> box;
    const char *typed;
    // Picks the one setting compared after the box is left. For a text that is no number, the
    // expected value is the one loaded by SetUp.
    std::function<float(const CreationSettings &)> value;
    float expected;   ///< in centimetres
    bool message;     ///< the range message was shown
};

class LeavingABox : public CreationDefaultsDialog, public testing::WithParamInterface<RangeCase> {};

// OK is never pressed here, so a right value in `settings` can only come from leaving the box.
TEST_P(LeavingABox, ChecksItsRangeAndTakesTheValueAtOnce)
{
    const RangeCase &c = GetParam();
    QLineEdit &box = c.box(*dialog);
    type(box, QString::fromUtf8(c.typed));
    leave(box);
    EXPECT_FLOAT_EQ(c.value(settings), c.expected);
    // Comparing the count catches a silent correction as well as a message shown twice.
    EXPECT_EQ(messages.titles.size(), c.message ? 1 : 0);
    if (c.message) {
        EXPECT_EQ(messages.titles.front(), QStringLiteral("入力値範囲オーバー"));
    }
}

QLineEdit &heightBox(ModelCreateDefaultForm &d) { return d.defaultHeightText(); }
QLineEdit &wallHeightBox(ModelCreateDefaultForm &d) { return d.wallDefaultText(0); }
QLineEdit &wallThicknessBox(ModelCreateDefaultForm &d) { return d.wallDefaultText(1); }
QLineEdit &floorBox(ModelCreateDefaultForm &d) { return d.floorDefaultText(); }
float height(const CreationSettings &s) { return s.g_ModelDefaultHeight; }
float wallThickness(const CreationSettings &s) { return s.g_WallDefaultThickness; }

// The upper limit itself is allowed: 10000 cm passes silently, 10000.5 is cut to 10000 with a
// message. Numbers below the range rise to the smallest length, so -5 gives 0.01, but a text
// without a number keeps the loaded 270. The text 1e5 counts as a number, 100000, and is cut to
// 10000. Thicknesses stop at 100 cm.
INSTANTIATE_TEST_SUITE_P(
    Table, LeavingABox,
    testing::Values(
        RangeCase{"WallThicknessWithinAMetre", wallThicknessBox, "25.5", wallThickness, 25.5f, false},
        RangeCase{"WallThicknessAboveAMetreIsAMetre", wallThicknessBox, "150", wallThickness, 100, true},
        RangeCase{"WallHeightUpToAHundredMetres", wallHeightBox, "10000", wallHeight, 10000, false},
        RangeCase{"WallHeightAboveAHundredMetres", wallHeightBox, "10000.5", wallHeight, 10000, true},
        RangeCase{"WallHeightBelowTheSmallestLength", wallHeightBox, "0.001", wallHeight, 0.01f, true},
        RangeCase{"NegativeWallHeight", wallHeightBox, "-5", wallHeight, 0.01f, true},
        RangeCase{"WallHeightNotANumberKeepsIt", wallHeightBox, "高い", wallHeight, 270, true},
        RangeCase{"FixedHeightAboveAHundredMetres", heightBox, "1e5", height, 10000, true},
        RangeCase{"SlabAboveAMetre", floorBox, "101", floorThickness, 100, true},
        RangeCase{"SlabEmptyKeepsIt", floorBox, "", floorThickness, 15, true}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// With two decimals 12.345 is shown as 12.35. If leaving the box or pressing OK read the text
// back, the setting would drift to 12.35 although nobody edited it.
TEST_F(CreationDefaultsDialog, AnUntouchedBoxIsNotReadBack)
{
    settings.g_WallDefaultThickness = 12.345f;
    // SetUp has already loaded 12, so the changed thickness reaches the box only through a second
    // load.
    dialog->Form_Load(DisplayUnitCentimetre);
    EXPECT_EQ(dialog->wallDefaultText(1).text(), QStringLiteral("12.35"));
    leave(dialog->wallDefaultText(1));
    dialog->okCommand().click();
    EXPECT_FLOAT_EQ(settings.g_WallDefaultThickness, 12.345f) << "the shown rounding is not taken";
}

// ---- OK from a box that never lost the focus

struct EnterCase {
    const char *name;
    std::function<QLineEdit &(ModelCreateDefaultForm &)> box;
    const char *typed;
    // The name under which the setting is kept in the store, not a number.
    const char *value;   ///< the stored value
    const char *stored;  ///< in metres
};

class EnterOnOk : public CreationDefaultsDialog, public testing::WithParamInterface<EnterCase> {};

// Return arrives while the box still has the focus, so no focus-out has checked the text yet and
// OK must do it before writing. For example, 150 cm is cut to 100 and stored as `1` metre.
TEST_P(EnterOnOk, ChecksTheBoxBeforeKeepingTheSettings)
{
    const EnterCase &c = GetParam();
    // The dialog must be visible first, otherwise the later check that Enter closed it would pass
    // without proving anything.
    dialog->show();
    QLineEdit &box = c.box(*dialog);
    box.setFocus();
    type(box, QString::fromUtf8(c.typed));
    press(box, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible()) << "Enter pressed OK";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(stored(c.value), QLatin1String(c.stored));
    // Exactly one message: closing the dialog takes the focus from the box, and that must not
    // report the same text again.
    EXPECT_EQ(messages.titles.size(), 1);
}

// Below the range, -3 cm becomes 0.01 cm, stored as `0.0001`. The text `abc` leaves the slab at
// its loaded 15 cm, so `0.15` is written.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterOnOk,
    testing::Values(EnterCase{"HugeWallThickness", wallThicknessBox, "150", "WallDefaultThickness", "1"},
                    EnterCase{"NegativeWallThickness", wallThicknessBox, "-3", "WallDefaultThickness", "0.0001"},
                    EnterCase{"HugeWallHeight", wallHeightBox, "99999999", "WallDefaultHeight", "100"},
                    EnterCase{"NegativeWallHeight", wallHeightBox, "-270", "WallDefaultHeight", "0.0001"},
                    EnterCase{"SlabNotANumber", floorBox, "abc", "FloorDefaultHeight", "0.15"}),
    [](const testing::TestParamInfo<EnterCase> &info) { return std::string(info.param.name); });

// Asks only that the height stays positive and that no `0` is stored. Which length takes the place
// of the zero is left open here.
TEST_F(CreationDefaultsDialog, AZeroWallHeightConfirmedWithEnterIsNotKept)
{
    dialog->show();
    type(dialog->wallDefaultText(0), QStringLiteral("0"));
    press(dialog->wallDefaultText(0), Qt::Key_Return);
    EXPECT_GT(settings.g_WallDefaultHeight, 0.0f);
    EXPECT_NE(stored("WallDefaultHeight"), QStringLiteral("0"));
}

TEST_F(CreationDefaultsDialog, OkKeepsTheChoicesAndDragsShapes)
{
    // Both the store and the held settings start at 0, so the 1 found after OK must have been put
    // there by the dialog.
    RegistryKey(kEnvironment).writeInt(QStringLiteral("ModelCreateMethod"), 0);
    settings.g_ModelCreateMethod = 0;
    dialog->Form_Load(DisplayUnitCentimetre);
    // Rule 0 comes first because the fixed-height box is disabled under the loaded rule 1.
    dialog->defaultHeightOption(0).click();
    type(dialog->defaultHeightText(), QStringLiteral("120"));
    // Both switches are flipped, from {1, 0} to {0, 1}, so a switch left unsaved would show.
    dialog->useDefaultOnPerseCheck(0).click();
    dialog->useDefaultOnPerseCheck(1).click();
    dialog->okCommand().click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.g_ModelCreateMethod, 1);
    EXPECT_EQ(settings.g_ModelDefaultHeightRule, HeightFixed);
    EXPECT_FLOAT_EQ(settings.g_ModelDefaultHeight, 120);
    EXPECT_EQ(settings.g_UseDefaultOnPerse, (std::array<int, 2>{0, 1}));
    const RegistryKey key(kEnvironment);
    EXPECT_EQ(key.readInt(QStringLiteral("ModelCreateMethod")), 1);
    EXPECT_EQ(key.readInt(QStringLiteral("ModelDefaultHeightSW")), 0);
    EXPECT_EQ(stored("ModelDefaultHeight"), QStringLiteral("1.2"));
    // Boxes nobody touched are written too, converted from the held centimetres: 270 becomes
    // `2.7`.
    EXPECT_EQ(stored("WallDefaultHeight"), QStringLiteral("2.7"));
    EXPECT_EQ(stored("WallDefaultThickness"), QStringLiteral("0.12"));
    EXPECT_EQ(stored("FloorDefaultHeight"), QStringLiteral("0.15"));
    EXPECT_EQ(key.readInt(QStringLiteral("UseDefaultOnPerse0")), 0);
    EXPECT_EQ(key.readInt(QStringLiteral("UseDefaultOnPerse1")), 1);
    EXPECT_TRUE(messages.titles.isEmpty());
}

// ---- the ways out without keeping anything

struct LeaveCase {
    const char *name;
    std::function<void(ModelCreateDefaultForm &)> leave;
};

class WaysOut : public CreationDefaultsDialog, public testing::WithParamInterface<LeaveCase> {};

TEST_P(WaysOut, PutTheSettingsBackAsTheyWereAtLoad)
{
    // A copy taken after the load and before the edits, compared as a whole once the dialog has
    // closed.
    const CreationSettings before = settings;
    dialog->show();
    type(dialog->wallDefaultText(0), QStringLiteral("300"));
    leave(dialog->wallDefaultText(0));
    // 150 cm is above the slab's limit, so leaving the box puts a corrected value into the
    // settings. Going back must undo that as well, not just plain edits.
    type(dialog->floorDefaultText(), QStringLiteral("150"));
    leave(dialog->floorDefaultText());
    dialog->defaultHeightOption(3).click();
    // Stops the test here if the edit had no effect, since there would then be nothing to put
    // back.
    ASSERT_FLOAT_EQ(settings.g_WallDefaultHeight, 300) << "a box left takes effect at once";

    GetParam().leave(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings, before);
    // SetUp removed the key and this test writes nothing itself, so the value could only come from
    // the dialog.
    EXPECT_FALSE(RegistryKey(kEnvironment).has(QStringLiteral("WallDefaultHeight"))) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaysOut,
    testing::Values(LeaveCase{"Cancel", [](ModelCreateDefaultForm &d) { d.cancelCommand().click(); }},
                    LeaveCase{"Escape", [](ModelCreateDefaultForm &d) { press(d, Qt::Key_Escape); }},
                    LeaveCase{"CloseBox", [](ModelCreateDefaultForm &d) { d.close(); }}),
    [](const testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });

TEST_F(CreationDefaultsDialog, ThePlacementBaseButtonOpensItsDialogOverThisOne)
{
    EXPECT_EQ(dialog->allocBaseCommand().text(), QStringLiteral("配置基準位置の設定..."));
    dialog->allocBaseCommand().click();
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_EQ(placementParents.size(), 1u);
    EXPECT_EQ(placementParents.front(), dialog.get());
}

} // namespace
