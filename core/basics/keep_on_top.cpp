#include "core/basics/keep_on_top.h"

#include <QWidget>

namespace sora {

void KeepOnTop(QWidget *window, int placement)
{
    if (!window || (placement != HwndTopmost && placement != HwndNoTopmost))
        return;
    const bool topmost = placement == HwndTopmost;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    // Changing a window flag hides the window: show it again where it was.
    const bool shown = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (shown) {
        window->setGeometry(geometry);
        window->show();
    }
}

} // namespace sora
