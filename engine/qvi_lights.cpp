// Lights: the scene's table of lights, their switches, the current light
// the panes mark and drags move, and light-setting files.

#include "qvi.h"
#include "qvi_internal.h"

#include "platform/light_file.h"
#include "scene/lights.h"

namespace {

/// A light's position is a length for point and spot lights only: a
/// parallel light's is the unit vector of its angles.
bool positionIsLength(const qv::LightRecord &r) { return qv::LightType(r.type) != qv::LightType::Parallel; }

} // namespace

int Qvi_CreateLight()
{
    // A full table refuses the new light before anything is built or changed.
    QV_FAIL_IF(scn().lights().count() >= qv::kMaxLights, -1);
    qv::Light l = qv::newSceneLight(scn().lights().count());
    // The new light is not in the table yet, so it is not counted here: it starts on only while
    // fewer than kMaxLightsOn others are on, and otherwise joins switched off.
    l.on = qv::lightsOn(scn().lights()) < qv::kMaxLightsOn;
    return scn().editLights().add(l);
}

int Qvi_DelLight(int light)
{
    QV_FAIL_IF(!scn().lights().alive(light), -1);
    scn().editLights().remove(light);
    // The current light is either -1 or a live index, so deleting it leaves no current light.
    if (eng().currentLight == light)
        eng().currentLight = -1;
    return 0;
}

int Qvi_GetLight(int light, qv::LightRecord &record, QString &name)
{
    const qv::Light *l = scn().lights().get(light);
    QV_FAIL_IF(!l, -1);
    record = l->record;
    // Records hold lengths in mm and callers see the display unit; converting a parallel light's
    // unit vector would spoil its length of 1.
    if (positionIsLength(record))
        record.position = eng().fromMm(record.position);
    name = l->name;
    return 0;
}

int Qvi_SetLight(int light, qv::LightRecord &record, QString &name)
{
    QV_FAIL_IF(!scn().lights().alive(light), -1);
    // A document keeps only what it can read back.
    QV_FAIL_IF(!qv::lightRecordSound(record), -1);
    qv::Light *l = scn().editLights().get(light);
    l->record = record;
    // The incoming type decides, since it has just replaced the stored one. The converted position
    // goes into the stored copy, so the caller's record keeps its own units.
    if (positionIsLength(record))
        l->record.position = eng().toMm(record.position);
    l->name = name;
    return 0;
}

int Qvi_GetTopLightIndex(QString &name)
{
    return enumerateFrom(scn().lights(), -1, eng().cursors.light, name,
                         [](const qv::Light &l) { return l.name; });
}

int Qvi_GetNextLightIndex(QString &name)
{
    int &cursor = eng().cursors.light;
    // A negative cursor means that no walk is under way. Passing it on would start again at the
    // top, as Qvi_GetTopLightIndex does with -1.
    if (cursor < 0)
        return -1;
    return enumerateFrom(scn().lights(), cursor, cursor, name,
                         [](const qv::Light &l) { return l.name; });
}

int Qvi_GetMaxLightNum() { return qv::kMaxLights; }

int Qvi_GetLightSwitch(int light)
{
    const qv::Light *l = scn().lights().get(light);
    // A dead index answers 0, the same as a light that is off, so this call cannot tell whether a
    // light exists.
    QV_FAIL_IF(!l, 0);
    return l->on ? 1 : 0;
}

int Qvi_OnLight(int light)
{
    QV_FAIL_IF(!scn().lights().alive(light), -1);
    // The limit has its own result code, which lets a caller tell it from the -1 of a dead index.
    if (!qv::lightMaySwitchOn(scn().lights(), light))
        return qv::kLightLimitReached;
    scn().editLights().get(light)->on = true;
    return 0;
}

int Qvi_OffLight(int light)
{
    QV_FAIL_IF(!scn().lights().alive(light), -1);
    scn().editLights().get(light)->on = false;
    return 0;
}

