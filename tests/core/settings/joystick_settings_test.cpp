// The game controller's settings: the start-up reading with and without a
// stored calibration (nothing written while uncalibrated), a calibration
// written by the options' OK read back on the next start.

#include "core/settings/joystick_settings.h"
#include "engine/platform/virtual_pad.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>

namespace {

using sora::DefaultJoystickButtons;
using sora::JoystickButtons;
using Axes = std::array<int, 3>;

// The tests run ReadJoystickSettings and Env_UpdateJoystick between two places, the user's stored
// "Joystick" key and the calibration held by the engine. A VirtualPad alive in the test decides
// whether a controller is found. EngineCalibration takes the engine's values as one snapshot, so
// that two states can be compared whole. The engine's calibration is shared by the tests, hence
// the resets around each one.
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

// What the engine must report after a reset: the full range on each axis, centred on 0.
const EngineCalibration Uncalibrated{{-32767, -32767, -32767}, {32767, 32767, 32767}, {0, 0, 0}, {4000, 4000, 4000}, 0};

class JoystickSettingsTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Qvi_ResetJoyCalibrate();
        // A failure here skips the test body; a real controller would defeat the test that needs
        // none.
        ASSERT_EQ(Qvi_GetJoystickNum(), 0) << "no pad is plugged in on a test machine";
    }
    void TearDown() override
    {
        // The calibration lives in the engine and would outlast the fixture, so it is put back
        // before the next test.
        Qvi_ResetJoyCalibrate();
        SettingsTest::TearDown();
    }
    /// A calibration other than the uncalibrated one, as a previous run left it.
    static void setSomeCalibration()
    {
        // Limits of 100 and a throttle of 3 differ from Uncalibrated, so a missing reset shows in
        // the comparison.
        Axes min{-100, -100, -100}, max{100, 100, 100}, origin{}, band{};
        ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 3), 0);
    }
};

TEST_F(JoystickSettingsTest, WithoutControllerNothingIsReadOrWritten)
{
    setUserString("Joystick", "Calibrate", QStringLiteral("Yes"));
    setUserInt("Joystick", "ButtonUp", 4);
    // The nines are marks: an output still at 9 was not touched, although a "Yes" and a button are
    // stored.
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
        // A stored limit must not count without "Yes": the engine has to show -32767 as the lower
        // limit, not -5.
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

// The Lowercase row fixes that the word must match in upper and lower case; blanks around it are
// tolerated, as the round trip below shows.
INSTANTIATE_TEST_SUITE_P(Table, UncalibratedSettings,
                         testing::Values(UncalibratedRow{"NoKey", std::nullopt},
                                         UncalibratedRow{"NotYes", QStringLiteral("No")},
                                         UncalibratedRow{"Empty", QString()},
                                         UncalibratedRow{"Lowercase", QStringLiteral("yes")}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(JoystickSettingsTest, ACalibrationWrittenByOkIsReadOnTheNextStart)
{
    EngineCalibration written;
    const JoystickButtons buttons{-1, -1, 15, -1, 3, 11};
    {
        // This pad lives only in this block, so it is gone before the next start brings its own.
        VirtualPad pad;
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
        Axes min{-24000, -22000, 0}, max{26000, 21000, 0}, origin{1200, -400, 0}, band{240, 240, 0};
        ASSERT_EQ(Qvi_SetJoyCalibrate(min, max, origin, band, 0), 0);
        written = engineCalibration();
        int state = sora::JoystickUncalibrated;
        sora::Env_UpdateJoystick(buttons, 1, state);
        EXPECT_EQ(state, sora::JoystickCalibrated);
    }
    EXPECT_EQ(userString("Joystick", "Calibrate"), QStringLiteral("Yes"));
    // The spelling is the stored name; under another one, values already stored would not be
    // found.
    EXPECT_EQ(userInt("Joystick", "OrgineX"), 1200);
    EXPECT_EQ(userInt("Joystick", "ButtonRight"), 11);
    EXPECT_EQ(userInt("Joystick", "ButtonDown"), -1);

    // The next start, with " Yes " as another writer may have left it.
    setUserString("Joystick", "Calibrate", QStringLiteral(" Yes "));
    reloadStore();
    // With the engine reset, the final comparison can only hold if the values came from the store.
    Qvi_ResetJoyCalibrate();
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    JoystickButtons read{};
    int hat = 0;
    EXPECT_EQ(sora::ReadJoystickSettings(read, hat), sora::JoystickCalibrated);
    EXPECT_EQ(read, buttons);
    EXPECT_EQ(hat, 1);
    EXPECT_EQ(engineCalibration(), written);
}

} // namespace
