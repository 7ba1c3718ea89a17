/*
 * Builds the walk-through's mode, methods and steps and ties them to the menus, the main timer,
 * the start-up, the panes and the walk palette. The three objects share one motion record, one
 * WalkState and one set of WalkHooks, so a change made by one is seen by the others without
 * messages between them. Input comes in through command handlers, timer hooks and pane signals;
 * requests to the window go out through the WalkHooks. The constructor's order matters, since
 * later connect routines use objects made by earlier ones.
 */
#include "walk_session.h"
#include "core/start/program_numbers.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/main_timer.h"
#include "core/start/program_context.h"
#include "frame/keys/main_window_keys.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/colour_palette_commands.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/keys_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "frame/session/view_operations_session.h"
#include "frame/session/views_session.h"
#include "core/basics/control_events_pause.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bar_items.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/drops.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/selection.h"
#include "panes/view_operations.h"
#include "parts/layers.h"
#include "parts/level_hierarchy.h"
#include "views/view_module.h"
#include "views/walk_hooks.h"
#include "views/walk_methods.h"
#include "views/walk_palette.h"
#include "views/walk_state.h"
#include "views/walk_steps.h"
#include "views/walk_through.h"

#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// Turns the current view about the vertical through its eye by exactly
/// `degrees` (positive to the left), whatever the clock: the drawing
/// benchmark's full turn is made of fixed steps.
void turnViewExactly(float degrees)
{
    ViewPose view;
    // A non-zero result means that no view could be read. Nothing is written back then, so the
    // engine keeps its view.
    if (view.readFromEngine() != 0)
        return;
    const double a = double(degrees) * std::numbers::pi / 180.0;
    // Both components are copied first, because the new x is stored before the new y is worked out
    // from the old x. With direction (1, 0) and 90 degrees the result is (0, 1) up to rounding; z
    // and the eye stay as they were.
    const double x = view.direction.x, y = view.direction.y;
    view.direction.x = float(x * std::cos(a) - y * std::sin(a));
    view.direction.y = float(x * std::sin(a) + y * std::cos(a));
    view.writeToEngine();
}

} // namespace

WalkSession::WalkSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                         MainWindowServices &services, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
    , m_state(std::make_unique<WalkState>())
    , m_hooks(std::make_unique<WalkHooks>(area.requests()))
{
    connectMode();
    connectPalette();
    connectAims();
    connectJoystick();
    connectPaths();
    connectClicks();
    connectPaletteControls();
}

WalkSession::~WalkSession() = default;

// The main timer must exist before this session is made: it is used here without a check, and
// connectMode already calls this from the constructor.
MotionState &WalkSession::motion() { return m_area.mainTimer()->motion(); }

void WalkSession::connectMode()
{
    // The three objects below are given this same record, not copies, so what the timer writes
    // into it is what they read. The hooks are passed on while still unfilled and are assigned in
    // place by connectWalkHooks, before anything is clicked.
    MotionState &m = motion();
    m_mode = std::make_shared<WalkThrough>(m_c, m, *m_state, *m_hooks);
    m_methods = std::make_shared<WalkMethods>(m_c, m, *m_state, *m_hooks);
    m_steps = std::make_shared<WalkSteps>(m_c, m, *m_state, *m_hooks);
    // Reads the menu's own check mark at the time of the call. A command that is not registered
    // counts as unchecked.
    m_mode->walkMethodZeroChecked = [this] {
        const Command *walk = m_window.commands().find(commandId(QStringLiteral("MethodCheck"), 0));
        return walk && walk->isChecked();
    };
    // The mode has to be made first. Methods and steps get a plain pointer to it, which holds to
    // the end because members are destroyed in reverse order of declaration, and m_mode is
    // declared before both.
    m_methods->setMode(m_mode.get());
    m_steps->setMode(m_mode.get());
    m_steps->chosenWalkMethod = [this] { return m_state->g_ChosenWalkMethod; };
    connectWalkHooks();
    connectMenus();
    connectTimerAndStartUp();
    connectDrawingArea();
}

