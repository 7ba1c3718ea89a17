#pragma once
// The windows of an X display as the server and the window manager have
// them, read through a connection of our own (not the application's): the
// manager's stacking order, where a window really stands and the frame the
// manager drew round it. Tests compare what Qt believes with these.

#include <QMargins>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sora::test {

class DisplayWindows {
public:
    using WindowId = std::uint32_t;

    /// Connects to `display` (a DISPLAY value such as ":3").
    explicit DisplayWindows(const QString &display);
    ~DisplayWindows();

    DisplayWindows(const DisplayWindows &) = delete;
    DisplayWindows &operator=(const DisplayWindows &) = delete;

    bool isConnected() const;
    /// The managed windows from the bottom of the stack to the top
    /// (_NET_CLIENT_LIST_STACKING); empty without a manager.
    std::vector<WindowId> stackingOrder() const;
    /// Where `window` stands in stackingOrder(), 0 at the bottom; none when
    /// the manager does not list it (not mapped yet, or gone).
    std::optional<std::size_t> stackingPlace(WindowId window) const;

    /// The area of `window` on the screen, without any frame; none when
    /// there is no such window.
    std::optional<QRect> clientGeometry(WindowId window) const;
    /// The window with the frame its manager drew round it
    /// (_NET_FRAME_EXTENTS); none before the manager has framed it.
    std::optional<QRect> frameGeometry(WindowId window) const;

private:
    std::vector<std::uint32_t> cardinals(WindowId window, const char *property, std::uint32_t type) const;

    struct Connection;
    std::unique_ptr<Connection> m_c;
};

} // namespace sora::test
