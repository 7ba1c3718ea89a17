// The options dialog 環境設定 over the real engine and settings store: its ten
// tabs, the fixed load and apply orders, Cancel and the close box leaving
// every value as it was, the range checks of its number boxes, the unit
// switch with the base size, and every page: grid, walk, auto-save, other,
// shading, view range, fog, the game controller's calibration on a virtual
// pad, search paths and palette folders.

#include "recording_presenter.h"
#include "recording_program_requests.h"
#include "settings_fixture.h"

#include "core/basics/display_units.h"
#include "core/settings/joystick_settings.h"
#include "core/settings/search_paths.h"
#include "core/start/environment_values.h"
#include "core/start/start_environment.h"
#include "core/start/working_state.h"
#include "engine/platform/virtual_pad.h"
#include "options/env_auto_save_page.h"
#include "options/env_clip_page.h"
#include "options/env_display_page.h"
#include "options/env_fog_page.h"
#include "options/env_folder_list.h"
#include "options/env_grid_page.h"
#include "options/env_joystick_page.h"
#include "options/env_main_form.h"
#include "options/env_other_page.h"
#include "options/env_palette_path_page.h"
#include "options/env_search_path_page.h"
#include "options/env_walk_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using sora::EnvGroup;

// Works the options dialog through its real pages and reads the outcome from three places: the
// engine, the settings store and the program's own values. SetUp puts the engine, which outlives a
// single test, into a known state; open then builds the dialog, loads it and shows it without
// blocking, so a test can click, type and press OK or Cancel. The dialog's callbacks record into
// the fixture's fields. A second open in the same test loads the same dialog again and so shows
// what the last OK left. The parameterised suites send their rows along this same path.
class OptionsDialog : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The unit comes first because the engine takes lengths in the unit in force. Unit 0 is
        // millimetres, so the interval and base size of 1000 below mean one metre, and tests that
        // switch to metres expect 1.0.
        Qvi_SetUnit(0);
        float interval = 1000, base = 1000, degree = 15;
        Qvi_SetGridInterval(interval);
        Qvi_SetBaseSize(base);
        Qvi_SetBaseSizeMode(0);
        Qvi_SetUnitDegree(degree);
        Qvi_SetGridMode(11);
        start.g_AutoSaveInterval = 10;
        // The engine is one for the whole run: its fog, view range, detail and folders start afresh.
        Qvi_SetFogMode(0);
        Qvi_SetFogDensity(0.5f);
        float nearClip = 10, farClip = 100000;
        Qvi_SetFixedNearClip(nearClip);
        Qvi_SetFixedFarClip(farClip);
        Qvi_SetClippingMode(0);
        Qvi_SetLevelOfDetail(0);
        Qvi_SetForceModulation(0);
        Qvi_ClearSearchPath(1);
        Qvi_ResetJoyCalibrate();
    }

    void TearDown() override
    {
        // The dialog goes while the engine, the store and the services it was built over are still
        // up; the fixture's own destructor would run only after the base class has torn its part
        // down.
        form.reset();
        SettingsTest::TearDown();
    }

    /// The dialog made and loaded, as the menu command opens it (shown, not modal).
    sora::Env_MainForm &open()
    {
        // Made on the first call and kept: later calls in the same test run Form_Load on the same
        // dialog. References to its pages stay good across openings, and each load shows what the
        // engine, the store and the program's values hold by then.
        if (!form) {
            sora::EnvDialogServices s(program, messages, environment, start, state);
            s.lowerPartsWindow = [this](bool lowered) { treeLowered.push_back(lowered); };
            s.showGridModeChecks = [this](int mode) { gridChecks = mode; };
            s.displayUnitChanged = [this](int from, int to) { unitChanges.emplace_back(from, to); };
            s.SetPartsLayerMode = [this](int mode) {
                layerModes.push_back(mode);
                state.g_PartsLayerMode = mode;
            };
            s.autoSaveChanged = [this] { ++autoSaveChanges; };
            s.Viw_GetShowTwoViewDialog = [this] { return twoViewGuide; };
            s.Viw_SetShowTwoViewDialog = [this](bool show) { twoViewGuide = show; };
            // Answers for both folder choosers from one queue, so answers must be queued in the
            // order the pages ask. 0 means cancelled and leaves `folder` untouched; 1 means the
            // front answer was taken and used up.
            const auto choose = [this](QString &folder) {
                if (chosenFolders.empty())
                    return 0;
                folder = chosenFolders.front();
                chosenFolders.pop_front();
                return 1;
            };
            s.GetDir = choose;
            s.GetSaveDir = choose;
            s.Mai_UpdateTab = [this] { ++tabRebuilds; };
            // The dialog gets the addresses of the fixture's fields, not copies. A calibration
            // thus shows in `joystickSwitches` while the dialog is still open, and its undoing can
            // be checked there too.
            s.joystickState = &joystickState;
            s.joystickSwitches = &joystickSwitches;
            s.joystickHatSwitch = &joystickHatSwitch;
            s.productTitle = QStringLiteral("ソラベルタ2004");
            form = std::make_unique<sora::Env_MainForm>(std::move(s));
        }
        form->Form_Load();
        form->show();
        return *form;
    }

    sora::EnvGridPage &grid() { return form->gridPage(); }

    static void type(QLineEdit &box, const QString &text)
    {
        // Select-all makes the first key replace the old text. Real key events are used rather
        // than setText, because a line edit reports only user input as edited, and the dialog
        // reacts to typing. The box keeps the focus, so its check has not run until leave or
        // Enter.
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    /// The box loses the focus.
    static void leave(QLineEdit &box)
    {
        // The event is sent directly, so the box finishes its editing whichever window the
        // platform has made active. The focus itself does not move, so the same box can go on
        // receiving keys.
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
    // An empty optional means the name is absent from the Environment key. A stored 0 still counts
    // as present, so EXPECT_FALSE(storedInt(...)) proves that nothing was written, not that the
    // value is zero.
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
    int autoSaveChanges = 0;
    std::vector<std::pair<int, int>> unitChanges;
    std::vector<int> layerModes;
    bool twoViewGuide = true;
    std::deque<QString> chosenFolders; ///< the folder chooser's answers; none left: cancelled
    int tabRebuilds = 0;
    int joystickState = 0;
    // Entries 2 to 5 are the up, down, left and right switches. All six differ and none is -1, so
    // a calibration that clears the table cannot leave it looking as it was.
    std::array<int, 6> joystickSwitches{1, 2, 15, 7, 3, 11};
    int joystickHatSwitch = 0;
};

// ---------------------------------------------------------------- the frame

TEST_F(OptionsDialog, ShowsItsTenTabsWithTheFirstPageInFront)
{
    // A row is the tab's caption, the key kept as its tab data and its tooltip. Rows are compared
    // by position, so moving, adding or dropping a page needs the same change here.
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
    // Leaves the fifth tab in front before hiding and loading again; without that the later check
    // for index 0 would hold even if the load did not touch the tab.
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
    // The dialog opens wide enough for every tab: none lies past the strip's
    // end, behind scroll arrows, and none is cut short.
    const QTabBar &strip = *f.envTab().tabBar();
    for (int i = 0; i < strip.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(strip.rect().contains(strip.tabRect(i))) << "the tab shows whole";
        EXPECT_GE(strip.tabRect(i).width(), strip.fontMetrics().horizontalAdvance(strip.tabText(i)));
    }
    EXPECT_LE(strip.mapTo(&f, strip.tabRect(strip.count() - 1).topRight()).x(), f.width());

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
    // The grid and auto-save pages keep their own steps, so nothing logs them. Their place in the
    // order is read from the snapshot instead: the first entry with a changed `unit` or
    // `autoSaveInterval` shows that the page in question ran between it and the entry before.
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
    // Index 4 is the search-path step and index 5 the palette step. The value 33 still stands at
    // the first and the stored 10 has replaced it at the second, so the auto-save loader ran
    // between them.
    EXPECT_EQ(r.entries[4].autoSaveInterval, 33) << "the auto-save page loads after the search paths";
    EXPECT_EQ(r.entries[5].autoSaveInterval, 10) << "and before the palette folders";

    r.entries.clear();
    f.show();
    // Two edits that leave a trace in the snapshots: the unit goes from 0 to 2 when the grid page
    // is applied, and the switched-off auto-save makes the interval 0. The unit must turn between
    // the Clip and Display entries, the interval between SearchPath and PalPath.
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

// The order inside OK decides the numbers. The interval 1000 is given while the engine still
// counts in millimetres, and the switch to metres then makes it 1.0; given after the switch it
// would be 1000 metres. The base size comes after the switch and has to be converted first: 1000
// mm becomes 1.0 as well.
TEST_F(OptionsDialog, OkAppliesTheGridBeforeTheUnitAndTheBaseSizeAfterIt)
{
    sora::Env_MainForm &f = open();
    grid().unitOption(2).click();
    EXPECT_EQ(grid().intervalText().text(), QStringLiteral("1000.0000")) << "shown in metres, not converted";
    EXPECT_EQ(grid().unitLenText().text(), QStringLiteral("1000.0000"));
    for (int label = 2; label <= 4; ++label)
        EXPECT_EQ(f.clipPage().unitLabel(label).text(), QStringLiteral("m")) << "the view-area page follows";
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
    EXPECT_GE(program.gridIntervalPrints, 1);
    EXPECT_GE(program.baseSizePrints, 1);
}

// `engineBase` depends on the mode. In mode 0 the base size is converted by itself: 900 mm gives
// 0.9 m and 1.5 m gives 150 cm. In mode 1 it follows the grid interval and its own number is
// ignored: 1000 mm gives 1.0 m in spite of the 900, and 254 cm gives 254 / 2.54 = 100 inches in
// spite of the 10.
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
    // Unit first, as in SetUp: the interval and base size of the row are numbers in the unit
    // switched from. All of it precedes open, whose load reads the engine.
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
    // Both ways out run in one test on the same dialog. The second pass begins from what the first
    // left, so a value that Cancel failed to restore would also show there.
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
        // setCurrentIndex does not emit `activated`, which a combo box sends on a user's choice,
        // so the test sends it to make the change look like one the user made.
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

// `treeLowered` grows by a pair per opening, true as the dialog opens and false as it closes. OK
// and Cancel must both give the false, or the hierarchy window would stay lowered.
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
    // None of these nine names may appear, which shows that their pages store just what was
    // changed. The Environment values checked further down are in the store even though nothing
    // was edited.
    for (const char *name : {"Unit", "GridInterval", "UnitDegree", "PartsLayerMode", "WalkOperateMode",
                             "WalkClickMode", "Shading", "ForceModulation", "LODLevel"})
        EXPECT_FALSE(storedInt(name) || storedText(name)) << name;
    EXPECT_FALSE(sora::RegistryKey(QStringLiteral("Directories")).has(QStringLiteral("SearchPathNum")));
    EXPECT_FALSE(sora::RegistryKey(QStringLiteral("Joystick")).has(QStringLiteral("Calibrate")));
    EXPECT_EQ(tabRebuilds, 0);
    // A ticked view-area box is stored as -1 and an unticked one as 0, unlike the wizard switch
    // below, which is stored as 1.
    EXPECT_EQ(storedInt("DisplayViewArea"), -1);
    EXPECT_EQ(storedInt("AutoSaveInterval"), 10);
    EXPECT_EQ(storedInt("AutoSaveExecTiming"), 0);
    EXPECT_EQ(storedInt("ShowWizardDeleteDialog"), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(unitChanges.empty());
}

// ---------------------------------------------------------------- the number boxes

enum class Box { Interval, Degree, AutoSave };

// `unit` matters because it sets the lower bound of the length boxes: 0.1 in millimetres, 0.01 in
// centimetres and 0.0001 in metres. `bounds` is compared only when `message` is set, so rows
// without a message leave it empty.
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

// Typing alone checks nothing; leaving the box does. The unit is clicked first so that the bound
// and the number of decimals are already those of the new unit when the value is judged.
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

// A number out of range goes to the nearer bound: 0.05 becomes 0.1, 0 becomes 1 and 75 becomes 60.
// Text that is no number brings back the last good value, 1000.0 or 10, with the same message. The
// degree box is held to the least length of the unit too, so 0.001 becomes 0.01 under centimetres.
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

// Enter has two meanings here. Once something is typed, OK stops being the default button and
// Enter runs the box's check, which turns `abc` back into 1000.0 and makes OK the default again.
// The next Enter, with nothing typed before it, closes the dialog.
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

// `box` is a function because the rows are built before any dialog exists; the test calls it once
// the dialog is open. A plain function pointer suffices, as the lambdas capture nothing.
struct EnterRow {
    const char *name;
    QLineEdit &(*box)(sora::Env_MainForm &);
    const char *typed;
    const char *clamped;
};

class LengthBoxEnter : public OptionsDialog, public testing::WithParamInterface<EnterRow> {};

// Guards against a check that runs twice. Showing the message sends the box a focus-out while the
// Enter check is still under way, and this second end of editing must not raise the message again.
// The hook is set before typing, so it is there when the message comes.
TEST_P(LengthBoxEnter, BadValueWithEnterShowsTheRangeMessageOnce)
{
    const EnterRow &row = GetParam();
    sora::Env_MainForm &f = open();
    QLineEdit &box = row.box(f);
    ASSERT_TRUE(box.isEnabled());
    // The message box takes the focus from the box, which finishes its editing again.
    messages.onShow = [&box] { leave(box); };
    type(box, QString::fromUtf8(row.typed));
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("入力値範囲オーバー"));
    EXPECT_EQ(box.text(), QString::fromUtf8(row.clamped));
    EXPECT_TRUE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LengthBoxEnter,
    testing::Values(EnterRow{"Interval", [](sora::Env_MainForm &f) -> QLineEdit & { return f.gridPage().intervalText(); },
                             "0.05", "0.1"},
                    EnterRow{"Degree", [](sora::Env_MainForm &f) -> QLineEdit & { return f.gridPage().degreeText(); },
                             "2e10", "10000000000.0"}),
    [](const testing::TestParamInfo<EnterRow> &info) { return std::string(info.param.name); });

// With mode 1 the base size follows the interval and its box is disabled, so typing 500 must give
// the engine 500 for both. The mode has to be set before open, which reads it. The degree was not
// touched and stays out of the store.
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

// The grid interval typed is a length of the unit in force; it is stored in
// millimetres, so the next start reads it whatever unit it then has.
TEST_F(OptionsDialog, AGridIntervalIsStoredInMillimetres)
{
    // `typed` is read in `unit`, even when another unit was clicked before typing, and `stored` is
    // that length in millimetres. 50 cm gives 500 and 10 inches give 254. In {0, 2} the typed 2000
    // is still 2000 mm, although metres are chosen; in {2, 1} the typed 1.5 is 1.5 m and gives
    // 1500.
    struct Row {
        int unit, switchTo;
        const char *typed, *stored;
    };
    for (const Row &row : {Row{1, 1, "50", "500"}, Row{2, 2, "0.5", "500"}, Row{3, 3, "10", "254"},
                           Row{0, 2, "2000", "2000"}, Row{2, 1, "1.5", "1500"}}) {
        SCOPED_TRACE(testing::Message() << row.unit << " " << row.typed);
        Qvi_SetUnit(row.unit);
        sora::Env_MainForm &f = open();
        if (row.switchTo != row.unit)
            grid().unitOption(row.switchTo).click();
        type(grid().intervalText(), QString::fromLatin1(row.typed));
        f.OKCmd_Click();
        EXPECT_EQ(storedText("GridInterval"), QString::fromLatin1(row.stored));
        EXPECT_NEAR(sora::FromDisplayUnit(engineLength(Qvi_GetGridInterval), row.switchTo),
                    QString::fromLatin1(row.stored).toFloat(), 1e-3);
    }
}


// Clicking a radio button that is already chosen still sends its click, so the page must not take
// the click itself for a switch. The interval shows 100.00 because 1000 mm are 100 cm, written
// with two decimals.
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
    // 15 has the bit 4 on top of the 11 from SetUp. The page shows it on load, but OK drops it, 15
    // - 4 = 11, and hands the same number to the menu checks.
    Qvi_SetGridMode(15);
    sora::Env_MainForm &f = open();
    EXPECT_TRUE(grid().gridModeCheck(4).isChecked());
    f.OKCmd_Click();
    EXPECT_EQ(Qvi_GetGridMode(), 11);
    EXPECT_EQ(gridChecks, 11);
}

