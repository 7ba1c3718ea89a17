#include "game_controller.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

namespace qv {
namespace {

// SDL's side: started once, the open pad kept until it goes away.
struct Sdl {
    bool tried = false;
    bool running = false;
    SDL_GameController *pad = nullptr;
    /// SDL starting beside the program (startGameControllers): a thread of
    /// SDL's own, so that SDL frees what it keeps per thread when it ends.
    SDL_Thread *starting = nullptr;
    std::once_flag startingOnce;
    std::mutex joining;
    void join()
    {
        std::lock_guard lock(joining);
        if (starting)
            SDL_WaitThread(starting, nullptr);
        starting = nullptr;
    }
    ~Sdl() { join(); }
};

Sdl &sdl()
{
    static Sdl s;
    return s;
}

void startSdlNow(Sdl &s)
{
    s.tried = true;
    // The program has its own event loop and its own Ctrl+C: SDL must not
    // catch signals, must read pads without a window of its own, and must
    // not queue events nobody takes out.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    s.running = SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
    if (s.running) {
        SDL_GameControllerEventState(SDL_IGNORE);
        SDL_JoystickEventState(SDL_IGNORE);
    }
}

bool startSdl()
{
    Sdl &s = sdl();
    s.join();
    if (!s.tried)
        startSdlNow(s);
    return s.running;
}

/// Polls SDL and answers the first connected pad, opening it when the one
/// held before went away.
SDL_GameController *firstPad()
{
    if (!startSdl())
        return nullptr;
    SDL_GameControllerUpdate();
    Sdl &s = sdl();
    if (s.pad && SDL_GameControllerGetAttached(s.pad))
        return s.pad;
    if (s.pad) {
        SDL_GameControllerClose(s.pad);
        s.pad = nullptr;
    }
    const int joysticks = SDL_NumJoysticks();
    for (int i = 0; i < joysticks && !s.pad; ++i) {
        if (SDL_IsGameController(i))
            s.pad = SDL_GameControllerOpen(i);
    }
    return s.pad;
}

} // namespace

void startGameControllers()
{
    Sdl &s = sdl();
    std::call_once(s.startingOnce, [&s] {
        if (s.tried)
            return;
        const auto run = [](void *data) {
            startSdlNow(*static_cast<Sdl *>(data));
            return 0;
        };
        // Without a thread, SDL starts at the first call instead.
        s.starting = SDL_CreateThread(run, "sdl-start", &s);
    });
}

int gameControllerCount()
{
    if (!startSdl())
        return 0;
    SDL_GameControllerUpdate();
    int count = 0;
    const int joysticks = SDL_NumJoysticks();
    for (int i = 0; i < joysticks; ++i)
        count += SDL_IsGameController(i) ? 1 : 0;
    return count;
}

bool readGameController(ControllerState &state)
{
    state = ControllerState{};
    SDL_GameController *pad = firstPad();
    if (!pad)
        return false;
    state.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.leftTrigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const auto pressed = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    state.padUp = pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.padDown = pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.padLeft = pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    state.padRight = pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    for (int b = SDL_CONTROLLER_BUTTON_A; b < SDL_CONTROLLER_BUTTON_MAX && state.faceButton == 0; ++b) {
        if (b >= SDL_CONTROLLER_BUTTON_DPAD_UP && b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
            continue;
        if (pressed(static_cast<SDL_GameControllerButton>(b)))
            state.faceButton = b + 1;
    }
    return true;
}

float calibratedAxis(int raw, const AxisCalibration &axis)
{
    if (axis.minimum >= axis.maximum)
        return 0.0f;
    const int origin = std::clamp(axis.origin, axis.minimum, axis.maximum);
    const double band = std::max(axis.threshold, 0);
    const double offset = double(raw) - origin;
    if (offset > band) {
        const double travel = double(axis.maximum) - origin - band;
        return travel <= 0 ? 1.0f : float(std::min(1.0, (offset - band) / travel));
    }
    if (offset < -band) {
        const double travel = double(origin) - axis.minimum - band;
        return travel <= 0 ? -1.0f : float(std::max(-1.0, (offset + band) / travel));
    }
    return 0.0f;
}

int controllerButtonCode(const ControllerState &state)
{
    if (state.padUp)
        return 15;
    if (state.padDown)
        return 7;
    if (state.padLeft)
        return 3;
    if (state.padRight)
        return 11;
    return state.faceButton;
}

} // namespace qv
