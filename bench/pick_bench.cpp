// One pick through the engine's interface, as a mouse press in the
// perspective pane makes it, on generated scenes of 100k and 1M triangles:
// every later pick once the picking trees are made and nothing is built
// beside it, and the first pick after a scene was read.

#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

void setUpScene(int triangles, int parts)
{
    qv::engine().reset();
    qv::engine().replaceScene(generateScene(triangles, parts, 7));
    Qvi_SetClippingVolume(1280, 720, 1280, 720, 1280, 720, 1280, 720);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
}

/// The scene with every group's picking geometry made (the worker's large
/// groups and the rest as picks make them): the picks timed then make
/// nothing and share the processors with nothing.
void setUpSettledScene(int triangles, int parts)
{
    setUpScene(triangles, parts);
    qv::engine().geometryWorker().finish();
    makeEveryGroupGeometry(qv::engine().scene());
}

void BM_PickFromPerspectivePixel(benchmark::State &state)
{
    setUpSettledScene(int(state.range(0)), int(state.range(1)));
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> px(0, 1280), py(0, 720);
    Vector3 eye, dir;
    float angle, tilt, distance;
    QString name;
    Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
    // Warm the caches: the first pick builds the trees.
    int part, model, shape, prim, r1, r2;
    float d;
    Qvi_Select(0, eye, dir, 0, part, model, shape, prim, r1, r2, d);
    int hits = 0;
    for (auto _ : state) {
        float x = px(rng), y = py(rng);
        Vector3 point;
        Qvi_GetVirtualCoordinates(3, x, y, point);
        Vector3 ray = point - eye;
        hits += Qvi_Select(0, eye, ray, 0, part, model, shape, prim, r1, r2, d) == 0;
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}

/// Picks aimed at the centres of random parts, so that nearly every ray hits.
void BM_PickOnParts(benchmark::State &state)
{
    setUpSettledScene(int(state.range(0)), int(state.range(1)));
    Vector3 eye, dir;
    float angle, tilt, distance;
    QString name;
    Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
    std::vector<Vector3> targets;
    for (int p = 1; p < Qvi_GetPartsNum(); ++p) {
        if (Qvi_GetPartsModelIndex(p) < 0)
            continue;
        const qv::Aabb box = qv::engine().scene().worldBounds(p);
        targets.push_back(box.center());
    }
    int part, model, shape, prim, r1, r2;
    float d;
    Qvi_Select(0, eye, dir, 0, part, model, shape, prim, r1, r2, d);
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        Vector3 ray = targets[i++ % targets.size()] - eye;
        hits += Qvi_Select(0, eye, ray, 0, part, model, shape, prim, r1, r2, d) == 0;
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}

void BM_FirstPickAfterLoad(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        setUpScene(int(state.range(0)), int(state.range(1)));
        Vector3 eye, dir;
        float angle, tilt, distance;
        QString name;
        Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
        state.ResumeTiming();
        int part, model, shape, prim, r1, r2;
        float d;
        benchmark::DoNotOptimize(Qvi_Select(0, eye, dir, 0, part, model, shape, prim, r1, r2, d));
    }
    // The worker is not released (no pane drew): all of it is the pick's.
    const MadeGeometry made = madeGeometry(qv::engine().scene());
    state.counters["groups_made"] = made.groups;
    state.counters["triangles_made"] = made.triangles;
}

} // namespace

BENCHMARK(BM_PickFromPerspectivePixel)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickOnParts)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstPickAfterLoad)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
