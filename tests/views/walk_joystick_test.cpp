// The walk-through's joysticks: the on-screen stick's regions with their codes
// and pictures, its press, moves and release against the engine clock, and the
// game controller's mapping to walk, turn, look and tilt with a virtual pad.

#include "views/walk_joystick.h"

#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "engine/platform/virtual_pad.h"
#include "views/walk_palette_view.h"
#include "views/walk_state.h"
#include "views_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using sora::StickRegion;
using sora::WalkJoystick;

// ---------------------------------------------------------------- regions

struct RegionRow {
    // Used as the suffix of the generated test name, so it has to be unique in the table and made
    // of letters and digits.
    const char *name;
    QSize stick;
    int x, y;
    int code, picture;
};

// One case per row: a stick size and a pixel go in, the press code and the picture number come
// out.
class StickRegions : public testing::TestWithParam<RegionRow> {};

TEST_P(StickRegions, CodeAndPicture)
{
    const RegionRow &r = GetParam();
    const StickRegion region = WalkJoystick::RegionAt(r.stick, r.x, r.y);
    EXPECT_EQ(region.code, r.code);
    EXPECT_EQ(region.picture, r.picture);
}

// The palette's stick: 104 x 98, so c = 35, a = 22, b = 54, t = 11, m = 49.
constexpr QSize Stick{104, 98};

