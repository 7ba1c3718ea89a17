// Build and query times of the triangle tree that picking uses, on sphere
// soups of 100,000 and 1,000,000 triangles, and what making a group's whole
// picking geometry costs by its size (where the geometry worker's
// kBackgroundGeometryTriangles comes from).

#include "geometry/bvh.h"
#include "geometry/mesh_topology.h"
#include "geometry/shape_mesh.h"
#include "scene/geometry_worker.h"
#include "scene/model.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qv;

// Spheres of 1000 triangles each, scattered with random sizes and rotations
// through a cube that grows with their number (about constant density).
Mesh sphereSoup(int triangles)
{
    static std::map<int, std::shared_ptr<const Mesh>> cache;
    auto &slot = cache[triangles];
    if (slot)
        return *slot;
    const Mesh unit = buildSphereMesh({11, 50, 90, -90, 0, 360, 0}); // 1000 triangles
    const int count = triangles / int(unit.triangleCount());
    const float side = 2000.0f * std::cbrt(float(count));
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> place(-side / 2, side / 2), size(200, 2000), angle(0, 360);
    auto soup = std::make_shared<Mesh>();
    for (int i = 0; i < count; ++i) {
        Mesh s = unit;
        s.transform(Mat4::translation({place(rng), place(rng), place(rng)})
                    * Mat4::rotationXYZ({angle(rng), angle(rng), angle(rng)})
                    * Mat4::scaling({size(rng), size(rng), size(rng)}));
        soup->append(s);
    }
    slot = soup;
    return *soup;
}

// Pick rays from outside the soup: half aimed at a random triangle, half in
// random directions through the soup's box.
std::vector<Ray> pickRays(const Mesh &m, int count)
{
    std::mt19937 rng(2);
    const Aabb box = m.bounds();
    std::uniform_real_distribution<float> u(0, 1);
    std::uniform_int_distribution<std::size_t> tri(0, m.triangleCount() - 1);
    auto inBox = [&] {
        const Vec3 e = box.extent();
        return box.min + Vec3{u(rng) * e.x, u(rng) * e.y, u(rng) * e.z};
    };
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const Vec3 from = box.center() + normalized(inBox() - box.center()) * length(box.extent());
        const Vec3 to = i % 2 ? m.positions[m.indices[3 * tri(rng)]] : inBox();
        rays.push_back({from, normalized(to - from)});
    }
    return rays;
}

void BM_TriangleBvhBuild(benchmark::State &state)
{
    const Mesh mesh = sphereSoup(int(state.range(0)));
    for (auto _ : state) {
        TriangleBvh bvh(mesh);
        benchmark::DoNotOptimize(bvh);
    }
    const TriangleBvh bvh(mesh);
    state.counters["triangles"] = double(mesh.triangleCount());
    state.counters["nodes"] = double(bvh.tree().nodes.size());
    state.counters["MB"] = double(bvh.tree().nodes.size() * sizeof(BvhNode)
                                  + mesh.triangleCount() * (9 * sizeof(float) + 2 * sizeof(std::uint32_t)))
                           / 1e6;
}
BENCHMARK(BM_TriangleBvhBuild)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

/// A group's picking geometry as a pick that first needs it makes it:
/// joined mesh, shape boxes and triangle tree, for groups of one sphere soup
/// shape from 1,000 to 64,000 triangles. `ns_per_triangle` is the figure to
/// compare; `threshold_ms` what a group at the worker's threshold takes.
void BM_GroupGeometryMake(benchmark::State &state)
{
    Shape shape;
    shape.setPolyhedron(sphereSoup(int(state.range(0))));
    const std::vector<Shape> shapes{shape};
    const auto triangles = double(shape.unitMesh().triangleCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(makeModelGeometry(shapes));
    state.counters["triangles"] = triangles;
    state.counters["ns_per_triangle"] =
        benchmark::Counter(1e-9 * triangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["threshold_ms"] = benchmark::Counter(
        1e-3 * triangles / double(kBackgroundGeometryTriangles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroupGeometryMake)->Arg(1'000)->Arg(2'000)->Arg(4'000)->Arg(16'000)->Arg(64'000)->Unit(benchmark::kMicrosecond);

void BM_TriangleBvhNearest(benchmark::State &state)
{
    const Mesh mesh = sphereSoup(int(state.range(0)));
    const TriangleBvh bvh(mesh);
    const std::vector<Ray> rays = pickRays(mesh, 4096);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto hit = bvh.raycastNearest(rays[i++ & 4095]);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_TriangleBvhNearest)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

void BM_TriangleBvhAll(benchmark::State &state)
{
    const Mesh mesh = sphereSoup(int(state.range(0)));
    const TriangleBvh bvh(mesh);
    const std::vector<Ray> rays = pickRays(mesh, 4096);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto all = bvh.raycastAll(rays[i++ & 4095]);
        hits += all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hitsPerRay"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_TriangleBvhAll)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Whether a group's shape closes a solid, asked once per upload of the group:
// one shape of all the soup's triangles (the largest looked at) and the same
// triangles as shapes of 1000 (as groups of many shapes).
void BM_ClosedSolidCheck(benchmark::State &state)
{
    const Mesh m = sphereSoup(int(state.range(0)));
    const std::size_t perShape = state.range(1) ? 1000 : m.triangleCount();
    for (auto _ : state) {
        int closed = 0;
        for (std::size_t first = 0; first < m.triangleCount(); first += perShape)
            closed += enclosesSolidOutward(m, first, first + perShape);
        benchmark::DoNotOptimize(closed);
    }
    state.counters["triangles"] = double(m.triangleCount());
}
BENCHMARK(BM_ClosedSolidCheck)
    ->ArgsProduct({{100'000, 250'000, 1'000'000}, {0, 1}})
    ->ArgNames({"triangles", "shapesOf1000"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
