/*
 * Answers requests about views and the walk-through by passing them to the object that does the
 * work, found through the drawing area at each call. Commands whose target is missing do nothing;
 * queries then give false or null. Most view calls are guarded by hasViews and the walk calls by
 * hasWalk, while rotation and the recording state depend on the main timer. Menu changes and the
 * perspective pane's size go straight to the window services and need no drawing area.
 */
#include "frame/session/main_window_view_requests.h"

#include "core/basics/view_pose.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "core/start/program_numbers.h"
#include "frame/panels/walk_play_board_widgets.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window_services.h"
#include "frame/session/view_operations_session.h"
#include "frame/session/views_session.h"
#include "frame/session/walk_session.h"
#include "panes/mouse_dispatch.h"
#include "panes/redraw.h"
#include "panes/view_operations.h"
#include "views/view_module.h"
#include "views/walk_methods.h"
#include "views/walk_palette.h"
#include "views/walk_path_lists.h"
#include "views/walk_path_player.h"
#include "views/walk_path_recorder.h"
#include "views/walk_steps.h"
#include "views/walk_through.h"

namespace sora {

// Covers both cases, no drawing area and a drawing area without views, so callers need no test of
// m_area before they dereference it.
bool MainWindowViewRequests::hasViews() const { return m_area && m_area->hasViews(); }
bool MainWindowViewRequests::hasWalk() const { return m_area && m_area->hasWalk(); }

// Null as long as there is no drawing area or it has no main timer; the motion state belongs to
// that timer. motion() gives the same object for writing.
const MotionState *MainWindowViewRequests::motionState() const
{
    return m_area && m_area->mainTimer() ? &m_area->mainTimer()->motion() : nullptr;
}

// ---- the views

bool MainWindowViewRequests::Viw_CancelTwoPointMode() { return m_area && m_area->Viw_CancelTwoPointMode(); }

// Asks only for the drawing area, not for hasViews(), because the redraw object hangs on the area
// itself.
void MainWindowViewRequests::RedrawViewpointMarkers()
{
    if (m_area)
        m_area->redraw().RedrawViewpointMarkers();
}

void MainWindowViewRequests::Viw_RefreshViewDialogs()
{
    if (m_area)
        m_area->Viw_RefreshViewDialogs();
}

void MainWindowViewRequests::Viw_SaveCurrentView()
{
    if (hasViews())
        m_area->viewsSession().module().Viw_SaveCurrentView();
}

void MainWindowViewRequests::Mai_FixedViewChange(int preset)
{
    if (hasViews())
        m_area->viewsSession().Mai_FixedViewChange(preset);
}

void MainWindowViewRequests::Mai_ViewPointToMenu()
{
    if (hasViews())
        m_area->viewsSession().Mai_ViewPointToMenu();
}

void MainWindowViewRequests::Viw_FillViewList()
{
    if (hasViews())
        m_area->viewsSession().Viw_FillViewList();
}

void MainWindowViewRequests::selectViewListCode(int code)
{
    if (hasViews())
        m_area->viewsSession().module().Viw_SelectViewListCode(code);
}

void MainWindowViewRequests::resetFixedViewList()
{
    if (hasViews())
        m_area->viewsSession().resetFixedViewList();
}

void MainWindowViewRequests::setFovyMenuCaption(const QString &caption)
{
    m_services.setMenuCaption(QStringLiteral("FovyMenu"), caption);
}

// Needs one test more than the other walk requests: the walk part can exist while its palette is
// still null.
void MainWindowViewRequests::Mai_SetSlider()
{
    if (hasWalk())
        if (WalkPalette *palette = m_area->walk().palette())
            palette->Mai_SetSlider();
}

void MainWindowViewRequests::Viw_SetCenterAndUnit()
{
    if (hasViews())
        m_area->views().operations().Viw_SetCenterAndUnit();
}

void MainWindowViewRequests::ViewWholeScene()
{
    if (hasViews())
        m_area->views().operations().ViewWholeScene();
}

QSize MainWindowViewRequests::perspectivePaneSize() const
{
    return m_services.paneSize(PerspectivePane);
}

// Overwrites only the remembered cursor key; the cursor on screen is not touched here.
void MainWindowViewRequests::forgetPanePointer()
{
    if (m_area)
        m_area->mouse().state().g_DrawAreaCursorKey = QStringLiteral("-1");
}

// Works through the timer's mode: whatever mode was running is replaced by mode 1, and the motion
// state is not written here.
void MainWindowViewRequests::stopRotation()
{
    if (m_area && m_area->mainTimer())
        m_area->mainTimer()->Mai_SetTimerMode(1);
}

// ---- the walk-through

MotionState *MainWindowViewRequests::motion()
{
    return m_area && m_area->mainTimer() ? &m_area->mainTimer()->motion() : nullptr;
}

// The recording field is a number and any value but 0 counts, so 2 gives true just as 1 does.
// Without a timer the answer is false.
bool MainWindowViewRequests::walkRecording() const
{
    const MotionState *m = motionState();
    return m && m->g_WalkRecording != 0;
}

bool MainWindowViewRequests::walkPlayback() const
{
    const MotionState *m = motionState();
    return m && m->g_WalkPlayback;
}

// Works on the caller's pose alone, so it needs neither a drawing area nor a walk part. The result
// of the pose's own walkAlong is returned unchanged.
int MainWindowViewRequests::walkAlong(int kind, ViewPose &view, float turn, float advance)
{
    return view.walkAlong(kind, turn, advance);
}

void MainWindowViewRequests::WalkThrough_Click()
{
    if (hasWalk())
        m_area->walk().mode().WalkThrough_Click();
}

void MainWindowViewRequests::ExitWalkThrough_Click()
{
    if (hasWalk())
        m_area->walk().mode().ExitWalkThrough_Click();
}

void MainWindowViewRequests::Mai_SyncWalkMethod()
{
    if (hasWalk())
        m_area->walk().methods().Mai_SyncWalkMethod();
}

void MainWindowViewRequests::SetStepThreshold(float centimetres)
{
    if (hasWalk())
        m_area->walk().methods().SetStepThreshold(centimetres);
}

void MainWindowViewRequests::WalkTurnStepWithDrag()
{
    if (hasWalk())
        m_area->walk().steps().WalkTurnStepWithDrag();
}

void MainWindowViewRequests::PlayWalkStepSound(int walkResult, float eyeHeight)
{
    if (hasWalk())
        m_area->walk().steps().PlayWalkStepSound(walkResult, eyeHeight);
}

void MainWindowViewRequests::Ply_RecordView()
{
    if (hasWalk())
        m_area->walk().recorder().Ply_RecordView();
}

void MainWindowViewRequests::Ply_StopPlay()
{
    if (hasWalk())
        m_area->walk().player().Ply_StopPlay();
}

void MainWindowViewRequests::StopRegister_Click()
{
    if (hasWalk())
        m_area->walk().recorder().StopRegister_Click();
}

// Fills the path lists the same way as when the palette opens; after a change to the paths,
// walkPathsChanged is the call, which also takes whether to choose the last one.
void MainWindowViewRequests::showWalkPaths()
{
    if (hasWalk())
        m_area->walk().pathLists().fillOnPaletteOpen();
}

void MainWindowViewRequests::walkPathsChanged(bool chooseLast)
{
    if (hasWalk())
        m_area->walk().walkPathsRecorded(chooseLast);
}

// Null when there is no walk part, and also when paletteView() itself gives null, so the caller
// has to test the result.
WalkPaletteView *MainWindowViewRequests::walkPalette() { return hasWalk() ? m_area->walk().paletteView() : nullptr; }

WalkPlayBoard *MainWindowViewRequests::walkPlayBoard() { return hasWalk() ? m_area->walk().playBoard() : nullptr; }

// Only enables the entry; greying it again goes through setMenuEnabled with the same id.
void MainWindowViewRequests::enableWalkUndo() { m_services.setMenuEnabled(QStringLiteral("WalkUndoMenu"), true); }

void MainWindowViewRequests::setMenuEnabled(const QString &id, bool enabled) { m_services.setMenuEnabled(id, enabled); }

void MainWindowViewRequests::setMenuChecked(const QString &id, bool checked) { m_services.setMenuChecked(id, checked); }

} // namespace sora
