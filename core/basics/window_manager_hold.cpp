/*
 * Polls a window's WM_STATE property until it shows that a window manager holds the window or has
 * let it go. Both public functions first ask for a WindowState, which is empty where there is no
 * X11 connection, native window or manager, and then they return at once. Otherwise they block the
 * calling thread between readings, without running its event loop. Running out of time is not
 * reported to the caller.
 */
#include "core/basics/window_manager_hold.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace sora {

namespace {

constexpr int kLimitMs = 1000;
constexpr int kPollMs = 2;
constexpr std::uint32_t kWithdrawnState = 0;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 1 asks for existing atoms only, so a name nobody has used yet gives XCB_ATOM_NONE
    // instead of being created; a failed request gives the same. The reply belongs to the caller
    // and must be freed.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

bool hasProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr);
    // A missing property is answered with type none and length 0, so it fails this test without
    // being an error.
    const bool there = reply && reply->type == type && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return there;
}

/// The window's WM_STATE on the program's own X connection.
class WindowState {
public:
    /// The window's state where an X11 window manager runs.
    static std::optional<WindowState> of(const QWidget &window)
    {
        const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        // internalWinId gives 0 for a widget without a native window, where winId would create
        // one.
        if (!x11 || !x11->connection() || !window.internalWinId())
            return std::nullopt;
        xcb_connection_t *connection = x11->connection();
        const xcb_atom_t wmState = atom(connection, "WM_STATE");
        const xcb_atom_t managerCheck = atom(connection, "_NET_SUPPORTING_WM_CHECK");
        if (wmState == XCB_ATOM_NONE || managerCheck == XCB_ATOM_NONE)
            return std::nullopt;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        // A manager announces itself by this property on the root window. Without one nobody would
        // set WM_STATE, and waiting for it would use up the full second.
        if (!screen || !hasProperty(connection, screen->root, managerCheck, XCB_ATOM_WINDOW))
            return std::nullopt;
        return WindowState(connection, xcb_window_t(window.internalWinId()), wmState);
    }

    /// Normal or iconic: a manager holds the window.
    bool held() const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_window, m_atom, m_atom, 0, 1), nullptr);
        bool held = false;
        // A removed property fails the type test and counts as not held, just like a stored 0. The
        // other states, 1 for normal and 3 for iconic, count as held.
        if (reply && reply->type == m_atom && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
            std::uint32_t state = 0;
            std::memcpy(&state, xcb_get_property_value(reply), sizeof state);
            held = state != kWithdrawnState;
        }
        std::free(reply);
        return held;
    }

    /// Waits until the manager holds the window (or lets it go), a second
    /// at most; true when it came to that.
    bool waitUntilHeld(bool wanted) const
    {
        const QDeadlineTimer deadline(kLimitMs);
        for (;;) {
            // Read before the deadline is tested, so a window already in the wanted state costs no
            // sleep, and one last reading follows the last sleep.
            if (held() == wanted)
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(kPollMs);
        }
    }

private:
    WindowState(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t atom)
        : m_connection(connection)
        , m_window(window)
        , m_atom(atom)
    {
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_atom;
};

} // namespace

void waitUntilWindowManagerHolds(const QWidget &window)
{
    if (const std::optional<WindowState> state = WindowState::of(window))
        state->waitUntilHeld(true);
}

void waitUntilWindowManagerLetsGo(const QWidget &window)
{
    if (const std::optional<WindowState> state = WindowState::of(window))
        state->waitUntilHeld(false);
}

} // namespace sora
