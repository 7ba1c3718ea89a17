/*
 * Moves, fits and zooms the views: a typical command checks its index or pane, changes the
 * engine's view, has the affected panes redrawn and records which kind of undo applies. View modes
 * kept in the working state choose what a later click or double-click does. Perspective undo
 * relies on the pose in g_CurrentView, orthographic undo on the centre and scale saved here, so
 * either has to be captured before the engine is changed. The zoom band stores only its pane and
 * takes its corners from the shared drag record.
 */
#include "view_operations.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/basics/display_units.h"
#include "core/basics/message_presenter.h"
#include "core/basics/number_format.h"
#include "core/lifecycle/motion_steps.h"
#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "panes/mouse_dispatch.h"
#include "panes/view_zoom.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

#include <QPainter>

#include <cmath>

namespace sora {

namespace {

constexpr int PerspectiveViewUndo = 6, OrthoViewUndo = 7, WholeViewUndo = 14;
/// RefreshByChange kinds: the perspective pane, the orthographic panes.
constexpr int PerspectiveChange = 3, OrthoChange = 4;
const QString CurrentViewName = QStringLiteral("現在の視点");

// States in which choosing a zoom or orthographic mode leaves the program state alone; from
// elsewhere the choice switches to ViewState.
bool keepsState(int state) { return state == 14 || state == WalkThroughState; }

/// The help key of each perspective mode 1..8.
const char *const PerspectiveHelp[] = {"HorzViewChange", "VertViewChange", "Rotate", "Move",
                                       "Look",           "Zoom",           "Bank",   "ViewRotate"};

/// The axis each orthographic pane looks along: front y, side x, top z.
int depthAxis(int pane) { return pane == 0 ? 1 : (pane == 1 ? 0 : 2); }

} // namespace

ViewOperations::ViewOperations(ProgramContext &context, MainWindowHooks &window, MessagePresenter &messages,
                               const DrawAreaDragState &drag, ViewOperationHooks hooks)
    : m_c(context)
    , m_window(window)
    , m_messages(messages)
    , m_drag(drag)
    , m_hooks(std::move(hooks))
{
}

int ViewOperations::state() const { return m_c.g_ProgramState; }

// There is one slot, so the last kind set wins; AllViewMenu_Click relies on this when it fits all
// panes.
void ViewOperations::setUndo(int kind) { m_c.state.g_PendingUndoKind = kind; }

void ViewOperations::refreshState() { m_window.SetProgramState(state()); }

// Call it after the engine has the new centre and scale, since the status texts and the redraw are
// requested at once. It does not save the old pair; Undo needs that captured beforehand with
// Viw_GetCenterAndUnit.
void ViewOperations::orthoViewChanged()
{
    m_window.Mai_PrintGridInterval();
    m_window.Mai_PrintBaseSize();
    m_window.RefreshByChange(OrthoChange);
    setUndo(OrthoViewUndo);
}

void ViewOperations::setChecked(const QString &name, int index, bool checked)
{
    m_window.setMenuChecked(QStringLiteral("%1(%2)").arg(name).arg(index), checked);
}

// ---- fitting

void ViewOperations::AllViewMenu_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    if (index == 1)
        m_window.ShowCommandHelp(QStringLiteral("AllView1"));
    else if (index == 2)
        m_window.ShowCommandHelp(QStringLiteral("AllView2"));
    // Index 0 runs this block and the next one, so all panes are fitted; 1 skips this one and 2
    // skips the next.
    if (index == 0 || index == 2) {
        // Saved before the fit, because afterwards the engine no longer holds the centre and scale
        // that Undo needs.
        Viw_GetCenterAndUnit();
        Qvi_ViewWholeOrthogonal(0);
        m_window.RefreshByChange(OrthoChange);
        setUndo(OrthoViewUndo);
    }
    if (index == 0 || index == 1) {
        m_c.state.g_CurrentView.readFromEngine(0, 0); // what Undo gives back
        Qvi_ViewWholePerspective(0, 0, 1.0f);
        m_window.RefreshByChange(PerspectiveChange);
        m_hooks.program().views().RedrawViewpointMarkers();
        setUndo(PerspectiveViewUndo);
    }
    // The two blocks have left kind 7 and then 6; fitting both needs the combined kind, so it is
    // set last.
    if (index == 0)
        setUndo(WholeViewUndo);
    m_window.Mai_PrintGridInterval();
    m_window.Mai_PrintBaseSize();
    if (state() == WalkThroughState) {
        if (askHook(m_hooks.flyingWalkMethod, false)) {
            // The fitted eye's height; the view kept for Undo stays as it was.
            ViewPose fitted;
            fitted.readFromEngine(0, 0);
            updateWalkHeightSlider(fitted.eye.z);
        }
        m_window.setMenuEnabled(QStringLiteral("WalkUndoMenu"), true);
        return;
    }
    refreshState();
}

