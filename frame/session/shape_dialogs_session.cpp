#include "shape_dialogs_session.h"

#include "core/start/program_context.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/part_dialogs_session.h"
#include "panes/redraw.h"
#include "parts/layers.h"
#include "parts/tree_service.h"
#include "profiles/pull_dialog.h"
#include "profiles/revolve_dialog.h"
#include "profiles/sweep_dialog.h"

namespace sora {

namespace {

ShapeDialogHooks dialogHooks(DrawingAreaSession &area, ProgramContext &context)
{
    ShapeDialogHooks h(area.requests());
    h.setPartsWindowPos = [&area](int insertAfter) { area.tree().SetWindowPos(insertAfter); };
    h.Lev_AfterShapeEdit = [&area] { area.tree().Lev_AfterShapeEdit(); };
    // The deleted shape's nodes go, and its group's when the group went too.
    h.rebuildPartsTree = [&area] { area.tree().Qvb_FormInit(); };
    h.SuspendFloorTabs = [&area] { area.layers().partsLayers().SuspendFloorTabs(); };
    h.ResumeFloorTabs = [&area] { area.layers().partsLayers().ResumeFloorTabs(); };
    h.productTitle = [&context] { return context.start.g_ProductTitle; };
    return h;
}

} // namespace

ShapeDialogsSession::ShapeDialogsSession(DrawingAreaSession &area, ProgramContext &context,
                                         MessagePresenter &messages)
    : m_opener(context.state, context.environment, area.nameOffset(), messages, dialogHooks(area, context))
{
    PartDialogsHooks &dialogs = area.partDialogs().hooks();
    dialogs.openShapeDialog = [this](int model, int shape, int shapeType) { m_opener.open(model, shape, shapeType); };

    using Services = ShapePropertyDialog::Services;
    m_opener.registerDialog(RevolveDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        return new RevolveDialog(s, h, m_profileArrays);
    });
    m_opener.registerDialog(PullDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        return new PullDialog(s, h, m_profileArrays);
    });
    m_opener.registerDialog(SweepDialog::kShapeType, [this](const Services &s, const ShapeDialogHooks &h) {
        return new SweepDialog(s, h, m_profileArrays);
    });
}

} // namespace sora
