#pragma once
// Meshes of the profile shapes (solid of revolution, extrusion, sweep) from
// their records, in the same unit space as the other shapes' meshes (see
// shape_mesh.h): outward unit normals, triangles wound counter-clockwise seen
// from outside, fixed face numbers per type and switches.
//
// A profile's smooth points round the polyline there with the Catmull-Rom
// curve through the points around (on either side, a piece for every
// kProfileCurveTurn degrees the curve turns, at most kProfileCurveSteps per
// segment), and their normals are averaged across the pieces; a corner
// point keeps a sharp edge. Routes are rounded the same way.

#include "mesh.h"
#include "profile_params.h"

#include <cstddef>

namespace qv {

/// Whether a record holds only what the builders take as it is: from
/// kLeastProfilePoints to kMaxProfilePoints profile (and route) points, one
/// flag of 0 or 1 per point, finite coordinates within
/// +-kMaxProfileCoordinate, switches 0 or 1. A solid of revolution's
/// divisions run from 2 to 80, its start is finite within +-360 and its end
/// lies within 360 of the start either way (the dialogs normalise an end up
/// to the start plus 360).
bool acceptsParams(const RevolveParams &params);
bool acceptsParams(const ExtrusionParams &params);
bool acceptsParams(const SweepParams &params);

/// Solid of revolution about Z. Faces: 0 the turned profile; with
/// sectionFaces 1 also 1 the flat discs closing the profile's ends towards
/// the axis (empty where the profile starts or ends on it), 2 and 3 the
/// profile closed along the axis at the start and the end angle (empty for a
/// full turn). Closed for a full turn with sectionFaces 1. An unusable record
/// (fewer than two points) gives an empty mesh.
Mesh buildRevolveMesh(const RevolveParams &params);

/// Extrusion along Z from -0.5 to 0.5 of the profile closed back to its first
/// point. Faces: 0 the sides; with sectionFaces 1 also 1 the top and 2 the
/// bottom, ear-clipped so that concave profiles are covered exactly.
Mesh buildExtrusionMesh(const ExtrusionParams &params);

/// Sweep of the closed profile along the route. The profile's x and y run
/// along the two axes of a rotation-minimising frame (double reflection), so
/// the section does not twist around the route at bends; the first frame's
/// x axis is horizontal (perpendicular to Z and the route's start, or to X
/// for a route starting vertically). Faces: 0 the sides; with sectionFaces 1
/// also 1 the cap at the route's start and 2 at its end.
Mesh buildSweepMesh(const SweepParams &params);

/// Most triangles the builders make for a record, found without building.
std::size_t profileTriangleBound(const RevolveParams &params);
std::size_t profileTriangleBound(const ExtrusionParams &params);
std::size_t profileTriangleBound(const SweepParams &params);

} // namespace qv