void WalkSession::connectWalkHooks()
{
    WalkHooks &h = *m_hooks;
    MainWindowServices &services = m_services;
    // The tool bar sync is looked up on each call, so it may be made after this session; while
    // there is none, the request is dropped.
    h.ShowEditMenus = [&services](bool show) {
        if (ToolBarSync *sync = services.toolBarSync())
            sync->ShowEditMenus(show);
    };
    h.menuChecked = [this](const QString &menu) {
        const Command *command = m_window.commands().find(menu);
        return command && command->isChecked();
    };
    h.setMenuCaption = [&services](const QString &menu, const QString &text) { services.setMenuCaption(menu, text); };
    h.disableColourTools = [this] { m_area.colourPalette().Pal_EnableItemButtons(); };
    h.GetSavedView = [this](Vector3 &eye, Vector3 &direction) {
        m_area.viewsSession().module().GetSavedView(eye, direction);
    };
    // The floor tabs are read through to the parts layers each time instead of being stored here,
    // so the walk-through follows tabs that are added, renamed or removed.
    h.floorTabCount = [this] { return m_area.layers().partsLayers().floorTabCount(); };
    h.floorTabCaption = [this](int tab) { return m_area.layers().partsLayers().floorTabCaption(tab); };
    h.partOfFloorTab = [this](int tab) { return m_area.layers().partsLayers().partOfFloorTab(tab); };
    // Passes on the success flag as well, so the caller can tell a missing offset from an offset
    // of zero.
    h.GetPartWorldOffset = [](int part, Vector3 &offset) { return GetPartWorldOffset(part, 0, offset); };
}

void WalkSession::connectMenus()
{
    CommandRegistry &commands = m_window.commands();
    // The handlers capture the session and reach its parts through the members. Starting,
    // stopping, speed and pass-through go to the mode, undo and home to the steps, and the choice
    // of method to the methods.
    commands.setHandler(QStringLiteral("StartWalkThrough"), [this] { m_mode->StartWalkThrough_Click(); });
    commands.setHandler(QStringLiteral("StopWalkThrough"), [this] { m_mode->StopWalkThrough_Click(); });
    commands.setHandler(QStringLiteral("WalkUndoMenu"), [this] { m_steps->WalkUndoMenu_Click(); });
    commands.setHandler(QStringLiteral("WalkHomeMenu"), [this] { m_steps->WalkHomeMenu_Click(); });
    commands.setHandler(QStringLiteral("PollingCheck"), [this] { m_mode->PollingCheck_Click(); });
    commands.setArrayHandler(QStringLiteral("MethodCheck"), [this](int index) { m_methods->MethodCheck_Click(index); });
    commands.setArrayHandler(QStringLiteral("SpeedSelectMenu"),
                             [this](int index) { m_mode->SpeedSelectMenu_Click(index); });
}

void WalkSession::connectTimerAndStartUp()
{
    // Only the timer calls that the mode answers are assigned here. The other entries are left
    // untouched for the routines of the other parts.
    WalkTimerHooks &t = m_timerHooks;
    t.WalkTurnStep = [this] { m_steps->WalkTurnStep(); };
    t.turnAround = turnViewExactly;
    // The eye comes in as const, so the check is given a local copy, and a change it might make to
    // that copy does not reach the timer's view.
    t.checkSensor = [](int level, const Vector3 &eye, int reset) {
        Vector3 at = eye;
        Qvi_CheckSensor(level, at, reset);
    };

    WalkSubsystemHooks &s = m_subsystemHooks;
    s.setWalkingSpeed = [this](int speed) { m_c.g_WalkCtl.WalkingSpeed = float(speed); };
    s.SyncCustomWalkParams = [this] {
        // Once at start-up: the method and eye height the settings hold.
        m_state->g_BarrierFree = m_c.environment.g_WalkThroughMode2 != 0;
        m_state->g_WalkTall = m_c.environment.g_Tall;
        // Runs last, so the methods find both settings already in the shared state. A non-zero
        // g_WalkThroughMode2 of any value becomes true.
        m_methods->SyncCustomWalkParams();
    };
    s.Mai_SetWalkMethodChecks = [this] { m_methods->Mai_SetWalkMethodChecks(); };
}

