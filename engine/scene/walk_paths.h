#pragma once
// Walk paths: lists of timed view keys that the walk-through plays back,
// each with the path actions that start parts' actions on the way.
//
// Key i's time value is the stretch from key i to key i + 1: key 0 sits at
// time 0, key i at the sum of the values of keys 0..i-1, and the path lasts
// the sum of the values of keys 0..n-2. The start of every key is kept in a
// table built again on the first question after the keys changed, so that
// finding the pose at a time costs a binary search.

#include "geometry/curve.h"
#include "materials.h"
#include "revision.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

/// Bounds that the files and the calls keep alike.
inline constexpr int kMaxWalkPaths = 4096;
inline constexpr int kMaxPathKeys = 1 << 20;
inline constexpr int kMaxPathActions = 1 << 16;
/// UTF-16 code units of a key's name.
inline constexpr int kMaxPathNameLength = 256;

struct PathKey {
    ViewRecord view;
    double time = 0; ///< seconds from this key to the next
    friend bool operator==(const PathKey &, const PathKey &) = default;
};

/// A part whose action starts when the play-back reaches `time` (seconds
/// from the path's start; a negative time never comes).
struct PathAction {
    int part = -1;
    double time = -1;
    bool fired = false; ///< started since the path actions were last armed
    friend bool operator==(const PathAction &, const PathAction &) = default;
};

/// True when a key time value is one a path can hold: finite and 0 or more.
inline bool validKeyTime(double t) { return t >= 0 && t <= 1e12; }

class WalkPath {
public:
    int keyCount() const { return int(m_keys.size()); }
    const std::vector<PathKey> &keys() const { return m_keys; }
    const PathKey *key(int k) const { return k >= 0 && k < keyCount() ? &m_keys[std::size_t(k)] : nullptr; }
    /// Mutable access; the key starts are worked out again.
    PathKey *editKey(int k);
    /// Puts `key` at `at` (0..keyCount()); false past the key limit or a bad place.
    bool insertKey(int at, PathKey key);
    bool removeKey(int k);
    /// The path's name: its key 0's, empty without keys.
    QString name() const { return m_keys.empty() ? QString() : m_keys.front().view.name; }

    /// Time of key k from the start (see above); 0 for a bad key.
    double keyStart(int k) const;
    /// The path's total time.
    double totalTime() const;
    /// The pose `t` seconds into the path, `t` held within 0..totalTime();
    /// its name is the key's before. Nothing for a path without keys.
    std::optional<ViewRecord> poseAt(double t) const;
    /// Puts a key at time `t` (0 or more) with the pose there, the time
    /// values around it split so that later keys keep their times; at or
    /// past the end it comes last with the last key's pose. Its number, -1
    /// for a path without keys or at the key limit.
    int insertAt(double t);

    // ---- path actions: indexes are never given again while the path lives
    int actionSpan() const { return int(m_actions.size()); }
    const PathAction *action(int i) const;
    PathAction *editAction(int i);
    /// A new action (part -1, time -1); its index, -1 at the limit.
    int addAction();
    bool removeAction(int i);
    /// Every action may fire again.
    void armActions();
    /// Fires the armed actions due at `t` (time 0 or more, at most `t`) in
    /// index order, calling `start(part)` for each; how many fired.
    int fireActions(double t, const std::function<void(int part)> &start);
    /// The whole action table, deleted entries as empty slots (files, copies).
    const std::vector<std::optional<PathAction>> &actions() const { return m_actions; }
    void setActions(std::vector<std::optional<PathAction>> actions) { m_actions = std::move(actions); }
    void setKeys(std::vector<PathKey> keys);

    /// The play-back time the program last told (Qvi_SetDisplayTime).
    double displayTime = 0;

    /// Tells this path from every other of the process.
    std::uint64_t id() const { return m_id.value(); }

private:
    /// The segment holding time t: the last key whose start is at most t.
    int segmentAt(double t) const;
    const std::vector<double> &starts() const;

    std::vector<PathKey> m_keys;
    std::vector<std::optional<PathAction>> m_actions;
    mutable std::vector<double> m_starts; ///< key starts, with the total last
    mutable bool m_startsValid = false;
    UniqueId m_id;
};

/// The scene's walk paths in list order, and the one copy of a path that
/// an editing dialog keeps to put back on cancel.
class WalkPaths {
public:
    int count() const { return int(m_paths.size()); }
    WalkPath *get(int position) { return position >= 0 && position < count() ? &m_paths[std::size_t(position)] : nullptr; }
    const WalkPath *get(int position) const
    {
        return position >= 0 && position < count() ? &m_paths[std::size_t(position)] : nullptr;
    }
    /// A new empty path last in the list; its position, -1 at the limit.
    int add(WalkPath path = {});
    bool remove(int position);
    void clear() { m_paths.clear(); m_saved.reset(); }

    /// Keeps a copy of the path's keys and actions; false for a bad position.
    bool save(int position);
    /// Puts the copy back into the path it was taken of; false when there is
    /// none or it is of another path.
    bool restore(int position);

private:
    struct Saved {
        std::uint64_t path = 0;
        std::vector<PathKey> keys;
        std::vector<std::optional<PathAction>> actions;
    };
    std::vector<WalkPath> m_paths;
    std::optional<Saved> m_saved;
};

} // namespace qv
