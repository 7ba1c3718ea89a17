#pragma once
// Meshes of the parametric shapes at unit size.
//
// Every builder makes its shape inside the box [-0.5, 0.5]^3 (X right, Y depth,
// Z up), the full shape spanning the whole box, so that the caller scales the
// mesh by the shape's size (width, depth, height in mm) and places it by the
// shape's offset. A part of a shape (an angle span, a cone's missing top) stays
// where it is within that box rather than being stretched to fill it.
//
// All meshes have outward unit normals, texture coordinates in [0, 1] and
// triangles wound counter-clockwise seen from outside. Each logical face is one
// primitive; its number is fixed by the shape type and switches alone, so a
// face that the parameters reduce to nothing (the top of a cone, a cut face of
// a full turn) keeps its number and simply has no triangles.
//
// Bad parameter values never fail: divisions are clamped to [3, 512] (a
// sphere's to [2, 512]), ratios to [0, 1], and a value that is not a finite
// number is replaced by the record's default. The engine's parameter calls go
// further and refuse a record that acceptsParams rejects.

#include "mesh.h"
#include "shape_params.h"

namespace qv {

/// Most segments a builder makes along one span.
inline constexpr int kMaxShapeDivisions = 512;
/// Fewest segments each builder makes: a sphere's either way, a cylinder's
/// around its axis, a prism's corners.
inline constexpr int kLeastSphereDivisions = 2;
inline constexpr int kLeastCylinderDivisions = 3;
inline constexpr int kLeastPoleCorners = 3;
inline constexpr int kLeastRingDivisions = 3;
/// Largest angle, either way, a parameter record may give in degrees.
inline constexpr float kMaxShapeAngle = 720;

/// Whether a record holds only values the builders take as they are:
/// division counts from the builder's least to kMaxShapeDivisions, finite
/// angles within +-kMaxShapeAngle, a finite ratio within 0..1, and a section
/// switch of 0 or 1.
bool acceptsParams(const SphereParams &params);
bool acceptsParams(const CylinderParams &params);
bool acceptsParams(const PoleParams &params);
/// A ring's divisions count from kLeastRingDivisions either way.
bool acceptsParams(const RingParams &params);
/// A wall's opening type is a WallOpening, its fractions finite within 0..1
/// (the builder clips an opening that runs past the wall), its switches 0 or
/// 1; an opening as wide and as high as the whole wall (both fractions within
/// 1e-6 of 1) would leave no wall and is refused.
bool acceptsParams(const WallParams &params);
/// A roof's type is a RoofKind, its fractions and thickness finite within
/// 0..1, its direction switch 0 or 1.
bool acceptsParams(const RoofParams &params);
/// Both switches 0 or 1.
bool acceptsParams(const PolyhedronParams &params);

/// Unit cube, flat normals, 12 triangles. Faces: 0 front (-Y), 1 right (+X),
/// 2 back (+Y), 3 left (-X), 4 top (+Z), 5 bottom (-Z). Each face's texture
/// runs left to right and bottom to top as seen from outside (top: seen from
/// above with the front down; bottom: seen from below with the front up).
Mesh buildCuboidMesh();

/// Sphere of diameter 1 centred at the origin, or the part of it between the
/// latitudes verticalEnd..verticalStart and the meridians horizontalStart ..
/// horizontalEnd (counter-clockwise seen from above, 0 = +X; equal angles or a
/// difference of 360 are a full turn). Smooth normals. Faces: 0 the surface;
/// with sectionFaces 1 also 1 the upper cut disc, 2 the lower cut disc, 3 the
/// cut at the start meridian, 4 the cut at the end meridian (each empty when
/// that side is not cut). An empty vertical span gives no triangles.
Mesh buildSphereMesh(const SphereParams &params);

/// Cylinder of diameter 1 along Z from -0.5 to 0.5, with a top radius of
/// topRadiusRatio times the bottom's (0 = cone), over the angle span
/// startAngle..endAngle as for the sphere. Smooth side normals, flat caps.
/// Faces: 0 side, 1 top (empty for a cone), 2 bottom; with sectionFaces 1
/// also 3 the cut at the start angle, 4 the cut at the end angle (empty for a
/// full turn).
Mesh buildCylinderMesh(const CylinderParams &params);

/// Prism on a regular polygon of cornerCount corners, stretched so that its
/// base fills the unit square, with one edge parallel to X at the front. The
/// top face is the base scaled by topRatio about the polygon's centre (0 =
/// pyramid). Flat normals. Faces: 0..n-1 the sides counter-clockwise from the
/// front one, n the top (empty for a pyramid), n+1 the bottom.
Mesh buildPoleMesh(const PoleParams &params);

/// Ring: a section arc (an ellipse of the tube, its outer side at radius 0.5
/// and its inner side at innerRatio * 0.5, from z -0.5 to 0.5) swept about Z
/// over the rotation span; both spans as for the sphere's horizontal one.
/// Smooth normals. Faces: 0 the surface; with sectionFaces 1 also 1 the band
/// the section's chord sweeps (empty for a full section), 2 and 3 the closed
/// section at the start and end of the sweep (empty for a full turn).
Mesh buildRingMesh(const RingParams &params);

/// Wall along X (length), Y (thickness) and Z (height) with its one opening
/// cut right through: the opening's cell of a 3 x 3 grid over the length and
/// height is left out and its four reveals close the hole (a door has no
/// sill; an opening touching an end or the top is open there). The opening
/// is clipped to the wall. With innerOffset 1 the +Y face is shorter by the
/// thickness at each end (the inset in the unit box is size.y / size.x, at
/// most 0.5), so that walls meeting at a corner do not overlap; the ends are
/// then slanted. Flat normals. Faces: 0 front (-Y), 1 back (+Y), 2 top,
/// 3 bottom, 4 the opening's reveals; with sectionFaces 1 also 5 the end at
/// -X and 6 the end at +X. Closed with sectionFaces 1.
Mesh buildWallMesh(const WallParams &params, const Vec3 &size);

/// Roof over the whole base of the box, its top at the box's top. Hip: faces
/// 0 front (-Y), 1 right, 2 back, 3 left slope, 4 the top rectangle (empty for
/// a ridge or a point), 5 the bottom. Gable, with its band along X (direction
/// 0) or Y (1): faces 0 the slope at the low side across the band, 1 the one
/// at the high side, 2 the flat band, 3 and 4 the gable ends at the low and
/// high end along it, 5 the bottom, 6 the boards' underside (empty for a
/// solid roof: thickness 0 or at least a slope's width). Flat normals; always
/// a closed solid.
Mesh buildRoofMesh(const RoofParams &params);

/// The mesh with each vertex's normal the average of the faces around its
/// position (weighted by their angles there; the faces' winding gives their
/// sides): a polyhedron's smoothing.
Mesh smoothedMesh(const Mesh &mesh);

/// Whether the shape's unit mesh depends on its size as well (a wall with
/// its inner offset).
inline bool meshDependsOnSize(ShapeType type, const ShapeParamsVariant &params)
{
    const auto *wall = std::get_if<WallParams>(&params);
    return type == ShapeType::Wall && wall && wall->innerOffset == 1;
}

/// Most triangles buildShapeMesh makes for a type and record, found without
/// building the mesh (for budgets a file's shapes must keep to).
std::size_t shapeTriangleBound(ShapeType type, const ShapeParamsVariant &params);

/// Mesh of a parametric shape of the given type and size (mm; only what
/// meshDependsOnSize names reads it). A record of another type is ignored and
/// the type's defaults are used; types without a builder here (polyhedron,
/// revolution, extrusion, sweep, plug-in) give an empty mesh.
Mesh buildShapeMesh(ShapeType type, const ShapeParamsVariant &params, const Vec3 &size = {1, 1, 1});

} // namespace qv
