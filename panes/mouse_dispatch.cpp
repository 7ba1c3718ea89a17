#include "mouse_dispatch.h"
#include "core/lifecycle/timer_requests.h"
#include "panes/clipboard.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/start/program_context.h"
#include "qvi.h"
#include "core/start/view_requests.h"
#include "core/start/part_requests.h"

#include <cmath>
#include <numbers>

namespace sora {

namespace {

/// The scroll and rubber band work on the point this far up and left of the pointer.
constexpr float BandOffset = 4;

bool isEditState(int state) { return state >= 1 && state <= 5; }
bool isDragEditState(int state) { return state >= 2 && state <= 5; }

/// arcsin of a quotient in degrees, 90 or -90 beyond the range.
float arcsinDegrees(float quotient)
{
    if (quotient >= 1)
        return 90;
    if (quotient <= -1)
        return -90;
    return float(std::asin(quotient) * 180 / std::numbers::pi);
}

} // namespace

DrawAreaMouse::DrawAreaMouse(ProgramContext &context, DrawAreaMouseHooks hooks)
    : m_c(context)
    , m_hooks(std::move(hooks))
{
}

int DrawAreaMouse::programState() const { return m_c.g_ProgramState; }

void DrawAreaMouse::deferRedraw(int pane, int interval) { callHook(m_hooks.deferRedraw, interval, pane); }

void DrawAreaMouse::setPendingUndo(int kind) { m_c.state.g_PendingUndoKind = kind; }

// ---- press

void DrawAreaMouse::DrawAreaPicture_MouseDown(int pane, int button, int shift, float x, float y)
{
    if (m_s.AutoPlayRunning)
        m_hooks.program().timer().Mai_SetTimerMode(5);
    m_s.PressButton = qint16(button);
    if (askHook(m_hooks.ignoresInput, false, pane))
        return;
    m_hooks.program().stopDeferredRedraw(pane);
    const int state = programState();
    const bool walkRightButton = pane == PerspectivePane && state == WalkThroughState &&
                                 m_c.environment.g_WalkOperateMode == 1;
    if (button != MouseInput::LeftButton && !(button == MouseInput::RightButton && walkRightButton))
        return;
    if (m_s.DragPhase == 0) {
        Qvi_GetShadingMode(m_s.SavedShadingMode);
        Qvi_GetTextureMode(m_s.SavedTextureMode);
    }
    m_s.SavedPerspectiveAxis = m_c.state.g_PerspectiveAxis;
    m_s.PressPane = qint16(pane);
    m_s.PressX = m_s.LastX = x;
    m_s.PressY = m_s.LastY = y;
    if (askHook(m_hooks.sweepRouteEditing, false)) {
        callHook(m_hooks.sweepPress, pane, x, y);
        m_s.DragPhase = -1;
        return;
    }
    if (pane == TopPane && askHook(m_hooks.twoPointModeActive, false)) {
        callHook(m_hooks.Viw_TwoPointClick, x, y);
        return;
    }
    m_s.DragPhase = -1;
    press(state, pane, button, shift, x, y);
}

void DrawAreaMouse::press(int state, int pane, int, int shift, float x, float y)
{
    switch (state) {
    case 0:
    case 14:
        viewPress(pane, x, y);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        editingPress(state, pane, shift, x, y);
        break;
    case 7:
        callHook(m_hooks.readCurrentView);
        callHook(m_hooks.Viw_AimCameraInOrthoView, pane, x, y);
        m_s.g_CameraAimArmed = -1;
        break;
    case 12:
        callHook(m_hooks.creationPress, pane, x, y, shift, m_s.PressX, m_s.PressY);
        break;
    case WalkThroughState:
        walkPress(pane, x, y);
        break;
    case 19:
        callHook(m_hooks.measurePress, pane, x, y);
        break;
    case SensorState:
        // A press beside every sensor box leaves nothing to drag.
        if (!askHook(m_hooks.sensorPress, false, pane, x, y, shift))
            m_s.DragPhase = 0;
        break;
    default: // 6, 17 and the others take the phase only
        break;
    }
}

void DrawAreaMouse::viewPress(int pane, float x, float y)
{
    const WorkingState &st = m_c.state;
    if (pane == PerspectivePane) {
        callHook(m_hooks.readCurrentView);
        return;
    }
    if (st.g_ZoomMode != 0 || st.g_OrthoViewMode != 2) {
        callHook(m_hooks.Viw_GetCenterAndUnit);
        if (st.g_ZoomMode == 1)
            callHook(m_hooks.startZoomBand, pane, x, y);
    } else {
        callHook(m_hooks.readCurrentView);
        callHook(m_hooks.Viw_AimCameraInOrthoView, pane, x, y);
        m_s.g_CameraAimArmed = -1;
    }
}

bool DrawAreaMouse::editingPress(int state, int pane, int shift, float x, float y)
{
    m_hooks.program().ShowStatusMessage(QString());
    bool newSelection = false;
    const int mode = state == 3 || state == 5 ? 1 : 2;
    int picked = askHook(m_hooks.Mai_PickSelection, -1, pane, int(x), int(y), mode, shift, newSelection);
    m_s.NewSelectionPicked = newSelection;
    if (picked != -1 && askHook(m_hooks.selectionMoveSwitch, 0) == 0)
        picked = -1; // locked against moving: selected, never dragged
    if (picked == -1) {
        m_s.DragPhase = 0;
        return false;
    }
    callHook(m_hooks.beginEditDrag);
    if (m_s.NewSelectionPicked) {
        // A press that makes a new selection always moves it.
        m_c.state.g_HandleKind = 0;
        m_s.NewSelectionPicked = false;
    }
    if (m_hooks.program().wallOpeningMode() && !m_hooks.program().parts().placementEditorOpen())
        callHook(m_hooks.Prt_ClearWallList);
    return true;
}

void DrawAreaMouse::walkPress(int pane, float x, float y)
{
    if (m_hooks.program().views().walkPlayback())
        return;
    callHook(m_hooks.walkAlongCurrentView);
    if (pane == PerspectivePane)
        return;
    const WorkingState &st = m_c.state;
    if (st.g_ZoomMode != 0 || st.g_OrthoViewMode != 2) {
        callHook(m_hooks.Viw_GetCenterAndUnit);
        if (st.g_ZoomMode == 1)
            callHook(m_hooks.startZoomBand, pane, x, y);
    } else {
        callHook(m_hooks.Viw_AimCameraInOrthoView, pane, x, y);
        m_s.g_CameraAimArmed = -1;
        m_hooks.program().views().Mai_SetSlider();
    }
}

// ---- move

void DrawAreaMouse::DrawAreaPicture_MouseMove(int pane, int button, int shift, float x, float y)
{
    callHook(m_hooks.clearNavigationHover);
    const int state = programState();
    const bool walkRightButton = state == WalkThroughState && m_c.environment.g_WalkOperateMode == 1;
    if (button == MouseInput::RightButton && !walkRightButton)
        return;
    if (askHook(m_hooks.twoPointModeActive, false)) {
        if (pane == TopPane) {
            callHook(m_hooks.Viw_TwoPointMouseMove, x, y);
            return;
        }
        callHook(m_hooks.Viw_ResetTwoPointCursor);
    }
    setCursor(state, pane, x, y);
    if (m_s.DragPhase == -1) {
        if (std::abs(m_s.PressX - x) <= 1 && std::abs(m_s.PressY - y) <= 1)
            return;
        m_s.DragPhase = -2;
        dragStart(state);
    }
    if (m_s.DragPhase == -2) {
        if (askHook(m_hooks.sweepRouteEditing, false)) {
            callHook(m_hooks.sweepMove, pane, x, y);
            return;
        }
        Qvi_SetDragMode(1);
        dragStep(state, pane, button, shift, x, y);
        m_s.LastX = x;
        m_s.LastY = y;
        if (state != WalkThroughState)
            m_c.state.g_DocumentModified = 1;
        return;
    }
    if (m_s.DragPhase == 0) {
        if (state == 12)
            callHook(m_hooks.creationFollow, pane, x, y, shift, m_s.PressX, m_s.PressY);
        else if (state == 19)
            callHook(m_hooks.measureIdleMove, pane, x, y);
    }
}

bool DrawAreaMouse::cancelEditDrag()
{
    if (m_s.DragPhase != -2 || !isDragEditState(programState()))
        return false;
    if (!askHook(m_hooks.cancelEditDrag, false))
        return false;
    m_s.DragPhase = 0;
    return true;
}

void DrawAreaMouse::dragStart(int state)
{
    const int flags = int(m_c.environment.g_DragDrawFlags);
    bool lighten = false;
    if (state == 0 || state == 14)
        lighten = m_c.state.g_ZoomMode == 0;
    else if (isEditState(state) || state == 7)
        lighten = true;
    else if (state == WalkThroughState || state == 17)
        lighten = (flags & 8) != 0;
    if (!lighten)
        return;
    if (flags & 1)
        Qvi_SetShadingMode(0);
    if (flags & 2)
        Qvi_SetTextureMode(0);
}

void DrawAreaMouse::dragStep(int state, int pane, int button, int shift, float x, float y)
{
    switch (state) {
    case 0:
    case 14:
        viewDragStep(pane, x, y);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        deferRedraw(pane);
        callHook(m_hooks.Prt_DragEdit, pane, shift, x, y, m_s.LastX, m_s.LastY, m_s.PressX, m_s.PressY);
        break;
    case 6:
        deferRedraw(pane);
        callHook(m_hooks.Lit_MoveCurrentLight, pane, x, y, m_s.LastX, m_s.LastY);
        break;
    case 7:
        if (pane != PerspectivePane)
            deferRedraw(pane);
        if (shift & MouseInput::ShiftKey) {
            callHook(m_hooks.Viw_MoveCameraByDrag, pane, shift, x, y, m_s.LastX, m_s.LastY, m_s.PressX, m_s.PressY);
        } else {
            int wallMode = 0, heightMode = 0;
            Qvi_GetWalkThroughMode(wallMode, heightMode);
            Qvi_SetWalkThroughMode(0, 0);
            callHook(m_hooks.Viw_WalkInOrthoView, pane, x, y);
            Qvi_SetWalkThroughMode(wallMode, heightMode);
        }
        break;
    case 12:
        callHook(m_hooks.creationDragStep, pane, x, y, shift, m_s.PressX, m_s.PressY);
        break;
    case SensorState:
        deferRedraw(pane);
        callHook(m_hooks.sensorDragStep, pane, x, y, m_s.PressX, m_s.PressY);
        break;
    case WalkThroughState:
        walkDragStep(pane, button, x, y);
        break;
    default:
        break;
    }
}

void DrawAreaMouse::viewDragStep(int pane, float x, float y)
{
    const WorkingState &st = m_c.state;
    if (pane == PerspectivePane) {
        callHook(m_hooks.selectCurrentViewEntry);
        callHook(m_hooks.Viw_DragInView, 3, x, y, m_s.LastX, m_s.LastY, m_s.PressX, m_s.PressY);
        m_hooks.program().views().RedrawViewpointMarkers();
        return;
    }
    deferRedraw(pane);
    if (st.g_ZoomMode != 0 || st.g_OrthoViewMode != 2) {
        const float d = BandOffset;
        callHook(m_hooks.Viw_DragInView, pane, x - d, y - d, m_s.LastX - d, m_s.LastY - d, m_s.PressX - d, m_s.PressY - d);
    } else {
        callHook(m_hooks.selectCurrentViewEntry);
        callHook(m_hooks.Viw_DragInView, pane, x, y, m_s.LastX, m_s.LastY, m_s.PressX, m_s.PressY);
    }
    m_hooks.program().views().RedrawViewpointMarkers();
}

void DrawAreaMouse::walkDragStep(int pane, int button, float x, float y)
{
    if (button == MouseInput::RightButton && m_c.environment.g_WalkOperateMode == 1) {
        if (!askHook(m_hooks.Mai_LookDirection, true, x, y, m_s.PressX, m_s.PressY))
            m_s.DragPhase = 0; // the view has turned: no walking goes on
        return;
    }
    const WorkingState &st = m_c.state;
    if (!m_hooks.program().views().walkPlayback()) {
        if (pane == PerspectivePane) {
            callHook(m_hooks.selectCurrentViewEntry);
        } else if (st.g_ZoomMode >= 1 || st.g_OrthoViewMode != 2) {
            const float d = BandOffset;
            callHook(m_hooks.selectCurrentViewEntry);
            callHook(m_hooks.Viw_DragInView, pane, x - d, y - d, m_s.LastX - d, m_s.LastY - d, m_s.PressX - d,
                 m_s.PressY - d);
            m_hooks.program().views().RedrawViewpointMarkers();
        } else if (m_s.g_CameraAimArmed != 0) {
            callHook(m_hooks.Viw_WalkInOrthoView, pane, x, y);
        }
        return;
    }
    if (pane == PerspectivePane) {
        const float height = askHook(m_hooks.perspectivePaneHeight, 0.0f);
        if (height <= 0)
            return;
        m_s.WalkPanTilt = arcsinDegrees((y - m_s.PressY) / height);
        m_s.WalkPanTurn = arcsinDegrees((x - m_s.PressX) / height);
        callHook(m_hooks.setPanning, m_s.WalkPanTilt, -m_s.WalkPanTurn);
    }
}

void DrawAreaMouse::setCursor(int state, int pane, float x, float y)
{
    QString &key = m_s.g_DrawAreaCursorKey;
    const QString paneKey = pane == PerspectivePane ? QStringLiteral("3") : QStringLiteral("4");
    const auto show = [&](const QString &file) {
        if (key != paneKey) {
            m_hooks.program().setPointer(file);
            key = paneKey;
        }
    };
    if (m_hooks.program().wallOpeningMode()) {
        show(QStringLiteral("dragwlhl.cur"));
        return;
    }
    switch (state) {
    case 0:
    case 14:
        show(pane == PerspectivePane ? m_perspectiveCursor : m_orthoCursor);
        break;
    case WalkThroughState:
        if (pane == PerspectivePane) {
            m_hooks.program().setPointer(askHook(m_hooks.HasClickableAction, false, x, y) ? QStringLiteral("Walkclk.cur")
                                                                                 : QStringLiteral("Walkdef.cur"));
            key = QStringLiteral("3");
        } else {
            show(m_orthoCursor);
        }
        break;
    case 19:
        show(QStringLiteral("dragmesr.cur"));
        break;
    default:
        if (isDragEditState(state) && m_s.DragPhase == 0)
            callHook(m_hooks.UpdateHandleCursor, pane, int(x), int(y));
        break;
    }
}

// ---- release

void DrawAreaMouse::DrawAreaPicture_MouseUp(int pane, int button, int shift, float x, float y)
{
    callHook(m_hooks.clearPanePaintSuppressed);
    m_hooks.program().stopDeferredRedraw(pane);
    if (askHook(m_hooks.ignoresInput, false, pane))
        return;
    if (button != MouseInput::LeftButton && button != MouseInput::RightButton)
        return;
    const int state = programState();
    if (button == MouseInput::RightButton) {
        rightRelease(state, pane);
        return;
    }
    Qvi_SetShadingMode(m_s.SavedShadingMode);
    Qvi_SetTextureMode(m_s.SavedTextureMode);
    m_c.state.g_PerspectiveAxis = m_s.SavedPerspectiveAxis;
    Qvi_SetDragMode(0);
    if (askHook(m_hooks.sweepRouteEditing, false)) {
        callHook(m_hooks.sweepRelease, pane, x, y);
        m_s.DragPhase = 0;
        return;
    }
    if (pane == TopPane && askHook(m_hooks.twoPointModeActive, false)) {
        callHook(m_hooks.Viw_TwoPointMouseUp, x, y);
        return;
    }
    leftRelease(state, pane, shift, x, y);
    // The common end: one state refresh after a drag commits its undo record.
    const int now = programState();
    if (now != WalkThroughState && now != 17 && m_s.DragPhase == -2)
        m_hooks.program().SetProgramState(now);
    m_s.DragPhase = 0;
    m_c.state.g_HandleKind = -1;
}

void DrawAreaMouse::leftRelease(int state, int pane, int shift, float x, float y)
{
    switch (state) {
    case 0:
    case 14:
        viewRelease(state, pane, x, y);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        callHook(m_hooks.endEditDrag);
        if (m_s.DragPhase == -2) {
            m_hooks.program().RefreshByChange(AllPanes);
            setPendingUndo(MoveUndo);
            // The saved offset belongs to the object dragged, whatever is selected when Undo comes.
            const WorkingState &st = m_c.state;
            m_c.state.g_UndoObject = st.g_SelectedModel != -1 && st.g_SelectedShape != -1
                                         ? UndoObject{-1, st.g_SelectedModel, st.g_SelectedShape}
                                         : UndoObject{st.g_SelectedParts, -1, -1};
        }
        break;
    case 6:
        callHook(m_hooks.Lit_ApplyMovedLight);
        break;
    case 7:
        viewEditingRelease(pane);
        break;
    case 12:
        callHook(m_hooks.creationRelease, pane, x, y, int(m_s.DragPhase));
        break;
    case SensorState:
        if (m_s.DragPhase == -2)
            m_hooks.program().RefreshByChange(AllPanes);
        break;
    case WalkThroughState:
        walkRelease(pane, shift, x, y);
        break;
    case 19:
        callHook(m_hooks.measureRelease, pane, x, y);
        break;
    default:
        break;
    }
}

void DrawAreaMouse::viewRelease(int state, int pane, float x, float y)
{
    if (askHook(m_hooks.applyZoomRelease, false, pane, x, y, int(m_s.DragPhase)))
        return; // a band zoom: straight to the common end
    m_s.g_CameraAimArmed = 0;
    const WorkingState &st = m_c.state;
    const auto storeInPathKey = [&] {
        if (state == 14 && (pane == PerspectivePane || st.g_OrthoViewMode == 2))
            callHook(m_hooks.SetViewParamater);
    };
    if (pane != PerspectivePane && m_s.DragPhase == -1 && st.g_OrthoViewMode == 2) {
        // A click in camera-drag mode: the perspective pane follows shortly.
        deferRedraw(PerspectivePane, 200);
        setPendingUndo(PerspectiveViewUndo);
        m_hooks.program().SetProgramState(programState());
        storeInPathKey();
        return;
    }
    if (m_s.DragPhase == -2) {
        m_hooks.program().RefreshByChange(pane);
        if (pane == PerspectivePane) {
            setPendingUndo(PerspectiveViewUndo);
            m_hooks.program().views().RedrawViewpointMarkers();
        } else if (st.g_OrthoViewMode == 2) {
            m_hooks.program().RefreshByChange(PerspectivePane);
            setPendingUndo(PerspectiveViewUndo);
        } else {
            setPendingUndo(OrthoViewUndo);
        }
    }
    storeInPathKey();
}

void DrawAreaMouse::viewEditingRelease(int pane)
{
    m_s.g_CameraAimArmed = 0;
    if (m_s.DragPhase == -1) {
        deferRedraw(PerspectivePane, 200);
        setPendingUndo(PerspectiveViewUndo);
        m_hooks.program().SetProgramState(programState());
    } else if (m_s.DragPhase == -2) {
        m_hooks.program().RefreshByChange(pane);
        if (pane == PerspectivePane)
            setPendingUndo(PerspectiveViewUndo);
        else
            m_hooks.program().RefreshByChange(AllPanes);
    }
}

void DrawAreaMouse::walkRelease(int pane, int shift, float x, float y)
{
    const bool clickActivates = m_c.environment.g_WalkClickMode == 1 || m_c.environment.g_WalkOperateMode == 1;
    if (m_hooks.program().views().walkPlayback()) {
        if (pane != PerspectivePane)
            return;
        if (m_s.DragPhase == -1) {
            m_s.WalkClickShift = shift;
            if (clickActivates)
                m_hooks.program().parts().ActivateClickedObject();
        }
        m_s.WalkPanTilt = m_s.WalkPanTurn = 0;
        callHook(m_hooks.setPanning, 0.0f, 0.0f);
        return;
    }
    const WorkingState &st = m_c.state;
    if (pane == PerspectivePane) {
        if (m_s.DragPhase == -1) {
            m_s.WalkClickShift = shift;
            if (clickActivates)
                m_hooks.program().parts().ActivateClickedObject();
        } else if (m_s.DragPhase == -2) {
            m_hooks.program().RefreshByChange(PerspectivePane);
        }
    } else {
        // The walk-through does not pass through the state switch: the undo
        // record is written here and stands as it is.
        const bool cameraDrag = st.g_ZoomMode == 0 && st.g_OrthoViewMode == 2;
        if (m_s.DragPhase == -1 && cameraDrag) {
            deferRedraw(PerspectivePane, 200);
            setPendingUndo(PerspectiveViewUndo);
        } else {
            setPendingUndo(OrthoViewUndo);
        }
        if (cameraDrag) {
            setPendingUndo(PerspectiveViewUndo);
            m_hooks.program().RefreshByChange(PerspectivePane);
        } else {
            m_s.g_CameraAimArmed = 0;
            const bool band = askHook(m_hooks.applyZoomRelease, false, pane, x, y, int(m_s.DragPhase));
            if (!band) {
                if (m_s.DragPhase == -1) {
                    setPendingUndo(OrthoViewUndo);
                    m_hooks.program().RefreshByChange(PerspectivePane);
                } else if (m_s.DragPhase == -2) {
                    m_hooks.program().RefreshByChange(pane);
                    setPendingUndo(OrthoViewUndo);
                    m_hooks.program().RefreshByChange(PerspectivePane);
                }
            }
        }
    }
    m_s.g_CameraAimArmed = 0;
    m_hooks.program().views().enableWalkUndo();
}

void DrawAreaMouse::rightRelease(int state, int pane)
{
    if (m_hooks.program().views().Viw_CancelTwoPointMode())
        return;
    if (state == 0 && pane != PerspectivePane && m_s.DragPhase == -2 && m_c.state.g_ZoomMode == 1)
        callHook(m_hooks.eraseZoomBand, pane);
    if (state == 3 || state == 5)
        return;
    if (state == WalkThroughState && m_c.environment.g_WalkOperateMode == 1) {
        if (m_s.DragPhase == -1)
            callHook(m_hooks.Mai_SetSelectPartsDirection);
        m_s.DragPhase = 0;
        m_c.state.g_HandleKind = -1;
        return;
    }
    if (m_s.DragPhase == 0)
        callHook(m_hooks.Mai_PopupMenu, pane);
}

// ---- double click, edit mode, cursors

void DrawAreaMouse::DrawAreaPicture_DblClick(int pane)
{
    const bool walkLook = pane == PerspectivePane && m_c.environment.g_WalkOperateMode == 1 &&
                          programState() == WalkThroughState;
    if (m_s.PressButton == MouseInput::LeftButton && !walkLook)
        callHook(m_hooks.CenterViewAtPoint, pane);
}

void DrawAreaMouse::EditModeMenu_Click()
{
    m_hooks.program().views().Viw_CancelTwoPointMode();
    // The edit mode takes over the panes: an armed creation ends.
    m_c.state.g_PendingCreateKind = -1;
    m_hooks.program().ShowCommandHelp(QStringLiteral("EditMode"));
    if (!m_hooks.program().wallOpeningMode())
        m_hooks.program().setPointer(QString());
    const WorkingState &st = m_c.state;
    int state = 1;
    if (st.g_SelectedParts != -1)
        state = 2;
    else if (st.g_SelectedModel != -1)
        state = 4;
    m_hooks.program().SetProgramState(state);
}

void DrawAreaMouse::SelectToolCursor()
{
    const WorkingState &st = m_c.state;
    if (st.g_ZoomMode == 1) {
        m_orthoCursor = m_perspectiveCursor = QStringLiteral("Zoomin.cur");
    } else if (st.g_ZoomMode == 2) {
        m_orthoCursor = m_perspectiveCursor = QStringLiteral("Zoomout.cur");
    } else if (st.g_ZoomMode == 0) {
        if (st.g_OrthoViewMode == 1)
            m_orthoCursor = QStringLiteral("scroll.cur");
        else if (st.g_OrthoViewMode == 2)
            m_orthoCursor = QStringLiteral("camerdrg.cur");
        static const char *const perspective[] = {"HorzV.cur", "VertV.cur", "Rotate.cur", "Move.cur",
                                                  "Look.cur",  "Zoom.cur",  "Bank.cur",   "Rotate3.cur"};
        if (st.g_PerspectiveViewMode >= 1 && st.g_PerspectiveViewMode <= 8)
            m_perspectiveCursor = QString::fromLatin1(perspective[st.g_PerspectiveViewMode - 1]);
    }
    m_s.g_DrawAreaCursorKey = QStringLiteral("-1");
}

} // namespace sora
