#include "object_backup.h"

#include "scene.h"

#include <algorithm>

namespace qv {

namespace {

int liveOrNone(int index, bool alive) { return alive ? index : -1; }

/// The group `model` when it is still the one with `id`, else null.
const Model *sameModel(const Scene &scene, int model, std::uint64_t id)
{
    const Model *m = scene.model(model);
    return m && m->id() == id ? m : nullptr;
}

} // namespace

ShapeLook ShapeLook::of(const Shape &shape)
{
    return {shape.offset, shape.colour, shape.texture, shape.faces, shape.mappedUvs};
}

void ShapeLook::applyTo(Shape &shape, const Scene &scene) const
{
    const auto colourRef = [&](int i) { return liveOrNone(i, scene.colours().alive(i)); };
    const auto textureRef = [&](int i) { return liveOrNone(i, scene.textures().alive(i)); };
    shape.offset = offset;
    shape.colour = colourRef(colour);
    shape.texture = textureRef(texture);
    shape.faces = faces;
    shape.mappedUvs = mappedUvs;
    for (FaceMaterial &f : shape.faces)
        f = {colourRef(f.colour), textureRef(f.texture)};
}

bool ObjectBackups::backupPart(const Scene &scene, int part)
{
    const Part *p = scene.part(part);
    if (!p)
        return false;
    PartBackup b{part, p->id.value(), p->offset, p->colour, p->texture, p->model, 0, {}};
    if (const Model *m = scene.model(p->model)) {
        b.modelId = m->id();
        b.shapes.reserve(m->shapes.size());
        for (const Shape &s : m->shapes)
            b.shapes.push_back(ShapeLook::of(s));
    }
    m_part = std::move(b);
    return true;
}

bool ObjectBackups::backupShape(const Scene &scene, int model, int shape)
{
    const Shape *s = scene.shape(model, shape);
    if (!s)
        return false;
    m_shape = ShapeBackup{model, scene.model(model)->id(), shape, ShapeLook::of(*s)};
    return true;
}

bool ObjectBackups::restorePart(Scene &scene)
{
    const Part *p = m_part ? scene.part(m_part->part) : nullptr;
    if (!p || p->id.value() != m_part->partId)
        return false;
    const PartBackup b = *std::exchange(m_part, std::nullopt);
    Part *edit = scene.editPart(b.part);
    edit->offset = b.offset;
    edit->colour = liveOrNone(b.colour, scene.colours().alive(b.colour));
    edit->texture = liveOrNone(b.texture, scene.textures().alive(b.texture));
    if (const Model *m = sameModel(scene, b.model, b.modelId)) {
        const std::size_t count = std::min(m->shapes.size(), b.shapes.size());
        for (std::size_t i = 0; i < count; ++i)
            b.shapes[i].applyTo(*scene.editShape(b.model, int(i)), scene);
    }
    return true;
}

bool ObjectBackups::restoreShape(Scene &scene)
{
    if (!m_shape || !sameModel(scene, m_shape->model, m_shape->modelId) || !scene.shape(m_shape->model, m_shape->shape))
        return false;
    const ShapeBackup b = *std::exchange(m_shape, std::nullopt);
    b.look.applyTo(*scene.editShape(b.model, b.shape), scene);
    return true;
}

bool ObjectBackups::holdsPart(const Scene &scene, int part) const
{
    const Part *p = scene.part(part);
    return m_part && p && m_part->part == part && p->id.value() == m_part->partId;
}

bool ObjectBackups::holdsShape(const Scene &scene, int model, int shape) const
{
    return m_shape && m_shape->model == model && m_shape->shape == shape
           && sameModel(scene, model, m_shape->modelId) && scene.shape(model, shape);
}

int ObjectBackups::colourUses(int index) const
{
    if (index < 0)
        return 0;
    const auto lookUses = [index](const ShapeLook &look) {
        int uses = look.colour == index;
        for (const FaceMaterial &f : look.faces)
            uses += f.colour == index;
        return uses;
    };
    int uses = 0;
    if (m_part) {
        uses += m_part->colour == index;
        for (const ShapeLook &look : m_part->shapes)
            uses += lookUses(look);
    }
    if (m_shape)
        uses += lookUses(m_shape->look);
    return uses;
}

} // namespace qv