TEST_F(OptionsDialog, TheAxesAndTheLayerModeFollowTheirBoxes)
{
    // Three openings of one dialog: the first OK proves that an unchanged layer box neither
    // switches the mode nor deselects; the second makes one switch and one deselection; the third
    // load must show what the second OK left in `state`.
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
    // The combo box folds two switches into one entry. Operate mode 1 shows entry 0 whatever the
    // click mode; with operate mode 0, click mode 1 shows entry 1 and click mode 0 shows entry 2.
    // Choosing goes the other way: entry 2 from {1, 1} gives {0, 0}.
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
    // A stored interval of 0 means auto-save is off. The page then offers 10 in a disabled box,
    // and switching it on without typing takes that 10. The timing is kept apart from the interval
    // and stays 1 when auto-save is switched off again at the end.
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
    // These three are read before OK: the load writes a default for each of them that is missing,
    // so opening the dialog already changes the store.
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
    // The array counts from 0 and the store's names from 1, so the link just unticked is index 1
    // here and LinkWithNavi2 there. OK changes the first and leaves the second alone.
    EXPECT_EQ(environment.g_LinkWithNavi[0], 1);
    EXPECT_EQ(environment.g_LinkWithNavi[1], 0);
    EXPECT_FALSE(storedInt("LinkWithNavi2")) << "stored when the program ends";
    EXPECT_EQ(storedInt("AutoDownload"), 1);
    EXPECT_FALSE(twoViewGuide);
}

