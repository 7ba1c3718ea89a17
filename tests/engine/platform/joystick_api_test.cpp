// The engine's game-controller calls with a virtual pad: the stick through
// the calibration in force, the triggers as the throttle, the button codes,
// and the calibration set, read back and reset.

#include "engine/platform/virtual_pad.h"
#include "qvi.h"

#include <gtest/gtest.h>

namespace {

using Axes = std::array<int, 3>;

// The calibration belongs to the engine and not to a test object, so it outlives a test. Resetting
// it both before and after keeps a test from inheriting one and from passing one on.
class JoystickApiTest : public testing::Test {
protected:
    void SetUp() override
    {
        Qvi_ResetJoyCalibrate();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an
        // unexpected pad.
        ASSERT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
    }
    void TearDown() override { Qvi_ResetJoyCalibrate(); }

    // The fields start at 9, which lies outside the range of an axis and is none of the values
    // expected here, so an output the call forgot to write is noticed.
    struct Reading {
        float x = 9, y = 9, z = 9;
        int buttons = 9;
        int status = 9;
    };
    static Reading read()
    {
        Reading r;
        r.status = Qvi_GetJoystickPos(r.x, r.y, r.z, r.buttons);
        return r;
    }
};

TEST_F(JoystickApiTest, WithoutPadReadsNeutralAndFails)
{
    const Reading r = read();
    // The call fails, yet it still writes neutral values; a caller that ignores the status sees a
    // pad at rest.
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, 0.0f);
    EXPECT_EQ(r.buttons, 0);
}

TEST_F(JoystickApiTest, UncalibratedStickHasDeadBandAndFullRange)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    EXPECT_EQ(Qvi_GetJoystickNum(), 1);
    EXPECT_EQ(read().status, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead band of 4000
    // The least raw value is one below the default range, which ends at -32767, and must still
    // give exactly -1.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Reading r = read();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, -1.0f) << "the stick pushed forward";
    EXPECT_EQ(r.z, 0.0f) << "a neutral pad";

    // This is raw 18383: 14383 of the 28767 steps between the dead band and the end, just under
    // one half.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 4000 + (32767 - 4000) / 2);
    // Both triggers share the z axis, the right one upwards and the left one downwards. Under the
    // default calibration a full pull gives 0.5, not 1.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    r = read();
    EXPECT_NEAR(r.x, 0.5f, 1e-4f);
    EXPECT_NEAR(r.z, 0.5f, 1e-4f) << "the right trigger pulled in";

    // The right trigger has to be released first, since the two act on the same axis.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    EXPECT_NEAR(read().z, -0.5f, 1e-4f) << "the left trigger pulled in";
}

TEST_F(JoystickApiTest, CalibrationInForceShapesTheStick)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    EXPECT_EQ(read().status, 0);
    // The entries are x, y and z in that order. For x the centre moves to 1000 with a band of
    // 1000, so raw values from 0 to 2000 read as 0. For y the upper side runs from 1000 to 30000,
    // which makes the 29000 used below.
    Axes min{-20000, -20000, -32767}, max{20000, 30000, 32767}, origin{1000, 0, 0}, band{1000, 1000, 0};
    ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 1), 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1500);  // inside the band around the shifted centre
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 25000); // beyond nothing: 24000 of 29000
    Reading r = read();
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_NEAR(r.y, 24000.0f / 29000.0f, 1e-4f);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -25000); // past the calibrated least value
    EXPECT_EQ(read().x, -1.0f);

    Axes gotMin{}, gotMax{}, gotOrigin{}, gotBand{};
    int throttle = 0;
    ASSERT_EQ(Qvi_GetJoyCalibrate(gotMin, gotMax, gotOrigin, gotBand, throttle), 0);
    EXPECT_EQ(gotMin, min);
    EXPECT_EQ(gotMax, max);
    EXPECT_EQ(gotOrigin, origin);
    EXPECT_EQ(gotBand, band);
    EXPECT_EQ(throttle, 1);

    // Only y is wrong here, 30001 against 30000. The other two axes have equal least and greatest
    // values, which is allowed, as the next test shows.
    Axes bad = max;
    bad[1] = max[1] + 1;
    EXPECT_EQ(Qvi_SetJoyCalibrate(bad, max, origin, band, 0), -1) << "a least value above the greatest";
    Qvi_GetJoyCalibrate(gotMin, gotMax, gotOrigin, gotBand, throttle);
    EXPECT_EQ(gotMin, min) << "a refused calibration leaves the one in force";

    // Reading the record back after the reset pins down the defaults, the band of 4000 that the
    // other tests count on among them.
    ASSERT_EQ(Qvi_ResetJoyCalibrate(), 0);
    Qvi_GetJoyCalibrate(gotMin, gotMax, gotOrigin, gotBand, throttle);
    EXPECT_EQ(gotMin, (Axes{-32767, -32767, -32767}));
    EXPECT_EQ(gotMax, (Axes{32767, 32767, 32767}));
    EXPECT_EQ(gotOrigin, (Axes{0, 0, 0}));
    EXPECT_EQ(gotBand, (Axes{4000, 4000, 4000}));
    EXPECT_EQ(throttle, 0);
}

