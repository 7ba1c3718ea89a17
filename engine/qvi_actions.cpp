// Part actions: the flat calls over the action of an instance group and the
// play-back of parts.

#include "qvi.h"
#include "qvi_internal.h"

#include "scene/action_route.h"

namespace {

// Guards, edits and plays the action that an instance group may hold. The calls that take a group
// look its action up read-only through actionOf, and the setters fetch it for editing once their
// arguments have passed, so a refused call leaves the scene's revision alone. The calls that take
// a part reach the action through the part's group or work on the scene's ActionPlayer, which
// keeps the plays by part index and id. Plays are brought to the current frame time by settle,
// which must run before a play's state is read. Routes name further parts that one queue call
// reaches.
const qv::Model *constGroupAt(int model) { return scn().model(model); }

/// The action of live group `model`, null for a bad group or none.
const qv::PartAction *actionOf(int model)
{
    const qv::Model *m = constGroupAt(model);
    return m && m->action ? &*m->action : nullptr;
}

/// The live group `model` for an edit of its action: the scene's revision
/// moves (playing parts take their new poses at the next settling) but the
/// group's shapes and geometry stay as they are. Null for a bad index.
qv::Model *actionGroupAt(int model) { return scn().modelStore().get(model); }

/// The action of `model` for editing, null for a bad group or none.
qv::PartAction *editActionOf(int model)
{
    // The read-only lookup comes first because fetching the group for an edit moves the revision,
    // even if there turns out to be no action to edit.
    qv::Model *m = actionOf(model) ? actionGroupAt(model) : nullptr;
    return m ? &*m->action : nullptr;
}

/// The action the part's group holds, null when none.
const qv::PartAction *actionOfPart(const qv::Part &part) { return actionOf(part.model); }

/// Brings the plays to the time of the current frame.
void settle() { scn().settleActions(qv::frameTime()); }

} // namespace

void qv::settleActions() { settle(); }

int qv::playingActionCount() { return scn().actions().playingCount(); }

int Qvi_CheckAction(int model)
{
    const qv::Model *m = constGroupAt(model);
    QV_FAIL_IF(!m, -1);
    // The answer is 0 when the group has an action and 1 when it has none, so it must not be read
    // as a yes/no flag.
    return m->action ? 0 : 1;
}

int Qvi_CreateNewAction(int model)
{
    const qv::Model *m = constGroupAt(model);
    // An existing action is refused rather than replaced, which keeps its keys and sounds from
    // being lost.
    QV_FAIL_IF(!m || m->action, -1);
    actionGroupAt(model)->action.emplace();
    return 0;
}

int Qvi_DeleteAction(int model)
{
    QV_FAIL_IF(!actionOf(model), -1);
    actionGroupAt(model)->action.reset();
    // Plays belong to parts, not to the group, so the play of each part that uses this group has
    // to be stopped once the action is gone.
    qv::ActionPlayer &player = scn().editActions();
    for (int part : scn().partsUsingModel(model))
        player.stop(part);
    return 0;
}

int Qvi_GetActionNum(int model)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    return a->keyCount();
}

int Qvi_SetActionNum(int model, int count)
{
    QV_FAIL_IF(!actionOf(model), -1);
    // The lower bound of 1 means an action cannot be emptied here; Qvi_DeleteAction is the way to
    // remove it.
    QV_FAIL_IF(count < 1 || count > qv::PartAction::kMaxKeys, -1);
    editActionOf(model)->setKeyCount(count);
    return 0;
}

int Qvi_GetActionOffset(int model, int index, float &time, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    QV_FAIL_IF(index < 0 || index >= a->keyCount(), -1);
    const qv::ActionKey &key = a->keys()[std::size_t(index)];
    time = key.time;
    // Only the location is a length and changes from the stored millimetres to the display unit;
    // time, rotation and size pass as stored.
    location = eng().fromMm(key.pose.location);
    rotation = key.pose.rotation;
    size = key.pose.size;
    return 0;
}

int Qvi_SetActionOffset(int model, int index, float time, const Vector3 &location, const Vector3 &rotation,
                        const Vector3 &size)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    QV_FAIL_IF(index < 0 || index >= a->keyCount(), -1);
    // The key is built in millimetres before acceptsKey sees it, so the check judges the values as
    // they will be stored, whatever the display unit.
    const qv::ActionKey key{time, {eng().toMm(location), rotation, size}};
    QV_FAIL_IF(!qv::PartAction::acceptsKey(key), -1);
    editActionOf(model)->setKey(index, key);
    return 0;
}

int Qvi_GetActionOffsetByTime(int model, double time, Vector3 &location, Vector3 &rotation, Vector3 &size)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    // A NaN time has no place among the keys and is refused; other times, even outside the range
    // of the keys, go on to poseAt.
    QV_FAIL_IF(std::isnan(time), -1);
    const qv::Offset pose = a->poseAt(time);
    location = eng().fromMm(pose.location);
    rotation = pose.rotation;
    size = pose.size;
    return 0;
}

int Qvi_NeglectActionOffset(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    // Part 0 is treated here like another part, whereas Qvi_StopAction takes 0 to mean all plays.
    scn().editActions().stop(part);
    return 0;
}

