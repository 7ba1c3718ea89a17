// The game controller calls. No controller is read yet: the answers are
// those of an absent one.

#include "qvi.h"

int Qvi_GetJoystickNum() { return 0; }

int Qvi_SetJoyCalibrate(std::array<int, 3> &, std::array<int, 3> &, std::array<int, 3> &, std::array<int, 3> &,
                        int)
{
    return 0;
}

int Qvi_GetJoyCalibrate(std::array<int, 3> &min, std::array<int, 3> &max, std::array<int, 3> &origin,
                        std::array<int, 3> &threshold, int &throttle)
{
    min = {-32767, -32767, -32767};
    max = {32767, 32767, 32767};
    origin = {0, 0, 0};
    threshold = {4000, 4000, 4000};
    throttle = 0;
    return 0;
}

int Qvi_ResetJoyCalibrate() { return 0; }

int Qvi_GetJoystickPos(float &x, float &y, float &z, int &buttons)
{
    x = y = z = 0;
    buttons = 0;
    return -1;
}
