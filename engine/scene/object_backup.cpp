/*
 * Keeps the look of one part, with everything below it, and of one shape, and puts it back on
 * request. A backup copies offsets, material references and texture records out of the scene; a
 * restore writes them back through the scene's edit calls. Because indexes can be taken over by
 * new objects, parts and groups are matched by id as well, and what no longer matches is skipped.
 * The two slots are independent, a new backup replaces the one in its slot, and a successful
 * restore empties it.
 */
#include "object_backup.h"

#include "scene.h"

#include <algorithm>

namespace qv {

namespace {

int liveOrNone(int index, bool alive) { return alive ? index : -1; }

/// The group `model` when it is still the one with `id`, else null.
const Model *sameModel(const Scene &scene, int model, std::uint64_t id)
{
    // The index alone could name a later group that took the slot of a deleted one.
    const Model *m = scene.model(model);
    return m && m->id() == id ? m : nullptr;
}

/// Keeps the record of texture `index` once.
void keepTexture(const Scene &scene, int index, std::vector<KeptTexture> &kept)
{
    // Index -1 and deleted textures give no record, so callers pass references without testing
    // them.
    const Texture *t = scene.textures().get(index);
    if (!t)
        return;
    // Many shapes and faces often share a texture; one record for each index is enough, and a
    // search through the short list finds repeats.
    for (const KeptTexture &k : kept)
        if (k.index == index)
            return;
    kept.push_back({index, *t});
}

void keepLookTextures(const Scene &scene, const ShapeLook &look, std::vector<KeptTexture> &kept)
{
    keepTexture(scene, look.texture, kept);
    for (const FaceMaterial &f : look.faces)
        keepTexture(scene, f.texture, kept);
}

/// The looks of the shapes of group `model` (none for no group).
std::vector<ShapeLook> groupLooks(const Scene &scene, int model, std::uint64_t &modelId)
{
    std::vector<ShapeLook> looks;
    // Without a group modelId keeps the caller's value and the list is empty, so a later restore
    // has nothing to apply.
    if (const Model *m = scene.model(model)) {
        modelId = m->id();
        looks.reserve(m->shapes.size());
        for (const Shape &s : m->shapes)
            looks.push_back(ShapeLook::of(s));
    }
    return looks;
}

/// Gives the shapes of the group that are still there (by index) their looks.
void applyGroupLooks(Scene &scene, int model, std::uint64_t modelId, const std::vector<ShapeLook> &looks)
{
    if (const Model *m = sameModel(scene, model, modelId)) {
        // Shapes are matched by position: with 5 kept looks and 3 shapes left, the first 3 are
        // applied; shapes added beyond the kept ones stay as they are.
        const std::size_t count = std::min(m->shapes.size(), looks.size());
        for (std::size_t i = 0; i < count; ++i)
            looks[i].applyTo(*scene.editShape(model, int(i)), scene);
    }
}

void restoreTextures(Scene &scene, const std::vector<KeptTexture> &kept)
{
    // A texture deleted since the backup is not brought back; references to it become -1 when the
    // looks are applied.
    for (const KeptTexture &k : kept)
        if (scene.textures().alive(k.index))
            *scene.editTextures().get(k.index) = k.texture;
}

} // namespace

ShapeLook ShapeLook::of(const Shape &shape)
{
    return {shape.offset, shape.colour, shape.texture, shape.faces, shape.mappedUvs};
}

void ShapeLook::applyTo(Shape &shape, const Scene &scene) const
{
    // The tables may have lost entries since the backup, so each reference is checked against the
    // scene as it is now.
    const auto colourRef = [&](int i) { return liveOrNone(i, scene.colours().alive(i)); };
    const auto textureRef = [&](int i) { return liveOrNone(i, scene.textures().alive(i)); };
    shape.offset = offset;
    shape.colour = colourRef(colour);
    shape.texture = textureRef(texture);
    shape.faces = faces;
    shape.mappedUvs = mappedUvs;
    // The faces were copied with their old references; each is rewritten here so that none names a
    // deleted entry.
    for (FaceMaterial &f : shape.faces)
        f = {colourRef(f.colour), textureRef(f.texture)};
}

bool ObjectBackups::backupPart(const Scene &scene, int part)
{
    const Part *p = scene.part(part);
    if (!p)
        return false;
    // The 0 stands in for the group's id, which groupLooks fills in through its reference
    // parameter on the next line.
    PartBackup b{part, p->id.value(), p->offset, p->colour, p->texture, p->model, 0, {}, {}, {}};
    b.shapes = groupLooks(scene, p->model, b.modelId);
    keepTexture(scene, p->texture, b.textures);
    for (const ShapeLook &look : b.shapes)
        keepLookTextures(scene, look, b.textures);
    // Everything below the part, depth first: a drop or a colour on a part reaches its descendants' faces.
    std::vector<int> pending(p->children.rbegin(), p->children.rend());
    // An explicit stack in place of recursion, so deep trees cost no call depth. Children are
    // pushed in reverse: for children 4 and 7, 7 goes in first and 4 is popped first, in the order
    // of the list.
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const Part *c = scene.part(index);
        if (!c)
            continue;
        DescendantLook d{index, c->id.value(), c->colour, c->texture, c->model, 0, {}};
        d.shapes = groupLooks(scene, c->model, d.modelId);
        keepTexture(scene, c->texture, b.textures);
        for (const ShapeLook &look : d.shapes)
            keepLookTextures(scene, look, b.textures);
        b.descendants.push_back(std::move(d));
        pending.insert(pending.end(), c->children.rbegin(), c->children.rend());
    }
    // Stored only when complete; a call for a part that does not exist returns earlier and leaves
    // the previous backup in place.
    m_part = std::move(b);
    return true;
}

