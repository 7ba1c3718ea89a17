// The part property dialog with the real engine: what it shows, what each
// button leaves on the part it was opened for, and its switches.

#include "part_property_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace sora::test {
namespace {

using PartPropertyDialogTest = PartPropertyFixture;

// Sizes are the cube's 1000 mm times the scale: 1.23456 gives 1234.56, shown as 1234.6. Lengths
// have one decimal and angles two. 100.25 and 30.125 are exact in binary, so they are true halves,
// and the boxes must round them up to 100.3 and 30.13.
TEST_F(PartPropertyDialogTest, ShowsTheNameAndTheAbsoluteSizeOfTheScaledPart)
{
    PartPropertyDialog &d = open(chair);
    EXPECT_EQ(d.nameBox().text(), QStringLiteral("椅子"));
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("1234.6"));
    EXPECT_EQ(d.sizeBox(1).text(), QStringLiteral("987.7"));
    EXPECT_EQ(d.sizeBox(2).text(), QStringLiteral("2000.0"));
    EXPECT_EQ(d.positionBox(0).text(), QStringLiteral("100.3"));
    EXPECT_EQ(d.positionBox(1).text(), QStringLiteral("-50.0"));
    EXPECT_EQ(d.rotationBox(2).text(), QStringLiteral("30.13"));
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
}

// The boxes show rounded values. Reading them back would turn the scale 1.23456 into 1234.6 / 1000
// = 1.2346, so OK has to leave a box that was not edited out of the calculation.
TEST_F(PartPropertyDialogTest, OkWithUntouchedBoxesChangesNothingByRounding)
{
    const PartOffset before = offsetOf(chair);
    PartPropertyDialog &d = open(chair);
    d.buttons().okButton()->click();
    EXPECT_EQ(offsetOf(chair), before);
    // The fixture starts the program in state 3; OK moves it to 2 and marks the document as
    // modified even though no value changed.
    EXPECT_EQ(context.g_ProgramState, 2);
    EXPECT_EQ(context.state.g_DocumentModified, 1);
    EXPECT_FALSE(d.isEditing());
    EXPECT_TRUE(calls.contains("RefreshAllPanes"));
}

TEST_F(PartPropertyDialogTest, TypedValuesReachThePartOnPreviewAndOk)
{
    PartPropertyDialog &d = open(chair);
    type(d.nameBox(), QStringLiteral("肘掛け椅子"));
    type(d.sizeBox(2), QStringLiteral("500"));
    type(d.positionBox(0), QStringLiteral("-20"));
    d.buttons().previewButton()->click();
    // The typed length is divided by the cube's 1000 mm: 500 / 1000 = 0.5. Positions are stored as
    // typed.
    EXPECT_EQ(offsetOf(chair).size.z, 0.5f);
    EXPECT_EQ(offsetOf(chair).position.x, -20.0f);
    EXPECT_EQ(offsetOf(chair).name, QStringLiteral("肘掛け椅子"));
    EXPECT_TRUE(d.isEditing());

    d.buttons().okButton()->click();
    const PartOffset after = offsetOf(chair);
    // Compared exactly: x would be 1.2346 if it had been worked out from its box.
    EXPECT_EQ(after.size, (Vector3{1.23456f, 0.98771f, 0.5f})) << "the untouched axes keep their exact scale";
    EXPECT_EQ(after.name, QStringLiteral("肘掛け椅子"));
}

