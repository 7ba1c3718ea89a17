// Sensors: the flat calls over the sensor lists of parts, the sensor
// editor's picking and selection, and the check of the walking eye.

#include "qvi.h"
#include "qvi_internal.h"

#include <limits>
#include <utility>

namespace {

// Edits the boxes that parts carry as sensors, picks one of them with a ray, and fires their
// events when the walking eye enters. A box lies in its own part's space, in mm, so the pick ray
// and the eye are first taken through the inverse of the part's world matrix. Reads use sensorsOf,
// which gives null for a missing part, while changes use editSensors, which relies on the level
// having been checked. The selected sensor is a bare index into the current level's list and is
// checked again when read.
const std::vector<qv::Sensor> *sensorsOf(int level)
{
    const qv::Part *p = constPartAt(level);
    return p ? &p->sensors : nullptr;
}

bool validSensor(int level, int index)
{
    const std::vector<qv::Sensor> *list = sensorsOf(level);
    return list && index >= 0 && index < int(list->size());
}

/// The list of `level` for editing (the scene's revision moves: the panes
/// outline sensors while the editor is open).
std::vector<qv::Sensor> &editSensors(int level) { return partAt(level)->sensors; }

/// The sensor the interface gives, in mm.
qv::Sensor sensorFrom(const QString &name, const Vector3 &centre, const Vector3 &size, int event, int target)
{
    return {name, eng().toMm(centre), eng().toMm(size), event, target};
}

/// The ray parameter at which the ray enters the box (0 when it starts
/// inside), or -1 when it misses it.
float rayEntersBox(const qv::Vec3 &origin, const qv::Vec3 &direction, const qv::Vec3 &lo, const qv::Vec3 &hi)
{
    // Starting at 0 leaves out whatever lies behind the ray's origin and gives 0 for a start
    // inside the box.
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, and dividing by 0 would give
        // infinities or NaN. It misses if it runs outside the pair; otherwise this axis sets no
        // limit.
        if (direction[i] == 0) {
            if (origin[i] < lo[i] || origin[i] > hi[i])
                return -1;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / direction[i], t1 = (hi[i] - origin[i]) / direction[i];
        // With a negative direction the ray meets the high face first, so the two are put in
        // order.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // The ray is in the box only where its spans on the three axes overlap. Spans of 2 to 5 and 3
    // to 8 give enter 3 and leave 5, a hit at 3; spans of 2 to 5 and 6 to 8 give 6 and 5, a miss.
    return enter <= leave ? enter : -1;
}

/// Carries out one sensor event on `target`; true when it did something.
bool fire(int event, int target)
{
    switch (event) {
    case qv::sensorEvents::kAct:
        return constPartAt(target) && Qvi_QueAction(target) == 0;
    case qv::sensorEvents::kShow:
    case qv::sensorEvents::kHide:
        if (!constPartAt(target))
            return false;
        // Recorded before the switch, because Qvi_SetPartsDisp with part -1 puts back the state
        // that was there before.
        qv::recordActionDisplay(target);
        partAt(target)->displayed = event == qv::sensorEvents::kShow;
        return true;
    default:
        return false;
    }
}

} // namespace

int Qvi_GetSensorNum(int level)
{
    const std::vector<qv::Sensor> *list = sensorsOf(level);
    // A missing part gives -1, so that 0 can mean a part without sensors.
    QV_FAIL_IF(!list, -1);
    return int(list->size());
}

int Qvi_SetSensorNum(int level, int count)
{
    QV_FAIL_IF(!sensorsOf(level), -1);
    QV_FAIL_IF(count < 0 || count > qv::Sensor::kMaxPerPart, -1);
    // Shrinking drops sensors from the end of the list; growing appends default ones to be filled
    // in with Qvi_SetSensor.
    editSensors(level).resize(std::size_t(count));
    return 0;
}

int Qvi_GetSensor(int level, int index, QString &name, Vector3 &centre, Vector3 &size, int &event, int &target)
{
    QV_FAIL_IF(!validSensor(level, index), -1);
    const qv::Sensor &s = (*sensorsOf(level))[std::size_t(index)];
    name = s.name;
    centre = eng().fromMm(s.centre);
    size = eng().fromMm(s.size);
    event = s.event;
    target = s.target;
    return 0;
}

int Qvi_SetSensor(int level, int index, const QString &name, const Vector3 &centre, const Vector3 &size, int event,
                  int target)
{
    QV_FAIL_IF(!validSensor(level, index), -1);
    const qv::Sensor s = sensorFrom(name, centre, size, event, target);
    // The sensor is judged after conversion to mm and before the list is opened for editing, so a
    // refused one leaves the old entry in place.
    QV_FAIL_IF(!qv::Sensor::accepts(s), -1);
    editSensors(level)[std::size_t(index)] = s;
    return 0;
}

int Qvi_AddSensor(int level, int index, const QString &name, const Vector3 &centre, const Vector3 &size, int event,
                  int target)
{
    const std::vector<qv::Sensor> *list = sensorsOf(level);
    QV_FAIL_IF(!list, -1);
    // An index equal to the size is allowed and appends: with 3 sensors, 0 to 3 are valid. A full
    // list takes no more at any position.
    QV_FAIL_IF(index < 0 || index > int(list->size()) || int(list->size()) >= qv::Sensor::kMaxPerPart, -1);
    const qv::Sensor s = sensorFrom(name, centre, size, event, target);
    QV_FAIL_IF(!qv::Sensor::accepts(s), -1);
    std::vector<qv::Sensor> &edit = editSensors(level);
    edit.insert(edit.begin() + index, s);
    return 0;
}

int Qvi_DelSensor(int level, int index)
{
    QV_FAIL_IF(!validSensor(level, index), -1);
    std::vector<qv::Sensor> &edit = editSensors(level);
    edit.erase(edit.begin() + index);
    // An index past the end would name no sensor. With 3 sensors and the last, 2, selected, any
    // deletion leaves 2 entries and the selection is cleared. Lists of other levels do not concern
    // it.
    if (level == eng().currentLevel && eng().selectedSensor >= int(edit.size()))
        eng().selectedSensor = -1;
    return 0;
}

int Qvi_SwapSensor(int level, int a, int b)
{
    QV_FAIL_IF(!validSensor(level, a) || !validSensor(level, b), -1);
    // Equal indices would change nothing, so the list is not opened for editing and the scene's
    // revision stays.
    if (a != b)
        std::swap(editSensors(level)[std::size_t(a)], editSensors(level)[std::size_t(b)]);
    return 0;
}

int Qvi_SelectSensor(Vector3 &origin, Vector3 &direction, int &index)
{
    // Set before the checks, so that every failure leaves -1 and not the caller's old value.
    index = -1;
    QV_FAIL_IF(!isFinite(origin) || !isFinite(direction), -1);
    const int level = eng().currentLevel;
    const std::vector<qv::Sensor> *list = sensorsOf(level);
    if (!list || list->empty())
        return -1;
    // Into the level's space; the ray parameter keeps comparing along the ray.
    const qv::Mat4 toLevel = scn().worldMatrix(level).inverted();
    // Only the origin is converted to mm. A longer or shorter direction rescales the ray parameter
    // for all boxes alike, so the nearest stays the nearest.
    const qv::Vec3 o = toLevel.transformPoint(eng().toMm(origin)), d = toLevel.transformVector(direction);
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const qv::Sensor &s = (*list)[i];
        const float t = rayEntersBox(o, d, s.minCorner(), s.maxCorner());
        // On a tie the lower index wins: a ray starting inside two overlapping boxes gets 0 for
        // both and picks the first.
        if (t >= 0 && t < nearest) {
            nearest = t;
            index = int(i);
        }
    }
    return index >= 0 ? 0 : -1;
}

