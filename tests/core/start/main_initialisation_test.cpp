// The main window's initialisation: every Environment value with its default
// on a first start, the same values read back on the next start, the values
// reaching the engine and the window, and the document reset.

#include "initialisation_fixture.h"

#include "core/start/engine_initialisation.h"
#include "panes/pane_surface.h"
#include "utf8_text.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

// The line of 47 hyphens that opens and closes the log of each initialisation.
const QString Rule(47, u'-');

using FirstStart = InitialisationTest;

TEST_F(FirstStart, WritesEveryDefaultIntoAnEmptyKey)
{
    const sora::InitResult result = initialise(0);
    ASSERT_TRUE(result) << qPrintable(result.errorMessage());

    // The whole list is compared, so an extra, missing or reordered value fails the test. A new
    // setting with a default has to be added here at its place in the snapshot.
    const QStringList expected = {
        S("ShowToolTips=1"),   S("SplitMode=5"),        S("PartsDispMode=2"),   S("FixPersSize=0"),
        S("ForceModulation=0"), S("Unit=0"),            S("PerseWidth=640"),    S("PerseHeight=480"),
        S("Shading=4"),        S("GridMode=11"),        S("GravityMode=0"),     S("BaseSizeMode=1"),
        S("GridInterval=1000"), S("DisplayViewArea=1"), S("UnitDegree=15"),     S("Polling=1"),
        S("WalkThroughMode=1"), S("WalkThroughMode2=0"), S("Tall=1500"),        S("Threshold=450"),
        S("WalkClickMode=1"),  S("WalkOperateMode=1"),  S("LinkWithNavi1=1"),   S("LinkWithNavi2=1"),
    };
    EXPECT_EQ(environmentSnapshot(), expected);
    // The snapshot shows "1000" without its type, so these two lines check that it was stored as
    // text and doesn't read as an integer.
    EXPECT_EQ(userString("Environment", "GridInterval"), S("1000")) << "lengths are kept as text";
    EXPECT_EQ(userInt("Environment", "GridInterval"), std::nullopt);
}

TEST_F(FirstStart, LeavesValuesWithoutDefaultMissing)
{
    ASSERT_TRUE(initialise(0));
    for (const char *name : {"ReusePixelFormat", "SplitCrossX", "SplitCrossY", "UseDrawFactor", "ForceRGBColor",
                             "FixPersWidth", "FixPersHeight", "BaseSize"}) {
        // Adds the value's name to a failure message, which otherwise would not say which turn of
        // the loop failed.
        SCOPED_TRACE(name);
        EXPECT_EQ(userString("Environment", name), std::nullopt);
    }
}

TEST_F(FirstStart, SecondStartReadsTheSameValuesBack)
{
    ASSERT_TRUE(initialise(0));
    const QStringList afterFirst = environmentSnapshot();
    // A copy and not a reference, because the program is started again before the two sets of
    // values are compared.
    const sora::EnvironmentValues first = program->environment;

    startProgram();
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(environmentSnapshot(), afterFirst) << "nothing is added or changed by the second start";
    const sora::EnvironmentValues &second = program->environment;
    EXPECT_EQ(second.g_PaneLayout, first.g_PaneLayout);
    EXPECT_EQ(second.g_PartsDispMode, first.g_PartsDispMode);
    EXPECT_EQ(second.unit, first.unit);
    EXPECT_EQ(second.g_DragDrawFlags, first.g_DragDrawFlags);
    EXPECT_EQ(second.gridInterval, first.gridInterval);
    EXPECT_EQ(second.g_Tall, first.g_Tall);
    EXPECT_EQ(second.g_Threshold, first.g_Threshold);
    EXPECT_EQ(second.g_LinkWithNavi, first.g_LinkWithNavi);
    // The first start already stored PerseWidth and PerseHeight, so the second has no reason to
    // write them.
    EXPECT_EQ(program->window.perseSizeWrites, 0) << "the pane size exists after the first start";
}