void ViewOperations::ViewWholeScene()
{
    Qvi_ViewWholeOrthogonalEx(1, 0.7f);
    m_window.RefreshByChange(OrthoChange);
    Qvi_ViewWholePerspective(1, 0, 0.8f);
    m_window.RefreshByChange(PerspectiveChange);
    m_hooks.program().views().RedrawViewpointMarkers();
    m_window.Mai_PrintGridInterval();
    m_window.Mai_PrintBaseSize();
    if (state() == WalkThroughState)
        m_window.setMenuEnabled(QStringLiteral("WalkUndoMenu"), true);
    else
        refreshState();
}

void ViewOperations::updateWalkHeightSlider(float eyeHeight)
{
    float highest = 0, lowest = 0;
    if (m_hooks.walkSliderRange)
        m_hooks.walkSliderRange(highest, lowest);
    const float mm = FromDisplayUnit(eyeHeight);
    // The read-out is a tenth of the converted height, so 1600 is shown as 160, while the engine
    // below gets the height in display units as it came in.
    callHook(m_hooks.setWalkSlider, 0, SliderKnobTop(mm, 0, 10000, highest, lowest, lowest - highest),
             FormatNumber(mm / 10, QStringLiteral("##0")));
    float tall = eyeHeight;
    Qvi_SetTall(tall);
}

// Moves the perspective eye to the press point within the plane of an orthographic pane. The pane
// gives two coordinates and the third stays: pressing in pane 2 sets x and y and keeps the height
// z. The rest of the pose comes from g_CurrentView, not from the engine, so that has to hold the
// pose from before the move.
void ViewOperations::moveEyeToPressPoint(int pane)
{
    m_hooks.program().stopDeferredRedraw(pane);
    float x = m_drag.PressX + 1, y = m_drag.PressY + 1;
    Vector3 p;
    Qvi_GetVirtualCoordinates(pane, x, y, p);
    // The view saved at the press stays as it is: Undo gives it back.
    ViewPose view = m_c.state.g_CurrentView;
    switch (pane) {
    case 0: view.eye.x = p.x, view.eye.z = p.z; break;
    case 1: view.eye.y = p.y, view.eye.z = p.z; break;
    case 2: view.eye.x = p.x, view.eye.y = p.y; break;
    default: break;
    }
    view.name = CurrentViewName;
    view.writeToEngine(0, 0);
}