// ---------------------------------------------------------------- the shading page

struct ShadingRow {
    // In these rows the flags add up like this: drag entry 4 adds 1 and entry 1 adds 2 to the 4
    // that goes with both other boxes at entry 0, giving 5 and 6; entries 1 and 1 give 8 in its
    // place. The detail level is stored for the wire-frame rows alone, where entry 4 sets it to 2
    // and an untouched page stores the loaded 1.
    const char *name;
    int loadedFlags, engineLevel;  ///< before the opening
    int drag, syncro, walk;        ///< the entries chosen; -1 leaves the page as loaded
    int flags;                     ///< g_DragDrawFlags after OK
    std::optional<int> shading;    ///< "Shading" written
    std::optional<int> lodLevel;   ///< "LODLevel" written
    int engineLevelAfter;
};

void PrintTo(const ShadingRow &row, std::ostream *os) { *os << row.name; }

class ShadingPage : public OptionsDialog, public testing::WithParamInterface<ShadingRow> {};

TEST_P(ShadingPage, SetsTheFlagsAndStoresWhatChanged)
{
    const ShadingRow &row = GetParam();
    environment.g_DragDrawFlags = qint16(row.loadedFlags);
    Qvi_SetLevelOfDetail(row.engineLevel);
    sora::Env_MainForm &f = open();
    sora::EnvDisplayPage &page = f.displayPage();
    for (const auto &[combo, entry] : {std::pair{&page.dragPerseModeCombo(), row.drag},
                                       {&page.syncroDrawModeCombo(), row.syncro},
                                       {&page.walkPersModeCombo(), row.walk}}) {
        // -1 skips both calls, so the box counts as not chosen from. In that row the flags are not
        // stored, but the level is.
        if (entry < 0)
            continue;
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    f.OKCmd_Click();
    EXPECT_EQ(environment.g_DragDrawFlags, row.flags);
    EXPECT_EQ(storedInt("Shading"), row.shading);
    EXPECT_EQ(storedInt("LODLevel"), row.lodLevel);
    EXPECT_EQ(Qvi_GetLevelOfDetail(), row.engineLevelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShadingPage,
    testing::Values(ShadingRow{"PartsLeftOutWireFrame", 4, 0, 4, 0, 0, 5, 5, 2, 2},
                    ShadingRow{"ShadingOnly", 4, 1, 1, 0, 0, 6, 6, std::nullopt, 1},
                    ShadingRow{"UntouchedWireFrameStillStoresItsLevel", 5, 1, -1, -1, -1, 5, std::nullopt, 1, 1},
                    ShadingRow{"AfterTheDragAndDuringTheWalk", 4, 0, 0, 1, 1, 8, 8, std::nullopt, 0}),
    [](const testing::TestParamInfo<ShadingRow> &info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, TheShadingPageShowsTheStoredFlagsAndHidesTheShadingBoxForOpenGl)
{
    // 9 is 8 + 1, and the 1 alone does not name an entry: with the wire-frame bit set, the detail
    // level says how much of the shape is left out, so level 1 is needed for the text expected.
    environment.g_DragDrawFlags = 9;
    Qvi_SetLevelOfDetail(1);
    environment.g_GraphicLibrary = 1;
    sora::Env_MainForm &f = open();
    sora::EnvDisplayPage &page = f.displayPage();
    EXPECT_EQ(page.dragPerseModeCombo().currentText(), QStringLiteral("ワイヤフレーム（形状を一部省略）"));
    EXPECT_EQ(page.syncroDrawModeCombo().currentText(), QStringLiteral("ドラッグ移動終了後に他の図面に反映"));
    EXPECT_EQ(page.walkPersModeCombo().currentText(), QStringLiteral("ウォークスルー時にも上の設定を用いる"));
    EXPECT_TRUE(page.modulationCheck().isHidden());

    // click works on a hidden button as well, so the box can be ticked under OpenGL and its value
    // checked. The second opening, with the library at 0, shows the same box with its tick.
    page.modulationCheck().click();
    f.OKCmd_Click();
    EXPECT_EQ(storedInt("ForceModulation"), 1);
    EXPECT_EQ(Qvi_GetForceModulation(), 1);
    environment.g_GraphicLibrary = 0;
    open();
    EXPECT_FALSE(page.modulationCheck().isHidden());
    EXPECT_TRUE(page.modulationCheck().isChecked());
}

// ---------------------------------------------------------------- the view-area page

enum class Clip { Near, Far };

struct ViewRangeRow {
    const char *name;
    Clip first;
    const char *firstText;
    Clip second;
    const char *secondText;
    const char *typingMessage; ///< the range message while typing, "" for none
    bool accepted;             ///< OK closes the dialog
    float nearAfter, farAfter; ///< the engine's fixed range after OK
};

void PrintTo(const ViewRangeRow &row, std::ostream *os) { *os << row.name; }

class ViewRange : public OptionsDialog, public testing::WithParamInterface<ViewRangeRow> {
protected:
    QLineEdit &boxOf(Clip clip)
    {
        return clip == Clip::Near ? form->clipPage().nearText() : form->clipPage().farText();
    }
};

TEST_P(ViewRange, OkTakesOnlyANearLimitBelowTheFarOne)
{
    const ViewRangeRow &row = GetParam();
    sora::Env_MainForm &f = open();
    // The fixed range is chosen first because the near and far boxes are disabled while the range
    // is automatic, and a disabled box takes no keys.
    f.clipPage().fixOption(0).click();
    for (const auto &[clip, text] : {std::pair{row.first, row.firstText}, {row.second, row.secondText}}) {
        type(boxOf(clip), QString::fromUtf8(text));
        leave(boxOf(clip));
    }
    if (*row.typingMessage) {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.front().text, QString::fromUtf8(row.typingMessage));
    } else {
        EXPECT_TRUE(messages.shown.empty());
    }
    const std::size_t before = messages.shown.size();
    f.OKCmd_Click();
    EXPECT_EQ(f.isVisible(), !row.accepted);
    if (!row.accepted) {
        ASSERT_EQ(messages.shown.size(), before + 1);
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("入力値範囲オーバー"));
        EXPECT_EQ(Qvi_GetClippingMode(), 0) << "nothing applied";
        f.cancelCommand().click();
        return;
    }
    EXPECT_EQ(Qvi_GetClippingMode(), 1);
    float nearClip = 0, farClip = 0;
    // The first argument picks the range: 1 asks for the fixed limits that the boxes set, 0 for
    // the automatic ones.
    Qvi_GetNearClip(1, nearClip);
    Qvi_GetFarClip(1, farClip);
    EXPECT_FLOAT_EQ(nearClip, row.nearAfter);
    EXPECT_FLOAT_EQ(farClip, row.farAfter);
}

// The far box is bounded below by the near value: 200 after 500 is raised to 500 with a message,
// and OK then refuses because the two are equal. The near box is not checked against the far one
// while typing, so 5000 over 2000 passes in silence and is caught by OK. 0.01 is raised to the
// least length 0.1, which is below 2000 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, ViewRange,
    testing::Values(
        ViewRangeRow{"NearThenFar", Clip::Near, "500", Clip::Far, "20000", "", true, 500, 20000},
        ViewRangeRow{"FarBelowNearIsRaisedToIt", Clip::Near, "500", Clip::Far, "200",
                     "入力値は 500～10000000000 の範囲で指定してください", false, 0, 0},
        ViewRangeRow{"NearRaisedAboveTheFarAfterIt", Clip::Far, "2000", Clip::Near, "5000", "", false, 0, 0},
        ViewRangeRow{"NearLoweredAfterTheFar", Clip::Far, "2000", Clip::Near, "50", "", true, 50, 2000},
        ViewRangeRow{"NearBelowTheLeastLength", Clip::Far, "2000", Clip::Near, "0.01",
                     "入力値は 0.1～10000000000 の範囲で指定してください", true, 0.1f, 2000}),
    [](const testing::TestParamInfo<ViewRangeRow> &info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, TheAutomaticRangeShowsTheEnginesRangeAndKeepsItsLowerLimit)
{
    sora::Env_MainForm &f = open();
    sora::EnvClipPage &page = f.clipPage();
    EXPECT_TRUE(page.fixOption(1).isChecked());
    EXPECT_FALSE(page.nearText().isEnabled());
    EXPECT_FALSE(page.farText().isEnabled());
    EXPECT_TRUE(page.lowerText().isEnabled());
    EXPECT_EQ(page.lowerText().text(), QStringLiteral("10.0")) << "the engine's fixed near limit";
    EXPECT_EQ(page.unitLabel(2).text(), QStringLiteral("mm"));
    float autoNear = 0, autoFar = 0;
    Qvi_GetNearClip(0, autoNear);
    Qvi_GetFarClip(0, autoFar);
    EXPECT_FLOAT_EQ(page.nearText().text().toFloat(), autoNear);
    EXPECT_FLOAT_EQ(page.farText().text().toFloat(), autoFar);

    // The lower limit of the automatic range and the near limit of the fixed range are one value
    // in the engine: it opened as the 10 from SetUp, and the 25 typed here is read back as the
    // fixed near limit while the mode stays automatic.
    type(page.lowerText(), QStringLiteral("25"));
    leave(page.lowerText());
    page.viewAreaCheck().setChecked(false);
    f.OKCmd_Click();
    EXPECT_EQ(Qvi_GetClippingMode(), 0);
    float lower = 0;
    Qvi_GetNearClip(1, lower);
    EXPECT_FLOAT_EQ(lower, 25);
    EXPECT_EQ(environment.g_DisplayViewArea, 0);
    EXPECT_EQ(storedInt("DisplayViewArea"), 0);

    // The fixed range with the numbers shown, kept for the next opening.
    open();
    page.fixOption(0).click();
    EXPECT_TRUE(page.nearText().isEnabled());
    EXPECT_FALSE(page.lowerText().isEnabled());
    type(page.nearText(), QStringLiteral("300"));
    type(page.farText(), QStringLiteral("9000"));
    page.viewAreaCheck().setChecked(true);
    f.OKCmd_Click();
    ASSERT_FALSE(f.isVisible());
    EXPECT_EQ(Qvi_GetClippingMode(), 1);
    EXPECT_EQ(storedInt("DisplayViewArea"), -1);
    open();
    EXPECT_TRUE(page.fixOption(0).isChecked());
    EXPECT_EQ(page.nearText().text(), QStringLiteral("300.0"));
    EXPECT_EQ(page.farText().text(), QStringLiteral("9000.0"));
}

// ---------------------------------------------------------------- the fog page

struct FogRow {
    int mode;
    bool densityEnabled;
};

class FogPatterns : public OptionsDialog, public testing::WithParamInterface<FogRow> {};

TEST_P(FogPatterns, ChoosingAPatternShowsItsPictureAndOkGivesItWithTheDensity)
{
    const FogRow &row = GetParam();
    // Starts from another pattern, 1 for the row of 0 and 0 for the rest, so that the click is a
    // real change and a dialog that applied nothing would fail.
    Qvi_SetFogMode(row.mode == 0 ? 1 : 0);
    sora::Env_MainForm &f = open();
    sora::EnvFogPage &page = f.fogPage();
    page.fogOption(row.mode).click();
    EXPECT_EQ(page.pictureInFront(), row.mode);
    EXPECT_EQ(page.fogDensityText().isEnabled(), row.densityEnabled);
    EXPECT_EQ(page.fogSlider().isEnabled(), row.densityEnabled);
    page.fogDensityText().setText(QStringLiteral("0.25")); // typed and never left: Enter presses OK
    f.OKCmd_Click();
    EXPECT_EQ(Qvi_GetFogMode(), row.mode);
    float density = 0;
    Qvi_GetFogDensity(density);
    EXPECT_FLOAT_EQ(density, 0.25f) << "OK passes the box's density also for patterns without one";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FogPatterns,
                         testing::Values(FogRow{0, false}, FogRow{1, false}, FogRow{2, true}, FogRow{3, true}),
                         [](const testing::TestParamInfo<FogRow> &info) {
                             return "Pattern" + std::to_string(info.param.mode);
                         });

TEST_F(OptionsDialog, TheFogSliderAndTheDensityBoxFollowEachOther)
{
    Qvi_SetFogMode(2);
    Qvi_SetFogDensity(0.36f);
    Qvi_SetFogExpParam(1, 0.5f);
    sora::Env_MainForm &f = open();
    sora::EnvFogPage &page = f.fogPage();
    float scale = 0, floor = 0;
    Qvi_GetFogExpParam(scale, floor);
    EXPECT_FLOAT_EQ(scale, 3.5f) << "every opening gives the exponential parameters";
    EXPECT_FLOAT_EQ(floor, 0.05f);
    EXPECT_EQ(page.fogDensityText().text(), QStringLiteral("0.36"));
    // The slider counts in hundredths: 0.36 is 36, one step right is 37 and fills the box with
    // 0.37, and 1.5 is cut to 1.00 and moves it to 100.
    EXPECT_EQ(page.fogSlider().value(), 36);

    page.fogSlider().setFocus();
    QTest::keyClick(&page.fogSlider(), Qt::Key_Right);
    EXPECT_EQ(page.fogDensityText().text(), QStringLiteral("0.37"));

    type(page.fogDensityText(), QStringLiteral("1.5"));
    leave(page.fogDensityText());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("入力値は 0～1 の範囲で指定してください"));
    EXPECT_EQ(page.fogDensityText().text(), QStringLiteral("1.00"));
    EXPECT_EQ(page.fogSlider().value(), 100);

    // The fog tab brings the selected pattern's picture to the front.
    page.fogOption(3).click();
    f.envTab().setCurrentIndex(sora::EnvFogPageIndex);
    emit f.pageSelected(sora::EnvFogPageIndex);
    EXPECT_EQ(page.pictureInFront(), 3);
    f.cancelCommand().click();
    EXPECT_EQ(Qvi_GetFogMode(), 2) << "Cancel leaves the fog as it was";
}