TEST_F(FirstStart, DefaultsReachTheEngineAndTheProgram)
{
    ASSERT_TRUE(initialise(0));
    const sora::EnvironmentValues &v = program->environment;
    EXPECT_EQ(v.g_PaneLayout, 5);
    EXPECT_EQ(v.g_PartsDispMode, 2);
    EXPECT_EQ(v.g_DragDrawFlags, 4);
    EXPECT_EQ(v.g_GravityMode, 0);
    // A stored 1 becomes -1 in the program's flag, while a stored 0 stays 0, as g_WalkThroughMode2
    // shows.
    EXPECT_EQ(v.g_DisplayViewArea, -1);
    EXPECT_EQ(v.g_WalkThroughMode2, 0);
    EXPECT_EQ(v.g_LengthFormat, S("####0.0"));
    // The smallest length matches the last decimal of the format: 0.1 with one decimal here, 0.01
    // with two decimals when Unit is 1.
    EXPECT_FLOAT_EQ(v.g_MinLength, 0.1f);
    EXPECT_EQ(v.g_BitmapFolder, S("/bitmap/"));

    EXPECT_EQ(Qvi_GetPartsDispMode(), 2);
    EXPECT_EQ(Qvi_GetGridMode(), 11);
    // Start values that none of the checks expect, so a getter that assigns nothing makes the test
    // fail.
    int baseMode = -1, wall = -1, height = -1, unit = -1;
    Qvi_GetBaseSizeMode(baseMode);
    Qvi_GetWalkThroughMode(wall, height);
    Qvi_GetUnit(unit);
    EXPECT_EQ(baseMode, 1);
    EXPECT_EQ(wall, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(unit, 0);
    float f = 0;
    Qvi_GetGridInterval(f);
    EXPECT_FLOAT_EQ(f, 1000);
    Qvi_GetBaseSize(f);
    // The tied grid interval and BaseSize's own default are both 1000, so this can't tell which
    // one was used; BaseSizeTiedToTheGridFollowsItAndIsNotTouched separates them.
    EXPECT_FLOAT_EQ(f, 1000);
    Qvi_GetUnitDegree(f);
    EXPECT_FLOAT_EQ(f, 15);
    Qvi_GetTall(f);
    EXPECT_FLOAT_EQ(f, 1500);
    EXPECT_EQ(program->subsystems.thresholds, std::vector<float>{45}) << "450 mm go to the walk as centimetres";
    // One entry means that the layout was applied exactly once during the start, and the same goes
    // for the display mode below.
    EXPECT_EQ(program->window.layouts, std::vector<int>{5});
    EXPECT_EQ(program->window.partsDispModes, std::vector<int>{2});
}

TEST_F(FirstStart, StoredValuesReachTheEngineInTheirUnit)
{
    setUserInt("Environment", "Unit", 1);
    setUserInt("Environment", "GridMode", 3);
    setUserString("Environment", "GridInterval", S("50"));
    // Mode 0 unties the base size from the grid. With the default mode 1 the engine would get the
    // grid's 50 and not 25.5.
    setUserInt("Environment", "BaseSizeMode", 0);
    setUserString("Environment", "BaseSize", S("25.5"));
    setUserString("Environment", "UnitDegree", S("7.5"));
    setUserInt("Environment", "Polling", 0);
    setUserInt("Environment", "WalkThroughMode", -1);
    setUserString("Environment", "Tall", S("1600"));
    setUserString("Environment", "Threshold", S("300"));
    setUserInt("Environment", "PartsDispMode", 1);
    setUserInt("Environment", "ForceModulation", 1);
    setUserInt("Environment", "UseDrawFactor", 1);
    setUserInt("Environment", "ForceRGBColor", 1);
    setUserInt("Environment", "ReusePixelFormat", 1);
    // The values are stored first and the program started afterwards, so the new run finds them in
    // its settings.
    startProgram();
    ASSERT_TRUE(initialise(0));

    EXPECT_EQ(Qvi_GetGridMode(), 3);
    EXPECT_EQ(Qvi_GetPartsDispMode(), 1);
    EXPECT_EQ(Qvi_GetForceModulation(), 1);
    EXPECT_EQ(Qvi_GetUseDrawFactor(), 1);
    EXPECT_EQ(Qvi_GetForceTrueColor(), 1);
    EXPECT_EQ(Qvi_GetReusePixelFormatFlag(), 1);
    // -9 because -1 is one of the expected results. A stored WalkThroughMode of -1 reaches the
    // engine as 0 and -1, whereas the default 1 gives 1 and 1.
    int wall = -9, height = -9;
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(wall, 0);
    EXPECT_EQ(height, -1);
    float f = 0;
    Qvi_GetUnitDegree(f);
    EXPECT_FLOAT_EQ(f, 7.5f);

    // Centimetres: the grid and walk lengths are all stored in millimetres,
    // whatever the display unit, and reach the engine as those lengths.
    Qvi_GetGridInterval(f);
    EXPECT_FLOAT_EQ(f, 5) << "50 mm in centimetres";
    // The engine's getters answer in its current unit. Switching to unit 0 turns the 5 read above
    // into 50, and the lengths that follow can be compared with their stored millimetres.
    Qvi_SetUnit(0);
    Qvi_GetGridInterval(f);
    EXPECT_FLOAT_EQ(f, 50);
    Qvi_GetBaseSize(f);
    EXPECT_FLOAT_EQ(f, 25.5f);
    Qvi_GetTall(f);
    EXPECT_FLOAT_EQ(f, 1600);
    // The threshold goes to the walk in centimetres: 300 / 10 = 30.
    EXPECT_EQ(program->subsystems.thresholds, std::vector<float>{30});
    // Still the centimetre format, since the switch to unit 0 above changed the engine only and
    // not the program's values.
    EXPECT_EQ(program->environment.g_LengthFormat, S("####0.00"));
    EXPECT_FLOAT_EQ(program->environment.g_MinLength, 0.01f);
}

TEST_F(FirstStart, BaseSizeTiedToTheGridFollowsItAndIsNotTouched)
{
    // BaseSizeMode isn't stored, so its default 1 applies and ties the base size to this 300; the
    // 999 below must have no effect.
    setUserString("Environment", "GridInterval", S("300"));
    setUserString("Environment", "BaseSize", S("999"));
    startProgram();
    ASSERT_TRUE(initialise(0));
    float base = 0;
    Qvi_GetBaseSize(base);
    EXPECT_FLOAT_EQ(base, 300);
    // The unused value stays in the settings as it was, neither replaced by 300 nor removed.
    EXPECT_EQ(userString("Environment", "BaseSize"), S("999"));
}

TEST_F(FirstStart, BarrierFreeWalkingFixesEyeHeightAndThreshold)
{
    setUserInt("Environment", "WalkThroughMode2", 1);
    setUserString("Environment", "Tall", S("1700"));
    setUserString("Environment", "Threshold", S("300"));
    startProgram();
    ASSERT_TRUE(initialise(0));
    float tall = 0;
    Qvi_GetTall(tall);
    // The fixed 1000 replaces the stored 1700, and the threshold below is 20 / 10 = 2 instead of
    // 300 / 10 = 30.
    EXPECT_FLOAT_EQ(tall, 1000);
    EXPECT_EQ(program->subsystems.thresholds, std::vector<float>{2}) << "20 mm as centimetres";
    EXPECT_EQ(program->environment.g_WalkThroughMode2, -1);
    EXPECT_FLOAT_EQ(program->environment.g_Tall, 1700) << "the stored height is kept for the program";
}

// The walk lengths are millimetres in the settings whatever the display unit:
// the engine's eye height comes out the same in every unit, and the walk gets
// its step threshold in centimetres (it clamps above 100 cm).
struct WalkLengthCase {
    const char *name;
    // Stored as Unit; the rows cover 0 to 4.
    int unit;
    // Stored as WalkThroughMode2, 1 for true and 0 for false.
    bool barrierFree;
    // Expected from the engine after it has been switched to unit 0, whatever unit the row starts
    // in.
    float eyeHeightMm;
    float thresholdCm;
};

std::ostream &operator<<(std::ostream &os, const WalkLengthCase &c) { return os << c.name; }

// Neither Tall nor Threshold is stored by the test, so the defaults 1500 and 450 apply and 450 /
// 10 gives 45. The expected pair depends on barrierFree alone; a row whose result changed with its
// unit would mean a length was converted once too often or not at all.
const WalkLengthCase kWalkLengths[] = {
    {"Millimetre", 0, false, 1500, 45},      {"Centimetre", 1, false, 1500, 45},
    {"Metre", 2, false, 1500, 45},           {"Inch", 3, false, 1500, 45},
    {"Shaku", 4, false, 1500, 45},           {"MetreBarrierFree", 2, true, 1000, 2},
    {"InchBarrierFree", 3, true, 1000, 2},
};

class WalkLengthsAtStart : public InitialisationTest, public testing::WithParamInterface<WalkLengthCase> {};

TEST_P(WalkLengthsAtStart, StoredMillimetresReachTheEngineAndTheWalk)
{
    setUserInt("Environment", "Unit", GetParam().unit);
    setUserInt("Environment", "WalkThroughMode2", GetParam().barrierFree ? 1 : 0);
    startProgram();
    ASSERT_TRUE(initialise(0));

    EXPECT_EQ(program->subsystems.thresholds, std::vector<float>{GetParam().thresholdCm});
    int unit = -1;
    Qvi_GetUnit(unit);
    // Asserted before the switch to unit 0: if the row's unit had never reached the engine, the
    // height below would come out right without any conversion being tested.
    ASSERT_EQ(unit, GetParam().unit);
    Qvi_SetUnit(0);
    float tall = 0;
    Qvi_GetTall(tall);
    // Compared with a tolerance, since a float that has been converted to another unit and back
    // may not return exactly.
    EXPECT_NEAR(tall, GetParam().eyeHeightMm, 0.01f) << "eye height in millimetres";
    // Holds for the barrier-free rows too: their fixed 1000 and 20 go to the engine and the walk,
    // not into the program's values.
    EXPECT_FLOAT_EQ(program->environment.g_Tall, 1500) << "the stored height is kept as stored";
    EXPECT_FLOAT_EQ(program->environment.g_Threshold, 450);
}

INSTANTIATE_TEST_SUITE_P(Units, WalkLengthsAtStart, testing::ValuesIn(kWalkLengths),
                         [](const testing::TestParamInfo<WalkLengthCase> &info) { return std::string(info.param.name); });

struct LayoutCase {
    const char *name;
    // Empty means that SplitMode is not stored at all, which is different from a stored 0, a valid
    // layout.
    std::optional<int> splitMode;
    int layout;
};

std::ostream &operator<<(std::ostream &os, const LayoutCase &c) { return os << c.name; }

// A missing value and one on either side of the range all end at the default 5; valid modes are
// used as they are.
const LayoutCase kLayouts[] = {
    {"Missing", std::nullopt, 5},
    {"PerspectiveOnly", 3, 3},
    {"FrontOnly", 0, 0},
    {"FourPanes", 4, 4},
    {"AboveRange", 7, 5},
    {"BelowRange", -1, 5},
};

class PaneLayoutAtStart : public InitialisationTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(PaneLayoutAtStart, SplitModeChoosesTheLayout)
{
    if (GetParam().splitMode)
        setUserInt("Environment", "SplitMode", *GetParam().splitMode);
    startProgram();
    ASSERT_TRUE(initialise(0));
    // The window and the program's own value are checked separately, because both have to follow
    // the settled mode and not the stored one.
    EXPECT_EQ(program->window.layouts, std::vector<int>{GetParam().layout});
    EXPECT_EQ(program->environment.g_PaneLayout, GetParam().layout);
}

INSTANTIATE_TEST_SUITE_P(SplitModes, PaneLayoutAtStart, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST_F(FirstStart, SplitCrossNeedsBothValues)
{
    // With X alone, the stored 30 is not used and both positions stay 0.
    setUserInt("Environment", "SplitCrossX", 30);
    startProgram();
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(program->environment.SavedSplitCrossX, 0);
    EXPECT_EQ(program->environment.SavedSplitCrossY, 0);

    // X is still in the settings from the first half, so adding Y completes the pair and the next
    // start takes both.
    setUserInt("Environment", "SplitCrossY", 70);
    startProgram();
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(program->environment.SavedSplitCrossX, 30);
    EXPECT_EQ(program->environment.SavedSplitCrossY, 70);
}

TEST_F(FirstStart, ShakuKeepsTheLengthFormat)
{
    setUserInt("Environment", "Unit", 4);
    startProgram();
    ASSERT_TRUE(initialise(0));
    int unit = -1;
    Qvi_GetUnit(unit);
    EXPECT_EQ(unit, 4);
    // Unit 4 uses the same one-decimal format as unit 0, whereas units 1 and 2 have formats of
    // their own with two and four decimals.
    EXPECT_EQ(program->environment.g_LengthFormat, S("####0.0"));
}

TEST_F(FirstStart, FixedPerspectivePaneIsPlaced)
{
    setUserInt("Environment", "FixPersSize", 1);
    setUserInt("Environment", "FixPersWidth", 320);
    setUserInt("Environment", "FixPersHeight", 240);
    startProgram();
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(program->window.fixedPane, QSize(320, 240));
    // This line is written only when the pane size is fixed; the default start in
    // LogsEveryStepInOrder doesn't have it.
    EXPECT_TRUE(logLines().contains(S("分割線の位置復元終了")));
}

TEST_F(FirstStart, LogsEveryStepInOrder)
{
    ASSERT_TRUE(initialise(0));
    // The exact sequence of a full start with default settings. A step that is moved, added or
    // dropped in the initialisation has to be changed here as well, and in the shorter list of
    // SkipsWhatExistsOncePerRun if a reset runs it too.
    const QStringList expected = {
        Rule,
        S("Mai_Initialize 開始"),
        S("グラフィックライブラリ初期化終了"),
        S("Qv3d.dll 初期化終了"),
        S("描画ウインドウ 初期化終了"),
        S("分割線設定終了"),
        S("非表示階層の表示方法初期化終了"),
        S("単位換算値設定終了"),
        S("分割線のリセット終了"),
        S("オブジェクトを初期化開始"),
        S("視線、視線を初期化開始"),
        S("メニューを初期化開始"),
        S("描画準備開始"),
        S("パス初期化開始"),
        S("パス初期化終了"),
        S("描画関係フラグ初期化終了"),
        S("ファイル検索パスを初期化終了"),
        S("テンポラリディレクトリ初期化終了"),
        S("Qvi_Initialize 終了"),
        Rule,
    };
    EXPECT_EQ(logLines(), expected);
    // The splash progress only ever rises, in steps of 10 up to 30 and of 5 from there to 70.
    EXPECT_EQ(program->window.splash, (std::vector<int>{10, 20, 30, 35, 40, 45, 50, 55, 60, 65, 70}));
}

TEST_F(FirstStart, SetsTheStartViewAndItsCaptions)
{
    ASSERT_TRUE(initialise(0));
    Vector3 eye, dir;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    // The getter fills all its arguments at once; only the angle is checked, first in the engine
    // and then in the program's copy, which have to agree.
    Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
    EXPECT_FLOAT_EQ(angle, 60);
    EXPECT_FLOAT_EQ(program->state.startView.angle, 60);
    EXPECT_EQ(program->subsystems.walkingSpeed, -500);
    // The second caption shows the start angle of 60 with two decimals.
    EXPECT_EQ(program->window.captions,
              (QStringList{S("SpeedMenu=速度(5) (&V)"), S("FovyMenu=望遠／広角(60.00°) (&N)")}));
    EXPECT_EQ(program->window.statusTexts, QStringList{S("Welcome to ソラベルタ2004 Version 5.02")});
}

TEST_F(FirstStart, GivesTheEngineItsSearchFolders)
{
    setUserString("Directories", "InstallDir", S("/opt/sora"));
    // The count is 3 but SearchPath1 is never stored, which leaves a gap in the middle of the
    // list.
    setUserInt("Directories", "SearchPathNum", 3);
    setUserString("Directories", "SearchPath0", S("  /home/me/tex  "));
    setUserString("Directories", "SearchPath2", S("/home/me/more"));
    QTemporaryDir share;
    ASSERT_TRUE(QDir().mkpath(share.filePath(S("sound"))));
    qputenv("SORABERUTA_SHARE_DIR", QFile::encodeName(share.path()));
    // The environment belongs to the whole process, so the variable is removed on every way out,
    // including the early return of a failed ASSERT.
    const auto unsetShare = qScopeGuard([] { qunsetenv("SORABERUTA_SHARE_DIR"); });
    startProgram();
    ASSERT_TRUE(initialise(0));

    QString folder;
    ASSERT_EQ(Qvi_GetSearchPathNum(0), 3);
    Qvi_GetSearchPath(0, 0, folder);
    // List 0 holds the program's own folders in a fixed order: the current folder, the install
    // folder, then the shared sounds. The install folder gains a closing slash that the stored
    // text lacks.
    EXPECT_EQ(folder, QDir::currentPath());
    Qvi_GetSearchPath(0, 1, folder);
    EXPECT_EQ(folder, S("/opt/sora/"));
    Qvi_GetSearchPath(0, 2, folder);
    EXPECT_EQ(folder, share.filePath(S("sound"))) << "documents name the shipped sounds by file name";

    // The gap closes up, so SearchPath2 becomes entry 1. The blanks around the stored SearchPath0
    // are trimmed.
    ASSERT_EQ(Qvi_GetSearchPathNum(1), 2) << "a missing folder below the count is left out";
    Qvi_GetSearchPath(1, 0, folder);
    EXPECT_EQ(folder, S("/home/me/tex"));
    Qvi_GetSearchPath(1, 1, folder);
    EXPECT_EQ(folder, S("/home/me/more"));
}

TEST_F(FirstStart, MissingSearchPathCountIsWrittenAsZero)
{
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(Qvi_GetSearchPathNum(1), 0);
    // The lookup gives an empty result for a missing value, so getting 0 proves that the count was
    // written.
    EXPECT_EQ(userInt("Directories", "SearchPathNum"), 0);
}

TEST_F(FirstStart, PreparesTheRunsFolders)
{
    ASSERT_TRUE(initialise(0));
    const sora::WorkingState &s = program->state;
    EXPECT_TRUE(QFileInfo(s.g_TempFolder).isDir());
    // absolutePath() is the parent of the folder, so the run's folder must lie directly in the
    // temp folder and not deeper.
    EXPECT_EQ(QFileInfo(s.g_TempFolder).absolutePath(), QFileInfo(tempParent()).absoluteFilePath())
        << "below the system temp folder";
    EXPECT_TRUE(QFileInfo(s.g_MenuTempFolder).isDir());
    EXPECT_TRUE(s.g_MenuTempFolder.startsWith(stateHome())) << "the hand-over folder is the user's own";
    // Masks out the owner's bits and expects nothing to remain: group and others may not read,
    // write or enter the folder.
    EXPECT_EQ(QFileInfo(s.g_MenuTempFolder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther
                                                             | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
}

TEST_F(FirstStart, FileDialogsStartInTheHomeFolderWhenThereIsNoDocumentsFolder)
{
    const QString home = folder() + QStringLiteral("/home");
    const QString config = folder() + QStringLiteral("/config"); // no user-dirs.dirs
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(config));
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
    // existed is noted separately; otherwise the restore would leave an empty variable where there
    // was none.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Set up before the variables are changed, so that a failed ASSERT further down still puts
    // them back.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", savedConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());

    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(program->state.g_PersonalFolder, home);

    // The same home with a Documents folder added: the next start must choose the folder over the
    // home itself.
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Documents")));
    startProgram();
    ASSERT_TRUE(initialise(0));
    EXPECT_EQ(program->state.g_PersonalFolder, home + QStringLiteral("/Documents"));
}

// ---- failures are reported

using EngineFailure = InitialisationTest;

TEST_F(EngineFailure, MissingPaneIsReportedAndNothingAfterItRuns)
{
    // Built by hand because the test needs a null among the pane targets, which it places at index
    // 2.
    auto init = sora::MainInitialisation(
        {program->regist, program->environment, program->state, program->tempFolder, &program->log,
         program->window, program->subsystems},
        {&program->panes[0], &program->panes[1], nullptr, &program->panes[3]});
    const sora::InitResult result = init.Mai_Initialize(0);
    EXPECT_FALSE(result.ok());
    // Panes are counted from 0 in the message, so the third target is reported as 2. The literal
    // text below fixes the wording as well as the number.
    EXPECT_EQ(result.errorMessage(), sora::EngineInitialisation::paneMissingMessage(2));
    EXPECT_EQ(result.errorMessage(), S("描画ウィンドウ 2 がありません。"));
    // The failure ends the start before the window gets a layout, and the closing log line is
    // never written.
    EXPECT_TRUE(program->window.layouts.empty());
    EXPECT_FALSE(logLines().contains(S("Qvi_Initialize 終了")));
}

TEST_F(EngineFailure, TempFolderThatCannotBeMadeIsReported)
{
    QFile blocker(tempParent() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No folder can be created below a regular file, so this fails whatever rights the user
    // running the test has.
    qputenv("TMPDIR", blocker.fileName().toUtf8()); // a file where the folder should be
    const sora::InitResult result = initialise(0);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.errorMessage().isEmpty());
    EXPECT_FALSE(logLines().contains(S("テンポラリディレクトリ初期化終了")));
}

using PaneBinding = InitialisationTest;

TEST_F(PaneBinding, BoundPanesAreDrawnOnRequest)
{
    ASSERT_TRUE(initialise(0));
    // One request per pane must reach that pane and no other. A count of exactly 1 also shows that
    // the start itself left no redraw counted.
    for (int pane = 0; pane < 4; ++pane)
        Qvi_Draw(pane);
    for (const CountingPane &p : program->panes)
        EXPECT_EQ(p.redraws, 1);
}

// ---- the document reset

using DocumentReset = InitialisationTest;

TEST_F(DocumentReset, SkipsWhatExistsOncePerRun)
{
    ASSERT_TRUE(initialise(0));
    const QString tempFolder = program->state.g_TempFolder;
    // Fresh recorders, and a log started anew below, so that what follows shows only what the
    // reset does and nothing from the first start.
    program->window = RecordingWindow();
    program->subsystems = RecordingSubsystems();
    program->log.start();

    auto init = sora::MainInitialisation(
        {program->regist, program->environment, program->state, program->tempFolder, &program->log,
         program->window, program->subsystems},
        {nullptr, nullptr, nullptr, nullptr});
    // The four null targets would make a full start fail, as
    // MissingPaneIsReportedAndNothingAfterItRuns shows; with 1 they are not looked at.
    ASSERT_TRUE(init.Mai_Initialize(1)) << "a reset binds no panes";

    EXPECT_TRUE(program->window.splash.empty());
    EXPECT_EQ(program->window.centerCrosses, 0);
    EXPECT_TRUE(program->window.layouts.empty());
    EXPECT_TRUE(program->window.statusTexts.isEmpty());
    EXPECT_FALSE(program->subsystems.calls.contains(S("Mai_ReadJoystickSettings")));
    // Refilling the view list and clearing the floor tabs depend on the document, so they run
    // again, unlike the joystick settings.
    EXPECT_TRUE(program->subsystems.calls.contains(S("Viw_FillViewList")));
    EXPECT_TRUE(program->subsystems.calls.contains(S("ClearFloorTabs")));
    // The reset keeps the run's temp folder; files already placed there must stay reachable under
    // the same path.
    EXPECT_EQ(program->state.g_TempFolder, tempFolder);
    EXPECT_TRUE(QFileInfo(tempFolder).isDir());

    const QStringList expected = {
        Rule,
        S("Mai_Initialize 開始"),
        S("グラフィックライブラリ初期化終了"),
        S("Qv3d.dll 初期化終了"),
        S("単位換算値設定終了"),
        S("視線、視線を初期化開始"),
        S("描画関係フラグ初期化終了"),
        S("Qvi_Initialize 終了"),
        Rule,
    };
    EXPECT_EQ(logLines(), expected);
}

TEST_F(DocumentReset, EmptiesTheSceneAndAppliesTheSettingsAgain)
{
    ASSERT_TRUE(initialise(0));
    // Adds a part so that the scene is no longer as the start left it; after the reset one part
    // remains.
    Qvi_CreateChildParts(0);
    // Stored while the program runs, with no new start before the reset, so the reset itself has
    // to read the settings again.
    setUserInt("Environment", "Unit", 2);
    setUserInt("Environment", "GridMode", 1);
    // Changes the engine's mode behind the program's back; the program still holds 2, and the
    // reset hands that over again.
    Qvi_SetPartsDispMode(0);
    ASSERT_TRUE(initialise(1));
    EXPECT_EQ(Qvi_GetPartsNum(), 1) << "the scene is empty again";
    int unit = -1;
    Qvi_GetUnit(unit);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(Qvi_GetGridMode(), 1);
    EXPECT_EQ(Qvi_GetPartsDispMode(), 2) << "the program's display mode is given again";
    EXPECT_EQ(program->environment.g_LengthFormat, S("####0.0000"));
}

TEST_F(DocumentReset, PutsTheWorkingStateBackToIdle)
{
    ASSERT_TRUE(initialise(0));
    // A reference into the program, so the checks after the reset see the new values. Each field
    // set below gets a value other than its idle one, or the reset could skip it unnoticed.
    sora::WorkingState &s = program->state;
    s.g_PerspectiveAxis = 2;
    s.g_CurrentLevel = 5;
    s.g_SelectedParts = 7;
    s.g_SelectedShape = 1;
    s.g_PendingCreateKind = 3;
    s.g_ZoomMode = 1;
    s.g_OrthoViewMode = 3;
    s.g_ShowAxes = 0;
    s.g_CurrentFilePath = S("/home/me/house.qrm");
    s.g_CurrentFileComment = S("comment");
    s.g_DocumentModified = 1;
    // Any state but 99 would do here, see LeavesProgramState99Alone. The record is cleared so that
    // the single 0 expected below can only come from the reset.
    program->window.state = 12;
    program->window.programStates.clear();

    ASSERT_TRUE(initialise(1));
    EXPECT_EQ(s.g_PerspectiveAxis, 0);
    EXPECT_EQ(s.g_CurrentLevel, 0);
    EXPECT_EQ(s.g_SelectedParts, -1);
    EXPECT_EQ(s.g_SelectedShape, -1);
    EXPECT_EQ(s.g_PendingCreateKind, -1);
    EXPECT_EQ(s.g_ZoomMode, 0);
    EXPECT_EQ(s.g_OrthoViewMode, 1);
    EXPECT_EQ(s.g_PerspectiveViewMode, 8);
    EXPECT_EQ(s.g_ShowAxes, 1);
    EXPECT_TRUE(s.g_CurrentFilePath.isEmpty());
    EXPECT_TRUE(s.g_CurrentFileComment.isEmpty());
    EXPECT_EQ(s.g_DocumentModified, 0);
    EXPECT_EQ(program->window.programStates, std::vector<int>{0});
    // The 2 is the axis set above, so its mark has to be taken off before the field goes back to
    // 0. Only the last entry is checked because the record still holds whatever the first start
    // added.
    EXPECT_EQ(program->window.perspectiveAxisUnmarked.back(), 2);
    // The 3 is the old g_OrthoViewMode, which must likewise be unmarked before it is replaced by
    // 1.
    EXPECT_EQ(program->window.unmarkedViewModes, (std::vector<std::vector<int>>{{1, 3, 8}}));
}

TEST_F(DocumentReset, LeavesProgramState99Alone)
{
    ASSERT_TRUE(initialise(0));
    // With 99 the reset sets no state at all, where any other state, such as the 12 in the test
    // before, is put back to 0.
    program->window.state = 99;
    program->window.programStates.clear();
    ASSERT_TRUE(initialise(1));
    EXPECT_TRUE(program->window.programStates.empty());
}

// The main window hands its four drawing surfaces over as they are.
TEST_F(PaneBinding, BindsTheMainWindowsPaneSurfaces)
{
    // Owns the surfaces, while `targets` only points at them. Declared before the engine
    // initialisation, so they are destroyed after it.
    std::array<std::unique_ptr<sora::PaneSurface>, 4> surfaces;
    sora::PaneTargets targets{};
    for (int pane = 0; pane < 4; ++pane) {
        surfaces[pane] = std::make_unique<sora::PaneSurface>(pane);
        targets[pane] = surfaces[pane].get();
    }
    sora::EngineInitialisation engine;
    const sora::RegistryKey environment(QStringLiteral("Environment"));
    EXPECT_TRUE(engine.start(true, environment, targets));
    EXPECT_EQ(engine.graphicLibrary(), 1);
    // The same addresses must come back in the same order: the engine draws on the surfaces
    // themselves and not on wrappers or copies.
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_EQ(qv::engine().drawTarget(pane), targets[pane]);
    // Called while the surfaces still exist, since the engine has been given plain pointers to
    // them and they are destroyed at the end of this test.
    Qvi_TerminateDraw();
}

} // namespace
