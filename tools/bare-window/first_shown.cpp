// Starts a command and prints the milliseconds until the X server first
// shows a window of it on the screen: the first Expose of a top-level window
// (the server asks for the picture the user is about to see), or its map
// when that came before the window could be watched. Run on a display of
// its own, where the command is the only program that maps windows:
//
//   first_shown <command> [arguments...]
//
// Prints "first shown: N ms" and ends the command; exits 1 when the command
// ended or 60 s passed first.

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

/// Watches `window` for its first Expose; true when it is already on the
/// screen, so that its first Expose may have come before it was watched.
/// (The attributes are asked after the selection: the server answers once
/// it has taken the selection, so a later Expose is never missed.)
bool watch(Display *display, Window window)
{
    XSelectInput(display, window, ExposureMask | StructureNotifyMask | SubstructureNotifyMask);
    XWindowAttributes a;
    return XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable;
}

/// A window may be gone before it is watched (a program's short-lived
/// windows): that error is no reason to end.
int ignoreGoneWindows(Display *, XErrorEvent *event)
{
    if (event->error_code == BadWindow)
        return 0;
    std::fprintf(stderr, "first_shown: X error %d\n", int(event->error_code));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: first_shown <command> [arguments...]\n", stderr);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("first_shown: no display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreGoneWindows);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) {
        std::perror("first_shown");
        return 2;
    }
    const int fd = ConnectionNumber(display);
    long long shownMs = -1;
    while (shownMs < 0) {
        while (XPending(display) > 0 && shownMs < 0) {
            XEvent event;
            XNextEvent(display, &event);
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            switch (event.type) {
            case CreateNotify:
                // A window manager's frame and the client window it holds.
                if (!event.xcreatewindow.override_redirect && watch(display, event.xcreatewindow.window))
                    shownMs = now;
                break;
            case ReparentNotify:
                if (watch(display, event.xreparent.window))
                    shownMs = now;
                break;
            case MapNotify:
                if (!event.xmap.override_redirect && event.xmap.event == root) {
                    XWindowAttributes a;
                    // A window mapped before it could be watched is shown by now.
                    if (XGetWindowAttributes(display, event.xmap.window, &a) && a.map_state == IsViewable
                        && !(a.your_event_mask & ExposureMask))
                        shownMs = now;
                }
                break;
            case Expose:
                shownMs = now;
                break;
            default:
                break;
            }
        }
        if (shownMs >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fputs("first_shown: the command ended before showing a window\n", stderr);
            return 1;
        }
        if (Clock::now() - start > std::chrono::seconds(60)) {
            std::fputs("first_shown: no window shown within 60 s\n", stderr);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return 1;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 5);
    }
    std::printf("first shown: %lld ms\n", shownMs);
    std::fflush(stdout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}
