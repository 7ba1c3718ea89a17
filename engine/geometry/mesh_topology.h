#pragma once
// What the shape of a mesh's surface allows the drawing to leave out.

#include "geometry/mesh.h"

#include <cstddef>

namespace qv {

/// More triangles than this are not looked at (the answer is false): past
/// it the tables of the check outgrow the caches and take longer than
/// uploading the triangles.
inline constexpr std::size_t kMostSolidTriangles = std::size_t(1) << 18;

/// True when triangles [firstTriangle, endTriangle) of `mesh` close a solid
/// whose faces turn outwards when their corners run counter-clockwise: with
/// corners taken by position, every edge is met exactly once in each
/// direction, and the enclosed volume is positive. Seen from outside such a
/// solid, every face turned away lies behind a face turned towards the
/// viewer. Triangles without area are passed over; an empty range, an open
/// surface, one wound inwards and one with an edge shared by more than two
/// faces are not closed, nor is a range of more than kMostSolidTriangles.
bool enclosesSolidOutward(const Mesh &mesh, std::size_t firstTriangle, std::size_t endTriangle);

} // namespace qv