// One bad value must give one warning, although both Enter and the loss of focus to the message
// end the editing of the box.
TEST_F(PartPropertyDialogTest, EnterOnAValueOutOfRangeWarnsOnce)
{
    PartPropertyDialog &d = open(chair);
    QLineEdit &box = d.sizeBox(0);
    // The warning is modal: while it is up the box has lost the focus.
    messages.whileShown = [this, &box] {
        // The presenter counts before it calls this, so the first message arrives with shown at 1.
        // Stopping at the second keeps a dialog that warns again from nesting messages without
        // end.
        if (messages.shown > 1)
            return; // the box lost the focus to the first message
        // The test presenter opens no real window, so the focus event that a modal box would cause
        // is sent by hand, while the first warning is still being handled.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&box, &out);
    };
    // The typed keys replace the selected text. Real key events are used instead of type() because
    // the Enter key is what is being tested.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("-5"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(messages.shown, 1);
    EXPECT_EQ(box.text(), QStringLiteral("0.1")) << "the smallest length";
    d.buttons().okButton()->click();
    EXPECT_EQ(messages.shown, 1);
    // The box was corrected to 0.1 mm, which on a 1000 mm cube is a scale of 0.0001. OK then finds
    // a valid value and adds no second message.
    EXPECT_FLOAT_EQ(offsetOf(chair).size.x, 0.1f / 1000);
}

// A part without shapes measures 0, so a typed length cannot be divided by an extent. The number
// is taken as the scale itself: 3 gives 3, and the other axes stay at 1.
TEST_F(PartPropertyDialogTest, APartWithoutExtentTakesTheTypedSizeAsItsScale)
{
    const int empty = Qvi_CreateChildParts(0);
    PartPropertyDialog &d = open(empty);
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("0.0"));
    type(d.sizeBox(0), QStringLiteral("3"));
    d.buttons().okButton()->click();
    EXPECT_EQ(offsetOf(empty).size, (Vector3{3, 1, 1}));
}

struct Sequence {
    const char *name;
    std::function<void(PartPropertyDialog &)> finish; ///< after a size, a position and the name were typed and previewed
    // False for a sequence that leaves the dialog open, where the part must already be back to its
    // saved values.
    bool endsEditing;
};

class PutsBackWhatWasSaved : public PartPropertyFixture, public testing::WithParamInterface<Sequence> {};

// Size, position and name are previewed onto the part, then the row's sequence runs. The
// comparison is exact, so the saved values themselves must return and not values computed from the
// rounded boxes.
TEST_P(PutsBackWhatWasSaved, Exactly)
{
    const PartOffset before = offsetOf(chair);
    PartPropertyDialog &d = open(chair);
    type(d.sizeBox(0), QStringLiteral("2000"));
    type(d.positionBox(2), QStringLiteral("750"));
    type(d.nameBox(), QStringLiteral("別の名前"));
    d.buttons().previewButton()->click();
    // Without a preview that really changed the part, finding the old values afterwards would
    // prove nothing.
    ASSERT_NE(offsetOf(chair), before);

    GetParam().finish(d);
    EXPECT_EQ(d.isEditing(), !GetParam().endsEditing);
    EXPECT_EQ(offsetOf(chair), before);
}

// After Restore, OK and Preview write again, and must write the saved scale 1.23456 although the
// box shows 1234.6. Closing the window and reject() have to end like Cancel. RestoreThenPreview is
// the one row that keeps the dialog open.
INSTANTIATE_TEST_SUITE_P(
    AfterPreview, PutsBackWhatWasSaved,
    testing::Values(
        Sequence{"Cancel", [](PartPropertyDialog &d) { d.buttons().cancelButton()->click(); }, true},
        Sequence{"RestoreThenCancel",
                 [](PartPropertyDialog &d) {
                     d.buttons().restoreButton()->click();
                     d.buttons().cancelButton()->click();
                 },
                 true},
        Sequence{"RestoreThenOk",
                 [](PartPropertyDialog &d) {
                     d.buttons().restoreButton()->click();
                     d.buttons().okButton()->click();
                 },
                 true},
        Sequence{"RestoreThenPreview",
                 [](PartPropertyDialog &d) {
                     d.buttons().restoreButton()->click();
                     d.buttons().previewButton()->click();
                 },
                 false},
        Sequence{"TheCloseBox", [](PartPropertyDialog &d) { d.close(); }, true},
        Sequence{"Escape", [](PartPropertyDialog &d) { d.reject(); }, true}),
    [](const testing::TestParamInfo<Sequence> &info) { return std::string(info.param.name); });

