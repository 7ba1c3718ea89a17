// Walk paths and their path actions (scene/walk_paths.h). A path's handle is
// its list position + 2; its keys are also reached through the view calls
// (qvi_views.cpp).

#include "qvi.h"
#include "qvi_internal.h"

#include <cmath>
#include <optional>

namespace {

/// A key of the caller's pose (eye and distance in the display unit) and
/// time value, or nothing when the numbers cannot make one.
std::optional<qv::PathKey> keyOf(const Vector3 &eye, const Vector3 &direction, float angle, float tilt,
                                 float distance, const QString &name, double time)
{
    std::optional<qv::ViewRecord> v = viewRecordOf(eye, direction, angle, tilt, distance);
    // The view numbers and the time are checked separately, and failing either gives no key.
    // Callers build the whole key here before they touch the path, so refused input leaves the
    // path as it was.
    if (!v || !qv::validKeyTime(time))
        return std::nullopt;
    // A name that is too long is cut, not refused; a shorter one passes unchanged.
    v->name = name.left(qv::kMaxPathNameLength);
    return qv::PathKey{std::move(*v), time};
}

// The reverse of keyOf for the pose: eye and distance go back from millimetres to the display
// unit, while the direction, angle and tilt have no length in them and are copied as stored.
void poseOut(const qv::ViewRecord &v, Vector3 &eye, Vector3 &direction, float &angle, float &tilt, float &distance,
             QString &name)
{
    eye = eng().fromMm(v.eye);
    direction = v.direction;
    angle = v.fieldOfView;
    tilt = v.tilt;
    distance = eng().fromMm(v.distance);
    name = v.name;
}

} // namespace

int Qvi_CreateLead()
{
    const int position = scn().walkPaths().add();
    QV_FAIL_IF(position < 0, -1);
    // The shift by 2 keeps paths clear of the view calls' kinds 0 (current view) and 1 (registered
    // views), so one number can serve as both path handle and kind. The path at position 0 gets
    // handle 2.
    return position + 2;
}

int Qvi_DeleteLead(int lead)
{
    QV_FAIL_IF(!leadAt(lead), -1);
    scn().walkPaths().remove(lead - 2);
    return 0;
}

int Qvi_GetLeadPointNum(int lead)
{
    const qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    return path->keyCount();
}

int Qvi_GetPathNum() { return scn().walkPaths().count(); }

int Qvi_GetViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                        float &distance, QString &name, double &time)
{
    // Reading goes through the const path and key(), as in constViewAt; editKey() is left to the
    // calls that write, because asking for it can affect the worked-out key times.
    const qv::WalkPath *path = leadAt(lead);
    const qv::PathKey *k = path ? path->key(key) : nullptr;
    QV_FAIL_IF(!k, -1);
    poseOut(k->view, eye, direction, angle, tilt, distance, name);
    time = k->time;
    return 0;
}

int Qvi_SetViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                        float &distance, QString &name, double time)
{
    qv::WalkPath *path = leadAt(lead);
    // The key's existence is settled here with the reading accessor. editKey() is called, and its
    // result dereferenced unchecked, only once this test and the new numbers have passed.
    QV_FAIL_IF(!path || !path->key(key), -1);
    std::optional<qv::PathKey> k = keyOf(eye, direction, angle, tilt, distance, name, time);
    QV_FAIL_IF(!k, -1);
    *path->editKey(key) = std::move(*k);
    return 0;
}

int Qvi_InsertViewWithTime(int lead, int key, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                           float &distance, QString &name, double time)
{
    qv::WalkPath *path = leadAt(lead);
    // The new key goes behind the given one, and -1 puts it in front of all. With three keys, -1
    // to 2 are accepted and the new key lands at 0 to 3; on an empty path only -1 works.
    QV_FAIL_IF(!path || key < -1 || key >= path->keyCount(), -1);
    std::optional<qv::PathKey> k = keyOf(eye, direction, angle, tilt, distance, name, time);
    QV_FAIL_IF(!k, -1);
    // The path itself can still refuse a key whose index and numbers are valid, so the result is
    // checked before the new index is reported.
    QV_FAIL_IF(!path->insertKey(key + 1, std::move(*k)), -1);
    return key + 1;
}

