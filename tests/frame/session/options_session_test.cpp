// The options dialog 環境設定 opened from the running program's menu: the
// switch to metres reaches the engine, the status bar, the program's length
// format and the creation defaults.

#include "running_session.h"

#include "core/lifecycle/main_timer.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/options_session.h"
#include "frame/status/status_bar.h"
#include "modal_dialog_answer.h"
#include "options/env_auto_save_page.h"
#include "options/env_grid_page.h"
#include "options/env_main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

namespace {

class OptionsDialogSession : public RunningSession {};

TEST_F(OptionsDialogSession, MetresChosenInTheDialogShowLengthsInMetres)
{
    ASSERT_TRUE(start());
    sora::Command *command = window().commands().find(QStringLiteral("EnvMenu"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->action()->text(), QStringLiteral("環境設定(&E)..."));
    ASSERT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("1000mm"));

    bool answered = false;
    answerNextDialog<sora::Env_MainForm>([&](sora::Env_MainForm &d) {
        answered = true;
        EXPECT_EQ(d.envTab().count(), 10);
        EXPECT_TRUE(d.gridPage().unitOption(0).isChecked());
        d.gridPage().unitOption(2).click();
        d.okCommand().click();
    });
    command->action()->trigger();
    ASSERT_TRUE(answered);

    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("1m"));
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("BaseSize")), QStringLiteral("1m"));
    EXPECT_EQ(context->environment.g_LengthFormat, QStringLiteral("####0.0000"));
    EXPECT_FLOAT_EQ(context->environment.g_MinLength, 0.0001f);
    EXPECT_NEAR(session->drawingArea().creationSettings().settings().g_WallDefaultHeight, 2.7f, 1e-6f);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    const sora::RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(key.readInt(QStringLiteral("Unit")), 2);
    ASSERT_NE(session->options().dialog(), nullptr);
    EXPECT_FALSE(session->options().dialog()->isVisible());
}

TEST_F(OptionsDialogSession, AutoSaveSwitchedOnStartsTheMainTimer)
{
    setUserInt("Environment", "AutoSaveInterval", 0);
    ASSERT_TRUE(start());
    sora::MainTimer &timer = session->lifecycle().mainTimer();
    ASSERT_EQ(timer.interval(), 0) << "no auto-save, no idle tick";
    answerNextDialog<sora::Env_MainForm>([](sora::Env_MainForm &d) {
        d.autoSavePage().autoSaveSwitch().click();
        d.okCommand().click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("EnvMenu")));
    EXPECT_EQ(context->startEnvironment.g_AutoSaveInterval, 10);
    EXPECT_EQ(timer.interval(), sora::MainTimer::IdleInterval);
    EXPECT_EQ(timer.autoSaveIntervalSeconds(), 600);
}

} // namespace
