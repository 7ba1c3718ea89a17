/*
 * Joins the view operations and the camera drag to the main window. The constructor makes both
 * objects from the drawing area's requests, hands each a set of hooks, and then connects the menu
 * commands and the panes. From then on a menu click, a wheel turn or a repaint goes through a
 * small lambda straight to the one ViewOperations object, which calls back through its hooks for
 * whatever needs the tool bar, the part dialogs or the mouse dispatch. The lambdas hold plain
 * pointers and references, so ownership stays with this session and the callers of its
 * constructor.
 */
#include "frame/session/shape_creation_session.h"
#include "frame/session/view_operations_session.h"

#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/state/program_state_captions.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/camera_drag.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/view_operations.h"
#include "parts/layers.h"

#include <QObject>

namespace sora {

ViewOperationsSession::ViewOperationsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                             MainWindowServices &services, MessagePresenter &messages)
    : m_ops(std::make_unique<ViewOperations>(context, services, messages, area.mouse().state(),
                                             ViewOperationHooks(area.requests())))
    , m_cameraDrag(std::make_unique<CameraDrag>(context, CameraDragHooks(area.requests())))
{
    CameraDragHooks drag(area.requests());
    m_cameraDrag->setHooks(std::move(drag));
    // The set starts from the drawing area's requests again, because setHooks takes a whole set
    // and not single entries. What is added below needs the window, the services or the area.
    ViewOperationHooks h(area.requests());
    h.AllocateMenu_Click = [&area] { area.partDialogs().AllocateMenu_Click(); };
    h.Mai_SelectViewEntry = [&window, &services, &context](int entry) {
        // The list shows the entry without running its change handler; the entry is applied once, here.
        const qint16 events = context.state.g_ControlEventsEnabled;
        // The old value is saved and put back instead of simply switching the events on, so a
        // caller that already holds them off still finds them off afterwards.
        context.state.g_ControlEventsEnabled = 0;
        window.toolBars().mainToolBar().selectListEntry(MainBarItem::ViewList, entry);
        context.state.g_ControlEventsEnabled = events;
        // Without tool bar commands the list still shows the entry, but no view is applied.
        if (ToolBarCommands *bar = services.toolBarCommands())
            bar->ApplyViewListEntry(entry);
    };
    h.FovyMenuCaption = [](float angle) { return FovyMenuCaption(angle); };
    h.orthoToolCursor = [&area] { return area.mouse().orthoToolCursor(); };
    m_ops->setHooks(std::move(h));
    connectCommands(window);
    connectPanes(window);
}

ViewOperationsSession::~ViewOperationsSession() = default;

void ViewOperationsSession::connectCommands(MainWindow &window)
{
    CommandRegistry &commands = window.commands();
    ViewOperations *ops = m_ops.get();
    // Each array handler passes on the index of the chosen entry. The pointer stays good as long
    // as the session does, since m_ops is not replaced after the constructor.
    commands.setArrayHandler(QStringLiteral("AllViewMenu"), [ops](int index) { ops->AllViewMenu_Click(index); });
    commands.setArrayHandler(QStringLiteral("BothViewChange"), [ops](int index) { ops->BothViewChange_Click(index); });
    commands.setArrayHandler(QStringLiteral("OrthogonalViewChange"),
                             [ops](int index) { ops->OrthogonalViewChange_Click(index); });
    commands.setArrayHandler(QStringLiteral("PerspectiveViewChange"),
                             [ops](int index) { ops->PerspectiveViewChange_Click(index); });
    commands.setArrayHandler(QStringLiteral("PerspectiveViewChange2"),
                             [ops](int index) { ops->PerspectiveViewChange2_Click(index); });
    commands.setArrayHandler(QStringLiteral("FovySelectMenu"), [ops](int index) { ops->FovySelectMenu_Click(index); });
    commands.setArrayHandler(QStringLiteral("PersAxisSetMenu"), [ops](int index) { ops->PersAxisSetMenu_Click(index); });
    commands.setArrayHandler(QStringLiteral("FixedViewMenu"), [ops](int index) { ops->FixedViewMenu_Click(index); });
    commands.setArrayHandler(QStringLiteral("ViewData"), [ops](int index) { ops->ViewData_Click(index); });
}

void ViewOperationsSession::connectPanes(MainWindow &window)
{
    ViewOperations *ops = m_ops.get();
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane) {
        // A pane without a surface is passed over, so the remaining panes are still connected.
        PaneSurface *surface = window.drawAreaPicture(pane);
        if (!surface)
            continue;
        // The same painter goes on every pane surface. The pane number it receives lets
        // paintZoomBand tell the panes apart.
        surface->addOverlayPainter([ops](QPainter &painter, int p) { ops->paintZoomBand(painter, p); },
                                   OverlayOrder::RubberBands);
        // The band follows the pointer.
        QObject::connect(surface, &PaneSurface::mouseMoved, surface, [ops, surface](int p, int, int, float, float) {
            // Only the pane that holds the band is repainted, and only its overlays, so moving the
            // pointer over another pane costs no repaint. The surface is also the connection's
            // context, so the connection ends with it.
            if (ops->zoomBandPane() == p)
                surface->repaintOverlays();
        });
        // The wheel zooms at the pointer: away from the user (up) zooms in.
        QObject::connect(surface, &PaneSurface::wheelTurned, surface,
                         [ops](int p, QPoint delta, int, float x, float y) {
                             // A turn that has no vertical part falls back to the horizontal one.
                             // The division makes 120 units one step: a delta of (0, 240) gives
                             // 2.0, (0, -60) gives -0.5 and (120, 0) gives 1.0.
                             const int turn = delta.y() != 0 ? delta.y() : delta.x();
                             ops->wheelZoom(p, float(turn) / 120.0f, x, y);
                         });
    }
}

} // namespace sora
