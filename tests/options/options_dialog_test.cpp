// The options dialog 環境設定 over the real engine and settings store: its ten
// tabs, the fixed load and apply orders, Cancel and the close box leaving
// every value as it was, the range checks of its number boxes, the unit
// switch with the base size, and the grid, walk, auto-save and other pages.

#include "recording_presenter.h"
#include "recording_program_requests.h"
#include "settings_fixture.h"

#include "core/start/environment_values.h"
#include "core/start/start_environment.h"
#include "core/start/working_state.h"
#include "options/env_auto_save_page.h"
#include "options/env_grid_page.h"
#include "options/env_main_form.h"
#include "options/env_other_page.h"
#include "options/env_walk_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using sora::EnvGroup;

class OptionsDialog : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Qvi_SetUnit(0);
        float interval = 1000, base = 1000, degree = 15;
        Qvi_SetGridInterval(interval);
        Qvi_SetBaseSize(base);
        Qvi_SetBaseSizeMode(0);
        Qvi_SetUnitDegree(degree);
        Qvi_SetGridMode(11);
        start.g_AutoSaveInterval = 10;
    }

    void TearDown() override
    {
        form.reset();
        SettingsTest::TearDown();
    }

    /// The dialog made and loaded, as the menu command opens it (shown, not modal).
    sora::Env_MainForm &open()
    {
        if (!form) {
            sora::EnvDialogServices s(program, messages, environment, start, state);
            s.lowerPartsWindow = [this](bool lowered) { treeLowered.push_back(lowered); };
            s.showGridModeChecks = [this](int mode) { gridChecks = mode; };
            s.Mai_PrintGridInterval = [this] { ++gridPrints; };
            s.Mai_PrintBaseSize = [this] { ++basePrints; };
            s.displayUnitChanged = [this](int from, int to) { unitChanges.emplace_back(from, to); };
            s.SetPartsLayerMode = [this](int mode) {
                layerModes.push_back(mode);
                state.g_PartsLayerMode = mode;
            };
            s.autoSaveChanged = [this] { ++autoSaveChanges; };
            s.Viw_GetShowTwoViewDialog = [this] { return twoViewGuide; };
            s.Viw_SetShowTwoViewDialog = [this](bool show) { twoViewGuide = show; };
            form = std::make_unique<sora::Env_MainForm>(std::move(s));
        }
        form->Form_Load();
        form->show();
        return *form;
    }

    sora::EnvGridPage &grid() { return form->gridPage(); }

    static void type(QLineEdit &box, const QString &text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    /// The box loses the focus.
    static void leave(QLineEdit &box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }

    static float engineLength(int (*get)(float &))
    {
        float value = 0;
        get(value);
        return value;
    }
    static int engineUnit()
    {
        int unit = -1;
        Qvi_GetUnit(unit);
        return unit;
    }
    static std::optional<int> storedInt(const char *name)
    {
        return sora::RegistryKey(QStringLiteral("Environment")).readInt(QString::fromLatin1(name));
    }
    static std::optional<QString> storedText(const char *name)
    {
        return sora::RegistryKey(QStringLiteral("Environment")).readString(QString::fromLatin1(name));
    }

    sora::test::RecordingProgramRequests program;
    RecordingPresenter messages;
    sora::EnvironmentValues environment;
    sora::StartEnvironmentValues start;
    sora::WorkingState state;
    std::unique_ptr<sora::Env_MainForm> form;

    std::vector<bool> treeLowered;
    std::optional<int> gridChecks;
    int gridPrints = 0, basePrints = 0, autoSaveChanges = 0;
    std::vector<std::pair<int, int>> unitChanges;
    std::vector<int> layerModes;
    bool twoViewGuide = true;
};

// ---------------------------------------------------------------- the frame

