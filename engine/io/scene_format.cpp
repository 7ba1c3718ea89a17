/*
 * Turns colour, light and view records and the shape parameters of parts into bytes and back. The
 * plain records are bare field sequences, so each writer and its reader must keep the same order.
 * Shape parameters come in behind a code and a byte size: readParams picks the type by code, and
 * readRecord holds the reading to that size. Revolve, extrusion and sweep records also carry a
 * version and point lists, which go through writeList and readList. Errors are kept in the reader,
 * so a caller tells a damaged record from an absent or unknown one by the reader's state, not by
 * the nullopt.
 */
#include "scene_format.h"

#include "geometry/profile_mesh.h"

namespace qv::format {

// The record has no size or version of its own: a field added, dropped or moved here shifts all
// that is read after it, in files already written too.
void writeColourRecord(ByteWriter &w, const ColourRecord &c)
{
    writeRgb(w, c.ambient);
    writeRgb(w, c.colour);
    writeRgb(w, c.reflection);
    writeRgb(w, c.emission);
    w.f32(c.opacity);
    w.f32(c.refractionIndex);
    w.f32(c.reflectivity);
    w.f32(c.highlight);
    w.i16(c.type);
    // Written and read back like the other fields, so the value survives a round trip.
    w.i16(c.padding);
}

ColourRecord readColourRecord(ByteReader &r)
{
    ColourRecord c;
    c.ambient = readRgb(r);
    c.colour = readRgb(r);
    c.reflection = readRgb(r);
    c.emission = readRgb(r);
    c.opacity = r.f32();
    c.refractionIndex = r.f32();
    c.reflectivity = r.f32();
    c.highlight = r.f32();
    c.type = r.i16();
    c.padding = r.i16();
    return c;
}

// The unnamed fields are stored as well; leaving one out would move the fields behind it.
void writeLightRecord(ByteWriter &w, const LightRecord &l)
{
    writeRgb(w, l.colour);
    writeRgb(w, l.secondColour);
    writeVec3(w, l.unnamed);
    writeVec3(w, l.position);
    w.f32(l.ambient);
    w.f32(l.elevation);
    w.f32(l.direction);
    w.f32(l.unnamed2);
    w.f32(l.spotAngle);
    writeVec3(w, l.reference);
    w.i32(l.type);
}

LightRecord readLightRecord(ByteReader &r)
{
    LightRecord l;
    l.colour = readRgb(r);
    l.secondColour = readRgb(r);
    l.unnamed = readVec3(r);
    l.position = readVec3(r);
    l.ambient = r.f32();
    l.elevation = r.f32();
    l.direction = r.f32();
    l.unnamed2 = r.f32();
    l.spotAngle = r.f32();
    l.reference = readVec3(r);
    l.type = r.i32();
    return l;
}

void writeViewRecord(ByteWriter &w, const ViewRecord &v)
{
    writeVec3(w, v.eye);
    writeVec3(w, v.direction);
    w.f32(v.fieldOfView);
    w.f32(v.tilt);
    w.f32(v.distance);
    // The name makes the record's length vary, so a reader cannot step over a view without reading
    // it.
    w.string(v.name);
}

ViewRecord readViewRecord(ByteReader &r)
{
    ViewRecord v;
    v.eye = readVec3(r);
    v.direction = readVec3(r);
    v.fieldOfView = r.f32();
    v.tilt = r.f32();
    v.distance = r.f32();
    v.name = r.string();
    return v;
}

namespace {

// Types whose ParamRecord derives from ListRecord vary in length and get the size passed in; the
// others must match their one fixed size exactly.
template <class T>
std::optional<ShapeParams> readRecord(ByteReader &r, std::uint32_t size)
{
    if constexpr (std::is_base_of_v<ListRecord<T>, ParamRecord<T>>) {
        const std::size_t start = r.position();
        std::optional<T> rec = ParamRecord<T>::read(r, size);
        // The fields must use up the stated size exactly. A record of another version passes this
        // test, as knownVersion has skipped to its end, and gives nullopt with the reader still
        // good.
        if (!r.ok() || r.position() - start != size) {
            r.fail();
            return std::nullopt;
        }
        return rec ? std::optional<ShapeParams>(std::move(*rec)) : std::nullopt;
    } else {
        if (size != ParamRecord<T>::size) {
            r.fail();
            return std::nullopt;
        }
        return ShapeParams{ParamRecord<T>::read(r)};
    }
}

// Profile points are x, y; route points x, y, z; each followed by its flag.
void writeCoords(ByteWriter &w, const ProfilePoint &p)
{
    w.f32(p.x);
    w.f32(p.y);
}

void writeCoords(ByteWriter &w, const Vec3 &p)
{
    w.f32(p.x);
    w.f32(p.y);
    w.f32(p.z);
}

void readCoords(ByteReader &r, ProfilePoint &p)
{
    p.x = r.f32();
    p.y = r.f32();
}

void readCoords(ByteReader &r, Vec3 &p)
{
    p.x = r.f32();
    p.y = r.f32();
    p.z = r.f32();
}

// Bytes per point in a list, flag included: 2 floats and a flag make 12, 3 floats and a flag 16.
// These must follow writeCoords and readCoords, since both listBytes and the limit in readList
// rest on them. The 0 is for point types without a specialisation.
template <class Point>
constexpr std::uint32_t kPointBytes = 0;
template <>
constexpr std::uint32_t kPointBytes<ProfilePoint> = 12;
template <>
constexpr std::uint32_t kPointBytes<Vec3> = 16;

template <class Point>
std::uint32_t listBytes(const std::vector<Point> &points)
{
    return 4 + std::uint32_t(points.size()) * kPointBytes<Point>;
}

// The points set the count: missing flags are written as 0 and surplus ones dropped, so the bytes
// always match listBytes.
template <class Point>
void writeList(ByteWriter &w, const std::vector<Point> &points, const std::vector<std::int32_t> &flags)
{
    w.u32(std::uint32_t(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        writeCoords(w, points[i]);
        w.i32(i < flags.size() ? flags[i] : 0);
    }
}

// A count within the limit and the bytes left of the record, then the
// points; fails the reader otherwise.
template <class Point>
void readList(ByteReader &r, std::size_t end, std::vector<Point> &points, std::vector<std::int32_t> &flags)
{
    const std::uint32_t count = r.u32();
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 40 bytes
    // left, 40 / 12 allows 3 profile points and a count of 4 fails. The test of `end` comes first
    // because the subtraction is unsigned. All this precedes the resize, so a damaged count
    // allocates nothing.
    if (!r.ok() || count > std::uint32_t(kMaxProfilePoints) || r.position() > end
        || count > (end - r.position()) / kPointBytes<Point>) {
        r.fail();
        return;
    }
    points.resize(count);
    flags.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        readCoords(r, points[i]);
        flags[i] = r.i32();
    }
}

// The version, or nullopt with the record passed over when it is a later one.
bool knownVersion(ByteReader &r, std::uint32_t size)
{
    // Keeps `size - 4` below from wrapping round. False thus has two meanings, told apart by the
    // reader: failed for a record too short, still good for another version.
    if (size < 4) {
        r.fail();
        return false;
    }
    if (r.u32() == kProfileRecordVersion)
        return true;
    r.skip(size - 4);
    return false;
}

// Last step of the list readers. The reader is tested first, so acceptsParams judges only values
// that were really read; refused values fail the reader just as missing bytes do.
template <class T>
std::optional<T> accepted(ByteReader &r, T rec)
{
    if (!r.ok() || !acceptsParams(rec)) {
        r.fail();
        return std::nullopt;
    }
    return rec;
}

} // namespace

template <>
std::uint32_t ListRecord<RevolveParams>::size(const RevolveParams &p)
{
    // Version, five 4-byte values, then the list: 3 profile points give 4 + 20 + 4 + 36 = 64. It
    // must change together with write, as readRecord refuses a size that differs from the bytes
    // read.
    return 4 + 5 * 4 + listBytes(p.profile);
}

template <>
void ListRecord<RevolveParams>::write(ByteWriter &w, const RevolveParams &p)
{
    w.u32(kProfileRecordVersion);
    w.i32(p.divisions);
    w.f32(p.startAngle);
    w.f32(p.endAngle);
    w.i32(p.smoothing);
    w.i32(p.sectionFaces);
    writeList(w, p.profile, p.profileFlags);
}

template <>
std::optional<RevolveParams> ListRecord<RevolveParams>::read(ByteReader &r, std::uint32_t size)
{
    // Taken before the version is read, because `size` counts from the record's first byte.
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    RevolveParams p;
    p.divisions = r.i32();
    p.startAngle = r.f32();
    p.endAngle = r.f32();
    p.smoothing = r.i32();
    p.sectionFaces = r.i32();
    readList(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

template <>
std::uint32_t ListRecord<ExtrusionParams>::size(const ExtrusionParams &p)
{
    // 4 profile points give 4 + 4 + (4 + 48) = 60 bytes.
    return 4 + 4 + listBytes(p.profile);
}

template <>
void ListRecord<ExtrusionParams>::write(ByteWriter &w, const ExtrusionParams &p)
{
    w.u32(kProfileRecordVersion);
    w.i32(p.sectionFaces);
    writeList(w, p.profile, p.profileFlags);
}

template <>
std::optional<ExtrusionParams> ListRecord<ExtrusionParams>::read(ByteReader &r, std::uint32_t size)
{
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    ExtrusionParams p;
    p.sectionFaces = r.i32();
    readList(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

template <>
std::uint32_t ListRecord<SweepParams>::size(const SweepParams &p)
{
    // A route of 2 points and a profile of 4 give 4 + 4 + 36 + 52 = 96 bytes.
    return 4 + 4 + listBytes(p.route) + listBytes(p.profile);
}

template <>
void ListRecord<SweepParams>::write(ByteWriter &w, const SweepParams &p)
{
    w.u32(kProfileRecordVersion);
    w.i32(p.sectionFaces);
    writeList(w, p.route, p.routeFlags);
    writeList(w, p.profile, p.profileFlags);
}

template <>
std::optional<SweepParams> ListRecord<SweepParams>::read(ByteReader &r, std::uint32_t size)
{
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    SweepParams p;
    p.sectionFaces = r.i32();
    // Route before profile, as written. Both lists share one `end`, so the profile can claim only
    // what the route has left, and a failed route stops the second readList before it resizes.
    readList(r, end, p.route, p.routeFlags);
    readList(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

std::optional<ShapeParams> readParams(ByteReader &r)
{
    const std::uint32_t code = r.u32();
    const std::uint32_t size = r.u32();
    switch (code) {
    case 0:
        // Code 0 stands for no parameters: nullopt with the reader still good, unless a size other
        // than 0 contradicts it.
        if (size != 0)
            r.fail();
        return std::nullopt;
    case ParamRecord<SphereParams>::code: return readRecord<SphereParams>(r, size);
    case ParamRecord<CylinderParams>::code: return readRecord<CylinderParams>(r, size);
    case ParamRecord<PoleParams>::code: return readRecord<PoleParams>(r, size);
    case ParamRecord<RingParams>::code: return readRecord<RingParams>(r, size);
    case ParamRecord<WallParams>::code: return readRecord<WallParams>(r, size);
    case ParamRecord<RoofParams>::code: return readRecord<RoofParams>(r, size);
    case ParamRecord<PolyhedronParams>::code: return readRecord<PolyhedronParams>(r, size);
    case ParamRecord<RevolveParams>::code: return readRecord<RevolveParams>(r, size);
    case ParamRecord<ExtrusionParams>::code: return readRecord<ExtrusionParams>(r, size);
    case ParamRecord<SweepParams>::code: return readRecord<SweepParams>(r, size);
    default:
        // A record of a later program: its values are passed over.
        r.skip(size);
        return std::nullopt;
    }
}

} // namespace qv::format
