/*
 * Joins a group's displayed shapes into one mesh and derives from it what picking needs, along
 * with the group's box and triangle count. The picking geometry and the box are made on first
 * request and kept in mutable members until invalidate(). The geometry may also come from a
 * PendingGeometry shared with a worker, which geometry() takes over when it is there. Hidden
 * shapes add no triangles but keep their index in every per-shape table.
 */
#include "model.h"

#include "pending_geometry.h"

namespace qv {

Model Model::duplicate() const
{
    // The fresh Model brings its own id and revision and no attribute record; only what is
    // assigned below is carried over.
    Model copy;
    copy.name = name;
    copy.shapes = shapes;
    copy.action = action;
    copy.m_geometry = m_geometry;
    // Either group can take the shared result, and the job stays wanted by the worker while one of
    // them still holds it.
    copy.m_pending = m_pending;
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
            // Each corner the triangles use placed once, however many share it.
            std::vector<char> used(unit.positions.size(), 0);
            // Vertices that no triangle uses stay out of the box, and an index beyond the
            // positions is skipped rather than read.
            for (const std::uint32_t i : unit.indices)
                if (i < used.size())
                    used[i] = 1;
            for (std::size_t i = 0; i < used.size(); ++i)
                if (used[i])
                    box.add(placement.transformPoint(unit.positions[i]));
        }
        m_bounds = box;
    }
    return *m_bounds;
}

JoinedMesh Model::joinedMesh() const { return joinShapes(shapes); }

std::size_t Model::triangleCount() const
{
    std::size_t n = 0;
    for (const Shape &s : shapes)
        if (s.displayed)
            n += s.unitMesh().triangleCount();
    return n;
}

JoinedMesh joinShapes(const std::vector<Shape> &shapes)
{
    JoinedMesh j;
    j.shapeFirstTriangle.reserve(shapes.size() + 1);
    // Counted in a first pass so that the arrays are reserved once and do not regrow while shapes
    // are appended.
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
        // Pushed before the test for hidden shapes, so that entry s belongs to shape s. Shapes of
        // 12, hidden and 8 triangles give 0, 12, 12 and, with the last push, 20; triangle 12 is
        // then found in shape 2.
        j.shapeFirstTriangle.push_back(std::uint32_t(m.triangleCount()));
        if (!shapes[s].displayed)
            continue;
        const Mesh placed = shapes[s].placedMesh();
        // Keep face numbers per shape rather than renumbering across shapes.
        const auto base = std::uint32_t(m.positions.size());
        // base was read before this append: after a shape of 8 vertices, index 2 of the next one
        // becomes 10.
        m.positions.insert(m.positions.end(), placed.positions.begin(), placed.positions.end());
        m.normals.insert(m.normals.end(), placed.normals.begin(), placed.normals.end());
        m.uvs.insert(m.uvs.end(), placed.uvs.begin(), placed.uvs.end());
        for (std::uint32_t i : placed.indices)
            m.indices.push_back(base + i);
        m.triangleFace.insert(m.triangleFace.end(), placed.triangleFace.begin(), placed.triangleFace.end());
        j.triangleShape.insert(j.triangleShape.end(), placed.triangleCount(), std::uint32_t(s));
        // Shapes reuse the same face numbers, so the joined count is the largest of them, not the
        // sum; a face is identified only together with its triangleShape.
        m.faceCount = std::max(m.faceCount, placed.faceCount);
    }
    j.shapeFirstTriangle.push_back(std::uint32_t(m.triangleCount()));
    return j;
}

std::shared_ptr<const ModelGeometry> makeModelGeometry(const std::vector<Shape> &shapes)
{
    JoinedMesh joined = joinShapes(shapes);
    auto g = std::make_shared<ModelGeometry>();
    g->triangles = joined.mesh.triangleCount();
    g->shapeBoxes.resize(shapes.size());
    g->shapeBackHidden.resize(shapes.size());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        g->shapeBackHidden[s] = shapes[s].backFacesHidden();
        g->anyBackHidden = g->anyBackHidden || g->shapeBackHidden[s];
    }
    // A hidden shape's range is empty, so its box stays empty.
    for (std::size_t s = 0; s + 1 < joined.shapeFirstTriangle.size(); ++s)
        for (std::uint32_t t = joined.shapeFirstTriangle[s]; t < joined.shapeFirstTriangle[s + 1]; ++t)
            for (int k = 0; k < 3; ++k)
                g->shapeBoxes[s].add(joined.mesh.positions[joined.mesh.indices[std::size_t(t) * 3 + k]]);
    g->bvh.build(joined.mesh);
    // Moved last, since the loop over the shapes' ranges still reads it.
    g->shapeFirstTriangle = std::move(joined.shapeFirstTriangle);
    return g;
}

const ModelGeometry &Model::geometry() const
{
    if (!m_geometry) {
        if (m_pending)
            m_geometry = m_pending->take();
        else
            m_geometry = makeModelGeometry(shapes);
        // Lets go of the job once its result is kept; a worker that reaches it later finds itself
        // the only holder and skips it.
        m_pending.reset();
    }
    return *m_geometry;
}

bool Model::geometryMade() const { return m_geometry || (m_pending && m_pending->made()); }

std::shared_ptr<PendingGeometry> Model::prepareGeometry() const
{
    if (m_geometry || m_pending)
        return nullptr;
    // The unit meshes are made here, on the main thread, through the shared
    // cache; the copies then only read them.
    for (const Shape &s : shapes)
        if (s.displayed)
            s.unitMesh();
    // Kept here as well as returned: the worker takes a job held by nobody else as abandoned.
    m_pending = std::make_shared<PendingGeometry>(shapes);
    return m_pending;
}

} // namespace qv
