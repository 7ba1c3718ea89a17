// The options dialog 環境設定 opened from the running program's menu: the
// switch to metres reaches the engine, the status bar, the program's length
// format and the creation defaults; each unit survives a restart with its
// grid; the fog reaches the perspective pane; a search folder chosen in the
// folder chooser is stored for the next start.

#include "running_session.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/main_timer.h"
#include "core/settings/search_paths.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/options_session.h"
#include "frame/status/status_bar.h"
#include "library/dir_select_form.h"
#include "modal_dialog_answer.h"
#include "options/env_auto_save_page.h"
#include "options/env_fog_page.h"
#include "options/env_grid_page.h"
#include "options/env_main_form.h"
#include "options/env_search_path_page.h"
#include "panes/pane_surface.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

// Adds nothing to the running session fixture; it only gives these tests a suite name of their
// own.
class OptionsDialogSession : public RunningSession {};

TEST_F(OptionsDialogSession, MetresChosenInTheDialogShowLengthsInMetres)
{
    ASSERT_TRUE(start());
    sora::Command *command = window().commands().find(QStringLiteral("EnvMenu"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->action()->text(), QStringLiteral("環境設定(&E)..."));
    ASSERT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("1000mm"));

    // Set inside the handler, so the assertion after the trigger proves that the dialog really
    // opened and was answered. The handler has to be registered before the command runs.
    bool answered = false;
    answerNextDialog<sora::Env_MainForm>([&](sora::Env_MainForm &d) {
        answered = true;
        EXPECT_EQ(d.envTab().count(), 10);
        EXPECT_TRUE(d.gridPage().unitOption(0).isChecked());
        // The option's index is also the stored value: option 2 is metres, and the registry check
        // below expects Unit to be 2.
        d.gridPage().unitOption(2).click();
        d.okCommand().click();
    });
    command->action()->trigger();
    ASSERT_TRUE(answered);

    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("1m"));
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("BaseSize")), QStringLiteral("1m"));
    // Four decimals go with the smallest length of 0.0001 m, which is 0.1 mm. The default wall
    // height must be converted as well, to 2.7 in metres.
    EXPECT_EQ(context->environment.g_LengthFormat, QStringLiteral("####0.0000"));
    EXPECT_FLOAT_EQ(context->environment.g_MinLength, 0.0001f);
    EXPECT_NEAR(session->drawingArea().creationSettings().settings().g_WallDefaultHeight, 2.7f, 1e-6f);
    EXPECT_EQ(context->state.g_DocumentModified, 1);
    const sora::RegistryKey key(QStringLiteral("Environment"));
    EXPECT_EQ(key.readInt(QStringLiteral("Unit")), 2);
    // OK hides the dialog but does not destroy it; the session keeps the object.
    ASSERT_NE(session->options().dialog(), nullptr);
    EXPECT_FALSE(session->options().dialog()->isVisible());
}

// Each unit chosen in the dialog survives a restart with the grid the user
// had: 1000 mm shown as 100 cm, 1 m, 39.37 inch, and the engine's grid and
// base size of that length.
TEST_F(OptionsDialogSession, EachUnitSurvivesARestartWithItsGrid)
{
    struct Row {
        int unit;
        const char *gridText;
    };
    ASSERT_TRUE(start());
    // Each pass starts from the unit saved by the one before, and the last returns to millimetres.
    // The grid stays 1000 mm long throughout, which in inches is 1000 / 25.4 = 39.37008.
    for (const Row &row : {Row{1, "100cm"}, Row{2, "1m"}, Row{3, "39.37008inch"}, Row{0, "1000mm"}}) {
        SCOPED_TRACE(row.gridText);
        answerNextDialog<sora::Env_MainForm>([&](sora::Env_MainForm &d) {
            d.gridPage().unitOption(row.unit).click();
            d.okCommand().click();
        });
        ASSERT_TRUE(window().commands().run(QStringLiteral("EnvMenu")));
        // Changing the unit marks the document as modified. The mark is cleared so that quitting
        // asks only its closing question, for which a single answer is queued.
        context->state.g_DocumentModified = 0;
        messages.answers.push_back(sora::MessagePresenter::Answer::Yes); // "終了します。よろしいですか？"
        ASSERT_TRUE(window().commands().run(QStringLiteral("QuitMenu")));
        endSession();

        // A restart needs a fresh context, so nothing can survive in memory. The assignment
        // destroys the old one, so the program pointer must be set to the new one before start().
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
        ASSERT_TRUE(start());
        // Starts at a value no unit has, so a call that fills in nothing is noticed.
        int unit = -1;
        Qvi_GetUnit(unit);
        EXPECT_EQ(unit, row.unit);
        EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")).toStdString(), row.gridText);
        EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("BaseSize")).toStdString(), row.gridText);
        float interval = 0, base = 0;
        Qvi_GetGridInterval(interval);
        Qvi_GetBaseSize(base);
        // The engine answers in display units; converted back, 100 cm and 39.37 inch must both
        // give 1000 mm. The tolerance leaves room for float rounding.
        EXPECT_NEAR(sora::FromDisplayUnit(interval, unit), 1000, 1e-2);
        EXPECT_NEAR(sora::FromDisplayUnit(base, unit), 1000, 1e-2);
        // Both low bits must be set, so losing either one fails the check.
        EXPECT_EQ(Qvi_GetGridMode() & 3, 3) << "the grid is still shown and snapped to";
    }
}