// Chooses the action by program state. In the view and walk states an orthographic pane moves the
// eye only in camera drag mode with no zoom mode on; state 7 moves it without that condition.
void ViewOperations::CenterViewAtPoint(int pane)
{
    const WorkingState &st = m_c.state;
    const bool cameraDrag = st.g_ZoomMode == 0 && st.g_OrthoViewMode == 2;
    switch (state()) {
    case ViewState:
        if (pane == PerspectivePane || !cameraDrag)
            return;
        moveEyeToPressPoint(pane);
        m_window.RefreshByChange(PerspectiveChange);
        m_hooks.program().views().RedrawViewpointMarkers();
        setUndo(PerspectiveViewUndo);
        m_window.SetProgramState(ViewState);
        m_hooks.program().setPointer(askHook(m_hooks.orthoToolCursor, QStringLiteral("camerdrg.cur")));
        return;
    case 2:
    case 4:
        callHook(m_hooks.AllocateMenu_Click);
        return;
    case 7:
        moveEyeToPressPoint(pane);
        m_hooks.program().views().Viw_RefreshViewDialogs();
        m_window.RefreshByChange(PerspectiveChange);
        setUndo(PerspectiveViewUndo);
        m_window.SetProgramState(7);
        return;
    case 12:
        m_hooks.program().parts().Mai_CancelModelCreate(0);
        m_c.state.g_PendingCreateKind = -1;
        callHook(m_hooks.AllocateMenu_Click);
        return;
    case WalkThroughState:
    case 16:
    case 17:
        if (pane == PerspectivePane) {
            // Activating the clicked object needs click mode 0 and an operate mode other than 1;
            // every other combination walks to the point, unless a warp is still running.
            if (m_c.environment.g_WalkClickMode == 0 && m_c.environment.g_WalkOperateMode != 1)
                m_hooks.program().parts().ActivateClickedObject();
            else if (!askHook(m_hooks.warpInProgress, false))
                callHook(m_hooks.Mai_WalkToClickedPoint);
            return;
        }
        if (!cameraDrag)
            return;
        moveEyeToPressPoint(pane);
        if (askHook(m_hooks.flyingWalkMethod, false)) {
            ViewPose moved;
            moved.readFromEngine(0, 0);
            updateWalkHeightSlider(moved.eye.z);
        }
        m_window.RefreshByChange(PerspectiveChange);
        m_hooks.program().views().RedrawViewpointMarkers();
        setUndo(PerspectiveViewUndo);
        refreshState();
        return;
    default:
        return;
    }
}

// ---- view modes

void ViewOperations::BothViewChange_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    m_hooks.program().views().Viw_CancelTwoPointMode();
    m_window.ShowCommandHelp(index == 1 ? QStringLiteral("ZoomIn") : QStringLiteral("ZoomOut"));
    WorkingState &st = m_c.state;
    if (st.g_ZoomMode > 0)
        setChecked(QStringLiteral("BothViewChange"), st.g_ZoomMode, false);
    st.g_ZoomMode = qint16(index);
    m_window.SetProgramState(keepsState(state()) ? state() : ViewState);
}

void ViewOperations::OrthogonalViewChange_Click(int index)
{
    m_hooks.program().views().Viw_CancelTwoPointMode();
    Mai_OrthogonalViewChange(index);
}

void ViewOperations::Mai_OrthogonalViewChange(int index)
{
    if (index != 1 && index != 2)
        return;
    m_window.ShowCommandHelp(index == 1 ? QStringLiteral("Scroll") : QStringLiteral("CameraDrag"));
    WorkingState &st = m_c.state;
    if (st.g_ZoomMode > 0)
        setChecked(QStringLiteral("BothViewChange"), st.g_ZoomMode, false);
    // A zoom mode would override the orthographic mode: camera drag in CenterViewAtPoint counts
    // only while g_ZoomMode is 0.
    st.g_ZoomMode = 0;
    setChecked(QStringLiteral("OrthogonalViewChange"), st.g_OrthoViewMode, false);
    st.g_OrthoViewMode = qint16(index);
    // The state switch sees the view state already set.
    if (!keepsState(state()))
        m_c.g_ProgramState = ViewState;
    m_window.SetProgramState(state());
}

