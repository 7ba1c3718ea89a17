#include "scene_format.h"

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
    if (size != ParamRecord<T>::size) {
        r.fail();
        return std::nullopt;
    }
    return ShapeParams{ParamRecord<T>::read(r)};
}

} // namespace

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
    default:
        // A record of a later program: its values are passed over.
        r.skip(size);
        return std::nullopt;
    }
}

} // namespace qv::format
