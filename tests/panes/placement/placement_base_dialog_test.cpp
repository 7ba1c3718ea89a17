// The placement base dialog: its choices take effect at once, Cancel puts
// the base back, OK keeps it in the settings, Enter in a value box applies
// the value without ending the dialog.

#include "panes/placement_base_dialog.h"

#include "core/basics/message_presenter.h"
#include "core/settings/registry_key.h"
#include "panes/drag_placement_base.h"
#include "settings_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sora;

// Answers Ok at once and counts the messages, so the tests run without a box waiting for a click.
// The callback runs inside show(), while the dialog's code is still waiting for the answer.
class CountingMessages : public MessagePresenter {
public:
    Answer show(const QString &, const QString &, Icon, Buttons) override
    {
        ++shown;
        // Calling an empty std::function throws, and most tests here leave it unset.
        if (whileShown)
            whileShown();
        return Answer::Ok;
    }
    int shown = 0;
    /// What happens while the message is up: a real message box takes the
    /// focus, which finishes the edit of the box once more.
    std::function<void()> whileShown;
};

void type(QLineEdit &box, const QString &text)
{
    box.setText(text);
    // setText clears the modified flag, as a change made by the program, so the flag is set
    // afterwards to make the text count as typed by the user. In the other order it would be lost.
    box.setModified(true);
}

void pressEnter(QLineEdit &box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Delivered before the call returns, so the effect can be checked on the next line. A key
    // press the box does not accept goes on to its parent, which is how Enter could reach the
    // dialog.
    QApplication::sendEvent(&box, &press);
}

// Holds the base the dialog edits in place and the message counter; both outlive the dialogs made
// in the tests. The key is deleted before and after each test because OK writes the base there.
class PlacementBaseDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegistryKey::deleteKey(kEnvironment, RegistryKey::User);
        base.allocateType = 0;
        // With the format used here 0.04 is shown as 0.0, so reading the text back would lose it.
        // The tests use this to tell an untouched value from one that was read again.
        base.basePoint = {100, 0.04f, -250};
        base.baseDir = {1, -1, 1};
    }
    void TearDown() override { RegistryKey::deleteKey(kEnvironment, RegistryKey::User); }

    PlacementBase base;
    CountingMessages messages;
};

TEST_F(PlacementBaseDialogTest, ShowsTheBase)
{
    PlacementBaseDialog dialog(base, QStringLiteral("####0.0"), messages);
    EXPECT_TRUE(dialog.allocateOption(0).isChecked());
    EXPECT_EQ(dialog.baseBox(0).text(), QStringLiteral("100.0"));
    EXPECT_EQ(dialog.baseBox(2).text(), QStringLiteral("-250.0"));
    // The second argument is the side: 1 stands for direction +1 and 0 for -1. The base 1, -1, 1
    // therefore checks 1, 0, 1.
    EXPECT_TRUE(dialog.dirOption(0, 1).isChecked());
    EXPECT_TRUE(dialog.dirOption(1, 0).isChecked());
    EXPECT_TRUE(dialog.dirOption(2, 1).isChecked());
}

struct EditCase {
    const char *name;
    std::function<void(PlacementBaseDialog &)> edit;
    PlacementBase edited; ///< the base while the dialog is still open
};

class PlacementBaseEdits : public PlacementBaseDialogTest, public testing::WithParamInterface<EditCase> {};

TEST_P(PlacementBaseEdits, TakeEffectAtOnceAndCancelPutsThemBack)
{
    // Copied before the dialog is made, since the dialog changes base itself from the first edit
    // on.
    const PlacementBase before = base;
    PlacementBaseDialog dialog(base, QStringLiteral("####0.0"), messages);
    GetParam().edit(dialog);
    EXPECT_EQ(base.allocateType, GetParam().edited.allocateType);
    EXPECT_EQ(base.basePoint, GetParam().edited.basePoint);
    EXPECT_EQ(base.baseDir, GetParam().edited.baseDir);

    dialog.reject();
    EXPECT_EQ(base.allocateType, before.allocateType);
    EXPECT_EQ(base.basePoint, before.basePoint);
    EXPECT_EQ(base.baseDir, before.baseDir);
    // SetUp removed the key, so a value found here could only come from this dialog.
    EXPECT_FALSE(RegistryKey(kEnvironment).readString(QStringLiteral("BasePlaneX")).has_value())
        << "Cancel writes nothing";
}

