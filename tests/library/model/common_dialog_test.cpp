// The colour dialog wrapper: what the dialog opens with, what a confirmed or
// cancelled dialog leaves in `color`, and the custom colours of each call.
#include "library/common_dialog.h"
#include "library/obj_form.h"

#include "modal_dialog_answer.h"

#include <QColorDialog>
#include <QWidget>
#include <gtest/gtest.h>

using sora::CommonDialog;

namespace {

QColor white() { return QColor(Qt::white); }

} // namespace

// Red sits in the lowest byte: 0x00123456 has red 0x56, green 0x34 and blue 0x12. The other way
// round, 10, 20, 30 are 0x0A, 0x14, 0x1E and give 0x001E140A.
TEST(CommonDialog, ColourValueIsBlueGreenRed)
{
    EXPECT_EQ(CommonDialog::toQColor(0x00123456u), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(CommonDialog::fromQColor(QColor(10, 20, 30)), 0x001E140Au);
    EXPECT_EQ(CommonDialog::fromQColor(CommonDialog::toQColor(0x00ABCDEFu)), 0x00ABCDEFu);
}

// One answer to the dialog. The colour starts as 0x00123456 in every row, so that value in
// expectedColour means it was left alone.
struct AnswerRow {
    const char *name;
    bool confirm;
    // With this set a cancelled dialog still just returns false; nothing is thrown.
    bool cancelError;
    bool changeColour;
    bool expectedResult;
    quint32 expectedColour;
};

void PrintTo(const AnswerRow &row, std::ostream *os) { *os << row.name; }

class CommonDialogAnswer : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(CommonDialogAnswer, ColourFollowsOnlyAConfirmedDialog)
{
    const AnswerRow &row = GetParam();
    CommonDialog dialog;
    dialog.setColor(0x00123456u);
    dialog.setFlags(CommonDialog::ColorInit);
    dialog.setCancelError(row.cancelError);
    QColor offered;
    // The runner stands in for the modal loop: it gets the prepared dialog, acts as the user and
    // returns the result. It captures locals by reference, so ShowColor() has to be called while
    // they exist.
    dialog.setRunner([&](QColorDialog &shown) {
        offered = shown.currentColor();
        if (row.changeColour)
            shown.setCurrentColor(QColor(10, 20, 30));
        if (row.confirm)
            shown.accept();
        else
            shown.reject();
        return shown.result();
    });
    EXPECT_EQ(dialog.ShowColor(), row.expectedResult);
    // `offered` starts as an invalid colour, so this also fails if the runner was never called.
    EXPECT_EQ(offered, CommonDialog::toQColor(0x00123456u));
    EXPECT_EQ(dialog.color(), row.expectedColour);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommonDialogAnswer,
    ::testing::Values(AnswerRow{"CancelKeepsColour", false, false, true, false, 0x00123456u},
                      AnswerRow{"CancelWithCancelErrorRaisesNothing", false, true, true, false, 0x00123456u},
                      AnswerRow{"OkUnchangedGivesSameColour", true, false, false, true, 0x00123456u},
                      AnswerRow{"OkGivesChosenColour", true, false, true, true, 0x001E140Au},
                      AnswerRow{"OkWithCancelError", true, true, true, true, 0x001E140Au}),
    [](const auto &info) { return std::string(info.param.name); });

// Custom colours a user made in one call are gone in the next: every call
// opens with 16 white ones, whatever the flags.
TEST(CommonDialog, EveryCallOpensWithSixteenWhiteCustomColours)
{
    QWidget owner;
    CommonDialog dialog;
    dialog.setOwner(&owner);
    // The order matters: the second and third pass open after red and blue were defined in the
    // pass before, so colours carried over would show up there.
    for (const qint32 flags : {CommonDialog::ColorInit | CommonDialog::FullOpen, qint32(0), qint32(CommonDialog::ColorInit)}) {
        dialog.setFlags(flags);
        QList<QColor> customAtOpening;
        bool ownedAndOurs = false;
        dialog.setRunner([&](QColorDialog &shown) {
            // QColorDialog keeps its custom colours in static storage for the whole process, which
            // is why they outlive a single dialog and are read here, at opening.
            for (int i = 0; i < QColorDialog::customCount(); ++i)
                customAtOpening.append(QColorDialog::customColor(i));
            ownedAndOurs = shown.parentWidget() == &owner && shown.testOption(QColorDialog::DontUseNativeDialog);
            // What a user does: defines custom colours, then confirms.
            QColorDialog::setCustomColor(0, QColor(Qt::red));
            // Slots 0 and 15 are the first and last of the 16, so a reset that misses either end
            // is noticed.
            QColorDialog::setCustomColor(15, QColor(Qt::blue));
            shown.accept();
            return shown.result();
        });
        ASSERT_TRUE(dialog.ShowColor());
        // Comparing whole lists also checks that Qt's number of custom colours equals
        // kCustomColourCount.
        EXPECT_EQ(customAtOpening, QList<QColor>(CommonDialog::kCustomColourCount, white())) << flags;
        EXPECT_TRUE(ownedAndOurs) << flags;
    }
}

// No flags are set, so the white passed to setColor() is not offered. It is still the value that
// remains after the cancel.
TEST(CommonDialog, WithoutColourInitTheDialogOpensAtBlack)
{
    CommonDialog dialog;
    dialog.setColor(0x00FFFFFFu);
    QColor offered;
    dialog.setRunner([&](QColorDialog &shown) {
        offered = shown.currentColor();
        shown.reject();
        return shown.result();
    });
    EXPECT_FALSE(dialog.ShowColor());
    EXPECT_EQ(offered, QColor(Qt::black));
    EXPECT_EQ(dialog.color(), 0x00FFFFFFu);
}

// The real modal dialog, answered as a user would.
TEST(CommonDialog, ModalDialogOfTheSharedInstance)
{
    // No runner is set on this instance, so ShowColor() opens the dialog itself and each answer
    // has to be arranged beforehand.
    sora::ObjForm objForm;
    CommonDialog &dialog = objForm.commonDialog();
    dialog.setFlags(CommonDialog::ColorInit | CommonDialog::FullOpen);
    dialog.setColor(0x00000080u);
    answerNextDialog<QColorDialog>([](QColorDialog &shown) {
        EXPECT_EQ(shown.currentColor(), QColor(0x80, 0, 0));
        // Green 0x40 and blue 0xFF with no red come back as 0x00FF4000.
        shown.setCurrentColor(QColor(0, 0x40, 0xFF));
        shown.accept();
    });
    ASSERT_TRUE(dialog.ShowColor());
    EXPECT_EQ(dialog.color(), 0x00FF4000u);

    answerNextDialog<QColorDialog>([](QColorDialog &shown) { shown.reject(); });
    EXPECT_FALSE(dialog.ShowColor());
    // The second call was cancelled, so the colour confirmed in the first one remains.
    EXPECT_EQ(dialog.color(), 0x00FF4000u);
}