// The rows sit on both sides of each border. With c = 35 the left column ends at x = 35, the
// centre runs from 36 to 70 and the right begins at 71. The outer columns split after y = 22 and y
// = 54, the centre column after 11 and 49. In the last row 99 / 2 = 49.5 rounds to the even 50, so
// y = 50 still belongs to the centre, while at height 98 it is already the lower part.
INSTANTIATE_TEST_SUITE_P(
    Table, StickRegions,
    testing::Values(RegionRow{"TopLeft", Stick, 35, 22, 4, 2}, RegionRow{"MiddleLeft", Stick, 0, 23, 12, 3},
                    RegionRow{"MiddleLeftLow", Stick, 35, 54, 12, 3}, RegionRow{"BottomLeft", Stick, 10, 55, 14, 4},
                    RegionRow{"TopCentre", Stick, 36, 11, 2, 1}, RegionRow{"Centre", Stick, 70, 12, 0, 0},
                    RegionRow{"CentreLow", Stick, 52, 49, 0, 0}, RegionRow{"BottomCentre", Stick, 52, 50, 3, 5},
                    RegionRow{"TopRight", Stick, 71, 0, 5, 8}, RegionRow{"MiddleRight", Stick, 103, 40, 13, 7},
                    RegionRow{"BottomRight", Stick, 103, 97, 15, 6},
                    // 97 / 2 = 48.5 rounds to the even 48: 49 is already the lower half.
                    RegionRow{"HalfRoundsToEven", QSize{104, 97}, 52, 49, 3, 5},
                    RegionRow{"HalfRoundsUpToEven", QSize{104, 99}, 52, 50, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- on-screen joystick

/// The palette's joystick pictures as the walk-through sets them.
class FakePalette : public sora::WalkPaletteView {
public:
    QStringList pictures; ///< "index path" per call
    void setSliderText(int, const QString &) override {}
    QString sliderText(int) const override { return {}; }
    void setKnobTop(int, float) override {}
    float GetWalkSliderVlaue(int) const override { return 0; }
    void WalkSliderTextChange(int) override {}
    void Mai_SetSlider() override {}
    void setMethodPicture(int, const QString &) override {}
    void setThresholdCovered(bool) override {}
    void setPollingChecked(bool) override {}
    // Keeps index and path in call order, so a test sees a needless reload as well as a wrong
    // picture.
    void setJoyButtonPicture(int index, const QString &relPath) override
    {
        pictures.append(QStringLiteral("%1 %2").arg(index).arg(relPath));
    }
    // The same size as in the region table, so the pixels pressed below can be looked up there.
    QSize joyStickSize() const override { return Stick; }
};

// Runs the joystick against a hand-moved clock and recorders. What it asks of the walk-through
// lands in m_calls and what it draws in m_palette.pictures, both in order.
class WalkJoystickTest : public sora::test::ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // The engine reads m_now from here on, so time stands still until a test changes it. The
        // lambda holds this, which is why TearDown has to take it out again.
        qv::setClock([this] { return m_now; });
        // The undo test recognises this view by its y of -5000.
        setView({0, -5000, 1500}, {0, 1, 0});
        sora::WalkJoystickHooks &h = m_joystick.hooks();
        h.Mai_LookSelectDirection = [this](int d) { m_calls.append(QStringLiteral("look %1").arg(d)); };
        // What the joystick asks of the walk-through, in the words the cases expect.
        sora::test::RecordingViewRequests &views = m_program.viewRequests;
        views.palette = &m_palette;
        // Plays the walk step: it notes turn and advance, then moves the eye to height 1234. That
        // number reappears in the expected "sound 1 1234", which proves that the step sound gets
        // the height after the step and not the 1500 from before.
        views.onWalkAlong = [this](int, sora::ViewPose &view, float turn, float advance) {
            m_calls.append(QStringLiteral("walk %1 %2").arg(turn).arg(advance));
            view.eye.z = 1234;
            return m_walkResult;
        };
        // Requests arrive as one string with the name first and the arguments after it:
        // "PlayWalkStepSound 1 1234" splits into the name and "1 1234". Names not listed here are
        // dropped, so the exact comparisons of m_calls cover just these.
        views.onCall = [this](const QString &call) {
            const QString name = call.section(u' ', 0, 0);
            if (name == QLatin1String("WalkTurnStepWithDrag"))
                m_calls.append(QStringLiteral("step %1").arg(m_motion.JoyButtonCode));
            else if (name == QLatin1String("PlayWalkStepSound"))
                m_calls.append(QStringLiteral("sound %1").arg(call.section(u' ', 1)));
            else if (name == QLatin1String("enableWalkUndo"))
                m_calls.append(QStringLiteral("undo on"));
            else if (name == QLatin1String("Ply_StopPlay"))
                m_calls.append(QStringLiteral("stop play"));
        };
    }
    void TearDown() override
    {
        // The clock lambda points into this fixture and must be gone before the fixture is
        // destroyed.
        qv::setClock({});
        // The calibration is engine state and outlives the fixture's members, so it is reset by
        // hand to keep one case from affecting the next.
        Qvi_ResetJoyCalibrate();
        ViewsFixture::TearDown();
    }

    double m_now = 100;
    // What the walk step reports back; the pad cases set it to 1.
    int m_walkResult = 0;
    QStringList m_calls;
    FakePalette m_palette;
    sora::ProgramContext m_c;
    sora::MotionState m_motion;
    sora::WalkState m_s;
    sora::test::RecordingProgramRequests m_program;
    // Declared last because it is built from the members above: they are initialised before it and
    // destroyed after it.
    WalkJoystick m_joystick{m_c, m_motion, m_s, sora::WalkJoystickHooks(m_program)};
};

TEST_F(WalkJoystickTest, CentrePressWalksCodeZeroWithoutUndoView)
{
    // A marker unlike the fixture's view, so an overwritten undo view would show at once.
    m_c.state.g_CurrentView.eye = {7, 7, 7};
    // x = 52 lies in the centre column (36 to 70) and y = 30 between 12 and 49, which gives code
    // 0.
    m_joystick.WalkJoyBtn_MouseDown(0, 52, 30);
    EXPECT_EQ(m_motion.JoyButtonCode, 0);
    EXPECT_TRUE(m_palette.pictures.isEmpty()) << "the centre's picture is the unpressed one: nothing reloads";
    EXPECT_EQ(m_calls, (QStringList{QStringLiteral("walk 0 0"), QStringLiteral("step 0")}));
    EXPECT_EQ(m_c.state.g_CurrentView.eye.x, 7.0f) << "a centre press keeps the walk undo's view";
    EXPECT_EQ(m_motion.JoyPressTime, 100.0);
}

// Follows one press across regions: (52, 5) and (60, 8) both lie in the top centre and share one
// picture load, then (90, 90) is in the bottom right and brings code 15 with picture 6.
TEST_F(WalkJoystickTest, StickPressSavesUndoViewAndMovesReloadOnNewRegionOnly)
{
    m_program.viewRequests.playback = true;
    m_joystick.WalkJoyBtn_MouseDown(0, 52.5f, 5); // top centre, 52.5 rounds to 52
    EXPECT_EQ(m_motion.JoyButtonCode, 2);
    EXPECT_EQ(m_calls.first(), QStringLiteral("stop play")) << "a playing walk path stops first";
    EXPECT_EQ(m_c.state.g_CurrentView.eye.y, -5000.0f) << "the view the walk undo puts back";
    m_joystick.WalkJoyBtn_MouseMove(0, 60, 8);
    m_joystick.WalkJoyBtn_MouseMove(0, 90, 90);
    EXPECT_EQ(m_motion.JoyButtonCode, 15);
    EXPECT_EQ(m_palette.pictures,
              (QStringList{QStringLiteral("0 bitmap/walkjoy1.bmp"), QStringLiteral("0 bitmap/walkjoy6.bmp")}));
}

// Buttons 1 and 2 have one code each, 8 and 9, wherever they are pressed. Unlike the stick they
// have no region to compare, so a move loads the same picture again.
TEST_F(WalkJoystickTest, TurnButtonsReloadOnEveryMove)
{
    m_joystick.WalkJoyBtn_MouseDown(2, 3, 3);
    EXPECT_EQ(m_motion.JoyButtonCode, 9);
    m_joystick.WalkJoyBtn_MouseMove(2, 4, 4);
    EXPECT_EQ(m_palette.pictures, (QStringList{QStringLiteral("2 bitmap/walkright2.bmp"),
                                               QStringLiteral("2 bitmap/walkright2.bmp")}));
    m_joystick.Mai_ReleaseWalkJoyBtn(2);
    // The release itself loads the unpressed picture, so the list is emptied before the check that
    // a stray move loads nothing.
    m_palette.pictures.clear();
    m_joystick.WalkJoyBtn_MouseMove(1, 4, 4);
    EXPECT_EQ(m_motion.JoyButtonCode, -1) << "moves without a press do nothing";
    EXPECT_TRUE(m_palette.pictures.isEmpty());
    m_joystick.WalkJoyBtn_MouseDown(1, 3, 3);
    EXPECT_EQ(m_motion.JoyButtonCode, 8);
}

// A release is carried out only if the clock has moved since the press. Otherwise
// WalkJoyBtn_MouseUp just sets JoyButtonReleased and leaves the code standing, so that even a very
// short click gets through to the main timer.
TEST_F(WalkJoystickTest, ReleaseWaitsForTheClockThenAllButtonsGo)
{
    // (5, 5) is the top left region, code 4.
    m_joystick.WalkJoyBtn_MouseDown(0, 5, 5);
    m_calls.clear();
    m_palette.pictures.clear();
    m_joystick.WalkJoyBtn_MouseUp(0); // the clock has not moved since the press
    EXPECT_EQ(m_motion.JoyButtonCode, 4) << "the main timer lets go";
    EXPECT_EQ(m_motion.JoyButtonReleased, 1);
    EXPECT_TRUE(m_calls.isEmpty());

    // Index -1 lets go of the stick and both turn buttons: three unpressed pictures in index
    // order, but the undo menu is enabled just once.
    m_joystick.Mai_ReleaseWalkJoyBtn(-1); // as the main timer's next tick does
    EXPECT_EQ(m_motion.JoyButtonCode, -1);
    EXPECT_EQ(m_motion.JoyButtonReleased, 0);
    EXPECT_EQ(m_palette.pictures,
              (QStringList{QStringLiteral("0 bitmap/walkjoy0.bmp"), QStringLiteral("1 bitmap/walkleft1.bmp"),
                           QStringLiteral("2 bitmap/walkright1.bmp")}));
    EXPECT_EQ(m_calls, QStringList{QStringLiteral("undo on")});

    m_joystick.WalkJoyBtn_MouseDown(1, 5, 5);
    m_palette.pictures.clear();
    // Now the clock is past the press time, so the release needs no later tick and touches button
    // 1 alone.
    m_now += 0.05;
    m_joystick.WalkJoyBtn_MouseUp(1);
    EXPECT_EQ(m_motion.JoyButtonCode, -1) << "released at once once the clock moved";
    EXPECT_EQ(m_palette.pictures, QStringList{QStringLiteral("1 bitmap/walkleft1.bmp")});
}

// ---------------------------------------------------------------- game controller

struct PadRow {
    // The rows fill these fields by position, so a new field belongs at the end or in every row.
    // The defaults describe a pad at rest.
    const char *name;
    int stickX = 0, stickY = 0;       ///< raw
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    double leftTrigger = 0;           ///< 0..1
    // 0 in the rows where the pad's buttons turn and tilt, 1 in the click mode rows where they
    // choose a look direction.
    int operateMode = 0;
    float panBefore = 0;
    QStringList calls;                ///< what the poll asked for
    // Checked against both the poll's return value and JoystickMoving.
    bool walked = false;
    float panAfter = 0;
};

// Joins the joystick fixture with a row parameter, so each row gets a fresh clock, palette and
// call list.
class PadMapping : public WalkJoystickTest, public testing::WithParamInterface<PadRow> {};

TEST_P(PadMapping, StickAndButtonsToWalkTurnLookAndTilt)
{
    const PadRow &r = GetParam();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    float x = 0, y = 0, z = 0;
    int b = 0;
    Qvi_GetJoystickPos(x, y, z, b); // the pad at rest, before it is moved
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, r.stickX);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, r.stickY);
    if (r.leftTrigger > 0)
        pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, r.leftTrigger);
    if (r.button != SDL_CONTROLLER_BUTTON_INVALID)
        pad.button(r.button, true);
    // Without this flag the poll returns false and asks for nothing, whatever the pad does.
    m_s.JoystickWalkActive = true;
    m_c.environment.g_WalkOperateMode = qint16(r.operateMode);
    m_s.WalkPanVertical = r.panBefore;
    m_walkResult = 1;

    // A single poll, so the calls and the tilt compared below are those of one tick.
    EXPECT_EQ(m_joystick.Mai_DealWithJoystick(), r.walked);
    EXPECT_EQ(m_calls, r.calls);
    EXPECT_EQ(m_s.WalkPanVertical, r.panAfter);
    EXPECT_EQ(m_s.JoystickMoving, r.walked);
}

