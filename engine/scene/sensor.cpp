/*
 * Tests points against sensor boxes, checks a sensor's values, and finds newly entered boxes by
 * comparing each check with the inside flags kept from the last.
 */
#include "sensor.h"

namespace qv {

bool Sensor::contains(const Vec3 &point) const
{
    const Vec3 lo = minCorner(), hi = maxCorner();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z
           && point.z <= hi.z;
}

bool Sensor::accepts(const Sensor &sensor)
{
    return isFinite(sensor.centre) && isFinite(sensor.size) && sensor.size.x > 0 && sensor.size.y > 0
           && sensor.size.z > 0 && sensorEvents::isEvent(sensor.event) && sensor.target >= kSensorOwnPart;
}

std::vector<int> SensorWatch::entered(std::uint64_t levelId, const std::vector<Sensor> &sensors, const Vec3 &eye,
                                      bool first)
{
    const bool record = first || levelId != m_levelId || m_inside.size() != sensors.size();
    m_levelId = levelId;
    m_inside.resize(sensors.size());
    std::vector<int> entries;
    for (std::size_t i = 0; i < sensors.size(); ++i) {
        const char inside = sensors[i].contains(eye) ? 1 : 0;
        if (!record && inside && !m_inside[i])
            entries.push_back(int(i));
        // Stored on recording checks too: an eye that starts inside a box reports no entry until
        // it has been seen outside and comes back.
        m_inside[i] = inside;
    }
    return entries;
}

} // namespace qv
