/*
 * Connects the view module, the registered-view menu, the other-view dialog and the two-point
 * command to the tool bar, the menus and the top pane. The module and the two-point command are
 * owned here and know nothing of the window; they reach it through hooks filled in by the
 * constructor and connectTwoPoint. Commands go the other way, from the registry into the click
 * methods. Collaborators that may not exist yet, such as the walk session, the main timer and the
 * dialogs' refresh, are looked up when a hook or method runs, and passed over when absent.
 */
#include "frame/session/views_session.h"
#include "core/basics/control_events_pause.h"
#include "core/start/program_numbers.h"

#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/view_operations_session.h"
#include "frame/session/walk_session.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/selection.h"
#include "panes/view_operations.h"
#include "parts/level_hierarchy.h"
#include "parts/tree_service.h"
#include "views/fixed_views.h"
#include "views/other_view_dialog.h"
#include "views/two_point.h"
#include "views/view_module.h"
#include "views/viewpoint_menu.h"
#include "views/walk_path_lists.h"

namespace sora {

namespace {
} // namespace

ViewsSession::ViewsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                           MainWindowServices &services)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_module(std::make_unique<ViewModule>(area.requests().views()))
    , m_twoPoint(std::make_unique<TwoPointCommand>(TwoPointHooks(area.requests())))
{
    ViewModuleHooks h;
    h.selectViewListEntry = [this](int index) {
        m_window.toolBars().mainToolBar().selectListEntry(MainBarItem::ViewList, index);
    };
    // Rebuilds the list from nothing. An empty list gets no selection, as it has no entry 0, but
    // its codes are still handed over, so the codes kept by the tool bar commands belong to the
    // entries now shown.
    h.showViewList = [this](const ViewListEntries &list) {
        ToolBar &bar = m_window.toolBars().mainToolBar();
        bar.clearList(MainBarItem::ViewList);
        for (const QString &text : list.texts)
            bar.addListEntry(MainBarItem::ViewList, text);
        if (!list.texts.isEmpty())
            bar.selectListEntry(MainBarItem::ViewList, 0);
        if (ToolBarCommands *commands = m_services.toolBarCommands())
            commands->setViewListCodes(list.codes);
    };
    // The function is read at call time, so setViewDialogsRefresh may be called long after this
    // constructor. Until then a refresh does nothing.
    h.refreshViewDialogs = [this] {
        if (m_refreshDialogs)
            m_refreshDialogs();
    };
    m_module->hooks() = std::move(h);

    CommandRegistry &commands = window.commands();
    commands.setHandler(QStringLiteral("OtherViewData"), [this] { OtherViewData_Click(); });
    commands.setHandler(QStringLiteral("ViewTwoPointMenu"), [this] { ViewTwoPointMenu_Click(); });
    connectTwoPoint();
}

ViewsSession::~ViewsSession() = default;

void ViewsSession::Viw_FillViewList() { m_module->Viw_FillViewList(); }

void ViewsSession::resetFixedViewList()
{
    // Declared before the selection, so the control events are already held off when the list
    // changes.
    const ControlEventsPause quiet(m_c.state.g_ControlEventsEnabled);
    m_window.toolBars().mainToolBar().selectListEntry(MainBarItem::ViewList, 0);
}

void ViewsSession::Mai_ViewPointToMenu()
{
    CommandRegistry &commands = m_window.commands();
    // A negative index stands for a plain command, any other for an entry of a command array. The
    // target functions below ignore a name that the registry does not have.
    const auto find = [&commands](const QString &name, int index) {
        return index < 0 ? commands.find(name) : commands.find(name, index);
    };
    ViewpointMenuTarget target;
    target.setVisible = [find](const QString &name, int index, bool visible) {
        if (Command *c = find(name, index))
            c->setVisible(visible);
    };
    target.setEnabled = [find](const QString &name, bool enabled) {
        if (Command *c = find(name, -1))
            c->setEnabled(enabled);
    };
    target.setCaption = [find](const QString &name, int index, const QString &caption) {
        if (Command *c = find(name, index))
            c->setCaption(caption);
    };
    // Both arguments are dropped, since the walk lists refill themselves. The check is needed
    // because the walk session is made last, and this menu may be built before it exists.
    target.refillWalkPaths = [this](const QStringList &, const std::vector<int> &) {
        if (m_area.hasWalk())
            m_area.walk().pathLists().refill();
    };
    // The qualifier is required: inside the class the plain name finds the member function, which
    // takes no argument, and the call would not compile.
    sora::Mai_ViewPointToMenu(target);
}

