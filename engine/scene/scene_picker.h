#pragma once
// Ray casts against a scene: a tree over the placed parts (world boxes) and,
// per instance group, a tree over its triangles in group space. Rebuilt
// lazily when the scene's revision moves.

#include "geometry/bvh.h"
#include "geometry/walk_motion.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class Scene;

struct SceneHit {
    int part = -1;     ///< the part whose group holds the hit shape
    int model = -1;
    int shape = -1;    ///< within the group
    int face = -1;     ///< primitive within the shape
    float distance = 0; ///< along the unit-length ray
    Vec3 point;        ///< world
};

/// What a pick looks at and what it leaves out.
struct PickFilter {
    int level = 0;         ///< only parts at or below this one
    int excludePart = -1;  ///< this part and everything below it are left out
    int excludeModel = -1; ///< with excludeShape: one shape left out
    int excludeShape = -1;
};

class ScenePicker {
public:
    /// Every hit along the ray, nearest first. `direction` need not be unit length.
    std::vector<SceneHit> pickAll(const Scene &scene, const Vec3 &origin, const Vec3 &direction,
                                  const PickFilter &filter = {});
    /// The nearest hit, if any.
    std::optional<SceneHit> pickNearest(const Scene &scene, const Vec3 &origin, const Vec3 &direction,
                                        const PickFilter &filter = {});

    /// The first contact of `capsule` (world) moved by `move` with the
    /// triangles of the parts the filter lets through.
    std::optional<SweepHit> sweepCapsule(const Scene &scene, const Capsule &capsule, const Vec3 &move,
                                         const PickFilter &filter = {});
    /// Height of the first surface straight below `from`, if any.
    std::optional<float> floorBelow(const Scene &scene, const Vec3 &from, const PickFilter &filter = {});

private:
    struct Instance {
        int part;
        int model;
        Mat4 toLocal;  ///< world to group space
        Mat4 toWorld;
    };
    void update(const Scene &scene);
    /// Marks of the parts the filter lets through; empty when it lets all.
    static std::vector<char> acceptedParts(const Scene &scene, const PickFilter &f);
    static bool accepted(const std::vector<char> &parts, const Instance &in);

    std::vector<Instance> m_instances;
    InstanceBvh m_tree;
    std::uint64_t m_revision = 0;
    const Scene *m_scene = nullptr;
};

} // namespace qv
