#pragma once
// The game controller's settings under the key "Joystick": the calibration
// of its axes (handed to the engine), the hat-switch setting and the six
// button values the walk compares with the engine's button code. Read once at
// start-up; written only by a calibration the user completed (the options
// dialog's joystick page takes it from the pad).

#include <array>

namespace sora {

/// The button values, in the stored order: Button1, Button2, ButtonUp,
/// ButtonDown, ButtonLeft, ButtonRight (the walk uses 2..5).
using JoystickButtons = std::array<int, 6>;
/// The values of an uncalibrated controller: the direction pad's codes.
inline constexpr JoystickButtons DefaultJoystickButtons{1, 2, 15, 7, 3, 11};

/// The controller's state: 0 none, 1 present but not calibrated, 2 calibrated.
enum JoystickState : int { NoJoystick = 0, JoystickUncalibrated = 1, JoystickCalibrated = 2 };

/// Reads the settings at start-up. Without a controller answers NoJoystick
/// and touches nothing. With "Calibrate" = "Yes" (spaces trimmed) hands the
/// stored calibration to the engine, takes the hat switch and the buttons
/// (a value that cannot be read: calibration 0, a button its default) and
/// answers JoystickCalibrated. Otherwise resets the engine's calibration,
/// takes the defaults and answers JoystickUncalibrated; nothing is written.
int ReadJoystickSettings(JoystickButtons &buttons, int &hatSwitch);

/// Writes the engine's calibration in force, `hatSwitch` and `buttons` with
/// "Calibrate" = "Yes", and sets `joystickState` to JoystickCalibrated. The
/// options dialog's OK after a calibration.
void Env_UpdateJoystick(const JoystickButtons &buttons, int hatSwitch, int &joystickState);

} // namespace sora
