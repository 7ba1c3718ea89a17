#pragma once
// A part with everything below it taken out of a scene: its parts, the
// groups they draw (with their attribute records) and the colours and
// textures those refer to, all copied,
// so that it can be put into any scene any number of times. Shapes share
// their meshes with the originals (a copy holds no triangles of its own).

#include "attribute.h"
#include "detached_materials.h"
#include "model.h"
#include "part.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class Scene;

class DetachedSubtree {
public:
    /// A copy of the live part `root` with everything below it; nullopt when
    /// there is no such part.
    static std::optional<DetachedSubtree> copy(const Scene &source, int root);

    /// How a copy goes into a scene.
    struct Placement {
        MaterialPlacement materials = MaterialPlacement::AddEach;
        /// In the scene the copy came from, parts draw the very groups they
        /// were copied with while those are still there (a linked copy);
        /// elsewhere, and otherwise, they draw new copies of the groups.
        bool shareSourceGroups = false;
        /// Place of the copy among the parent's children; -1 last.
        int position = -1;
    };
    /// Puts a copy under `parent`, parts that shared a group sharing its one
    /// copy. Each new group gets a new record copied from its group's; a
    /// shared source group keeps its own. The index of the copy of the root;
    /// -1 when the parent is bad.
    int insertInto(Scene &dest, int parent, const Placement &placement) const;

    /// Scene::id() of the scene the copy was taken from.
    std::uint64_t sourceScene() const { return m_sourceScene; }
    int partCount() const { return int(m_parts.size()); }
    /// References of the copy's parts, shapes and faces to colour `index`
    /// of `scene` (keptColourIs).
    int colourUses(const Scene &scene, int index) const;

private:
    struct Group {
        Model model;
        std::optional<Attribute> attribute; ///< the group's record, when it had one
        int sourceIndex = -1;
        std::uint64_t sourceId = 0;
    };

    int keepGroup(const Scene &source, int index, std::vector<int> &kept, MaterialGatherer &materials);
    /// Rewrites the parts' route entries and sensor targets from source
    /// indexes to positions in the copy (`positions` by source index, -1
    /// outside it); entries and sensors that point outside are left out.
    void keepLinksWithin(const std::vector<int> &positions);
    int placeGroup(Scene &dest, int position, const Placement &placement, MaterialPlacer &materials) const;

    /// Whole part records, parents before children, so that fields later
    /// added to Part travel with a copy without changes here. Only the
    /// structural fields are rewritten: `parent` is a position in this list
    /// (-1 for the root), `model` a position in m_groups, `colour` and
    /// `texture` positions in m_materials, a temporary colour in `drawType`
    /// 1 + its position there, and `children` is empty.
    std::vector<Part> m_parts;
    std::vector<Group> m_groups; ///< shapes' materials are positions in m_materials
    DetachedMaterials m_materials;
    std::uint64_t m_sourceScene = 0;
};

} // namespace qv
