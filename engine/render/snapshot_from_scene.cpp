/*
 * Turns the displayed parts of a scene into triangle meshes in world coordinates, with materials,
 * lights and cameras beside them. snapshotFromScene() walks the subtree and hands each drawable
 * part to one MeshBuilder, which asks TexturePaths for a triangle's picture and MaterialTable for
 * its material. Both tables live as long as the walk, so parts share materials and a texture's
 * path is resolved once. Triangles refer to materials by index, which is why the material list is
 * appended to and never reordered.
 */
#include "snapshot_from_scene.h"

#include "draw_options.h"
#include "scene/pane.h"
#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace qv {

namespace {

// Marks a vertex in a remap table that has no number in the output mesh yet.
constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();

ColourRecord defaultColour()
{
    ColourRecord c;
    c.colour = drawColours::kDefaultShape;
    c.ambient = drawColours::kDefaultShape;
    return c;
}

Rgb inverted(Rgb c) { return {1 - c.r, 1 - c.g, 1 - c.b}; }

/// The colour record as a part of draw type `drawType` shows it: the looks
/// the renderer gives in its shaders, turned into the record's values.
ColourRecord lookedColour(ColourRecord c, int drawType)
{
    switch (drawType) {
    // The minimum keeps a colour that is fainter already: opacity 1 becomes 0.5, while 0.3 stays
    // 0.3.
    case drawTypes::kTranslucent: c.opacity = std::min(c.opacity, 0.5f); break;
    case drawTypes::kGrey: {
        const auto grey = [](Rgb v) {
            // The weights add up to 1, so white stays white; pure red becomes 0.299 in all three
            // channels.
            const float y = v.r * 0.299f + v.g * 0.587f + v.b * 0.114f;
            return Rgb{y, y, y};
        };
        c.colour = grey(c.colour);
        c.ambient = grey(c.ambient);
        break;
    }
    case drawTypes::kEmissive:
    case drawTypes::kWireframe: c.emission = c.colour; break;
    case drawTypes::kInverted: {
        // A black ambient would turn white when inverted, so the colour stands in for it: colour
        // (1, 0, 0) with black ambient gives (0, 1, 1) for both. The ambient has to be worked out
        // before the colour itself is inverted.
        const bool noAmbient = c.ambient.r <= 0 && c.ambient.g <= 0 && c.ambient.b <= 0;
        c.ambient = inverted(noAmbient ? c.colour : c.ambient);
        c.colour = inverted(c.colour);
        break;
    }
    default: break;
    }
    return c;
}

/// The materials of a snapshot, one per distinct colour record and picture.
class MaterialTable {
public:
    MaterialTable(const Scene &scene, std::vector<SnapshotMaterial> &materials)
        : m_scene(scene), m_materials(materials)
    {
    }

    /// The material of scene colour `colour` (a dead or -1 one: the default)
    /// seen through draw type `drawType`, with texture `texture` (-1 none)
    /// found at `path`.
    std::uint32_t of(int colour, int drawType, int texture, const QString &path)
    {
        // The path is left out of the key because it follows from the texture index. The caller
        // passes -1 whenever the path is empty, so one index never stands for two looks.
        const auto key = std::make_tuple(colour, drawType, texture);
        if (const auto it = m_byKey.find(key); it != m_byKey.end())
            return it->second;
        SnapshotMaterial m;
        const Colour *c = m_scene.colours().get(colour);
        m.colour = lookedColour(c ? c->record : defaultColour(), drawType);
        m.name = c && !c->name.isEmpty() ? c->name : QStringLiteral("colour");
        if (!path.isEmpty()) {
            m.texture = path;
            // A path that is not empty must belong to a live texture, as the result of get() is
            // used directly. TexturePaths keeps to this: it gives a path just for textures it has
            // found.
            m.textureFlags = m_scene.textures().get(texture)->info.flags;
        }
        std::uint32_t index = 0;
        // Different keys can end in the same look, for example two scene colours with equal
        // records. They share one material, which keeps the name of the first; names take no part
        // in the comparison.
        while (index < m_materials.size()
               && !(m_materials[index].colour == m.colour && m_materials[index].texture == m.texture
                    && m_materials[index].textureFlags == m.textureFlags))
            ++index;
        if (index == m_materials.size()) {
            m.name = uniqueName(m.name);
            m_materials.push_back(m);
        }
        m_byKey.emplace(key, index);
        return index;
    }

private:
    // The first taker gets the plain name and later ones a number from 2 on: "glass", "glass_2",
    // "glass_3".
    QString uniqueName(const QString &name) const
    {
        QString candidate = name;
        for (int n = 2;; ++n) {
            const bool taken = std::any_of(m_materials.begin(), m_materials.end(),
                                           [&](const SnapshotMaterial &m) { return m.name == candidate; });
            if (!taken)
                return candidate;
            candidate = name + QLatin1Char('_') + QString::number(n);
        }
    }

