#pragma once
// One sensor of a level as the sensor editor exchanges it with the engine,
// and the level's whole sensor list kept aside so that the editor's Cancel
// can put it back exactly as it was when the editor opened.

#include "qvi.h"

#include <QString>

#include <vector>

namespace sora {

/// Events of a sensor (the index of the editor's event option).
enum class SensorEvent { Off = 0, Act = 1, Show = 2, Hide = 3 };

/// SensorRecord: a named box (centre; size as width, depth, height) with an
/// event and a target part (-1 the part that holds the sensor).
struct SensorRecord {
    QString name;
    Vector3 centre{};
    Vector3 size{1, 1, 1};
    int target = -1;
    int event = int(SensorEvent::Act);

    /// Qvi_GetSensor: false (the record unchanged) for a bad level or index.
    bool read(int level, int index);
    /// Qvi_SetSensor; the name comes back from the engine as it keeps it.
    bool write(int level, int index);
};

/// OpenSensors: every sensor of one level at one moment.
class SensorListSnapshot {
public:
    /// Reads the level's sensors in order.
    void take(int level);
    /// Makes the level's list exactly the one taken: as many sensors, in the
    /// same order, each with its values (sensors deleted since come back,
    /// sensors added since go).
    void restore(int level) const;
    int count() const { return int(m_sensors.size()); }
    const std::vector<SensorRecord> &sensors() const { return m_sensors; }

private:
    std::vector<SensorRecord> m_sensors;
};

} // namespace sora
