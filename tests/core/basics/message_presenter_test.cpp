// The real message boxes of the presenter: the buttons a kind offers and the
// answer each press gives.

#include "core/basics/message_presenter.h"
#include "modal_dialog_answer.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using sora::DialogMessagePresenter;
using sora::MessagePresenter;

struct OkCancelRow {
    const char *name;
    QMessageBox::StandardButton pressed; ///< NoButton: the box is closed
    MessagePresenter::Answer answer;
};

class OkCancelBox : public testing::TestWithParam<OkCancelRow> {};

TEST_P(OkCancelBox, OffersOkAndCancelAndAnswersThePress)
{
    QMessageBox::StandardButtons offered;
    const QMessageBox::StandardButton pressed = GetParam().pressed;
    // The answer has to be arranged before show() is called, since show() gives back the answer
    // and so returns only once the box is done with. The callback may hold the locals by reference
    // for the same reason: they outlive the box.
    answerNextDialog<QMessageBox>([&](QMessageBox &box) {
        offered = box.standardButtons();
        // A row with NoButton presses nothing. reject() closes the box instead, and the row
        // expects the same Cancel that the button gives.
        if (pressed == QMessageBox::NoButton)
            box.reject();
        else
            box.button(pressed)->click();
    });
    DialogMessagePresenter presenter;
    const MessagePresenter::Answer answer =
        presenter.show(QStringLiteral("削除確認"), QStringLiteral("?"), MessagePresenter::Icon::Question,
                       MessagePresenter::Buttons::OkCancel);
    // The whole set is compared, so an extra button fails the test just as a missing one does.
    EXPECT_EQ(offered, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Presenter, OkCancelBox,
                         testing::Values(OkCancelRow{"Ok", QMessageBox::Ok, MessagePresenter::Answer::Ok},
                                         OkCancelRow{"Cancel", QMessageBox::Cancel, MessagePresenter::Answer::Cancel},
                                         OkCancelRow{"Closed", QMessageBox::NoButton,
                                                     MessagePresenter::Answer::Cancel}),
                         [](const auto &info) { return std::string(info.param.name); });

struct CancelTryContinueRow {
    const char *name;
    // The caption is matched in full, with its access key: "再実行(&T)" finds the button, "再実行" would
    // press nothing.
    const char *pressed; ///< the caption pressed; empty: the box is closed
    MessagePresenter::Answer answer;
};

class CancelTryContinueBox : public testing::TestWithParam<CancelTryContinueRow> {};

TEST_P(CancelTryContinueBox, OffersTheThreeButtonsAndAnswersThePress)
{
    QStringList offered;
    const QString pressed = QString::fromUtf8(GetParam().pressed);
    answerNextDialog<QMessageBox>([&](QMessageBox &box) {
        for (QAbstractButton *b : box.buttons())
            offered << b->text();
        // These are EXPECT checks on purpose of flow: a failure is recorded, and the callback
        // still goes on to press or close the box, which show() is waiting for. Default and escape
        // button being the same one means that Enter and Escape both give Cancel.
        EXPECT_EQ(box.defaultButton(), box.escapeButton()) << "Cancel is preselected";
        EXPECT_EQ(box.escapeButton()->text(), QStringLiteral("キャンセル"));
        if (pressed.isEmpty())
            box.reject();
        // After reject() the loop still runs, but an empty text matches none of the three
        // captions, so the closed box gets no press as well.
        for (QAbstractButton *b : box.buttons())
            if (b->text() == pressed)
                b->click();
    });
    DialogMessagePresenter presenter;
    const MessagePresenter::Answer answer =
        presenter.show(QStringLiteral("確認"), QStringLiteral("角数は3以上を指定して下さい"),
                       MessagePresenter::Icon::Warning, MessagePresenter::Buttons::CancelTryContinue);
    // Both lists are sorted, so the test depends on the captions and their number and not on the
    // order in which the box lists its buttons.
    offered.sort();
    QStringList expected{QStringLiteral("キャンセル"), QStringLiteral("再実行(&T)"), QStringLiteral("続行(&C)")};
    expected.sort();
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Presenter, CancelTryContinueBox,
    testing::Values(CancelTryContinueRow{"Cancel", "キャンセル", MessagePresenter::Answer::Cancel},
                    CancelTryContinueRow{"TryAgain", "再実行(&T)", MessagePresenter::Answer::TryAgain},
                    CancelTryContinueRow{"Continue", "続行(&C)", MessagePresenter::Answer::Continue},
                    CancelTryContinueRow{"Closed", "", MessagePresenter::Answer::Cancel}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
