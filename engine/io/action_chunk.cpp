/*
 * Writes and reads two lists, the actions of models and the sounds of those actions, each as a
 * count followed by entries that start with a group number. The readers pass that number through
 * `mapGroup`, so an entry can land on another group than it was written from. Sounds attach only
 * to a model that already has an action, so readActions must run before readActionSounds. Both
 * readers return false with a reason in `why`, and entries applied before the failure stay in the
 * scene.
 */
#include "action_chunk.h"

#include "scene_format.h"

#include <algorithm>

namespace qv::format {

namespace {

/// Bytes of a key: time and nine floats of pose.
constexpr std::size_t kKeyBytes = 4 + 36;
/// Bytes of an entry with no key: group, type, repeat count, sound, key count.
constexpr std::size_t kEntryHeadBytes = 4 + 4 + 4 + 1 + 4;

/// Bytes of an entry of sounds with empty names: group, four lengths and numbers.
constexpr std::size_t kSoundEntryBytes = 4 + actionSounds::kCount * 8;

/// The action of group `i` when one of its sounds is set, else null.
const PartAction *soundingAction(const Scene &scene, int i)
{
    const Model *m = scene.model(i);
    if (!m || !m->action)
        return nullptr;
    for (const ActionSound &s : m->action->sounds)
        if (s != ActionSound{})
            return &*m->action;
    return nullptr;
}

} // namespace

// True exactly when writeActionSounds would write at least one entry.
bool anyActionSounds(const Scene &scene, const std::vector<int> &models)
{
    return std::any_of(models.begin(), models.end(), [&](int i) { return soundingAction(scene, i) != nullptr; });
}

void writeActionSounds(ByteWriter &w, const Scene &scene, const std::vector<int> &models)
{
    // Gathered first because the count goes ahead of the entries; the same filter keeps
    // soundingAction from returning null in the loop below.
    std::vector<int> sounding;
    for (int i : models)
        if (soundingAction(scene, i))
            sounding.push_back(i);
    w.u32(std::uint32_t(sounding.size()));
    for (int i : sounding) {
        w.i32(i);
        // Unset sounds are written too, so the reader can take a fixed number of them without a
        // count.
        for (const ActionSound &s : soundingAction(scene, i)->sounds) {
            w.string(s.file);
            w.i32(s.param);
        }
    }
}

bool readActionSounds(ByteReader &r, Scene &scene, const std::function<int(int)> &mapGroup, QString &why)
{
    const std::uint32_t count = r.u32();
    if (!r.canHold(count, kSoundEntryBytes)) {
        why = QStringLiteral("it claims more entries than it holds");
        return false;
    }
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        const int group = mapGroup(r.i32());
        // Read in full even when the group turns out to have no action, so that the next entry
        // starts at the right byte.
        std::array<ActionSound, actionSounds::kCount> sounds;
        for (ActionSound &s : sounds) {
            s.file = r.string();
            s.param = r.i32();
        }
        if (!r.ok())
            break;
        Model *m = scene.model(group) ? scene.modelStore().get(group) : nullptr;
        if (m && m->action)
            m->action->sounds = std::move(sounds);
    }
    if (!r.ok()) {
        why = QStringLiteral("it ends inside an entry");
        return false;
    }
    return true;
}

void writeActions(ByteWriter &w, const Scene &scene, const std::vector<int> &models)
{
    std::vector<int> holding;
    for (int i : models)
        if (const Model *m = scene.model(i); m && m->action)
            holding.push_back(i);
    w.u32(std::uint32_t(holding.size()));
    for (int i : holding) {
        const PartAction &a = *scene.model(i)->action;
        w.i32(i);
        w.i32(a.type);
        w.i32(a.loops);
        w.boolean(a.sound);
        w.u32(std::uint32_t(a.keyCount()));
        for (const ActionKey &k : a.keys()) {
            w.f32(k.time);
            writeOffset(w, k.pose);
        }
    }
}

bool readActions(ByteReader &r, Scene &scene, const std::function<int(int)> &mapGroup, QString &why)
{
    const std::uint32_t count = r.u32();
    // An entry has at least one key, so its least size is 17 + 40 = 57 bytes: a count of 2 needs
    // 114.
    if (!r.canHold(count, kEntryHeadBytes + kKeyBytes)) {
        why = QStringLiteral("it claims more actions than it holds");
        return false;
    }
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        const int group = mapGroup(r.i32());
        PartAction action;
        action.type = r.i32();
        action.loops = r.i32();
        action.sound = r.boolean();
        const std::uint32_t keys = r.u32();
        // Tested before the values, so that a truncated entry is reported as such and not as a bad
        // type.
        if (!r.ok())
            break;
        if (!actionTypes::isType(action.type) || action.loops < 0 || action.loops > kMaxActionLoops) {
            why = QStringLiteral("an action of type %1 repeated %2 times").arg(action.type).arg(action.loops);
            return false;
        }
        // The key count is bounded before setKeyCount uses it.
        if (keys < 1 || keys > std::uint32_t(PartAction::kMaxKeys) || !r.canHold(keys, kKeyBytes)) {
            why = QStringLiteral("an action claims %1 keys").arg(keys);
            return false;
        }
        action.setKeyCount(int(keys));
        for (std::uint32_t k = 0; k < keys; ++k) {
            ActionKey key;
            key.time = r.f32();
            key.pose = readOffset(r);
            if (!action.setKey(int(k), key)) {
                why = QStringLiteral("key %1 of an action is out of range").arg(k);
                return false;
            }
        }
        Model *m = scene.modelStore().get(group);
        // A model that already has an action keeps it, so of two entries for one group the first
        // wins.
        if (m && !m->action)
            m->action = std::move(action);
    }
    if (!r.ok()) {
        why = QStringLiteral("it ends inside an action");
        return false;
    }
    return true;
}

} // namespace qv::format
