#pragma once
// Bounding-volume hierarchies for picking: a generic tree over boxes, one over
// the triangles of a mesh and one over placed instances.

#include "mesh.h"
#include "ray.h"
#include "vec.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// One node of a flat tree, 32 bytes. An inner node (count 0) has its two
/// children at nodes[leftOrFirst] and nodes[leftOrFirst + 1]; a leaf holds
/// primitives[leftOrFirst .. leftOrFirst + count).
struct BvhNode {
    Vec3 min;
    std::uint32_t leftOrFirst = 0;
    Vec3 max;
    std::uint32_t count = 0;

    bool leaf() const { return count != 0; }
};
static_assert(sizeof(BvhNode) == 32);

/// A tree over primitives: nodes with the root first, and the primitive
/// numbers in leaf order. An empty tree has no nodes.
struct Bvh {
    std::vector<BvhNode> nodes;
    std::vector<std::uint32_t> primitives;
};

/// Builds a tree with the binned surface-area heuristic over primitives given
/// by their boxes and centroids (same count; a primitive's number is its
/// position). Every primitive appears in exactly one leaf; leaves hold at most
/// maxLeafSize primitives unless their centroids coincide.
Bvh buildBvh(std::span<const Aabb> boxes, std::span<const Vec3> centroids, int maxLeafSize = 8);

/// One hit of a ray on a mesh triangle.
struct TriangleHit {
    std::uint32_t triangle = 0; ///< triangle number in the mesh
    std::uint32_t face = 0;     ///< the triangle's primitive (Mesh::triangleFace)
    float t = 0;                ///< ray parameter of the hit
    float u = 0, v = 0;         ///< barycentrics of corners 1 and 2
    Vec3 point;                 ///< pointAt(ray, t)
    bool backFacing = false;    ///< the ray meets the triangle's back (its corners run clockwise as seen)
};

/// Ray queries on the triangles of one mesh, in that mesh's space. It keeps
/// its own compact copy of the triangles, so the mesh may change or go away
/// after the build. Triangles with non-finite corners are left out.
class TriangleBvh {
public:
    TriangleBvh() = default;
    explicit TriangleBvh(const Mesh &mesh) { build(mesh); }

    /// Replaces the tree with one over the triangles of mesh.
    void build(const Mesh &mesh);
    /// Removes all triangles.
    void clear() { *this = TriangleBvh{}; }

    bool empty() const { return m_tree.nodes.empty(); }
    /// Box of all triangles, empty when there are none.
    Aabb bounds() const;
    const Bvh &tree() const { return m_tree; }

    /// Calls visit for every triangle hit with 0 <= t <= maxT, nearest boxes
    /// first but not strictly in order of t. visit returns false to stop.
    void raycastAll(const Ray &ray, float maxT, const std::function<bool(const TriangleHit &)> &visit) const;
    /// Every triangle hit with 0 <= t <= maxT, in increasing t.
    std::vector<TriangleHit> raycastAll(const Ray &ray,
                                        float maxT = std::numeric_limits<float>::infinity()) const;
    /// The hit with the smallest t in [0, maxT], if any.
    std::optional<TriangleHit> raycastNearest(const Ray &ray,
                                              float maxT = std::numeric_limits<float>::infinity()) const;

    /// Calls visit with every triangle whose box overlaps `box` (the
    /// triangle's number in the mesh and its corners). visit returns false
    /// to stop.
    void overlapping(const Aabb &box,
                     const std::function<bool(std::uint32_t triangle, const Vec3 &a, const Vec3 &b, const Vec3 &c)>
                         &visit) const;

private:
    struct Triangle {
        Vec3 a, e1, e2;
    };
    TriangleHit hitAt(std::uint32_t slot, const Ray &ray, const TriangleIntersection &x) const;

    Bvh m_tree;                           ///< primitives: triangle numbers in leaf order
    std::vector<Triangle> m_triangles;    ///< in leaf order
    std::vector<std::uint32_t> m_faces;   ///< in leaf order
};

/// A placed instance for the scene-level tree: its id and world box.
struct InstanceBox {
    std::uint32_t id = 0;
    Aabb box;
};

/// An instance whose box a ray passes through, with the ray parameters where
/// it enters (0 when the origin is inside) and leaves the box.
struct InstanceCandidate {
    std::uint32_t id = 0;
    float entry = 0;
    float exit = 0;
};

/// Ray queries on the boxes of placed instances. The caller carries the ray
/// into each candidate's own space and tests that instance's TriangleBvh.
class InstanceBvh {
public:
    InstanceBvh() = default;
    explicit InstanceBvh(std::span<const InstanceBox> instances) { build(instances); }

    /// Replaces the tree with one over the given instances; empty boxes are
    /// left out.
    void build(std::span<const InstanceBox> instances);
    bool empty() const { return m_tree.nodes.empty(); }

    /// Visits every instance whose box the ray enters within [0, maxT], in
    /// increasing entry (ties in any order). visit returns the search limit
    /// from then on: maxT to go on, the t of a hit found so far to skip every
    /// instance entered beyond it, a negative value to stop.
    void raycast(const Ray &ray, float maxT,
                 const std::function<float(const InstanceCandidate &)> &visit) const;
    /// Every instance whose box the ray enters within [0, maxT], in
    /// increasing entry.
    std::vector<InstanceCandidate> candidates(const Ray &ray,
                                              float maxT = std::numeric_limits<float>::infinity()) const;
    /// Calls visit with the id of every instance whose box overlaps `box`;
    /// visit returns false to stop.
    void overlapping(const Aabb &box, const std::function<bool(std::uint32_t id)> &visit) const;

private:
    Bvh m_tree;                         ///< primitives: slots in m_boxes
    std::vector<InstanceBox> m_boxes;   ///< in leaf order
};

} // namespace qv
