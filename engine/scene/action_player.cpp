/*
 * Turns a clock time into a status and key pose for each part that plays an action. A play is
 * recorded by queue, and settle then runs it through playPointAt, which depends on nothing but its
 * arguments, and either stores the result or erases the play. The readers report what was last
 * stored, so a new time shows only after settle has run. A part without an entry counts as resting
 * at its start.
 */
#include "action_player.h"

#include "scene.h"

#include <algorithm>
#include <cmath>

namespace qv {

PlayPoint playPointAt(const PartAction &action, const ActionPlay &play, double time)
{
    using namespace actionStatus;
    const double length = action.length();
    PlayPoint point;
    if (!(length > 0)) {
        point.over = true;
        return point;
    }
    // Tested before the clock is looked at, so a resting play holds its end pose at whatever time
    // is passed.
    if (play.atEnd) {
        point.status = kAtEnd;
        point.pose = action.poseAt(length);
        return point;
    }
    // A NaN or infinite difference counts as 0, which keeps fmod below on finite input.
    const double elapsed = std::isfinite(time - play.start) ? std::max(0.0, time - play.start) : 0.0;
    if (play.backwards) {
        point.over = elapsed >= length;
        if (!point.over) {
            point.status = kBackwards;
            point.pose = action.poseAt(length - elapsed);
        }
        return point;
    }
    const bool thereAndBack = action.type == actionTypes::kThereAndBack;
    const double run = thereAndBack ? 2 * length : length;
    // With length 2, there and back, and 3 loops, the play ends at 2 * 2 * 3 = 12. A loop count of
    // 0 skips this test, so the run repeats.
    if (action.loops > 0 && elapsed >= run * action.loops) {
        if (action.type == actionTypes::kStayAtEnd) {
            point.status = kAtEnd;
            point.pose = action.poseAt(length);
        } else {
            point.over = true;
        }
        return point;
    }
    // With length 2 there and back, run is 4: elapsed 5 gives within 1, forwards at 1; elapsed 7
    // gives within 3, backwards at 4 - 3 = 1.
    const double within = std::fmod(elapsed, run);
    if (thereAndBack && within >= length) {
        point.status = kBackwards;
        point.pose = action.poseAt(run - within);
    } else {
        point.status = kForwards;
        point.pose = action.poseAt(within);
    }
    return point;
}

void ActionPlayer::queue(int part, std::uint64_t partId, const PartAction &action, double time)
{
    // The old play must be read before the erase, which leaves this pointer dangling. An entry
    // with another partId is not found, so the new part starts forwards.
    const ActionPlay *old = find(part, partId);
    const bool back = old && old->atEnd;
    m_plays.erase(part);
    if (!(action.length() > 0))
        return;
    ActionPlay play;
    play.partId = partId;
    play.start = time;
    play.backwards = back;
    play.status = back ? actionStatus::kBackwards : actionStatus::kForwards;
    play.pose = back ? action.poseAt(action.length()) : action.poseAt(0);
    m_plays.emplace(part, play);
}

bool ActionPlayer::settle(const Scene &scene, double time)
{
    bool changed = false;
    for (auto it = m_plays.begin(); it != m_plays.end();) {
        ActionPlay &play = it->second;
        const Part *part = scene.part(it->first);
        // The id tells the part from a later one at the same index; a mismatch yields an "over"
        // point and the play is erased below.
        const Model *model = part && part->id.value() == play.partId ? scene.model(part->model) : nullptr;
        const PlayPoint point = model && model->action ? playPointAt(*model->action, play, time) : PlayPoint{{}, {}, true};
        if (point.over) {
            it = m_plays.erase(it);
            changed = true;
            continue;
        }
        if (point.status != play.status || !(point.pose == play.pose)) {
            play.status = point.status;
            play.pose = point.pose;
            changed = true;
        }
        // Kept for the next calls: playPointAt then holds the end pose, and queue chooses the way
        // back.
        play.atEnd = point.status == actionStatus::kAtEnd;
        ++it;
    }
    return changed;
}

const ActionPlay *ActionPlayer::find(int part, std::uint64_t partId) const
{
    const auto it = m_plays.find(part);
    return it != m_plays.end() && it->second.partId == partId ? &it->second : nullptr;
}

int ActionPlayer::status(int part, std::uint64_t partId) const
{
    const ActionPlay *play = find(part, partId);
    return play ? play->status : actionStatus::kAtStart;
}

const Offset *ActionPlayer::pose(int part, std::uint64_t partId) const
{
    const ActionPlay *play = find(part, partId);
    return play ? &play->pose : nullptr;
}

int ActionPlayer::playingCount() const
{
    return int(std::count_if(m_plays.begin(), m_plays.end(), [](const auto &entry) {
        return entry.second.status == actionStatus::kForwards || entry.second.status == actionStatus::kBackwards;
    }));
}

} // namespace qv