bool ObjectBackups::backupShape(const Scene &scene, int model, int shape)
{
    const Shape *s = scene.shape(model, shape);
    if (!s)
        return false;
    // The group's pointer is used untested because a shape was just found in it.
    m_shape = ShapeBackup{model, scene.model(model)->id(), shape, ShapeLook::of(*s), {}};
    keepLookTextures(scene, m_shape->look, m_shape->textures);
    return true;
}

bool ObjectBackups::restorePart(Scene &scene)
{
    // Tested before the backup is taken out, so a failed restore keeps it.
    const Part *p = m_part ? scene.part(m_part->part) : nullptr;
    if (!p || p->id.value() != m_part->partId)
        return false;
    // Moves the backup out and empties the slot, so one backup is restored at most once.
    const PartBackup b = *std::exchange(m_part, std::nullopt);
    Part *edit = scene.editPart(b.part);
    edit->offset = b.offset;
    edit->colour = liveOrNone(b.colour, scene.colours().alive(b.colour));
    edit->texture = liveOrNone(b.texture, scene.textures().alive(b.texture));
    applyGroupLooks(scene, b.model, b.modelId, b.shapes);
    // Descendants get back their materials and their groups' looks but not their offsets, which
    // were not kept. One that is gone is skipped without stopping the rest.
    for (const DescendantLook &d : b.descendants) {
        const Part *c = scene.part(d.part);
        if (!c || c->id.value() != d.partId)
            continue;
        Part *child = scene.editPart(d.part);
        child->colour = liveOrNone(d.colour, scene.colours().alive(d.colour));
        child->texture = liveOrNone(d.texture, scene.textures().alive(d.texture));
        // Parts that draw the same group carry equal looks from the same backup, so applying them
        // again changes nothing.
        applyGroupLooks(scene, d.model, d.modelId, d.shapes);
    }
    // Writes whole records, so every other user of these textures sees them as they were at the
    // backup too.
    restoreTextures(scene, b.textures);
    return true;
}

bool ObjectBackups::restoreShape(Scene &scene)
{
    // The group must be the same one by id, but the shape is known only by its index in it.
    if (!m_shape || !sameModel(scene, m_shape->model, m_shape->modelId) || !scene.shape(m_shape->model, m_shape->shape))
        return false;
    const ShapeBackup b = *std::exchange(m_shape, std::nullopt);
    b.look.applyTo(*scene.editShape(b.model, b.shape), scene);
    restoreTextures(scene, b.textures);
    return true;
}

bool ObjectBackups::holdsPart(const Scene &scene, int part) const
{
    // The same match that restorePart makes, without using up the backup.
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
    // -1 means no colour, and counting it would match every reference that is unset.
    if (index < 0)
        return 0;
    const auto lookUses = [index](const ShapeLook &look) {
        // Each comparison adds 0 or 1: a shape of colour 3 with faces 3, -1 and 3 counts 3 uses of
        // colour 3.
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
        // A group drawn by several kept parts was copied for each of them, so its references count
        // once for each copy.
        for (const DescendantLook &d : m_part->descendants) {
            uses += d.colour == index;
            for (const ShapeLook &look : d.shapes)
                uses += lookUses(look);
        }
    }
    if (m_shape)
        uses += lookUses(m_shape->look);
    return uses;
}

} // namespace qv
