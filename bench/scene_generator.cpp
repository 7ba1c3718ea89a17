/*
 * Builds random but repeatable scenes for timing, and prepares their view and picking geometry.
 * generateScene seeds one random engine and hands it to soup, which fills a mesh through addBox
 * and addSphere until a triangle budget is used up. An added or removed random draw therefore
 * changes everything generated after it. The meshes become the shapes of groups, and the groups
 * are attached to furniture parts placed under room parts. The remaining functions take a finished
 * scene and draw no random numbers.
 */
#include "scene_generator.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace qv;

namespace {

using Rng = std::mt19937;

// The distribution is made anew for each call, so the result depends on the state of rng alone.
float uniform(Rng &rng, float lo, float hi)
{
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

/// Appends an axis-aligned box: 6 faces of 2 triangles, flat normals.
void addBox(Mesh &m, const Vec3 &lo, const Vec3 &hi)
{
    // Entry f of the two tables gives a face's axis and side: -Y, +X, +Y, -X, +Z, -Z.
    static const int faceAxis[6] = {1, 0, 1, 0, 2, 2};
    static const float faceSign[6] = {-1, 1, 1, -1, 1, -1};
    for (int f = 0; f < 6; ++f) {
        const int a = faceAxis[f];
        // u and v follow a cyclically, so u cross v points along +a. Corners 0 to 3, at (0,0),
        // (1,0), (1,1) and (0,1), therefore run counter-clockwise seen from +a, which the winding
        // below relies on.
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        // Each face gets four vertices of its own, 24 to a box, because a corner shared by three
        // faces could not hold three flat normals.
        const auto base = std::uint32_t(m.positions.size());
        Vec3 normal{};
        normal[a] = faceSign[f];
        for (int corner = 0; corner < 4; ++corner) {
            const bool cu = corner == 1 || corner == 2, cv = corner >= 2;
            Vec3 p;
            p[a] = faceSign[f] > 0 ? hi[a] : lo[a];
            p[u] = cu ? hi[u] : lo[u];
            p[v] = cv ? hi[v] : lo[v];
            m.positions.push_back(p);
            m.normals.push_back(normal);
            m.uvs.push_back({cu ? 1.f : 0.f, cv ? 1.f : 0.f});
        }
        // Wind counter-clockwise seen from outside.
        if (faceSign[f] > 0)
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        // triangleFace holds one entry per triangle, so it grows by two for the six indices just
        // added.
        const auto face = std::uint32_t(m.faceCount++);
        m.triangleFace.insert(m.triangleFace.end(), {face, face});
    }
}

/// Triangles of a UV sphere with `stacks` rows.
int sphereTriangles(int stacks) { return 2 * (2 * stacks) * (stacks - 1); }

/// Appends a UV sphere (one face, smooth normals) of `stacks` rows and twice
/// as many columns.
void addSphere(Mesh &m, const Vec3 &centre, float radius, int stacks)
{
    const int slices = 2 * stacks;
    const auto base = std::uint32_t(m.positions.size());
    for (int i = 0; i <= stacks; ++i) {
        const float lat = kPi * (0.5f - float(i) / float(stacks));
        for (int j = 0; j <= slices; ++j) {
            // The seam's last column lies exactly on its first, so the surface closes.
            const float lon = 2 * kPi * float(j % slices) / float(slices);
            // The poles are one point each, whatever the column.
            const float ring = i == 0 || i == stacks ? 0.0f : std::cos(lat);
            const Vec3 n{ring * std::cos(lon), ring * std::sin(lon), std::sin(lat)};
            m.positions.push_back(centre + n * radius);
            m.normals.push_back(n);
            m.uvs.push_back({float(j) / float(slices), 1 - float(i) / float(stacks)});
        }
    }
    const auto face = std::uint32_t(m.faceCount++);
    const auto row = std::uint32_t(slices + 1);
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            // Rows are slices + 1 vertices long, so b lies directly below a, and a + 1 is valid
            // even in the last column, where it is the seam's copy.
            const std::uint32_t a = base + std::uint32_t(i) * row + std::uint32_t(j), b = a + row;
            if (i != 0) { // the top row's first triangles would be degenerate
                m.indices.insert(m.indices.end(), {a, b, a + 1});
                m.triangleFace.push_back(face);
            }
            // In the last row b and b + 1 are both the lower pole. Dropping one triangle a column
            // at each pole gives the count of sphereTriangles: 3 stacks make 6 columns and 24
            // triangles.
            if (i != stacks - 1) {
                m.indices.insert(m.indices.end(), {a + 1, b, b + 1});
                m.triangleFace.push_back(face);
            }
        }
    }
}

