/*
 * Saves and loads two lists that parts carry: their sensors and their routes to other parts. Both
 * share one layout, a count of parts and then, for each, its index, an item count and the items.
 * Writing picks the parts with something to list and turns scene indexes into file indexes.
 * Reading goes through readPartLists, which checks the counts, while a callback checks and stores
 * the items. The parts must be in the scene before their lists are read.
 */
#include "sensor_chunk.h"

#include "scene_format.h"
#include "scene/action_route.h"

namespace qv::format {

namespace {

/// Bytes of a sensor with an empty name: name length, centre, size, event, target.
constexpr std::size_t kSensorBytes = 4 + 12 + 12 + 4 + 4;
/// Bytes of a part's entry with nothing in it: part and count.
constexpr std::size_t kPartHeadBytes = 4 + 4;

// Keeps the order of `parts`. An index with no part behind it is skipped, so the writers can use
// scene.part on each result without a null check.
template <class Has>
std::vector<int> holding(const Scene &scene, const std::vector<int> &parts, Has has)
{
    std::vector<int> out;
    for (int i : parts)
        if (const Part *p = scene.part(i); p && has(*p))
            out.push_back(i);
    return out;
}

bool hasSensors(const Part &p) { return !p.sensors.empty(); }
bool hasRoute(const Part &p) { return !p.route.empty(); }

/// The part an entry names, with a check that no part comes twice.
Part *listedPart(Scene &scene, int part, std::vector<char> &seen, QString &why)
{
    Part *p = part >= 0 ? scene.partStore().get(part) : nullptr;
    if (!p) {
        why = QStringLiteral("it names a part the file does not hold");
        return nullptr;
    }
    // The list grows to the highest part met, with 0 for not seen. Part 5 as the first entry makes
    // it six long; a second entry for 5 then finds 1 there and is refused.
    if (seen.size() <= std::size_t(part))
        seen.resize(std::size_t(part) + 1, 0);
    if (seen[std::size_t(part)]++) {
        why = QStringLiteral("it names a part twice");
        return nullptr;
    }
    return p;
}

/// Reads a list of parts, each a part index, a count of at most `most`
/// items of at least `itemBytes` bytes, then the items, which `readItems`
/// (part, count) takes: false with `why` on damage, true when it read them
/// or the payload ended inside them. `what` names the items in messages.
template <class ReadItems>
bool readPartLists(ByteReader &r, const LoadedPartIndex &loaded, std::uint32_t most, std::size_t itemBytes,
                   const char *what, QString &why, ReadItems readItems)
{
    // Both counts come from the file, so each is checked against the bytes left before it is used:
    // 1,000 parts need at least 8,000 bytes.
    const std::uint32_t count = r.u32();
    if (!r.canHold(count, kPartHeadBytes)) {
        why = QStringLiteral("it claims more parts than it holds");
        return false;
    }
    for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
        // An index the file does not hold is not refused here; it is passed on, and readItems
        // finds it through listedPart.
        const int part = loaded(r.i32());
        const std::uint32_t n = r.u32();
        if (!r.ok())
            break;
        if (n > most || !r.canHold(n, itemBytes)) {
            why = QStringLiteral("a part claims %1 %2").arg(n).arg(QLatin1String(what));
            return false;
        }
        if (!readItems(part, n))
            return false;
    }
    // A short read either breaks out of the loop or comes back from readItems as true, so this one
    // message serves both.
    if (!r.ok()) {
        why = QStringLiteral("it ends inside the %1 of a part").arg(QLatin1String(what));
        return false;
    }
    return true;
}

} // namespace

bool anySensors(const Scene &scene, const std::vector<int> &parts) { return !holding(scene, parts, hasSensors).empty(); }
bool anyRoutes(const Scene &scene, const std::vector<int> &parts) { return !holding(scene, parts, hasRoute).empty(); }

