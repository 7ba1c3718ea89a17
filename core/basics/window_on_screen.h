#pragma once
// Keeps a window that is about to be shown on a screen, title bar included,
// so that the user can always reach it and drag it.

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace sora {

/// The top left for the client area `client` (a window's geometry without
/// its frame) so that the window with its frame `frame` lies within the
/// available area of the screen it lands on (the nearest screen when it
/// lands on none), moved as little as needed. A window larger than that area
/// keeps its top left corner on it. Unchanged without a screen.
QPoint clientPlaceOnScreen(const QRect &client, const QMargins &frame);

} // namespace sora
