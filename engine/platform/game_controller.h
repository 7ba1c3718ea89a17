#pragma once
// The game controller: the first connected pad, read through SDL's
// game-controller subsystem. SDL starts on the first call, or beside the
// program (startGameControllers); where it cannot (no joystick support on the
// machine) there is simply no controller. Each call polls SDL itself, so no
// event loop of SDL's is needed, and a pad plugged in or pulled out is seen
// at the next call.

#include <array>
#include <functional>

namespace qv {

/// One reading of a pad, in SDL's units.
struct ControllerState {
    int stickX = 0;       ///< left stick, -32768..32767, to the right positive
    int stickY = 0;       ///< left stick, -32768..32767, pulled back positive
    int leftTrigger = 0;  ///< 0..32767
    int rightTrigger = 0; ///< 0..32767
    bool padUp = false, padDown = false, padLeft = false, padRight = false; ///< the direction pad
    int faceButton = 0;   ///< the lowest pressed other button, counted from 1; 0 none
};

/// Starts SDL on a thread of its own, so that the program's start goes on
/// meanwhile (SDL connects to the session bus and looks for devices); the
/// first of the calls below waits for it. Later calls, and calls after SDL
/// has started, do nothing.
void startGameControllers();

/// Runs `then` on the program's thread once SDL has started (or could not):
/// at once when it has; from the event loop when it is starting beside the
/// program or has not been started yet, after startGameControllers() or the
/// first call below has started it. The program asks for what waits for the
/// controllers this way, so that SDL can start once its window is up.
void afterGameControllersStarted(std::function<void()> then);

/// Waits until a start begun by startGameControllers() has ended; at once
/// when none runs. The program calls it before it ends.
void waitForGameControllersStart();

/// Number of connected game controllers; 0 when there is none or SDL could
/// not start.
int gameControllerCount();
/// Reads the first connected controller into `state`; false (and a neutral
/// `state`) when there is none.
bool readGameController(ControllerState &state);

/// The calibration of one axis in raw units: least, greatest, centre and the
/// dead band around the centre.
struct AxisCalibration {
    int minimum = -32767;
    int maximum = 32767;
    int origin = 0;
    int threshold = 4000;
};

/// `raw` as -1..1: 0 within the dead band, then linear up to the least or
/// greatest value, beyond which it stays at -1 or 1. A centre outside the
/// range is taken at the nearer end. An axis without a range (least not
/// below greatest) reads 0.
float calibratedAxis(int raw, const AxisCalibration &axis);

/// The button code of a reading: the direction pad first (up 15, down 7,
/// left 3, right 11), else the face button's number, 0 for none.
int controllerButtonCode(const ControllerState &state);

} // namespace qv