void writeSensors(ByteWriter &w, const Scene &scene, const std::vector<int> &parts, const SavedPartIndex &saved)
{
    // A part stays listed, with a count of 0, even when all its sensors are dropped below, because
    // the number of parts is already written.
    const std::vector<int> listed = holding(scene, parts, hasSensors);
    w.u32(std::uint32_t(listed.size()));
    for (int i : listed) {
        std::vector<const Sensor *> kept;
        for (const Sensor &s : scene.part(i)->sensors)
            if (s.target == kSensorOwnPart || saved(s.target) >= 0)
                kept.push_back(&s);
        w.i32(saved(i));
        w.u32(std::uint32_t(kept.size()));
        for (const Sensor *s : kept) {
            w.string(s->name);
            writeVec3(w, s->centre);
            writeVec3(w, s->size);
            w.i32(s->event);
            // The own-part mark is written as it stands, not as an index, so it holds wherever the
            // part lands on loading.
            w.i32(s->target == kSensorOwnPart ? kSensorOwnPart : saved(s->target));
        }
    }
}

void writeRoutes(ByteWriter &w, const Scene &scene, const std::vector<int> &parts, const SavedPartIndex &saved)
{
    const std::vector<int> listed = holding(scene, parts, hasRoute);
    w.u32(std::uint32_t(listed.size()));
    for (int i : listed) {
        // With 3 saved as 0, 5 as 2 and 9 not written, the route 3, 9, 5 becomes a count of 2,
        // then 0 and 2. The order of the entries is kept.
        std::vector<int> kept;
        for (int entry : scene.part(i)->route)
            if (scene.part(entry) && saved(entry) >= 0)
                kept.push_back(saved(entry));
        w.i32(saved(i));
        w.u32(std::uint32_t(kept.size()));
        for (int entry : kept)
            w.i32(entry);
    }
}

bool readSensors(ByteReader &r, Scene &scene, const LoadedPartIndex &loaded, QString &why)
{
    std::vector<char> seen;
    return readPartLists(r, loaded, std::uint32_t(Sensor::kMaxPerPart), kSensorBytes, "sensors", why,
                         [&](int part, std::uint32_t n) {
                             std::vector<Sensor> sensors(n);
                             for (Sensor &s : sensors) {
                                 s.name = r.string();
                                 s.centre = readVec3(r);
                                 s.size = readVec3(r);
                                 s.event = r.i32();
                                 const int target = r.i32();
                                 if (!r.ok())
                                     return true;
                                 s.target = target == kSensorOwnPart ? kSensorOwnPart : loaded(target);
                                 // The second test looks at the target as read, so a lookup that
                                 // gives -1 is a fault and is not taken for the own-part mark.
                                 if (s.target < kSensorOwnPart || (target != kSensorOwnPart && s.target < 0)) {
                                     why = QStringLiteral("a sensor's target is a part the file does not hold");
                                     return false;
                                 }
                                 if (!Sensor::accepts(s)) {
                                     why = QStringLiteral("a sensor no part can keep");
                                     return false;
                                 }
                             }
                             // The part gets its sensors only when all of them have passed, and
                             // they replace what it held. Parts read before a fault keep their new
                             // sensors.
                             Part *p = listedPart(scene, part, seen, why);
                             if (p)
                                 p->sensors = std::move(sensors);
                             return p != nullptr;
                         });
}

bool readRoutes(ByteReader &r, Scene &scene, const LoadedPartIndex &loaded, QString &why)
{
    std::vector<char> seen;
    return readPartLists(r, loaded, std::uint32_t(kMaxRouteEntries), 4, "route entries", why,
                         [&](int part, std::uint32_t n) {
                             std::vector<int> entries(n);
                             for (int &entry : entries)
                                 entry = loaded(r.i32());
                             if (!r.ok())
                                 return true;
                             if (!listedPart(scene, part, seen, why))
                                 return false;
                             // If part 1 already leads to part 2, an entry for 1 in part 2's route
                             // is dropped without failing the load. The order in the file thus
                             // decides which entry of a loop survives.
                             for (int entry : entries) {
                                 if (!scene.part(entry)) {
                                     why = QStringLiteral("a route names a part the file does not hold");
                                     return false;
                                 }
                                 // Entries go in one by one, so that none lets the routes loop.
                                 if (!routeWouldLoop(scene, part, entry))
                                     scene.partStore().get(part)->route.push_back(entry);
                             }
                             return true;
                         });
}

} // namespace qv::format
