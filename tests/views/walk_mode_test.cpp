// The walk-through's mode, methods and steps over the real engine: the start
// view on the storey, leaving, the speed menu and the pass-through switch,
// the method table with its custom row in the settings, the step threshold,
// the step codes, the step sounds, walk undo and walk home.

#include "recording_program_requests.h"
#include "views_fixture.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/motion_state.h"
#include "core/settings/registry_key.h"
#include "core/settings/registry_layout.h"
#include "core/start/program_context.h"
#include "views/walk_methods.h"
#include "views/walk_palette_view.h"
#include "views/walk_state.h"
#include "views/walk_steps.h"
#include "views/walk_through.h"

#include <QMap>
#include <QStringList>

#include <cmath>

using namespace sora;
using namespace sora::test;

namespace {

// The knob's travel is 98 - 26 = 72, with the largest value at the top.
constexpr float Top = 26, Bottom = 98, Range = Bottom - Top;

// A palette without a window: it keeps the last text, knob position, picture and switch given to
// it, and a test can change a slider by writing to texts.
class FakePalette : public WalkPaletteView {
public:
    void setSliderText(int k, const QString &t) override { texts[k] = t; }
    QString sliderText(int k) const override { return texts[k]; }
    void setKnobTop(int k, float top) override { tops[k] = top; }
    // Slider 0 shows the eye height in centimetres but reports millimetres, "150" giving 1500. The
    // other three report the number as shown.
    float GetWalkSliderVlaue(int k) const override { return k == 0 ? texts[0].toFloat() * 10 : texts[k].toFloat(); }
    void WalkSliderTextChange(int k) override { applied.append(k); }
    void Mai_SetSlider() override {}
    void setMethodPicture(int method, const QString &relPath) override { pictures[method] = relPath; }
    void setThresholdCovered(bool on) override { covered = on; }
    void setPollingChecked(bool on) override { polling = on; }
    void setJoyButtonPicture(int, const QString &) override {}
    QSize joyStickSize() const override { return {104, 98}; }

    // In the order of a WalkParam row: eye height, look, view angle, threshold.
    QString texts[4] = {QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("60"), QStringLiteral("45")};
    // -1 lies outside the knob's travel and so marks a knob that was not moved.
    float tops[4] = {-1, -1, -1, -1};
    QString pictures[6];
    QList<int> applied;
    bool covered = false;
    bool polling = false;
};

// Builds mode, methods and steps over one shared context, motion and walk state, so a change made
// through one is seen by the others. Menus, tabs and the saved view come from members that a test
// can set.
class WalkModeTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // The threshold's knob position is worked out from these limits, which the test supplies
        // itself.
        motion.g_WalkSliderTop = Top;
        motion.g_WalkSliderBottom = Bottom;
        motion.g_WalkSliderRange = Range;
        program.viewRequests.palette = &palette;
        // Looks the menu up with find, so that asking about an unknown menu reports unchecked and
        // adds no entry to the record.
        hooks.menuChecked = [this](const QString &menu) {
            const auto checked = program.viewRequests.menusChecked.find(menu);
            return checked != program.viewRequests.menusChecked.end() && checked->second;
        };
        hooks.setMenuCaption = [this](const QString &menu, const QString &c) { captions[menu] = c; };
        // Reads the members at call time, so a test may set the saved view after SetUp.
        hooks.GetSavedView = [this](Vector3 &eye, Vector3 &direction) {
            eye = savedEye;
            direction = savedDirection;
        };
        hooks.floorTabCount = [this] { return int(tabs.size()); };
        hooks.floorTabCaption = [this](int tab) { return tabs.value(tab); };
        // A tab without a part gives -1, since 0 is itself a valid part number here.
        hooks.partOfFloorTab = [this](int tab) { return tabParts.value(tab, -1); };
        // The engine answers 0 on success, and the hook turns that into true. Rotation and size
        // are fetched only because the call wants them.
        hooks.GetPartWorldOffset = [](int part, Vector3 &offset) {
            Vector3 rot{}, size{};
            return Qvi_GetPartsOffset(part, offset, rot, size) == 0;
        };
        // The hooks are filled in before the three objects are built from them.
        mode = std::make_unique<WalkThrough>(context, motion, walk, hooks);
        methods = std::make_unique<WalkMethods>(context, motion, walk, hooks);
        steps = std::make_unique<WalkSteps>(context, motion, walk, hooks);
        // Method 0 counts as chosen by default, which makes entering glide to the start view; one
        // test below switches it off.
        mode->walkMethodZeroChecked = [] { return true; };
        // The wall and height modes live in the engine, so each test starts from the known pair 1
        // and 1.
        Qvi_SetWalkThroughMode(1, 1);
        // The eye height behind the expected landings: a floor at 0 gives 1500, one at 3000 gives
        // 4500.
        float tall = 1500;
        Qvi_SetTall(tall);
    }

    ProgramContext context;
    MotionState motion;
    WalkState walk;
    sora::test::RecordingProgramRequests program;
    // Has to follow program, from which it is constructed.
    WalkHooks hooks{program};
    FakePalette palette;
    QMap<QString, QString> captions;
    QStringList tabs;
    // Parallel to tabs: entry i is the part shown by tab i.
    QList<int> tabParts;
    Vector3 savedEye{}, savedDirection{0, 1, 0};
    std::unique_ptr<WalkThrough> mode;
    std::unique_ptr<WalkMethods> methods;
    std::unique_ptr<WalkSteps> steps;
};