void ViewOperations::PerspectiveViewChange_Click(int index)
{
    if (index == 9) {
        m_messages.show(QStringLiteral("確認"), QStringLiteral("この機能はまだ実装されていません"),
                        MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
        return;
    }
    if (index < 1 || index > 8)
        return;
    // A mode of the drag is no edit of the document: it stays as saved. The
    // walk-through is left through its own exit, not by a bare state change,
    // before the mode's help is shown.
    if (state() == WalkThroughState)
        m_hooks.program().views().ExitWalkThrough_Click();
    m_window.ShowCommandHelp(QString::fromLatin1(PerspectiveHelp[index - 1]));
    WorkingState &st = m_c.state;
    setChecked(QStringLiteral("PerspectiveViewChange"), st.g_PerspectiveViewMode, false);
    st.g_PerspectiveViewMode = qint16(index);
    if (st.g_ZoomMode > 0)
        setChecked(QStringLiteral("BothViewChange"), st.g_ZoomMode, false);
    st.g_ZoomMode = 0;
    // Unlike the zoom and orthographic modes, a perspective mode ends in ViewState from any state.
    m_window.SetProgramState(ViewState);
}

void ViewOperations::PerspectiveViewChange2_Click(int index)
{
    if (index == 1 || index == 2)
        PerspectiveViewChange_Click(index + 5);
}

void ViewOperations::FovySelectMenu_Click(int index)
{
    if (index < 1 || index > 10)
        return;
    ViewPose view;
    view.readFromEngine(0, 0);
    const float angle = float(index * 10 + 20);
    // During play-back the engine's view is not written; only the hook is called, yet the menu
    // caption and the slider below still take the new angle.
    if (m_hooks.program().views().walkPlayback()) {
        callHook(m_hooks.markPlaybackAngle);
    } else {
        view.angle = angle;
        view.name = CurrentViewName;
        view.writeToEngine(0, 0);
        m_window.RefreshByChange(PerspectiveChange);
    }
    if (m_hooks.FovyMenuCaption)
        m_window.setMenuCaption(QStringLiteral("FovyMenu"), m_hooks.FovyMenuCaption(angle));
    float highest = 0, lowest = 0;
    if (m_hooks.walkSliderRange)
        m_hooks.walkSliderRange(highest, lowest);
    callHook(m_hooks.setWalkSlider, 2, ViewAngleSliderTop(angle, highest, lowest, lowest - highest),
             FormatNumber(angle, QStringLiteral("##0")));
}

void ViewOperations::PersAxisSetMenu_Click(int index)
{
    static const char *const help[] = {"AxisXY", "AxisXZ", "AxisYZ"};
    if (index < 0 || index > 2)
        return;
    m_window.ShowCommandHelp(QString::fromLatin1(help[index]));
    WorkingState &st = m_c.state;
    // Clearing the old mark first keeps the entry checked when the same plane is chosen again; in
    // the opposite order it would end unchecked.
    setChecked(QStringLiteral("PersAxisSetMenu"), st.g_PerspectiveAxis, false);
    st.g_PerspectiveAxis = index;
    setChecked(QStringLiteral("PersAxisSetMenu"), index, true);
    m_window.RefreshByChange(PerspectiveChange); // the axis indicator shows the plane
}

void ViewOperations::FixedViewMenu_Click(int index)
{
    if (index >= 1 && index <= 7)
        callHook(m_hooks.Mai_SelectViewEntry, index);
}

// Registered views follow the seven fixed ones in the list, so 1 becomes entry 8 and 10 becomes
// entry 17.
void ViewOperations::ViewData_Click(int index)
{
    if (index >= 1 && index <= 10)
        callHook(m_hooks.Mai_SelectViewEntry, index + 7);
}

// ---- orthographic centre and scale

void ViewOperations::Viw_GetCenterAndUnit()
{
    // One pair is kept, so each call replaces the previous one; call it just before a change, not
    // after.
    Qvi_GetTheCenter(m_savedCentre);
    Qvi_GetUnitFactor(m_savedUnitFactor);
}

// Gives back the saved pair without clearing it, so a second call sets the same values. Redrawing
// is left to the caller.
void ViewOperations::Viw_SetCenterAndUnit()
{
    if (m_savedUnitFactor <= 0)
        return; // nothing saved yet
    Qvi_SetTheCenter(m_savedCentre);
    Qvi_SetUnitFactor(m_savedUnitFactor);
}

// ---- zoom

void ViewOperations::hideBand()
{
    // The pane is cleared before the repaint is asked for, because paintZoomBand draws for as long
    // as m_bandPane matches; the other way round an immediate repaint would draw the band again.
    // With no band shown nothing is repainted.
    const int pane = m_bandPane;
    m_bandPane = -1;
    if (pane >= 0)
        m_hooks.program().repaintOverlays(pane);
}

// The coordinates are unused: the band is drawn from the press and last points of the shared drag
// record. A band left in another pane is removed first, since only one pane can hold it.
void ViewOperations::startZoomBand(int pane, float, float)
{
    if (pane < 0 || pane >= PerspectivePane)
        return;
    hideBand();
    m_bandPane = pane;
    m_hooks.program().repaintOverlays(pane);
}

void ViewOperations::eraseZoomBand(int) { hideBand(); }

void ViewOperations::paintZoomBand(QPainter &painter, int pane) const
{
    if (pane != m_bandPane)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // White over the scene, with a dark edge so it shows on the white panes too.
    const QRectF band = ZoomBandRect(m_drag.PressX, m_drag.PressY, m_drag.LastX, m_drag.LastY);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    painter.drawRect(band);
    painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashLine));
    painter.drawRect(band);
    painter.restore();
}

