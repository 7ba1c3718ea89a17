// The environment at start: auto-save values, the abnormal-end mark, the
// stored window placement, the engine's level of detail and the system facts.

#include "initialisation_fixture.h"

#include "core/start/start_environment.h"
#include "core/start/system_facts.h"
#include "utf8_text.h"

#include <QGuiApplication>
#include <QScreen>

#include <ostream>
#include <string>

namespace {

// Settings a test wants to be found must be stored before run(), which goes through the whole
// environment step once and returns the values read. The screen size is an argument, so the
// placement does not depend on the machine.
class StartEnvironmentTest : public InitialisationTest {
protected:
    sora::StartEnvironmentValues run(QSize screen = QSize(1920, 1080))
    {
        sora::StartEnvironment environment(&program->log, program->subsystems);
        return environment.Mai_InitializeEnvironment(screen);
    }
};

// Nothing is stored, so the values come from defaults and are written back. The previous mark
// reads 0 although the store holds 1 afterwards: the old mark is taken before the new one is
// written.
TEST_F(StartEnvironmentTest, FirstStartWritesTheAutoSaveDefaultsThenMarksTheRun)
{
    const sora::StartEnvironmentValues v = run();
    EXPECT_EQ(v.g_AutoSaveInterval, 10);
    EXPECT_EQ(v.g_AutoSaveTiming, 0);
    EXPECT_EQ(v.g_PrevAbend, 0);
    EXPECT_EQ(v.g_AutoSaveMinutes, 0);
    // The timer value stays 60000 beside an auto-save interval of 10; it is not the two
    // multiplied.
    EXPECT_EQ(v.mainTimerInterval, 60000);
    EXPECT_EQ(userInt("Environment", "AutoSaveInterval"), 10);
    EXPECT_EQ(userInt("Environment", "AutoSaveExecTiming"), 0);
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1) << "the run counts as not ended until quit writes 0";
}

struct AbendCase {
    const char *name;
    // Without a value the setting is left unwritten, which must count as an orderly end, the same
    // as a stored 0.
    std::optional<int> stored;
    int previous;
};

std::ostream &operator<<(std::ostream &os, const AbendCase &c) { return os << c.name; }

const AbendCase kAbends[] = {
    {"PreviousRunDied", 1, 1},
    {"PreviousRunEndedCleanly", 0, 0},
    {"NeverRecorded", std::nullopt, 0},
};

class AbnormalEnd : public StartEnvironmentTest, public testing::WithParamInterface<AbendCase> {};

// The returned value carries the old mark while the store already holds the new one, whatever was
// there before.
TEST_P(AbnormalEnd, PreviousMarkIsKeptAndThisRunIsMarked)
{
    setUserInt("Environment", "AutoSaveInterval", 5);
    if (GetParam().stored)
        setUserInt("Environment", "SystemAbend", *GetParam().stored);
    const sora::StartEnvironmentValues v = run();
    EXPECT_EQ(v.g_PrevAbend, GetParam().previous);
    EXPECT_EQ(userInt("Environment", "SystemAbend"), 1);
}

INSTANTIATE_TEST_SUITE_P(Marks, AbnormalEnd, testing::ValuesIn(kAbends),
                         [](const testing::TestParamInfo<AbendCase> &info) { return std::string(info.param.name); });

// A stored 0 is a valid choice and is not replaced by the default of 10. The timer interval then
// has no value at all, which differs from an interval of 0.
TEST_F(StartEnvironmentTest, AutoSaveOffLeavesTheTimerAlone)
{
    setUserInt("Environment", "AutoSaveInterval", 0);
    const sora::StartEnvironmentValues v = run();
    EXPECT_EQ(v.g_AutoSaveInterval, 0);
    EXPECT_EQ(v.mainTimerInterval, std::nullopt);
}

// An empty stored or windowState leaves those settings unwritten. An empty appliedState expects
// the step to return no window state, as in the maximised row.
struct PlacementCase {
    const char *name;
    QSize screen;
    std::optional<QRect> stored; ///< left, top, width, height in pixels
    std::optional<int> windowState;
    QRect expected;
    std::optional<int> appliedState;
};