// ---- start view

TEST_F(WalkModeTest, StartViewGlidesToEyeHeightAboveTheFloorBelowAndLooksLevel)
{
    addCuboidPart(0, {0, 0, -50}, {20000, 20000, 100}); // a floor whose top is at 0
    addCuboidPart(0, {8000, 8000, 2500}, {100, 100, 5000}); // a post: the eye height lies within the scene
    // Levelling drops the z of -5 and rescales the rest: (3, 4) has length 5, which gives the 0.6
    // and 0.8 expected below.
    setView({100, 200, 4000}, {3, 4, -5}, 55);
    mode->Mai_SetWalkStartView();
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.x, 100);
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.y, 200);
    EXPECT_NEAR(motion.WarpTo.eye.z, 1500, 0.5);
    EXPECT_NEAR(motion.WarpTo.direction.x, 0.6, 1e-5);
    EXPECT_NEAR(motion.WarpTo.direction.y, 0.8, 1e-5);
    EXPECT_FLOAT_EQ(motion.WarpTo.direction.z, 0);
    // The glide starts at the current view, so the old height stays in WarpFrom while only the
    // target comes down.
    EXPECT_FLOAT_EQ(motion.WarpFrom.eye.z, 4000);
    EXPECT_FLOAT_EQ(motion.WarpTo.angle, 55);
    EXPECT_EQ(motion.WarpHeightFollow, 1);
}

TEST_F(WalkModeTest, StartViewAboveTheSceneLooksAtItsCentreAtMostEightyDegreesDown)
{
    // Seen from (0, 0, 1500) the centre is about 424 away horizontally and 6500 below, some 86
    // degrees down, so the limit of 80 applies.
    addCuboidPart(0, {300, 300, -5000}, {100, 100, 100}); // well below the eye height, nothing under the eye
    setView({0, 0, 9000}, {0, 1, 0});
    mode->Mai_SetWalkStartView();
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.z, 1500); // no floor hit: the eye height itself
    EXPECT_NEAR(motion.WarpTo.direction.z, std::sin(-80 * M_PI / 180), 1e-5);
    // The look slider has to show the limited angle as well, or it would disagree with the view.
    EXPECT_EQ(palette.texts[1], QStringLiteral("-80"));
}

TEST_F(WalkModeTest, StartViewInFloorModeUsesThePartOfTheGroundFloorTabWhenNoStoreyIsChosen)
{
    // Layer mode 1 is the floor mode, in which the storey decides where the search for a floor
    // begins.
    context.state.g_PartsLayerMode = 1;
    addCuboidPart(0, {0, 0, -50}, {20000, 20000, 100});
    const int upper = addCuboidPart(0, {0, 0, 2950}, {20000, 20000, 100}); // upper floor, top at 3000
    const int ground = Qvi_CreateChildParts(0);                              // ground storey part at 0
    // The captions are padded with full-width spaces, and the ground floor is neither first nor in
    // storey order, so it has to be found by its text and not by its position.
    tabs = {QStringLiteral("　全体　"), QStringLiteral("２階"), QStringLiteral("　１階　")};
    tabParts = {0, upper, ground};
    // 0 means that no storey is chosen, which sends the search to the tabs.
    walk.WalkStorey = 0;
    // The eye is above both floors. A search straight down from here would meet the upper floor
    // and end at 4500 instead of 1500.
    setView({0, 0, 8000}, {0, 1, 0});
    mode->Mai_SetWalkStartView();
    // The ray starts at eye height above the ground storey, below the upper floor: it lands on the ground floor.
    EXPECT_NEAR(motion.WarpTo.eye.z, 1500, 0.5);

    // A chosen storey goes before the ground floor tab, although the tabs are unchanged.
    walk.WalkStorey = upper;
    mode->Mai_SetWalkStartView();
    EXPECT_NEAR(motion.WarpTo.eye.z, 3000 + 1500, 0.5);
}

