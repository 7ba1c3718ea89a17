#include "action_chunk.h"

#include "scene_format.h"

namespace qv::format {

namespace {

/// Bytes of a key: time and nine floats of pose.
constexpr std::size_t kKeyBytes = 4 + 36;
/// Bytes of an entry with no key: group, type, repeat count, sound, key count.
constexpr std::size_t kEntryHeadBytes = 4 + 4 + 4 + 1 + 4;

} // namespace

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
        if (!r.ok())
            break;
        if (!actionTypes::isType(action.type) || action.loops < 0 || action.loops > kMaxActionLoops) {
            why = QStringLiteral("an action of type %1 repeated %2 times").arg(action.type).arg(action.loops);
            return false;
        }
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
