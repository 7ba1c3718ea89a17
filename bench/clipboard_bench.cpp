// Copy and paste through the object buffer of a house of 2,000 parts whose
// groups hold about 1,000,000 triangles (more are drawn: some groups are
// shared), as a plain and as a linked copy.
// Qvi_CopyPartsToBuffer and Qvi_PastePartsFromBuffer are timed apart; the
// paste also reports what one paste costs in memory: the bytes of triangle
// data it added (a copy shares its shapes' meshes, so none is expected),
// the groups it added, and the growth of the resident size right after it
// and after every group's picking geometry is built (as the first draw or
// pick after the paste would).

#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"
#include "scene/scene_merge.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <unordered_set>

namespace {

double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

std::size_t meshBytes(const qv::Mesh &m)
{
    return m.positions.size() * sizeof(qv::Vec3) + m.normals.size() * sizeof(qv::Vec3)
           + m.uvs.size() * sizeof(qv::Vec2) + m.indices.size() * sizeof(std::uint32_t)
           + m.triangleFace.size() * sizeof(std::uint32_t);
}

/// The unit meshes and built geometries the scene's groups hold.
struct HeldData {
    std::unordered_set<const qv::Mesh *> meshes;
    std::unordered_set<const qv::ModelGeometry *> geometries;
    int groups = 0;

    explicit HeldData(const qv::Scene &s)
    {
        for (int m = s.firstModel(); m >= 0; m = s.nextModel(m)) {
            ++groups;
            geometries.insert(&s.model(m)->geometry());
            for (const qv::Shape &shape : s.model(m)->shapes)
                meshes.insert(&shape.unitMesh());
        }
    }
};

struct House {
    int part = -1;
    std::size_t parts = 0;
    std::size_t drawnTriangles = 0;
    std::size_t meshTriangles = 0;
};

/// A fresh engine whose scene holds one part with the generated house below
/// it, every group's picking geometry built as after the scene was shown.
House setUpHouse()
{
    qv::engine().reset();
    const std::unique_ptr<qv::Scene> generated = generateScene(1'340'000, 1999, 11);
    qv::Scene &scene = qv::engine().scene();
    House h;
    h.part = qv::mergeSubtree(scene, 0, *generated, 0);
    const std::vector<int> order = scene.subtreeOrder(h.part);
    h.parts = order.size();
    for (int p : order)
        if (const qv::Model *m = scene.model(scene.part(p)->model))
            h.drawnTriangles += m->geometry().triangles;
    for (const qv::Mesh *mesh : HeldData(scene).meshes)
        h.meshTriangles += mesh->triangleCount();
    return h;
}

void reportHouse(benchmark::State &state, const House &h)
{
    state.counters["parts"] = double(h.parts);
    state.counters["drawnTriangles"] = double(h.drawnTriangles);
    state.counters["meshTriangles"] = double(h.meshTriangles);
}

void BM_CopyPartsToBuffer(benchmark::State &state)
{
    const House house = setUpHouse();
    const int link = int(state.range(0));
    for (auto _ : state)
        if (Qvi_CopyPartsToBuffer(house.part, link) != 0)
            state.SkipWithError("the copy was refused");
    reportHouse(state, house);
}

void BM_PastePartsFromBuffer(benchmark::State &state)
{
    const House house = setUpHouse();
    const int link = int(state.range(0));
    if (Qvi_CopyPartsToBuffer(house.part, link) != 0) {
        state.SkipWithError("the copy was refused");
        return;
    }
    qv::Scene &scene = qv::engine().scene();

    // What one paste costs, measured once before the timed pastes.
    const HeldData before(scene);
    const double rssBefore = residentBytes();
    const int first = Qvi_PastePartsFromBuffer(0);
    const double rssAfterPaste = residentBytes();
    const HeldData after(scene); // builds the geometry of every group
    const double rssAfterGeometry = residentBytes();
    std::size_t newMeshBytes = 0;
    for (const qv::Mesh *mesh : after.meshes)
        if (!before.meshes.count(mesh))
            newMeshBytes += meshBytes(*mesh);
    std::size_t newGeometries = 0;
    for (const qv::ModelGeometry *g : after.geometries)
        newGeometries += before.geometries.count(g) ? 0 : 1;
    Qvi_DeleteParts(first);

    for (auto _ : state) {
        const int pasted = Qvi_PastePartsFromBuffer(0);
        state.PauseTiming();
        if (pasted < 0)
            state.SkipWithError("the paste was refused");
        Qvi_DeleteParts(pasted);
        state.ResumeTiming();
    }
    reportHouse(state, house);
    state.counters["newGroups"] = double(after.groups - before.groups);
    state.counters["newTriangleBytes"] = double(newMeshBytes);
    state.counters["newGeometries"] = double(newGeometries);
    state.counters["rssGrowthMB"] = (rssAfterPaste - rssBefore) / 1e6;
    state.counters["rssGrowthWithGeometryMB"] = (rssAfterGeometry - rssBefore) / 1e6;
}

} // namespace

BENCHMARK(BM_CopyPartsToBuffer)->ArgName("linked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastePartsFromBuffer)->ArgName("linked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
