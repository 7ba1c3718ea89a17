/*
 * Stores an action's timed keys, finds the pose at a moment by blending two neighbouring keys, and
 * combines such a pose with a part's offset. The list starts with one key and setKeyCount refuses
 * to empty it, which length and poseAt rely on when they read its ends.
 */
#include "part_action.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

Vec3 mix(const Vec3 &a, const Vec3 &b, float t) { return a + (b - a) * t; }

Vec3 timesEach(const Vec3 &a, const Vec3 &b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

} // namespace

bool PartAction::setKeyCount(int count)
{
    if (count < 1 || count > kMaxKeys)
        return false;
    // Added keys repeat the last one's time as well as its pose, so growing the list leaves length
    // unchanged.
    m_keys.resize(std::size_t(count), m_keys.back());
    return true;
}

bool PartAction::acceptsKey(const ActionKey &key)
{
    const Vec3 &s = key.pose.size;
    return std::isfinite(key.time) && key.time >= 0 && isFinite(key.pose.location) && isFinite(key.pose.rotation)
           && isFinite(s) && s.x > 0 && s.y > 0 && s.z > 0;
}

bool PartAction::setKey(int index, const ActionKey &key)
{
    if (index < 0 || index >= keyCount() || !acceptsKey(key))
        return false;
    m_keys[std::size_t(index)] = key;
    return true;
}

double PartAction::length() const { return std::max(0.0, double(m_keys.back().time)); }

Offset PartAction::poseAt(double time) const
{
    const double t = std::clamp(std::isfinite(time) ? time : 0.0, 0.0, length());
    for (std::size_t i = 0; i + 1 < m_keys.size(); ++i) {
        const ActionKey &a = m_keys[i];
        const ActionKey &b = m_keys[i + 1];
        // Key times may run backwards in the list, so each pair is ordered first. With times 0, 4,
        // 2 the length is 2, and time 1 falls a quarter of the way through the first pair.
        const double lo = std::min(a.time, b.time);
        const double hi = std::max(a.time, b.time);
        if (t < lo || t > hi)
            continue;
        const double span = double(b.time) - double(a.time);
        // Two keys at the same time have no span to divide by; the later one's pose is taken.
        const float f = span != 0 ? float((t - double(a.time)) / span) : 1.0f;
        return {mix(a.pose.location, b.pose.location, f), mix(a.pose.rotation, b.pose.rotation, f),
                mix(a.pose.size, b.pose.size, f)};
    }
    // Before every key (or one key): the nearest end of the list.
    return t <= double(m_keys.front().time) ? m_keys.front().pose : m_keys.back().pose;
}

Offset composedOffset(const Offset &base, const Offset &pose)
{
    Offset o;
    // The move follows the part's turn but not its size: under a base turned 90 degrees about Z, a
    // pose location of (100, 0, 0) moves the part by (0, 100, 0).
    o.location = base.location + Mat4::rotationXYZ(base.rotation).transformVector(pose.location);
    o.rotation = base.rotation + pose.rotation;
    o.size = timesEach(base.size, pose.size);
    return o;
}

} // namespace qv