    const Scene &m_scene;
    std::vector<SnapshotMaterial> &m_materials;
    std::map<std::tuple<int, int, int>, std::uint32_t> m_byKey;
};

/// Resolves texture indexes to the paths of their pictures, once each.
class TexturePaths {
public:
    TexturePaths(const Scene &scene, const SnapshotOptions &options) : m_scene(scene), m_options(options) {}

    /// The picture of texture `index`; empty when there is none or it is missing.
    QString path(int index)
    {
        if (const auto it = m_paths.find(index); it != m_paths.end())
            return it->second;
        QString path;
        if (const Texture *t = m_scene.textures().get(index); t && !t->fileName.isEmpty())
            path = m_options.resolveFile ? m_options.resolveFile(t->fileName) : t->fileName;
        // An empty result is remembered too, so resolveFile is not asked again for a missing
        // picture.
        m_paths.emplace(index, path);
        return path;
    }

private:
    // Scene and options are held by reference and must outlive the table.
    const Scene &m_scene;
    const SnapshotOptions &m_options;
    std::map<int, QString> m_paths;
};

/// The texture coordinates drawing computes from a vertex's own: the
/// texture's repeats and turn, unless a texture projection made them.
struct UvTransform {
    Vec2 repeat{1, 1};
    float cosA = 1, sinA = 0;
    Vec2 operator()(Vec2 uv) const
    {
        // Repeats come before the turn, about the origin. With repeats (2, 1) and a quarter turn,
        // (0.5, 0) becomes (1, 0) and then (0, 1).
        const Vec2 s{uv.x * repeat.x, uv.y * repeat.y};
        return {s.x * cosA - s.y * sinA, s.x * sinA + s.y * cosA};
    }
};

// Builds one mesh per call of build(). m_mesh and m_anyTexture belong to the running call and are
// set anew by the next, so one builder serves many parts, one after another.
class MeshBuilder {
public:
    MeshBuilder(const Scene &scene, const SnapshotOptions &options, MaterialTable &materials, TexturePaths &textures)
        : m_scene(scene), m_options(options), m_materials(materials), m_textures(textures)
    {
    }

