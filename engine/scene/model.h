#pragma once

#include "revision.h"
#include "shape.h"
#include "geometry/bvh.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

/// Everything of a model in one mesh (group space), for drawing and picking.
struct ModelGeometry {
    Mesh mesh;
    std::vector<std::uint32_t> triangleShape;   ///< shape index per triangle
    std::vector<std::uint32_t> shapeFirstTriangle; ///< shapeCount + 1 entries
    TriangleBvh bvh;
};

/// An instance group: shapes that one or more parts draw at their own place.
class Model {
public:
    QString name;
    std::vector<Shape> shapes;

    /// Combined geometry of the displayed shapes, rebuilt when stale.
    const ModelGeometry &geometry() const;
    /// Marks the combined geometry stale; called after any shape edit.
    void invalidate() { m_geometry.reset(); m_revision = nextRevision(); }
    /// Unique in the process: a new or edited group never repeats one.
    std::uint64_t revision() const { return m_revision; }
    Aabb bounds() const { return geometry().bvh.bounds(); }

private:
    mutable std::shared_ptr<const ModelGeometry> m_geometry;
    std::uint64_t m_revision = nextRevision();
};

} // namespace qv