TEST_F(OptionsDialog, ShowsItsTenTabsWithTheFirstPageInFront)
{
    const std::vector<std::array<QString, 3>> expected{
        {"ｸﾞﾘｯﾄﾞ・単位・階層", "Grid", "グリッド設定"},
        {"自動保存", "AutoSave", "自動保存の環境設定"},
        {"パレット", "Palette", "パレット設定"},
        {"ｼｪｲﾃﾞｨﾝｸﾞ", "Shading", "ドラッグ時のモデルの見え方"},
        {"ｳｫｰｸｽﾙｰ", "Walk", "ｳｫｰｸｽﾙｰ設定"},
        {"ｼﾞｮｲｽﾃｨｯｸ", "Joystick", "ジョイスティックの設定、調整"},
        {"視  界", "Clipping", "クリッピング設定"},
        {"フォグ", "Fog", "フォグ効果の設定"},
        {"検索パス", "SearchPath", "ファイル検索パスの設定"},
        {"その他", "Other", "その他の環境設定"},
    };
    sora::Env_MainForm &f = open();
    f.envTab().setCurrentIndex(4);
    f.hide();
    f.Form_Load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("環境設定"));
    ASSERT_EQ(f.envTab().count(), int(expected.size()));
    for (int i = 0; i < f.envTab().count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.envTab().tabText(i), expected[std::size_t(i)][0]);
        EXPECT_EQ(f.envTab().tabBar()->tabData(i).toString(), expected[std::size_t(i)][1]);
        EXPECT_EQ(f.envTab().tabToolTip(i), expected[std::size_t(i)][2]);
    }
    EXPECT_EQ(f.envTab().currentIndex(), 0) << "each opening starts on the first page";
    EXPECT_TRUE(f.okCommand().isDefault());

    QSignalSpy selected(&f, &sora::Env_MainForm::pageSelected);
    f.show();
    QTabBar &tabs = *f.envTab().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(5).center());
    EXPECT_EQ(f.envTab().currentIndex(), 5);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().front().toInt(), 5);
}

/// Steps of the groups whose pages are elsewhere, recording what the engine
/// and the program hold when each runs.
struct StepRecorder {
    struct Entry {
        std::string step;
        int unit;
        int autoSaveInterval;
    };
    std::vector<Entry> entries;
};

TEST_F(OptionsDialog, LoadsAndAppliesThePagesInTheirFixedOrders)
{
    sora::Env_MainForm &f = open();
    StepRecorder r;
    const std::vector<std::pair<EnvGroup, std::string>> others{
        {EnvGroup::Fog, "Fog"},           {EnvGroup::Clip, "Clip"},
        {EnvGroup::Display, "Display"},   {EnvGroup::Joystick, "Joystick"},
        {EnvGroup::SearchPath, "SearchPath"}, {EnvGroup::PalPath, "PalPath"}};
    for (const auto &[group, name] : others) {
        const std::string step = name;
        f.setGroupSteps(
            group, [&r, step, this] { r.entries.push_back({"load" + step, engineUnit(), start.g_AutoSaveInterval}); },
            [&r, step, this] { r.entries.push_back({"update" + step, engineUnit(), start.g_AutoSaveInterval}); });
    }
    f.hide();
    start.g_AutoSaveInterval = 33; // the store holds 10 since the first load
    f.Form_Load();
    std::vector<std::string> loads;
    for (const auto &e : r.entries)
        loads.push_back(e.step);
    EXPECT_EQ(loads, (std::vector<std::string>{"loadFog", "loadClip", "loadDisplay", "loadJoystick",
                                                "loadSearchPath", "loadPalPath"}));
    EXPECT_EQ(r.entries[4].autoSaveInterval, 33) << "the auto-save page loads after the search paths";
    EXPECT_EQ(r.entries[5].autoSaveInterval, 10) << "and before the palette folders";

    r.entries.clear();
    f.show();
    f.gridPage().unitOption(2).click();
    f.autoSavePage().autoSaveSwitch().setChecked(false);
    f.OKCmd_Click();
    ASSERT_EQ(r.entries.size(), 6u);
    std::vector<std::string> updates;
    for (const auto &e : r.entries)
        updates.push_back(e.step);
    EXPECT_EQ(updates, (std::vector<std::string>{"updateFog", "updateClip", "updateDisplay", "updateJoystick",
                                                  "updateSearchPath", "updatePalPath"}));
    EXPECT_EQ(r.entries[1].unit, 0) << "the view range reaches the engine before its unit switches";
    EXPECT_EQ(r.entries[2].unit, 2) << "the display settings come after the unit";
    EXPECT_EQ(r.entries[4].autoSaveInterval, 10) << "the search paths before the auto-save";
    EXPECT_EQ(r.entries[5].autoSaveInterval, 0) << "the palette folders last";
}

