/*
 * Keeps one detached copy, either a shape or a part with its descendants, and inserts fresh copies
 * of it into a scene on request. The copy functions build the new copy completely before replacing
 * the content, so a refusal leaves the earlier content in place. Cuts go through those same
 * functions and only then delete from the scene. Pasting and restoring leave the buffer as it is,
 * so one copy can be inserted many times.
 */
#include "object_buffer.h"

#include "scene.h"

namespace qv {

bool ObjectBuffer::copyShape(const Scene &scene, int model, int shape)
{
    std::optional<DetachedShape> copy = DetachedShape::copy(scene, model, shape);
    if (!copy)
        return false;
    m_content = std::move(*copy);
    return true;
}

bool ObjectBuffer::copyParts(const Scene &scene, int part, bool linked)
{
    if (part == 0)
        return false;
    std::optional<DetachedSubtree> copy = DetachedSubtree::copy(scene, part);
    if (!copy)
        return false;
    // Starts without a cut place; cutParts fills it in afterwards, so a plain copy also drops the
    // place of an earlier cut.
    m_content = CopiedParts{std::move(*copy), linked, std::nullopt};
    return true;
}

bool ObjectBuffer::cutShape(Scene &scene, int model, int shape)
{
    // The order matters: nothing is deleted unless the copy succeeded. If the deletion is refused,
    // the buffer already holds the new copy.
    return copyShape(scene, model, shape) && scene.deleteShape(model, shape);
}

bool ObjectBuffer::cutParts(Scene &scene, int part)
{
    if (!copyParts(scene, part, false))
        return false;
    // The place has to be read before deletePart, while the part still has a parent and a position
    // among its children.
    const int parent = scene.part(part)->parent;
    const Part *p = scene.part(parent);
    std::get<CopiedParts>(m_content).cutFrom
        = CutPlace{scene.id(), parent, p ? p->id.value() : 0, scene.childPosition(part)};
    return scene.deletePart(part);
}

int ObjectBuffer::pasteShape(Scene &scene, int model) const
{
    const auto *shape = std::get_if<DetachedShape>(&m_content);
    return shape ? shape->insertInto(scene, model, MaterialPlacement::ReuseEqual) : -1;
}

int ObjectBuffer::pasteParts(Scene &scene, int parent) const
{
    const auto *copied = std::get_if<CopiedParts>(&m_content);
    if (!copied)
        return -1;
    return copied->parts.insertInto(scene, parent, {MaterialPlacement::ReuseEqual, copied->linked, -1});
}

int ObjectBuffer::restoreParts(Scene &scene, int target) const
{
    const auto *copied = std::get_if<CopiedParts>(&m_content);
    if (!copied)
        return -1;
    const std::optional<CutPlace> &place = copied->cutFrom;
    if (!place)
        return pasteParts(scene, target);
    const Part *parent = scene.part(place->parent);
    // The index alone does not prove it is the same parent, since another part may have taken it
    // since the cut; the ids of the scene and the parent must match too.
    const bool home = place->scene == scene.id() && parent && parent->id.value() == place->parentId;
    return copied->parts.insertInto(scene, home ? place->parent : target,
                                    {MaterialPlacement::ReuseEqual, true, home ? place->position : -1});
}

int ObjectBuffer::colourUses(const Scene &scene, int index) const
{
    if (const auto *shape = std::get_if<DetachedShape>(&m_content))
        return shape->colourUses(scene, index);
    if (const auto *parts = std::get_if<CopiedParts>(&m_content))
        return parts->parts.colourUses(scene, index);
    return 0;
}

} // namespace qv
