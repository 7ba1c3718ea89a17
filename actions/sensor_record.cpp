/*
 * Copies sensors between the engine and plain records, one at a time for editing or a level's
 * whole list for undoing.
 */
#include "actions/sensor_record.h"

namespace sora {

bool SensorRecord::read(int level, int index)
{
    QString n;
    // Filled through copies, so a failed call leaves the record as it was.
    Vector3 c = centre, s = size;
    int e = event, t = target;
    if (Qvi_GetSensor(level, index, n, c, s, e, t) != 0)
        return false;
    name = n;
    centre = c;
    size = s;
    event = e;
    target = t;
    return true;
}

bool SensorRecord::write(int level, int index)
{
    const bool stored = Qvi_SetSensor(level, index, name, centre, size, event, target) == 0;
    QString kept;
    Vector3 c, s;
    int e = 0, t = -1;
    if (Qvi_GetSensor(level, index, kept, c, s, e, t) == 0)
        name = kept;
    return stored;
}

void SensorListSnapshot::take(int level)
{
    m_sensors.clear();
    const int n = Qvi_GetSensorNum(level);
    for (int i = 0; i < n; ++i) {
        SensorRecord r;
        r.read(level, i);
        m_sensors.push_back(r);
    }
}

void SensorListSnapshot::restore(int level) const
{
    // The count goes first, as sensors deleted since then must exist again before their values are
    // written.
    Qvi_SetSensorNum(level, count());
    for (int i = 0; i < count(); ++i) {
        SensorRecord r = m_sensors[size_t(i)];
        r.write(level, i);
    }
}

} // namespace sora
