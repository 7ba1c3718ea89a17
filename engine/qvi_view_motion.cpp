// Camera motions: the drags that move the current view, the view as
// angles, and the scene's bounding box they turn about.

#include "qvi.h"
#include "qvi_internal.h"

#include "geometry/view_motion.h"
#include "geometry/walk_motion.h"

#include <cmath>
#include <optional>

namespace {

/// The perspective pane's height in pixels; a pane not laid out yet counts as 300.
float perspectiveHeight()
{
    const int h = eng().paneView(qv::kPerspectivePane).height;
    return h > 0 ? float(h) : 300.0f;
}

/// The caller's pose in millimetres, or nothing when its numbers make none.
std::optional<qv::CameraPose> poseOf(const Vector3 &eye, const Vector3 &direction, float angle, float tilt,
                                     float distance)
{
    qv::CameraPose p;
    p.eye = eng().toMm(eye);
    p.direction = qv::normalized(direction);
    p.fieldOfView = angle;
    p.tilt = tilt;
    p.distance = eng().toMm(distance);
    if (!isFinite(p.eye) || !isFinite(p.direction) || qv::length(p.direction) == 0 || !std::isfinite(angle)
        || !std::isfinite(tilt) || !std::isfinite(p.distance))
        return std::nullopt;
    return p;
}

qv::CameraPose poseOf(const qv::ViewRecord &v) { return {v.eye, v.direction, v.fieldOfView, v.tilt, v.distance}; }

/// Makes `p` the current view (its name stays); false when the record would
/// not be one a document can carry.
bool setCurrentView(const qv::CameraPose &p)
{
    qv::ViewRecord v = scn().currentView;
    v.eye = p.eye;
    v.direction = qv::normalized(p.direction);
    v.fieldOfView = std::clamp(p.fieldOfView, 1.0f, 170.0f);
    v.tilt = p.tilt;
    v.distance = p.distance;
    if (!qv::viewNumbersFinite(v) || qv::length(v.direction) == 0)
        return false;
    // The current view only moves the camera: no scene cache depends on it.
    scn().currentView = v;
    return true;
}

/// How far a pixel of a perspective drag carries from `start`: the scene at
/// the looked-at point follows the pointer, and the pane's height turns a
/// quarter round.
qv::MotionScale perspectiveScale(const qv::CameraPose &start)
{
    const float h = perspectiveHeight();
    const float fov = std::clamp(start.fieldOfView, 1.0f, 170.0f);
    const float seen = 2 * std::max(start.distance, 1.0f) * std::tan(qv::degToRad(fov) * 0.5f);
    return {seen / h, 90.0f / h};
}

/// The open scene as the walking step sees it: every part drawn.
class SceneWalkWorld : public qv::WalkWorld {
public:
    std::optional<float> floorBelow(const qv::Vec3 &from) const override
    {
        return eng().picker().floorBelow(scn(), from);
    }
    std::optional<qv::SweepHit> sweep(const qv::Capsule &capsule, const qv::Vec3 &move) const override
    {
        return eng().picker().sweepCapsule(scn(), capsule, move);
    }
};

/// A walking step of the walk-through (kinds 0 and -1): over the floors
/// and against the walls of the open scene, paced by the engine clock.
int walkingStep(int kind, Vector3 &eye, Vector3 &direction, float angle, float tilt, float distance, float turn,
                float advance)
{
    const std::optional<qv::CameraPose> start = poseOf(eye, direction, angle, tilt, distance);
    QV_FAIL_IF(!start || !std::isfinite(turn) || !std::isfinite(advance), -1);
    const qv::Engine &e = eng();
    const qv::WalkParams params{e.walkWallMode, e.walkHeightMode, e.eyeHeight, e.stepThreshold};
    const std::optional<qv::WalkStepResult> step =
        qv::walkStep(SceneWalkWorld{}, params, *start, kind, turn, advance, qv::walkFrames());
    QV_FAIL_IF(!step, -1);
    QV_FAIL_IF(!setCurrentView(step->pose), -1);
    eye = eng().fromMm(step->pose.eye);
    direction = step->pose.direction;
    return step->blocked ? 1 : 0;
}

} // namespace

int Qvi_WalkAlong(int kind, Vector3 &eye, Vector3 &direction, float angle, float tilt, float distance, float turn,
                  float advance)
{
    if (kind == 0 || kind == -1)
        return walkingStep(kind, eye, direction, angle, tilt, distance, turn, advance);
    QV_FAIL_IF(kind < 1 || kind > 7, -1);
    const std::optional<qv::CameraPose> start = poseOf(eye, direction, angle, tilt, distance);
    QV_FAIL_IF(!start, -1);
    const std::optional<qv::CameraPose> moved = qv::moveView(kind, *start, turn, advance, perspectiveScale(*start));
    QV_FAIL_IF(!moved, -1);
    QV_FAIL_IF(!setCurrentView(*moved), -1);
    eye = eng().fromMm(moved->eye);
    direction = moved->direction;
    return 0;
}

