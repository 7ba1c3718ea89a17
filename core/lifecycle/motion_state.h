#pragma once
// What the main timer moves by itself and the code that starts each motion
// sets: the rotation display, the camera warp, the walk-through inputs and
// the benchmark. One instance, owned by the main timer; the walk-through,
// the view commands and the action commands set its fields, the timer reads
// them at its next tick.

#include "qvi.h"

#include <QtGlobal>

namespace sora {

/// Eye, direction and angle of view of one end of a camera warp.
struct WarpPose {
    Vector3 eye{};
    Vector3 direction{};
    float angle = 0;
};

struct MotionState {
    // ---- the walk-through and the view commands
    qint16 g_TwoPointWarpActive = 0;  ///< -1 while the two-point view's warp runs outside the walk-through
    bool g_WalkPlayback = false;      ///< a walk path plays back
    qint16 g_WalkRecording = 0;       ///< a walk path is recorded
    int g_JoystickMode = 0;           ///< above 0: the game controller is polled
    int g_SensorCheckReset = 0;       ///< third argument of the next sensor check
    qint16 g_WalkMethod = 0;          ///< 0..5; 2 and 3 use the large eye-height scale
    float g_WalkSliderTop = 0;        ///< smallest Top of a walk-slider knob
    float g_WalkSliderBottom = 0;     ///< largest Top
    float g_WalkSliderRange = 0;      ///< travel of a knob
    qint16 g_DragRedrawPane = -1;     ///< pane where the mouse was pressed; 3 perspective

    // ---- camera warp
    int WarpInProgress = 0;           ///< 0 none, 1 or more running, below 0 cancel requested
    double MotionStartTime = 0;       ///< engine seconds: start of the warp, last rotation step
    WarpPose WarpFrom, WarpTo;
    int WarpHeightFollow = 0;         ///< 1: the eye-height knob follows the warp's height change
    qint16 WarpFollowUp = 0;          ///< 1: the click-to-walk second step runs when the warp ends

    // ---- rotation display
    qint16 RotationCounter = 0;       ///< 0 off, 1 start requested, 2 running
    Vector3 RotationCentre{};
    double RotationEyeAngleStart = 0, RotationEyeAngle = 0; ///< degrees
    double RotationDirAngleStart = 0, RotationDirAngle = 0; ///< degrees
    qint16 RotationStepSign = 1;
    qint16 RotationPeriod = 10;       ///< seconds per full turn
    qint16 RotationEndless = 0;       ///< -1: no end
    qint16 RotationPaused = 0;        ///< -1: paused

    // ---- walk inputs
    qint16 WalkKeyCode = 0;           ///< above 0 while a walk key is held
    qint16 JoyButtonCode = -1;        ///< on-screen joystick direction, -1 none
    qint16 JoyButtonReleased = 0;
    double JoyPressTime = 0;
    qint16 JoyHoldTime = 0;           ///< whole seconds the walk goes on after the release
    qint16 DrawAreaDragState = 0;     ///< -2 while the mouse walks in the perspective pane
    float pressX = 0, pressY = 0;     ///< where the drawing-area button went down
    float currentX = 0, currentY = 0; ///< where the mouse is now

    // ---- benchmark (the step itself is g_BenchmarkStep of the working state)
    double g_BenchmarkStart = 0;
};

} // namespace sora
