#include "core/settings/joystick_settings.h"

#include "core/settings/registry_key.h"
#include "core/settings/setting_decl.h"
#include "qvi.h"

#include <algorithm>
#include <cmath>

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

void toEngine(const CalibrationRow &row)
{
    std::array<int, 3> min{row[0], row[1], row[2]}, max{row[3], row[4], row[5]};
    std::array<int, 3> origin{row[6], row[7], row[8]}, threshold{row[9], row[10], row[11]};
    Qvi_SetJoyCalibrate(min, max, origin, threshold, row[12]);
}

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

// ---------------------------------------------------------------- capture

namespace {
constexpr int RawMax = 32767;
/// Least travel each way from the centre that counts as a moved axis.
constexpr int LeastTravel = 1000;
} // namespace

void JoystickCalibrationCapture::begin(const JoystickButtons &buttons)
{
    m_buttons = buttons;
    Qvi_GetJoyCalibrate(m_keptMin, m_keptMax, m_keptOrigin, m_keptThreshold, m_keptThrottle);
    // A calibration of the whole range without dead band: the engine's
    // readings are then the raw axes scaled to -1..1.
    std::array<int, 3> min{-RawMax, -RawMax, -RawMax}, max{RawMax, RawMax, RawMax}, origin{}, band{};
    Qvi_SetJoyCalibrate(min, max, origin, band, m_keptThrottle);
    m_axes = {};
    m_centreTaken = false;
    m_asked.reset();
    m_lastButton = 0;
    std::array<int, 3> raw{};
    int button = 0;
    if (readRaw(raw, button)) {
        for (int i = 0; i < 3; ++i)
            m_axes[i] = Axis{raw[i], raw[i], raw[i]};
        m_lastButton = button;
    }
}

bool JoystickCalibrationCapture::readRaw(std::array<int, 3> &raw, int &button) const
{
    float x = 0, y = 0, z = 0;
    if (Qvi_GetJoystickPos(x, y, z, button) != 0)
        return false;
    raw = {int(std::lround(x * RawMax)), int(std::lround(y * RawMax)), int(std::lround(z * 2 * RawMax))};
    return true;
}

bool JoystickCalibrationCapture::sample()
{
    std::array<int, 3> raw{};
    int button = 0;
    if (!readRaw(raw, button))
        return false;
    for (int i = 0; i < 3; ++i) {
        m_axes[i].least = std::min(m_axes[i].least, raw[i]);
        m_axes[i].greatest = std::max(m_axes[i].greatest, raw[i]);
    }
    if (m_asked && button != 0 && button != m_lastButton) {
        m_buttons[std::size_t(*m_asked)] = button;
        m_asked.reset();
    }
    m_lastButton = button;
    return true;
}

void JoystickCalibrationCapture::takeCentre()
{
    std::array<int, 3> raw{};
    int button = 0;
    if (!readRaw(raw, button))
        return;
    for (int i = 0; i < 3; ++i)
        m_axes[i].centre = raw[i];
    m_centreTaken = true;
}

void JoystickCalibrationCapture::askButton(int slot)
{
    if (slot < 0 || slot >= int(m_buttons.size()))
        return;
    m_asked = slot;
    // A button held down now must be let go before it counts.
    std::array<int, 3> raw{};
    int button = 0;
    if (readRaw(raw, button))
        m_lastButton = button;
}

bool JoystickCalibrationCapture::finish()
{
    const auto moved = [](const Axis &a) {
        return a.greatest - a.centre >= LeastTravel && a.centre - a.least >= LeastTravel;
    };
    if (!m_centreTaken || !moved(m_axes[0]) || !moved(m_axes[1])) {
        cancel();
        return false;
    }
    std::array<int, 3> min{}, max{}, origin{}, band{};
    for (int i = 0; i < 3; ++i) {
        const Axis &a = m_axes[i];
        if (i == 2 && !moved(a)) {
            min[i] = -RawMax, max[i] = RawMax, origin[i] = 0, band[i] = 4000;
            continue;
        }
        min[i] = a.least;
        max[i] = a.greatest;
        origin[i] = a.centre;
        // A dead band of an eighth of the shorter travel, as the uncalibrated
        // stick has (4000 of 32767).
        band[i] = std::min(a.greatest - a.centre, a.centre - a.least) / 8;
    }
    Qvi_SetJoyCalibrate(min, max, origin, band, m_keptThrottle);
    m_asked.reset();
    return true;
}

void JoystickCalibrationCapture::cancel()
{
    Qvi_SetJoyCalibrate(m_keptMin, m_keptMax, m_keptOrigin, m_keptThreshold, m_keptThrottle);
    m_asked.reset();
}

} // namespace sora