// Tells a band from a click by the drag phase: with zoom mode 1, -2 is a band in an orthographic
// pane and -1 a click, while zoom mode 2 zooms out at the release point in either phase. A click
// returns false, so the caller goes on with its release; a band returns true even when it was too
// small to zoom.
bool ViewOperations::applyZoomRelease(int pane, float x, float y, int dragPhase)
{
    const int zoom = m_c.state.g_ZoomMode;
    if (pane != PerspectivePane && dragPhase == -2 && zoom == 1) {
        bandZoom(pane);
        return true;
    }
    hideBand();
    if ((dragPhase == -1 && zoom == 1) || zoom == 2)
        clickZoom(pane, x, y, zoom == 1);
    return false;
}

void ViewOperations::clickZoom(int pane, float x, float y, bool zoomIn)
{
    if (pane == PerspectivePane) {
        zoomPerspective(x, y, zoomIn, true);
        m_window.RefreshByChange(PerspectiveChange);
        m_hooks.program().views().RedrawViewpointMarkers();
        setUndo(PerspectiveViewUndo);
    } else {
        Vector3 v, c;
        float px = x, py = y;
        Qvi_GetVirtualCoordinates(pane, px, py, v);
        Qvi_GetTheCenter(c);
        // The pane cannot show a position along its depth, so that coordinate is kept from the old
        // centre. In pane 0 a click takes x and z from the pointer and leaves y, which the other
        // two orthographic panes also use.
        v[depthAxis(pane)] = c[depthAxis(pane)];
        Qvi_SetTheCenter(v);
        float f = 0;
        Qvi_GetUnitFactor(f);
        if (const std::optional<float> zoomed = ClickZoomFactor(f, zoomIn))
            Qvi_SetUnitFactor(*zoomed);
        orthoViewChanged();
        m_hooks.program().views().RedrawViewpointMarkers();
    }
    if (state() != WalkThroughState)
        refreshState();
}

void ViewOperations::bandZoom(int pane)
{
    // Done before the size check, so that a band too small to zoom disappears too.
    hideBand();
    const float dx = std::abs(m_drag.PressX - m_drag.LastX), dy = std::abs(m_drag.PressY - m_drag.LastY);
    // Both sides must be short to refuse: a 6 x 2 band still zooms, a 5 x 5 one does not.
    if (dx <= ZoomBandThreshold && dy <= ZoomBandThreshold)
        return;
    // The corners are shifted as in ZoomBandRect, so the area zoomed is the rectangle seen on
    // screen.
    float x1 = m_drag.PressX - ZoomBandOffset, y1 = m_drag.PressY - ZoomBandOffset;
    float x2 = m_drag.LastX - ZoomBandOffset, y2 = m_drag.LastY - ZoomBandOffset;
    Vector3 v1, v2, c;
    Qvi_GetVirtualCoordinates(pane, x1, y1, v1);
    Qvi_GetVirtualCoordinates(pane, x2, y2, v2);
    Qvi_GetTheCenter(c);
    Vector3 centre = (v1 + v2) * 0.5f;
    centre[depthAxis(pane)] = c[depthAxis(pane)];
    Qvi_SetTheCenter(centre);
    const QSize size = m_window.paneSize(pane);
    float f = 0;
    Qvi_GetUnitFactor(f);
    if (const std::optional<float> zoomed =
            BandZoomFactor(f, std::round(dx), std::round(dy), float(size.width()), float(size.height())))
        Qvi_SetUnitFactor(*zoomed);
    orthoViewChanged();
}