// ---------------------------------------------------------------- the joystick page

using Calibration = sora::JoystickCalibrationValues;

class JoystickPage : public OptionsDialog {
protected:
    void SetUp() override
    {
        OptionsDialog::SetUp();
        // A real pad could take part in the polling and spoil the numbers, so the test stops here
        // if the engine finds one before the virtual pad is made.
        ASSERT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
        joystickState = sora::JoystickUncalibrated;
    }
    void TearDown() override
    {
        // The dialog, with its polling timer, goes before the pad it reads. The engine's
        // calibration is reset last because it outlives the test and would reach the next one.
        OptionsDialog::TearDown();
        pad.reset();
        Qvi_ResetJoyCalibrate();
    }
    sora::EnvJoystickPage &page() { return form->joystickPage(); }
    /// The pad at (x, y) with the trigger pulled by `trigger`, then one poll.
    void poll(int x, int y, double trigger = 0)
    {
        // Axes and trigger are set before the one direct call of the timer's handler, so a poll
        // sees one finished position and the test need not wait for the timer. With no third
        // argument the trigger is put back to 0.
        pad->axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger);
        page().JoyTimer_Timer();
    }
    void pollButton(SDL_GameControllerButton button)
    {
        // Two polls, one with the button down and one after its release, so the page sees a whole
        // press and the button is up for the next one.
        pad->button(button, true);
        page().JoyTimer_Timer();
        pad->button(button, false);
        page().JoyTimer_Timer();
    }
    void click() { page().calibrateButton().click(); }
    /// The joystick tab brought to the front, as a click on it does.
    void showPage()
    {
        form->envTab().setCurrentIndex(sora::EnvJoystickPageIndex);
        emit form->pageSelected(sora::EnvJoystickPageIndex);
    }
    /// Clicks through steps 1..4: the centre at (1000, -600), the stick round
    /// -20000..24000, no throttle, the centre again at (1400, -200).
    void measure()
    {
        click(); // step 0 -> 1
        poll(1000, -600);
        click(); // 1 -> 2
        for (const auto &[x, y] : {std::pair{-20000, 0}, {24000, 0}, {0, -22000}, {0, 21000}})
            poll(x, y);
        click(); // 2 -> 3
        poll(0, 0);
        click(); // 3 -> 4
        poll(1400, -200);
        click(); // 4 -> 5
    }

    std::unique_ptr<VirtualPad> pad;
};

