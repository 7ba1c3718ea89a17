#pragma once
// The four PaneSurface widgets of the main window, as the redraw procedures
// see them.

#include "panes/pane_window.h"

#include <array>

namespace sora {

class PaneSurface;

class PaneSurfaceWindow : public PaneWindow {
public:
    /// The surfaces of panes 0..3; none may be null, all lie in one window,
    /// and all must outlive this object.
    explicit PaneSurfaceWindow(const std::array<PaneSurface *, 4> &surfaces);

    PaneSurface &surface(int pane) const;

    bool isPaneShown(int pane) const override;
    QSize paneSize(int pane) const override;
    /// Qt's surfaces keep their binding when the window moves: the pane is
    /// only painted again (no hide and show, which would take the keyboard
    /// focus away from it).
    void reshowPane(int pane) override;
    bool isMinimised() const override;
    QPoint windowPosition() const override;
    QImage paneImage(int pane) override;
    void repaintOverlays(int pane) override;

private:
    std::array<PaneSurface *, 4> m_surfaces;
};

} // namespace sora