std::ostream &operator<<(std::ostream &os, const PlacementCase &c) { return os << c.name; }

// On a 1024 by 768 screen, a stored 5000 by 5000 at (-30, -20) is cut to the screen size and its
// top raised to 0, while the left edge stays at -30. A width of 0 becomes the default 800 and the
// height of 700 is kept. State 2 moves the window to (0, 0) with its size unchanged, and the
// unknown state 9 becomes 0.
const PlacementCase kPlacements[] = {
    {"DefaultsOnALargeScreen", {1920, 1080}, std::nullopt, std::nullopt, {0, 0, 800, 600}, 0},
    {"DefaultsOnASmallScreen", {640, 480}, std::nullopt, std::nullopt, {0, 0, 640, 480}, 0},
    {"TooLargeAndOffTheTop", {1024, 768}, QRect(-30, -20, 5000, 5000), 0, {-30, 0, 1024, 768}, 0},
    {"KeptAsStored", {1920, 1080}, QRect(100, 50, 1000, 700), 0, {100, 50, 1000, 700}, 0},
    {"MaximisedGoesToTheCorner", {1920, 1080}, QRect(100, 50, 1000, 700), 2, {0, 0, 1000, 700}, std::nullopt},
    {"UnknownStateIsNormal", {1920, 1080}, QRect(100, 50, 1000, 700), 9, {100, 50, 1000, 700}, 0},
    {"ZeroWidthGivesTheDefault", {1920, 1080}, QRect(10, 10, 0, 700), 0, {10, 10, 800, 700}, 0},
};

class WindowPlacement : public StartEnvironmentTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacement, StoredPlacementFitsTheScreen)
{
    const PlacementCase &c = GetParam();
    // The rectangle is spread over four settings, x as the left edge and y as the top.
    if (c.stored) {
        setUserInt("Environment", "MainWindowTop", c.stored->y());
        setUserInt("Environment", "MainWindowLeft", c.stored->x());
        setUserInt("Environment", "MainWindowWidth", c.stored->width());
        setUserInt("Environment", "MainWindowHeight", c.stored->height());
    }
    if (c.windowState)
        setUserInt("Environment", "WindowState", *c.windowState);
    const sora::StartEnvironmentValues v = run(c.screen);
    EXPECT_EQ(v.normalWindowRect, c.expected);
    EXPECT_EQ(v.windowState, c.appliedState);
}

