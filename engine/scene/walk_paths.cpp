/*
 * Plays back camera paths made of timed keys, starts the actions set along them, and keeps the
 * list of paths with one saved copy. Key times are durations; starts() sums them into a cache on
 * demand, and the time queries build on it. Whatever changes a key or its time must therefore
 * clear m_startsValid.
 */
#include "walk_paths.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

/// Turns unit direction `a` towards `b` by the fraction `s` of the angle
/// between them, at an even pace. Directions nearly alike blend; directions
/// nearly opposite turn about the vertical (or, looking straight up or
/// down, about X).
Vec3 turnBetween(const Vec3 &a, const Vec3 &b, float s)
{
    const float c = std::clamp(dot(a, b), -1.0f, 1.0f);
    // Near 0 and 180 degrees sinOmega approaches 0 and the division at the end would blow up, so
    // both ends of the range are handled apart.
    if (c > 0.9995f)
        return normalized(a * (1 - s) + b * s);
    if (c < -0.9995f) {
        Vec3 axis = cross(a, Vec3{0, 0, 1});
        if (length(axis) < 1e-3f)
            axis = cross(a, Vec3{1, 0, 0});
        axis = normalized(axis);
        const Vec3 side = cross(axis, a);
        const float angle = kPi * s;
        return normalized(a * std::cos(angle) + side * std::sin(angle));
    }
    const float omega = std::acos(c);
    const float sinOmega = std::sin(omega);
    // Halfway between directions 90 degrees apart, both weights are sin 45 / sin 90, about 0.707.
    return normalized(a * (std::sin((1 - s) * omega) / sinOmega) + b * (std::sin(s * omega) / sinOmega));
}

} // namespace

// ---------------------------------------------------------------- keys

PathKey *WalkPath::editKey(int k)
{
    if (k < 0 || k >= keyCount())
        return nullptr;
    // The caller may change the key's time through the pointer, so the cache is dropped now.
    // Changing it after a later time query, which rebuilds the cache, would leave the starts
    // stale.
    m_startsValid = false;
    return &m_keys[std::size_t(k)];
}

bool WalkPath::insertKey(int at, PathKey key)
{
    if (at < 0 || at > keyCount() || keyCount() >= kMaxPathKeys)
        return false;
    m_keys.insert(m_keys.begin() + at, std::move(key));
    m_startsValid = false;
    return true;
}

bool WalkPath::removeKey(int k)
{
    if (k < 0 || k >= keyCount())
        return false;
    m_keys.erase(m_keys.begin() + k);
    m_startsValid = false;
    return true;
}

void WalkPath::setKeys(std::vector<PathKey> keys)
{
    m_keys = std::move(keys);
    m_startsValid = false;
}

const std::vector<double> &WalkPath::starts() const
{
    // Times of 2, 3 and 4 give starts of 0, 2 and 5. The last key's time enters no start, so
    // totalTime is 5, not 9.
    if (!m_startsValid) {
        m_starts.resize(m_keys.size());
        double t = 0;
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            m_starts[i] = t;
            t += m_keys[i].time;
        }
        m_startsValid = true;
    }
    return m_starts;
}

double WalkPath::keyStart(int k) const
{
    return k >= 0 && k < keyCount() ? starts()[std::size_t(k)] : 0;
}

double WalkPath::totalTime() const { return m_keys.empty() ? 0 : starts().back(); }

int WalkPath::segmentAt(double t) const
{
    const std::vector<double> &s = starts();
    // Finds the first start after t: with starts 0, 2, 5, t = 2 yields key 1. Of keys that share a
    // start, the last is taken.
    const auto it = std::upper_bound(s.begin(), s.end(), t);
    return std::max(0, int(it - s.begin()) - 1);
}

std::optional<ViewRecord> WalkPath::poseAt(double t) const
{
    // NaN is turned away here because clamp would pass it on.
    if (m_keys.empty() || std::isnan(t))
        return std::nullopt;
    const int n = keyCount();
    t = std::clamp(t, 0.0, totalTime());
    const int i = segmentAt(t);
    const ViewRecord &a = m_keys[std::size_t(i)].view;
    if (i >= n - 1)
        return a;
    const ViewRecord &b = m_keys[std::size_t(i + 1)].view;
    const std::vector<double> &s = starts();
    const double span = s[std::size_t(i + 1)] - s[std::size_t(i)];
    const float f = span > 0 ? float(std::clamp((t - s[std::size_t(i)]) / span, 0.0, 1.0)) : 0.0f;
    // The curve needs an eye on either side of the stretch; at the ends of the path the nearest
    // key serves twice.
    const Vec3 &before = m_keys[std::size_t(std::max(i - 1, 0))].view.eye;
    const Vec3 &after = m_keys[std::size_t(std::min(i + 2, n - 1))].view.eye;
    ViewRecord v;
    v.eye = catmullRom(before, a.eye, b.eye, after, f);
    v.direction = turnBetween(normalized(a.direction), normalized(b.direction), f);
    v.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * f;
    v.tilt = a.tilt + (b.tilt - a.tilt) * f;
    v.distance = a.distance + (b.distance - a.distance) * f;
    v.name = a.name;
    return v;
}

