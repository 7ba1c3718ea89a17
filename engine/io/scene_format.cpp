#include "scene_format.h"

#include "geometry/profile_mesh.h"

namespace qv::format {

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

template <class T>
std::optional<ShapeParams> readRecord(ByteReader &r, std::uint32_t size)
{
    if constexpr (std::is_base_of_v<ListRecord<T>, ParamRecord<T>>) {
        const std::size_t start = r.position();
        std::optional<T> rec = ParamRecord<T>::read(r, size);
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

constexpr std::uint32_t kProfilePointBytes = 12;
constexpr std::uint32_t kRoutePointBytes = 16;

std::uint32_t listBytes(std::size_t count, std::uint32_t pointBytes)
{
    return 4 + std::uint32_t(count) * pointBytes;
}

void writeProfile(ByteWriter &w, const std::vector<ProfilePoint> &points, const std::vector<std::int32_t> &flags)
{
    w.u32(std::uint32_t(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.f32(points[i].x);
        w.f32(points[i].y);
        w.i32(i < flags.size() ? flags[i] : 0);
    }
}

void writeRoute(ByteWriter &w, const std::vector<Vec3> &points, const std::vector<std::int32_t> &flags)
{
    w.u32(std::uint32_t(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        w.f32(points[i].x);
        w.f32(points[i].y);
        w.f32(points[i].z);
        w.i32(i < flags.size() ? flags[i] : 0);
    }
}

// A count within the limit and the bytes left of the record; fails the
// reader otherwise.
std::size_t readCount(ByteReader &r, std::size_t end, std::uint32_t pointBytes)
{
    const std::uint32_t count = r.u32();
    if (!r.ok() || count > std::uint32_t(kMaxProfilePoints) || r.position() > end
        || count > (end - r.position()) / pointBytes) {
        r.fail();
        return 0;
    }
    return count;
}

void readProfile(ByteReader &r, std::size_t end, std::vector<ProfilePoint> &points, std::vector<std::int32_t> &flags)
{
    const std::size_t count = readCount(r, end, kProfilePointBytes);
    points.resize(count);
    flags.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x = r.f32();
        points[i].y = r.f32();
        flags[i] = r.i32();
    }
}

void readRoute(ByteReader &r, std::size_t end, std::vector<Vec3> &points, std::vector<std::int32_t> &flags)
{
    const std::size_t count = readCount(r, end, kRoutePointBytes);
    points.resize(count);
    flags.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        points[i].x = r.f32();
        points[i].y = r.f32();
        points[i].z = r.f32();
        flags[i] = r.i32();
    }
}

// The version, or nullopt with the record passed over when it is a later one.
bool knownVersion(ByteReader &r, std::uint32_t size)
{
    if (size < 4) {
        r.fail();
        return false;
    }
    if (r.u32() == kProfileRecordVersion)
        return true;
    r.skip(size - 4);
    return false;
}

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
    return 4 + 5 * 4 + listBytes(p.profile.size(), kProfilePointBytes);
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
    writeProfile(w, p.profile, p.profileFlags);
}

template <>
std::optional<RevolveParams> ListRecord<RevolveParams>::read(ByteReader &r, std::uint32_t size)
{
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    RevolveParams p;
    p.divisions = r.i32();
    p.startAngle = r.f32();
    p.endAngle = r.f32();
    p.smoothing = r.i32();
    p.sectionFaces = r.i32();
    readProfile(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

template <>
std::uint32_t ListRecord<ExtrusionParams>::size(const ExtrusionParams &p)
{
    return 4 + 4 + listBytes(p.profile.size(), kProfilePointBytes);
}

template <>
void ListRecord<ExtrusionParams>::write(ByteWriter &w, const ExtrusionParams &p)
{
    w.u32(kProfileRecordVersion);
    w.i32(p.sectionFaces);
    writeProfile(w, p.profile, p.profileFlags);
}

template <>
std::optional<ExtrusionParams> ListRecord<ExtrusionParams>::read(ByteReader &r, std::uint32_t size)
{
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    ExtrusionParams p;
    p.sectionFaces = r.i32();
    readProfile(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

template <>
std::uint32_t ListRecord<SweepParams>::size(const SweepParams &p)
{
    return 4 + 4 + listBytes(p.route.size(), kRoutePointBytes) + listBytes(p.profile.size(), kProfilePointBytes);
}

template <>
void ListRecord<SweepParams>::write(ByteWriter &w, const SweepParams &p)
{
    w.u32(kProfileRecordVersion);
    w.i32(p.sectionFaces);
    writeRoute(w, p.route, p.routeFlags);
    writeProfile(w, p.profile, p.profileFlags);
}

template <>
std::optional<SweepParams> ListRecord<SweepParams>::read(ByteReader &r, std::uint32_t size)
{
    const std::size_t end = r.position() + size;
    if (!knownVersion(r, size))
        return std::nullopt;
    SweepParams p;
    p.sectionFaces = r.i32();
    readRoute(r, end, p.route, p.routeFlags);
    readProfile(r, end, p.profile, p.profileFlags);
    return accepted(r, std::move(p));
}

std::optional<ShapeParams> readParams(ByteReader &r)
{
    const std::uint32_t code = r.u32();
    const std::uint32_t size = r.u32();
    switch (code) {
    case 0:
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