TEST_F(JoystickPage, ACompletedCalibrationIsAppliedClickByClickAndStoredByOk)
{
    sora::Env_MainForm &f = open();
    showPage();
    EXPECT_TRUE(page().joyTimer().isActive());
    EXPECT_EQ(page().captionLabel().text(), sora::EnvJoystickCalibration::idleText());
    ASSERT_TRUE(page().calibrateButton().isEnabled());

    measure();
    EXPECT_EQ(page().calibrateButton().text(), QStringLiteral("次>>"));
    EXPECT_EQ(joystickSwitches, (std::array<int, 6>{-1, -1, -1, -1, -1, -1})) << "the start clears the table";
    // The centre is the mean of the two rests: (1000 + 1400) / 2 = 1200 and (-600 - 200) / 2 =
    // -400. Each axis drifted by 400 between them, and half of that, 200, times 1.2 gives the
    // threshold of 240.
    const Calibration measured = Calibration::fromEngine();
    EXPECT_EQ(measured.min[0], -20000);
    EXPECT_EQ(measured.max[0], 24000);
    EXPECT_EQ(measured.min[1], -22000);
    EXPECT_EQ(measured.max[1], 21000);
    EXPECT_EQ(measured.origin[0], 1200);
    EXPECT_EQ(measured.origin[1], -400);
    EXPECT_EQ(measured.threshold[0], 240) << "half the drift, 1.2 times";
    EXPECT_EQ(measured.threshold[1], 240);
    EXPECT_EQ(measured.throttle, 0) << "a trigger that did not move is no throttle";

    pollButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(sora::EnvJoystickPage::lit(page().dirPicture(0))) << "the lamp of the switch being set";
    // A click settles one direction and goes on to the next: up, down, left, right. The second
    // press of the up button comes while down is being set and is refused as already used, so down
    // stays -1 in the table and in the store.
    click(); // up
    pollButton(SDL_CONTROLLER_BUTTON_DPAD_UP); // already up: refused
    click(); // down left unset
    pollButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    click(); // left
    pollButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(messages.shown.empty());
    click(); // right: the end
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("ジョイスティックの調整が終了しました。"));
    EXPECT_EQ(page().calibrateButton().text(), QStringLiteral("調整"));
    EXPECT_EQ(page().captionLabel().text(), sora::EnvJoystickCalibration::idleText());
    EXPECT_EQ(joystickSwitches, (std::array<int, 6>{-1, -1, 15, -1, 3, 11}));
    EXPECT_EQ(joystickHatSwitch, 1);

    f.OKCmd_Click();
    EXPECT_FALSE(page().joyTimer().isActive());
    EXPECT_EQ(joystickState, sora::JoystickCalibrated);
    EXPECT_EQ(userString("Joystick", "Calibrate"), QStringLiteral("Yes"));
    EXPECT_EQ(userInt("Joystick", "OrgineX"), 1200);
    EXPECT_EQ(userInt("Joystick", "ButtonUp"), 15);
    EXPECT_EQ(userInt("Joystick", "ButtonDown"), -1);
    EXPECT_EQ(userInt("Joystick", "Button1"), -1);
    EXPECT_EQ(Calibration::fromEngine(), measured);
}