int Qvi_GetActionType(int model, int &type, int &loops)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    type = a->type;
    loops = a->loops;
    return 0;
}

int Qvi_SetActionType(int model, int type, int loops)
{
    QV_FAIL_IF(!actionOf(model), -1);
    // Both values are checked before either is stored, so a bad loop count cannot leave a new type
    // behind. Loops may be 0 up to and including kMaxActionLoops.
    QV_FAIL_IF(!qv::actionTypes::isType(type) || loops < 0 || loops > qv::kMaxActionLoops, -1);
    qv::PartAction *a = editActionOf(model);
    a->type = type;
    a->loops = loops;
    return 0;
}

int Qvi_GetSoundSwitch(int model)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    return a->sound ? 1 : 0;
}

int Qvi_SetSoundSwitch(int model, int on)
{
    QV_FAIL_IF(!actionOf(model), -1);
    editActionOf(model)->sound = on != 0;
    return 0;
}

int Qvi_QueAction(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    // Where each part stands now decides its way: settled first.
    settle();
    bool started = false;
    // The route is followed from `part`, and parts reached without an action are passed over
    // without ending the walk.
    for (int reached : qv::routeReach(scn(), part)) {
        const qv::Part *p = constPartAt(reached);
        const qv::PartAction *a = actionOfPart(*p);
        if (!a)
            continue;
        qv::ActionPlayer &player = scn().editActions();
        // The status must be read before queue changes it. A part resting at its end is about to
        // run backward and so gets the backward start sound; in other states the forward one is
        // taken.
        const bool back = player.status(reached, p->id.value()) == qv::actionStatus::kAtEnd;
        player.queue(reached, p->id.value(), *a, qv::frameTime());
        if (a->sound)
            qv::playActionSound(a->sounds[std::size_t(back ? qv::actionSounds::kBackwardStart
                                                            : qv::actionSounds::kForwardStart)].file);
        started = true;
    }
    // No part reached had an action: 1 tells this apart from the -1 of a bad part.
    if (!started)
        return 1;
    // The second settling takes in the plays just queued, so the poses match the current frame
    // when the call returns.
    settle();
    return 0;
}

int Qvi_StopAction(int part)
{
    QV_FAIL_IF(part != 0 && !constPartAt(part), -1);
    if (part == 0)
        scn().editActions().stopAll();
    else
        scn().editActions().stop(part);
    return 0;
}

int Qvi_GetActionStatus(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    // A part without an action gives the same -1 as a bad part index.
    if (!actionOfPart(*p))
        return -1;
    // Without this the status could date from an earlier frame, for example when a play has run
    // out since the last drawing.
    settle();
    return scn().actions().status(part, p->id.value());
}

int Qvi_GetRotatedVector(const Vector3 &rotation, Vector3 &vector)
{
    // `vector` is both input and result: it is turned by `rotation` and written back in place.
    vector = qv::Mat4::rotationXYZ(rotation).transformVector(vector);
    return 0;
}

int Qvi_SetHandleSW(int on)
{
    eng().selection.handlesShown = on != 0;
    return 0;
}

int Qvi_GetHandleSW() { return eng().selection.handlesShown ? 1 : 0; }

int Qvi_GetSound(int model, int index, int &param, QString &file)
{
    const qv::PartAction *a = actionOf(model);
    QV_FAIL_IF(!a, -1);
    QV_FAIL_IF(index < 0 || index >= qv::actionSounds::kCount, -1);
    const qv::ActionSound &sound = a->sounds[std::size_t(index)];
    param = sound.param;
    file = sound.file;
    return 0;
}

int Qvi_SetSound(int model, int index, int param, const QString &file)
{
    QV_FAIL_IF(!actionOf(model), -1);
    QV_FAIL_IF(index < 0 || index >= qv::actionSounds::kCount, -1);
    editActionOf(model)->sounds[std::size_t(index)] = {file, param};
    return 0;
}

int Qvi_GetActionRouteNum(int part)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p, -1);
    return int(p->route.size());
}

int Qvi_GetActionRoute(int part, int i)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p || i < 0 || i >= int(p->route.size()), -1);
    return p->route[std::size_t(i)];
}

int Qvi_addActionRoute(int part, int routePart)
{
    const qv::Part *p = constPartAt(part);
    QV_FAIL_IF(!p || !constPartAt(routePart), -1);
    // A loop and a full route both answer 1. The loop test comes before the push, so a route built
    // by this call does not lead back on itself.
    if (qv::routeWouldLoop(scn(), part, routePart) || int(p->route.size()) >= qv::kMaxRouteEntries)
        return 1;
    partAt(part)->route.push_back(routePart);
    return 0;
}

int Qvi_clearActionRoute(int part)
{
    QV_FAIL_IF(!constPartAt(part), -1);
    partAt(part)->route.clear();
    return 0;
}

int Qvi_checkLoopActionRoute(int part, int candidate)
{
    QV_FAIL_IF(!constPartAt(part) || !constPartAt(candidate), -1);
    // This is the same loop test as in Qvi_addActionRoute but without the limit on entries, so a 0
    // here does not promise that the part can be added.
    return qv::routeWouldLoop(scn(), part, candidate) ? 1 : 0;
}
