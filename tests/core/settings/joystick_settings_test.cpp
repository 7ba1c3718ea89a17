// The game controller's settings: the start-up reading with and without a
// stored calibration (nothing written while uncalibrated), a calibration
// taken from a virtual pad and written by the options' OK, read back on the
// next start.

#include "core/settings/joystick_settings.h"
#include "engine/platform/virtual_pad.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

namespace {

using sora::DefaultJoystickButtons;
using sora::JoystickButtons;
using Axes = std::array<int, 3>;

struct EngineCalibration {
    Axes min{}, max{}, origin{}, band{};
    int throttle = 0;
    bool operator==(const EngineCalibration &) const = default;
};

EngineCalibration engineCalibration()
{
    EngineCalibration c;
    Qvi_GetJoyCalibrate(c.min, c.max, c.origin, c.band, c.throttle);
    return c;
}

const EngineCalibration Uncalibrated{{-32767, -32767, -32767}, {32767, 32767, 32767}, {0, 0, 0}, {4000, 4000, 4000}, 0};

class JoystickSettingsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Qvi_ResetJoyCalibrate();
        ASSERT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
    }
    void TearDown() override
    {
        Qvi_ResetJoyCalibrate();
        SettingsTest::TearDown();
    }
    /// A calibration other than the uncalibrated one, as a previous run left it.
    static void setSomeCalibration()
    {
        Axes min{-100, -100, -100}, max{100, 100, 100}, origin{}, band{};
        ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 3), 0);
    }
};