int Qvi_TurnLights(int on)
{
    scn().editLights().forEach([on](int, qv::Light &l) { l.on = on != 0; });
    // Switching every light on can exceed the number allowed at once, so the surplus is dealt with
    // after the loop; loading a light file ends with the same step.
    qv::keepLightsOnWithinLimit(scn().editLights());
    return 0;
}

int Qvi_OffAllLights() { return Qvi_TurnLights(0); }

int Qvi_SetCurrentLight(int light)
{
    // -1 is accepted and means no current light.
    QV_FAIL_IF(light != -1 && !scn().lights().alive(light), -1);
    eng().currentLight = light;
    return 0;
}

int Qvi_GetCurrentLight() { return eng().currentLight; }

int Qvi_MoveLight(int pane, int light, Vector3 &point, Vector3 &previous)
{
    QV_FAIL_IF(!qv::Engine::validPane(pane), -1);
    QV_FAIL_IF(!scn().lights().alive(light), -1);
    QV_FAIL_IF(!isFinite(point) || !isFinite(previous), -1);
    const qv::ViewRecord &view = scn().currentView;
    qv::LightDragPane drag;
    drag.pane = pane;
    drag.forward = qv::paneAxes(pane, view).forward;
    drag.eye = view.eye;
    qv::Light *l = scn().editLights().get(light);
    // Only a parallel light turns about the scene's centre; a drag calls this at every mouse move.
    if (!positionIsLength(l->record)) {
        // Only a parallel light pays for the bounds of the whole scene. An empty scene has no
        // middle, so a default point stands in for it.
        const qv::Aabb box = scn().worldBounds(0);
        drag.sceneCentre = box.empty() ? qv::Vec3{} : box.center();
    }
    // Both mouse points are turned into mm to match the stored record. The dragged record is
    // worked out from the old one and then replaces it whole.
    l->record = qv::draggedLight(l->record, drag, eng().toMm(point), eng().toMm(previous));
    return 0;
}

int Qvi_GetLightView(int light, Vector3 &eye, Vector3 &direction, float &, float &tilt, float &distance)
{
    const qv::Light *l = scn().lights().get(light);
    QV_FAIL_IF(!l, -1);
    const qv::LightView v = qv::lightView(l->record, scn().worldBounds(0));
    eye = eng().fromMm(v.eye);
    direction = v.direction;
    // Tilt is reported as 0 for each light, and the unnamed parameter before it is not written, so
    // the caller's value there stays.
    tilt = 0;
    distance = eng().fromMm(v.distance);
    return 0;
}

int Qvi_SaveLightFile(const QString &path, int, int)
{
    std::vector<qv::Light> lights;
    // The lights are gathered into a plain list without their indices, so the file does not say
    // which slot a light had.
    scn().lights().forEach([&lights](int, const qv::Light &l) { lights.push_back(l); });
    QString error;
    const bool saved = guarded(__func__, false, [&] { return qv::writeLightFile(path, lights, &error); });
    if (!saved) {
        qCWarning(lcQvi, "%s: %s", __func__, qPrintable(error));
        return -1;
    }
    return 0;
}

int Qvi_LoadLightFile(const QString &path, int, int)
{
    QString error;
    std::optional<std::vector<qv::Light>> lights =
        guarded(__func__, std::optional<std::vector<qv::Light>>(), [&] { return qv::readLightFile(path, &error); });
    if (!lights) {
        qCWarning(lcQvi, "%s: %s", __func__, qPrintable(error));
        return -1;
    }
    // The table is cleared only once the file has been read in full; a failed read has returned by
    // now with the scene's lights untouched.
    qv::SlotStore<qv::Light> &store = scn().editLights();
    store.clear();
    for (qv::Light &l : *lights)
        store.add(std::move(l));
    qv::keepLightsOnWithinLimit(store);
    // Both values were indices into the table just replaced, so neither may outlive it. A walk
    // must start again with Qvi_GetTopLightIndex.
    eng().currentLight = -1;
    eng().cursors.light = -1;
    return 0;
}
