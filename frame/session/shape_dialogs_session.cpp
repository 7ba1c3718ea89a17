/*
 * Supplies the shape property dialogs with their hooks and registers the revolve, pull and sweep
 * dialogs with the opener, which creates them on demand. These three work on one shared set of
 * profile arrays. From the sweep dialog, RouteCmd_Click loads the shape's route into those arrays,
 * starts the route editing and opens the route point form. While that form exists and the path
 * edit mode is 1, the pane mouse hooks drive the route editing, whose change callbacks repaint the
 * overlays and refresh the form.
 */
#include "shape_dialogs_session.h"

#include "core/start/program_context.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/part_dialogs_session.h"
#include "panes/redraw.h"
#include "parts/layers.h"
#include "parts/tree_service.h"
#include "panes/drawing_panes.h"
#include "panes/drag_edit.h"
#include "panes/mouse_dispatch.h"
#include "profiles/pull_dialog.h"
#include "profiles/revolve_dialog.h"
#include "profiles/route_point_form.h"
#include "profiles/sweep_dialog.h"

namespace sora {

namespace {

// The hooks keep references to the area and the context, so both must outlive every dialog that
// receives a copy.
ShapeDialogHooks dialogHooks(DrawingAreaSession &area, ProgramContext &context)
{
    ShapeDialogHooks h(area.requests());
    h.Lev_AfterShapeEdit = [&area] { area.tree().Lev_AfterShapeEdit(); };
    // The deleted shape's nodes go, and its group's when the group went too.
    h.rebuildPartsTree = [&area] { area.tree().Qvb_FormInit(); };
    h.productTitle = [&context] { return context.start.g_ProductTitle; };
    return h;
}

} // namespace

ShapeDialogsSession::ShapeDialogsSession(DrawingAreaSession &area, ProgramContext &context,
                                         MessagePresenter &messages)
    : m_area(area), m_context(context), m_messages(messages),
      m_opener(context.state, context.environment, area.nameOffset(), messages, dialogHooks(area, context))
{
    PartDialogsHooks &dialogs = area.partDialogs().hooks();
    dialogs.openShapeDialog = [this](int model, int shape, int shapeType) { m_opener.open(model, shape, shapeType); };

    using Services = ShapePropertyDialog::Services;
    // The factory runs when a dialog is opened, not here, and hands over m_profileArrays by name
    // through this, so the session must not move or die before the opener.
    m_opener.registerDialog(RevolveDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        return new RevolveDialog(s, h, m_profileArrays);
    });
    m_opener.registerDialog(PullDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        return new PullDialog(s, h, m_profileArrays);
    });
    m_opener.registerDialog(SweepDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        SweepRouteHooks route;
        route.RouteCmd_Click = [this](SweepDialog &dialog) { RouteCmd_Click(dialog); };
        return new SweepDialog(s, h, m_profileArrays, route);
    });

    // The route in the panes: painted from its state over panes 0..2, the
    // mouse of every pane taken while it is edited.
    DrawingPanes &panes = area.drawingPanes();
    m_routePanes.paneSize = [&panes](int pane) { return QSizeF(panes.surface(pane).size()); };
    // Asked through a callback so that the overlay follows the current state; null tells it that
    // no route is being edited.
    m_routeOverlay.editing = [this]() -> const SweepRouteEditing * {
        return routeEditingOn() ? &m_routeEditing : nullptr;
    };
    for (int pane = 0; pane < 3; ++pane)
        panes.surface(pane).addOverlayPainter(m_routeOverlay.painter(), OverlayOrder::Paths);
    m_routeEditing.routeChanged = [&panes] {
        for (int pane = 0; pane < 3; ++pane)
            panes.surface(pane).repaintOverlays();
    };
    // Moves made in the panes reach the form's fields this way; without a form there is nothing to
    // update.
    m_routeEditing.setData = [this] {
        if (m_routeForm)
            m_routeForm->setData();
    };

    DrawAreaMouseHooks &mouse = area.mouse().hooks();
    mouse.sweepRouteEditing = [this] { return routeEditingOn(); };
    mouse.sweepPress = [this](int pane, float x, float y) { m_routeEditing.press(pane, x, y); };
    mouse.sweepMove = [this](int pane, float x, float y) { m_routeEditing.MovePoint(pane, x, y); };
    mouse.sweepRelease = [this](int pane, float x, float y) { m_routeEditing.releasePoint(pane, x, y); };
}

ShapeDialogsSession::~ShapeDialogsSession()
{
    // Runs before the members are destroyed, because the form was given m_profileArrays and
    // m_routeEditing to work on. With no form open the delete does nothing.
    delete m_routeForm;
}

bool ShapeDialogsSession::routeEditingOn() const
{
    // Both conditions are needed: once editing ends the form pointer is cleared at once, which
    // releases the pane mouse whatever the mode says.
    return m_context.state.g_PathEditMode == 1 && m_routeForm;
}

void ShapeDialogsSession::RouteCmd_Click(SweepDialog &dialog)
{
    // A second click while the form is open must not reload the arrays under the running edit.
    if (m_routeForm)
        return;
    WorkingState &st = m_context.state;
    Qvi_GetSweepPoint(st.g_SelectedModel, st.g_SelectedShape, m_profileArrays.g_RouteCount,
                      m_profileArrays.g_RoutePoints, m_profileArrays.g_RouteFlags);
    // The route's frame is set in the space of the selection's drag target; without a target, part
    // 0 is used.
    const std::optional<DragTarget> target = DragTargetOfSelection(st);
    m_routeEditing.begin(RouteFrame::ofShape(st.g_SelectedModel, st.g_SelectedShape, target ? target->spacePart : 0));

    RoutePointFormHooks hooks;
    // The hook may be called after the sweep dialog has been destroyed, so it holds a guarded
    // pointer instead of the reference.
    QPointer<SweepDialog> sweep(&dialog);
    hooks.showSweepDialog = [sweep](bool shown) {
        if (sweep)
            sweep->setVisible(shown);
    };
    hooks.editingEnded = [this] {
        // The form may still be executing when it calls this, so its deletion is deferred.
        // Clearing the pointer right away ends routeEditingOn and lets the next click open a new
        // form.
        if (m_routeForm)
            m_routeForm->deleteLater();
        m_routeForm = nullptr;
    };
    m_routeForm = new RoutePointForm({st, m_context.environment, m_area.nameOffset(), m_messages, m_area.requests()},
                                m_profileArrays, m_routeEditing, std::move(hooks));
    m_routeForm->open();
}

} // namespace sora
