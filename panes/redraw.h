#pragma once
// The redraw procedures every edit ends with: which of the four panes are
// drawn, in which order, after the engine has been told the panes' sizes;
// the per-pane dirty flags of the dirty-only mode; the pane paint handler;
// and the deferred redraw of the other panes while the mouse drags in one
// (RedrawTimer: 500 ms after the last drag step, 200 ms after some view
// clicks). Panes: 0 front, 1 side, 2 top, 3 perspective.
//
// Drawing goes through the engine (Qvi_Draw), which asks the pane's surface
// to paint; captions and other overlays are painted by the surface from
// state at every paint.

#include <QImage>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

namespace sora {

class PaneWindow;
class ProgramContext;
class ViewRequests;


class PaneRedraw : public QObject {
    Q_OBJECT
public:
    static constexpr int PaneCount = 4;
    /// The deferred redraw after a drag step, and after some view clicks.
    static constexpr int DragRedrawDelayMs = 500;
    static constexpr int ViewClickRedrawDelayMs = 200;

    /// `context` holds the program state, the working state and the "Shading"
    /// flags; `panes` the four panes. Both must outlive the object.
    PaneRedraw(ProgramContext &context, PaneWindow &panes);

    /// The views whose open view dialog follows the current view before the
    /// other panes follow a drag (not owned; null: none).
    void setViewRequests(ViewRequests *views) { m_views = views; }

    // ---- the redraw procedures; each first sends the four panes' sizes to
    // the engine and, except RefreshAllPanes, ends the dirty-only mode.

    /// Draws `pane` (0..3) when it is shown; another index draws nothing.
    void RefreshPane(int pane);
    /// Draws the panes the layout shows: the perspective pane first, then
    /// front, side and top (four panes) or the top pane (top and perspective);
    /// without the perspective pane the one orthographic pane shown.
    void RefreshPanes();
    /// Marks all four panes dirty, switches the dirty-only mode on and draws
    /// as RefreshPanes does; hidden panes stay dirty until they are drawn.
    void RefreshAllPanes();
    /// Draws the orthographic panes: front (and side and top when the side
    /// pane is shown), else the side pane when shown, else the top pane.
    void RefreshOrthoPanes();
    /// Redraws after a change in a pane or pane group: `kind` 0..2 an
    /// orthographic pane (all three are drawn), 3 the perspective pane, 4 the
    /// orthographic panes, 5 all panes. With synchronised panes ("Shading"
    /// bit 4) every kind but 4 draws all shown panes. During a drag only the
    /// dragged pane is drawn; the others follow when the timer fires.
    void RefreshByChange(int kind);
    /// Draws one pane (no test of its own whether it is shown): nothing while
    /// the window is minimised or, in dirty-only mode, while the pane is clean.
    void DrawPane(int pane);
    /// After a change of the perspective view alone: the shown orthographic
    /// panes paint their overlays again (the viewpoint markers follow the
    /// camera) over the scene pictures they keep; no scene is drawn here.
    void RedrawViewpointMarkers();

    /// Marks all four panes dirty (the end of a splitter drag does, before it
    /// lays the panes out); no pane is drawn here.
    void markPanesDirty() { g_PaneDirty.fill(1); }

    /// True when the pane is shown and has a width and a height.
    bool IsPaneDrawable(int pane) const;
    /// What the pane shows, overlays included (for output); null when the
    /// pane has no picture.
    QImage CapturePictureImage(int pane) const;

    /// Sends the four panes' sizes to the engine (Qvi_SetClippingVolume); a
    /// hidden pane gets 0 x 0.
    void setClippingVolumes() const;

    // ---- the pane paint handler and the flag that holds it back

    /// The window asked pane `pane` to paint: an orthographic pane gets its
    /// captions back (g_PaneMarkersActive) and, unless paints are suppressed,
    /// the pane is refreshed (which ends the dirty-only mode).
    void DrawAreaPicture_Paint(int pane);
    /// While set, a pane paint asked for by the window refreshes nothing: the
    /// frame's layout pass (LayoutInProgress) and the query of missing
    /// textures set it; the release of the mouse in a pane clears it.
    void setPanePaintSuppressed(bool suppressed) { PanePaintSuppressed = suppressed; }
    void clearPanePaintSuppressed() { PanePaintSuppressed = false; }
    bool panePaintSuppressed() const { return PanePaintSuppressed; }

    // ---- the deferred redraw, for the mouse dispatch

    /// A press or a release in `pane`: the timer stops, nothing is pending,
    /// the pane is recorded.
    void stopDeferredRedraw(int pane);
    /// A drag step in `pane` (or a view click that drew the perspective
    /// pane): the other panes are due when the timer has run `intervalMs`
    /// without another call; each call starts the count again.
    void deferRedraw(int intervalMs, int pane);
    /// True while the dirty-only mode is on and the pane is clean: the mouse
    /// handlers ignore presses and releases on it.
    bool ignoresInput(int pane) const;

    // ---- state, for the mouse dispatch, the output commands and tests
    int dragRedrawPending() const { return g_DragRedrawPending; }
    int dragRedrawPane() const { return g_DragRedrawPane; }
    bool drawDirtyOnly() const { return g_DrawDirtyOnly != 0; }
    bool isPaneDirty(int pane) const;
    const QTimer &redrawTimer() const { return RedrawTimer; }

public slots:
    /// The timer's tick: it stops, and the panes other than the dragged one
    /// are drawn when a drag step is still pending.
    void RedrawTimer_Timer();

private:
    static bool validPane(int pane) { return pane >= 0 && pane < PaneCount; }
    bool paneShown(int pane) const;
    void drawShownPanes();
    bool dragRedrawDeferred() const;
    bool synchronisedPanes() const;

    ProgramContext &m_c;
    PaneWindow &m_panes;
    ViewRequests *m_views = nullptr;

    std::array<qint16, PaneCount> g_PaneDirty{};
    qint16 g_DrawDirtyOnly = 0;
    /// 0 nothing deferred; 1 a drag in g_DragRedrawPane draws only that pane;
    /// 2 the timer has fired and the other panes are being drawn.
    qint16 g_DragRedrawPending = 0;
    qint16 g_DragRedrawPane = 0;
    std::array<qint16, PaneCount> g_PaneReshowPending{};
    bool PanePaintSuppressed = false;
    QTimer RedrawTimer;
};

} // namespace sora
