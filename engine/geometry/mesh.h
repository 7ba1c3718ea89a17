#pragma once
// A triangle mesh as the shape builders make it, the renderer uploads it and
// the picking casts rays against it.

#include "vec.h"

#include <cstdint>
#include <vector>

namespace qv {

/// Indexed triangles. Every triangle belongs to one primitive (a face of the
/// shape the user can address: texture, colour, pick); `triangleFace[t]` is
/// that primitive's number within the shape, from 0.
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;        ///< one per position, unit length
    std::vector<Vec2> uvs;            ///< one per position
    std::vector<std::uint32_t> indices; ///< three per triangle
    std::vector<std::uint32_t> triangleFace; ///< one per triangle
    int faceCount = 0;                ///< number of primitives

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    void clear() { *this = Mesh{}; }
    Aabb bounds() const;
    /// Appends another mesh; its faces are renumbered after ours.
    void append(const Mesh &other);
    /// Applies m to positions and the inverse transpose to normals.
    void transform(const Mat4 &m);
};

} // namespace qv