// A calibration measures an axis by its extremes; one that did not move
// (a pad without a throttle) has one value for both and then reads 0.
TEST_F(JoystickApiTest, AxisThatDidNotMoveIsKeptAndReadsZero)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    // The z axis has no travel at all, so scaling it would divide by zero.
    Axes min{-32767, -32767, 0}, max{32767, 32767, 0}, origin{0, 0, 0}, band{0, 0, 0};
    EXPECT_EQ(read().status, 0) << "the pad is opened at its first reading";
    // The tests that set a calibration first read the pad once and then set it; keep that order
    // when adding another.
    ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 0), 0);
    Axes gotMin{}, gotMax{}, gotOrigin{}, gotBand{};
    int throttle = 1;
    Qvi_GetJoyCalibrate(gotMin, gotMax, gotOrigin, gotBand, throttle);
    EXPECT_EQ(gotMin, min);
    EXPECT_EQ(gotMax, max);
    // The raw z value now lies far past its empty range. It must still read 0 and not jump to
    // full.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const Reading r = read();
    EXPECT_EQ(r.z, 0.0f);
    EXPECT_EQ(r.x, 1.0f) << "the other axes keep their ranges";
}

// The raw reading is what a calibration measures: it never goes through the
// calibration in force.
TEST_F(JoystickApiTest, RawReadingIgnoresTheCalibration)
{
    int x = 9, y = 9, z = 9, buttons = 9;
    EXPECT_EQ(Qvi_GetJoystickVal(x, y, z, buttons), -1) << "no pad";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(buttons, 0);

    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_EQ(Qvi_GetJoystickVal(x, y, z, buttons), 0) << "the pad is opened at its first reading";
    // Under this calibration x at 1200 would fall inside the band, which reaches 1300, and y at
    // -20000 would be held at -1. Getting 1200 and -20000 back shows that neither step was
    // applied.
    Axes min{-1000, -1000, -1000}, max{1000, 1000, 1000}, origin{500, 0, 0}, band{800, 800, 800};
    ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 1), 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 1200);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_EQ(Qvi_GetJoystickVal(x, y, z, buttons), 0);
    EXPECT_EQ(x, 1200);
    EXPECT_EQ(y, -20000);
    EXPECT_EQ(z, -32767) << "the left trigger pulled in full";
    EXPECT_EQ(buttons, 3);

    // Swapping the triggers takes z from one end to the other, which shows the sign of each.
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    Qvi_GetJoystickVal(x, y, z, buttons);
    EXPECT_EQ(z, 32767);
}

TEST_F(JoystickApiTest, ButtonsReportTheirCodes)
{
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    EXPECT_EQ(read().buttons, 0);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read().buttons, 1);
    // A stays held, so this also checks that a direction outranks a face button at this level.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(read().buttons, 15);
    // Up and A are both released, so the last reading can come from the right direction alone.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(read().buttons, 11);
}

} // namespace
