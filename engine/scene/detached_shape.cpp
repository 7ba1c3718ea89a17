/*
 * Copies one shape together with the materials it refers to, turning its references into list
 * positions on copy and back into scene indexes on insertion.
 */
#include "detached_shape.h"

#include "scene.h"

namespace qv {

std::optional<DetachedShape> DetachedShape::copy(const Scene &source, int model, int shape)
{
    const Shape *from = source.shape(model, shape);
    if (!from)
        return std::nullopt;
    DetachedShape out;
    out.m_shape = *from;
    MaterialGatherer(source, out.m_materials).gather(out.m_shape);
    return out;
}

int DetachedShape::insertInto(Scene &dest, int model, MaterialPlacement placement) const
{
    if (!dest.model(model))
        return -1;
    // Placing rewrites references in place, so it works on a copy; m_shape keeps its positions and
    // can be inserted again.
    Shape copy = m_shape;
    MaterialPlacer(dest, m_materials, placement).place(copy);
    return dest.addShape(model, std::move(copy));
}

int DetachedShape::colourUses(const Scene &scene, int index) const
{
    int uses = keptColourIs(m_materials, m_shape.colour, scene, index);
    for (const FaceMaterial &f : m_shape.faces)
        uses += keptColourIs(m_materials, f.colour, scene, index);
    return uses;
}

} // namespace qv