// Restore refills the boxes and disables itself, but the part keeps the previewed scale of 2000 /
// 1000 = 2 until another button writes to it.
TEST_F(PartPropertyDialogTest, RestoreShowsTheSavedValuesAndLeavesThePartUntilOk)
{
    PartPropertyDialog &d = open(chair);
    type(d.sizeBox(0), QStringLiteral("2000"));
    d.buttons().previewButton()->click();
    d.buttons().restoreButton()->click();
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("1234.6"));
    EXPECT_EQ(offsetOf(chair).size.x, 2.0f) << "Restore does not touch the part";
    EXPECT_FALSE(d.buttons().restoreButton()->isEnabled());
}

// The dialog works on the part index it was opened with and must not look up the current selection
// again when OK is clicked.
TEST_F(PartPropertyDialogTest, StaysWithItsPartWhenTheSelectionChanges)
{
    const PartOffset tableBefore = offsetOf(table);
    qv::CompatLight light;
    light.colour = 4;
    // Gives the chair, and not the table, a light record, so a write to the wrong part would show
    // as a new record on the table.
    Qvi_SetIDLight(chair, light);
    PartPropertyDialog &d = open(chair);
    type(d.nameBox(), QStringLiteral("椅子2"));
    type(d.positionBox(0), QStringLiteral("5000"));

    context.state.g_SelectedParts = table; // picked in a pane while the dialog is open
    d.buttons().okButton()->click();

    EXPECT_EQ(offsetOf(chair).name, QStringLiteral("椅子2"));
    EXPECT_EQ(offsetOf(chair).position.x, 5000.0f);
    EXPECT_EQ(offsetOf(table), tableBefore);
    qv::CompatLight got;
    // The getter returns 0 when the part has a record and 1 when it has none.
    EXPECT_EQ(Qvi_GetIDLight(chair, got), 0);
    EXPECT_EQ(Qvi_GetIDLight(table, got), 1) << "the other part gets no record";
}

TEST_F(PartPropertyDialogTest, CancelAfterTheSelectionChangedPutsBackItsOwnPart)
{
    const PartOffset before = offsetOf(chair);
    PartPropertyDialog &d = open(chair);
    type(d.positionBox(1), QStringLiteral("777"));
    d.buttons().previewButton()->click();
    context.state.g_SelectedParts = table;
    // Taken after the preview and before Cancel, so the last comparison covers just what Cancel
    // does to the newly selected part.
    const PartOffset tableBefore = offsetOf(table);
    d.buttons().cancelButton()->click();
    EXPECT_EQ(offsetOf(chair), before);
    EXPECT_EQ(offsetOf(table), tableBefore);
}

// Qvi_HideParts takes the chair out of its parent, whose index then reads -1. OK must end the
// dialog and leave it that way instead of putting the part back into the scene.
TEST_F(PartPropertyDialogTest, APartThatLeftTheSceneIsNotWrittenTo)
{
    PartPropertyDialog &d = open(chair);
    Qvi_HideParts(chair);
    d.buttons().okButton()->click();
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(Qvi_GetParentPartsIndex(chair), -1);
}

TEST_F(PartPropertyDialogTest, OkGivesTheCompatibilityRecordBackAsItWas)
{
    qv::CompatLight light;
    light.colour = -1;
    light.values[3] = 42;
    light.texts[1] = QStringLiteral("間接照明");
    Qvi_SetIDLight(chair, light);
    PartPropertyDialog &d = open(chair);
    // The dialog works with colour 15 where the record holds -1. OK still has to store -1, so the
    // shown value must not be written back for an unchanged record.
    EXPECT_EQ(d.compatibility().light.colour, 15);
    d.buttons().okButton()->click();

    qv::CompatLight got;
    qv::CompatParams params{};
    ASSERT_EQ(Qvi_GetIDLight(chair, got), 0);
    EXPECT_TRUE(got == light);
    // The chair had no parameter record, and OK must not create one; 1 is the answer for none.
    EXPECT_EQ(Qvi_GetIDParam2(chair, params), 1) << "none before, none after";
}

