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
    const auto base = std::uint32_t(positions.size());
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
    indices.reserve(indices.size() + o.indices.size());
    for (std::uint32_t i : o.indices)
        indices.push_back(base + i);
    triangleFace.reserve(triangleFace.size() + o.triangleFace.size());
    for (std::uint32_t f : o.triangleFace)
        triangleFace.push_back(std::uint32_t(faceCount) + f);
    faceCount += o.faceCount;
}

void Mesh::transform(const Mat4 &m)
{
    const Mat4 n = m.inverted().transposed();
    for (Vec3 &p : positions)
        p = m.transformPoint(p);
    for (Vec3 &v : normals)
        v = normalized(n.transformVector(v));
}

} // namespace qv
