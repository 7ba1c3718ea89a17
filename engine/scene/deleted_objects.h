#pragma once
// Parts and shapes deleted from a scene that can still come back, on a
// last-in, first-out list. A deleted part stays in the scene's part store
// in a reserved slot, with everything below it and the groups that no live
// part uses any more: it is out of every walk, count, listing, drawing,
// pick and file, yet keeps its index, and it comes back as the same part.
// A deleted shape leaves its group's vector (later shapes move down) and is
// kept here. The list belongs to its scene: it goes with it, and it is
// purged when the document is saved.

#include "materials.h"
#include "shape.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace qv {

class Scene;

class DeletedObjects {
public:
    enum class Kind { None, Parts, Shape };

    /// Takes a live part (never part 0) with everything below it out of the
    /// scene onto the list; false when refused.
    bool hideParts(Scene &scene, int part);
    /// Takes a shape out of its group onto the list; false when there is no such shape.
    bool hideShape(Scene &scene, int model, int shape);
    /// Brings back the last entry when it is a part: under its old parent at
    /// its old place among the children, or last under `fallbackParent`
    /// when that parent is gone. Its index (the one it had); -1 when the
    /// last entry is no part or no parent can take it (nothing changes).
    int showParts(Scene &scene, int fallbackParent);
    /// Brings back the last entry when it is a shape: into its own group at
    /// its old index (at most the group's size), or last into `model` when
    /// that group is gone; `model` becomes the group it went into. Its
    /// index; -1 when the last entry is no shape or no group can take it
    /// (nothing changes).
    int showShape(Scene &scene, int &model);

    int count() const { return int(m_entries.size()); }
    Kind lastKind() const;
    /// Forgets every entry; the scene's reserved slots are freed.
    void purge(Scene &scene);
    /// Kept shapes that refer to the colour or texture `index` fall back to none.
    void dropMaterialReferences(MaterialKind kind, int index);
    /// References of the kept shapes (and their faces) to colour `index`;
    /// deleted parts stay in the scene's stores and are counted there.
    int colourUses(int index) const;

private:
    struct HiddenParts {
        int part = -1;
        int parent = -1;
        std::uint64_t parentId = 0; ///< tells the parent from a part that later took its index
        int position = -1;          ///< among the parent's children
    };
    struct HiddenShape {
        int model = -1;
        std::uint64_t modelId = 0;
        int index = -1;
        Shape shape;
    };

    std::vector<std::variant<HiddenParts, HiddenShape>> m_entries;
};

} // namespace qv
