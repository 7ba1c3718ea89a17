#pragma once
// One shape taken out of a scene with the colours and textures it and its
// faces refer to, so that it can be put into any group of any scene. Its
// mesh is shared with the original.

#include "detached_materials.h"
#include "shape.h"

#include <optional>

namespace qv {

class Scene;

class DetachedShape {
public:
    /// A copy of shape `shape` of group `model`; nullopt when there is none.
    static std::optional<DetachedShape> copy(const Scene &source, int model, int shape);
    /// Appends a copy to the group; its index, -1 when the group is bad.
    int insertInto(Scene &dest, int model, MaterialPlacement placement) const;
    /// References of the copy to colour `index` of `scene` (keptColourIs).
    int colourUses(const Scene &scene, int index) const;

private:
    Shape m_shape; ///< materials are positions in m_materials
    DetachedMaterials m_materials;
};

} // namespace qv
