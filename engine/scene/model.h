#pragma once

#include "part_action.h"
#include "revision.h"
#include "shape.h"
#include "geometry/bvh.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

/// The displayed shapes of a model joined into one mesh in group space, with
/// the shape of each triangle: what the renderer uploads and the picking
/// tree is built from. Made when needed and not kept, as the buffers and
/// the tree hold what they need of it.
struct JoinedMesh {
    Mesh mesh;
    std::vector<std::uint32_t> triangleShape;      ///< shape index per triangle
    std::vector<std::uint32_t> shapeFirstTriangle; ///< shapeCount + 1 entries
};

/// What a model keeps of its joined geometry for picking and selecting.
struct ModelGeometry {
    std::size_t triangles = 0;                     ///< of the joined mesh
    std::vector<std::uint32_t> triangleShape;      ///< shape index per triangle
    std::vector<std::uint32_t> shapeFirstTriangle; ///< shapeCount + 1 entries
    std::vector<Aabb> shapeBoxes;                  ///< per shape in group space; empty when hidden
    std::vector<char> shapeBackHidden;             ///< per shape: back faces are not picked
    bool anyBackHidden = false;
    TriangleBvh bvh;
};

/// An instance group: shapes that one or more parts draw at their own place.
class Model {
public:
    QString name;
    std::vector<Shape> shapes;
    /// The group's attribute record (Scene::attribute), -1 none. A record
    /// belongs to one group: duplicate() leaves it behind, and the scene
    /// releases it when the group is deleted for good.
    int attribute = -1;
    /// The group's action, played by each of its parts on its own
    /// (Scene::actions()); none when the group has no action.
    std::optional<PartAction> action;

    /// Combined geometry of the displayed shapes, rebuilt when stale.
    const ModelGeometry &geometry() const;
    /// The displayed shapes joined into one mesh, built anew on each call.
    JoinedMesh joinedMesh() const;
    /// Marks the combined geometry stale; called after any shape edit.
    void invalidate()
    {
        m_geometry.reset();
        m_bounds.reset();
        m_revision = nextRevision();
    }
    /// Unique in the process: a new or edited group never repeats one.
    std::uint64_t revision() const { return m_revision; }
    /// Tells this group from one that later takes its index.
    std::uint64_t id() const { return m_id.value(); }
    /// A new group with this one's name, shapes (their meshes shared) and
    /// action, and a revision of its own. It shares the joined geometry already built,
    /// which depends only on the shapes' meshes, offsets and display
    /// switches: a copy may change its shapes' materials without invalidate().
    Model duplicate() const;
    /// The box of the displayed shapes' triangles in group space, kept until
    /// the next invalidate(). It needs no picking tree, so that fitting the
    /// view to a document just read builds none.
    Aabb bounds() const;

private:
    mutable std::shared_ptr<const ModelGeometry> m_geometry;
    mutable std::optional<Aabb> m_bounds;
    std::uint64_t m_revision = nextRevision();
    UniqueId m_id;
};

} // namespace qv
