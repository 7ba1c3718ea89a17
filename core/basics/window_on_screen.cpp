#include "core/basics/window_on_screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace sora {

namespace {

/// How far `point` is from `area` along both axes together (0 inside).
qint64 distance(const QPoint &point, const QRect &area)
{
    const qint64 dx = point.x() < area.left() ? area.left() - point.x() : std::max(0, point.x() - area.right());
    const qint64 dy = point.y() < area.top() ? area.top() - point.y() : std::max(0, point.y() - area.bottom());
    return dx * dx + dy * dy;
}

const QScreen *screenNearest(const QPoint &point)
{
    if (const QScreen *screen = QGuiApplication::screenAt(point))
        return screen;
    const QScreen *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : QGuiApplication::screens())
        if (const qint64 d = distance(point, screen->geometry()); d < best) {
            best = d;
            nearest = screen;
        }
    return nearest;
}

/// The start of a span of `length` at `start` moved into [low, high]; a
/// span longer than that keeps its start at `low`.
int intoRange(int start, int length, int low, int high)
{
    return std::max(std::min(start, high + 1 - length), low);
}

} // namespace

QPoint clientPlaceOnScreen(const QRect &client, const QMargins &frame)
{
    const QRect window = client.marginsAdded(frame);
    const QScreen *screen = screenNearest(window.center());
    if (!screen)
        return client.topLeft();
    const QRect area = screen->availableGeometry();
    const int left = intoRange(window.left(), window.width(), area.left(), area.right());
    const int top = intoRange(window.top(), window.height(), area.top(), area.bottom());
    return QPoint(left + frame.left(), top + frame.top());
}

} // namespace sora
