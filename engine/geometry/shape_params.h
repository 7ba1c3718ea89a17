#pragma once
// Parameter records of the parametric shapes, value for value in the order the
// engine's per-type parameter calls exchange them. Angles are degrees; the
// 0/1 switches are 32-bit integers as the calls pass them.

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

/// The parameters of a parametric shape by its type; monostate for the types
/// without a record here (the cuboid, whose only measure is its size, and the
/// types whose records live with their own builders).
using ShapeParamsVariant = std::variant<std::monostate, SphereParams, CylinderParams, PoleParams>;

/// Whether a parameter record is the one a shape type keeps (monostate for
/// the types without one).
inline bool paramsFitType(ShapeType type, const ShapeParamsVariant &params)
{
    switch (type) {
    case ShapeType::Sphere: return std::holds_alternative<SphereParams>(params);
    case ShapeType::Cylinder: return std::holds_alternative<CylinderParams>(params);
    case ShapeType::Pole: return std::holds_alternative<PoleParams>(params);
    default: return std::holds_alternative<std::monostate>(params);
    }
}

} // namespace qv
