#pragma once
// The commands that change how the panes look at the scene rather than the
// scene: fitting the whole scene, the double-click action of a pane, the
// view modes that decide what a drag does (zoom in, zoom out, scroll,
// camera drag in the orthographic panes; the camera motions of the
// perspective pane), the angle-of-view presets, the base plane of moves in
// the perspective pane, the fixed and registered viewpoints of the view
// menu, and the zoom by click, rubber band and wheel.
//
// Every view change leaves its undo record (6 the perspective view, 7 the
// orthographic centre and scale, 14 both) in g_PendingUndoKind; the
// orthographic centre and scale it takes back are saved here.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <QString>

#include <functional>

class QPainter;

namespace sora {

class MainWindowHooks;
class MessagePresenter;
class ProgramContext;
struct DrawAreaDragState;

/// What the view commands ask of their neighbours; an empty member does
/// nothing (answers false / 0).
struct ViewOperationHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- views and the two-point view
    /// Selects `entry` of the main tool bar's view list and applies it
    /// (1..7 the fixed viewpoints, 8.. the registered views).
    std::function<void(int entry)> Mai_SelectViewEntry;

    // ---- other commands
    std::function<void()> AllocateMenu_Click; ///< the property dialog of the selection

    // ---- walk-through and walk play-back
    /// The chosen walk method is fly-through or bird view (the eye height is free).
    std::function<bool()> flyingWalkMethod;
    /// The walk palette's slider `index` (0 eye height, 2 angle of view):
    /// its top position and its read-out.
    std::function<void(int index, float top, const QString &text)> setWalkSlider;
    /// The walk palette's sliders' highest and lowest top positions.
    std::function<void(float &highest, float &lowest)> walkSliderRange;
    std::function<bool()> warpInProgress;
    std::function<void()> Mai_WalkToClickedPoint;
    /// A recorded walk plays back: its record's angle flag is set to -1 when it is 0.
    std::function<void()> markPlaybackAngle;

    /// The caption of the angle-of-view menu for an angle.
    std::function<QString(float angle)> FovyMenuCaption;

    // ---- panes
    /// The orthographic panes' tool cursor chosen last.
    std::function<QString()> orthoToolCursor;
};

class ViewOperations {
public:
    /// `context` holds the program state and the view modes, `window` sets
    /// the program state, redraws, writes the status bar and the menu marks,
    /// `drag` is the mouse dispatch's press and last points. None is owned;
    /// all must outlive the object.
    ViewOperations(ProgramContext &context, MainWindowHooks &window, MessagePresenter &messages,
                   const DrawAreaDragState &drag, ViewOperationHooks hooks);

    void setHooks(ViewOperationHooks hooks) { m_hooks = std::move(hooks); }
    ViewOperationHooks &hooks() { return m_hooks; }

    // ---- fitting
    /// "全ての図面(&A)" (0, undo 14), "パース図(&P)" (1, undo 6), "三面図(&T)" (2, undo 7).
    void AllViewMenu_Click(int index);
    /// The whole scene into all panes with margins; no undo record of its own.
    void ViewWholeScene();
    /// The double-click action of `pane`, by program state.
    void CenterViewAtPoint(int pane);

    // ---- view modes
    /// "拡大モード(&I)" (1) and "縮小モード(&O)" (2).
    void BothViewChange_Click(int index);
    /// "スクロールモード(2D)(&C)" (1) and "カメラドラッグモード(&M)" (2).
    void OrthogonalViewChange_Click(int index);
    void Mai_OrthogonalViewChange(int index);
    /// The perspective pane's drag, 1..8; 9 is not a mode and says so.
    void PerspectiveViewChange_Click(int index);
    /// 1 the angle-of-view mode (6), 2 the bank mode (7).
    void PerspectiveViewChange2_Click(int index);
    /// The angle of view index x 10 + 20 degrees (1: 30 .. 10: 120).
    void FovySelectMenu_Click(int index);
    /// The plane of moves in the perspective pane: 0 X-Y, 1 X-Z, 2 Y-Z.
    void PersAxisSetMenu_Click(int index);
    /// The fixed viewpoints 1..7 and the registered views 1..10 of the view menu.
    void FixedViewMenu_Click(int index);
    void ViewData_Click(int index);

    // ---- orthographic centre and scale kept for undo
    void Viw_GetCenterAndUnit();
    void Viw_SetCenterAndUnit();

    // ---- zoom by click, rubber band and wheel (the mouse dispatch's steps)
    /// A zoom-in press in an orthographic pane: the band appears at the press point.
    void startZoomBand(int pane, float x, float y);
    /// The band goes away (a right release during the band).
    void eraseZoomBand(int pane);
    /// The zoom rules at a left release in the view states; true when a band
    /// zoom was done (the rest of the view release is skipped).
    bool applyZoomRelease(int pane, float x, float y, int dragPhase);
    /// The perspective click zoom at (x, y) of pane 3, by g_ZoomMode.
    void Mai_ZoomPerspectiveAt(float x, float y);
    /// The wheel over a pane: `notches` > 0 zooms in, < 0 out, at the pointer.
    void wheelZoom(int pane, float notches, float x, float y);
    /// Paints the zoom band of `pane` while it is shown.
    void paintZoomBand(QPainter &painter, int pane) const;
    /// The pane whose zoom band is shown, -1 none.
    int zoomBandPane() const { return m_bandPane; }

private:
    int state() const;
    void setUndo(int kind);
    void refreshState();
    /// The orthographic panes' centre or scale changed: the status texts and
    /// the panes follow, and Undo gives the saved centre and scale back.
    void orthoViewChanged();
    void clickZoom(int pane, float x, float y, bool zoomIn);
    void bandZoom(int pane);
    bool zoomPerspective(float x, float y, bool zoomIn, bool recentre);
    void moveEyeToPressPoint(int pane);
    void updateWalkHeightSlider(float eyeHeight);
    void setChecked(const QString &name, int index, bool checked);
    void hideBand();

    ProgramContext &m_c;
    MainWindowHooks &m_window;
    MessagePresenter &m_messages;
    const DrawAreaDragState &m_drag;
    ViewOperationHooks m_hooks;
    Vector3 m_savedCentre{};
    float m_savedUnitFactor = 0; ///< 0 until a centre and scale were saved
    int m_bandPane = -1;
};

} // namespace sora
