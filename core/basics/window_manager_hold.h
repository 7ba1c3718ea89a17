#pragma once
// A top-level window hidden and shown again within moments, under an X11
// window manager.
//
// A manager frames a window when it is mapped and lets it go when it is
// unmapped, and tells which by the window's WM_STATE (normal or iconic while
// it holds the window; removed or withdrawn once it has let it go). A window
// mapped again before the manager has let it go is lost to it: neither framed
// nor listed, it never comes up; and so is a window unmapped while the
// manager is still taking it. So a window is hidden once the manager holds
// it, and shown again once the manager has let it go.

class QWidget;

namespace sora {

/// Waits, a second at most, until the window manager holds `window`, shown
/// a moment ago; at once without a manager or on another platform than X11.
void waitUntilWindowManagerHolds(const QWidget &window);

/// Waits, a second at most, until the window manager has let `window` go,
/// hidden a moment ago; at once without a manager or on another platform
/// than X11.
void waitUntilWindowManagerLetsGo(const QWidget &window);

} // namespace sora
