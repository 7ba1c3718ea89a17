/*
 * Computes texture coordinates for a part's group, a single shape or a single face, and stores
 * them in the shape's mappedUvs. Each entry point looks up the texture's record, places the mesh,
 * chooses the box to project over and hands these to the projection functions. The shape is edited
 * last, so a call that returns false has changed nothing.
 */
#include "texture_mapping.h"

#include "scene.h"
#include "geometry/texture_projection.h"

#include <memory>
#include <vector>

namespace qv {

namespace {

const TextureInfo *recordOf(const Scene &scene, int texture)
{
    const Texture *t = scene.textures().get(texture);
    return t ? &t->info : nullptr;
}

/// The rule the box projection follows on a shape of this type.
BoxRule boxRuleOf(const Shape &shape)
{
    switch (shape.type()) {
    case ShapeType::Wall: return BoxRule::Wall;
    case ShapeType::Roof: return BoxRule::Roof;
    default: return BoxRule::Plain;
    }
}

/// The box of the group's displayed shapes (all of them when none is
/// displayed), in the group's space.
Aabb groupBox(const Model &model)
{
    Aabb box;
    for (const Shape &s : model.shapes)
        if (s.displayed)
            box.add(s.placedMesh().bounds());
    if (box.empty())
        for (const Shape &s : model.shapes)
            box.add(s.placedMesh().bounds());
    return box;
}

bool scalesSomething(const Vec3 &s) { return s.x != 1 || s.y != 1 || s.z != 1; }
// A zero factor would flatten the meshes, so mapPartTexture then leaves out the whole scale: a
// size of 2, 1, 0 counts as no scaling.
bool invertible(const Vec3 &s) { return s.x != 0 && s.y != 0 && s.z != 0; }

} // namespace

bool mapPartTexture(Scene &scene, int part)
{
    const Part *p = scene.part(part);
    if (!p)
        return false;
    const TextureInfo *info = recordOf(scene, p->texture);
    if (!info)
        return false;
    const Model *model = scene.model(p->model);
    if (!model)
        return true;
    const int modelIndex = p->model;
    const Vec3 scale = p->offset.size;
    const bool scaled = scalesSomething(scale) && invertible(scale);

    // The work takes two passes, since the box has to span the group before the first projection.
    // Hidden shapes are placed too, which keeps placed[i] in step with model->shapes[i] and gives
    // them coordinates as well.
    std::vector<Mesh> placed;
    placed.reserve(model->shapes.size());
    Aabb box;
    for (const Shape &s : model->shapes) {
        placed.push_back(s.placedMesh());
        if (scaled)
            placed.back().transform(Mat4::scaling(scale));
        if (s.displayed)
            box.add(placed.back().bounds());
    }
    if (box.empty())
        for (const Mesh &m : placed)
            box.add(m.bounds());

    const TextureInfo record = *info;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (scene.textures().alive(model->shapes[i].texture))
            continue; // a shape with its own texture keeps its mapping
        // A new vector replaces the old one instead of being written into it, so a holder of the
        // former shared pointer keeps what it had.
        auto uvs = std::make_shared<const std::vector<Vec2>>(
            projectTexture(record, box, placed[i], boxRuleOf(model->shapes[i])));
        scene.editShape(modelIndex, int(i))->mappedUvs = std::move(uvs);
    }
    return true;
}

bool mapShapeTexture(Scene &scene, int model, int shape)
{
    const Shape *s = scene.shape(model, shape);
    if (!s)
        return false;
    const TextureInfo *info = recordOf(scene, s->texture);
    if (!info)
        return false;
    const Mesh placed = s->placedMesh();
    // A wall or roof under the box projection is dressed in its group's
    // space, so that its neighbours continue its courses; any other shape
    // over its own box.
    const BoxRule rule = info->method() == 3 ? boxRuleOf(*s) : BoxRule::Plain;
    const Aabb box = rule == BoxRule::Plain ? placed.bounds() : groupBox(*scene.model(model));
    auto uvs = std::make_shared<const std::vector<Vec2>>(projectTexture(*info, box, placed, rule));
    scene.editShape(model, shape)->mappedUvs = std::move(uvs);
    return true;
}

bool mapFaceTexture(Scene &scene, int model, int shape, int face)
{
    const Shape *s = scene.shape(model, shape);
    // The face must exist both in the mesh and in the list of face records; the two lengths are
    // tested separately.
    if (!s || face < 0 || face >= s->unitMesh().faceCount || face >= int(s->faces.size()))
        return false;
    const TextureInfo *info = recordOf(scene, s->faces[std::size_t(face)].texture);
    if (!info)
        return false;
    const Mesh placed = s->placedMesh();
    std::vector<Vec2> uvs = placed.uvs;
    // There must be one coordinate per position, even when the mesh brings fewer or none.
    uvs.resize(placed.positions.size());
    if (!projectTextureOnFace(*info, placed, face, uvs))
        return false;
    scene.editShape(model, shape)->mappedUvs = std::make_shared<const std::vector<Vec2>>(std::move(uvs));
    return true;
}

} // namespace qv
