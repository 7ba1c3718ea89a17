#include "frame/session/wall_fit_session.h"

#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/alignment_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/keys_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/origin_session.h"
#include "frame/session/part_dialogs_session.h"
#include "panes/alignment.h"
#include "panes/clipboard.h"
#include "panes/drag_edit.h"
#include "panes/drops.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_keys.h"

namespace sora {

namespace {

const QString kOpenWindowMode = QStringLiteral("OpenWindowMode");

} // namespace

WallFitSession::WallFitSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                               MainWindowServices &services)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_fit(context.state)
{
    connectHooks();
    m_window.commands().setHandler(kOpenWindowMode, [this] { OpenWindowMode_Click(); });
}

void WallFitSession::connectHooks()
{
    WallFitHooks own;
    own.restoreKeptOffset = [this] { m_area.drag().restoreWallFitOriginal(); };
    own.forgetKeptOffset = [this] { m_area.drag().forgetWallFitOriginal(); };
    m_fit.setHooks(std::move(own));

    auto fitWalls = [this](Vector3 &position, Vector3 &rotation, Vector3 &size) {
        return m_fit.Prt_FitWalls(position, rotation, size);
    };
    auto collect = [this](int part) { m_fit.Prt_CollectWallsAtPart(part); };
    auto restore = [this] { m_fit.Prt_RestoreFittedWalls(); };

    DragEditHooks &drag = m_area.drag().hooks();
    drag.Prt_FitWalls = fitWalls;
    drag.clearWallList = [this] { m_fit.clearWallList(); };
    drag.Prt_RestoreFittedWalls = restore;
    PaneDropHooks &drops = m_area.drops().hooks();
    drops.Prt_FitWalls = fitWalls;
    AlignmentHooks &alignment = m_area.alignment().alignment().hooks();
    alignment.Prt_FitWalls = fitWalls;
    // Undo of a move and of an origin adjustment puts the openings back.
    ClipboardHooks &clipboard = m_area.clipboard().hooks();
    clipboard.Prt_RestoreFittedWalls = restore;

    DrawAreaKeyHooks &keys = m_area.keys().paneKeys().hooks();
    keys.Prt_CollectWallsAtPart = collect;
    keys.Prt_FitWalls = fitWalls;

    PartOriginHooks &origin = m_area.origin().originHooks();
    origin.Prt_CollectWallsAtPart = collect;
    origin.Prt_FitWalls = fitWalls;
    origin.Prt_RestoreFittedWalls = restore;

    PartPropertyHooks &property = m_area.partDialogs().partPropertyHooks();
    property.Prt_CollectWallsAtPart = collect;
    property.Prt_FitWalls = fitWalls;
    property.Prt_RestoreFittedWalls = restore;
}

void WallFitSession::OpenWindowMode_Click()
{
    // The selection mode first (it also ends a two-point view command).
    m_area.mouse().EditModeMenu_Click();
    Command *mode = m_window.commands().find(kOpenWindowMode);
    if (!mode)
        return;
    mode->setChecked(!mode->isChecked());
    // The next mouse move over a pane sets the pointer afresh.
    m_area.mouse().state().g_DrawAreaCursorKey = QStringLiteral("-1");
    m_services.SetProgramState(m_c.g_ProgramState);
    if (!mode->isChecked()) {
        m_window.unsetCursor();
        m_area.setPanePointer(QString());
    }
}

} // namespace sora