TEST_F(OptionsDialog, OkAppliesTheGridBeforeTheUnitAndTheBaseSizeAfterIt)
{
    sora::Env_MainForm &f = open();
    grid().unitOption(2).click();
    EXPECT_EQ(grid().intervalText().text(), QStringLiteral("1000.0000")) << "shown in metres, not converted";
    EXPECT_EQ(grid().unitLenText().text(), QStringLiteral("1000.0000"));
    f.OKCmd_Click();

    EXPECT_EQ(engineUnit(), 2);
    EXPECT_FLOAT_EQ(engineLength(Qvi_GetGridInterval), 1.0f) << "1000 mm given before the switch";
    EXPECT_FLOAT_EQ(engineLength(Qvi_GetBaseSize), 1.0f) << "the base size converted, not 1000 m";
    EXPECT_EQ(storedInt("Unit"), 2);
    EXPECT_EQ(environment.g_LengthFormat, QStringLiteral("####0.0000"));
    EXPECT_FLOAT_EQ(environment.g_MinLength, 0.0001f);
    EXPECT_EQ(environment.unit, 2);
    EXPECT_EQ(unitChanges, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(program.refreshAllPanes, 1);
    EXPECT_EQ(program.modified, 1);
    EXPECT_GE(gridPrints, 1);
    EXPECT_GE(basePrints, 1);
}

struct UnitSwitchRow {
    const char *name;
    int baseSizeMode;
    int fromUnit, toUnit;
    float gridInterval, baseSize; ///< in the unit switched from
    float engineBase;             ///< what the engine answers after OK, new unit
};

void PrintTo(const UnitSwitchRow &row, std::ostream *os) { *os << row.name; }

class UnitSwitch : public OptionsDialog, public testing::WithParamInterface<UnitSwitchRow> {};

TEST_P(UnitSwitch, TheBaseSizeKeepsItsLength)
{
    const UnitSwitchRow &row = GetParam();
    Qvi_SetUnit(row.fromUnit);
    float interval = row.gridInterval, base = row.baseSize;
    Qvi_SetGridInterval(interval);
    Qvi_SetBaseSize(base);
    Qvi_SetBaseSizeMode(row.baseSizeMode);
    sora::Env_MainForm &f = open();
    grid().unitOption(row.toUnit).click();
    f.OKCmd_Click();
    EXPECT_EQ(engineUnit(), row.toUnit);
    EXPECT_NEAR(engineLength(Qvi_GetBaseSize), row.engineBase, row.engineBase * 1e-5);
    int mode = -1;
    Qvi_GetBaseSizeMode(mode);
    EXPECT_EQ(mode, row.baseSizeMode);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnitSwitch,
    testing::Values(UnitSwitchRow{"OwnSizeMillimetresToMetres", 0, 0, 2, 1000, 900, 0.9f},
                    UnitSwitchRow{"TiedToGridMillimetresToMetres", 1, 0, 2, 1000, 900, 1.0f},
                    UnitSwitchRow{"OwnSizeMetresToCentimetres", 0, 2, 1, 1, 1.5f, 150},
                    UnitSwitchRow{"TiedToGridCentimetresToInches", 1, 1, 3, 254, 10, 100}),
    [](const testing::TestParamInfo<UnitSwitchRow> &info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, CancelAndTheCloseBoxLeaveEveryValueAsItWas)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        sora::Env_MainForm &f = open();
        const int autoSaveBefore = start.g_AutoSaveInterval;
        grid().unitOption(2).click();
        type(grid().intervalText(), QStringLiteral("500"));
        leave(grid().intervalText());
        grid().axisCheck().setChecked(false);
        grid().partsLayerCheck().setChecked(true);
        QLineEdit &autoSave = f.autoSavePage().autoSaveIntervalText();
        type(autoSave, QStringLiteral("5"));
        leave(autoSave);
        ASSERT_EQ(start.g_AutoSaveInterval, 5) << "a confirmed interval is in force at once";
        f.walkPage().walkOperationCombo().setCurrentIndex(2);
        emit f.walkPage().walkOperationCombo().activated(2);
        f.otherPage().linkWithNaviCheck(1).setChecked(false);
        if (closeBox)
            f.close();
        else
            f.cancelCommand().click();

        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(start.g_AutoSaveInterval, autoSaveBefore) << "Cancel gives back the interval it loaded";
        EXPECT_EQ(engineUnit(), 0);
        EXPECT_FLOAT_EQ(engineLength(Qvi_GetGridInterval), 1000);
        EXPECT_EQ(environment.g_LengthFormat, QStringLiteral("####0.0"));
        EXPECT_FLOAT_EQ(environment.g_MinLength, 0.1f);
        EXPECT_EQ(state.g_ShowAxes, 1);
        EXPECT_EQ(environment.g_WalkOperateMode, 1);
        EXPECT_EQ(environment.g_LinkWithNavi[1], 1);
        EXPECT_TRUE(unitChanges.empty());
        EXPECT_TRUE(layerModes.empty());
        EXPECT_FALSE(storedInt("Unit"));
        EXPECT_FALSE(storedText("GridInterval"));
        EXPECT_FALSE(storedInt("WalkOperateMode"));
        EXPECT_EQ(program.modified, 0);
    }
    EXPECT_EQ(program.refreshAllPanes, 2);
}

