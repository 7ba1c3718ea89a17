// The focus of a shape dialog under a real window manager: after the range
// message of a box that was left, the focus is back in that box, so that the
// next Enter presses the dialog's OK and not a key of another window of the
// program. The message is the real modal box.
#include "shape_dialog_fixture.h"

#include "../../modal_dialog_answer.h"
#include "core/basics/message_presenter.h"
#include "core/basics/range_limited_input.h"
#include "support/window_manager_suite.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace sora::test {
namespace {

constexpr int kFocusLimitMs = 20000;

class ShapeDialogFocusTest : public ShapeDialogFixture {};

TEST_F(ShapeDialogFocusTest, AfterARangeMessageTheCheckedBoxHasTheFocusAndEnterPressesOk)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    // Another window of the program, active before the dialog opened (the main window).
    QWidget main;
    main.resize(400, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, kFocusLimitMs));

    QStringList titles;
    messages.whileShown = [&titles] {
        answerNextDialog<QMessageBox>([&titles](QMessageBox &box) {
            titles << box.windowTitle();
            box.accept();
        });
        DialogMessagePresenter real;
        real.show(RangeMessageTitle(), QStringLiteral("入力値は 1～2 の範囲で指定してください"),
                  MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
    };
    QPointer<ShapePropertyDialog> d = &open(sphere, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d, kFocusLimitMs));
    QLineEdit &size = d->sizeBox(0);
    size.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &size; }, kFocusLimitMs));
    QTest::keyClicks(&size, QStringLiteral("abc"));
    QTest::keyClick(d->windowHandle(), Qt::Key_Tab); // leaving the box reads the dialog
    ASSERT_EQ(titles, QStringList{RangeMessageTitle()});

    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d && QApplication::focusWidget() == &size; },
                                kFocusLimitMs))
        << "the focus is on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                                              : "nothing")
        << " in " << (QApplication::activeWindow() == &main ? "the other window" : "another window");
    QTest::keyClick(QApplication::focusWindow(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.isNull() || !d->isVisible(); }, kFocusLimitMs)) << "Enter pressed OK";
    EXPECT_EQ(context.g_ProgramState, 4);
}

} // namespace
} // namespace sora::test
