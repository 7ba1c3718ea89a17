#pragma once
// The one entry point for everything the user does with the mouse in the
// drawing area. Each press, drag step, release and double click in a pane is
// routed by the program state to the procedure that owns the current mode
// (picking and handles, drag editing, measuring, zooming, the sensor boxes, the view and walk
// procedures, lights, shape creation, the sweep route, the schedule editor),
// with the drag phases, the deferred redraw of the other panes, the undo
// bookkeeping around them and the panes' tool cursors.
//
// The owners are reached through DrawAreaMouseHooks; a member left empty does
// nothing (answers 0 / false), so the dispatch runs whole before its owners
// are built.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

class ProgramContext;

/// Mouse buttons and shift bits as the handlers receive them.
namespace MouseInput {
inline constexpr int LeftButton = 1, RightButton = 2;
inline constexpr int ShiftKey = 1, CtrlKey = 2, AltKey = 4;
} // namespace MouseInput

/// The drag state of the drawing area (the main timer reads it to walk during
/// a drag in the perspective pane).
struct DrawAreaDragState {
    qint16 DragPhase = 0;        ///< 0 idle, -1 pressed (no movement yet), -2 dragging
    float PressX = 0, PressY = 0; ///< the last accepted press, pane pixels
    float LastX = 0, LastY = 0;   ///< the last drag step
    qint16 PressPane = 0;
    qint16 PressButton = 0;
    int SavedShadingMode = 0, SavedTextureMode = 0;
    int SavedPerspectiveAxis = 0;
    bool AutoPlayRunning = false;
    bool NewSelectionPicked = false; ///< the last pick made a new selection
    float WalkPanTilt = 0, WalkPanTurn = 0;
    int WalkClickShift = 0;
    qint16 g_CameraAimArmed = 0; ///< -1 from a camera-aim press in an orthographic pane to its release
    /// "3" while the perspective cursor is shown, "4" an orthographic one,
    /// "-1" when the next move must set the cursor again.
    QString g_DrawAreaCursorKey = QStringLiteral("-1");

    /// No drag: phase, press and last points, and the shading and texture
    /// modes a drag saved, back to their idle values.
    void backToIdle()
    {
        DragPhase = 0;
        PressX = PressY = LastX = LastY = 0;
        SavedShadingMode = SavedTextureMode = 0;
    }
};

/// What the dispatch asks of the owners of the modes and of the window.
struct DrawAreaMouseHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the window
    /// Selects entry 0 (the current view) of the main tool bar's view list
    /// without running the list's change handler.
    std::function<void()> selectCurrentViewEntry;

    // ---- redraw
    /// g_DrawDirtyOnly is 1 and the pane's dirty flag is clear: presses and releases are ignored.
    std::function<bool(int pane)> ignoresInput;
    /// Starts the deferred redraw of the other panes: the timer's interval in
    /// milliseconds, the pane that was drawn.
    std::function<void(int intervalMs, int pane)> deferRedraw;
    std::function<void()> clearPanePaintSuppressed;

    // ---- selection and drag editing
    /// Mai_PickSelection: -1 when nothing is to be dragged; sets `newSelection`
    /// when the pick made a new selection. `mode` 1 keeps the selection on an empty click.
    std::function<int(int pane, int x, int y, int mode, int shift, bool &newSelection)> Mai_PickSelection;
    std::function<void(int pane, int x, int y)> UpdateHandleCursor;
    /// The move switch of the selected shape, else the selected part (0: no drag).
    std::function<int()> selectionMoveSwitch;
    /// Saves the undo offset record of the selection and reads the handle
    /// box and axes for the drag (Qvi_GetHandleInfo).
    std::function<void()> beginEditDrag;
    /// The left release of an editing drag (states 2 to 5).
    std::function<void()> endEditDrag;
    /// The drag of the selection called off (DragEdit::cancelEditDrag); true when one was under way.
    std::function<bool()> cancelEditDrag;
    std::function<void()> Prt_ClearWallList;
    /// Prt_DragEdit: one drag step; it may move the press point.
    std::function<void(int pane, int shift, float x, float y, float lastX, float lastY, float &pressX, float &pressY)>
        Prt_DragEdit;

    // ---- views, zoom, walk-through
    std::function<void()> Viw_GetCenterAndUnit;
    std::function<void(int pane, float x, float y)> Viw_AimCameraInOrthoView;
    std::function<void(int pane, float x, float y, float lastX, float lastY, float pressX, float pressY)> Viw_DragInView;
    std::function<void(int pane, int shift, float x, float y, float lastX, float lastY, float pressX, float pressY)>
        Viw_MoveCameraByDrag;
    std::function<void(int pane, float x, float y)> Viw_WalkInOrthoView;
    std::function<bool()> twoPointModeActive;
    std::function<void(float x, float y)> Viw_TwoPointClick;
    std::function<void(float x, float y)> Viw_TwoPointMouseMove;
    std::function<void(float x, float y)> Viw_TwoPointMouseUp;
    std::function<void()> Viw_ResetTwoPointCursor;
    /// The first zoom band of a zoom-in press.
    std::function<void(int pane, float x, float y)> startZoomBand;
    /// The zoom rules at a release; true when a band zoom was done.
    std::function<bool(int pane, float x, float y, int dragPhase)> applyZoomRelease;
    std::function<void(int pane)> eraseZoomBand;
    std::function<void(int pane)> CenterViewAtPoint;
    std::function<void()> walkAlongCurrentView; ///< Qvi_GetView into g_CurrentView, then Qvi_WalkAlong
    std::function<void()> readCurrentView;      ///< Qvi_GetView into g_CurrentView
    std::function<bool(float x, float y, float pressX, float pressY)> Mai_LookDirection;
    std::function<void(float tilt, float turn)> setPanning;
    std::function<void()> Mai_SetSelectPartsDirection;
    std::function<bool(float x, float y)> HasClickableAction;
    std::function<void()> SetViewParamater; ///< the schedule editor stores the new view
    /// The perspective pane's height in pixels (the look-around scale).
    std::function<float()> perspectivePaneHeight;

    // ---- lights, measuring, shape creation, sweep route, pop-up menu
    std::function<void(int pane, float x, float y, float lastX, float lastY)> Lit_MoveCurrentLight;
    std::function<void()> Lit_ApplyMovedLight;
    std::function<void(int pane, float x, float y)> measurePress;
    std::function<void(int pane, float x, float y)> measureRelease;
    std::function<void(int pane, float x, float y)> measureIdleMove;
    std::function<void(int pane, float x, float y, int shift, float pressX, float pressY)> creationPress;
    std::function<void(int pane, float x, float y, int shift, float pressX, float pressY)> creationDragStep;
    std::function<void(int pane, float x, float y, int dragPhase)> creationRelease;
    std::function<void(int pane, float x, float y, int shift, float pressX, float pressY)> creationFollow;
    /// g_PathEditMode 1: the sweep route editor takes the mouse.
    std::function<bool()> sweepRouteEditing;
    std::function<void(int pane, float x, float y)> sweepPress;
    std::function<void(int pane, float x, float y)> sweepMove;
    std::function<void(int pane, float x, float y)> sweepRelease;
    std::function<void(int pane)> Mai_PopupMenu;
    std::function<void()> clearNavigationHover; ///< Navi_UpdateImages(-1, 0, 0)

    // ---- the sensor definition (state 13)
    /// A press while sensors are defined: Sen_SelectSensor, then
    /// Sen_GetSensorOffset; true when a sensor or a handle of the selected
    /// one was hit, so that a drag moves or resizes it.
    std::function<bool(int pane, float x, float y, int shift)> sensorPress;
    /// Sen_MoveSensor: one drag step, from the press point (pressX, pressY) to (x, y).
    std::function<void(int pane, float x, float y, float pressX, float pressY)> sensorDragStep;
};

