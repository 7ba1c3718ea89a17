/*
 * Ties the creation controller to the main window: the command array arms it, the drawing area's
 * mouse hooks feed it presses, drags and releases, and overlay painters draw its band on the
 * panes. The constructor sets up hooks, commands and painters; connect must be called separately
 * for the mouse to reach the controller. The callbacks capture this session, and the destructor
 * takes the painters off the panes again.
 */
#include "shape_creation_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/origin_session.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "parts/layers.h"
#include "parts/tree_service.h"
#include "shapes/creation_settings.h"

namespace sora {

ShapeCreationSession::ShapeCreationSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_controller(context, CreationHooks(area.requests()))
{
    // The controller was constructed with plain hooks from the same requests; this fuller set
    // replaces them once the session's members can be captured.
    CreationHooks h(area.requests());
    h.paneWidth = [this](int pane) {
        // A pane without a surface reports width 0, so the controller must cope with that value.
        const PaneSurface *surface = m_window.drawAreaPicture(pane);
        return surface ? float(surface->width()) : 0.0f;
    };
    h.creationDefaults = [this] { return m_area.creationSettings().settings(); };
    // The tree shows the new shape's group under its part at once.
    h.refreshPartsTree = [this](int part) {
        PartsTreeService &tree = m_area.tree();
        if (!tree.shown())
            return;
        // A shape added in the current level needs just that level's model nodes refreshed; for
        // another part the tree is rebuilt at that part's level.
        if (part == m_c.state.g_CurrentLevel)
            tree.Lev_RefreshCurrentModelNodes();
        else
            tree.Lev_RebuildTreeAtLevel(part);
    };
    m_controller.setHooks(std::move(h));

    CommandRegistry &commands = window.commands();
    commands.setArrayHandler(QStringLiteral("ModelCreate"), [this](int index) { m_controller.ModelCreate_Click(index); });
    // Stops before PlugInCreateKind, whose command keeps its enabled state. Each kind below it
    // needs an entry in the kind table, as the lookup result is dereferenced directly.
    for (int kind = 0; kind < PlugInCreateKind; ++kind)
        if (Command *c = commands.find(QStringLiteral("ModelCreate"), kind))
            c->setEnabled(FindCreationKind(kind)->available);

    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        if (PaneSurface *surface = window.drawAreaPicture(pane))
            m_overlays.emplace_back(pane, surface->addOverlayPainter(
                                              [this](QPainter &painter, int p) { m_controller.paintBand(painter, p); },
                                              OverlayOrder::RubberBands));
}

ShapeCreationSession::~ShapeCreationSession()
{
    // The painter id belongs to one surface, hence the stored pane number; the surface is looked
    // up again and skipped if the pane no longer has one.
    for (const auto &[pane, id] : m_overlays)
        if (PaneSurface *surface = m_window.drawAreaPicture(pane))
            surface->removeOverlayPainter(id);
}

void ShapeCreationSession::connect(DrawAreaMouseHooks &mouse)
{
    mouse.creationPress = [this](int pane, float x, float y, int, float, float) { m_controller.press(pane, x, y); };
    mouse.creationDragStep = [this](int pane, float x, float y, int shift, float pressX, float pressY) {
        m_controller.dragStep(pane, x, y, shift, pressX, pressY);
    };
    mouse.creationFollow = [this](int pane, float x, float y, int shift, float pressX, float pressY) {
        m_controller.follow(pane, x, y, shift, pressX, pressY);
    };
    mouse.creationRelease = [this](int pane, float, float, int dragPhase) { m_controller.release(pane, dragPhase); };
}

} // namespace sora
