/*
 * Turns a layout, an area size and the bar cross into pane geometry, keeping no state. PlacePanes
 * and PerspectivePaneSize both choose their case through PaneModeOf, so they agree on the mode
 * even for a layout out of range.
 */
#include "pane_placement.h"

#include <algorithm>

namespace sora {

int ValidPaneLayout(int layout)
{
    return layout >= 0 && layout < PaneLayoutCount ? layout : DefaultPaneLayout;
}

int PaneModeOf(int layout)
{
    switch (ValidPaneLayout(layout)) {
    case 4: return 4;
    case 5: return 2;
    default: return 1;
    }
}

namespace {

QRect rectOf(int left, int top, int width, int height)
{
    return QRect(left, top, std::max(width, 0), std::max(height, 0));
}

} // namespace

PanePlacement PlacePanes(int layout, QSize size, int crossX, int crossY, int barHalfWidth)
{
    // PaneModeOf checks the layout too, but the one-pane case below uses it directly as an array
    // index.
    layout = ValidPaneLayout(layout);
    const int w = size.width();
    const int h = size.height();
    const int x = crossX;
    const int y = crossY;
    const int d = barHalfWidth;
    PanePlacement p;
    switch (PaneModeOf(layout)) {
    case 2:
        p.rects[2] = rectOf(0, 0, x - d, h);
        // With w 800, x 400 and d 2 the left pane covers 0..397, the bar 398..402, and this pane
        // starts at 403 and is 397 wide.
        p.rects[3] = rectOf(x + d + 1, 0, w - x - d - 1, h);
        p.rects[0] = p.rects[2];
        p.rects[1] = p.rects[3];
        p.visible = {false, false, true, true};
        break;
    case 4: {
        const int bottomTop = y + d + 1;
        const int rightLeft = x + d + 1;
        p.rects[0] = rectOf(0, bottomTop, x - d, h - bottomTop);
        p.rects[1] = rectOf(rightLeft, bottomTop, w - rightLeft, h - bottomTop);
        p.rects[2] = rectOf(0, 0, x - d, y - d);
        p.rects[3] = rectOf(rightLeft, 0, w - rightLeft, y - d);
        p.visible = {true, true, true, true};
        break;
    }
    default:
        p.rects[std::size_t(layout)] = rectOf(0, 0, w, h);
        p.visible[std::size_t(layout)] = true;
        break;
    }
    return p;
}

QSize PerspectivePaneSize(int layout, QSize size, int crossX, int crossY, int barHalfWidth)
{
    // Must stay the same formula as the right pane's width in PlacePanes.
    const int rightWidth = size.width() - crossX - barHalfWidth - 1;
    switch (PaneModeOf(layout)) {
    case 2: return QSize(rightWidth, size.height());
    case 4: return QSize(rightWidth, crossY - barHalfWidth);
    default: return size;
    }
}

} // namespace sora
