/*
 * Draws a ray-tracing snapshot with the OpenGL renderer by turning it back into a scene.
 * sceneFromSnapshot() makes the colours and textures first, as the shapes refer to them by index,
 * and then one part per mesh with one shape per material used. renderSnapshotImage() checks the
 * size, replaces the background and renders off screen. The snapshot is passed by value, so that
 * big vertex arrays can be moved into the scene instead of copied.
 */
#include "snapshot_image.h"

#include "offscreen_renderer.h"
#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr int kLargestSide = 16384;

/// The light record that shines as `light` does.
LightRecord lightRecordOf(const SnapshotLight &light)
{
    LightRecord r;
    r.type = std::int32_t(light.type);
    r.colour = light.colour;
    r.position = light.position;
    // A light without a direction shines straight down.
    const Vec3 d = length(light.direction) > 0 ? normalized(light.direction) : Vec3{0, 0, -1};
    // Rounding can take -d.z just past 1, where asin gives NaN; hence the clamp. Straight down
    // gives elevation 90 and direction 0, and (0, 1, 0) gives elevation 0 and direction 90.
    r.elevation = radToDeg(std::asin(std::clamp(-d.z, -1.0f, 1.0f)));
    r.direction = radToDeg(std::atan2(d.y, d.x));
    r.spotAngle = light.spotAngle;
    r.ambient = light.ambient;
    return r;
}

/// The view that looks as `camera` does.
ViewRecord viewOf(const SnapshotCamera &camera)
{
    ViewRecord v;
    v.eye = camera.eye;
    Vec3 forward = camera.target - camera.eye;
    v.distance = length(forward);
    // Written as a negation so that a NaN distance is caught as well as a target lying on the eye;
    // the view then looks along +Y.
    if (!(v.distance > 0)) {
        forward = {0, 1, 0};
        v.distance = 1;
    }
    v.direction = normalized(forward);
    v.fieldOfView = camera.fovY;
    // The tilt turns the upright up (the one viewUp starts from) towards -right.
    Vec3 right = normalized(cross(v.direction, {0, 0, 1}));
    // Looking straight up or down leaves no cross product with the vertical, so +X stands in. For
    // a view down, the upright then becomes (0, 1, 0).
    if (length(right) == 0)
        right = {1, 0, 0};
    const Vec3 upright = cross(right, v.direction);
    // Looking along +Y, right is +X and upright is +Z: an up of (0, 0, 1) gives tilt 0 and one of
    // (-1, 0, 0) gives 90. The length of the camera's up does not matter, as atan2 depends on the
    // ratio and signs.
    v.tilt = radToDeg(std::atan2(-dot(camera.up, right), dot(camera.up, upright)));
    return v;
}

/// The triangles of `mesh` of material `material`, at unit size as they
/// stand in the world; their texture coordinates in `uvs` (the unit mesh
/// keeps none: the shape draws them as computed ones).
Mesh meshOfMaterial(const SnapshotMesh &mesh, std::uint32_t material, std::vector<Vec2> &uvs)
{
    Mesh m;
    std::vector<std::uint32_t> remap(mesh.positions.size(), std::numeric_limits<std::uint32_t>::max());
    // Coordinates count when there is one per vertex; otherwise `uvs` stays empty and the caller
    // sets none on the shape.
    const bool withUvs = mesh.uvs.size() == mesh.positions.size();
    for (const SnapshotMesh::Triangle &t : mesh.triangles) {
        if (t.material != material)
            continue;
        for (const std::uint32_t v : t.v) {
            // Vertices are numbered in order of first use: triangles (7, 3, 9) and (9, 3, 4)
            // become (0, 1, 2) and (2, 1, 3).
            std::uint32_t &out = remap[v];
            if (out == std::numeric_limits<std::uint32_t>::max()) {
                out = std::uint32_t(m.positions.size());
                m.positions.push_back(mesh.positions[v]);
                m.normals.push_back(v < mesh.normals.size() ? mesh.normals[v] : Vec3{0, 0, 1});
                if (withUvs)
                    uvs.push_back(mesh.uvs[v]);
            }
            m.indices.push_back(out);
        }
    }
    // All triangles belong to the single face 0. The count comes from the indices, so this has to
    // follow them.
    m.triangleFace.assign(m.triangleCount(), 0);
    m.faceCount = 1;
    return m;
}

/// The whole mesh when it has one material: its arrays moved over.
Mesh wholeMesh(SnapshotMesh &mesh, std::vector<Vec2> &uvs)
{
    // Empties `mesh`, so it may run once per mesh. From here on sizes are compared with
    // m.positions, as the mesh's own array has been moved away.
    Mesh m;
    m.positions = std::move(mesh.positions);
    m.normals = std::move(mesh.normals);
    if (m.normals.size() != m.positions.size())
        m.normals.assign(m.positions.size(), Vec3{0, 0, 1});
    if (mesh.uvs.size() == m.positions.size())
        uvs = std::move(mesh.uvs);
    m.indices.resize(mesh.triangles.size() * 3);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        std::copy(mesh.triangles[t].v.begin(), mesh.triangles[t].v.end(), m.indices.begin() + std::ptrdiff_t(t) * 3);
    mesh.triangles = {};
    m.triangleFace.assign(m.triangleCount(), 0);
    m.faceCount = 1;
    return m;
}

} // namespace