TEST_F(JoystickPage, AnUnfinishedCalibrationIsUndoneByOkCancelAndAnotherTab)
{
    Calibration kept;
    kept.min = {-30000, -30000, -32767};
    kept.max = {30000, 30000, 32767};
    kept.threshold = {3000, 3000, 4000};
    kept.toEngine();
    joystickHatSwitch = 1;
    const std::array<int, 6> switches = joystickSwitches;
    for (const char *finish : {"OK", "Cancel", "another tab"}) {
        SCOPED_TRACE(finish);
        sora::Env_MainForm &f = open();
        showPage();
        measure();
        // Without these two the checks at the end would pass if the measuring had changed nothing.
        ASSERT_NE(Calibration::fromEngine(), kept);
        ASSERT_NE(joystickSwitches, switches);
        if (std::string(finish) == "OK") {
            f.OKCmd_Click();
        } else if (std::string(finish) == "Cancel") {
            f.cancelCommand().click();
        } else {
            // Choosing another tab ends the unfinished calibration by itself: the timer stops and
            // the step returns to 0. The OK after it therefore has nothing to store, and Calibrate
            // stays out of the store.
            emit f.pageSelected(sora::EnvFogPageIndex);
            EXPECT_FALSE(page().joyTimer().isActive());
            EXPECT_EQ(page().calibration().step(), 0);
            f.OKCmd_Click();
        }
        EXPECT_EQ(Calibration::fromEngine(), kept);
        EXPECT_EQ(joystickSwitches, switches);
        EXPECT_EQ(joystickHatSwitch, 1);
        EXPECT_EQ(joystickState, sora::JoystickUncalibrated);
        EXPECT_FALSE(sora::RegistryKey(QStringLiteral("Joystick")).has(QStringLiteral("Calibrate")));
    }
}