void ViewOperations::Mai_ZoomPerspectiveAt(float x, float y)
{
    zoomPerspective(x, y, m_c.state.g_ZoomMode == 1, true);
}

// Reads the pose, turns the pointer into a world point, picks along the ray through it and writes
// the pose PerspectiveZoomAt works out. Each early false leaves before the write, so the engine's
// view is untouched; wheelZoom checks the result before it redraws.
bool ViewOperations::zoomPerspective(float x, float y, bool zoomIn, bool recentre)
{
    ViewPose view;
    if (view.readFromEngine(0, 0) != 0)
        return false;
    Vector3 point;
    float px = x, py = y;
    if (Qvi_GetVirtualCoordinates(PerspectivePane, px, py, point) != 0)
        return false;
    Vector3 ray = qv::normalized(point - view.eye);
    std::optional<float> hit;
    int part = -1, model = -1, shape = -1, primitive = -1, r1 = 0, r2 = 0;
    float distance = 0;
    Vector3 origin = view.eye;
    // A ray without length is not tried, and a miss (-1) leaves hit empty; PerspectiveZoomAt then
    // uses the distance to the middle of the current boundary.
    if (qv::length(ray) > 0
        && Qvi_Select(m_c.state.g_CurrentLevel, origin, ray, 0, part, model, shape, primitive, r1, r2, distance) != -1)
        hit = distance;
    Vector3 lo, hi;
    Qvi_GetCurrentBoundary(lo, hi);
    // No floor height is taken off the eye: the zoom keeps the eye's height
    // on the line towards the point, whatever storey is being edited.
    const std::optional<PerspectiveZoom> z =
        PerspectiveZoomAt(view.eye, view.direction, view.distance, point, hit, (lo + hi) * 0.5f, zoomIn, recentre);
    if (!z)
        return false;
    view.eye = z->eye;
    view.distance = z->distance;
    view.name = CurrentViewName;
    return view.writeToEngine(0, 0) == 0;
}

// Only the sign of notches counts, so one call is one zoom step however far the wheel turned. NaN
// and infinity are refused along with 0.
void ViewOperations::wheelZoom(int pane, float notches, float x, float y)
{
    if (notches == 0 || !std::isfinite(notches) || pane < 0 || pane > PerspectivePane)
        return;
    const bool zoomIn = notches > 0;
    if (pane == PerspectivePane) {
        m_c.state.g_CurrentView.readFromEngine(0, 0);
        if (!zoomPerspective(x, y, zoomIn, false))
            return;
        m_window.RefreshByChange(PerspectiveChange);
        m_hooks.program().views().RedrawViewpointMarkers();
        setUndo(PerspectiveViewUndo);
    } else {
        float f = 0;
        Qvi_GetUnitFactor(f);
        const std::optional<float> zoomed = ClickZoomFactor(f, zoomIn);
        if (!zoomed)
            return;
        Vector3 anchor, c;
        float px = x, py = y;
        Qvi_GetVirtualCoordinates(pane, px, py, anchor);
        Qvi_GetTheCenter(c);
        std::optional<Vector3> centre = ZoomCentreKeeping(pane, c, anchor, *zoomed / f);
        if (!centre)
            return;
        // Saved only after the new scale and centre are accepted, so a refused step does not
        // overwrite the pair kept for Undo.
        Viw_GetCenterAndUnit();
        Qvi_SetTheCenter(*centre);
        Qvi_SetUnitFactor(*zoomed);
        orthoViewChanged();
        m_hooks.program().views().RedrawViewpointMarkers();
    }
    if (state() == WalkThroughState)
        m_window.setMenuEnabled(QStringLiteral("WalkUndoMenu"), true);
    else
        refreshState();
}

} // namespace sora