    // The part and its model must exist, as both are dereferenced unchecked; snapshotFromScene()
    // tests them first.
    SnapshotMesh build(int partIndex, const PartPlacement &placement)
    {
        const Part &part = *m_scene.part(partIndex);
        const Model &model = *m_scene.model(part.model);
        SnapshotMesh mesh;
        mesh.name = part.name.isEmpty() ? QStringLiteral("part%1").arg(partIndex) : part.name;
        m_mesh = &mesh;
        m_anyTexture = false;
        const Mat4 &world = placement.world;
        // Normals take the inverse transpose so that they stay upright on surfaces stretched
        // unevenly. Doubling x turns a normal along (1, 1, 0) towards (0.5, 1, 0), where the plain
        // matrix would give (2, 1, 0).
        const Mat4 normalMatrix = world.inverted().transposed();
        // A draw type above 0 that is a live colour index paints the whole part in that colour,
        // with no special look and no textures.
        const bool ownColour = placement.drawType > 0 && m_scene.colours().alive(placement.drawType);
        for (const Shape &shape : model.shapes) {
            if (!shape.displayed)
                continue;
            // The draw type's colour wins over the shape's, and the shape's over the part's. A
            // shape colour of 0 or more wins even when it is dead; the material table then gives
            // the default colour.
            const int colour = ownColour ? placement.drawType : shape.colour >= 0 ? shape.colour : part.colour;
            const int drawType = ownColour ? drawTypes::kNormal : placement.drawType;
            const int inherited = shape.texture >= 0 ? shape.texture : part.texture;
            addShape(shape, world, normalMatrix, colour, drawType,
                     m_options.textures && !ownColour ? inherited : -1, m_options.textures && !ownColour);
        }
        // Coordinates are gathered for every vertex, since a picture may turn up as late as the
        // last shape. They are kept for the whole mesh or not at all, which leaves them either
        // empty or as many as the positions.
        if (!m_anyTexture)
            mesh.uvs.clear();
        m_mesh = nullptr;
        return mesh;
    }

private:
    void addShape(const Shape &shape, const Mat4 &world, const Mat4 &normalMatrix, int colour, int drawType,
                  int inherited, bool faceTextures)
    {
        const Mesh placed = shape.placedMesh();
        const std::size_t vertexCount = placed.positions.size();
        const bool projected = shape.hasTextureMapping();
        // A vertex is emitted once for each texture its triangles are drawn
        // with, as each gives it other coordinates.
        std::vector<std::pair<int, std::vector<std::uint32_t>>> remaps;
        // The reference points into `remaps`, and adding a table may move the others. The loop
        // below therefore fetches its pointer anew at each change of texture, the one place where
        // tables are added.
        const auto remapFor = [&](int texture) -> std::vector<std::uint32_t> & {
            for (auto &r : remaps)
                if (r.first == texture)
                    return r.second;
            remaps.emplace_back(texture, std::vector<std::uint32_t>(vertexCount, kUnused));
            return remaps.back().second;
        };
        const auto textureOfTriangle = [&](std::size_t t) {
            // A triangle without a face, or whose face has no live texture, falls back to the
            // texture of the shape or part.
            if (!faceTextures || t >= placed.triangleFace.size())
                return inherited;
            const std::uint32_t face = placed.triangleFace[t];
            if (face < shape.faces.size() && m_scene.textures().alive(shape.faces[face].texture))
                return shape.faces[face].texture;
            return inherited;
        };
        SnapshotMesh &mesh = *m_mesh;
        // Differs from -1, so the first triangle sets up material and remap table even when it has
        // no texture.
        int lastTexture = -2;
        QString path;
        UvTransform transform;
        std::uint32_t material = 0;
        std::vector<std::uint32_t> *remap = nullptr;
        for (std::size_t t = 0; t < placed.triangleCount(); ++t) {
            const int texture = textureOfTriangle(t);
            if (texture != lastTexture) {
                lastTexture = texture;
                path = texture >= 0 ? m_textures.path(texture) : QString();
                transform = {};
                if (!path.isEmpty() && !projected) {
                    const TextureInfo &info = m_scene.textures().get(texture)->info;
                    const float a = degToRad(info.rotation);
                    transform = {info.repeatCounts(), std::cos(a), std::sin(a)};
                }
                // A texture whose picture is missing counts as -1 here and in the remap table, so
                // its triangles share material and vertices with untextured ones.
                material = m_materials.of(colour, drawType, path.isEmpty() ? -1 : texture, path);
                remap = &remapFor(path.isEmpty() ? -1 : texture);
                m_anyTexture = m_anyTexture || !path.isEmpty();
            }
            SnapshotMesh::Triangle tri;
            tri.material = material;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = placed.indices[t * 3 + k];
                std::uint32_t &out = (*remap)[v];
                // Two triangles with a common edge give four vertices under one texture, and six
                // when each has its own.
                if (out == kUnused) {
                    out = std::uint32_t(mesh.positions.size());
                    mesh.positions.push_back(world.transformPoint(placed.positions[v]));
                    const Vec3 n = v < placed.normals.size() ? placed.normals[v] : Vec3{0, 0, 1};
                    const Vec3 wn = normalized(normalMatrix.transformVector(n));
                    mesh.normals.push_back(length(wn) > 0 ? wn : Vec3{0, 0, 1});
                    const Vec2 uv = v < placed.uvs.size() ? placed.uvs[v] : Vec2{};
                    mesh.uvs.push_back(path.isEmpty() ? uv : transform(uv));
                }
                tri.v[std::size_t(k)] = out;
            }
            mesh.triangles.push_back(tri);
        }
    }

