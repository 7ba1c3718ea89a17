#pragma once
// The sensors of a part: named boxes in the part's own space that set off
// an event when the walking eye enters them (sensor_watch.h).

#include "geometry/vec.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qv {

/// What a sensor does when the eye enters its box (Sensor::event).
namespace sensorEvents {
inline constexpr int kOff = 0;  ///< nothing
inline constexpr int kAct = 1;  ///< the target plays its action (and its route)
inline constexpr int kShow = 2; ///< the target is shown
inline constexpr int kHide = 3; ///< the target is hidden
constexpr bool isEvent(int event) { return event >= kOff && event <= kHide; }
} // namespace sensorEvents

/// Sensor::target of the part that holds the sensor.
inline constexpr int kSensorOwnPart = -1;

struct Sensor {
    QString name;
    Vec3 centre;            ///< mm, in the holding part's own space
    Vec3 size{1, 1, 1};     ///< mm: width, depth, height; each above 0
    int event = sensorEvents::kAct;
    int target = kSensorOwnPart; ///< a part index, or kSensorOwnPart

    /// True when `point` (the holding part's space) lies in the box, its
    /// faces included.
    bool contains(const Vec3 &point) const;
    Vec3 minCorner() const { return centre - size * 0.5f; }
    Vec3 maxCorner() const { return centre + size * 0.5f; }
    /// True for a finite box with sizes above 0, a known event and a target
    /// of kSensorOwnPart or a part index.
    static bool accepts(const Sensor &sensor);

    /// The most sensors a part keeps.
    static constexpr int kMaxPerPart = 100000;

    friend bool operator==(const Sensor &, const Sensor &) = default;
};

/// Which sensors of one part the eye stood in at the last check, to tell
/// an entry from a stay. One per engine: it watches the level walked in.
class SensorWatch {
public:
    /// The sensors of `sensors` (held by the part `levelId`) the eye at
    /// `eye` (that part's space) entered since the last check, in list
    /// order. A first check (`first`), a change of part and a sensor list
    /// of another length only record where the eye stands: nothing is
    /// entered then.
    std::vector<int> entered(std::uint64_t levelId, const std::vector<Sensor> &sensors, const Vec3 &eye, bool first);
    /// The next check is a first one.
    void forget() { m_levelId = 0; m_inside.clear(); }

private:
    std::uint64_t m_levelId = 0;
    std::vector<char> m_inside;
};

} // namespace qv
