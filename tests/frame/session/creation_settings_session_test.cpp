// The creation settings in the running program: read at start-up in the
// display unit, edited by the Edit menu's "新規形状作成方法の設定(&N)..."
// and kept by its OK.

#include "running_session.h"

#include "core/settings/registry_key.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "modal_dialog_answer.h"
#include "parts/tree_service.h"
#include "parts/tree_window_form.h"
#include "shapes/creation_defaults_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// Checks one set of creation settings in three places: the values in memory, the "Environment"
// registry key and the dialog that edits them. A test stores any registry value it needs, calls
// start(), which reads the settings, and only then uses creation(), since that goes through the
// session. A dialog's answer is queued before the command that opens it, and the results are read
// once the command has returned.
class CreationSettingsSession : public RunningSession {
protected:
    sora::CreationSettingsSession &creation() { return session->drawingArea().creationSettings(); }
};

TEST_F(CreationSettingsSession, AFirstStartHoldsTheDefaultsInMillimetres)
{
    ASSERT_TRUE(start());
    const sora::CreationSettings &s = creation().settings();
    EXPECT_FLOAT_EQ(s.g_WallDefaultHeight, 2700);
    EXPECT_FLOAT_EQ(s.g_WallDefaultThickness, 100);
    EXPECT_FLOAT_EQ(s.g_FloorDefaultHeight, 100);
    EXPECT_EQ(s.g_ModelDefaultHeightRule, 4);
    const sora::RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(key.readInt(QStringLiteral("ModelCreateMethod")), 1);
    // The key holds metres while memory holds the display unit: 2.7 here is 2700 in millimetres.
    EXPECT_EQ(key.readString(QStringLiteral("WallDefaultHeight")), QStringLiteral("2.7"));
    EXPECT_EQ(context->state.g_SizeTiltDrag, 0);
    int move = 0, rotate = 0, size = 0;
    Qvi_GetHandleControlSW(move, rotate, size);
    EXPECT_EQ((std::array<int, 3>{move, rotate, size}), (std::array<int, 3>{7, 7, 0}));
}

TEST_F(CreationSettingsSession, TheMenuOpensTheDialogAndOkKeepsTheSettings)
{
    // Must come before start(), which reads the unit; the default of 2.7 m then shows as 270.00.
    setUserInt("Environment", "Unit", 1); // centimetres
    ASSERT_TRUE(start());
    sora::Command *command = window().commands().find(QStringLiteral("ModelCreateDefaultMenu"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->action()->text(), QStringLiteral("新規形状作成方法の設定(&N)..."));
    session->drawingArea().tree().open();
    ASSERT_TRUE(session->drawingArea().tree().shown());

    bool answered = false;
    QWidget *tree = session->drawingArea().tree().window();
    ASSERT_TRUE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Queued before trigger(), which returns only after the dialog has closed, so the captured
    // locals are still alive when this runs.
    answerNextDialog<sora::ModelCreateDefaultForm>([&](sora::ModelCreateDefaultForm &d) {
        answered = true;
        EXPECT_FALSE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the hierarchy window steps back";
        EXPECT_EQ(d.wallDefaultText(0).text(), QStringLiteral("270.00"));
        d.wallDefaultText(0).setText(QStringLiteral("240"));
        d.wallDefaultText(1).setText(QStringLiteral("150")); // above a metre
        // click() toggles the box, so the 0 expected below means it began ticked.
        d.useDefaultOnPerseCheck(1).click();
        d.okCommand().click();
    });
    command->action()->trigger();
    ASSERT_TRUE(answered);

    const sora::CreationSettings &s = creation().settings();
    EXPECT_FLOAT_EQ(s.g_WallDefaultHeight, 240);
    // The typed 150 cm is 1.5 m; OK brings it down to 1 m, which is 100 in memory and 1 in the
    // registry, and reports it in one message.
    EXPECT_FLOAT_EQ(s.g_WallDefaultThickness, 100);
    EXPECT_EQ(s.g_UseDefaultOnPerse[1], 0);
    const sora::RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(key.readString(QStringLiteral("WallDefaultHeight")), QStringLiteral("2.4"));
    EXPECT_EQ(key.readString(QStringLiteral("WallDefaultThickness")), QStringLiteral("1"));
    EXPECT_EQ(key.readInt(QStringLiteral("UseDefaultOnPerse1")), 0);
    // Asserted, because front() on an empty list is undefined.
    ASSERT_EQ(messages.shown.size(), 1u) << "OK checked the thickness";
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_TRUE(tree->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "and is on top again";
}

TEST_F(CreationSettingsSession, CancelPutsTheSettingsBack)
{
    ASSERT_TRUE(start());
    // A copy by value: a reference could end up comparing the settings with themselves.
    const sora::CreationSettings before = creation().settings();
    answerNextDialog<sora::ModelCreateDefaultForm>([](sora::ModelCreateDefaultForm &d) {
        d.defaultHeightOption(0).click();
        d.cancelCommand().click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("ModelCreateDefaultMenu")));
    EXPECT_EQ(creation().settings(), before);
    // Cancel hides the dialog but keeps the object, so a pointer test alone would not show that it
    // closed.
    ASSERT_NE(creation().dialog(), nullptr);
    EXPECT_FALSE(creation().dialog()->isVisible());
}

} // namespace