std::unique_ptr<Scene> sceneFromSnapshot(RaytraceSnapshot snapshot)
{
    auto scene = std::make_unique<Scene>();
    // Both tables go from material number to scene index; -1 stays for materials without a
    // picture.
    std::vector<int> colourOf(snapshot.materials.size()), textureOf(snapshot.materials.size(), -1);
    for (std::size_t i = 0; i < snapshot.materials.size(); ++i) {
        const SnapshotMaterial &m = snapshot.materials[i];
        colourOf[i] = scene->editColours().add(Colour{m.colour, m.name});
        if (!m.texture.isEmpty()) {
            Texture t;
            t.fileName = m.texture;
            t.info.flags = m.textureFlags & TextureInfo::kAllFlags;
            textureOf[i] = scene->editTextures().add(t);
        }
    }
    for (const SnapshotLight &l : snapshot.lights)
        scene->editLights().add(Light{lightRecordOf(l), l.name, true});
    scene->currentView = viewOf(snapshot.camera);
    scene->background = snapshot.background.colour;
    if (!snapshot.background.picture.isEmpty()) {
        scene->backgroundImage.useImage = 1;
        scene->backgroundImage.fitMode = snapshot.background.fit;
        scene->backgroundImage.imageName = snapshot.background.picture;
    }

    for (SnapshotMesh &mesh : snapshot.meshes) {
        if (mesh.triangles.empty())
            continue;
        // The extra last slot gathers triangles whose material number is out of range: with two
        // materials, number 5 lands in slot 2. They get no shape, but they do count against
        // `single`, so a mixed mesh is split and not moved whole.
        std::vector<char> used(snapshot.materials.size() + 1, 0);
        for (const SnapshotMesh::Triangle &t : mesh.triangles)
            used[std::min<std::size_t>(t.material, snapshot.materials.size())] = 1;
        const bool single = std::count(used.begin(), used.end(), 1) == 1;
        Model model;
        model.name = mesh.name;
        for (std::size_t m = 0; m < snapshot.materials.size(); ++m) {
            if (!used[m])
                continue;
            std::vector<Vec2> uvs;
            // With `single` set just one slot is used, so wholeMesh() cannot meet a mesh it has
            // already emptied.
            auto unit = std::make_shared<Mesh>(single ? wholeMesh(mesh, uvs)
                                                      : meshOfMaterial(mesh, std::uint32_t(m), uvs));
            Shape shape(ShapeType::Polyhedron);
            shape.setUnitPolyhedron(std::move(unit));
            // The vertices are in world coordinates already, so the shape gets the default offset.
            shape.offset = Offset{};
            shape.colour = colourOf[m];
            shape.texture = textureOf[m];
            // The coordinates are the ones to draw: no repeats or turn on top.
            if (textureOf[m] >= 0 && !uvs.empty())
                shape.mappedUvs = std::make_shared<const std::vector<Vec2>>(std::move(uvs));
            model.shapes.push_back(std::move(shape));
        }
        model.invalidate();
        const int modelIndex = scene->addModel(std::move(model));
        const int part = scene->createPart(0, mesh.name);
        scene->attachModel(part, modelIndex);
    }
    return scene;
}

QImage renderSnapshotImage(RaytraceSnapshot snapshot, const SnapshotImageOptions &options, QString *error)
{
    const QSize size = options.size;
    if (size.width() < 1 || size.height() < 1 || size.width() > kLargestSide || size.height() > kLargestSide) {
        if (error)
            *error = QStringLiteral("the image size %1 x %2 is out of 1..%3")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(kLargestSide);
        return {};
    }
    // The options win even when their picture is empty, which then means no picture; the fit mode
    // stays the snapshot's.
    snapshot.background.colour = options.background;
    snapshot.background.picture = options.picture;
    const std::unique_ptr<Scene> scene = sceneFromSnapshot(std::move(snapshot));

    // A context of its own: the panes' shared buffers stay the panes'.
    std::unique_ptr<OffscreenRenderer> own;
    // `own` stays null when the caller brings a renderer; otherwise it lives until this function
    // returns.
    if (!options.renderer)
        own = std::make_unique<OffscreenRenderer>(options.samples, nullptr);
    OffscreenRenderer &renderer = options.renderer ? *options.renderer : *own;
    if (!renderer.isValid()) {
        if (error)
            *error = renderer.errorString();
        return {};
    }
    // Grid and handles are off, so that they do not show in the image.
    DrawOptions draw;
    draw.shading = Shading::Smooth;
    draw.textures = true;
    draw.grid = false;
    draw.handles = false;
    PaneView pv;
    pv.width = size.width();
    pv.height = size.height();
    // Pictures are read again: a file may have changed since the last image.
    if (renderer.begin(size)) {
        renderer.renderer().invalidateTextures();
        renderer.end();
    }
    QImage image = renderer.render(*scene, kPerspectivePane, pv, draw, size);
    if (image.isNull() && error)
        *error = QStringLiteral("the snapshot could not be drawn: %1").arg(renderer.errorString());
    if (options.renderer && renderer.begin(size)) {
        // A kept renderer lets go of the snapshot's buffers and pictures.
        renderer.renderer().draw(Scene(), kPerspectivePane, pv, draw);
        renderer.renderer().invalidateTextures();
        renderer.end();
    }
    return image;
}

} // namespace qv
