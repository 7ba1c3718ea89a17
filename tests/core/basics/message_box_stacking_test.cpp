// Message boxes under a real window manager: a box asked for while a dialog
// kept above the others is in front, or while only the start-up splash is
// shown, must stand above that window, where the user sees it.
#include "core/basics/fatal_error_presenter.h"
#include "core/basics/keep_on_top.h"
#include "core/basics/message_presenter.h"
#include "core/services/progress_message_window.h"
#include "support/display_windows.h"
#include "support/window_manager_suite.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace sora::test {
namespace {

constexpr int kLimitMs = 20000;

using WindowId = DisplayWindows::WindowId;

WindowId windowId(const QWidget &window) { return WindowId(window.winId()); }

/// Waits until `window` is the application's active window: the window
/// manager has given it the focus.
bool waitActive(const QWidget &window)
{
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, kLimitMs);
}

/// The windows a box is asked for from: the one it must stand above, and
/// the main window behind it where there is one.
struct Scene {
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<QWidget> asking;
};

/// A main window with a dialog of its own kept above it, as the view and
/// light dialogs are; modal or not. The dialog opens once the main window
/// has the focus, as it opens from the main window's menu.
Scene dialogKeptAbove(bool modal)
{
    Scene scene;
    scene.mainWindow = std::make_unique<QWidget>();
    scene.mainWindow->setWindowTitle(QStringLiteral("メイン"));
    scene.mainWindow->resize(900, 700);
    scene.mainWindow->show();
    if (!waitActive(*scene.mainWindow))
        ADD_FAILURE() << "the main window never got the focus";
    auto dialog = std::make_unique<QDialog>(scene.mainWindow.get());
    dialog->setWindowTitle(QStringLiteral("視点数値設定"));
    dialog->resize(420, 300);
    KeepOnTop(dialog.get(), HwndTopmost);
    if (modal)
        dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    scene.asking = std::move(dialog);
    return scene;
}

/// The start-up: only the splash is shown, and it takes no focus.
Scene startUpSplash()
{
    auto splash = std::make_unique<ProgressMessageWindow>();
    splash->showMessage(QStringLiteral("起動しています"), true);
    return Scene{nullptr, std::move(splash)};
}

void askWithThePresenter()
{
    DialogMessagePresenter presenter;
    presenter.show(QStringLiteral("ソラベルタ"), QStringLiteral("数値を入力してください。"),
                   MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void askWithTheFatalErrorPresenter()
{
    MessageBoxFatalErrorPresenter presenter;
    presenter.showError(QStringLiteral("エラー"), QStringLiteral("続行できません。"));
}

/// While a box is open: once the window manager lists it and has given it
/// the focus, notes where it and `asking` stand in the stacking, then closes
/// it. Past the limit it closes any box, so that the test ends.
class BoxWatcher {
public:
    BoxWatcher(const DisplayWindows &windows, const QWidget &asking) : m_windows(windows), m_asking(asking)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(10);
    }

    bool boxShown = false;
    std::optional<std::size_t> boxPlace, askingPlace;

private:
    void look()
    {
        QMessageBox *box = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<QMessageBox *>(window); candidate && candidate->isVisible())
                box = candidate;
        if (!box) {
            if (m_deadline.hasExpired())
                m_poll.stop();
            return;
        }
        boxPlace = m_windows.stackingPlace(windowId(*box));
        askingPlace = m_windows.stackingPlace(windowId(m_asking));
        boxShown = boxPlace && QApplication::activeWindow() == box;
        if (boxShown || m_deadline.hasExpired()) {
            m_poll.stop();
            box->reject();
        }
    }

    const DisplayWindows &m_windows;
    const QWidget &m_asking;
    QTimer m_poll;
    QDeadlineTimer m_deadline{kLimitMs};
};

struct StackingCase {
    const char *name;
    std::function<Scene()> show;
    std::function<void()> ask;
    friend void PrintTo(const StackingCase &c, std::ostream *out) { *out << c.name; }
};

class MessageBoxStackingTest : public testing::TestWithParam<StackingCase> {};

TEST_P(MessageBoxStackingTest, TheBoxStandsAboveTheWindowThatAsked)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    const DisplayWindows windows(qEnvironmentVariable("DISPLAY"));
    ASSERT_TRUE(windows.isConnected());
    const Scene scene = GetParam().show();
    QWidget &asking = *scene.asking;
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.stackingPlace(windowId(asking)).has_value(); }, kLimitMs))
        << "the window manager never showed the asking window";
    if (scene.mainWindow) {
        ASSERT_TRUE(waitActive(asking)) << "the dialog never got the focus";
        ASSERT_GT(windows.stackingPlace(windowId(asking)), windows.stackingPlace(windowId(*scene.mainWindow)))
            << "the dialog is kept above its main window";
    }

    const BoxWatcher watcher(windows, asking);
    GetParam().ask();

    ASSERT_TRUE(watcher.boxShown) << "the box never got the focus";
    ASSERT_TRUE(watcher.askingPlace.has_value());
    EXPECT_GT(*watcher.boxPlace, *watcher.askingPlace) << "the box opened behind the window that asked";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MessageBoxStackingTest,
    testing::Values(StackingCase{"ADialogKeptAbove", [] { return dialogKeptAbove(false); }, askWithThePresenter},
                    StackingCase{"AModalDialogKeptAbove", [] { return dialogKeptAbove(true); }, askWithThePresenter},
                    StackingCase{"TheStartUpSplash", startUpSplash, askWithThePresenter},
                    StackingCase{"AFatalErrorOverADialogKeptAbove", [] { return dialogKeptAbove(false); },
                                 askWithTheFatalErrorPresenter}),
    [](const testing::TestParamInfo<StackingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace sora::test