int WalkPath::insertAt(double t)
{
    if (m_keys.empty() || !validKeyTime(t) || keyCount() >= kMaxPathKeys)
        return -1;
    const int last = keyCount() - 1;
    PathKey key;
    int at = 0;
    if (t >= totalTime()) {
        // Past the end: the last key's stretch reaches to the new one.
        key.view = m_keys.back().view;
        // With starts 0, 2, 5, inserting at 7 sets the old last key's time to 2, whatever it was.
        m_keys.back().time = t - keyStart(last);
        at = last + 1;
    } else {
        // With starts 0, 2, 5, inserting at 3 cuts key 1's time of 3 into 1 and 2, so later keys
        // keep their starts. The pose must be read before the times change.
        const int i = segmentAt(t);
        key.view = *poseAt(t);
        const double before = t - keyStart(i);
        key.time = std::max(0.0, m_keys[std::size_t(i)].time - before);
        m_keys[std::size_t(i)].time = before;
        at = i + 1;
    }
    key.view.name.clear();
    m_keys.insert(m_keys.begin() + at, std::move(key));
    m_startsValid = false;
    return at;
}

// ---------------------------------------------------------------- path actions

const PathAction *WalkPath::action(int i) const
{
    return i >= 0 && i < actionSpan() && m_actions[std::size_t(i)] ? &*m_actions[std::size_t(i)] : nullptr;
}

PathAction *WalkPath::editAction(int i)
{
    return i >= 0 && i < actionSpan() && m_actions[std::size_t(i)] ? &*m_actions[std::size_t(i)] : nullptr;
}

int WalkPath::addAction()
{
    if (actionSpan() >= kMaxPathActions)
        return -1;
    m_actions.emplace_back(PathAction{});
    return actionSpan() - 1;
}

bool WalkPath::removeAction(int i)
{
    if (!action(i))
        return false;
    // The slot stays behind empty, so the indexes of later actions do not shift; addAction only
    // appends.
    m_actions[std::size_t(i)].reset();
    return true;
}

void WalkPath::armActions()
{
    for (std::optional<PathAction> &a : m_actions)
        if (a)
            a->fired = false;
}

int WalkPath::fireActions(double t, const std::function<void(int part)> &start)
{
    int fired = 0;
    for (std::optional<PathAction> &a : m_actions) {
        // Actions start in index order, not by time. A negative time never fires, and the negated
        // comparison keeps NaN out.
        if (!a || a->fired || a->time < 0 || !(a->time <= t))
            continue;
        // Marked before the call, so a nested fireActions from start does not start it twice. The
        // callback must not add actions, since the loop is walking m_actions.
        a->fired = true;
        ++fired;
        if (start)
            start(a->part);
    }
    return fired;
}

// ---------------------------------------------------------------- the list

int WalkPaths::add(WalkPath path)
{
    if (count() >= kMaxWalkPaths)
        return -1;
    m_paths.push_back(std::move(path));
    return count() - 1;
}

bool WalkPaths::remove(int position)
{
    if (!get(position))
        return false;
    m_paths.erase(m_paths.begin() + position);
    return true;
}

bool WalkPaths::save(int position)
{
    const WalkPath *p = get(position);
    if (!p)
        return false;
    // One copy serves the whole list, so saving another path replaces it. The id is kept because
    // positions shift when a path is removed.
    m_saved = Saved{p->id(), p->keys(), p->actions()};
    return true;
}

bool WalkPaths::restore(int position)
{
    WalkPath *p = get(position);
    if (!p || !m_saved || m_saved->path != p->id())
        return false;
    // The copy stays in m_saved, so a path can be restored more than once.
    p->setKeys(m_saved->keys);
    p->setActions(m_saved->actions);
    return true;
}

} // namespace qv
