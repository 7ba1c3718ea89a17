/*
 * Passes each pane request straight to the matching PaneSurface widget, and answers questions
 * about the window through pane 0's top-level window.
 */
#include "pane_surface_window.h"

#include "panes/pane_surface.h"

namespace sora {

PaneSurfaceWindow::PaneSurfaceWindow(const std::array<PaneSurface *, 4> &surfaces)
    : m_surfaces(surfaces)
{
}

PaneSurface &PaneSurfaceWindow::surface(int pane) const { return *m_surfaces[std::size_t(pane)]; }

// Tests the widget's own hidden flag, since isVisible() would also turn false whenever the window
// itself is hidden.
bool PaneSurfaceWindow::isPaneShown(int pane) const { return !surface(pane).isHidden(); }

QSize PaneSurfaceWindow::paneSize(int pane) const { return surface(pane).size(); }

void PaneSurfaceWindow::reshowPane(int pane) { surface(pane).redraw(); }

bool PaneSurfaceWindow::isMinimised() const { return surface(0).window()->isMinimized(); }

QPoint PaneSurfaceWindow::windowPosition() const { return surface(0).window()->pos(); }

QImage PaneSurfaceWindow::paneImage(int pane) { return surface(pane).renderPicture(); }

void PaneSurfaceWindow::repaintOverlays(int pane) { surface(pane).repaintOverlays(); }

} // namespace sora