TEST_F(JoystickPage, CancelAfterACompletedCalibrationGivesBackWhatTheDialogOpenedWith)
{
    const Calibration kept = Calibration::fromEngine();
    const std::array<int, 6> switches = joystickSwitches;
    sora::Env_MainForm &f = open();
    showPage();
    measure();
    // measure stops at step 5. The four clicks pass the up, down, left and right steps without a
    // press, which completes the calibration with an empty table, so the Cancel below undoes a
    // finished one and not a broken-off one.
    for (int step = 5; step <= 8; ++step)
        click();
    ASSERT_TRUE(page().calibration().calibrated());
    EXPECT_EQ(joystickSwitches, (std::array<int, 6>{-1, -1, -1, -1, -1, -1})) << "no switch pressed: none set";
    f.cancelCommand().click();
    EXPECT_EQ(Calibration::fromEngine(), kept);
    EXPECT_EQ(joystickSwitches, switches);
    EXPECT_EQ(joystickState, sora::JoystickUncalibrated);
}

TEST_F(JoystickPage, TheThrottleCountsFromATravelOf1000)
{
    for (const auto &[pulled, throttle] : {std::pair{0.2, 1}, {0.005, 0}}) {
        SCOPED_TRACE(pulled);
        open();
        showPage();
        click();
        poll(0, 0);
        click();
        poll(-20000, -20000);
        poll(20000, 20000);
        click(); // the throttle step
        // The first poll holds the trigger at rest and the second pulls it; the travel is the
        // difference. A pull of 0.2 goes over 1000 and counts as a throttle, 0.005 stays under it
        // and does not.
        poll(0, 0, 0);
        poll(0, 0, pulled);
        click();
        EXPECT_EQ(Calibration::fromEngine().throttle, throttle);
        form->cancelCommand().click();
    }
}

TEST_F(OptionsDialog, WithoutAControllerTheJoystickPageSaysSoAndStopsPolling)
{
    sora::Env_MainForm &f = open();
    sora::EnvJoystickPage &page = f.joystickPage();
    EXPECT_FALSE(page.calibrateButton().isEnabled());
    emit f.pageSelected(sora::EnvJoystickPageIndex);
    // The page may go on polling for a while before it gives up, so the test waits for the timer
    // to stop, for 20 seconds at the longest, and goes on as soon as it has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.joyTimer().isActive(); }, 20000));
    EXPECT_EQ(page.captionLabel().text(), QStringLiteral("ジョイスティックは利用できません"));
}

// ---------------------------------------------------------------- the search-path page

enum class PathOp { Add, Change, Delete, Up, Down };

struct SearchPathRow {
    const char *name;
    int selected; ///< -1 none
    PathOp op;
    const char *chosen; ///< the chooser's answer
    std::vector<std::string> after;
    int selectedAfter;
    bool changed;
};

void PrintTo(const SearchPathRow &row, std::ostream *os) { *os << row.name; }

class SearchPaths : public OptionsDialog, public testing::WithParamInterface<SearchPathRow> {
protected:
    static std::vector<std::string> engineFolders()
    {
        std::vector<std::string> folders;
        for (int i = 0; i < Qvi_GetSearchPathNum(1); ++i) {
            QString folder;
            Qvi_GetSearchPath(1, i, folder);
            folders.push_back(folder.toStdString());
        }
        return folders;
    }
    static std::vector<std::string> listed(const QListWidget &list)
    {
        std::vector<std::string> folders;
        for (int i = 0; i < list.count(); ++i)
            folders.push_back(list.item(i)->text().toStdString());
        return folders;
    }
};

TEST_P(SearchPaths, EditTheEnginesListAtOnceAndOkStoresIt)
{
    const SearchPathRow &row = GetParam();
    setUserInt("Directories", "SearchPathNum", 3);
    setUserString("Directories", "SearchPath0", QStringLiteral("/data/Parts"));
    setUserString("Directories", "SearchPath1", QStringLiteral("/data/Tex"));
    setUserString("Directories", "SearchPath2", QStringLiteral("/home/u/Own"));
    sora::LoadSearchPaths();
    if (*row.chosen)
        chosenFolders.push_back(QString::fromUtf8(row.chosen));
    sora::Env_MainForm &f = open();
    sora::EnvSearchPathPage &page = f.searchPathPage();
    emit f.pageSelected(sora::EnvSearchPathPageIndex);
    for (int button = 1; button <= 4; ++button)
        EXPECT_FALSE(page.pathCommand(button).isEnabled()) << button;
    page.pathList().setCurrentRow(row.selected);
    // The enumerator's value is the button's number, so PathOp has to keep the order of the
    // buttons: Add 0, Change 1, Delete 2, Up 3, Down 4.
    page.pathCommand(int(row.op)).click();

    EXPECT_EQ(listed(page.pathList()), row.after);
    EXPECT_EQ(engineFolders(), row.after) << "the engine's list is the page's";
    const int selected = sora::SelectedRow(page.pathList());
    EXPECT_EQ(selected, row.selectedAfter);
    EXPECT_EQ(page.pathCommand(3).isEnabled(), selected > 0);
    EXPECT_EQ(page.pathCommand(4).isEnabled(), selected >= 0 && selected + 1 < page.pathList().count());
    f.OKCmd_Click();
    if (!row.changed) {
        EXPECT_EQ(userInt("Directories", "SearchPathNum"), 3);
        return;
    }
    ASSERT_EQ(userInt("Directories", "SearchPathNum"), int(row.after.size()));
    for (std::size_t i = 0; i < row.after.size(); ++i)
        EXPECT_EQ(userString("Directories", ("SearchPath" + std::to_string(i)).c_str()),
                  QString::fromStdString(row.after[i]))
            << "stored as chosen, case and all";
}

