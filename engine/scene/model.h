#pragma once

#include "part_action.h"
#include "revision.h"
#include "shape.h"
#include "geometry/bvh.h"

#include <QString>
#include <algorithm>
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
    std::vector<std::uint32_t> shapeFirstTriangle; ///< shapeCount + 1 entries
    std::vector<Aabb> shapeBoxes;                  ///< per shape in group space; empty when hidden
    std::vector<char> shapeBackHidden;             ///< per shape: back faces are not picked
    bool anyBackHidden = false;
    TriangleBvh bvh;

    /// The shape of joined triangle `triangle` (found in shapeFirstTriangle,
    /// where a table of one shape per triangle held 4 bytes a triangle).
    std::uint32_t shapeOf(std::uint32_t triangle) const
    {
        const auto after = std::upper_bound(shapeFirstTriangle.begin(), shapeFirstTriangle.end(), triangle);
        return std::uint32_t(after - shapeFirstTriangle.begin()) - 1;
    }
};

class PendingGeometry;

/// The displayed shapes of `shapes` joined in group space.
JoinedMesh joinShapes(const std::vector<Shape> &shapes);
/// The picking geometry of `shapes`. Reads nothing but the shapes, and of
/// each only its unit mesh as kept already: safe on a worker for a copy of
/// shapes whose unit meshes were made first.
std::shared_ptr<const ModelGeometry> makeModelGeometry(const std::vector<Shape> &shapes);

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

    /// Combined geometry of the displayed shapes, rebuilt when stale. When
    /// the geometry is being made on a worker (prepareGeometry), waits for
    /// it; when the worker has not started on it yet, or was never given
    /// it (a small group), makes it here. Made on the engine's thread only
    /// (picks, walking steps, selection), as the group is edited there; a
    /// pane helper only reads one made before it started (prepareScene).
    const ModelGeometry &geometry() const;
    /// geometry() has nothing left to make: it is made, here or on the worker.
    bool geometryMade() const;
    /// For the engine's geometry worker: the geometry to make, with a copy
    /// of what it is made of, so that the worker touches no scene data.
    /// Null when it is made already or being made. Main thread only.
    std::shared_ptr<PendingGeometry> prepareGeometry() const;
    /// Triangles of the displayed shapes, without making the geometry.
    std::size_t triangleCount() const;
    /// The displayed shapes joined into one mesh, built anew on each call.
    JoinedMesh joinedMesh() const;
    /// Marks the combined geometry stale; called after any shape edit.
    void invalidate()
    {
        m_geometry.reset();
        m_pending.reset();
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
    /// Being made on the geometry worker; dropped by invalidate(), so that
    /// an edit is never answered with the geometry from before it.
    mutable std::shared_ptr<PendingGeometry> m_pending;
    mutable std::optional<Aabb> m_bounds;
    std::uint64_t m_revision = nextRevision();
    UniqueId m_id;
};

} // namespace qv