// ---- entering and leaving

TEST_F(WalkModeTest, EnteringStartsTheGlideAndLeavingCancelsItAndItsFollowUpWalk)
{
    setView({0, 0, 3000}, {0, 1, 0});
    // The start sound is played only with sound enabled.
    context.start.g_SoundEnabled = true;
    mode->WalkThrough_Click();
    // 15 is the program state of the walk-through; leaving sets 0.
    EXPECT_EQ(program.statesSet.at(0), 15);
    EXPECT_EQ(motion.WarpInProgress, 1);
    EXPECT_EQ(motion.g_SensorCheckReset, 0);
    EXPECT_EQ(program.soundsPlayed, QStringList{QStringLiteral("sound/se_bridge_4.wav")});

    // Set by hand to show that leaving clears the follow-up together with the glide; otherwise a
    // walk could begin after the mode has ended.
    motion.WarpFollowUp = 1; // a click-to-walk glide under way
    walk.WalkPanVertical = 12; // the controller tilted the view
    mode->ExitWalkThrough_Click();
    EXPECT_FLOAT_EQ(walk.WalkPanVertical, 0);
    EXPECT_EQ(program.statesSet.back(), 0);
    // 1 is a running glide, -1 a cancelled one.
    EXPECT_EQ(motion.WarpInProgress, -1);
    EXPECT_EQ(motion.WarpFollowUp, 0);
    // Leaving also writes the panel's setting, which is read back from the Environment key.
    RegistryKey env(QStringLiteral("Environment"));
    EXPECT_EQ(env.readInt(QStringLiteral("WalkThroughPanel")), 1);
}

// With another method chosen the glide still runs, but from the view to itself. The height of 3000
// proves it, as the start view would have gone to 1500.
TEST_F(WalkModeTest, EnteringWithAnotherMethodHoldsTheViewStill)
{
    mode->walkMethodZeroChecked = [] { return false; };
    setView({0, 0, 3000}, {0, 1, 0}, 50);
    mode->WalkThrough_Click();
    EXPECT_FLOAT_EQ(motion.WarpTo.eye.z, 3000);
    EXPECT_FLOAT_EQ(motion.WarpFrom.eye.z, 3000);
    EXPECT_EQ(motion.WarpInProgress, 1);
}

// Leaving must not show parts across the board: one hidden before entering has to stay hidden.
TEST_F(WalkModeTest, LeavingKeepsPartsTheUserHidHidden)
{
    const int hidden = addCuboidPart(0, {0, 0, 0});
    Qvi_SetPartsDisp(hidden, 0);
    mode->WalkThrough_Click();
    mode->ExitWalkThrough_Click();
    // Starts at a value that is neither shown nor hidden, so a failed query cannot pass as hidden.
    int shown = -1;
    Qvi_GetPartsDisp(hidden, shown);
    EXPECT_EQ(shown, 0);
}

// ---- speed and pass-through

TEST_F(WalkModeTest, SpeedMenuSetsTheWalkingSpeedAndTheCaption)
{
    struct Case {
        int index;
        float speed;
        const char *caption;
    };
    // Item i stands for level 11 - i, and the speed is -100 times the level: item 6 gives level 5
    // and -500. The sign is negative because walking forward is negative.
    for (const Case &c : {Case{1, -1000, "速度(10) (&V)"}, Case{6, -500, "速度(5) (&V)"}, Case{10, -100, "速度(1) (&V)"}}) {
        mode->SpeedSelectMenu_Click(c.index);
        EXPECT_FLOAT_EQ(context.g_WalkCtl.WalkingSpeed, c.speed);
        EXPECT_EQ(captions[QStringLiteral("SpeedMenu")], QString::fromUtf8(c.caption));
    }
    mode->SpeedSelectMenu_Click(11); // no such item
    EXPECT_FLOAT_EQ(context.g_WalkCtl.WalkingSpeed, -100);
}

