// A start with a wizard number (/U 3) under a real window manager: the main
// window, hidden from the start while the wizard runs, comes up afterwards in
// the place and size the start-up keeps for it, as the X server shows it.

#include "running_session.h"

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

} // namespace