int Qvi_InsertViewByTime(int lead, double time)
{
    qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path || !qv::validKeyTime(time), -1);
    // Here the path chooses the place from the time, where Qvi_InsertViewWithTime takes it from
    // the caller. A negative index means that no key was made.
    const int key = path->insertAt(time);
    QV_FAIL_IF(key < 0, -1);
    return key;
}

int Qvi_GetViewByTime(int lead, double time, Vector3 &eye, Vector3 &direction, float &angle, float &tilt,
                      float &distance, QString &name)
{
    const qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    const std::optional<qv::ViewRecord> v = path->poseAt(time);
    // The time is not checked in this call; a path that has no pose to give for it answers with
    // nothing, and the caller's variables then keep their values.
    QV_FAIL_IF(!v, -1);
    poseOut(*v, eye, direction, angle, tilt, distance, name);
    return 0;
}

int Qvi_GetPathTime(int lead, double &total)
{
    const qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    total = path->totalTime();
    return 0;
}

int Qvi_SavePath(int lead)
{
    QV_FAIL_IF(!leadAt(lead), -1);
    scn().walkPaths().save(lead - 2);
    return 0;
}

int Qvi_RestorePath(int lead)
{
    QV_FAIL_IF(!leadAt(lead), -1);
    // Unlike saving, restoring reports whether it worked, and a failure is passed on as -1.
    QV_FAIL_IF(!scn().walkPaths().restore(lead - 2), -1);
    return 0;
}

int Qvi_Complete(const Vector3 &p0, const Vector3 &p1, const Vector3 &p2, const Vector3 &p3, float s, Vector3 &out)
{
    // The points are not converted to millimetres, so the result is in whatever unit the caller
    // gave them in.
    out = qv::catmullRom(p0, p1, p2, p3, s);
    return 0;
}

// ---------------------------------------------------------------- path actions

int Qvi_CreatePathAction(int lead)
{
    qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    const int index = path->addAction();
    QV_FAIL_IF(index < 0, -1);
    return index;
}

int Qvi_SetPathAction(int lead, int index, int part, double time)
{
    qv::WalkPath *path = leadAt(lead);
    qv::PathAction *a = path ? path->editAction(index) : nullptr;
    QV_FAIL_IF(!a, -1);
    // A part of -1 is accepted and means that the action has no part: Qvi_DealWithPathAction
    // passes over negative parts when it queues.
    QV_FAIL_IF(part != -1 && !constPartAt(part), -1);
    // The time only has to be finite, so a negative one is stored too.
    QV_FAIL_IF(!std::isfinite(time), -1);
    a->part = part;
    a->time = time;
    return 0;
}

int Qvi_GetPathAction(int lead, int index, int &part, double &time)
{
    const qv::WalkPath *path = leadAt(lead);
    const qv::PathAction *a = path ? path->action(index) : nullptr;
    QV_FAIL_IF(!a, -1);
    part = a->part;
    time = a->time;
    return 0;
}

int Qvi_GetPathActionNum(int lead)
{
    const qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    return path->actionSpan();
}

int Qvi_DeletePathAction(int lead, int index)
{
    qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path || !path->removeAction(index), -1);
    return 0;
}

int Qvi_SetupPathAction(int lead)
{
    qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path, -1);
    path->armActions();
    return 0;
}

int Qvi_SetDisplayTime(int lead, double time)
{
    qv::WalkPath *path = leadAt(lead);
    QV_FAIL_IF(!path || !std::isfinite(time), -1);
    // This only stores the time on the path; no action is fired from here.
    path->displayTime = time;
    return 0;
}

int Qvi_DealWithPathAction(int lead, double time)
{
    qv::WalkPath *path = leadAt(lead);
    // Only NaN is refused, so an infinite time does reach fireActions, whereas Qvi_SetDisplayTime
    // takes finite times only.
    QV_FAIL_IF(!path || std::isnan(time), -1);
    // The path decides which actions are due and calls back with the part of each; the callback
    // only queues it. The return value is the path's own, not a plain 0 for success.
    return path->fireActions(time, [](int part) {
        if (part >= 0)
            Qvi_QueAction(part);
    });
}