void WalkSession::connectDrawingArea()
{
    // The palette switch enters and leaves the walk-through.
    PaletteKindHooks &kinds = m_area.palette().kindHooks;
    // Keeps the layer that is current at the moment of the call, so later changes of
    // g_AllocateLayer do not alter the remembered storey.
    kinds.rememberWalkStorey = [this] { m_state->WalkStorey = m_c.state.g_AllocateLayer; };

    // Single hooks are added to the set in place. The view operations session must have handed
    // over its whole set before this, or these two entries could be lost.
    ViewOperationHooks &views = m_area.views().operations().hooks();
    // Methods 2 and 3 count as flying; method 1, for example, gives false.
    views.flyingWalkMethod = [this] { return motion().g_WalkMethod == 2 || motion().g_WalkMethod == 3; };
    views.warpInProgress = [this] { return motion().WarpInProgress >= 1; };

    DrawAreaMouseHooks &mouse = m_area.mouse().hooks();
    mouse.walkAlongCurrentView = [this] {
        // A reference, so the read brings the program's current view itself up to date. The step
        // is then taken on a copy, which keeps anything walkAlong does to its pose out of
        // g_CurrentView.
        ViewPose &view = m_c.state.g_CurrentView;
        view.readFromEngine();
        ViewPose step = view;
        step.walkAlong(0, 0, 0);
    };
    mouse.setPanning = [](float tilt, float turn) { Qvi_SetPanning(tilt, turn); };

    // The main timer's mouse walk reads the drag of the drawing area: a copy
    // of it after every press, move and release of a pane.
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane) {
        PaneSurface *surface = m_window.drawAreaPicture(pane);
        if (!surface)
            continue;
        // One lambda serves all three signals. It passes on only the pane and the last two
        // coordinates, as the rest of the drag is read from the mouse dispatch.
        const auto mirror = [this](int p, int, int, float x, float y) { mirrorMouseWalk(p, x, y); };
        QObject::connect(surface, &PaneSurface::mousePressed, surface, mirror);
        QObject::connect(surface, &PaneSurface::mouseMoved, surface, mirror);
        QObject::connect(surface, &PaneSurface::mouseReleased, surface, mirror);
    }
}

void WalkSession::connectPaletteControls()
{
    // Checked once, during construction. This routine therefore has to come after connectPalette;
    // with no palette at that point its controls stay unconnected.
    if (!m_palette)
        return;
    // The palette's method pictures and pass-through box switch the mode.
    WalkPaletteHooks &controls = m_palette->hooks();
    // Press, move and release are forwarded separately with the method under the pointer, so the
    // methods object itself decides what a whole gesture means.
    controls.MethodCombo_MouseDown = [this](int method) { m_methods->MethodCombo_MouseDown(method); };
    controls.MethodCombo_MouseMove = [this](int method) { m_methods->MethodCombo_MouseMove(method); };
    controls.MethodCombo_MouseUp = [this](int method) { m_methods->MethodCombo_MouseUp(method); };
    controls.PollingChk_Click = [this](int value) { m_mode->PollingChk_Click(value); };
    controls.Image2_Click = [this] { m_mode->Image2_Click(); };
}

void WalkSession::mirrorMouseWalk(int, float x, float y)
{
    // The press point, phase and pane come from the dispatch's drag state, and only the current
    // point from the event. The pane argument is unused, so a drag stays tied to the pane where it
    // began. A press at (100, 80) followed by a move to (130, 60) leaves the press at (100, 80)
    // and the current point at (130, 60), a drag of 30 across and -20 down.
    const DrawAreaDragState &drag = m_area.mouse().state();
    MotionState &m = motion();
    m.DrawAreaDragState = drag.DragPhase;
    m.pressX = drag.PressX;
    m.pressY = drag.PressY;
    m.currentX = x;
    m.currentY = y;
    m.g_DragRedrawPane = drag.PressPane;
}

} // namespace sora
