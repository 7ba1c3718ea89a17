// The game controller calls: the first connected pad (platform/game_controller)
// with the calibration of its three axes. X and Y are the left stick, Z the
// triggers (right less left), so a neutral pad reads z = 0.

#include "platform/game_controller.h"
#include "qvi.h"

#include <cmath>
#include <utility>

namespace {

struct Calibration {
    std::array<qv::AxisCalibration, 3> axes{};
    int throttle = 0;
};

Calibration &calibration()
{
    static Calibration c;
    return c;
}

} // namespace

int Qvi_GetJoystickNum() { return qv::gameControllerCount(); }

void Qvi_AfterJoystickStarted(std::function<void()> then) { qv::afterGameControllersStarted(std::move(then)); }

int Qvi_SetJoyCalibrate(std::array<int, 3> &min, std::array<int, 3> &max, std::array<int, 3> &origin,
                        std::array<int, 3> &threshold, int throttle)
{
    // An axis that never moved while it was measured has a range of one
    // value: it is kept, and reads 0.
    for (int i = 0; i < 3; ++i) {
        if (min[i] > max[i])
            return -1;
    }
    Calibration &c = calibration();
    for (int i = 0; i < 3; ++i)
        c.axes[i] = qv::AxisCalibration{min[i], max[i], origin[i], threshold[i]};
    c.throttle = throttle;
    return 0;
}

int Qvi_GetJoyCalibrate(std::array<int, 3> &min, std::array<int, 3> &max, std::array<int, 3> &origin,
                        std::array<int, 3> &threshold, int &throttle)
{
    const Calibration &c = calibration();
    for (int i = 0; i < 3; ++i) {
        min[i] = c.axes[i].minimum;
        max[i] = c.axes[i].maximum;
        origin[i] = c.axes[i].origin;
        threshold[i] = c.axes[i].threshold;
    }
    throttle = c.throttle;
    return 0;
}

int Qvi_ResetJoyCalibrate()
{
    calibration() = Calibration{};
    return 0;
}

int Qvi_GetJoystickPos(float &x, float &y, float &z, int &buttons)
{
    qv::ControllerState state;
    const bool present = qv::readGameController(state);
    const Calibration &c = calibration();
    x = qv::calibratedAxis(state.stickX, c.axes[0]);
    y = qv::calibratedAxis(state.stickY, c.axes[1]);
    z = qv::calibratedAxis(state.rightTrigger - state.leftTrigger, c.axes[2]) / 2;
    buttons = qv::controllerButtonCode(state);
    if (!present) {
        x = y = z = 0;
        buttons = 0;
        return -1;
    }
    return 0;
}

int Qvi_GetJoystickVal(int &x, int &y, int &z, int &buttons)
{
    qv::ControllerState state;
    const bool present = qv::readGameController(state);
    x = state.stickX;
    y = state.stickY;
    z = state.rightTrigger - state.leftTrigger;
    buttons = qv::controllerButtonCode(state);
    return present ? 0 : -1;
}