TEST_F(OptionsDialog, TheHierarchyWindowStepsBackWhileTheDialogIsOpen)
{
    program.partsWindow = true;
    sora::Env_MainForm &f = open();
    EXPECT_EQ(treeLowered, (std::vector<bool>{true}));
    f.OKCmd_Click();
    EXPECT_EQ(treeLowered, (std::vector<bool>{true, false}));
    open();
    form->cancelCommand().click();
    EXPECT_EQ(treeLowered, (std::vector<bool>{true, false, true, false}));
}

TEST_F(OptionsDialog, OkWithoutEditsWritesOnlyTheValuesThePagesAlwaysWrite)
{
    sora::Env_MainForm &f = open();
    f.OKCmd_Click();
    for (const char *name : {"Unit", "GridInterval", "UnitDegree", "PartsLayerMode", "WalkOperateMode",
                             "WalkClickMode"})
        EXPECT_FALSE(storedInt(name) || storedText(name)) << name;
    EXPECT_EQ(storedInt("AutoSaveInterval"), 10);
    EXPECT_EQ(storedInt("AutoSaveExecTiming"), 0);
    EXPECT_EQ(storedInt("ShowWizardDeleteDialog"), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(unitChanges.empty());
}

// ---------------------------------------------------------------- the number boxes

enum class Box { Interval, Degree, AutoSave };

struct BoxRow {
    const char *name;
    Box box;
    int unit;            ///< the unit chosen on the page before typing
    const char *typed;
    const char *shown;   ///< the box's text after the check
    bool message;        ///< the range message was shown
    const char *bounds;  ///< its text, when shown
};

void PrintTo(const BoxRow &row, std::ostream *os) { *os << row.name; }

class NumberBoxes : public OptionsDialog, public testing::WithParamInterface<BoxRow> {
protected:
    QLineEdit &boxOf(Box box)
    {
        switch (box) {
        case Box::Interval: return grid().intervalText();
        case Box::Degree: return grid().degreeText();
        case Box::AutoSave: break;
        }
        return form->autoSavePage().autoSaveIntervalText();
    }
};

TEST_P(NumberBoxes, AreCheckedWhenLeft)
{
    const BoxRow &row = GetParam();
    open();
    if (row.unit != 0)
        grid().unitOption(row.unit).click();
    QLineEdit &box = boxOf(row.box);
    type(box, QString::fromUtf8(row.typed));
    leave(box);
    EXPECT_EQ(box.text(), QString::fromUtf8(row.shown));
    ASSERT_EQ(messages.shown.size(), row.message ? 1u : 0u);
    if (row.message) {
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(row.bounds));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NumberBoxes,
    testing::Values(
        BoxRow{"IntervalTaken", Box::Interval, 0, "500", "500.0", false, ""},
        BoxRow{"IntervalNotANumberKeepsTheLastOne", Box::Interval, 0, "abc", "1000.0", true,
               "入力値は 0.1～10000000000 の範囲で指定してください"},
        BoxRow{"IntervalBelowTheSmallestLength", Box::Interval, 0, "0.05", "0.1", true,
               "入力値は 0.1～10000000000 の範囲で指定してください"},
        BoxRow{"IntervalInMetresAfterTheSwitch", Box::Interval, 2, "0.00001", "0.0001", true,
               "入力値は 0.0001～10000000000 の範囲で指定してください"},
        BoxRow{"DegreeShownAsALength", Box::Degree, 0, "7.5", "7.5", false, ""},
        BoxRow{"DegreeBelowTheSmallestLength", Box::Degree, 1, "0.001", "0.01", true,
               "入力値は 0.01～10000000000 の範囲で指定してください"},
        BoxRow{"AutoSaveTaken", Box::AutoSave, 0, "5", "5", false, ""},
        BoxRow{"AutoSaveZero", Box::AutoSave, 0, "0", "1", true, "入力値は 1～60 の範囲で指定してください"},
        BoxRow{"AutoSaveAboveAnHour", Box::AutoSave, 0, "75", "60", true, "入力値は 1～60 の範囲で指定してください"},
        BoxRow{"AutoSaveNotANumber", Box::AutoSave, 0, "abc", "10", true, "入力値は 1～60 の範囲で指定してください"}),
    [](const testing::TestParamInfo<BoxRow> &info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, EnterInALengthBoxChecksItAndKeepsTheDialogOpen)
{
    sora::Env_MainForm &f = open();
    QLineEdit &box = grid().intervalText();
    type(box, QStringLiteral("abc"));
    EXPECT_FALSE(f.okCommand().isDefault()) << "typing keeps Enter for the box";
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("1000.0"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.okCommand().isDefault()) << "the check gives Enter back to OK";
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible()) << "Enter as the first key presses OK";
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(OptionsDialog, AnIntervalTiedToTheBaseSizeGivesBoth)
{
    Qvi_SetBaseSizeMode(1);
    sora::Env_MainForm &f = open();
    EXPECT_FALSE(grid().unitLenText().isEnabled());
    type(grid().intervalText(), QStringLiteral("500"));
    f.OKCmd_Click(); // the box was not left: OK checks it
    EXPECT_EQ(storedText("GridInterval"), QStringLiteral("500"));
    EXPECT_FALSE(storedText("UnitDegree"));
    EXPECT_FLOAT_EQ(engineLength(Qvi_GetGridInterval), 500);
    EXPECT_FLOAT_EQ(engineLength(Qvi_GetBaseSize), 500);
}

// ---------------------------------------------------------------- the grid page

TEST_F(OptionsDialog, TheUnitAlreadySelectedChangesNothing)
{
    Qvi_SetUnit(1);
    sora::Env_MainForm &f = open();
    EXPECT_TRUE(grid().unitOption(1).isChecked());
    EXPECT_EQ(grid().intervalText().text(), QStringLiteral("100.00"));
    grid().unitOption(1).click();
    EXPECT_FALSE(grid().unitChanged());
    f.OKCmd_Click();
    EXPECT_FALSE(storedInt("Unit"));
    EXPECT_TRUE(unitChanges.empty());
}

TEST_F(OptionsDialog, OkClearsTheAutomaticGridBitAndSetsTheMenuChecks)
{
    Qvi_SetGridMode(15);
    sora::Env_MainForm &f = open();
    EXPECT_TRUE(grid().gridModeCheck(4).isChecked());
    f.OKCmd_Click();
    EXPECT_EQ(Qvi_GetGridMode(), 11);
    EXPECT_EQ(gridChecks, 11);
}

TEST_F(OptionsDialog, TheAxesAndTheLayerModeFollowTheirBoxes)
{
    sora::Env_MainForm &f = open();
    f.OKCmd_Click();
    EXPECT_TRUE(layerModes.empty()) << "an unchanged box switches nothing";
    EXPECT_EQ(program.deselected, 0);

    open();
    grid().axisCheck().setChecked(false);
    grid().partsLayerCheck().setChecked(true);
    form->OKCmd_Click();
    EXPECT_EQ(state.g_ShowAxes, 0);
    EXPECT_EQ(layerModes, std::vector<int>{1});
    EXPECT_EQ(program.deselected, 1);

    open();
    EXPECT_TRUE(grid().partsLayerCheck().isChecked());
    EXPECT_FALSE(grid().axisCheck().isChecked());
}

// ---------------------------------------------------------------- the walk page

struct WalkRow {
    const char *name;
    qint16 operateMode;
    int clickMode;
    int entryShown;
    int entryChosen;
    qint16 operateAfter;
    int clickAfter;
};

void PrintTo(const WalkRow &row, std::ostream *os) { *os << row.name; }

class WalkPage : public OptionsDialog, public testing::WithParamInterface<WalkRow> {};

TEST_P(WalkPage, ShowsTheSwitchesAndStoresTheChoice)
{
    const WalkRow &row = GetParam();
    environment.g_WalkOperateMode = row.operateMode;
    environment.g_WalkClickMode = row.clickMode;
    sora::Env_MainForm &f = open();
    QComboBox &combo = f.walkPage().walkOperationCombo();
    EXPECT_EQ(combo.currentIndex(), row.entryShown);
    combo.setCurrentIndex(row.entryChosen);
    emit combo.activated(row.entryChosen);
    f.OKCmd_Click();
    EXPECT_EQ(environment.g_WalkOperateMode, row.operateAfter);
    EXPECT_EQ(environment.g_WalkClickMode, row.clickAfter);
    EXPECT_EQ(storedInt("WalkOperateMode"), int(row.operateAfter));
    EXPECT_EQ(storedInt("WalkClickMode"), row.clickAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkPage,
                         testing::Values(WalkRow{"DragToStandard", 0, 1, 1, 0, 1, 1},
                                         WalkRow{"StandardToDragWithWarp", 1, 0, 0, 1, 0, 1},
                                         WalkRow{"StandardToDragWithoutWarp", 1, 1, 0, 2, 0, 0},
                                         WalkRow{"DragWithoutWarpKept", 0, 0, 2, 2, 0, 0}),
                         [](const testing::TestParamInfo<WalkRow> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the auto-save page

TEST_F(OptionsDialog, AutoSaveOffShowsTenAndSwitchingItOnStoresTen)
{
    setUserInt("Environment", "AutoSaveInterval", 0);
    setUserInt("Environment", "AutoSaveExecTiming", 1);
    sora::Env_MainForm &f = open();
    sora::EnvAutoSavePage &page = f.autoSavePage();
    EXPECT_EQ(start.g_AutoSaveInterval, 0) << "the loader makes the stored interval the program's";
    EXPECT_FALSE(page.autoSaveSwitch().isChecked());
    EXPECT_EQ(page.autoSaveIntervalText().text(), QStringLiteral("10"));
    EXPECT_FALSE(page.autoSaveIntervalText().isEnabled());
    EXPECT_FALSE(page.execAutoSaveOption(1).isEnabled());
    page.autoSaveSwitch().click();
    EXPECT_TRUE(page.autoSaveIntervalText().isEnabled());
    page.execAutoSaveOption(1).click();
    autoSaveChanges = 0;
    f.OKCmd_Click();
    EXPECT_EQ(start.g_AutoSaveInterval, 10);
    EXPECT_EQ(start.g_AutoSaveTiming, 1);
    EXPECT_EQ(storedInt("AutoSaveInterval"), 10);
    EXPECT_EQ(storedInt("AutoSaveExecTiming"), 1);
    EXPECT_GE(autoSaveChanges, 1) << "the main timer hears of it";

    open();
    EXPECT_TRUE(form->autoSavePage().execAutoSaveOption(1).isChecked());
    form->autoSavePage().autoSaveSwitch().click();
    form->OKCmd_Click();
    EXPECT_EQ(storedInt("AutoSaveInterval"), 0);
    EXPECT_EQ(storedInt("AutoSaveExecTiming"), 1);
    EXPECT_EQ(start.g_AutoSaveInterval, 0);
}

// ---------------------------------------------------------------- the other page

TEST_F(OptionsDialog, TheOtherPageWritesItsDefaultsAndSetsTheNavigationLinksOnOk)
{
    sora::Env_MainForm &f = open();
    EXPECT_EQ(storedInt("ShowWizardDeleteDialog"), 1) << "written by the loader when missing";
    EXPECT_EQ(storedInt("AutoDownload"), 0);
    EXPECT_EQ(storedInt("PelnorCompatible"), 0);
    sora::EnvOtherPage &page = f.otherPage();
    EXPECT_TRUE(page.wizardDialogCheck().isChecked());
    EXPECT_FALSE(page.inetDialogCheck().isChecked());
    EXPECT_TRUE(page.showTwoPointDialogCheck().isChecked());
    EXPECT_TRUE(page.linkWithNaviCheck(1).isChecked());

    page.linkWithNaviCheck(1).setChecked(false);
    page.inetDialogCheck().setChecked(true);
    page.showTwoPointDialogCheck().setChecked(false);
    f.OKCmd_Click();
    EXPECT_EQ(environment.g_LinkWithNavi[0], 1);
    EXPECT_EQ(environment.g_LinkWithNavi[1], 0);
    EXPECT_FALSE(storedInt("LinkWithNavi2")) << "stored when the program ends";
    EXPECT_EQ(storedInt("AutoDownload"), 1);
    EXPECT_FALSE(twoViewGuide);
}

} // namespace