// Each row names the whole base, so an edit that disturbed another field would fail. Entering
// 1200.5 for z must leave y at 0.04, although its box shows 0.0.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementBaseEdits,
    testing::Values(
        EditCase{"AttachToOtherObjects", [](PlacementBaseDialog &d) { d.allocateOption(1).click(); },
                 PlacementBase{1, {100, 0.04f, -250}, {1, -1, 1}}},
        EditCase{"LeftOfTheSidePlane", [](PlacementBaseDialog &d) { d.dirOption(0, 0).click(); },
                 PlacementBase{0, {100, 0.04f, -250}, {-1, -1, 1}}},
        EditCase{"BehindTheFrontPlane", [](PlacementBaseDialog &d) { d.dirOption(1, 1).click(); },
                 PlacementBase{0, {100, 0.04f, -250}, {1, 1, 1}}},
        EditCase{"EnterAppliesTheTypedValue",
                 [](PlacementBaseDialog &d) {
                     type(d.baseBox(2), QStringLiteral("1200.5"));
                     pressEnter(d.baseBox(2));
                 },
                 PlacementBase{0, {100, 0.04f, 1200.5f}, {1, -1, 1}}},
        EditCase{"NotANumberKeepsTheValue",
                 [](PlacementBaseDialog &d) {
                     type(d.baseBox(0), QStringLiteral("abc"));
                     pressEnter(d.baseBox(0));
                 },
                 PlacementBase{0, {100, 0.04f, -250}, {1, -1, 1}}},
        EditCase{"OutOfRangeIsClamped",
                 [](PlacementBaseDialog &d) {
                     // The limit is 1e10 in size, so -3e10 becomes -1e10, while text that is no
                     // number leaves the old value.
                     type(d.baseBox(0), QStringLiteral("-3e10"));
                     pressEnter(d.baseBox(0));
                 },
                 PlacementBase{0, {-1e10f, 0.04f, -250}, {1, -1, 1}}}),
    [](const testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

TEST_F(PlacementBaseDialogTest, EnterDoesNotEndTheDialog)
{
    PlacementBaseDialog dialog(base, QStringLiteral("####0.0"), messages);
    // Must be shown first, or isVisible would be false with or without the Enter. In a QDialog
    // that key normally presses the default button.
    dialog.show();
    type(dialog.baseBox(0), QStringLiteral("7"));
    pressEnter(dialog.baseBox(0));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(base.basePoint.x, 7);
    dialog.reject();
}

TEST_F(PlacementBaseDialogTest, BadValueWithEnterShowsTheRangeMessageOnce)
{
    PlacementBaseDialog dialog(base, QStringLiteral("####0.0"), messages);
    QLineEdit &box = dialog.baseBox(1);
    // Finishes the edit a second time from within the message, with the bad text perhaps still in
    // the box. Without protection against this re-entry the message would appear again and the
    // count exceed 1.
    messages.whileShown = [&box] { emit box.editingFinished(); };
    type(box, QStringLiteral("5e10"));
    pressEnter(box);
    EXPECT_EQ(messages.shown, 1);
    // The value 5e10 is brought down to the limit, and that becomes the value the next bad entry
    // falls back to, not the 0.04 from the start.
    EXPECT_EQ(base.basePoint.y, 1e10f);

    // The next bad entry keeps the value the base now has.
    type(box, QStringLiteral("abc"));
    pressEnter(box);
    EXPECT_EQ(messages.shown, 2);
    EXPECT_EQ(base.basePoint.y, 1e10f);
    dialog.reject();
}

TEST_F(PlacementBaseDialogTest, OkKeepsTheBaseAndLeavesAnUntouchedValueExact)
{
    PlacementBaseDialog dialog(base, QStringLiteral("####0.0"), messages);
    dialog.allocateOption(1).click();
    dialog.dirOption(2, 0).click();
    EXPECT_EQ(dialog.baseBox(1).text(), QStringLiteral("0.0"));
    dialog.accept();

    // Loaded from the settings and not taken from base, so this covers both the writing by OK and
    // the reading.
    const PlacementBase stored = Mdl_LoadAllocateBase();
    EXPECT_EQ(stored.allocateType, 1);
    EXPECT_EQ(stored.basePoint, (Vector3{100, 0.04f, -250})) << "the shown 0.0 is not read back";
    EXPECT_EQ(stored.baseDir, (Vector3{1, -1, -1}));
    EXPECT_EQ(messages.shown, 0);
}

} // namespace