TEST_F(JoystickSettingsTest, WithoutControllerNothingIsReadOrWritten)
{
    setUserString("Joystick", "Calibrate", QStringLiteral("Yes"));
    setUserInt("Joystick", "ButtonUp", 4);
    JoystickButtons buttons{9, 9, 9, 9, 9, 9};
    int hat = 9;
    EXPECT_EQ(sora::ReadJoystickSettings(buttons, hat), sora::NoJoystick);
    EXPECT_EQ(buttons, (JoystickButtons{9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(hat, 9);
}

struct UncalibratedRow {
    const char *name;
    std::optional<QString> calibrate; ///< the stored "Calibrate"; none: no key at all
};

class UncalibratedSettings : public JoystickSettingsTest, public testing::WithParamInterface<UncalibratedRow> {};

TEST_P(UncalibratedSettings, ResetEngineTakeDefaultsWriteNothing)
{
    const UncalibratedRow &row = GetParam();
    if (row.calibrate) {
        setUserString("Joystick", "Calibrate", *row.calibrate);
        setUserInt("Joystick", "MinX", -5);
    }
    setSomeCalibration();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    JoystickButtons buttons{9, 9, 9, 9, 9, 9};
    int hat = 9;
    EXPECT_EQ(sora::ReadJoystickSettings(buttons, hat), sora::JoystickUncalibrated);
    EXPECT_EQ(buttons, DefaultJoystickButtons);
    EXPECT_EQ(hat, 0);
    EXPECT_EQ(engineCalibration(), Uncalibrated);
    EXPECT_EQ(userKeyExists("Joystick"), row.calibrate.has_value()) << "no key is made";
    EXPECT_EQ(userString("Joystick", "Calibrate"), row.calibrate);
    EXPECT_FALSE(userInt("Joystick", "ButtonUp").has_value()) << "no default is written";
}

INSTANTIATE_TEST_SUITE_P(Table, UncalibratedSettings,
                         testing::Values(UncalibratedRow{"NoKey", std::nullopt},
                                         UncalibratedRow{"NotYes", QStringLiteral("No")},
                                         UncalibratedRow{"Empty", QString()},
                                         UncalibratedRow{"Lowercase", QStringLiteral("yes")}),
                         [](const auto &info) { return std::string(info.param.name); });

/// Moves the virtual pad's stick round and the trigger in while the capture polls.
void sweepStick(VirtualPad &pad, sora::JoystickCalibrationCapture &capture, int least, int greatest)
{
    for (const auto &[x, y] : {std::pair{least, 0}, {greatest, 0}, {0, least}, {0, greatest}}) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        ASSERT_TRUE(capture.sample());
    }
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
}

void press(VirtualPad &pad, sora::JoystickCalibrationCapture &capture, SDL_GameControllerButton b)
{
    pad.button(b, true);
    ASSERT_TRUE(capture.sample());
    pad.button(b, false);
    ASSERT_TRUE(capture.sample());
}

TEST_F(JoystickSettingsTest, CapturedCalibrationIsWrittenAndReadOnTheNextStart)
{
    EngineCalibration captured;
    JoystickButtons buttons = DefaultJoystickButtons;
    {
        VirtualPad pad;
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
        sora::JoystickCalibrationCapture capture;
        capture.begin(buttons);
        sweepStick(pad, capture, -24000, 26000);
        capture.takeCentre();
        pad.button(SDL_CONTROLLER_BUTTON_X, true); // held when asked: not taken
        capture.askButton(2);
        ASSERT_TRUE(capture.sample());
        EXPECT_EQ(capture.askedButton(), 2);
        pad.button(SDL_CONTROLLER_BUTTON_X, false);
        press(pad, capture, SDL_CONTROLLER_BUTTON_Y);
        EXPECT_FALSE(capture.askedButton().has_value());
        capture.askButton(5);
        press(pad, capture, SDL_CONTROLLER_BUTTON_B);
        ASSERT_TRUE(capture.finish());
        buttons = capture.buttons();
        EXPECT_EQ(buttons, (JoystickButtons{1, 2, 4, 7, 3, 2}));

        captured = engineCalibration();
        EXPECT_NEAR(captured.min[0], -24000, 1);
        EXPECT_NEAR(captured.max[1], 26000, 1);
        EXPECT_EQ(captured.origin[0], 0);
        EXPECT_NEAR(captured.band[0], 3000, 1) << "an eighth of the shorter travel";
        EXPECT_EQ(captured.min[2], -32767) << "the throttle that did not move keeps the whole range";
        EXPECT_EQ(captured.band[2], 4000);

        int state = sora::JoystickUncalibrated;
        sora::Env_UpdateJoystick(buttons, 1, state);
        EXPECT_EQ(state, sora::JoystickCalibrated);
    }
    EXPECT_EQ(userString("Joystick", "Calibrate"), QStringLiteral("Yes"));
    EXPECT_EQ(userInt("Joystick", "ButtonRight"), 2);

    // The next start, with " Yes " as another writer may have left it.
    setUserString("Joystick", "Calibrate", QStringLiteral(" Yes "));
    reloadStore();
    Qvi_ResetJoyCalibrate();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    JoystickButtons read{};
    int hat = 0;
    EXPECT_EQ(sora::ReadJoystickSettings(read, hat), sora::JoystickCalibrated);
    EXPECT_EQ(read, buttons);
    EXPECT_EQ(hat, 1);
    EXPECT_EQ(engineCalibration(), captured);
}

TEST_F(JoystickSettingsTest, CaptureWithoutFullStickTravelPutsTheKeptCalibrationBack)
{
    setSomeCalibration();
    const EngineCalibration kept = engineCalibration();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    sora::JoystickCalibrationCapture capture;
    capture.begin(DefaultJoystickButtons);
    EXPECT_NE(engineCalibration(), kept) << "the raw axes come through while capturing";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 20000); // one way only
    ASSERT_TRUE(capture.sample());
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    capture.takeCentre();
    EXPECT_FALSE(capture.finish());
    EXPECT_EQ(engineCalibration(), kept);

    capture.begin(DefaultJoystickButtons);
    sweepStick(pad, capture, -20000, 20000);
    EXPECT_FALSE(capture.finish()) << "no centre taken";
    EXPECT_EQ(engineCalibration(), kept);
}

} // namespace
