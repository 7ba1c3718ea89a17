#pragma once
// What the other subsystems ask of the views, the view dialogs and the walk-through.
// Declared once here; the program's composition implements it and hands it
// to every subsystem through ProgramRequests.

#include <QSize>
#include <QString>

namespace sora {

class WalkPaletteView;
class WalkPlayBoard;
struct MotionState;
struct ViewPose;

class ViewRequests {
public:
    virtual ~ViewRequests() = default;

    // ---- the views
    /// Ends a running two-point view command; true when it was on.
    virtual bool Viw_CancelTwoPointMode() = 0;
    /// Repaints the viewpoint markers over the orthographic panes.
    virtual void RedrawViewpointMarkers() = 0;
    /// The open view dialog (numeric or simple) follows the current view.
    virtual void Viw_RefreshViewDialogs() = 0;
    /// Keeps the current view as the saved view (the one "元の視点" goes back to).
    virtual void Viw_SaveCurrentView() = 0;
    /// The perspective view to preset 1..8.
    virtual void Mai_FixedViewChange(int preset) = 0;
    /// The view menu's registered views and the walk-path lists built anew.
    virtual void Mai_ViewPointToMenu() = 0;
    /// The tool bar's view list built anew.
    virtual void Viw_FillViewList() = 0;
    /// Selects the view list's entry of registered view `code` without applying it.
    virtual void selectViewListCode(int code) = 0;
    /// The view list back to its first entry (the current view), its events held off.
    virtual void resetFixedViewList() = 0;
    /// The caption of the angle-of-view command (FovyMenu).
    virtual void setFovyMenuCaption(const QString &caption) = 0;
    /// The walk sliders' knobs put to the current view.
    virtual void Mai_SetSlider() = 0;
    /// The orthographic panes' centre and scale from the current view.
    virtual void Viw_SetCenterAndUnit() = 0;
    /// The whole scene in view.
    virtual void ViewWholeScene() = 0;
    /// The perspective pane's size in pixels.
    virtual QSize perspectivePaneSize() const = 0;
    /// The next move over the panes sets their pointer anew (g_DrawAreaCursorKey "-1").
    virtual void forgetPanePointer() = 0;
    /// Stops a running view rotation of the main timer (timer mode 1, its mark back at the start).
    virtual void stopRotation() = 0;

    // ---- the walk-through
    /// The main timer's motion record; null while there is no timer.
    virtual MotionState *motion() = 0;
    /// g_WalkRecording: a walk is being recorded.
    virtual bool walkRecording() const = 0;
    /// g_WalkPlayback: a recorded walk plays back.
    virtual bool walkPlayback() const = 0;
    /// A walk step of the engine from `view` (its eye and direction move); the walk's result.
    virtual int walkAlong(int kind, ViewPose &view, float turn, float advance) = 0;
    /// Enters the walk-through.
    virtual void WalkThrough_Click() = 0;
    /// Leaves the walk-through.
    virtual void ExitWalkThrough_Click() = 0;
    /// The walk method's menu checks and palette pictures follow the chosen method.
    virtual void Mai_SyncWalkMethod() = 0;
    /// The step threshold of the walk, in centimetres.
    virtual void SetStepThreshold(float centimetres) = 0;
    /// One walk step with the on-screen joystick's code (JoyButtonCode).
    virtual void WalkTurnStepWithDrag() = 0;
    /// The step sound after a walk step: the walk's result and the eye's height after it.
    virtual void PlayWalkStepSound(int walkResult, float eyeHeight) = 0;
    /// A recording takes at most one key of the current view.
    virtual void Ply_RecordView() = 0;
    /// A running play-back ends.
    virtual void Ply_StopPlay() = 0;
    /// A recording in progress ends and is named.
    virtual void StopRegister_Click() = 0;
    /// The walk palette opened: its path list filled.
    virtual void showWalkPaths() = 0;
    /// After a recording: the walk-path lists and menus rebuilt, and the new
    /// path chosen for play-back when `chooseLast`.
    virtual void walkPathsChanged(bool chooseLast) = 0;
    /// The walk palette's widgets; null while there are none.
    virtual WalkPaletteView *walkPalette() = 0;
    /// The play-back board; null while the walk palette has none.
    virtual WalkPlayBoard *walkPlayBoard() = 0;
    /// "元に戻す" of the walk (WalkUndoMenu) enabled.
    virtual void enableWalkUndo() = 0;
    /// A command of the walk-through's menus (by command id) enabled or disabled.
    virtual void setMenuEnabled(const QString &id, bool enabled) = 0;
    /// A command of the walk-through's menus (by command id) checked or not.
    virtual void setMenuChecked(const QString &id, bool checked) = 0;
};

} // namespace sora
