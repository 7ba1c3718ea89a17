/*
 * Moves the joystick calibration between the registry and the engine, with a flat row of 13
 * integers as the common form. At start-up ReadJoystickSettings either loads a stored calibration
 * and hands it to the engine or resets the engine and takes the defaults. Env_UpdateJoystick goes
 * the other way and stores what the engine holds. Row, name table and the two converters share one
 * order by index, so a change in one must be made in all.
 */
#include "core/settings/joystick_settings.h"

#include "core/settings/registry_key.h"
#include "core/settings/setting_decl.h"
#include "qvi.h"


namespace sora {
namespace {

constexpr const char *JoystickKey = "Joystick";
constexpr TextSetting Calibrate{JoystickKey, "Calibrate", ""};
constexpr const char *CalibratedText = "Yes";

// The calibration's values in the stored order: min, max, centre and dead
// band of X, Y and Z, then the throttle.
constexpr std::array<IntSetting, 13> CalibrationValues{{
    {JoystickKey, "MinX", std::nullopt},       {JoystickKey, "MinY", std::nullopt},
    {JoystickKey, "MinZ", std::nullopt},       {JoystickKey, "MaxX", std::nullopt},
    {JoystickKey, "MaxY", std::nullopt},       {JoystickKey, "MaxZ", std::nullopt},
    {JoystickKey, "OrgineX", std::nullopt},    {JoystickKey, "OrgineY", std::nullopt},
    {JoystickKey, "OrgineZ", std::nullopt},    {JoystickKey, "ThresholdX", std::nullopt},
    {JoystickKey, "ThresholdY", std::nullopt}, {JoystickKey, "ThresholdZ", std::nullopt},
    {JoystickKey, "Throttle", std::nullopt},
}};
constexpr IntSetting HatSwitch{JoystickKey, "HatSwitch", 0};
// Entry i belongs to button i of JoystickButtons. Each entry needs a default, because
// readCalibrated dereferences it without a test; the calibration values above have none and fall
// back to 0.
constexpr std::array<IntSetting, 6> ButtonValues{{
    {JoystickKey, "Button1", DefaultJoystickButtons[0]},
    {JoystickKey, "Button2", DefaultJoystickButtons[1]},
    {JoystickKey, "ButtonUp", DefaultJoystickButtons[2]},
    {JoystickKey, "ButtonDown", DefaultJoystickButtons[3]},
    {JoystickKey, "ButtonLeft", DefaultJoystickButtons[4]},
    {JoystickKey, "ButtonRight", DefaultJoystickButtons[5]},
}};

/// The calibration as 13 values in the stored order.
using CalibrationRow = std::array<int, 13>;

// Splits the row into axis triples: 0 to 2 minimum, 3 to 5 maximum, 6 to 8 centre, 9 to 11 dead
// band, and 12 the throttle. The centre of Y, for example, is row[7].
void toEngine(const CalibrationRow &row)
{
    std::array<int, 3> min{row[0], row[1], row[2]}, max{row[3], row[4], row[5]};
    std::array<int, 3> origin{row[6], row[7], row[8]}, threshold{row[9], row[10], row[11]};
    Qvi_SetJoyCalibrate(min, max, origin, threshold, row[12]);
}

// The inverse of toEngine: a row from here passed back there gives the engine the same values.
CalibrationRow fromEngine()
{
    std::array<int, 3> min{}, max{}, origin{}, threshold{};
    int throttle = 0;
    Qvi_GetJoyCalibrate(min, max, origin, threshold, throttle);
    return {min[0],    min[1],    min[2],       max[0],       max[1],       max[2],  origin[0],
            origin[1], origin[2], threshold[0], threshold[1], threshold[2], throttle};
}

/// Reads a stored calibration; false when the key does not say "Calibrate" = "Yes".
bool readCalibrated(CalibrationRow &row, JoystickButtons &buttons, int &hatSwitch)
{
    const QString key = QLatin1String(JoystickKey);
    if (RegistryKey::check(key, RegistryKey::User) != 0)
        return false; // opening would make the key
    const RegistryKey k{key};
    if (!k.has(QLatin1String(Calibrate.name)))
        return false;
    // Only the blanks around the text are forgiven, not its case: " Yes " passes, "yes" does not.
    // The outputs are still untouched at this point, so a refusal changes nothing for the caller.
    if (PeekSetting(k, Calibrate).trimmed() != QLatin1String(CalibratedText))
        return false;
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = PeekSetting(k, CalibrationValues[i]).value_or(0);
    hatSwitch = PeekSetting(k, HatSwitch).value_or(*HatSwitch.defaultValue);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = PeekSetting(k, ButtonValues[i]).value_or(*ButtonValues[i].defaultValue);
    return true;
}

} // namespace

int ReadJoystickSettings(JoystickButtons &buttons, int &hatSwitch)
{
    // The caller's buttons and hat switch keep their values on this path, so they must be
    // initialised before the call.
    if (Qvi_GetJoystickNum() <= 0)
        return NoJoystick;
    CalibrationRow row{};
    if (readCalibrated(row, buttons, hatSwitch)) {
        toEngine(row);
        return JoystickCalibrated;
    }
    Qvi_ResetJoyCalibrate();
    hatSwitch = 0;
    buttons = DefaultJoystickButtons;
    return JoystickUncalibrated;
}

void Env_UpdateJoystick(const JoystickButtons &buttons, int hatSwitch, int &joystickState)
{
    // The calibration comes from the engine, not from the caller, so it must already be in force
    // there when this is called.
    const CalibrationRow row = fromEngine();
    RegistryKey k{QString::fromLatin1(JoystickKey)};
    k.writeString(QLatin1String(Calibrate.name), QLatin1String(CalibratedText));
    for (std::size_t i = 0; i < row.size(); ++i)
        k.writeInt(QLatin1String(CalibrationValues[i].name), row[i]);
    k.writeInt(QLatin1String(HatSwitch.name), hatSwitch);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        k.writeInt(QLatin1String(ButtonValues[i].name), buttons[i]);
    joystickState = JoystickCalibrated;
}

} // namespace sora
