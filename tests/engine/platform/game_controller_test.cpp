// The game controller through SDL's virtual pads: what the engine reads of
// the stick, the triggers and the buttons, a pad plugged in and pulled out
// between two calls, and the axis calibration with its dead band.

#include "platform/game_controller.h"
#include "engine/platform/virtual_pad.h"

#include <gtest/gtest.h>

namespace {

using qv::AxisCalibration;
using qv::ControllerState;

// Expects that no pad is present before a test begins. Tests plug pads in through VirtualPad
// objects of their own, so one that outlived its test would show up here as a count above 0.
class GameControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The layer starts SDL itself; the count is the first call a program makes.
        EXPECT_EQ(qv::gameControllerCount(), 0) << "no pad is plugged in on a test machine";
    }
};

TEST_F(GameControllerTest, NoPadReadsNeutral)
{
    ControllerState state;
    // Values other than zero go in first, to show that a failed reading resets the state instead
    // of leaving the last one standing.
    state.stickX = 5;
    state.faceButton = 3;
    EXPECT_FALSE(qv::readGameController(state));
    EXPECT_EQ(state.stickX, 0);
    EXPECT_EQ(qv::controllerButtonCode(state), 0);
}

TEST_F(GameControllerTest, ReadsStickTriggersAndButtonsOfAPluggedPad)
{
    ControllerState state;
    {
        // The pad lives only as long as this block. Its end pulls the pad out, which the two
        // checks after the block rely on.
        VirtualPad pad;
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
        EXPECT_EQ(qv::gameControllerCount(), 1);
        ASSERT_TRUE(qv::readGameController(state)) << "a pad at rest";
        EXPECT_EQ(qv::controllerButtonCode(state), 0);
        // Both stick values must come back exactly as set: this layer reports raw numbers, and
        // calibratedAxis applies the calibration separately.
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -12000);
        // A trigger is set between 0 and 1, and fully pulled it reads 32767.
        pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
        pad.button(SDL_CONTROLLER_BUTTON_B, true);
        pad.button(SDL_CONTROLLER_BUTTON_Y, true);
        ASSERT_TRUE(qv::readGameController(state));
        EXPECT_EQ(state.stickX, 20000);
        EXPECT_EQ(state.stickY, -12000);
        EXPECT_EQ(state.rightTrigger, 32767);
        EXPECT_EQ(state.leftTrigger, 0);
        EXPECT_EQ(state.faceButton, 2) << "B is the second button; the lowest pressed one counts";
        EXPECT_EQ(qv::controllerButtonCode(state), 2);

        // B and Y are still held from above, so the code has to change from 2 to 3 through the
        // direction alone.
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        ASSERT_TRUE(qv::readGameController(state));
        EXPECT_EQ(qv::controllerButtonCode(state), 3) << "the direction pad goes before the face buttons";
    }
    EXPECT_EQ(qv::gameControllerCount(), 0);
    EXPECT_FALSE(qv::readGameController(state)) << "a pad pulled out is not read any more";
}

struct ButtonRow {
    const char *name;
    ControllerState state;
    int code;
};

class ButtonCodes : public testing::TestWithParam<ButtonRow> {};

TEST_P(ButtonCodes, DirectionPadFirstThenFaceButton)
{
    EXPECT_EQ(qv::controllerButtonCode(GetParam().state), GetParam().code);
}

// Builds a state with buttons only; the stick and the triggers keep their defaults. For face, 0
// means that no button is pressed.
ControllerState pad(bool up, bool down, bool left, bool right, int face)
{
    ControllerState s;
    s.padUp = up;
    s.padDown = down;
    s.padLeft = left;
    s.padRight = right;
    s.faceButton = face;
    return s;
}

// The Up and Right rows also hold a face button, so they fail if its number wins over the
// direction or is mixed into the code.
INSTANTIATE_TEST_SUITE_P(Table, ButtonCodes,
                         testing::Values(ButtonRow{"None", pad(false, false, false, false, 0), 0},
                                         ButtonRow{"Up", pad(true, false, false, false, 1), 15},
                                         ButtonRow{"Down", pad(false, true, false, false, 0), 7},
                                         ButtonRow{"Left", pad(false, false, true, false, 0), 3},
                                         ButtonRow{"Right", pad(false, false, false, true, 2), 11},
                                         ButtonRow{"Face", pad(false, false, false, false, 4), 4}),
                         [](const auto &info) { return std::string(info.param.name); });

struct AxisRow {
    const char *name;
    AxisCalibration axis;
    int raw;
    float expected;
};

class AxisCalibrations : public testing::TestWithParam<AxisRow> {};

TEST_P(AxisCalibrations, MapsRawToUnitRange)
{
    // The tolerance covers halves that are not whole numbers: HalfwayUp is raw 18383, and 14383 /
    // 28767 is 0.49998, not quite 0.5.
    EXPECT_NEAR(qv::calibratedAxis(GetParam().raw, GetParam().axis), GetParam().expected, 1e-4f);
}

constexpr AxisCalibration Uncalibrated{};
// The order is least value, greatest value, centre, dead band. Each side is scaled by its own
// travel beyond the band. Above, it runs from 700 to 1000, so 850 gives 150 / 300 = 0.5. Below, it
// runs from 500 down to 0, so 250 gives -250 / 500 = -0.5.
constexpr AxisCalibration Offset{0, 1000, 600, 100}; // a stick whose centre sits off the middle

// The last two rows keep odd calibrations from breaking the division. A centre of 2000 is held at
// the greatest value 1000, so 500 gives -500 / 1000 = -0.5. A band of 50 around a travel of 10
// leaves no distance to divide by; a value of 60, outside the band, simply reads as full.
INSTANTIATE_TEST_SUITE_P(
    Table, AxisCalibrations,
    testing::Values(AxisRow{"CentreIsZero", Uncalibrated, 0, 0.0f},
                    AxisRow{"InsideDeadBand", Uncalibrated, 4000, 0.0f},
                    AxisRow{"InsideDeadBandBelow", Uncalibrated, -4000, 0.0f},
                    AxisRow{"HalfwayUp", Uncalibrated, 4000 + (32767 - 4000) / 2, 0.5f},
                    AxisRow{"FullUp", Uncalibrated, 32767, 1.0f},
                    AxisRow{"FullDown", Uncalibrated, -32768, -1.0f},
                    AxisRow{"OffsetCentreAboveIsShortTravel", Offset, 850, 0.5f},
                    AxisRow{"OffsetCentreBelowIsLongTravel", Offset, 250, -0.5f},
                    AxisRow{"BeyondCalibratedRangeHolds", Offset, 5000, 1.0f},
                    AxisRow{"CentreOutsideRangeTakesEnd", AxisCalibration{0, 1000, 2000, 0}, 500, -0.5f},
                    AxisRow{"DeadBandWiderThanTravel", AxisCalibration{-10, 10, 0, 50}, 60, 1.0f}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
