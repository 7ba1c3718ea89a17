/*
 * Turns pointer drags and presses into changes of the engine's camera or of the panes' centre.
 * Viw_DragInView sorts a drag step by pane and mode and hands it to the perspective motion, the
 * camera walk or the scroll. The camera walk depends on an earlier press: Viw_AimCameraInOrthoView
 * stores the distance between eye and point in g_OrthoWalkDistance, and the later steps do nothing
 * while that is 0. The camera_drag functions are plain geometry without state; the methods read a
 * ViewPose from the engine, change it with them, and ask the program to redraw.
 */
#include "camera_drag.h"
#include "core/start/program_numbers.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/basics/view_pose.h"
#include "core/start/program_context.h"
#include "core/start/view_requests.h"

#include <cmath>

namespace sora {

namespace {

constexpr int ScrollMode = 1, CameraDragMode = 2;
// Values of g_PerspectiveViewMode. Orbiting is computed here; every other mode number is handed on
// to ViewPose::walkAlong.
constexpr int OrbitMode = 8, AngleOfViewMode = 6;
constexpr float SmallestAngle = 20.0f, LargestAngle = 140.0f;
/// RefreshByChange kind of the perspective pane.
constexpr int PerspectiveChange = 3;

// A and B are the two axes a pane shows. Pane 1 replaces only A by y, pane 2 replaces only B by y,
// and any other number gives x and z. The reference overloads let a caller write these two and so
// leave the third component alone.
float &inPlaneA(int pane, Vector3 &v) { return pane == 1 ? v.y : v.x; }
float &inPlaneB(int pane, Vector3 &v) { return pane == 2 ? v.y : v.z; }
float inPlaneA(int pane, const Vector3 &v) { return pane == 1 ? v.y : v.x; }
float inPlaneB(int pane, const Vector3 &v) { return pane == 2 ? v.y : v.z; }

bool isOrthographic(int pane) { return pane >= 0 && pane < PerspectivePane; }

Vector3 worldPoint(int pane, float x, float y)
{
    Vector3 point{};
    Qvi_GetVirtualCoordinates(pane, x, y, point);
    return point;
}

} // namespace

namespace camera_drag {

bool inDeadZone(int pane, const Vector3 &eye, const Vector3 &point, float unitFactor)
{
    // The zone is a rectangle, each axis being tested by itself. With a unit factor of 10 a point
    // 1.1 above the eye is inside on the side pane (reach 1.2) but outside on the front pane
    // (reach 1).
    const float reachA = 0.1f * unitFactor;
    const float reachB = (pane == 1 ? 0.12f : 0.1f) * unitFactor;
    return std::abs(inPlaneA(pane, eye) - inPlaneA(pane, point)) <= reachA
           && std::abs(inPlaneB(pane, eye) - inPlaneB(pane, point)) <= reachB;
}

float planeDistance(int pane, const Vector3 &eye, const Vector3 &point)
{
    return std::hypot(inPlaneA(pane, point) - inPlaneA(pane, eye), inPlaneB(pane, point) - inPlaneB(pane, eye));
}

std::optional<Vector3> aimedDirection(int pane, const Vector3 &eye, const Vector3 &direction, const Vector3 &point)
{
    const float length = std::hypot(inPlaneA(pane, direction), inPlaneB(pane, direction));
    const float distance = planeDistance(pane, eye, point);
    // Written as !(x > 0) so that a NaN is refused too; both values matter, as the distance is the
    // divisor below and a zero length would give a direction without an in-plane part.
    if (!(length > 0) || !(distance > 0) || !std::isfinite(length) || !std::isfinite(distance))
        return std::nullopt;
    Vector3 aimed = direction;
    // The offset to the point is scaled to the old length. An offset of (3, 4) has distance 5;
    // with length 2 the new direction is (1.2, 1.6), again 2 long.
    inPlaneA(pane, aimed) = (inPlaneA(pane, point) - inPlaneA(pane, eye)) * length / distance;
    inPlaneB(pane, aimed) = (inPlaneB(pane, point) - inPlaneB(pane, eye)) * length / distance;
    return aimed;
}

std::optional<Vector3> trailingEye(int pane, const Vector3 &eye, const Vector3 &direction, const Vector3 &point,
                                   float distance)
{
    const float length = std::hypot(inPlaneA(pane, direction), inPlaneB(pane, direction));
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    Vector3 trailing = eye;
    // Steps back from the point against the normalised direction: point (10, 0), direction (2, 0)
    // and distance 4 put the eye at (6, 0).
    inPlaneA(pane, trailing) = inPlaneA(pane, point) - distance * inPlaneA(pane, direction) / length;
    inPlaneB(pane, trailing) = inPlaneB(pane, point) - distance * inPlaneB(pane, direction) / length;
    return trailing;
}

} // namespace camera_drag

CameraDrag::CameraDrag(ProgramContext &context, CameraDragHooks hooks)
    : m_c(context)
    , m_hooks(std::move(hooks))
{
}

bool CameraDrag::aimAt(int pane, float x, float y)
{
    ViewPose view;
    if (view.readFromEngine() != 0)
        return false;
    const std::optional<Vector3> aimed =
        camera_drag::aimedDirection(pane, view.eye, view.direction, worldPoint(pane, x, y));
    if (!aimed)
        return false;
    view.direction = *aimed;
    return view.writeToEngine() == 0;
}

void CameraDrag::Viw_AimCameraInOrthoView(int pane, float x, float y)
{
    // Cleared before any test, so that each early return below leaves the following drag disarmed
    // instead of using the distance of an older press.
    g_OrthoWalkDistance = 0;
    if (!isOrthographic(pane))
        return;
    ViewPose view;
    if (view.readFromEngine() != 0)
        return;
    const Vector3 point = worldPoint(pane, x, y);
    float unitFactor = 0;
    Qvi_GetUnitFactor(unitFactor);
    if (camera_drag::inDeadZone(pane, view.eye, point, unitFactor))
        return;
    // Turning leaves the eye where it is, so the distance measured here still holds after the
    // turn. It is stored even when no direction can be computed.
    g_OrthoWalkDistance = camera_drag::planeDistance(pane, view.eye, point);
    if (const std::optional<Vector3> aimed = camera_drag::aimedDirection(pane, view.eye, view.direction, point)) {
        view.direction = *aimed;
        if (view.writeToEngine() == 0) {
            // The turn shows at the press, not only from the first move on.
            m_hooks.program().RefreshByChange(PerspectiveChange);
            m_hooks.program().views().RedrawViewpointMarkers();
        }
    }
}

void CameraDrag::Viw_AimCameraWhileDragging(int pane, float x, float y)
{
    if (g_OrthoWalkDistance <= 0 || !isOrthographic(pane))
        return;
    aimAt(pane, x, y);
}

void CameraDrag::Viw_WalkInOrthoView(int pane, float x, float y)
{
    if (g_OrthoWalkDistance <= 0 || !isOrthographic(pane))
        return; // the press fell on the eye: this drag leaves the camera alone
    // The turn must come before the pose is read: trailingEye places the eye behind the point
    // along the direction just written. With the eye at (0, 0), a kept distance of 5 and the
    // pointer now at (8, 0), the eye goes to (3, 0).
    Viw_AimCameraWhileDragging(pane, x, y);
    ViewPose view;
    if (view.readFromEngine() != 0)
        return;
    const std::optional<Vector3> eye =
        camera_drag::trailingEye(pane, view.eye, view.direction, worldPoint(pane, x, y), g_OrthoWalkDistance);
    if (!eye)
        return;
    Vector3 from = view.eye, to = *eye;
    Qvi_WalkOrthogonal(pane, from, to);
    m_hooks.program().RefreshByChange(PerspectiveChange);
    m_hooks.program().views().RedrawViewpointMarkers();
    m_hooks.program().views().Mai_SetSlider();
    if (m_hooks.program().views().walkRecording())
        m_hooks.program().views().Ply_RecordView();
}

void CameraDrag::Viw_MoveCameraByDrag(int pane, int buttons, float x, float y, float lastX, float lastY,
                                      float pressX, float /*pressY*/)
{
    if (!isOrthographic(pane))
        return;
    // The turn is given the whole horizontal pixel distance since the press, while the move is
    // given only the step from the last point to this one, in world coordinates.
    if (buttons & 2) {
        float turn = x - pressX;
        Qvi_RotateCamera(pane, turn);
    } else {
        Vector3 to = worldPoint(pane, x, y), from = worldPoint(pane, lastX, lastY);
        Qvi_MoveCamera(pane, to, from);
    }
    m_hooks.program().RefreshByChange(pane);
    m_hooks.program().views().Viw_RefreshViewDialogs();
}

void CameraDrag::dragPerspective(float x, float y, float pressX, float pressY)
{
    // Every step starts from the pose of the press, so the drag never drifts.
    ViewPose start = m_c.state.g_CurrentView;
    const float dx = x - pressX, dy = y - pressY;
    const int mode = m_c.state.g_PerspectiveViewMode;
    if (mode == OrbitMode) {
        Vector3 low{}, high{};
        Qvi_GetCurrentBoundary(low, high);
        Vector3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        Qvi_RotateViewAgainstSelection(start.eye, start.direction, start.distance, centre, dx, dy);
    } else {
        start.walkAlong(mode, dx, dy);
        if (mode == AngleOfViewMode) {
            // The angle is checked on the pose read back from the engine, not on `start`. A result
            // of 150 is written back as 140 and one of 12 as 20; within the limits nothing is
            // written.
            ViewPose moved;
            if (moved.readFromEngine() == 0 && (moved.angle < SmallestAngle || moved.angle > LargestAngle)) {
                moved.angle = moved.angle < SmallestAngle ? SmallestAngle : LargestAngle;
                moved.writeToEngine();
            }
        }
    }
    m_hooks.program().RefreshPane(PerspectivePane);
    m_hooks.program().views().Viw_RefreshViewDialogs();
}

void CameraDrag::Viw_DragInView(int pane, float x, float y, float lastX, float lastY, float pressX, float pressY)
{
    const WorkingState &st = m_c.state;
    if (pane == PerspectivePane) {
        if (st.g_ZoomMode == 0)
            dragPerspective(x, y, pressX, pressY);
        return;
    }
    // The zoom band follows the pointer by itself (the panes paint it over the scene).
    if (!isOrthographic(pane) || st.g_ZoomMode != 0)
        return;
    if (st.g_OrthoViewMode == CameraDragMode || m_c.g_ProgramState == kViewEditingState) {
        // Both walk-through modes are switched off for the walk and put back afterwards. The
        // restore stands here, outside the walk, so that it also follows that method's early
        // returns.
        int wallMode = 0, heightMode = 0;
        Qvi_GetWalkThroughMode(wallMode, heightMode);
        Qvi_SetWalkThroughMode(0, 0);
        Viw_WalkInOrthoView(pane, x, y);
        Qvi_SetWalkThroughMode(wallMode, heightMode);
    } else if (st.g_OrthoViewMode == ScrollMode) {
        Vector3 centre{};
        Qvi_GetTheCenter(centre);
        // Both points are converted before the centre changes, so they share one coordinate frame.
        // The centre moves against the pointer: from world x 10 to 14, a centre at 100 goes to 96
        // and the scene follows the hand.
        const Vector3 now = worldPoint(pane, x, y), before = worldPoint(pane, lastX, lastY);
        centre.x += before.x - now.x;
        centre.y += before.y - now.y;
        centre.z += before.z - now.z;
        Qvi_SetTheCenter(centre);
        m_hooks.program().RefreshByChange(pane);
    }
}

} // namespace sora
