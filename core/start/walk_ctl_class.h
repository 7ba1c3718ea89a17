#pragma once
// The walk-through state holder. It has no start-up code of its own: a new
// instance holds 0 in every member until walking sets them.

namespace sora {

struct WalkCtlClass {
    int mouseFlags = 0;
    int keyFlags = 0;
    int modelActed = 0;
    int walkPaletteButton = 0;
    float WalkingSpeed = 0;   ///< stored negative: (menu index - 11) * 100
    float viewWidth = 0;
    float viewHeight = 0;
    float viewExtentX = 0;
    float viewExtentY = 0;
    float dragX = 0;
    float dragY = 0;
    int dragMode = 0;
    int joystickPaletteButton = 0;
};

} // namespace sora