void ViewsSession::Mai_FixedViewChange(int preset) { sora::Mai_FixedViewChange(preset, m_c.state.startView); }

void ViewsSession::Viw_RefreshViewDialogs() { m_module->Viw_RefreshViewDialogs(); }

void ViewsSession::setViewDialogsRefresh(std::function<void()> refresh) { m_refreshDialogs = std::move(refresh); }

void ViewsSession::OtherViewData_Click()
{
    OtherViewHooks h(m_area.requests());
    // Runs while the dialog is open. Capturing `this` is enough because exec below returns only
    // when the dialog has closed.
    h.refreshPerspective = [this] {
        m_area.redraw().RefreshByChange(3);
        m_area.redraw().RedrawViewpointMarkers();
    };
    OtherViewDialog dialog(std::move(h), &m_window);
    dialog.load();
    dialog.exec();
}

void ViewsSession::ViewTwoPointMenu_Click()
{
    // A rotation still counting is ended before the two-point command is switched: the timer goes
    // to mode 1 and the counter to 0. Without a timer there is nothing to end.
    if (MainTimer *timer = m_area.mainTimer()) {
        MotionState &m = timer->motion();
        if (m.RotationCounter != 0) {
            timer->Mai_SetTimerMode(1);
            m.RotationCounter = 0;
        }
    }
    const Command *menu = m_window.commands().find(QStringLiteral("ViewTwoPointMenu"));
    // The menu's check mark decides the direction: checked asks for off, unchecked or not found
    // asks for on. The result is used instead of the request, because the start can be declined in
    // the form.
    const bool on = m_twoPoint->Viw_SetTwoPointMode(!(menu && menu->isChecked()));
    const int layout = m_c.environment.g_PaneLayout;
    // Layouts 0, 1 and 3 are changed to split view 5; another layout, such as 2, stays as it is.
    // Testing `on` first keeps the layout when the command was switched off or declined.
    if (on && (layout == 0 || layout == 1 || layout == 3))
        m_services.Mai_SetSplitView(5);
}

bool ViewsSession::Viw_CancelTwoPointMode() { return m_twoPoint->Viw_CancelTwoPointMode(); }

void ViewsSession::connectTwoPoint()
{
    TwoPointHooks h(m_area.requests());
    // The form is made anew for each question, and only a result of 1 counts as consent.
    h.askToStart = [this] {
        TwoPointForm form(&m_window);
        return form.Execute() == 1;
    };
    h.setCommandChecked = [this](bool checked) {
        if (Command *c = m_window.commands().find(QStringLiteral("ViewTwoPointMenu")))
            c->setChecked(checked);
        // The flag is set before the current state is handed back to SetProgramState. The state
        // itself does not change; the call is made for the updating that goes with it.
        m_c.state.g_ToolBarSyncEnabled = -1;
        m_services.SetProgramState(m_services.programState());
    };
    // The view operations are looked up on each call, so they need not exist when this hook is
    // connected.
    h.Mai_OrthogonalViewChange = [this](int mode) { m_area.views().operations().Mai_OrthogonalViewChange(mode); };
    h.repaintTopPane = [this] {
        if (PaneSurface *surface = m_window.drawAreaPicture(TopPane))
            surface->repaintOverlays();
    };
    // Read afresh on each call, so a change of level or layer is picked up. The storey base is
    // filled in only in layer mode, with a layer above 0 whose offset can be found: layer 3 at an
    // offset z of 2800 gives 2800, while layer 0 leaves the default of TwoPointGround.
    h.ground = [this] {
        const WorkingState &st = m_c.state;
        TwoPointGround g;
        g.currentLevel = st.g_CurrentLevel;
        g.layerMode = st.g_PartsLayerMode != 0;
        g.allocateLayer = st.g_AllocateLayer;
        Vector3 offset{};
        if (g.layerMode && g.allocateLayer > 0 && GetPartWorldOffset(g.allocateLayer, 0, offset))
            g.storeyBase = offset.z;
        return g;
    };
    m_twoPoint->hooks() = std::move(h);
    // The rubber line is painted on the top pane alone. If that pane has no surface the command
    // still works, but without its overlay.
    if (PaneSurface *surface = m_window.drawAreaPicture(TopPane)) {
        TwoPointCommand *command = m_twoPoint.get();
        surface->addOverlayPainter([command](QPainter &painter, int pane) { command->paintOverlay(painter, pane); },
                                   OverlayOrder::RubberBands);
    }
}

} // namespace sora
