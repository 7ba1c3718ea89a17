/*
 * Wires the measure command, the mouse steps and the pane overlays to one Measuring and one
 * ViewpointMarkers object. The constructor installs hooks, the menu handler and the painters,
 * connect() later hands the mouse its three steps, and the destructor takes the painters off
 * again. Mouse steps change the state inside Measuring, and the painters read it whenever a pane
 * repaints.
 */
#include "measuring_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/origin_session.h"
#include "panes/clipboard_hooks.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"

namespace sora {

MeasuringSession::MeasuringSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window)
    : m_area(area)
    , m_window(window)
    , m_measuring(context, MeasureHooks(area.requests()))
    , m_markers(context)
{
    // m_measuring starts with plain request hooks; this fuller set replaces them once the members
    // that the lambdas reach exist.
    MeasureHooks h(area.requests());
    h.showDefaultPointer = [this] {
        m_window.unsetCursor();
        for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
            if (PaneSurface *surface = m_window.drawAreaPicture(pane))
                surface->setCursor(Qt::ArrowCursor);
    };
    h.reloadPanePointer = [this] { m_area.mouse().state().g_DrawAreaCursorKey = QStringLiteral("-1"); };
    h.allocateBasePoint = [this] { return m_area.origin().placementBase().basePoint; };
    m_measuring.setHooks(std::move(h));

    m_window.commands().setHandler(QStringLiteral("MeasureMenu"), [this] { m_measuring.MeasureMenu_Click(); });
    // A pane with a scene picture gets two painters, another pane one. With three of four panes of
    // the first kind, m_overlays holds 3 * 2 + 1 = 7 entries.
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane) {
        PaneSurface *surface = m_window.drawAreaPicture(pane);
        if (!surface)
            continue;
        if (surface->keepsScenePicture()) // the orthographic panes
            m_overlays.emplace_back(pane, surface->addOverlayPainter(
                                              [this, surface](QPainter &painter, int p) {
                                                  // The size is read at each paint, so the markers
                                                  // follow a resized pane.
                                                  m_markers.paint(painter, p, QSizeF(surface->size()));
                                              },
                                              OverlayOrder::ViewpointMarkers));
        m_overlays.emplace_back(
            pane, surface->addOverlayPainter(
                      [this](QPainter &painter, int p) { m_measuring.paintMeasureLine(painter, p); },
                      OverlayOrder::MeasureLine));
    }
}

MeasuringSession::~MeasuringSession()
{
    // The painters capture this object, so they must not outlive it. The surface is looked up
    // again because only pane numbers and ids were kept.
    for (const auto &[pane, id] : m_overlays)
        if (PaneSurface *surface = m_window.drawAreaPicture(pane))
            surface->removeOverlayPainter(id);
}

void MeasuringSession::connect(DrawAreaMouseHooks &mouse)
{
    mouse.measurePress = [this](int pane, float x, float y) { m_measuring.measurePress(pane, x, y); };
    mouse.measureRelease = [this](int pane, float x, float y) { m_measuring.measureRelease(pane, x, y); };
    mouse.measureIdleMove = [this](int pane, float x, float y) { m_measuring.measureIdleMove(pane, x, y); };
}


} // namespace sora
