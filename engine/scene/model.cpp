#include "model.h"

namespace qv {

Model Model::duplicate() const
{
    Model copy;
    copy.name = name;
    copy.shapes = shapes;
    copy.action = action;
    copy.m_geometry = m_geometry;
    copy.m_bounds = m_bounds;
    return copy;
}

Aabb Model::bounds() const
{
    if (!m_bounds) {
        Aabb box;
        for (const Shape &s : shapes) {
            if (!s.displayed)
                continue;
            const Mat4 placement = s.matrix();
            const Mesh &unit = s.unitMesh();
            for (const std::uint32_t i : unit.indices)
                if (i < unit.positions.size())
                    box.add(placement.transformPoint(unit.positions[i]));
        }
        m_bounds = box;
    }
    return *m_bounds;
}

JoinedMesh Model::joinedMesh() const
{
    JoinedMesh j;
    j.shapeFirstTriangle.reserve(shapes.size() + 1);
    std::size_t vertices = 0, triangles = 0;
    for (const Shape &s : shapes)
        if (s.displayed) {
            vertices += s.unitMesh().positions.size();
            triangles += s.unitMesh().triangleCount();
        }
    Mesh &m = j.mesh;
    m.positions.reserve(vertices);
    m.normals.reserve(vertices);
    m.uvs.reserve(vertices);
    m.indices.reserve(3 * triangles);
    m.triangleFace.reserve(triangles);
    j.triangleShape.reserve(triangles);
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        j.shapeFirstTriangle.push_back(std::uint32_t(m.triangleCount()));
        if (!shapes[s].displayed)
            continue;
        const Mesh placed = shapes[s].placedMesh();
        // Keep face numbers per shape rather than renumbering across shapes.
        const auto base = std::uint32_t(m.positions.size());
        m.positions.insert(m.positions.end(), placed.positions.begin(), placed.positions.end());
        m.normals.insert(m.normals.end(), placed.normals.begin(), placed.normals.end());
        m.uvs.insert(m.uvs.end(), placed.uvs.begin(), placed.uvs.end());
        for (std::uint32_t i : placed.indices)
            m.indices.push_back(base + i);
        m.triangleFace.insert(m.triangleFace.end(), placed.triangleFace.begin(), placed.triangleFace.end());
        j.triangleShape.insert(j.triangleShape.end(), placed.triangleCount(), std::uint32_t(s));
        m.faceCount = std::max(m.faceCount, placed.faceCount);
    }
    j.shapeFirstTriangle.push_back(std::uint32_t(m.triangleCount()));
    return j;
}

const ModelGeometry &Model::geometry() const
{
    if (m_geometry)
        return *m_geometry;
    JoinedMesh joined = joinedMesh();
    auto g = std::make_shared<ModelGeometry>();
    g->triangles = joined.mesh.triangleCount();
    g->shapeBoxes.resize(shapes.size());
    g->shapeBackHidden.resize(shapes.size());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        g->shapeBackHidden[s] = shapes[s].backFacesHidden();
        g->anyBackHidden = g->anyBackHidden || g->shapeBackHidden[s];
    }
    for (std::size_t s = 0; s + 1 < joined.shapeFirstTriangle.size(); ++s)
        for (std::uint32_t t = joined.shapeFirstTriangle[s]; t < joined.shapeFirstTriangle[s + 1]; ++t)
            for (int k = 0; k < 3; ++k)
                g->shapeBoxes[s].add(joined.mesh.positions[joined.mesh.indices[std::size_t(t) * 3 + k]]);
    g->bvh.build(joined.mesh);
    g->triangleShape = std::move(joined.triangleShape);
    g->shapeFirstTriangle = std::move(joined.shapeFirstTriangle);
    m_geometry = g;
    return *m_geometry;
}

} // namespace qv