// Adding puts the folder in the place of the selected row, which moves down, or at the end with
// none selected. /data/Tex/ is found as the listed /data/Tex in spite of its last slash and just
// selects row 1, while /data/tex is a new folder. Moves past either end change nothing, and a
// deletion leaves no row selected.
INSTANTIATE_TEST_SUITE_P(
    Rows, SearchPaths,
    testing::Values(
        SearchPathRow{"AddBeforeTheSelected", 1, PathOp::Add, "/mnt/C/Data/Tex",
                      {"/data/Parts", "/mnt/C/Data/Tex", "/data/Tex", "/home/u/Own"}, 1, true},
        SearchPathRow{"AddWithNothingSelectedAppends", -1, PathOp::Add, "/srv/More",
                      {"/data/Parts", "/data/Tex", "/home/u/Own", "/srv/More"}, 3, true},
        SearchPathRow{"AddAFolderListedSelectsIt", -1, PathOp::Add, "/data/Tex/",
                      {"/data/Parts", "/data/Tex", "/home/u/Own"}, 1, false},
        SearchPathRow{"AnotherCaseIsAnotherFolder", -1, PathOp::Add, "/data/tex",
                      {"/data/Parts", "/data/Tex", "/home/u/Own", "/data/tex"}, 3, true},
        SearchPathRow{"AddCancelled", 0, PathOp::Add, "", {"/data/Parts", "/data/Tex", "/home/u/Own"}, 0, false},
        SearchPathRow{"Change", 2, PathOp::Change, "/home/u/Mine", {"/data/Parts", "/data/Tex", "/home/u/Mine"}, 2,
                      true},
        SearchPathRow{"Delete", 0, PathOp::Delete, "", {"/data/Tex", "/home/u/Own"}, -1, true},
        SearchPathRow{"Up", 2, PathOp::Up, "", {"/data/Parts", "/home/u/Own", "/data/Tex"}, 1, true},
        SearchPathRow{"UpFromTheTop", 0, PathOp::Up, "", {"/data/Parts", "/data/Tex", "/home/u/Own"}, 0, false},
        SearchPathRow{"Down", 0, PathOp::Down, "", {"/data/Tex", "/data/Parts", "/home/u/Own"}, 1, true},
        SearchPathRow{"DownFromTheBottom", 2, PathOp::Down, "", {"/data/Parts", "/data/Tex", "/home/u/Own"}, 2,
                      false}),
    [](const testing::TestParamInfo<SearchPathRow> &info) { return std::string(info.param.name); });

TEST_F(SearchPaths, CancelGivesTheEngineTheStoredFoldersBack)
{
    setUserInt("Directories", "SearchPathNum", 1);
    setUserString("Directories", "SearchPath0", QStringLiteral("/data/Parts"));
    sora::LoadSearchPaths();
    chosenFolders = {QStringLiteral("/srv/A"), QStringLiteral("/srv/B")};
    // Each Add below reaches the engine at once, so Cancel cannot simply drop the page's list: it
    // has to bring the engine back to the stored single folder.
    sora::Env_MainForm &f = open();
    f.searchPathPage().pathCommand(0).click();
    f.searchPathPage().pathCommand(0).click();
    ASSERT_EQ(engineFolders().size(), 3u);
    f.cancelCommand().click();
    EXPECT_EQ(engineFolders(), (std::vector<std::string>{"/data/Parts"}));
    EXPECT_EQ(userInt("Directories", "SearchPathNum"), 1);
}

// ---------------------------------------------------------------- the palette page

TEST_F(OptionsDialog, APaletteKindHoldsTenFoldersAndKeepsItsLast)
{
    for (int i = 0; i < 10; ++i)
        setUserString("Directories", ("ColorLibDir" + std::to_string(i)).c_str(), QStringLiteral("/c/%1").arg(i));
    setUserString("Directories", "TextureLibDir0", QStringLiteral("/t/0"));
    sora::Env_MainForm &f = open();
    sora::EnvPalettePathPage &page = f.palettePathPage();
    EXPECT_EQ(page.palCombo().currentIndex(), 0);
    page.palCombo().setCurrentIndex(1);
    ASSERT_EQ(page.palList(1).count(), 10);
    // One answer is queued for two clicks on Add. The first click meets a full list of ten and
    // shows the message without using up the answer, so /c/new is still there for the second
    // click, after row 9 has been deleted.
    chosenFolders = {QStringLiteral("/c/new")};
    page.palPathCommand(0).click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, QStringLiteral("設定できるフォルダ数は10個です。"));
    EXPECT_EQ(page.palList(1).count(), 10);
    page.palList(1).setCurrentRow(9);
    page.palPathCommand(2).click();
    page.palPathCommand(0).click();
    EXPECT_EQ(page.palList(1).item(9)->text(), QStringLiteral("/c/new"));

    page.palCombo().setCurrentIndex(2);
    // Kind 2 has one folder, /t/0. Delete is off for it while Change stays on, so the last folder
    // can be replaced but not taken away.
    page.palList(2).setCurrentRow(0);
    EXPECT_FALSE(page.palPathCommand(2).isEnabled()) << "a kind keeps its last folder";
    EXPECT_TRUE(page.palPathCommand(1).isEnabled());
    f.OKCmd_Click();
    EXPECT_EQ(userString("Directories", "ColorLibDir9"), QStringLiteral("/c/new"));
    EXPECT_EQ(userString("Directories", "TextureLibDir0"), QStringLiteral("/t/0"));
    EXPECT_EQ(tabRebuilds, 1);
}

TEST_F(OptionsDialog, AShortenedPaletteListDeletesTheFoldersBeyondIt)
{
    // This test stores no colour folder for the user, so the load copies this one to the user's
    // settings, without the `s:`, before any OK.
    writeMachine("[Directories]\nColorLibDir0=s:/machine/COLOR\n");
    for (int i = 0; i < 5; ++i)
        setUserString("Directories", ("PartsLibDir" + std::to_string(i)).c_str(), QStringLiteral("/p/%1").arg(i));
    sora::Env_MainForm &f = open();
    sora::EnvPalettePathPage &page = f.palettePathPage();
    EXPECT_EQ(userString("Directories", "ColorLibDir0"), QStringLiteral("/machine/COLOR"))
        << "the machine-wide first folder is copied at once";
    ASSERT_EQ(page.palList(1).count(), 1);
    // Row 1 is deleted twice as the rows below move up: /p/1 and then /p/2 go, leaving /p/0, /p/3
    // and /p/4. Moving row 0 down then gives /p/3, /p/0, /p/4.
    for (int i = 0; i < 2; ++i) {
        page.palList(0).setCurrentRow(1);
        page.palPathCommand(2).click();
    }
    page.palList(0).setCurrentRow(0);
    page.palPathCommand(4).click();
    f.OKCmd_Click();
    EXPECT_EQ(userString("Directories", "PartsLibDir0"), QStringLiteral("/p/3"));
    EXPECT_EQ(userString("Directories", "PartsLibDir1"), QStringLiteral("/p/0"));
    EXPECT_EQ(userString("Directories", "PartsLibDir2"), QStringLiteral("/p/4"));
    // Five names were stored and three folders are left. The two names past the end must be
    // deleted, or the old /p/3 and /p/4 would still stand in the store as a fourth and fifth
    // folder.
    EXPECT_FALSE(userString("Directories", "PartsLibDir3"));
    EXPECT_FALSE(userString("Directories", "PartsLibDir4"));
    EXPECT_EQ(tabRebuilds, 1);
}

} // namespace