// A grid interval typed in metres reads the same after a restart.
TEST_F(OptionsDialogSession, AGridIntervalTypedInMetresSurvivesARestart)
{
    setUserInt("Environment", "Unit", 2);
    ASSERT_TRUE(start());
    answerNextDialog<sora::Env_MainForm>([&](sora::Env_MainForm &d) {
        QLineEdit &interval = d.gridPage().intervalText();
        // The old text is selected first so that the typed keys replace it instead of being added
        // to it.
        interval.selectAll();
        QTest::keyClicks(&interval, QStringLiteral("0.5"));
        d.okCommand().click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("EnvMenu")));
    // Checked before the restart too, which tells a value that was not applied from one that was
    // not saved.
    ASSERT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("0.5m"));
    context->state.g_DocumentModified = 0;
    messages.answers.push_back(sora::MessagePresenter::Answer::Yes);
    ASSERT_TRUE(window().commands().run(QStringLiteral("QuitMenu")));
    endSession();

    context = std::make_unique<sora::ProgramContext>();
    sora::setProgram(context.get());
    ASSERT_TRUE(start());
    EXPECT_EQ(window().statusPanels().panelText(QStringLiteral("GridInterval")), QStringLiteral("0.5m"));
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
    // The stored interval was 0, yet switching on without typing a value gives 10 minutes, which
    // the timer holds as 600 seconds.
    EXPECT_EQ(context->startEnvironment.g_AutoSaveInterval, 10);
    EXPECT_EQ(timer.interval(), sora::MainTimer::IdleInterval);
    EXPECT_EQ(timer.autoSaveIntervalSeconds(), 600);
}

TEST_F(OptionsDialogSession, FogPatternTwoFogsThePerspectivePane)
{
    ASSERT_TRUE(start());
    cubePart();
    // The eye stands 20000 before the origin on the y axis and looks along +y, so at a distance of
    // 20000 the view is aimed at (0, 0, 500).
    Vector3 eye{0, -20000, 500}, direction{0, 1, 0};
    float angle = 45, tilt = 0, distance = 20000;
    QString name;
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    sora::PaneSurface &pane = *window().drawAreaPicture(3);
    // Refreshes the panes and returns the picture of the perspective pane. The spy is created
    // before the refresh so that the paint signal cannot be missed, and the wait gives up after
    // ten seconds.
    const auto drawn = [&] {
        QSignalSpy frames(&pane, &sora::PaneSurface::painted);
        session->drawingArea().requests().RefreshAllPanes();
        EXPECT_TRUE(waitFor([&] { return !frames.isEmpty(); }, 10000));
        return pane.shownPicture();
    };
    const QImage clear = drawn();

    answerNextDialog<sora::Env_MainForm>([](sora::Env_MainForm &d) {
        d.fogPage().fogOption(2).click();
        d.fogPage().fogDensityText().setText(QStringLiteral("0.50"));
        d.okCommand().click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("EnvMenu")));
    EXPECT_EQ(Qvi_GetFogMode(), 2);
    const QImage fogged = drawn();
    // The loop below reads both pictures within the bounds of the first, so their sizes must
    // agree.
    ASSERT_EQ(fogged.size(), clear.size());
    // Samples every second pixel in both directions. A pixel counts when its three channel
    // differences add up to more than 24: 10 in each channel gives 30 and counts, 8 in each gives
    // 24 and does not.
    int changed = 0;
    for (int y = 0; y < clear.height(); y += 2)
        for (int x = 0; x < clear.width(); x += 2) {
            const QRgb a = clear.pixel(x, y), b = fogged.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24)
                ++changed;
        }
    EXPECT_GT(changed, 20) << "the cube far off fades into the background";
    // Fog is engine state, set through a free function, so it is put back for tests that run later
    // in the same process.
    Qvi_SetFogMode(0);
}

TEST_F(OptionsDialogSession, ASearchFolderChosenIsStoredForTheNextStart)
{
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    // The name mixes upper and lower case on purpose, so that a path stored in another case would
    // fail the comparison below.
    ASSERT_TRUE(QDir(folders.path()).mkdir(QStringLiteral("OwnParts")));
    const QString chosen = QDir(folders.path()).filePath(QStringLiteral("OwnParts"));
    ASSERT_TRUE(start());
    answerNextDialog<sora::Env_MainForm>([&](sora::Env_MainForm &d) {
        // The chooser's handler is registered inside the outer one, just before the click that
        // opens the chooser; registered earlier it could be matched with the options dialog.
        answerNextDialog<sora::DirSelectWindow>([&](sora::DirSelectWindow &chooser) {
            ASSERT_TRUE(chooser.setCurrentFolder(chosen));
            chooser.OKCmd->click();
        });
        d.searchPathPage().pathCommand(0).click();
        EXPECT_EQ(d.searchPathPage().pathList().count(), 1);
        d.okCommand().click();
    });
    ASSERT_TRUE(window().commands().run(QStringLiteral("EnvMenu")));
    EXPECT_EQ(userInt("Directories", "SearchPathNum"), 1);
    EXPECT_EQ(userString("Directories", "SearchPath0"), chosen) << "the case kept";
    // What the next start does.
    Qvi_ClearSearchPath(1);
    sora::LoadSearchPaths();
    EXPECT_EQ(Qvi_FindSearchPath(1, chosen), 0);
}

} // namespace