/// A soup of boxes and spheres within a metre cube of about `triangles` triangles.
Mesh soup(Rng &rng, int triangles)
{
    Mesh m;
    // The budget is at least one box, so the mesh is never empty. Each turn takes 12 or more,
    // which ends the loop with fewer than 12 unused.
    int left = std::max(12, triangles);
    while (left >= 12) {
        const int stacks = 3 + int(rng() % 10);
        // With 3 to 12 stacks a sphere costs 24 to 528 triangles, so it is taken only if it fits.
        // A box fits whenever the loop runs.
        if (rng() % 3 == 0 && sphereTriangles(stacks) <= left) {
            addSphere(m, {uniform(rng, 0, 1000), uniform(rng, 0, 1000), uniform(rng, 0, 1000)},
                      uniform(rng, 50, 300), stacks);
            left -= sphereTriangles(stacks);
        } else {
            const Vec3 lo{uniform(rng, 0, 900), uniform(rng, 0, 900), uniform(rng, 0, 900)};
            addBox(m, lo, lo + Vec3{uniform(rng, 20, 600), uniform(rng, 20, 600), uniform(rng, 20, 600)});
            left -= 12;
        }
    }
    return m;
}

} // namespace

std::unique_ptr<Scene> generateScene(int triangleTarget, int partCount, unsigned seed)
{
    Rng rng(seed);
    auto scene = std::make_unique<Scene>();
    Scene &s = *scene;
    s.editPart(0)->name = QStringLiteral("generated");

    // The minimum of 2 leaves at least one room and one furniture part. A partCount of 500 gives
    // 50 rooms, 450 furniture parts and a grid 8 wide.
    partCount = std::max(2, partCount);
    const int roomCount = std::max(1, partCount / 10);
    const int furnitureCount = partCount - roomCount;
    const int side = int(std::ceil(std::sqrt(double(roomCount))));

    // Rooms on a grid; every fourth one sits inside the one before it.
    std::vector<int> rooms;
    for (int r = 0; r < roomCount; ++r) {
        // Rooms 3, 7, 11 and so on go into the room just before, which is never nested itself, so
        // rooms are at most two deep. Room 0 is not nested, so rooms.back() has an entry to
        // return.
        const bool nested = r % 4 == 3;
        const int room = s.createPart(nested ? rooms.back() : 0, QStringLiteral("room %1").arg(r));
        Part *p = s.editPart(room);
        if (nested)
            p->offset.location = {1500, 1500, 2400};
        else
            p->offset.location = {float(r % side) * 8000.0f, float(r / side) * 8000.0f, 0};
        rooms.push_back(room);
    }

    // Furniture: three quarters with a group of their own, the rest sharing one.
    const int uniqueModels = std::max(1, furnitureCount * 3 / 4);
    // Parts sharing a group count its triangles again, so the target is divided by all furniture
    // parts: 100,000 over 450 gives 222 each.
    const int perPart = std::max(12, triangleTarget / std::max(1, furnitureCount));
    std::vector<int> models;
    for (int f = 0; f < furnitureCount; ++f) {
        int model;
        if (f < uniqueModels) {
            model = s.createModel();
            Model *m = s.editModel(model);
            m->name = QStringLiteral("group %1").arg(f);
            // One to three shapes sharing the part's triangle budget.
            const int shapes = 1 + int(rng() % 3);
            for (int k = 0; k < shapes; ++k) {
                Shape shape;
                // soup raises a budget below 12 to one box, so small targets overshoot: 12
                // triangles split over three shapes become 36.
                shape.setPolyhedron(soup(rng, perPart / shapes));
                shape.name = QStringLiteral("shape %1").arg(k);
                m->shapes.push_back(std::move(shape));
            }
            models.push_back(model);
        } else {
            // models is not empty here, since uniqueModels is at least 1 and those groups are made
            // first.
            model = models[rng() % models.size()];
        }
        const int part = s.createPart(rooms[std::size_t(f % roomCount)], QStringLiteral("item %1").arg(f));
        s.attachModel(part, model);
        Part *p = s.editPart(part);
        p->offset.location = {uniform(rng, 0, 5000), uniform(rng, 0, 5000), 0};
        p->offset.rotation = {0, 0, uniform(rng, 0, 360)};
    }
    return scene;
}

void frameScene(Scene &scene)
{
    const Aabb box = scene.worldBounds(0);
    const Vec3 centre = box.center();
    // The minimum of 1000 keeps the eye away from the centre when the bounds are tiny, so there is
    // a direction to normalise. At that reach the eye stands about 828 from the centre.
    const float reach = std::max(1000.0f, length(box.extent()));
    scene.currentView.eye = centre + Vec3{-0.45f, -0.6f, 0.35f} * reach;
    scene.currentView.direction = normalized(centre - scene.currentView.eye);
    scene.currentView.distance = length(centre - scene.currentView.eye);
    scene.currentView.fieldOfView = 45;
}

void makeEveryGroupGeometry(const Scene &scene)
{
    // The loop runs over slots, and a slot without a group gives null. The result of geometry() is
    // ignored; the call is made for what it leaves in the model.
    for (int i = 0; i < scene.modelStore().capacity(); ++i)
        if (const Model *m = scene.model(i))
            m->geometry();
}

MadeGeometry madeGeometry(const Scene &scene)
{
    MadeGeometry made;
    // Tests geometryMade() and does not call geometry(), so that counting makes nothing new. A
    // group counts once, however many parts share it.
    for (int i = 0; i < scene.modelStore().capacity(); ++i)
        if (const Model *m = scene.model(i); m && m->geometryMade()) {
            ++made.groups;
            made.triangles += double(m->triangleCount());
        }
    return made;
}
