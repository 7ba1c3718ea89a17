// The prism dialog's corner check: Preview and OK stop before anything is
// read while the corner box does not start with a number of at least 3.

#include "type_dialog_fixture.h"

#include "core/dialogs/edit_dialog_buttons.h"
#include "shapes/pole_dialog.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>

namespace sora::test {
namespace {

struct CornerCase {
    const char *name;
    bool ok; ///< OK pressed, else Preview
    const char *typed;
    const char *message;
    /// The button pressed in the message, which offers Cancel, Try Again
    /// and Continue: whichever it is, the corner box is to be corrected.
    MessagePresenter::Answer pressed;
};

class PrismCornerCheck : public TypeDialogFixture, public testing::WithParamInterface<CornerCase> {};

TEST_P(PrismCornerCheck, StopsTheButtonWithItsMessageAndSelectsTheCorners)
{
    const CornerCase &c = GetParam();
    const QString opening = recordOf(prism);
    const ShapeState before = stateOf(prism);
    PoleDialog &d = open<PoleDialog>(prism, 4);
    type(d.sizeBox(0), QStringLiteral("2500"));
    type(d.cornersBox(), QString::fromUtf8(c.typed));
    messages.answer = c.pressed;
    (c.ok ? d.buttons().okButton() : d.buttons().previewButton())->click();

    EXPECT_EQ(messages.texts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(messages.buttons, std::vector{MessagePresenter::Buttons::CancelTryContinue});
    EXPECT_EQ(d.cornersBox().selectedText(), QString::fromUtf8(c.typed)) << "the whole corner text is selected";
    EXPECT_EQ(d.sizeBox(0).text(), QStringLiteral("2500")) << "no box was read";
    EXPECT_EQ(recordOf(prism), opening);
    EXPECT_EQ(stateOf(prism), before);
    EXPECT_EQ(opener.openDialog(), &d) << "the dialog stays open";
    EXPECT_EQ(context.g_ProgramState, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PrismCornerCheck,
    testing::Values(CornerCase{"PreviewWithTwo", false, "2", "角数は3以上を指定して下さい",
                               MessagePresenter::Answer::Cancel},
                    CornerCase{"OkWithTwo", true, "2", "角数は３以上を指定して下さい", MessagePresenter::Answer::TryAgain},
                    CornerCase{"PreviewWithNoNumber", false, "多い", "角数は3以上を指定して下さい",
                               MessagePresenter::Answer::Continue},
                    CornerCase{"OkWithJustBelowThree", true, "2.99", "角数は３以上を指定して下さい",
                               MessagePresenter::Answer::Continue}),
    [](const testing::TestParamInfo<CornerCase> &info) { return std::string(info.param.name); });

using PrismDialog = TypeDialogFixture;

TEST_F(PrismDialog, ACornerBoxLeftWithTwoTakesThreeAndTheButtonsGoOn)
{
    PoleDialog &d = open<PoleDialog>(prism, 4);
    type(d.cornersBox(), QStringLiteral("2"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&d.cornersBox(), &out);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("入力値は 3～100 の範囲で指定してください")});
    EXPECT_EQ(d.cornersBox().text(), QStringLiteral("3"));
    d.buttons().okButton()->click();
    EXPECT_EQ(recordOf(prism), QStringLiteral("1 3 0"));
    EXPECT_EQ(opener.openDialog(), nullptr);
}

TEST_F(PrismDialog, TheCornerCheckLetsANumberStartingTheTextThrough)
{
    PoleDialog &d = open<PoleDialog>(prism, 4);
    type(d.cornersBox(), QStringLiteral(" 8角"));
    d.buttons().previewButton()->click();
    // Past the check, the range check finds no number and puts the count back.
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("入力値は 3～100 の範囲で指定してください")});
    EXPECT_EQ(d.cornersBox().text(), QStringLiteral("6"));
    EXPECT_EQ(recordOf(prism), QStringLiteral("1 6 0"));
}

} // namespace
} // namespace sora::test
