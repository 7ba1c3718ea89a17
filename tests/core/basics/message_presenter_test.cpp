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
    answerNextDialog<QMessageBox>([&](QMessageBox &box) {
        offered = box.standardButtons();
        if (pressed == QMessageBox::NoButton)
            box.reject();
        else
            box.button(pressed)->click();
    });
    DialogMessagePresenter presenter;
    const MessagePresenter::Answer answer =
        presenter.show(QStringLiteral("削除確認"), QStringLiteral("?"), MessagePresenter::Icon::Question,
                       MessagePresenter::Buttons::OkCancel);
    EXPECT_EQ(offered, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Presenter, OkCancelBox,
                         testing::Values(OkCancelRow{"Ok", QMessageBox::Ok, MessagePresenter::Answer::Ok},
                                         OkCancelRow{"Cancel", QMessageBox::Cancel, MessagePresenter::Answer::Cancel},
                                         OkCancelRow{"Closed", QMessageBox::NoButton,
                                                     MessagePresenter::Answer::Cancel}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
