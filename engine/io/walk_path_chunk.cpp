// The walk-path chunk of documents: every path's keys and path actions
// (docs/formats/document.md, WALK).

#include "walk_path_chunk.h"
#include "scene_format.h"

#include <cmath>

namespace qv::format {

namespace {

/// A name of which at most kMaxPathNameLength UTF-16 code units are kept:
/// only the bytes that can make them are decoded.
QString boundedName(ByteReader &r)
{
    // The whole stored length is skipped, so reading goes on after the name however much is
    // dropped. A UTF-16 unit takes at most three bytes of UTF-8, so four per unit are enough, and
    // a character cut at the end of the decoded bytes falls beyond what left() keeps.
    const std::uint32_t n = r.u32();
    const char *p = r.skip(n);
    if (!p)
        return {};
    const std::size_t decoded = std::min<std::size_t>(n, std::size_t(kMaxPathNameLength) * 4);
    return QString::fromUtf8(p, qsizetype(decoded)).left(kMaxPathNameLength);
}

// Smallest records, to refuse counts the payload cannot hold before
// reserving room for them.
constexpr std::size_t kMinKey = 36 + 4 + 8;
constexpr std::size_t kMinAction = 4 + 4 + 8;
// A path with no keys and no actions: key count, action span and action count, 12 bytes.
constexpr std::size_t kMinPath = 4 + 4 + 4;

} // namespace

void writeWalkPaths(ByteWriter &w, const WalkPaths &paths, const std::function<int(int)> &partRef)
{
    w.u32(std::uint32_t(paths.count()));
    for (int p = 0; p < paths.count(); ++p) {
        const WalkPath &path = *paths.get(p);
        w.u32(std::uint32_t(path.keyCount()));
        for (const PathKey &k : path.keys()) {
            writeViewRecord(w, k.view);
            w.f64(k.time);
        }
        // The slots may have gaps, so the span and the number filled are both stored. Slots 0 and
        // 2 filled and 1 empty give a span of 3, a count of 2 and two records with indexes 0 and
        // 2.
        int count = 0;
        for (const auto &a : path.actions())
            count += a ? 1 : 0;
        w.u32(std::uint32_t(path.actionSpan()));
        w.u32(std::uint32_t(count));
        for (int i = 0; i < path.actionSpan(); ++i) {
            const PathAction *a = path.action(i);
            if (!a)
                continue;
            w.u32(std::uint32_t(i));
            w.i32(partRef(a->part));
            w.f64(a->time);
        }
    }
}

// Each path is read and checked in full before it goes into `paths`, but a fault in a later one
// leaves the earlier ones there.
bool readWalkPaths(ByteReader &r, WalkPaths &paths, const std::function<int(int)> &mapPart, QString &why)
{
    const auto fault = [&why](const QString &what) {
        why = what;
        return false;
    };
    const std::uint32_t pathCount = r.u32();
    if (pathCount > std::uint32_t(kMaxWalkPaths))
        return fault(QStringLiteral("more than %1 walk paths").arg(kMaxWalkPaths));
    if (!r.canHold(pathCount, kMinPath))
        return fault(QStringLiteral("it claims more entries than it holds"));
    for (std::uint32_t p = 0; p < pathCount && r.ok(); ++p) {
        const std::uint32_t keyCount = r.u32();
        if (keyCount > std::uint32_t(kMaxPathKeys))
            return fault(QStringLiteral("a walk path has more than %1 keys").arg(kMaxPathKeys));
        if (!r.canHold(keyCount, kMinKey))
            return fault(QStringLiteral("a walk path claims more keys than it holds"));
        std::vector<PathKey> keys(keyCount);
        for (PathKey &k : keys) {
            k.view.eye = readVec3(r);
            k.view.direction = readVec3(r);
            k.view.fieldOfView = r.f32();
            k.view.tilt = r.f32();
            k.view.distance = r.f32();
            k.view.name = boundedName(r);
            k.time = r.f64();
            if (!r.ok())
                return fault(QStringLiteral("its data ends too soon"));
            if (!viewNumbersFinite(k.view) || !validKeyTime(k.time))
                return fault(QStringLiteral("a key's pose or time is not a finite number, or its time is negative"));
        }
        const std::uint32_t span = r.u32();
        const std::uint32_t count = r.u32();
        // The span cannot be tested against the bytes left, as empty slots take none, so its fixed
        // limit is what bounds the vector below. Each record fills a slot of its own, hence no
        // more records than slots.
        if (span > std::uint32_t(kMaxPathActions) || count > span)
            return fault(QStringLiteral("a walk path has more than %1 path actions").arg(kMaxPathActions));
        if (!r.canHold(count, kMinAction))
            return fault(QStringLiteral("a walk path claims more path actions than it holds"));
        std::vector<std::optional<PathAction>> actions(span);
        // Starts below the first index so that 0 passes; the signed 64-bit type holds -1 and every
        // 32-bit index. Rising indexes also mean that no slot is filled twice.
        std::int64_t previous = -1;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t index = r.u32();
            const int savedPart = r.i32();
            PathAction a;
            a.time = r.f64();
            if (!r.ok())
                return fault(QStringLiteral("its data ends too soon"));
            if (index >= span || std::int64_t(index) <= previous)
                return fault(QStringLiteral("path action indexes are not rising within their span"));
            previous = index;
            // A stored -1 marks a part that was not written and stays -1; a -1 from mapPart for
            // another number is a fault.
            a.part = savedPart == -1 ? -1 : mapPart(savedPart);
            if (savedPart != -1 && a.part < 0)
                return fault(QStringLiteral("a path action names part %1, which the file does not hold").arg(savedPart));
            if (!std::isfinite(a.time))
                return fault(QStringLiteral("a path action's time is not a finite number"));
            actions[index] = a;
        }
        WalkPath path;
        path.setKeys(std::move(keys));
        path.setActions(std::move(actions));
        paths.add(std::move(path));
    }
    // The loop also ends when the reader fails on a count, which no check inside it may have
    // reported.
    return r.ok() || fault(QStringLiteral("its data ends too soon"));
}

} // namespace qv::format
