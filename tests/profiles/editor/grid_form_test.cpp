// The grid and angle dialog: the range check on leaving the box, and OK,
// which ignores 0, refuses an angle outside 0..360 and never hands an
// interval outside its range to the grid.
#include "recording_presenter.h"

#include "profiles/grid_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace sora::test {
namespace {

// Drives the grid and angle dialog without a user: a recording presenter collects the messages,
// and a callback stores whatever value the form hands over. Each test builds a form for one use,
// puts text in its box, then leaves the box, presses Enter or calls accept directly. It then
// compares the messages, the text left in the box, the form's visibility and the value applied. A
// hook on the presenter can imitate the focus loss that a real message box causes while it opens.
class GridFormTest : public testing::Test {
protected:
    // emplace destroys the previous form and builds a new one. Messages and the applied value are
    // not reset, so a test that makes several forms clears the messages itself.
    GridForm &make(GridForm::Use use, const QString &text)
    {
        form.emplace(use, text, messages, [this](double v) { applied = v; });
        form->setMessageTitle(QStringLiteral("SoraBeruta"));
        return *form;
    }
    /// The user types `text` and leaves the box.
    void typeAndLeave(const QString &text)
    {
        form->valueBox().setText(text);
        // The event is sent by hand, so the form need not be shown or own the focus. The Tab
        // reason stands for a user leaving the box, unlike the window reason used for message
        // boxes below.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&form->valueBox(), &out);
    }

    RecordingPresenter messages;
    // Empty until the form calls back, so a value that was not applied differs from an applied 0.
    std::optional<double> applied;
    // Declared last and so destroyed first, while the presenter and the value its callback writes
    // to still exist.
    std::optional<GridForm> form;
};

TEST_F(GridFormTest, CaptionsTellTheUse)
{
    EXPECT_EQ(make(GridForm::Use::GridInterval, QStringLiteral("0.0900")).windowTitle(), QStringLiteral("グリッド間隔"));
    EXPECT_EQ(make(GridForm::Use::RotationAngle, QStringLiteral("180")).windowTitle(), QStringLiteral("角度入力"));
}

TEST_F(GridFormTest, AnIntervalBelowTheRangeIsRaisedWithTheRangeMessage)
{
    make(GridForm::Use::GridInterval, QStringLiteral("0.0900"));
    typeAndLeave(QStringLiteral("0.00005"));
    // ASSERT stops the test here if nothing was recorded, before the element is read.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("入力値は 0.0001～100000 の範囲で指定してください"));
    EXPECT_EQ(form->valueBox().text(), QStringLiteral("0.0001"));
}

TEST_F(GridFormTest, ABadIntervalShowsTheRangeMessageOnceWhetherTheBoxIsLeftOrEnterPressesOk)
{
    const std::function<void()> finishes[] = {
        [this] {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(&form->valueBox(), &out);
        },
        [this] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(&form->valueBox(), &press);
        }};
    for (const std::function<void()> &finish : finishes) {
        messages.shown.clear();
        make(GridForm::Use::GridInterval, QStringLiteral("0.0900"));
        form->show();
        // The message box takes the focus from the box: it is left once more.
        messages.onShow = [this] {
            // The presenter runs this while the first message is being shown, so the box is left
            // again in the middle of its own range check. Without a guard in the form a second
            // message would be recorded.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(&form->valueBox(), &out);
        };
        // 5e10 is read as a number in exponent form, far above the limit, and is lowered to
        // 100000.
        form->valueBox().setText(QStringLiteral("5e10"));
        finish();
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(form->valueBox().text(), QStringLiteral("100000.0000"));
        EXPECT_TRUE(form->isVisible()) << "the corrected value waits for the user";
        EXPECT_FALSE(applied);
        // The hook sends to whatever form exists at the time, so it is removed before the next
        // pass replaces the form.
        messages.onShow = {};
    }
}

TEST_F(GridFormTest, ZeroAtOkDoesNothingInEitherUse)
{
    // 0 is within the angle's range but below the interval's; at OK both uses ignore it silently
    // and stay open.
    for (GridForm::Use use : {GridForm::Use::GridInterval, GridForm::Use::RotationAngle}) {
        make(use, QStringLiteral("0"));
        form->show();
        form->accept();
        EXPECT_FALSE(applied);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(GridFormTest, AnAngleAbove360IsRefusedAtOk)
{
    make(GridForm::Use::RotationAngle, QStringLiteral("180"));
    form->show();
    form->valueBox().setText(QStringLiteral("400"));
    form->accept();
    EXPECT_FALSE(applied);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("角度は０～３６０で指定してください。"));

    form->valueBox().setText(QStringLiteral("30"));
    form->accept();
    // An empty optional is unequal to any number, so this also proves that the callback ran.
    EXPECT_EQ(applied, 30.0);
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Enter with 400 in the angle box: OK's own message takes the focus from the
// box, which is no leaving of it. One message, and the box keeps what was typed.
TEST_F(GridFormTest, AnAngleAbove360AtEnterShowsOnlyOksMessageAndKeepsTheTypedAngle)
{
    make(GridForm::Use::RotationAngle, QStringLiteral("180"));
    form->show();
    messages.onShow = [this] {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&form->valueBox(), &out);
    };
    form->valueBox().setText(QStringLiteral("400"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&form->valueBox(), &press);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("角度は０～３６０で指定してください。"));
    // A bad interval is replaced by the nearest limit, but a refused angle is left as typed for
    // the user to change.
    EXPECT_EQ(form->valueBox().text(), QStringLiteral("400"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(applied);
    messages.onShow = {};
}

TEST_F(GridFormTest, AnIntervalOutsideItsRangeNeverReachesTheGridAtOk)
{
    struct Row {
        const char *typed, *shownAfter;
    };
    // One row on each side of the range: -5 is raised to the lower limit and 200000 lowered to the
    // upper one. OK corrects the box but does not apply the corrected value in the same step.
    for (const Row &row : {Row{"-5", "0.0001"}, Row{"200000", "100000.0000"}}) {
        make(GridForm::Use::GridInterval, QStringLiteral("0.0900"));
        form->show();
        messages.shown.clear();
        form->valueBox().setText(QLatin1String(row.typed));
        form->accept(); // Enter reached OK without the box being left
        EXPECT_FALSE(applied) << row.typed;
        EXPECT_TRUE(form->isVisible()) << row.typed;
        EXPECT_EQ(messages.shown.size(), 1u) << row.typed;
        EXPECT_EQ(form->valueBox().text(), QLatin1String(row.shownAfter)) << row.typed;
    }
    // The form of the last row is still open with 100000.0000 in its box. The limit itself is in
    // range, so a second OK accepts it.
    form->accept(); // the corrected value, confirmed
    EXPECT_EQ(applied, 100000.0);
}

TEST_F(GridFormTest, AnIntervalWithinItsRangeIsSetAtOk)
{
    make(GridForm::Use::GridInterval, QStringLiteral("0.0900"));
    form->show();
    // The opening text is untouched, so OK must read the box even when nothing was typed.
    form->accept();
    EXPECT_EQ(applied, 0.09);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace sora::test
