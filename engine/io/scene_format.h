#pragma once
// Constants and shared record layouts of the document format, for the writer
// and the reader only.

#include "byte_io.h"
#include "scene/materials.h"
#include "scene/offset.h"
#include "scene/shape.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

namespace qv::format {

inline constexpr char kMagic[8] = {'S', 'O', 'R', 'A', 'Q', 'V', '3', 'D'};
inline constexpr std::size_t kHeaderSize = 20;      ///< magic, version, flags, kind
inline constexpr std::size_t kChunkOverhead = 12;   ///< tag, length, CRC

constexpr std::uint32_t tag(const char (&t)[5])
{
    return std::uint32_t(std::uint8_t(t[0])) | std::uint32_t(std::uint8_t(t[1])) << 8
           | std::uint32_t(std::uint8_t(t[2])) << 16 | std::uint32_t(std::uint8_t(t[3])) << 24;
}

inline constexpr std::uint32_t kInfo = tag("INFO");
inline constexpr std::uint32_t kColours = tag("COLR");
inline constexpr std::uint32_t kTextures = tag("TEXR");
inline constexpr std::uint32_t kLights = tag("LGHT");
inline constexpr std::uint32_t kViews = tag("VIEW");
inline constexpr std::uint32_t kModels = tag("MODL");
inline constexpr std::uint32_t kParts = tag("PART");
/// The parts' records for the sibling interior design program; optional on reading.
inline constexpr std::uint32_t kCompatibility = tag("PCMP");
/// The parts offered as layers (optional: older files have none).
inline constexpr std::uint32_t kLayers = tag("LAYR");
/// The groups' attribute records (optional: older files have none).
inline constexpr std::uint32_t kAttributes = tag("ATTR");
/// The switch and codes of the parts' draw types (optional: older files have none).
inline constexpr std::uint32_t kDrawTypes = tag("PDRW");
inline constexpr std::uint32_t kEnd = tag("END ");

// ---- records shared by several chunks

inline void writeVec3(ByteWriter &w, const Vec3 &v) { w.f32(v.x); w.f32(v.y); w.f32(v.z); }
inline Vec3 readVec3(ByteReader &r)
{
    Vec3 v;
    v.x = r.f32();
    v.y = r.f32();
    v.z = r.f32();
    return v;
}
inline void writeRgb(ByteWriter &w, const Rgb &c) { w.f32(c.r); w.f32(c.g); w.f32(c.b); }
inline Rgb readRgb(ByteReader &r)
{
    Rgb c;
    c.r = r.f32();
    c.g = r.f32();
    c.b = r.f32();
    return c;
}

inline void writeOffset(ByteWriter &w, const Offset &o)
{
    writeVec3(w, o.location);
    writeVec3(w, o.rotation);
    writeVec3(w, o.size);
}
inline Offset readOffset(ByteReader &r)
{
    Offset o;
    o.location = readVec3(r);
    o.rotation = readVec3(r);
    o.size = readVec3(r);
    return o;
}

inline void writeHandles(ByteWriter &w, const HandleSwitches &h)
{
    w.i32(h.move);
    w.i32(h.rotate);
    w.i32(h.size);
}
inline HandleSwitches readHandles(ByteReader &r)
{
    HandleSwitches h;
    h.move = r.i32();
    h.rotate = r.i32();
    h.size = r.i32();
    return h;
}

void writeColourRecord(ByteWriter &w, const ColourRecord &c);
ColourRecord readColourRecord(ByteReader &r);
void writeLightRecord(ByteWriter &w, const LightRecord &l);
LightRecord readLightRecord(ByteReader &r);
void writeViewRecord(ByteWriter &w, const ViewRecord &v);
ViewRecord readViewRecord(ByteReader &r);

// ---- shape parameter records: a code, the byte length, the values

template <class T>
struct ParamRecord; // specialised per parameter struct

template <>
struct ParamRecord<SphereParams> {
    static constexpr std::uint32_t code = 1;
    static constexpr std::uint32_t size = 28;
    static void write(ByteWriter &w, const SphereParams &p)
    {
        w.i32(p.verticalDivisions);
        w.i32(p.horizontalDivisions);
        w.f32(p.verticalStart);
        w.f32(p.verticalEnd);
        w.f32(p.horizontalStart);
        w.f32(p.horizontalEnd);
        w.i32(p.sectionFaces);
    }
    static SphereParams read(ByteReader &r)
    {
        SphereParams p;
        p.verticalDivisions = r.i32();
        p.horizontalDivisions = r.i32();
        p.verticalStart = r.f32();
        p.verticalEnd = r.f32();
        p.horizontalStart = r.f32();
        p.horizontalEnd = r.f32();
        p.sectionFaces = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<CylinderParams> {
    static constexpr std::uint32_t code = 2;
    static constexpr std::uint32_t size = 20;
    static void write(ByteWriter &w, const CylinderParams &p)
    {
        w.f32(p.topRadiusRatio);
        w.i32(p.divisions);
        w.f32(p.startAngle);
        w.f32(p.endAngle);
        w.i32(p.sectionFaces);
    }
    static CylinderParams read(ByteReader &r)
    {
        CylinderParams p;
        p.topRadiusRatio = r.f32();
        p.divisions = r.i32();
        p.startAngle = r.f32();
        p.endAngle = r.f32();
        p.sectionFaces = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<PoleParams> {
    static constexpr std::uint32_t code = 3;
    static constexpr std::uint32_t size = 12;
    static void write(ByteWriter &w, const PoleParams &p)
    {
        w.f32(p.topRatio);
        w.i32(p.cornerCount);
        w.i32(p.sectionFaces);
    }
    static PoleParams read(ByteReader &r)
    {
        PoleParams p;
        p.topRatio = r.f32();
        p.cornerCount = r.i32();
        p.sectionFaces = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<RingParams> {
    static constexpr std::uint32_t code = 4;
    static constexpr std::uint32_t size = 32;
    static void write(ByteWriter &w, const RingParams &p)
    {
        w.f32(p.innerRatio);
        w.i32(p.sectionDivisions);
        w.i32(p.rotationDivisions);
        w.f32(p.sectionStart);
        w.f32(p.sectionEnd);
        w.f32(p.rotationStart);
        w.f32(p.rotationEnd);
        w.i32(p.sectionFaces);
    }
    static RingParams read(ByteReader &r)
    {
        RingParams p;
        p.innerRatio = r.f32();
        p.sectionDivisions = r.i32();
        p.rotationDivisions = r.i32();
        p.sectionStart = r.f32();
        p.sectionEnd = r.f32();
        p.rotationStart = r.f32();
        p.rotationEnd = r.f32();
        p.sectionFaces = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<WallParams> {
    static constexpr std::uint32_t code = 5;
    static constexpr std::uint32_t size = 28;
    static void write(ByteWriter &w, const WallParams &p)
    {
        w.i32(p.openingType);
        w.f32(p.widthFraction);
        w.f32(p.heightFraction);
        w.f32(p.leftFraction);
        w.f32(p.sillFraction);
        w.i32(p.sectionFaces);
        w.i32(p.innerOffset);
    }
    static WallParams read(ByteReader &r)
    {
        WallParams p;
        p.openingType = r.i32();
        p.widthFraction = r.f32();
        p.heightFraction = r.f32();
        p.leftFraction = r.f32();
        p.sillFraction = r.f32();
        p.sectionFaces = r.i32();
        p.innerOffset = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<RoofParams> {
    static constexpr std::uint32_t code = 6;
    static constexpr std::uint32_t size = 20;
    static void write(ByteWriter &w, const RoofParams &p)
    {
        w.i32(p.roofType);
        w.f32(p.xFraction);
        w.f32(p.yFraction);
        w.f32(p.thickness);
        w.i32(p.direction);
    }
    static RoofParams read(ByteReader &r)
    {
        RoofParams p;
        p.roofType = r.i32();
        p.xFraction = r.f32();
        p.yFraction = r.f32();
        p.thickness = r.f32();
        p.direction = r.i32();
        return p;
    }
};

template <>
struct ParamRecord<PolyhedronParams> {
    static constexpr std::uint32_t code = 7;
    static constexpr std::uint32_t size = 8;
    static void write(ByteWriter &w, const PolyhedronParams &p)
    {
        w.i32(p.smoothing);
        w.i32(p.backFacesHidden);
    }
    static PolyhedronParams read(ByteReader &r)
    {
        PolyhedronParams p;
        p.smoothing = r.i32();
        p.backFacesHidden = r.i32();
        return p;
    }
};

template <class T>
concept HasParamRecord = requires { ParamRecord<T>::code; };

/// Writes the shape's parameter record; parameters without a record (none,
/// or a struct this format does not know) are written as code 0, length 0.
inline void writeParams(ByteWriter &w, const ShapeParams &params)
{
    std::visit(
        [&](const auto &rec) {
            using T = std::decay_t<decltype(rec)>;
            if constexpr (HasParamRecord<T>) {
                w.u32(ParamRecord<T>::code);
                w.u32(ParamRecord<T>::size);
                ParamRecord<T>::write(w, rec);
            } else {
                w.u32(0);
                w.u32(0);
            }
        },
        params);
}

/// Reads a parameter record; nullopt for code 0 and for a code this reader
/// does not know (its values are skipped: the shape keeps its type's
/// defaults). Fails the reader on a known code whose length does not match.
std::optional<ShapeParams> readParams(ByteReader &r);

} // namespace qv::format
