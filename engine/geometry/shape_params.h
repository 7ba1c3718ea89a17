#pragma once
// Parameter records of the parametric shapes, value for value in the order the
// engine's per-type parameter calls exchange them. Angles are degrees; the
// 0/1 switches are 32-bit integers as the calls pass them.

#include "profile_params.h"

#include <cstdint>
#include <variant>

namespace qv {

/// Kind of a shape, as the engine's shape calls number them.
enum class ShapeType : int {
    Polyhedron = 0,
    Sphere = 1,
    Cuboid = 2,
    Cylinder = 3,
    Pole = 4, ///< prism or pyramid
    Ring = 5,
    Revolution = 6,
    Extrusion = 7,
    Sweep = 8,
    Wall = 9,
    Roof = 10,
    PlugIn = 11,
};

/// Polyhedron switches (the "polygon" parameter calls).
struct PolyhedronParams {
    std::int32_t smoothing = 0;       ///< 1 = smooth normals across faces
    std::int32_t backFacesHidden = 0; ///< 1 = faces turned away are not drawn
    friend bool operator==(const PolyhedronParams &, const PolyhedronParams &) = default;
};

/// Sphere, or a part of one cut by two latitudes and two meridians.
struct SphereParams {
    std::int32_t verticalDivisions = 16;   ///< segments of the vertical span
    std::int32_t horizontalDivisions = 32; ///< segments of the horizontal span
    float verticalStart = 90;    ///< upper latitude of the span, -90..90
    float verticalEnd = -90;     ///< lower latitude of the span
    float horizontalStart = 0;   ///< start of the span around the vertical axis
    float horizontalEnd = 360;   ///< end, reached counter-clockwise from the start
    std::int32_t sectionFaces = 0; ///< 1 = close the cuts with flat faces
    friend bool operator==(const SphereParams &, const SphereParams &) = default;
};

/// Cylinder, cone or frustum, possibly cut to an angle span around its axis.
struct CylinderParams {
    float topRadiusRatio = 1;      ///< top radius / bottom radius: 1 cylinder, 0 cone
    std::int32_t divisions = 32;   ///< segments of the angle span
    float startAngle = 0;          ///< start of the span around the axis
    float endAngle = 360;          ///< end, reached counter-clockwise from the start
    std::int32_t sectionFaces = 0; ///< 1 = close the cut with flat faces
    friend bool operator==(const CylinderParams &, const CylinderParams &) = default;
};

/// Prism on a regular polygon; a top ratio of 0 makes it a pyramid.
struct PoleParams {
    float topRatio = 1;            ///< size of the top face relative to the bottom
    std::int32_t cornerCount = 4;  ///< corners of the polygon
    std::int32_t sectionFaces = 0; ///< kept for the record; a prism has no cut
    friend bool operator==(const PoleParams &, const PoleParams &) = default;
};

/// Ring: a section arc swept around the vertical axis. The section is an arc
/// of the tube's outline (0 = the outer side, 90 = the top, counter-clockwise
/// seen with the outer side to the right); the sweep runs around Z (0 = +X,
/// counter-clockwise seen from above).
struct RingParams {
    float innerRatio = 0.5f;                ///< inner diameter / outer diameter, 0..1
    std::int32_t sectionDivisions = 16;     ///< segments of the section span
    std::int32_t rotationDivisions = 32;    ///< segments of the span around the axis
    float sectionStart = 0;                 ///< start of the section span
    float sectionEnd = 360;                 ///< end, reached counter-clockwise from the start
    float rotationStart = 0;                ///< start of the span around the axis
    float rotationEnd = 360;                ///< end, reached counter-clockwise from the start
    std::int32_t sectionFaces = 0;          ///< 1 = the section outline is closed by its chord
    friend bool operator==(const RingParams &, const RingParams &) = default;
};

/// Kinds of a wall's opening (WallParams::openingType).
enum WallOpening : std::int32_t {
    kNoOpening = 0,
    kDoorOpening = 1,   ///< stands on the wall's bottom: no sill
    kWindowOpening = 2, ///< has a sill
};

/// Wall: length X, thickness Y, height Z, with at most one rectangular
/// opening through it. The opening is given as fractions of the wall's size:
/// its left edge measured from the wall's end at -X, its bottom from the
/// wall's bottom.
struct WallParams {
    std::int32_t openingType = kNoOpening; ///< WallOpening
    float widthFraction = 0;               ///< opening width / size X
    float heightFraction = 0;              ///< opening height / size Z
    float leftFraction = 0;                ///< wall's -X end to the opening's left edge / size X
    float sillFraction = 0;                ///< wall's bottom to the opening's bottom / size Z (windows)
    std::int32_t sectionFaces = 1;         ///< 1 = the wall's two ends are closed
    std::int32_t innerOffset = 0;          ///< 1 = the inner (+Y) face is shorter by the thickness at each end
    friend bool operator==(const WallParams &, const WallParams &) = default;
};

/// Kinds of roof (RoofParams::roofType).
enum RoofKind : std::int32_t {
    kHipRoof = 0,   ///< four slopes up to a centred top rectangle
    kGableRoof = 1, ///< two slopes with a flat band between them
};

/// Roof over the plan X by Y, its eaves at the bottom of the box and its top
/// at the top. A hip roof's top is the centred rectangle xFraction * X by
/// yFraction * Y (a ridge when one is 0, a point when both are). A gable's
/// band runs along Y when `direction` is 1 (width xFraction * X) and along X
/// when it is 0 (width yFraction * Y); its `thickness`, a fraction of the size
/// across the band, makes the slopes boards of that horizontal thickness (0 or
/// a whole slope: a solid roof).
struct RoofParams {
    std::int32_t roofType = kHipRoof; ///< RoofKind
    float xFraction = 0.5f;           ///< extent of the top along X / size X
    float yFraction = 0;              ///< extent of the top along Y / size Y
    float thickness = 0;              ///< gable: board thickness across the band / the size across it
    std::int32_t direction = 0;       ///< gable: 1 = band along Y, 0 = along X
    friend bool operator==(const RoofParams &, const RoofParams &) = default;
};

/// The parameters of a parametric shape by its type; monostate for the types
/// without a record here (the cuboid, whose only measure is its size, and the
/// types whose records live with their own builders).
using ShapeParamsVariant = std::variant<std::monostate, SphereParams, CylinderParams, PoleParams, PolyhedronParams,
                                        RingParams, WallParams, RoofParams, RevolveParams, ExtrusionParams,
                                        SweepParams>;

/// Whether a parameter record is the one a shape type keeps (monostate for
/// the types without one).
inline bool paramsFitType(ShapeType type, const ShapeParamsVariant &params)
{
    switch (type) {
    case ShapeType::Sphere: return std::holds_alternative<SphereParams>(params);
    case ShapeType::Cylinder: return std::holds_alternative<CylinderParams>(params);
    case ShapeType::Pole: return std::holds_alternative<PoleParams>(params);
    case ShapeType::Polyhedron: return std::holds_alternative<PolyhedronParams>(params);
    case ShapeType::Ring: return std::holds_alternative<RingParams>(params);
    case ShapeType::Wall: return std::holds_alternative<WallParams>(params);
    case ShapeType::Roof: return std::holds_alternative<RoofParams>(params);
    case ShapeType::Revolution: return std::holds_alternative<RevolveParams>(params);
    case ShapeType::Extrusion: return std::holds_alternative<ExtrusionParams>(params);
    case ShapeType::Sweep: return std::holds_alternative<SweepParams>(params);
    default: return std::holds_alternative<std::monostate>(params);
    }
}

/// The record a new shape of the type starts with (monostate for the types
/// without one).
inline ShapeParamsVariant defaultParams(ShapeType type)
{
    switch (type) {
    case ShapeType::Sphere: return SphereParams{};
    case ShapeType::Cylinder: return CylinderParams{};
    case ShapeType::Pole: return PoleParams{};
    case ShapeType::Polyhedron: return PolyhedronParams{};
    case ShapeType::Ring: return RingParams{};
    case ShapeType::Wall: return WallParams{};
    case ShapeType::Roof: return RoofParams{};
    case ShapeType::Revolution: return defaultRevolveParams();
    case ShapeType::Extrusion: return defaultExtrusionParams();
    case ShapeType::Sweep: return defaultSweepParams();
    default: return std::monostate{};
    }
}

} // namespace qv
