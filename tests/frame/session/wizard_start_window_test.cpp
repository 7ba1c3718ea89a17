// The main window around a wizard's run under a real window manager: hidden
// from the start by a wizard start (/U 3), it comes up afterwards in the
// place and size the start-up keeps for it; hidden by a run from the running
// program, it comes back where it stood. As the X server shows it.

#include "running_session.h"

#include "frame/menus/command_registry.h"
#include "frame/session/wizards_session.h"
#include "output/wizard_run.h"
#include "support/display_windows.h"
#include "support/window_manager_suite.h"

#include <QTest>

#include <ostream>

void PrintTo(const QSize &s, std::ostream *out) { *out << s.width() << " x " << s.height(); }

namespace {

class WizardStartWindow : public RunningSession {};

TEST_F(WizardStartWindow, AfterTheWizardTheWindowHasTheStartUpsSize)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[WIZARD]\nWizardNum=i:1\n[WIZARD/Room]\nWizardID=i:3\n"
                 "WizardName=s:部屋ウィザード\nExePath=s:" SORA_ROOM_WIZARD "\n");
    setUserInt("Environment", "MainWindowLeft", 60);
    setUserInt("Environment", "MainWindowTop", 40);
    setUserInt("Environment", "MainWindowWidth", 900);
    setUserInt("Environment", "MainWindowHeight", 700);
    qputenv("SORA_WIZARD_ACCEPT", "1");
    qunsetenv("SORA_WIZARD_SET");
    ASSERT_TRUE(start({QStringLiteral("/U"), QStringLiteral("3")}));
    sora::WizardsSession &wizards = session->wizards();
    ASSERT_NE(wizards.run(), nullptr);
    EXPECT_FALSE(window().isVisible()) << "hidden while the wizard runs";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizards.run()->running() && window().isVisible(); }, 30000));
    qunsetenv("SORA_WIZARD_ACCEPT");
    const sora::test::DisplayWindows server(qEnvironmentVariable("DISPLAY"));
    ASSERT_TRUE(server.isConnected());
    const auto id = sora::test::DisplayWindows::WindowId(window().winId());
    std::optional<QRect> shown;
    // The manager maps and frames the window a moment after Qt shows it.
    const bool mapped = QTest::qWaitFor(
        [&] {
            shown = server.clientGeometry(id);
            return shown && server.stackingPlace(id).has_value() && shown->size() == QSize(900, 700);
        },
        20000);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(mapped) << "the server shows the window at " << shown->width() << " x " << shown->height();
    EXPECT_EQ(window().size(), QSize(900, 700));
}

TEST_F(WizardStartWindow, AfterAPlugInRunTheWindowStandsWhereItStood)
{
    SORA_SKIP_WITHOUT_WINDOW_MANAGER();
    // A part plug-in whose program cannot start: the window is hidden for
    // the run and shown again at once, with the message.
    writeMachine("[VersionInfo]\nCurrentVersion=s:5.02\n[PLUGIN]\nPluginNum=i:1\n"
                 "[PLUGIN/Stair]\nPluginID=i:21\nPluginName=s:階段\nExePath=s:"
                 + (folder() + QStringLiteral("/no-such-plug-in")).toUtf8() + "\n");
    // The window's stored place is the screen's corner (as at a first start).
    setUserInt("Environment", "MainWindowLeft", 0);
    setUserInt("Environment", "MainWindowTop", 0);
    setUserInt("Environment", "MainWindowWidth", 900);
    setUserInt("Environment", "MainWindowHeight", 700);
    ASSERT_TRUE(start());
    const sora::test::DisplayWindows server(qEnvironmentVariable("DISPLAY"));
    ASSERT_TRUE(server.isConnected());
    const auto id = sora::test::DisplayWindows::WindowId(window().winId());
    std::optional<QRect> before;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            before = server.clientGeometry(id);
            // Framed by the manager, and the program knows the frame: the
            // manager may not have taken the window yet.
            return before && server.frameGeometry(id).has_value()
                   && window().frameGeometry().top() < window().geometry().top();
        },
        20000));

    ASSERT_TRUE(window().commands().run(QStringLiteral("ModelPlugIn(0)")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("階段を起動できませんでした。")));
    ASSERT_TRUE(window().isVisible());
    std::optional<QRect> after;
    // Mapped again and framed by the manager, then where it settles.
    const bool settled = QTest::qWaitFor(
        [&] {
            after = server.clientGeometry(id);
            return after && server.stackingPlace(id).has_value() && server.frameGeometry(id).has_value()
                   && *after == *before;
        },
        10000);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(settled) << "before " << before->x() << "," << before->y() << " " << before->width() << "x"
                         << before->height() << " after " << after->x() << "," << after->y() << " " << after->width()
                         << "x" << after->height() << (server.stackingPlace(id) ? " listed" : " not listed")
                         << (server.frameGeometry(id) ? " framed" : " not framed");
}

} // namespace