    const Scene &m_scene;
    const SnapshotOptions &m_options;
    MaterialTable &m_materials;
    TexturePaths &m_textures;
    SnapshotMesh *m_mesh = nullptr;
    bool m_anyTexture = false;
};

SnapshotCamera cameraOf(const ViewRecord &view, float aspect)
{
    SnapshotCamera c;
    const PaneAxes axes = paneAxes(kPerspectivePane, view);
    c.eye = view.eye;
    // Zero, negative and NaN distances become 1, because the target has to lie away from the eye
    // to give a direction.
    const float distance = view.distance > 0 ? view.distance : 1.0f;
    c.target = view.eye + axes.forward * distance;
    c.up = axes.up;
    // The limits keep the angle clear of 0 and 180 degrees, where a perspective has no usable
    // picture plane.
    c.fovY = std::clamp(view.fieldOfView, 1.0f, 170.0f);
    // A picture of height 0 gives an infinite or NaN ratio; such values, like negative ones,
    // become 1.
    c.aspect = aspect > 0 && std::isfinite(aspect) ? aspect : 1.0f;
    return c;
}

std::vector<SnapshotLight> lightsOf(const Scene &scene)
{
    std::vector<SnapshotLight> lights;
    scene.lights().forEach([&](int, const Light &light) {
        // Lights that are off do not count towards the limit. Once it is reached, the remaining
        // lights are passed over in table order.
        if (!light.on || int(lights.size()) == kMaxLightsOn)
            return;
        const LightRecord &r = light.record;
        SnapshotLight l;
        l.name = light.name;
        l.type = LightType(r.type);
        // An unknown type number is treated as a parallel light.
        if (l.type != LightType::Point && l.type != LightType::Spot)
            l.type = LightType::Parallel;
        l.colour = r.colour;
        l.position = r.position;
        l.direction = lightDirection(r);
        l.spotAngle = std::clamp(r.spotAngle, 0.0f, 90.0f);
        l.ambient = std::clamp(r.ambient, 0.0f, 1.0f);
        lights.push_back(l);
    });
    return lights;
}

} // namespace

RaytraceSnapshot snapshotFromScene(const Scene &scene, const SnapshotOptions &options)
{
    RaytraceSnapshot s;
    s.camera = cameraOf(scene.currentView, options.aspect);
    scene.views().forEach([&](int, const ViewRecord &view) {
        if (!viewNumbersFinite(view))
            return;
        SnapshotView v;
        v.name = view.name;
        v.camera = cameraOf(view, 1.0f);
        // A view looking straight along its up direction has none: any other will do.
        if (v.camera.eye == v.camera.target)
            return;
        s.views.push_back(std::move(v));
    });
    s.background.colour = scene.background;
    const Scene::BackgroundImage &back = scene.backgroundImage;
    if (back.useImage && !back.imageName.isEmpty())
        s.background.picture = options.resolveFile ? options.resolveFile(back.imageName) : back.imageName;
    // Any mode other than own size becomes filled, so no unknown number reaches the snapshot.
    s.background.fit = back.fitMode == kBackgroundAtOwnSize ? kBackgroundAtOwnSize : kBackgroundFilled;
    s.lights = lightsOf(scene);

    const std::vector<int> parts = scene.subtreeOrder(options.level);
    if (parts.empty())
        return s;
    // Indexed by part number, not by position in `parts`.
    const std::vector<PartPlacement> placements = scene.placements();
    MaterialTable materials(scene, s.materials);
    TexturePaths textures(scene, options);
    MeshBuilder builder(scene, options, materials, textures);
    for (const int p : parts) {
        const Part *part = scene.part(p);
        const PartPlacement &placement = placements[std::size_t(p)];
        // Skips this part alone: the parts below it come up in `parts` themselves and are judged
        // by their own placements.
        if (!part || !scene.model(part->model) || !placement.displayed || placement.drawType == drawTypes::kHidden)
            continue;
        SnapshotMesh mesh = builder.build(p, placement);
        // A part whose shapes are all switched off has no triangles and leaves no mesh.
        if (!mesh.triangles.empty())
            s.meshes.push_back(std::move(mesh));
    }
    return s;
}

} // namespace qv