int Qvi_SetSelectSensor(int index)
{
    // Cleared first, so an invalid index ends with nothing selected and not with the previous
    // sensor.
    eng().selectedSensor = -1;
    if (index == -1)
        return 0;
    QV_FAIL_IF(!validSensor(eng().currentLevel, index), -1);
    eng().selectedSensor = index;
    scn().touch();
    return 0;
}

int Qvi_GetSelectSensor()
{
    // The current level may have changed or its list shrunk since the selection was made, so a
    // stale index is reported as -1.
    const int index = eng().selectedSensor;
    return validSensor(eng().currentLevel, index) ? index : -1;
}

int Qvi_GetSensorBoundary(int level, int sensor, int side, Vector3 &point)
{
    QV_FAIL_IF(!validSensor(level, sensor) || (side != 0 && side != 1), -1);
    const qv::Sensor &s = (*sensorsOf(level))[std::size_t(sensor)];
    // The corner is given in the part's own space, in the caller's unit; the world matrix is not
    // applied.
    point = eng().fromMm(side == 1 ? s.maxCorner() : s.minCorner());
    return 0;
}

int Qvi_SetSensorDefineMode(int on)
{
    eng().sensorDefineMode = on != 0 ? 1 : 0;
    // The mode is kept in the engine, not the scene, so the scene is touched explicitly for the
    // panes that outline sensors while the editor is open.
    scn().touch();
    return 0;
}

int Qvi_GetSensorDefineMode() { return eng().sensorDefineMode; }

int Qvi_GetLastPartsIndex()
{
    // Going through the const scene keeps this a read, where the non-const one is meant for edits.
    const qv::SlotStore<qv::Part> &parts = std::as_const(scn()).partStore();
    int last = 0;
    for (int i = parts.first(); i >= 0; i = parts.next(i))
        last = i;
    return last;
}

int Qvi_CheckPartsIndex(int part) { return constPartAt(part) ? 0 : 1; }

int Qvi_CheckSensor(int level, Vector3 &eye, int first)
{
    const qv::Part *p = constPartAt(level);
    QV_FAIL_IF(!p, -1);
    QV_FAIL_IF(!isFinite(eye), -1);
    // The sensors are stored relative to their part, so the eye is brought into the part's space
    // once and compared there.
    const qv::Vec3 local = scn().worldMatrix(level).inverted().transformPoint(eng().toMm(eye));
    // The events may change the list's part (its display), so the entries
    // are taken first and the sensors read again as each fires.
    const std::vector<int> entered = eng().sensorWatch.entered(p->id.value(), p->sensors, local, first != 0);
    int fired = 0;
    for (int i : entered) {
        const qv::Sensor &s = constPartAt(level)->sensors[std::size_t(i)];
        // A target of kSensorOwnPart means the part that carries the sensor, so it is replaced by
        // level before the event is carried out.
        if (fire(s.event, s.target == qv::kSensorOwnPart ? level : s.target))
            ++fired;
    }
    // Counts the events that took effect, not the sensors entered: with 3 entered and one aimed at
    // a missing part, the result is 2.
    return fired;
}
