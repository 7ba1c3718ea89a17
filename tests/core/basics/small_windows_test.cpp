/*
 * Checks small windows through what a user would see: texts, visibility, dialog result and
 * stacking. The windows are really shown, so a QApplication must exist before any test here runs.
 * Each test builds its own window, and the wait form also works on start values passed in from
 * outside, which it changes.
 */
#include "core/basics/keep_on_top.h"
#include "core/start/program_context.h"
#include "core/basics/version_info.h"
#include "core/basics/wait_form.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(VersionInfoTest, LabelsAreSetAtEveryLoad)
{
    // The second round builds a new box, so a label that is filled only the first time a box is
    // made would fail there; the trace names the round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sora::VersionInfo box(1);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("バージョン情報"));
        EXPECT_EQ(box.NameLabel()->text(), QStringLiteral("ソラベルタ2004"));
        EXPECT_EQ(box.NameLabel()->font().pointSize(), 14);
        EXPECT_EQ(box.GraphicLibLabel()->text(), QStringLiteral("ｸﾞﾗﾌｨｯｸﾗｲﾌﾞﾗﾘ： OpenGLモードで動作しています"));
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(box.NoticeLabel(i)->text().isEmpty()) << i;
        EXPECT_EQ(box.Command1()->text(), QStringLiteral("O K"));
    }
}

TEST(VersionInfoTest, AnyOtherGraphicsLibraryKeepsThe3DrText)
{
    sora::VersionInfo box(2);
    EXPECT_EQ(box.GraphicLibLabel()->text(), QStringLiteral("ｸﾞﾗﾌｨｯｸﾗｲﾌﾞﾗﾘ： 3DRモードで動作しています"));
}

TEST(VersionInfoTest, TheButtonClosesTheBox)
{
    sora::VersionInfo box(1);
    box.show();
    box.Command1()->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(WaitFormTest, OnlyTheLastTextIsShown)
{
    sora::StartValues start;
    start.g_StartWizardPending = true;
    sora::WaitForm form(start, QString());
    form.show();
    // The form clears the caller's own object, so the flag set above is already false once the
    // form is shown.
    EXPECT_FALSE(start.g_StartWizardPending) << "a wizard started with /U has finished";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ソラベルタ2004"));
    EXPECT_TRUE(form.Label1()->isVisible());
    EXPECT_EQ(form.Label1()->text(), QStringLiteral("ファイルを読み込んでいます。しばらくお待ちください。"));
    EXPECT_FALSE(form.Label2()->isVisible());
    form.SetLabel(QStringLiteral("一つ目"));
    form.SetLabel(QStringLiteral("二つ目"));
    // Two texts are set in a row and the second replaces the first rather than being added to it.
    // Setting a text also swaps the labels: the loading message is hidden and Label2 takes its
    // place.
    EXPECT_EQ(form.Label2()->text(), QStringLiteral("二つ目"));
    EXPECT_TRUE(form.Label2()->isVisible());
    EXPECT_FALSE(form.Label1()->isVisible());
}

TEST(KeepOnTopTest, OnlyTheStackingChanges)
{
    QWidget dialog;
    dialog.setGeometry(120, 80, 300, 200);
    dialog.show();
    // Lets pending window events be handled first, so that the geometry taken next is the settled
    // one and a later difference can come only from KeepOnTop.
    QApplication::processEvents();
    const QRect before = dialog.geometry();
    sora::KeepOnTop(&dialog, sora::HwndTopmost);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // In Qt, changing window flags on a shown widget hides it, so visibility and geometry are
    // checked again after each change.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.geometry(), before);
    sora::KeepOnTop(&dialog, sora::HwndNoTopmost);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.geometry(), before);
    // A value that is neither of the two constants leaves the flag as it was, here off; a null
    // window is accepted and nothing happens.
    sora::KeepOnTop(&dialog, 5);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    sora::KeepOnTop(nullptr, sora::HwndTopmost);
}

} // namespace