INSTANTIATE_TEST_SUITE_P(Placements, WindowPlacement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

// A screen smaller than the default 800 by 600 shows that the size written is the one already cut
// to the screen, 640 by 480.
TEST_F(StartEnvironmentTest, DefaultPlacementIsWrittenForTheNextStart)
{
    run(QSize(640, 480));
    EXPECT_EQ(userInt("Environment", "MainWindowTop"), 0);
    EXPECT_EQ(userInt("Environment", "MainWindowLeft"), 0);
    EXPECT_EQ(userInt("Environment", "MainWindowWidth"), 640);
    EXPECT_EQ(userInt("Environment", "MainWindowHeight"), 480);
    EXPECT_EQ(userInt("Environment", "WindowState"), 0);
}

// The engine's values are set first to 3 and 2, so finding them in the settings shows that they
// were copied from the engine and are not fixed defaults.
TEST_F(StartEnvironmentTest, MissingLevelOfDetailTakesTheEnginesPresentValue)
{
    Qvi_SetLevelOfDetail(3);
    Qvi_SetPartsDrawDepth(2);
    run();
    EXPECT_EQ(userInt("Environment", "LODLevel"), 3);
    EXPECT_EQ(userInt("Environment", "LODPartsDepth"), 2);
    EXPECT_EQ(Qvi_GetLevelOfDetail(), 3);
}

TEST_F(StartEnvironmentTest, StoredLevelOfDetailReachesTheEngine)
{
    // Zeroed first, so the 6 and 4 found afterwards can only have come from the settings.
    Qvi_SetLevelOfDetail(0);
    Qvi_SetPartsDrawDepth(0);
    setUserInt("Environment", "LODLevel", 6);
    setUserInt("Environment", "LODPartsDepth", 4);
    run();
    EXPECT_EQ(Qvi_GetLevelOfDetail(), 6);
    EXPECT_EQ(Qvi_GetPartsDrawDepth(), 4);
}

// A negative depth is treated like a missing one: the -3 does not reach the engine, which stays at
// 1.
TEST_F(StartEnvironmentTest, NegativePartsDepthGivesTheEnginesValue)
{
    Qvi_SetPartsDrawDepth(1);
    setUserInt("Environment", "LODPartsDepth", -3);
    run();
    EXPECT_EQ(Qvi_GetPartsDrawDepth(), 1);
}

// Stored and missing options are mixed on purpose: the stored 3 is read back unchanged, while the
// missing panel option is written as 1.
TEST_F(StartEnvironmentTest, RemainingOptionsAreCompletedAndRead)
{
    setUserInt("Environment", "VRMLTextureFormat", 3);
    const sora::StartEnvironmentValues v = run();
    EXPECT_EQ(v.g_VRMLTextureFormat, 3);
    EXPECT_EQ(userInt("Environment", "WalkThroughPanel"), 1);
    EXPECT_TRUE(program->subsystems.calls.contains(S("InitWizardMenuFlags")));
    EXPECT_EQ(v.platform.g_WindowsPlatform, S("NT"));
}

TEST_F(StartEnvironmentTest, LogsItsSteps)
{
    run();
    const QString rule(47, u'-');
    // The complete log is compared, so an extra, missing or moved line fails. The placement line
    // is expected three times in a row, and the 47 dashes both open and close the block.
    const QStringList expected = {
        rule,
        S("Mai_InitializeEnvironment 開始"),
        S("自動保存設定終了"),
        S("ウインドウ表示位置設定終了"),
        S("ウインドウ表示位置設定終了"),
        S("ウインドウ表示位置設定終了"),
        S("各種オプション取得終了"),
        S("Mai_InitializeEnvironment 終了"),
        rule,
    };
    EXPECT_EQ(logLines(), expected);
}

// ---- system facts

struct VersionCase {
    const char *name;
    const char *kernel;
    const char *version;
};

std::ostream &operator<<(std::ostream &os, const VersionCase &c) { return os << c.name; }

// The first two numbers are kept and read as numbers, so "05.010" becomes "5.10" and the rest of
// "6.1.0-18-amd64" is dropped. Where two numbers cannot be found, even with the major number
// present as in "6", the result is "5.0".
const VersionCase kVersions[] = {
    {"Debian", "6.1.0-18-amd64", "6.1"},
    {"TwoDigits", "4.19.0", "4.19"},
    {"LeadingZeroes", "05.010", "5.10"},
    {"Empty", "", "5.0"},
    {"NoNumbers", "unknown", "5.0"},
    {"MajorOnly", "6", "5.0"},
};

class PlatformVersion : public testing::TestWithParam<VersionCase> {};

// The kernel text is passed in, so the result does not depend on the system running the test. The
// platform name is NT for each row, including the unreadable ones.
TEST_P(PlatformVersion, MajorAndMinorOfTheKernel)
{
    const sora::PlatformFacts facts = sora::PlatformFactsFor(S(GetParam().kernel));
    EXPECT_EQ(facts.g_WindowsVersion, S(GetParam().version));
    EXPECT_EQ(facts.g_WindowsPlatform, S("NT"));
}

INSTANTIATE_TEST_SUITE_P(Kernels, PlatformVersion, testing::ValuesIn(kVersions),
                         [](const testing::TestParamInfo<VersionCase> &info) { return std::string(info.param.name); });

TEST(ScreenColourDepth, IsThePrimaryScreensDepth)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(sora::ScreenColourDepth(), screen->depth());
    // The suite needs a screen of at least 16 bits, a depth at which the opening form asks no
    // colour question.
    EXPECT_GE(sora::ScreenColourDepth(), 16);
}

} // namespace
