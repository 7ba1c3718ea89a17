#pragma once
// A virtual game controller of SDL's with every button and axis of a
// standard pad, pulled out again when the object goes. The program's
// controller layer starts SDL on its first call: make one of those calls
// (e.g. Qvi_GetJoystickNum) before plugging the pad in.

#include <SDL.h>

class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0)
            m_stick = SDL_JoystickOpen(index);
    }
    ~VirtualPad()
    {
        if (!m_stick)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_stick);
        SDL_JoystickClose(m_stick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        }
    }
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    bool ok() const { return m_stick != nullptr; }
    /// The value the pad reports from the next poll on.
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(m_stick, a, Sint16(value)); }
    /// A trigger pulled in by `fraction` (0..1): a virtual pad's trigger runs
    /// over the whole axis range, released at its least value.
    void trigger(SDL_GameControllerAxis a, double fraction) { axis(a, int(-32768 + fraction * 65535)); }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(m_stick, b, down ? 1 : 0); }

private:
    SDL_Joystick *m_stick = nullptr;
};
