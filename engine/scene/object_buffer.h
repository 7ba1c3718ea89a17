#pragma once
// The engine's object buffer (never the desktop clipboard): a copy of one
// shape, or of one part with everything below it, that outlives the scene
// it was taken from. Copies carry the colours and textures they use; a
// paste reuses the scene's equal entries, so that pasting into the scene
// the copy came from adds no duplicates.

#include "detached_shape.h"
#include "detached_subtree.h"

#include <cstdint>
#include <variant>

namespace qv {

class Scene;

class ObjectBuffer {
public:
    /// Copies a shape; false (the buffer unchanged) when there is no such shape.
    bool copyShape(const Scene &scene, int model, int shape);
    /// Copies a live part other than part 0 with everything below it. A
    /// linked copy's pastes into the same scene draw the copied parts' own
    /// groups while they are there. False (the buffer unchanged) when refused.
    bool copyParts(const Scene &scene, int part, bool linked);
    /// As copyShape, then the shape leaves its group (later shapes move down).
    bool cutShape(Scene &scene, int model, int shape);
    /// As a plain copyParts, then the part is deleted with everything below
    /// it; its place (parent and position among the children) is kept for
    /// restoreParts.
    bool cutParts(Scene &scene, int part);

    /// Appends a copy of the buffer's shape to the group; its index, -1 when
    /// the buffer holds no shape or the group is bad.
    int pasteShape(Scene &scene, int model) const;
    /// Adds a copy of the buffer's part as the last child of `parent`; its
    /// index, -1 when the buffer holds no part or the parent is bad.
    int pasteParts(Scene &scene, int parent) const;
    /// Puts a copy of the part a cut took back where it was (same parent,
    /// same place among the children, drawing its groups that are still
    /// there); last under `target` when that parent is gone, the scene is
    /// another, or the part was copied rather than cut (then as a paste).
    /// The buffer keeps its content. The new part's index, -1 when the
    /// buffer holds no part or `target` is needed and bad.
    int restoreParts(Scene &scene, int target) const;

    /// References of the buffer's copy to colour `index` of `scene`: those
    /// copied from that colour while it is unchanged.
    int colourUses(const Scene &scene, int index) const;
    bool holdsShape() const { return std::holds_alternative<DetachedShape>(m_content); }
    bool holdsParts() const { return std::holds_alternative<CopiedParts>(m_content); }
    void clear() { m_content = std::monostate{}; }

private:
    /// Where a cut part stood.
    struct CutPlace {
        std::uint64_t scene = 0;
        int parent = -1;
        std::uint64_t parentId = 0;
        int position = -1;
    };
    struct CopiedParts {
        DetachedSubtree parts;
        bool linked = false;
        std::optional<CutPlace> cutFrom;
    };

    std::variant<std::monostate, DetachedShape, CopiedParts> m_content;
};

} // namespace qv
