/*
 * Keeps deleted parts and shapes on one stack and brings back the newest first. Parts stay in the
 * scene's reserved slots and only their old place is noted here, while a shape is copied whole
 * into its entry. Each show method acts only when the last entry is of its own kind, and pops it
 * only once the scene has taken it back, so a refusal leaves the entry in place.
 */
#include "deleted_objects.h"

#include "scene.h"


namespace qv {

bool DeletedObjects::hideParts(Scene &scene, int part)
{
    const Part *p = scene.part(part);
    if (part == 0 || !p)
        return false;
    const Part *parent = scene.part(p->parent);
    // Parent and position are noted before reserveSubtree takes the part out from among its
    // parent's children.
    const HiddenParts entry{part, p->parent, parent ? parent->id.value() : 0, scene.childPosition(part)};
    if (!scene.reserveSubtree(part))
        return false;
    m_entries.emplace_back(entry);
    return true;
}

bool DeletedObjects::hideShape(Scene &scene, int model, int shape)
{
    const Shape *s = scene.shape(model, shape);
    if (!s)
        return false;
    // The shape is copied first, since s points into the group that deleteShape changes.
    HiddenShape entry{model, scene.model(model)->id(), shape, *s};
    scene.deleteShape(model, shape);
    m_entries.emplace_back(std::move(entry));
    return true;
}

int DeletedObjects::showParts(Scene &scene, int fallbackParent)
{
    if (m_entries.empty())
        return -1;
    const auto *entry = std::get_if<HiddenParts>(&m_entries.back());
    if (!entry)
        return -1;
    const Part *parent = scene.part(entry->parent);
    // The index alone is not enough: a different part may have taken it since, and its id would
    // differ.
    const bool home = parent && parent->id.value() == entry->parentId;
    const int part = entry->part;
    if (!scene.reviveSubtree(part, home ? entry->parent : fallbackParent, home ? entry->position : -1))
        return -1;
    m_entries.pop_back();
    return part;
}

int DeletedObjects::showShape(Scene &scene, int &model)
{
    if (m_entries.empty())
        return -1;
    const auto *entry = std::get_if<HiddenShape>(&m_entries.back());
    if (!entry)
        return -1;
    const Model *home = scene.model(entry->model);
    int index = -1;
    if (home && home->id() == entry->modelId) {
        index = scene.insertShape(entry->model, entry->index, entry->shape);
        // The caller's model is written only on this path; in the fallback it already names the
        // group used.
        model = entry->model;
    } else if (scene.model(model)) {
        index = scene.addShape(model, entry->shape);
    }
    if (index < 0)
        return -1;
    m_entries.pop_back();
    return index;
}

DeletedObjects::Kind DeletedObjects::lastKind() const
{
    if (m_entries.empty())
        return Kind::None;
    return std::holds_alternative<HiddenParts>(m_entries.back()) ? Kind::Parts : Kind::Shape;
}

void DeletedObjects::purge(Scene &scene)
{
    m_entries.clear();
    scene.releaseReserved();
}

void DeletedObjects::dropMaterialReferences(MaterialKind kind, int index)
{
    // Entries for parts are skipped, as they hold no material references of their own.
    for (auto &entry : m_entries) {
        auto *hidden = std::get_if<HiddenShape>(&entry);
        if (!hidden)
            continue;
        Shape &s = hidden->shape;
        dropMaterialReference(kind, index, s.colour, s.texture);
        for (FaceMaterial &f : s.faces)
            dropMaterialReference(kind, index, f.colour, f.texture);
    }
}

int DeletedObjects::colourUses(int index) const
{
    int uses = 0;
    for (const auto &entry : m_entries)
        if (const auto *hidden = std::get_if<HiddenShape>(&entry))
            uses += shapeColourUses(hidden->shape, index);
    return uses;
}

} // namespace qv
