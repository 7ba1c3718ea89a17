#include "game_controller.h"

// SDL's declarations only: the library is loaded when SDL starts, so that the
// program does not load it and the libraries it needs before its window.
#include <SDL.h>

#include <QCoreApplication>

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv {
namespace {

constexpr char kSdlLibrary[] = "libSDL2-2.0.so.0";

// The SDL functions the controller uses, from the library loaded on demand.
struct SdlFunctions {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_Init) init = nullptr;
    decltype(&SDL_GameControllerEventState) controllerEventState = nullptr;
    decltype(&SDL_JoystickEventState) joystickEventState = nullptr;
    decltype(&SDL_GameControllerUpdate) update = nullptr;
    decltype(&SDL_NumJoysticks) numJoysticks = nullptr;
    decltype(&SDL_IsGameController) isGameController = nullptr;
    decltype(&SDL_GameControllerOpen) open = nullptr;
    decltype(&SDL_GameControllerClose) close = nullptr;
    decltype(&SDL_GameControllerGetAttached) attached = nullptr;
    decltype(&SDL_GameControllerGetAxis) axis = nullptr;
    decltype(&SDL_GameControllerGetButton) button = nullptr;
    decltype(&SDL_TLSCleanup) tlsCleanup = nullptr; ///< null in an SDL without it

    /// Loads the library (kept for the rest of the run) and finds the
    /// functions; false when it cannot be loaded or lacks one the pads need.
    bool load()
    {
        void *library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        const auto find = [library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        find(tlsCleanup, "SDL_TLSCleanup");
        return find(setHint, "SDL_SetHint") && find(init, "SDL_Init")
            && find(controllerEventState, "SDL_GameControllerEventState")
            && find(joystickEventState, "SDL_JoystickEventState") && find(update, "SDL_GameControllerUpdate")
            && find(numJoysticks, "SDL_NumJoysticks") && find(isGameController, "SDL_IsGameController")
            && find(open, "SDL_GameControllerOpen") && find(close, "SDL_GameControllerClose")
            && find(attached, "SDL_GameControllerGetAttached") && find(axis, "SDL_GameControllerGetAxis")
            && find(button, "SDL_GameControllerGetButton");
    }
};

using Calls = std::vector<std::function<void()>>;

// SDL's side: started once, the open pad kept until it goes away.
struct Sdl {
    bool tried = false;
    bool running = false;
    SdlFunctions call;
    SDL_GameController *pad = nullptr;
    /// The start was begun (beside the program or on the spot); the
    /// program's thread's alone.
    bool begun = false;
    /// SDL starting beside the program (startGameControllers). Made and
    /// joined on the program's thread, the one the pads are read from.
    std::thread starting;
    std::mutex waiting;     ///< guards startingNow and waitingCalls
    bool startingNow = false;
    Calls waitingCalls;     ///< run on the program's thread once SDL has started
    void join()
    {
        if (starting.joinable())
            starting.join();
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
    if (!s.call.load())
        return;
    // The program has its own event loop and its own Ctrl+C: SDL must not
    // catch signals, must read pads without a window of its own, and must
    // not queue events nobody takes out.
    s.call.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s.call.setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    s.running = s.call.init(SDL_INIT_GAMECONTROLLER) == 0;
    if (s.running) {
        s.call.controllerEventState(SDL_IGNORE);
        s.call.joystickEventState(SDL_IGNORE);
    }
}

/// Hands the calls waiting for SDL's start to the program's thread's event
/// loop, which first joins the starting thread.
void handOverWaitingCalls(Sdl &s)
{
    Calls then;
    {
        std::lock_guard lock(s.waiting);
        s.startingNow = false;
        then.swap(s.waitingCalls);
    }
    if (then.empty() || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [then = std::move(then)] {
            sdl().join();
            for (const auto &call : then)
                call();
        },
        Qt::QueuedConnection);
}

bool startSdl()
{
    Sdl &s = sdl();
    s.join();
    if (!s.tried) {
        s.begun = true;
        startSdlNow(s);
        handOverWaitingCalls(s);
    }
    return s.running;
}

/// Polls SDL and answers the first connected pad, opening it when the one
/// held before went away.
SDL_GameController *firstPad()
{
    if (!startSdl())
        return nullptr;
    Sdl &s = sdl();
    s.call.update();
    if (s.pad && s.call.attached(s.pad))
        return s.pad;
    if (s.pad) {
        s.call.close(s.pad);
        s.pad = nullptr;
    }
    const int joysticks = s.call.numJoysticks();
    for (int i = 0; i < joysticks && !s.pad; ++i) {
        if (s.call.isGameController(i))
            s.pad = s.call.open(i);
    }
    return s.pad;
}

} // namespace

void startGameControllers()
{
    Sdl &s = sdl();
    // Not while SDL is starting (tried is the thread's until it is joined),
    // nor once it has started or failed to.
    if (s.begun)
        return;
    s.begun = true;
    {
        std::lock_guard lock(s.waiting);
        s.startingNow = true;
    }
    s.starting = std::thread([&s] {
        startSdlNow(s);
        // What SDL keeps for this thread goes with it.
        if (s.call.tlsCleanup)
            s.call.tlsCleanup();
        handOverWaitingCalls(s);
    });
}

void waitForGameControllersStart() { sdl().join(); }

void afterGameControllersStarted(std::function<void()> then)
{
    Sdl &s = sdl();
    {
        std::lock_guard lock(s.waiting);
        if (!s.begun || s.startingNow) {
            s.waitingCalls.push_back(std::move(then));
            return;
        }
    }
    s.join();
    then();
}

int gameControllerCount()
{
    if (!startSdl())
        return 0;
    const SdlFunctions &call = sdl().call;
    call.update();
    int count = 0;
    const int joysticks = call.numJoysticks();
    for (int i = 0; i < joysticks; ++i)
        count += call.isGameController(i) ? 1 : 0;
    return count;
}

bool readGameController(ControllerState &state)
{
    state = ControllerState{};
    SDL_GameController *pad = firstPad();
    if (!pad)
        return false;
    const SdlFunctions &call = sdl().call;
    state.stickX = call.axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = call.axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    state.leftTrigger = call.axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = call.axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const auto pressed = [pad, &call](SDL_GameControllerButton b) { return call.button(pad, b) != 0; };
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
