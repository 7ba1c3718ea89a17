#pragma once
// What a drag does to the camera in view mode: in the perspective pane the
// perspective mode's motion (orbit about the scene, the engine's walk-along
// steps, the angle of view kept within 20 to 140 degrees); in an orthographic
// pane the scroll of the panes' centre or the camera drag, which aims the
// perspective eye at the pressed point and then walks it after the pointer,
// keeping the distance of the press; in the camera windows (program state 7)
// the move and turn of the camera object.
//
// Points are pane pixels; a world point is the pane's Qvi_GetVirtualCoordinates.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <functional>
#include <optional>

namespace sora {

class ProgramContext;

/// The in-plane geometry of the orthographic camera drag. Panes 0 front
/// (x, z), 1 side (y, z), 2 top (x, y); the third component of every vector
/// is left as it is.
namespace camera_drag {

/// True when `point` lies within the dead zone around `eye`: 0.1 `unitFactor`
/// on both in-plane axes (0.12 on the side pane's z).
bool inDeadZone(int pane, const Vector3 &eye, const Vector3 &point, float unitFactor);
/// The in-plane distance from `eye` to `point`.
float planeDistance(int pane, const Vector3 &eye, const Vector3 &point);
/// `direction` turned in the pane's plane to point from `eye` at `point`,
/// with its in-plane length and its third component kept. None when the
/// direction has no in-plane component or `point` is on the eye.
std::optional<Vector3> aimedDirection(int pane, const Vector3 &eye, const Vector3 &direction, const Vector3 &point);
/// The eye that trails `point` at in-plane `distance`, looking along
/// `direction`'s in-plane part; its third component is `eye`'s. None when the
/// direction has no in-plane component.
std::optional<Vector3> trailingEye(int pane, const Vector3 &eye, const Vector3 &direction, const Vector3 &point,
                                   float distance);

} // namespace camera_drag

/// What the camera drag asks of its neighbours; an empty member does nothing.
struct CameraDragHooks : AsksProgram {
    using AsksProgram::AsksProgram;
};

class CameraDrag {
public:
    /// `context` holds the program state, the view modes and g_CurrentView
    /// (the pose the press read); it must outlive the object.
    explicit CameraDrag(ProgramContext &context, CameraDragHooks hooks);

    void setHooks(CameraDragHooks hooks) { m_hooks = std::move(hooks); }
    CameraDragHooks &hooks() { return m_hooks; }

    /// A press in an orthographic pane in camera-drag mode: the eye turns
    /// towards the point and the drag that follows keeps its distance. A
    /// press in the dead zone around the eye disarms that drag.
    void Viw_AimCameraInOrthoView(int pane, float x, float y);
    /// The eye turns towards the point; nothing after a disarmed press.
    void Viw_AimCameraWhileDragging(int pane, float x, float y);
    /// The eye turns towards the point and follows it at the press's distance.
    void Viw_WalkInOrthoView(int pane, float x, float y);
    /// State 7: the camera moves with the drag in an orthographic pane, or,
    /// with bit 2 of `buttons` set, turns by the distance from the press.
    void Viw_MoveCameraByDrag(int pane, int buttons, float x, float y, float lastX, float lastY, float pressX,
                              float pressY);
    /// Every drag step in view mode, by pane and mode.
    void Viw_DragInView(int pane, float x, float y, float lastX, float lastY, float pressX, float pressY);

    /// The in-plane distance the last press kept; 0 when it was disarmed.
    float orthoWalkDistance() const { return g_OrthoWalkDistance; }

private:
    bool aimAt(int pane, float x, float y);
    void dragPerspective(float x, float y, float pressX, float pressY);

    ProgramContext &m_c;
    CameraDragHooks m_hooks;
    float g_OrthoWalkDistance = 0;
};

} // namespace sora