// The ends of SDL's signed 16-bit axis range; pushing a stick forward gives negative values. By
// the squaring described below, full travel makes 30 * 30 = 900, and the rows expect half of that,
// 450.
constexpr int Full = 32767;
constexpr int Forward = -32768;
// 0.2 of the travel beyond the dead band: 30 * 0.2 = 6, squared 36, below 50.
constexpr int Slight = 4000 + (32767 - 4000) / 5;

// The two calls of one walking poll: the step, then its sound with result 1 from m_walkResult and
// height 1234 from onWalkAlong.
QStringList walk(const char *turnAdvance)
{
    return {QStringLiteral("walk %1").arg(QLatin1String(turnAdvance)), QStringLiteral("sound 1 1234")};
}

// A press up or down tilts by 5 degrees and still sends "walk 0 0", which counts as walking; at
// the limit of -85 nothing is sent. The left trigger likewise reduces a full push to "walk 0 0".
// In click mode the buttons go to the look hook and leave the tilt alone, while the stick can walk
// in the same poll, after the look.
INSTANTIATE_TEST_SUITE_P(
    Table, PadMapping,
    testing::Values(
        PadRow{"AtRest", 0, 0, SDL_CONTROLLER_BUTTON_INVALID, 0, 0, 0, {}, false, 0},
        PadRow{"ForwardAtHalfSpeed", 0, Forward, SDL_CONTROLLER_BUTTON_INVALID, 0, 0, 0, walk("0 -450"), true, 0},
        PadRow{"RightTurnsNegative", Full, 0, SDL_CONTROLLER_BUTTON_INVALID, 0, 0, 0, walk("-450 0"), true, 0},
        PadRow{"SlightStaysPut", Slight, -Slight, SDL_CONTROLLER_BUTTON_INVALID, 0, 0, 0, {}, false, 0},
        PadRow{"LeftTriggerStopsTheSteps", Full, Forward, SDL_CONTROLLER_BUTTON_INVALID, 1, 0, 0, walk("0 0"), true, 0},
        PadRow{"PadRightTurns", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, 0, walk("-250 0"), true, 0},
        PadRow{"PadLeftTurns", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, 0, walk("250 0"), true, 0},
        PadRow{"PadUpTiltsUp", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, 0, walk("0 0"), true, -5},
        PadRow{"PadDownTiltsDown", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, 80, walk("0 0"), true, 85},
        PadRow{"PadUpStopsAtLimit", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, -85, {}, false, -85},
        PadRow{"ClickModeLooksRight", 0, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 1, 0, {QStringLiteral("look 1")},
               false, 0},
        PadRow{"ClickModeLooksUp", 0, Forward, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 1, 0,
               QStringList{QStringLiteral("look 3")} + walk("0 -450"), true, 0},
        PadRow{"FaceButtonDoesNothing", 0, 0, SDL_CONTROLLER_BUTTON_A, 0, 0, 0, {}, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Polls one pad three times: outside the walk-through, walking, and with the stick back at rest.
// JoystickMoving has to fall on the last poll.
TEST_F(WalkJoystickTest, ControllerIdleOutsideWalkAndStopsDragAfterWalking)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    float x = 0, y = 0, z = 0;
    int b = 0;
    // Read while the stick is still at rest, before the axis is pushed.
    Qvi_GetJoystickPos(x, y, z, b);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, Forward);
    EXPECT_FALSE(m_joystick.Mai_DealWithJoystick()) << "not walking through";
    EXPECT_TRUE(m_calls.isEmpty());

    m_s.JoystickWalkActive = true;
    EXPECT_TRUE(m_joystick.Mai_DealWithJoystick());
    EXPECT_TRUE(m_s.JoystickMoving);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_FALSE(m_joystick.Mai_DealWithJoystick());
    EXPECT_FALSE(m_s.JoystickMoving) << "the first quiet tick ends the drag";
}

TEST_F(WalkJoystickTest, StartUpTakesTheControllerState)
{
    // A value that has to be overwritten even though no controller is there yet; the pad is
    // created after the first reading.
    m_motion.g_JoystickMode = 5;
    m_joystick.Mai_ReadJoystickSettings();
    EXPECT_EQ(m_motion.g_JoystickMode, sora::NoJoystick);
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // Zeros differ from the defaults, so the comparison at the end proves that the assignment was
    // filled in.
    m_s.g_JoystickButtons = {0, 0, 0, 0, 0, 0};
    m_joystick.Mai_ReadJoystickSettings();
    EXPECT_EQ(m_motion.g_JoystickMode, sora::JoystickUncalibrated);
    EXPECT_EQ(m_s.g_JoystickButtons, sora::DefaultJoystickButtons);
}

} // namespace
