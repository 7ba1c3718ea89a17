#pragma once
// The walk-through's own state that the main timer does not read: the storey
// walked on, the walk methods and their parameter rows, the step sounds, the
// palette's repeat and drag, and the game controller's mapping (the camera
// aims keep their own). One instance, held by the walk-through session; the
// mode, the palette, the aims and the joystick share it.

#include "qvi.h"

#include <array>

namespace sora {

/// One row of the walk methods' parameters: eye height in millimetres, look
/// elevation and angle of view in degrees, step threshold in centimetres.
struct WalkParam {
    float Tall = 1500;
    float Look = 0;
    float Fovy = 60;
    float Threshold = 45;
};

struct WalkState {
    // ---- mode
    int WalkStorey = 0;                ///< part of the storey the walk starts on; <= 0 the floor tab's
    bool JoystickWalkActive = false;   ///< the walk began with a game controller present
    int PollingChkValue = 0;           ///< the palette's pass-through-walls box: 1 checked

    // ---- methods
    int g_ChosenWalkMethod = 0;        ///< method under the mouse on the method pictures
    int g_PrevWalkMethod = -1;         ///< method before the last change
    bool g_BarrierFree = false;        ///< the barrier-free method is chosen
    float g_WalkTall = 1500;           ///< eye height of the method, millimetres
    /// Rows 0..4 fixed, row 5 the user's own (saved under "WalkParam").
    std::array<WalkParam, 6> WalkParamTable{{
        {1500, 0, 60, 45},
        {1000, 0, 60, 2},
        {5000, 0, 60, 0},
        {5000, 0, 60, 0},
        {800, 0, 60, 15},
        {400, 0, 60, 10},
    }};

    // ---- steps
    float WalkStepLastHeight = 0;      ///< eye height after the last step, for the up and down sounds
    bool WalkStepBlocked = false;      ///< the last step ran into an obstacle (the crush sounds once)

    // ---- palette and sliders
    int WalkSubPaletteMode = 1;        ///< 1 the sliders, 2 the on-screen joystick
    int WalkSliderDrag = 0;            ///< knob k+1 dragged, 0 none

    // ---- game controller
    std::array<int, 6> g_JoystickButtons{1, 2, 15, 7, 3, 11};
    int g_JoystickHatSwitch = 0;
    bool JoystickMoving = false;
    float WalkPanVertical = 0, WalkPanHorizontal = 0;
};

} // namespace sora
