#include "model.h"

namespace qv {

const ModelGeometry &Model::geometry() const
{
    if (m_geometry)
        return *m_geometry;
    auto g = std::make_shared<ModelGeometry>();
    g->shapeFirstTriangle.reserve(shapes.size() + 1);
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        g->shapeFirstTriangle.push_back(std::uint32_t(g->mesh.triangleCount()));
        if (!shapes[s].displayed)
            continue;
        const Mesh placed = shapes[s].placedMesh();
        // Keep face numbers per shape rather than renumbering across shapes.
        const auto base = std::uint32_t(g->mesh.positions.size());
        g->mesh.positions.insert(g->mesh.positions.end(), placed.positions.begin(), placed.positions.end());
        g->mesh.normals.insert(g->mesh.normals.end(), placed.normals.begin(), placed.normals.end());
        g->mesh.uvs.insert(g->mesh.uvs.end(), placed.uvs.begin(), placed.uvs.end());
        for (std::uint32_t i : placed.indices)
            g->mesh.indices.push_back(base + i);
        g->mesh.triangleFace.insert(g->mesh.triangleFace.end(), placed.triangleFace.begin(),
                                    placed.triangleFace.end());
        g->triangleShape.insert(g->triangleShape.end(), placed.triangleCount(), std::uint32_t(s));
        g->mesh.faceCount = std::max(g->mesh.faceCount, placed.faceCount);
    }
    g->shapeFirstTriangle.push_back(std::uint32_t(g->mesh.triangleCount()));
    g->bvh.build(g->mesh);
    m_geometry = g;
    return *m_geometry;
}

} // namespace qv