TEST_F(WalkModeTest, PictureBesideTheBoxTogglesBoxMenuAndWallMode)
{
    int wall = -1, height = -1;
    // Pass-through on means wall mode 0, so the first click takes the engine from 1 to 0. The
    // height mode must not change with it.
    mode->Image2_Click();
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(wall, 0);
    EXPECT_EQ(height, 1);
    EXPECT_TRUE(palette.polling);
    // Box and menu show the same switch and have to agree whichever of them was used.
    EXPECT_TRUE(program.viewRequests.menusChecked[QStringLiteral("PollingCheck")]);

    mode->PollingCheck_Click(); // the menu turns it back
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(wall, 1);
    EXPECT_FALSE(palette.polling);
    EXPECT_FALSE(program.viewRequests.menusChecked[QStringLiteral("PollingCheck")]);

    // With the events off, a box that the program itself sets does not run its handler. The
    // argument 1 would otherwise have put the wall mode back to 0.
    context.state.g_ControlEventsEnabled = 0; // the box set by the program: nothing happens
    mode->PollingChk_Click(1);
    Qvi_GetWalkThroughMode(wall, height);
    EXPECT_EQ(wall, 1);
}

// ---- methods

TEST_F(WalkModeTest, MethodsSetTheEngineHeightModeAndCoverTheThresholdWhenFlying)
{
    struct Case {
        int method;
        int heightMode;
        bool covered;
    };
    // The order alternates between covered and open, so each step has to change the cover in one
    // direction or the other. It ends with method 1, whose values are checked after the loop.
    for (const Case &c : {Case{2, 0, true}, Case{0, 1, false}, Case{3, -1, true}, Case{1, 1, false}}) {
        methods->SetWalkThroughMode(c.method);
        // -1 is a valid height mode, so the starting value is -9.
        int wall = -1, height = -9;
        Qvi_GetWalkThroughMode(wall, height);
        EXPECT_EQ(height, c.heightMode) << c.method;
        EXPECT_EQ(palette.covered, c.covered) << c.method;
        EXPECT_TRUE(program.viewRequests.menusChecked[QStringLiteral("MethodCheck(%1)").arg(c.method)]);
        EXPECT_EQ(palette.pictures[c.method], WalkMethods::WalkControlPicture(c.method));
    }
    EXPECT_TRUE(walk.g_BarrierFree);
    // The row's values go to the sliders: barrier-free eye height 1000 mm shown in cm.
    EXPECT_EQ(palette.texts[0], QStringLiteral("100"));
    EXPECT_EQ(palette.texts[3], QStringLiteral("2"));
    // The last apply request carries -1 and not the index of a single slider.
    EXPECT_EQ(palette.applied.last(), -1);
}

// On a change of method the custom row has to be saved before the new method's values are written
// to the sliders, or the user's settings would be lost.
TEST_F(WalkModeTest, LeavingTheCustomMethodKeepsTheSliderValuesInItsRow)
{
    methods->SetWalkThroughMode(5);
    // Shown in centimetres, stored in millimetres: "123" becomes 1230 in the row.
    palette.texts[0] = QStringLiteral("123");
    palette.texts[1] = QStringLiteral("-10");
    palette.texts[2] = QStringLiteral("70");
    palette.texts[3] = QStringLiteral("33");
    methods->SetWalkThroughMode(0);
    const WalkParam &row = walk.WalkParamTable[5];
    EXPECT_FLOAT_EQ(row.Tall, 1230);
    EXPECT_FLOAT_EQ(row.Look, -10);
    EXPECT_FLOAT_EQ(row.Fovy, 70);
    EXPECT_FLOAT_EQ(row.Threshold, 33);
}

