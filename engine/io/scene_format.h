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
/// The textures' direction, flags and reverse (optional: older files have none).
inline constexpr std::uint32_t kTextureInfo = tag("TXIN");
/// The perspective pane's background picture settings, documents only
/// (optional: older files have none and show the plain colour).
inline constexpr std::uint32_t kBackground = tag("BACK");
/// The texture coordinates computed for shapes (optional: older files have
/// none; a damaged one is dropped and the shapes draw their own).
inline constexpr std::uint32_t kTextureUvs = tag("TXUV");
/// The walk paths with their path actions, documents only (optional: older
/// files and documents without paths have none).
inline constexpr std::uint32_t kWalkPaths = tag("WALK");
/// The groups' actions (optional: older files and files without actions have none).
inline constexpr std::uint32_t kActions = tag("ACTN");
/// Optional: the sound files of the groups' actions.
inline constexpr std::uint32_t kActionSounds = tag("ASND");
/// Optional: the parts' sensors.
inline constexpr std::uint32_t kSensors = tag("SENS");
/// Optional: the parts' action-propagation routes.
inline constexpr std::uint32_t kRoutes = tag("ROUT");
/// Optional: the linked files of the groups' attribute records.
inline constexpr std::uint32_t kLinkedFiles = tag("LINK");
/// Optional: the wizard records of parts (older files and files without wizard parts have none).
inline constexpr std::uint32_t kWizards = tag("PWIZ");
/// Optional: the plug-in records of plug-in shapes.
inline constexpr std::uint32_t kPlugIns = tag("PLUG");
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
struct ParamRecord; // specialised per parameter struct: its code and its fields

/// A record of 32-bit values (integers and floats), written in the order of
/// the member pointers `Fields`; its byte length follows from them.
template <class T, auto... Fields>
struct FieldRecord {
    static constexpr std::uint32_t size = 4 * sizeof...(Fields);
    static void write(ByteWriter &w, const T &p) { (writeValue(w, p.*Fields), ...); }
    static T read(ByteReader &r)
    {
        T p;
        ((p.*Fields = readValue<std::remove_cvref_t<decltype(p.*Fields)>>(r)), ...);
        return p;
    }

private:
    static void writeValue(ByteWriter &w, float v) { w.f32(v); }
    static void writeValue(ByteWriter &w, std::int32_t v) { w.i32(v); }
    template <class V>
    static V readValue(ByteReader &r)
    {
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, std::int32_t>);
        if constexpr (std::is_same_v<V, float>)
            return r.f32();
        else
            return r.i32();
    }
};

template <>
struct ParamRecord<SphereParams>
    : FieldRecord<SphereParams,
      &SphereParams::verticalDivisions, &SphereParams::horizontalDivisions, &SphereParams::verticalStart,
      &SphereParams::verticalEnd, &SphereParams::horizontalStart, &SphereParams::horizontalEnd,
      &SphereParams::sectionFaces> {
    static constexpr std::uint32_t code = 1;
};

template <>
struct ParamRecord<CylinderParams>
    : FieldRecord<CylinderParams,
      &CylinderParams::topRadiusRatio, &CylinderParams::divisions, &CylinderParams::startAngle,
      &CylinderParams::endAngle, &CylinderParams::sectionFaces> {
    static constexpr std::uint32_t code = 2;
};

template <>
struct ParamRecord<PoleParams>
    : FieldRecord<PoleParams,
      &PoleParams::topRatio, &PoleParams::cornerCount, &PoleParams::sectionFaces> {
    static constexpr std::uint32_t code = 3;
};

template <>
struct ParamRecord<RingParams>
    : FieldRecord<RingParams,
      &RingParams::innerRatio, &RingParams::sectionDivisions, &RingParams::rotationDivisions,
      &RingParams::sectionStart, &RingParams::sectionEnd, &RingParams::rotationStart, &RingParams::rotationEnd,
      &RingParams::sectionFaces> {
    static constexpr std::uint32_t code = 4;
};

template <>
struct ParamRecord<WallParams>
    : FieldRecord<WallParams,
      &WallParams::openingType, &WallParams::widthFraction, &WallParams::heightFraction,
      &WallParams::leftFraction, &WallParams::sillFraction, &WallParams::sectionFaces, &WallParams::innerOffset> {
    static constexpr std::uint32_t code = 5;
};

template <>
struct ParamRecord<RoofParams>
    : FieldRecord<RoofParams,
      &RoofParams::roofType, &RoofParams::xFraction, &RoofParams::yFraction, &RoofParams::thickness,
      &RoofParams::direction> {
    static constexpr std::uint32_t code = 6;
};

template <>
struct ParamRecord<PolyhedronParams>
    : FieldRecord<PolyhedronParams,
      &PolyhedronParams::smoothing, &PolyhedronParams::backFacesHidden> {
    static constexpr std::uint32_t code = 7;
};

/// The profile shapes' records hold lists, so their length varies: a layout
/// version (kProfileRecordVersion), the fixed fields as 32-bit values, then
/// for a sweep the route (a count and per point x, y, z, flag) and for all
/// three the profile (a count and per point x, y, flag). A reader passes
/// over a record of a later version; it refuses counts beyond
/// kMaxProfilePoints or the record's length, and a record the builders would
/// not take (acceptsParams).
inline constexpr std::uint32_t kProfileRecordVersion = 1;

template <class T>
struct ListRecord {
    static std::uint32_t size(const T &p);
    static void write(ByteWriter &w, const T &p);
    /// The record, or nullopt when it is of a later version (passed over)
    /// or bad (the reader failed).
    static std::optional<T> read(ByteReader &r, std::uint32_t size);
};

// Each list record's members are written out in scene_format.cpp; declared
// here so that no use before them instantiates the general ones.
#define QV_LIST_RECORD_MEMBERS(T)                                                                                       \
    template <>                                                                                                        \
    std::uint32_t ListRecord<T>::size(const T &p);                                                                     \
    template <>                                                                                                        \
    void ListRecord<T>::write(ByteWriter &w, const T &p);                                                              \
    template <>                                                                                                        \
    std::optional<T> ListRecord<T>::read(ByteReader &r, std::uint32_t size);
QV_LIST_RECORD_MEMBERS(RevolveParams)
QV_LIST_RECORD_MEMBERS(ExtrusionParams)
QV_LIST_RECORD_MEMBERS(SweepParams)
#undef QV_LIST_RECORD_MEMBERS

template <>
struct ParamRecord<RevolveParams> : ListRecord<RevolveParams> {
    static constexpr std::uint32_t code = 8;
};

template <>
struct ParamRecord<ExtrusionParams> : ListRecord<ExtrusionParams> {
    static constexpr std::uint32_t code = 9;
};

template <>
struct ParamRecord<SweepParams> : ListRecord<SweepParams> {
    static constexpr std::uint32_t code = 10;
};

template <class T>
concept HasParamRecord = requires { ParamRecord<T>::code; };

template <class T>
std::uint32_t paramRecordSize(const T &rec)
{
    if constexpr (requires { ParamRecord<T>::size(rec); })
        return ParamRecord<T>::size(rec);
    else
        return ParamRecord<T>::size;
}

/// Writes the shape's parameter record; parameters without a record (none,
/// or a struct this format does not know) are written as code 0, length 0.
inline void writeParams(ByteWriter &w, const ShapeParams &params)
{
    std::visit(
        [&](const auto &rec) {
            using T = std::decay_t<decltype(rec)>;
            if constexpr (HasParamRecord<T>) {
                w.u32(ParamRecord<T>::code);
                w.u32(paramRecordSize(rec));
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
