#pragma once
// The action of an instance group: timed poses that each part drawing the
// group plays on its own (action_player.h), relative to the part's offset.

#include "offset.h"

#include <QString>

#include <array>
#include <vector>

namespace qv {

/// How an action's run ends (PartAction::type).
namespace actionTypes {
inline constexpr int kBackToStart = 1; ///< each run forwards; the part ends at its start pose
inline constexpr int kThereAndBack = 2; ///< each run forwards then backwards
inline constexpr int kStayAtEnd = 3;   ///< forwards, then rests at the end pose
constexpr bool isType(int type) { return type >= kBackToStart && type <= kStayAtEnd; }
} // namespace actionTypes

/// Repeat counts an action may carry: 0 (until stopped) .. kMaxActionLoops.
inline constexpr int kMaxActionLoops = 32767;

/// One key: a time in seconds from the action's start and a pose relative
/// to the part's own offset (location in mm, turned with the part; rotation
/// in degrees added to the part's; size factors multiplied with the part's).
struct ActionKey {
    float time = 0;
    Offset pose; ///< Offset's defaults are the start pose: no move, no turn, size 1
    friend bool operator==(const ActionKey &, const ActionKey &) = default;
};

/// The moments of an action that may sound (PartAction::sounds).
namespace actionSounds {
inline constexpr int kForwardStart = 0;
inline constexpr int kForwardEnd = 1;
inline constexpr int kBackwardStart = 2;
inline constexpr int kBackwardEnd = 3;
inline constexpr int kCount = 4;
} // namespace actionSounds

/// The sound of one moment: a sound file's name (empty: silent) and a
/// number the program keeps with it.
struct ActionSound {
    QString file;
    int param = -1;
    friend bool operator==(const ActionSound &, const ActionSound &) = default;
};

class PartAction {
public:
    /// One key at time 0 with the start pose, type 1, one run, sound off.
    PartAction() : m_keys(1) {}

    const std::vector<ActionKey> &keys() const { return m_keys; }
    int keyCount() const { return int(m_keys.size()); }
    /// Sets the number of keys (1 or more); new keys copy the last one.
    /// False (nothing changes) for a count below 1 or above kMaxKeys.
    bool setKeyCount(int count);
    /// Sets key `index`; false (nothing changes) for a bad index or a key
    /// that acceptsKey refuses.
    bool setKey(int index, const ActionKey &key);
    /// True for a finite time of 0 or more and a finite pose with sizes above 0.
    static bool acceptsKey(const ActionKey &key);

    int type = actionTypes::kBackToStart;
    int loops = 1;      ///< runs; 0 until stopped
    bool sound = false; ///< the action's sounds play
    std::array<ActionSound, actionSounds::kCount> sounds; ///< by the moments of actionSounds

    /// The time of one forward run: the last key's time (keys stay in the
    /// order given); 0 when the action has nothing to play.
    double length() const;
    /// The pose `time` seconds into one forward run, held within 0 ..
    /// length(), each value in straight proportion between the keys around
    /// (the first pair of keys in order whose times enclose it).
    Offset poseAt(double time) const;

    /// The most keys an action may hold: more is no animation of a part.
    static constexpr int kMaxKeys = 100000;

    friend bool operator==(const PartAction &, const PartAction &) = default;

private:
    std::vector<ActionKey> m_keys;
};

/// The part's offset with a key pose put on it: location base + R(base
/// rotation) * pose location, rotation base + pose (degrees, per axis), size
/// base * pose (per axis).
Offset composedOffset(const Offset &base, const Offset &pose);

} // namespace qv
