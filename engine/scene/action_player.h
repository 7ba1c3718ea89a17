#pragma once
// The play-back of part actions: which parts play their group's action,
// since when and which way, and the pose each is at for the time last
// settled. Owned by the scene, so that a new scene plays nothing.

#include "part_action.h"

#include <cstdint>
#include <unordered_map>

namespace qv {

class Scene;

/// Codes of ActionPlayer::status.
namespace actionStatus {
inline constexpr int kAtStart = 0;   ///< at rest at the part's own offset
inline constexpr int kForwards = 1;  ///< playing forwards
inline constexpr int kAtEnd = 2;     ///< at rest at the end pose (type 3 played to its end)
inline constexpr int kBackwards = 3; ///< playing backwards
} // namespace actionStatus

/// How one part plays its group's action.
struct ActionPlay {
    std::uint64_t partId = 0; ///< Part::id of the part that plays
    double start = 0;         ///< clock time of the run's start
    bool backwards = false;   ///< a way back from the end pose to the start
    bool atEnd = false;       ///< resting at the end pose
    int status = actionStatus::kForwards;
    Offset pose;              ///< the key pose at the time last settled
};

/// Where a play stands at a time: its status, its key pose, and whether
/// it is over (the part back at its own offset).
struct PlayPoint {
    int status = actionStatus::kAtStart;
    Offset pose;
    bool over = false;
};

/// The point of `play` of `action` at clock time `time` (earlier times count
/// as its start). Type 1: runs forwards of the action's length; type 2: runs
/// forwards then backwards; type 3: runs forwards, then rests at the end
/// pose; a way back (ActionPlay::backwards) is one backward run. A run count
/// of 0 repeats until stopped; an action of length 0 is over at once.
PlayPoint playPointAt(const PartAction &action, const ActionPlay &play, double time);

class ActionPlayer {
public:
    /// Starts part `part`'s play of `action` at `time`: a part resting at
    /// the end pose goes back, any other starts forwards from its start
    /// pose. An action of length 0 plays nothing (the part rests at its
    /// start). Call Scene::settleActions afterwards.
    void queue(int part, std::uint64_t partId, const PartAction &action, double time);
    /// The part rests at its start pose.
    void stop(int part) { m_plays.erase(part); }
    void stopAll() { m_plays.clear(); }

    /// Brings every play to `time`: plays of parts gone (or replaced), of
    /// groups without an action and plays that are over end. True when any
    /// pose or status changed.
    bool settle(const Scene &scene, double time);

    /// The status as last settled; kAtStart for a part that does not play.
    int status(int part, std::uint64_t partId) const;
    /// The key pose of a part as last settled, null when it rests at its start.
    const Offset *pose(int part, std::uint64_t partId) const;
    /// Parts playing forwards or backwards as last settled.
    int playingCount() const;
    bool empty() const { return m_plays.empty(); }

private:
    const ActionPlay *find(int part, std::uint64_t partId) const;

    std::unordered_map<int, ActionPlay> m_plays;
};

} // namespace qv