TEST_F(WalkModeTest, CustomRowIsCreatedWithDefaultsAndSurvivesTheQuit)
{
    // Removes any stored row first, so that the sync has to create it.
    RegistryKey::deleteKey(QLatin1String(layout::WalkParam), RegistryKey::User);
    methods->SyncCustomWalkParams();
    EXPECT_FLOAT_EQ(walk.WalkParamTable[5].Tall, 400);
    EXPECT_FLOAT_EQ(walk.WalkParamTable[5].Threshold, 10);
    int tall = 0, look = 0, fovy = 0, threshold = 0;
    // Reads the settings directly: the defaults must have been written there and not just placed
    // in the table. A result of 0 means success.
    ASSERT_EQ(context.g_RegistClass.GetWlakParamCustom(tall, look, fovy, threshold), 0);
    EXPECT_EQ(tall, 400);

    // The settings hold whole numbers, so 1234.6 comes back as 1235 and -20.4 as -20.
    walk.WalkParamTable[5] = WalkParam{1234.6f, -20.4f, 75, 12.5f};
    methods->storeCustomWalkRow();
    // A fresh state and a second WalkMethods play the next program start; only the settings link
    // the two.
    WalkState next;
    WalkMethods again(context, motion, next, hooks);
    again.SyncCustomWalkParams();
    EXPECT_FLOAT_EQ(next.WalkParamTable[5].Tall, 1235);
    EXPECT_FLOAT_EQ(next.WalkParamTable[5].Look, -20);
    EXPECT_FLOAT_EQ(next.WalkParamTable[5].Fovy, 75);
    // Loading fills row 5 alone; the built-in walk-through row keeps its 1500.
    EXPECT_FLOAT_EQ(next.WalkParamTable[0].Tall, 1500);
}

// The sync reads the method back from the engine's modes. Methods 0 and 1 both use height mode 1,
// so the height mode alone cannot tell them apart, yet method 1 has to come back as itself.
TEST_F(WalkModeTest, EnteringAgainMapsTheEngineModesBackToAMethod)
{
    struct Case {
        int chosen;
        int expected;
    };
    // The child and custom methods keep the floor like the walk-through: they come back as it.
    for (const Case &c : {Case{4, 0}, Case{5, 0}, Case{2, 2}, Case{3, 3}, Case{1, 1}}) {
        walk.g_ChosenWalkMethod = c.chosen;
        methods->SetWalkThroughMode(c.chosen);
        methods->Mai_SyncWalkMethod();
        EXPECT_EQ(walk.g_ChosenWalkMethod, c.expected) << c.chosen;
        EXPECT_EQ(motion.g_WalkMethod, c.expected) << c.chosen;
    }
}

TEST_F(WalkModeTest, StepThresholdIsClampedShownAndGivenToTheEngineInMillimetres)
{
    struct Case {
        float in;
        const char *shown;
        float knob;
        float engineMm;
    };
    // The input is in centimetres and limited to 0 to 100: 150 becomes 100, with the knob at the
    // top, and -5 becomes 0, at the bottom. For 25 the knob stands at 26 + 72 * 0.75 = 80 and the
    // engine gets 250 mm.
    for (const Case &c : {Case{150, "100", Top, 1000}, Case{-5, "0", Bottom, 0}, Case{25, "25", Top + Range * 0.75f, 250}}) {
        methods->SetStepThreshold(c.in);
        EXPECT_EQ(palette.texts[3], QString::fromLatin1(c.shown));
        EXPECT_FLOAT_EQ(palette.tops[3], c.knob);
        float threshold = -1;
        Qvi_GetThreshold(threshold);
        // The expected millimetres are converted as well, because the engine's threshold is in the
        // display unit.
        EXPECT_FLOAT_EQ(threshold, ToDisplayUnit(c.engineMm));
    }
}

// ---- steps

TEST_F(WalkModeTest, StepCodesGiveKindTurnAndAdvance)
{
    // A forward speed, which is negative; codes that go back or turn left use its opposite, 500.
    const float s = -500;
    struct Case {
        int code, kind;
        // turnFirst is a turn of its own, kept apart from the speed-based turn.
        float turn, advance, turnFirst;
    };
    // These are the codes set by the stick and the turn buttons. Code 4, the stick's top left,
    // turns by 500 and advances by -500. Buttons 8 and 9 give kind -1 and carry the speed in
    // advance. The middle left and right, 12 and 13, use only turnFirst, with 5 and -5. Code 7
    // belongs to no button and gives the same empty step as the centre's 0.
    for (const Case &c : {Case{2, 0, 0, -500, 0}, Case{3, 0, 0, 500, 0}, Case{4, 0, 500, -500, 0},
                          Case{5, 0, -500, -500, 0}, Case{8, -1, 0, 500, 0}, Case{9, -1, 0, -500, 0},
                          Case{12, -1, 0, 0, 5}, Case{13, -1, 0, 0, -5}, Case{14, 0, 500, 500, 0},
                          Case{15, 0, -500, 500, 0}, Case{0, 0, 0, 0, 0}, Case{7, 0, 0, 0, 0}}) {
        const WalkStepMove m = WalkSteps::stepOfCode(c.code, s);
        EXPECT_EQ(m.kind, c.kind) << c.code;
        EXPECT_FLOAT_EQ(m.turn, c.turn) << c.code;
        EXPECT_FLOAT_EQ(m.advance, c.advance) << c.code;
        EXPECT_FLOAT_EQ(m.turnFirst, c.turnFirst) << c.code;
    }
}

