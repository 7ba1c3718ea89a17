#pragma once
// The game controller's settings under the key "Joystick": the calibration
// of its axes (handed to the engine), the hat-switch setting and the six
// button values the walk compares with the engine's button code. Read once at
// start-up; written only by a calibration the user confirmed. The capture
// below takes a calibration from the pad itself.

#include <array>
#include <optional>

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

/// Takes a calibration from the pad: the range of each axis while the user
/// moves the stick round and the triggers in, the centre when the user lets
/// go, and the buttons pressed one after the other for the six values. The
/// engine reads the raw axes meanwhile; finish() or cancel() puts a
/// calibration back in force.
class JoystickCalibrationCapture {
public:
    /// Keeps the engine's calibration in force (for cancel()) and lets the
    /// raw axes through; the buttons start as `buttons` (those in use).
    void begin(const JoystickButtons &buttons);
    /// One poll: widens the range seen of each axis and, while a button is
    /// asked for, takes a newly pressed one. False without a controller.
    bool sample();
    /// The stick's present position is its centre.
    void takeCentre();
    /// The next button pressed (one that was up when asked) becomes value
    /// `slot` (0..5).
    void askButton(int slot);
    /// The slot still waiting for a press; nothing when none is.
    std::optional<int> askedButton() const { return m_asked; }
    const JoystickButtons &buttons() const { return m_buttons; }

    /// Sets the captured calibration in the engine and answers true. False,
    /// with the kept calibration back in force, when the stick did not move
    /// both ways on both axes or no centre was taken. A throttle that did
    /// not move keeps the uncalibrated range.
    bool finish();
    /// Puts the kept calibration back in force.
    void cancel();

private:
    struct Axis {
        int least = 0, greatest = 0, centre = 0;
    };
    bool readRaw(std::array<int, 3> &raw, int &button) const;

    std::array<int, 3> m_keptMin{}, m_keptMax{}, m_keptOrigin{}, m_keptThreshold{};
    int m_keptThrottle = 0;
    std::array<Axis, 3> m_axes{};
    bool m_centreTaken = false;
    JoystickButtons m_buttons = DefaultJoystickButtons;
    std::optional<int> m_asked;
    int m_lastButton = 0;
};

} // namespace sora