class DrawAreaMouse {
public:
    /// `context` holds the program state and the working state; it must outlive the object.
    DrawAreaMouse(ProgramContext &context, DrawAreaMouseHooks hooks);

    void setHooks(DrawAreaMouseHooks hooks) { m_hooks = std::move(hooks); }
    DrawAreaMouseHooks &hooks() { return m_hooks; }

    // The pane's mouse events: `button` 1 left, 2 right (for a move, the set
    // of held buttons); `shift` bit 1 Shift, 2 Ctrl, 4 Alt; x, y in pane pixels.
    void DrawAreaPicture_MouseDown(int pane, int button, int shift, float x, float y);
    void DrawAreaPicture_MouseMove(int pane, int button, int shift, float x, float y);
    void DrawAreaPicture_MouseUp(int pane, int button, int shift, float x, float y);
    void DrawAreaPicture_DblClick(int pane);
    /// Esc while the selection is dragged: the drag is called off (the
    /// object goes back where it was at the press) and the release that
    /// follows does nothing. False when no such drag is under way.
    bool cancelEditDrag();

    /// The edit-mode command "選択モード(&B)".
    void EditModeMenu_Click();
    /// Chooses the tool cursors after a state change.
    void SelectToolCursor();

    /// The tool cursors chosen last (file names in the bitmap folder).
    const QString &orthoToolCursor() const { return m_orthoCursor; }
    const QString &perspectiveToolCursor() const { return m_perspectiveCursor; }

    DrawAreaDragState &state() { return m_s; }
    const DrawAreaDragState &state() const { return m_s; }

private:
    int programState() const;
    void dragStart(int state);
    void dragStep(int state, int pane, int button, int shift, float x, float y);
    void leftRelease(int state, int pane, int shift, float x, float y);
    void rightRelease(int state, int pane);
    void press(int state, int pane, int button, int shift, float x, float y);
    void setCursor(int state, int pane, float x, float y);
    void viewPress(int pane, float x, float y);
    void viewDragStep(int pane, float x, float y);
    void viewRelease(int state, int pane, float x, float y);
    bool editingPress(int state, int pane, int shift, float x, float y);
    void viewEditingRelease(int pane);
    void walkPress(int pane, float x, float y);
    void walkDragStep(int pane, int button, float x, float y);
    void walkRelease(int pane, int shift, float x, float y);
    void deferRedraw(int pane, int interval = 500);
    void setPendingUndo(int kind);

    ProgramContext &m_c;
    DrawAreaMouseHooks m_hooks;
    DrawAreaDragState m_s;
    QString m_orthoCursor = QStringLiteral("scroll.cur");
    QString m_perspectiveCursor = QStringLiteral("Rotate3.cur");
};

} // namespace sora
