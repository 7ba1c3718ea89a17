/*
 * Decides which of the four panes the engine draws, and when. The Refresh methods set
 * g_DrawDirtyOnly, hand the pane sizes to the engine and then go through DrawPane, which applies
 * the reshow and dirty flags before calling Qvi_Draw. During a drag, g_DragRedrawPending holds 1
 * while the mouse moves and 2 while the timer's follow-up runs, and 0 means nothing is deferred.
 * RefreshByChange reads that state to choose between the dragged pane and the rest.
 */
#include "redraw.h"
#include "core/start/program_numbers.h"

#include "core/start/program_context.h"
#include "panes/pane_window.h"
#include "qvi.h"
#include "core/start/view_requests.h"

namespace sora {

namespace {

/// "Shading" bit 4: every change is drawn in all shown panes at once.
constexpr int SynchronisedPanesBit = 4;

/// Walk-through, walk play-back and the states next to them draw as usual
/// even during a drag.
bool walkState(int state) { return state >= 15 && state <= 17; }

} // namespace

PaneRedraw::PaneRedraw(ProgramContext &context, PaneWindow &panes)
    : m_c(context)
    , m_panes(panes)
{
    RedrawTimer.setSingleShot(true);
    connect(&RedrawTimer, &QTimer::timeout, this, &PaneRedraw::RedrawTimer_Timer);
}

bool PaneRedraw::paneShown(int pane) const { return validPane(pane) && m_panes.isPaneShown(pane); }

bool PaneRedraw::isPaneDirty(int pane) const { return validPane(pane) && g_PaneDirty[std::size_t(pane)] != 0; }

void PaneRedraw::setClippingVolumes() const
{
    // Hidden panes are passed as 0 by 0, so the engine gets all four sizes each time, whichever
    // pane is about to be drawn.
    std::array<QSize, PaneCount> s{};
    for (int pane = 0; pane < PaneCount; ++pane)
        s[std::size_t(pane)] = paneShown(pane) ? m_panes.paneSize(pane) : QSize(0, 0);
    Qvi_SetClippingVolume(s[0].width(), s[0].height(), s[1].width(), s[1].height(), s[2].width(), s[2].height(),
                          s[3].width(), s[3].height());
}

void PaneRedraw::RefreshPane(int pane)
{
    g_DrawDirtyOnly = 0;
    setClippingVolumes();
    if (paneShown(pane))
        DrawPane(pane);
}

void PaneRedraw::drawShownPanes()
{
    // Visible panes stand for whole layouts here: the perspective pane together with pane 0 means
    // all four, so panes 1 and 2 are drawn without a check of their own. Without the perspective
    // pane, a single orthographic pane is drawn.
    if (paneShown(PerspectivePane)) {
        DrawPane(PerspectivePane);
        if (paneShown(0)) {
            DrawPane(0);
            DrawPane(1);
            DrawPane(2);
        } else if (paneShown(2)) {
            DrawPane(2);
        }
        return;
    }
    if (paneShown(0))
        DrawPane(0);
    else if (paneShown(1))
        DrawPane(1);
    else
        DrawPane(2);
}

void PaneRedraw::RedrawViewpointMarkers()
{
    if (m_panes.isMinimised())
        return;
    // Goes past DrawPane, so the dirty flags, the clipping volumes and g_DrawDirtyOnly stay as
    // they are.
    for (int pane = 0; pane < PerspectivePane; ++pane)
        if (paneShown(pane))
            m_panes.repaintOverlays(pane);
}

void PaneRedraw::RefreshPanes()
{
    g_DrawDirtyOnly = 0;
    setClippingVolumes();
    drawShownPanes();
}

void PaneRedraw::RefreshAllPanes()
{
    // The mode stays on after this returns. Each pane drawn here clears its flag, so further
    // DrawPane calls skip it until another Refresh method sets the mode back to 0; ignoresInput()
    // reads the same pair of values.
    g_DrawDirtyOnly = 1;
    g_PaneDirty.fill(1);
    setClippingVolumes();
    drawShownPanes();
}

void PaneRedraw::RefreshOrthoPanes()
{
    g_DrawDirtyOnly = 0;
    setClippingVolumes();
    if (paneShown(0)) {
        DrawPane(0);
        if (paneShown(1)) {
            DrawPane(1);
            DrawPane(2);
        }
    } else if (paneShown(1)) {
        DrawPane(1);
    } else {
        DrawPane(2);
    }
}

bool PaneRedraw::synchronisedPanes() const { return (m_c.environment.g_DragDrawFlags & SynchronisedPanesBit) != 0; }

bool PaneRedraw::dragRedrawDeferred() const
{
    if (g_DragRedrawPending == 0 || walkState(m_c.g_ProgramState))
        return false;
    // The plain camera drag of the orthographic panes draws as usual.
    const bool cameraDrag = m_c.state.g_ZoomMode == 0 && m_c.state.g_OrthoViewMode == 2;
    return !cameraDrag;
}

void PaneRedraw::RefreshByChange(int kind)
{
    g_DrawDirtyOnly = 0;
    if (dragRedrawDeferred()) {
        if (g_DragRedrawPending == 1) {
            // A drag step: only the dragged pane.
            RefreshPane(g_DragRedrawPane);
            return;
        }
        // The mouse has rested: the panes the change concerns, but the dragged one.
        const bool synchronised = synchronisedPanes();
        for (int pane = 0; pane < PaneCount; ++pane) {
            if (pane == g_DragRedrawPane)
                continue;
            const bool ortho = pane < PerspectivePane;
            // With kind 4 and pane 1 dragged, panes 0 and 2 are drawn; if the synchronised bit is
            // set, pane 3 is drawn as well.
            const bool due = (kind == 4 && ortho) || kind == 5 || synchronised
                             || (kind == 3 && pane == PerspectivePane) || (kind != 3 && kind != 4 && kind != 5 && ortho);
            if (due)
                RefreshPane(pane);
        }
        g_DragRedrawPending = 0;
        return;
    }
    if (kind == 4)
        RefreshOrthoPanes();
    else if (kind == 5 || synchronisedPanes())
        RefreshPanes();
    else if (kind == 3)
        RefreshPane(PerspectivePane);
    else
        RefreshOrthoPanes();
}

void PaneRedraw::DrawPane(int pane)
{
    if (!validPane(pane) || m_panes.isMinimised())
        return;
    const QPoint position = m_panes.windowPosition();
    if (position != m_c.state.g_LastWindowPos) {
        // A move marks all four panes, but each is reshown only at its own next DrawPane. If just
        // pane 2 is drawn now, the other three flags wait.
        g_PaneReshowPending.fill(1);
        m_c.state.g_LastWindowPos = position;
    }
    const auto i = std::size_t(pane);
    // Comes before the dirty test, so a pane whose drawing is skipped is still put back on the
    // screen after a move.
    if (g_PaneReshowPending[i] == 1) {
        m_panes.reshowPane(pane);
        g_PaneReshowPending[i] = 0;
    }
    if (g_PaneDirty[i] == 0 && g_DrawDirtyOnly == 1)
        return;
    // The captions and overlays are painted by the surface with the scene.
    const int result = Qvi_Draw(pane);
    g_PaneDirty[i] = 0;
    m_c.state.ActionInProgress = result;
}

bool PaneRedraw::IsPaneDrawable(int pane) const
{
    if (!paneShown(pane))
        return false;
    const QSize size = m_panes.paneSize(pane);
    return size.width() != 0 && size.height() != 0;
}

QImage PaneRedraw::CapturePictureImage(int pane) const
{
    if (!validPane(pane))
        return {};
    return m_panes.paneImage(pane);
}

void PaneRedraw::DrawAreaPicture_Paint(int pane)
{
    if (!validPane(pane))
        return;
    if (pane < PerspectivePane)
        m_c.state.g_PaneMarkersActive[std::size_t(pane)] = -1;
    // RefreshPane also sets g_DrawDirtyOnly to 0, so this paint draws the pane even when its dirty
    // flag is clear.
    if (!PanePaintSuppressed)
        RefreshPane(pane);
}

void PaneRedraw::stopDeferredRedraw(int pane)
{
    RedrawTimer.stop();
    g_DragRedrawPending = 0;
    if (validPane(pane))
        g_DragRedrawPane = qint16(pane);
}

void PaneRedraw::deferRedraw(int intervalMs, int pane)
{
    if (!validPane(pane))
        return;
    // Starting the timer again restarts its interval, so steps that come faster than intervalMs
    // keep putting the follow-up off until the mouse rests.
    RedrawTimer.start(intervalMs);
    g_DragRedrawPending = 1;
    g_DragRedrawPane = qint16(pane);
}

bool PaneRedraw::ignoresInput(int pane) const
{
    // True for a pane already drawn in the dirty-only mode that RefreshAllPanes() starts; a pane
    // still waiting for its draw, or an invalid index, gives false.
    return g_DrawDirtyOnly == 1 && validPane(pane) && g_PaneDirty[std::size_t(pane)] == 0;
}

void PaneRedraw::RedrawTimer_Timer()
{
    RedrawTimer.stop();
    if (g_DragRedrawPending != 1)
        return;
    // Must be set before RefreshByChange(), which would take a 1 for another drag step and draw
    // only the dragged pane.
    g_DragRedrawPending = 2;
    if (m_views)
        m_views->Viw_RefreshViewDialogs();
    RefreshByChange(g_DragRedrawPane);
    // When the drag no longer defers (walk-through began, or the camera drag
    // of the orthographic panes), nothing is pending any more either: a
    // pending value left at 2 would keep the next change out of that pane.
    g_DragRedrawPending = 0;
}

} // namespace sora
