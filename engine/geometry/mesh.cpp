/*
 * Computes a mesh's box, joins another mesh onto it and transforms it in place, keeping the
 * parallel arrays in step.
 */
#include "mesh.h"

namespace qv {

Aabb Mesh::bounds() const
{
    Aabb b;
    for (const Vec3 &p : positions)
        b.add(p);
    return b;
}

void Mesh::append(const Mesh &o)
{
    // Taken before the positions grow: after 4 existing vertices, the other mesh's index 0 becomes
    // 4.
    const auto base = std::uint32_t(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
    // Offsetting copies; growth stays geometric so that appending many
    // small meshes costs linear time.
    const std::size_t firstIndex = indices.size();
    indices.insert(indices.end(), o.indices.begin(), o.indices.end());
    for (std::size_t i = firstIndex; i < indices.size(); ++i)
        indices[i] += base;
    const std::size_t firstFace = triangleFace.size();
    triangleFace.insert(triangleFace.end(), o.triangleFace.begin(), o.triangleFace.end());
    for (std::size_t i = firstFace; i < triangleFace.size(); ++i)
        triangleFace[i] += std::uint32_t(faceCount);
    // Raised only after the loop, which needs the old count as its offset.
    faceCount += o.faceCount;
}

void Mesh::transform(const Mat4 &m)
{
    // Under uneven scaling, m itself would tilt normals off their surfaces; the result also
    // changes length, hence normalized below.
    const Mat4 n = m.inverted().transposed();
    for (Vec3 &p : positions)
        p = m.transformPoint(p);
    for (Vec3 &v : normals)
        v = normalized(n.transformVector(v));
}

} // namespace qv