// The lock acts on the part at the click and is not among the values that Cancel puts back. Three
// clicks lock, unlock and lock again, so the part is still locked after Cancel.
TEST_F(PartPropertyDialogTest, LockingDisablesTheSizeAndTiltSwitchAndCancelKeepsTheLock)
{
    PartPropertyDialog &d = open(chair);
    EXPECT_FALSE(d.lockCheck().isChecked());
    EXPECT_TRUE(d.sizeTiltCheck().isEnabled());
    d.lockCheck().click();
    EXPECT_FALSE(d.sizeTiltCheck().isEnabled());
    EXPECT_EQ(switches.isLocked(chair), 1);
    d.lockCheck().click();
    EXPECT_TRUE(d.sizeTiltCheck().isEnabled());
    d.lockCheck().click();
    d.buttons().cancelButton()->click();
    EXPECT_EQ(switches.isLocked(chair), 1);
}

TEST_F(PartPropertyDialogTest, TheDisplayAndSizeSwitchesTakeEffectAtOnce)
{
    PartPropertyDialog &d = open(chair);
    ASSERT_TRUE(d.displayCheck().isChecked());
    d.displayCheck().click();
    EXPECT_EQ(switches.isDisplayed(chair), 0);
    d.sizeTiltCheck().click();
    EXPECT_EQ(context.state.g_SizeTiltDrag, 1);
    // One redraw for each of the two clicks. count() compares whole strings, so RefreshAllPanes
    // would not be counted.
    EXPECT_EQ(calls.count("RefreshPanes"), 2);
}

struct WizardCase {
    const char *name;
    int partWizard;
    // -100 in the rows below means that the program finds no such id, the same value the fixture
    // starts with.
    int plugIn, wizard; ///< the ids the program finds
    bool treeShown;
    bool enabled;
};

class WizardButton : public PartPropertyFixture, public testing::WithParamInterface<WizardCase> {};

TEST_P(WizardButton, IsEnabledForAKnownMakerWhileTheTreeIsClosed)
{
    const WizardCase &c = GetParam();
    // Written straight into the engine's scene before the dialog opens, as are the fixture members
    // that the hooks answer from.
    qv::engine().scene().editPart(chair)->wizardId = c.partWizard;
    plugInId = c.plugIn;
    wizardId = c.wizard;
    treeShown = c.treeShown;
    EXPECT_EQ(open(chair).wizardButton().isEnabled(), c.enabled);
}

// The button needs the part's id to be found as a plug-in or as a wizard, and the tree closed. The
// ids 0 and 2 stay disabled even though both lookups find them, and KnownWizardTreeOpen differs
// from KnownWizard in the tree alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WizardButton,
    testing::Values(WizardCase{"NoMaker", 0, 0, 0, false, false},
                    WizardCase{"FloorPlanProgram", 2, 2, 2, false, false},
                    WizardCase{"KnownPlugIn", 7, 7, -100, false, true},
                    WizardCase{"KnownWizard", 7, -100, 7, false, true},
                    WizardCase{"KnownWizardTreeOpen", 7, -100, 7, true, false},
                    WizardCase{"UnknownMaker", 7, -100, -100, false, false}),
    [](const testing::TestParamInfo<WizardCase> &info) { return std::string(info.param.name); });

// The button passes on the part and its wizard id and then ends the dialog as Cancel does, so the
// previewed x of 1 must be gone and the old offset back.
TEST_F(PartPropertyDialogTest, TheWizardButtonHandsThePartToItsWizardAndCancels)
{
    qv::engine().scene().editPart(chair)->wizardId = 9;
    wizardId = 9;
    const PartOffset before = offsetOf(chair);
    PartPropertyDialog &d = open(chair);
    type(d.positionBox(0), QStringLiteral("1"));
    d.buttons().previewButton()->click();
    d.wizardButton().click();
    EXPECT_TRUE(calls.contains(QStringLiteral("reEditWithWizard(%1,9)").arg(chair)));
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(offsetOf(chair), before);
}

} // namespace
} // namespace sora::test
