#pragma once
// The colours and textures that a copy taken out of a scene refers to, kept
// with the copy so that it can be put into any scene, this one or another.

#include "materials.h"
#include "shape.h"

#include <unordered_map>
#include <vector>

namespace qv {

class Scene;

/// A table entry kept with a copy, and the index it had in the scene it was
/// copied from.
template <class T>
struct KeptMaterial {
    T value;
    int sourceIndex = -1;
};

/// A copy's materials. The copy's references are positions in these lists.
struct DetachedMaterials {
    std::vector<KeptMaterial<Colour>> colours;
    std::vector<KeptMaterial<Texture>> textures;
};

/// Applies `colour` and `texture` (old reference to new) to the references
/// of a shape and of its faces.
template <class MapColour, class MapTexture>
void mapShapeMaterials(Shape &shape, MapColour &&colour, MapTexture &&texture)
{
    shape.colour = colour(shape.colour);
    shape.texture = texture(shape.texture);
    for (FaceMaterial &f : shape.faces) {
        f.colour = colour(f.colour);
        f.texture = texture(f.texture);
    }
}

/// Collects the entries a copy refers to while it is taken, each once:
/// turns the source's indexes into positions in the copy's lists (-1 for
/// none or an entry the source lacks).
class MaterialGatherer {
public:
    MaterialGatherer(const Scene &source, DetachedMaterials &into);
    int colour(int index);
    int texture(int index);
    void gather(Shape &shape);

private:
    const Scene &m_source;
    DetachedMaterials &m_into;
    std::unordered_map<int, int> m_colours, m_textures; ///< source index to position
};

/// How a copy's materials go into a scene.
enum class MaterialPlacement {
    AddEach,    ///< every entry the copy uses is added to the scene's tables
    ReuseEqual, ///< the scene's equal entry is used when it has one: first
                ///< the entry at the index copied from, else the first equal one
};

/// True when two entries would look the same: equal records and names
/// (colours), equal image names and mapping (textures).
bool sameMaterial(const Colour &a, const Colour &b);
bool sameMaterial(const Texture &a, const Texture &b);

/// True when position `position` of a copy's colours stands for colour
/// `index` of `scene`: copied from that index, and still equal to it.
bool keptColourIs(const DetachedMaterials &kept, int position, const Scene &scene, int index);

/// Turns a copy's positions into indexes of a scene's tables, placing each
/// entry there on its first use.
class MaterialPlacer {
public:
    MaterialPlacer(Scene &dest, const DetachedMaterials &from, MaterialPlacement placement);
    int colour(int position);
    int texture(int position);
    void place(Shape &shape);

private:
    Scene &m_dest;
    const DetachedMaterials &m_from;
    MaterialPlacement m_placement;
    std::vector<int> m_colours, m_textures; ///< per position: scene index, -2 not placed yet
};

} // namespace qv
