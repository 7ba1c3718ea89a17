// The steps each button of an edit dialog runs, in their order, and when
// Restore is usable.

#include "core/dialogs/edit_dialog_buttons.h"
#include "core/dialogs/edit_dialog_protocol.h"

#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for a dialog and writes down each step the protocol calls, so a test can compare the
// whole order as a list of words. The two flags make it refuse at either of the two points where a
// dialog can say no.
class RecordingSteps : public sora::EditDialogSteps {
public:
    void saveValues() override { steps << "save"; }
    void showValues() override { steps << "show"; }
    void readControls() override { steps << "read"; }
    // Leaves a mark only when it refuses, so the lists of accepted cases do not show that the
    // question was asked.
    bool valuesAcceptable() override
    {
        if (refuse)
            steps << "refused";
        return !refuse;
    }
    void applyValues() override { steps << "apply"; }
    // Goes through applyValues, so "apply" is recorded even when the object then refuses. The list
    // alone does not tell which of the two was called unless a refusal follows.
    bool applyEdited() override
    {
        applyValues();
        if (objectRefuses)
            steps << "object refused";
        return !objectRefuses;
    }
    void recallSaved() override { steps << "recall"; }
    void previewed() override { steps << "previewed"; }
    void finished(bool accepted) override { steps << (accepted ? "finished(ok)" : "finished(cancel)"); }
    QStringList steps;
    bool refuse = false;
    bool objectRefuses = false;
};

// One press, or a row of presses, with the steps it must run and whether the dialog is still open
// afterwards. The flags default to false, so only the refusing cases name them.
struct ButtonCase {
    const char *name;
    std::function<void(sora::EditDialogProtocol &)> press;
    QStringList steps;
    bool openAfter;
    bool refuse = false; ///< the values read are not acceptable
    bool objectRefuses = false; ///< the object does not take the values applied
};

class EditDialogProtocolTest : public testing::TestWithParam<ButtonCase> {
protected:
    // Must stay declared before the protocol, which is constructed with a reference to it; members
    // are initialised in the order of declaration.
    RecordingSteps steps;
    sora::EditDialogProtocol protocol{steps};
};

TEST_P(EditDialogProtocolTest, RunsTheButtonsSteps)
{
    protocol.open();
    // Opening has already recorded its own steps, so they are dropped to leave only those of the
    // button.
    steps.steps.clear();
    steps.refuse = GetParam().refuse;
    steps.objectRefuses = GetParam().objectRefuses;
    GetParam().press(protocol);
    EXPECT_EQ(steps.steps, GetParam().steps);
    EXPECT_EQ(protocol.isOpen(), GetParam().openAfter);
}

// The values after the step list are openAfter, refuse and objectRefuses. In CancelTwice and
// OkAfterCancel the second press adds no step, because a closed dialog no longer reacts.
// CancelIsNeverRefused sets refuse and still closes, as Cancel applies the saved values and not
// those in the controls.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EditDialogProtocolTest,
    testing::Values(
        // Cancel and Restore never read the controls: they put back what was saved.
        ButtonCase{"Preview", [](auto &p) { p.preview(); }, {"read", "apply", "previewed"}, true},
        ButtonCase{"Restore", [](auto &p) { p.restore(); }, {"recall", "show"}, true},
        ButtonCase{"Ok", [](auto &p) { p.ok(); }, {"read", "apply", "finished(ok)"}, false},
        ButtonCase{"Cancel", [](auto &p) { p.cancel(); }, {"recall", "apply", "finished(cancel)"}, false},
        ButtonCase{"CancelTwice", [](auto &p) { p.cancel(); p.cancel(); }, {"recall", "apply", "finished(cancel)"},
                   false},
        // Values the dialog refuses reach nothing, and the dialog stays.
        ButtonCase{"PreviewRefused", [](auto &p) { p.preview(); }, {"read", "refused"}, true, true},
        ButtonCase{"OkRefused", [](auto &p) { p.ok(); }, {"read", "refused"}, true, true},
        ButtonCase{"CancelIsNeverRefused", [](auto &p) { p.cancel(); }, {"recall", "apply", "finished(cancel)"},
                   false, true},
        // Values the object does not take: Preview stops, OK keeps the dialog open.
        ButtonCase{"PreviewTheObjectRefuses", [](auto &p) { p.preview(); }, {"read", "apply", "object refused"}, true,
                   false, true},
        ButtonCase{"OkTheObjectRefuses", [](auto &p) { p.ok(); }, {"read", "apply", "object refused"}, true, false,
                   true},
        ButtonCase{"OkAfterCancel", [](auto &p) { p.cancel(); p.ok(); }, {"recall", "apply", "finished(cancel)"},
                   false}),
    [](const testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

TEST(EditDialogProtocol, OpeningSavesThenShowsAndLeavesRestoreUnusable)
{
    RecordingSteps steps;
    sora::EditDialogProtocol protocol{steps};
    protocol.open();
    // Saving has to come first: the saved values are what Restore and Cancel later recall.
    EXPECT_EQ(steps.steps, (QStringList{"save", "show"}));
    EXPECT_FALSE(protocol.restoreEnabled());
}

TEST(EditDialogButtons, RestoreIsUsableFromAnEditUntilItIsPressed)
{
    RecordingSteps steps;
    sora::EditDialogProtocol protocol{steps};
    sora::EditDialogButtons buttons{protocol};
    protocol.open();
    EXPECT_FALSE(buttons.restoreButton()->isEnabled());
    // Reports a change in the controls. The button follows the protocol at once, with no call from
    // the test to refresh it.
    protocol.edited();
    EXPECT_TRUE(buttons.restoreButton()->isEnabled());
    buttons.restoreButton()->click();
    EXPECT_FALSE(buttons.restoreButton()->isEnabled());
    // Restore ends by showing the recalled values, and the button is off again since there is
    // nothing left to undo.
    EXPECT_EQ(steps.steps.last(), QStringLiteral("show"));

    // Restore left the dialog open, so OK still runs through to its last step.
    buttons.okButton()->click();
    EXPECT_EQ(steps.steps.last(), QStringLiteral("finished(ok)"));
}

TEST(EditDialogButtons, CaptionsAreTheProgramsOwn)
{
    RecordingSteps steps;
    sora::EditDialogProtocol protocol{steps};
    sora::EditDialogButtons buttons{protocol};
    EXPECT_EQ(buttons.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons.previewButton()->text(), QStringLiteral("プレビュー(&P)"));
    EXPECT_EQ(buttons.restoreButton()->text(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(buttons.cancelButton()->text(), QStringLiteral("キャンセル"));
}

} // namespace