TEST_F(WalkModeTest, CrushSoundsOnceWhilePushingIntoAWallAndHeightChangesAboveATenth)
{
    context.start.g_SoundEnabled = true;
    // A free step sets the last height to 1500, so the blocked steps that follow start without a
    // height difference; its own sound is cleared away.
    steps->PlayWalkStepSound(0, 1500);
    program.soundsPlayed.clear();
    // Five blocked ticks in a row count as one push and give one sound.
    for (int tick = 0; tick < 5; ++tick)
        steps->PlayWalkStepSound(1, 1500);
    EXPECT_EQ(program.soundsPlayed, QStringList{QStringLiteral("sound/se_walk_crush.wav")});
    steps->PlayWalkStepSound(0, 1500.05f); // a tenth or less: silent
    // 200 up and then 200 down, one sound each. These free steps also end the push, so the blocked
    // step after them sounds again.
    steps->PlayWalkStepSound(0, 1700);
    steps->PlayWalkStepSound(0, 1500);
    steps->PlayWalkStepSound(1, 1500); // blocked again after walking freely
    EXPECT_EQ(program.soundsPlayed, (QStringList{QStringLiteral("sound/se_walk_crush.wav"), QStringLiteral("sound/se_walk_up.wav"),
                                   QStringLiteral("sound/se_walk_down.wav"), QStringLiteral("sound/se_walk_crush.wav")}));

    context.start.g_SoundEnabled = false; // sound off: the last heard height stays
    steps->PlayWalkStepSound(0, 9000);
    // If the silent step had stored 9000, the first step after turning the sound on would be heard
    // as a large drop.
    EXPECT_FLOAT_EQ(walk.WalkStepLastHeight, 1500);
}

TEST_F(WalkModeTest, WalkUndoPutsTheViewBeforeTheLastChangeBackOnce)
{
    setView({0, 0, 1500}, {0, 1, 0});
    // g_CurrentView holds the view that the undo returns to, and it has to be stored before the
    // view changes.
    context.state.g_CurrentView = currentView();
    setView({500, 500, 1500}, {1, 0, 0});
    // A pending undo, which the click has to clear.
    context.state.g_PendingUndoKind = 3;
    steps->WalkUndoMenu_Click();
    const ViewPose now = currentView();
    EXPECT_FLOAT_EQ(now.eye.x, 0);
    EXPECT_FLOAT_EQ(now.direction.y, 1);
    EXPECT_EQ(now.name, QStringLiteral("現在の視点"));
    // The menu is disabled after use, so that the same view is not put back twice.
    EXPECT_FALSE(program.viewRequests.menusEnabled.at(QStringLiteral("WalkUndoMenu")));
    EXPECT_EQ(context.state.g_PendingUndoKind, 0);
}

TEST_F(WalkModeTest, WalkHomeLandsAtEyeHeightOnTheFloorBelowTheSavedEye)
{
    addCuboidPart(0, {0, 0, -50}, {20000, 20000, 100});
    // 6000 above the floor's top at 0, so landing at eye height must bring the eye down to 1500.
    savedEye = {300, 400, 6000};
    savedDirection = {1, 0, 0};
    setView({0, 0, 1500}, {0, 1, 0}, 45);
    // Only in state 15 is the saved eye brought down to the floor.
    context.g_ProgramState = 15;
    steps->chosenWalkMethod = [] { return 0; };
    // The steps are given the mode object before the click, so that walking home can land on the
    // floor as the start view does.
    steps->setMode(mode.get());
    steps->WalkHomeMenu_Click();
    ViewPose now = currentView();
    EXPECT_FLOAT_EQ(now.eye.x, 300);
    EXPECT_NEAR(now.eye.z, 1500, 0.5);
    // The saved view has only an eye and a direction, so the view angle stays at the current 45.
    EXPECT_FLOAT_EQ(now.angle, 45);

    context.g_ProgramState = 0; // outside the walk-through: just the saved eye and direction
    steps->WalkHomeMenu_Click();
    now = currentView();
    EXPECT_FLOAT_EQ(now.eye.z, 6000);
}

} // namespace