int Qvi_TurnAround(float degrees)
{
    QV_FAIL_IF(!std::isfinite(degrees), -1);
    const qv::CameraPose turned = qv::turnedAbout(poseOf(scn().currentView), degrees * qv::walkFrames());
    QV_FAIL_IF(!setCurrentView(turned), -1);
    return 0;
}

int Qvi_RotateViewAgainstSelection(Vector3 &eye, Vector3 &direction, float distance, Vector3 &centre, float dx,
                                   float dy)
{
    const qv::ViewRecord &current = scn().currentView;
    const std::optional<qv::CameraPose> start = poseOf(eye, direction, current.fieldOfView, current.tilt, distance);
    QV_FAIL_IF(!start || !isFinite(centre), -1);
    // A drag over the pane's height turns half round.
    const std::optional<qv::CameraPose> moved =
        qv::orbitView(*start, eng().toMm(centre), dx, dy, 180.0f / perspectiveHeight());
    QV_FAIL_IF(!moved, -1);
    QV_FAIL_IF(!setCurrentView(*moved), -1);
    eye = eng().fromMm(moved->eye);
    direction = moved->direction;
    return 0;
}

int Qvi_MoveCamera(int pane, Vector3 &to, Vector3 &from)
{
    // The camera object dragged in a pane and the eye walked there move alike.
    return Qvi_WalkOrthogonal(pane, from, to);
}

int Qvi_RotateCamera(int pane, float &dx)
{
    QV_FAIL_IF(pane < 0 || pane > 2, -1);
    QV_FAIL_IF(!std::isfinite(dx), -1);
    qv::Engine &e = eng();
    qv::ViewRecord start = scn().currentView;
    if (e.dragMode != 0) {
        if (!e.cameraTurnStart)
            e.cameraTurnStart = start;
        start = *e.cameraTurnStart;
    }
    const std::optional<qv::CameraPose> turned = qv::turnInPane(pane, poseOf(start), dx * 0.5f);
    QV_FAIL_IF(!turned, -1);
    qv::CameraPose p = poseOf(scn().currentView);
    p.direction = turned->direction;
    QV_FAIL_IF(!setCurrentView(p), -1);
    return 0;
}

int Qvi_WalkOrthogonal(int pane, Vector3 &from, Vector3 &to)
{
    QV_FAIL_IF(pane < 0 || pane > 2, -1);
    QV_FAIL_IF(!isFinite(from) || !isFinite(to), -1);
    qv::CameraPose p = poseOf(scn().currentView);
    const std::optional<qv::Vec3> eye = qv::moveInPanePlane(pane, p.eye, eng().toMm(from), eng().toMm(to));
    QV_FAIL_IF(!eye, -1);
    p.eye = *eye;
    QV_FAIL_IF(!setCurrentView(p), -1);
    return 0;
}

int Qvi_GetView2(int kind, int handle, float &elevation, float &heading, Vector3 &target, float &angle, float &tilt,
                 float &distance, QString &name)
{
    Vector3 eye, direction;
    QV_FAIL_IF(Qvi_GetView(kind, handle, eye, direction, angle, tilt, distance, name) != 0, -1);
    qv::CameraPose p{eye, direction, angle, tilt, distance};
    const qv::ViewAngles a = qv::viewAngles(p);
    elevation = a.elevation;
    heading = a.heading;
    target = a.target;
    return 0;
}

int Qvi_SetView2(int kind, int handle, float elevation, float heading, const Vector3 &target, float angle,
                 float tilt, float distance, const QString &name)
{
    Vector3 eye, direction;
    float oldAngle = 0, oldTilt = 0, oldDistance = 0;
    QString oldName;
    QV_FAIL_IF(Qvi_GetView(kind, handle, eye, direction, oldAngle, oldTilt, oldDistance, oldName) != 0, -1);
    // Lengths stay in the display unit here: Qvi_SetView converts them.
    const std::optional<qv::CameraPose> p =
        qv::poseFromAngles(qv::CameraPose{eye, direction, angle, tilt, distance}, elevation, heading, target, distance);
    QV_FAIL_IF(!p, -1);
    eye = p->eye;
    direction = p->direction;
    QString newName = name;
    return Qvi_SetView(kind, handle, eye, direction, angle, tilt, distance, newName);
}

int Qvi_GetCurrentBoundary(Vector3 &minimum, Vector3 &maximum)
{
    const qv::Aabb box = scn().worldBounds(0);
    if (box.empty()) {
        minimum = maximum = Vector3{};
        return 1;
    }
    minimum = eng().fromMm(box.min);
    maximum = eng().fromMm(box.max);
    return 0;
}
