#pragma once
// The game controller's calibration on the options dialog's joystick page: a
// nine-click sequence. Click 0 starts it (the switch table cleared); the
// controller is then polled for the centre (step 1), the stick's range (2),
// the throttle's range (3), the centre again (4) and the switches that turn
// the view up, down, left and right (5 to 8); the click at step 8 ends it.
// Each click hands the engine the calibration so far, so the controller
// follows it at once.
//
// The calibration and the switch table the dialog opened with are kept, and
// so is the last completed calibration: a calibration abandoned (another tab,
// OK while it runs) gives the engine and the table back the last completed
// one, and Cancel the one the dialog opened with.

#include <QString>

#include <array>

namespace sora {

/// The engine's calibration of the three axes and the throttle switch.
struct JoystickCalibrationValues {
    std::array<int, 3> min{}, max{}, origin{}, threshold{};
    int throttle = 0;
    bool operator==(const JoystickCalibrationValues &) const = default;

    static JoystickCalibrationValues fromEngine();
    void toEngine() const;
};

/// One reading of the controller: raw axes and the switch code (0 none).
struct JoystickRawReading {
    int x = 0, y = 0, z = 0;
    int code = 0;
};

/// The switch table's entries 0..5: Button1, Button2, up, down, left, right.
using JoystickSwitchTable = std::array<int, 6>;

class EnvJoystickCalibration {
public:
    /// The calibration's guide texts.
    static QString idleText();
    static QString centreText();
    static QString rangeText();
    static QString throttleText();
    static QString directionText(int direction); ///< 0 up, 1 down, 2 left, 3 right

    /// `switches` and `hatSwitch` are the walk-through's, changed in place; both must outlive the object.
    EnvJoystickCalibration(JoystickSwitchTable &switches, int &hatSwitch);

    /// Env_LoadJoystick: keeps the engine's calibration and the switch table;
    /// step 0, not calibrated.
    void load();
    /// One poll at the current step (steps 1 to 8 record; step 0 nothing).
    void record(const JoystickRawReading &reading);
    /// CalibrateButton_Click: acts on the current step and moves to the next
    /// (step 8 back to 0, calibrated). Answers the guide text to show.
    QString click();
    /// A calibration in progress is abandoned: step 0, the last completed one back.
    void abandon();
    /// Cancel: the calibration and the switch table the dialog opened with.
    void restoreKept();

    int step() const { return m_step; }
    bool calibrated() const { return m_calibrated; }
    /// The switch caught in the current step, -1 for none.
    int lastSwitch() const { return m_lastSwitch; }

private:
    struct Range {
        int lower = 0, upper = 0;
        void widen(int value);
    };
    struct Snapshot {
        JoystickCalibrationValues calibration;
        JoystickSwitchTable switches{};
        int hatSwitch = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

    JoystickSwitchTable &m_switches;
    int &m_hatSwitch;
    Snapshot m_kept;
    Snapshot m_completed;
    int m_step = 0;
    int m_lastSwitch = -1;
    std::array<int, 2> m_restA{}, m_restB{};
    Range m_x, m_y;
    Range m_throttle{65535, 0};
    bool m_calibrated = false;
};

} // namespace sora
