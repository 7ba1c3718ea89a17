#pragma once
// What the redraw procedures need of the four drawing panes and of the
// window that holds them, apart from the drawing itself (which goes through
// the engine's Qvi_Draw).

#include <QImage>
#include <QPoint>
#include <QSize>

namespace sora {

class PaneWindow {
public:
    virtual ~PaneWindow() = default;

    /// The pane's own visible switch (0 front, 1 side, 2 top, 3 perspective):
    /// true when the layout shows it, even while the window itself is hidden.
    virtual bool isPaneShown(int pane) const = 0;
    /// The pane's size in pixels.
    virtual QSize paneSize(int pane) const = 0;
    /// Puts the pane's surface back on the screen after the window moved.
    virtual void reshowPane(int pane) = 0;
    /// True while the window is minimised.
    virtual bool isMinimised() const = 0;
    /// The window's left and top on the screen.
    virtual QPoint windowPosition() const = 0;
    /// What the pane shows, overlays included; null when it has no picture.
    virtual QImage paneImage(int pane) = 0;
    /// Paints the pane's overlays again over the scene it shows (the scene is
    /// drawn anew only when the pane keeps no good picture of it).
    virtual void repaintOverlays(int pane) = 0;
};

} // namespace sora
