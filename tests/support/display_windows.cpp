/*
 * Asks an X server about its windows over one xcb connection and turns the replies into Qt
 * rectangles and lists of numbers. The constructor connects and looks up the root window of the
 * chosen screen; the queries share both. The stacking list and the frame widths are window
 * properties and go through one property reader, while the client area comes from two geometry
 * requests. A failed connection or a missing reply ends in an empty list or nullopt, so callers
 * need no separate error path.
 */
#include "support/display_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace sora::test {

struct DisplayWindows::Connection {
    xcb_connection_t *xcb = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;

    ~Connection()
    {
        // xcb_connect returns an object even when connecting fails, and that one must be released
        // by xcb_disconnect too, so the error state is not asked here.
        if (xcb)
            xcb_disconnect(xcb);
    }

    xcb_atom_t atom(const char *name) const
    {
        // The 1 is only_if_exists: a name no client has registered gives XCB_ATOM_NONE instead of
        // a new atom on the server.
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 1, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
};

DisplayWindows::DisplayWindows(const QString &display) : m_c(std::make_unique<Connection>())
{
    int screenNumber = 0;
    m_c->xcb = xcb_connect(display.toLocal8Bit().constData(), &screenNumber);
    if (xcb_connection_has_error(m_c->xcb))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_c->xcb));
    // The iterator cannot be indexed, so it is stepped: ":3.1" sets screenNumber to 1 and takes
    // one step, ":3" takes none.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_c->root = screens.data->root;
}

DisplayWindows::~DisplayWindows() = default;

bool DisplayWindows::isConnected() const
{
    return m_c->xcb && !xcb_connection_has_error(m_c->xcb) && m_c->root != XCB_WINDOW_NONE;
}

std::vector<std::uint32_t> DisplayWindows::cardinals(WindowId window, const char *property,
                                                     std::uint32_t type) const
{
    std::vector<std::uint32_t> values;
    if (!isConnected())
        return values;
    const xcb_atom_t name = m_c->atom(property);
    if (name == XCB_ATOM_NONE)
        return values;
    // Up to 4096 values in one reply (the length is counted in 32-bit units).
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_c->xcb, xcb_get_property(m_c->xcb, 0, window, name, type, 0, 4096), nullptr);
    // An absent property has format 0, and one of another type arrives without its value; both
    // leave the list empty. The value length is in bytes, so 16 bytes make four values.
    if (reply && reply->format == 32) {
        const auto *first = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        values.assign(first, first + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<DisplayWindows::WindowId> DisplayWindows::stackingOrder() const
{
    return cardinals(m_c->root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

std::optional<std::size_t> DisplayWindows::stackingPlace(WindowId window) const
{
    const std::vector<WindowId> order = stackingOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == window)
            return i;
    return std::nullopt;
}

std::optional<QRect> DisplayWindows::clientGeometry(WindowId window) const
{
    if (!isConnected())
        return std::nullopt;
    xcb_get_geometry_reply_t *size =
        xcb_get_geometry_reply(m_c->xcb, xcb_get_geometry(m_c->xcb, window), nullptr);
    // The position in the geometry reply is relative to the parent, which is the frame once a
    // manager has put the window into one. Translating the window's own corner (0, 0) to the root
    // gives its place on the screen.
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
        m_c->xcb, xcb_translate_coordinates(m_c->xcb, window, m_c->root, 0, 0), nullptr);
    std::optional<QRect> geometry;
    if (size && at)
        geometry = QRect(at->dst_x, at->dst_y, size->width, size->height);
    std::free(size);
    std::free(at);
    return geometry;
}

std::optional<QRect> DisplayWindows::frameGeometry(WindowId window) const
{
    // Left, right, top and bottom, as the desktop conventions order them.
    const std::vector<std::uint32_t> extents = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    const std::optional<QRect> client = clientGeometry(window);
    if (extents.size() != 4 || !client)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. Extents 1, 1, 20, 5
    // round a 200 x 150 client at (100, 100) give a 202 x 175 frame at (99, 80).
    return client->marginsAdded(QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])));
}

} // namespace sora::test
