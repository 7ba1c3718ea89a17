// One pick through the engine's interface, as a mouse press in the
// perspective pane makes it, on generated scenes of 100k and 1M triangles.

#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

void setUpScene(int triangles, int parts)
{
    qv::engine().reset();
    qv::engine().replaceScene(generateScene(triangles, parts, 7));
    Qvi_SetClippingVolume(1280, 720, 1280, 720, 1280, 720, 1280, 720);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
}

void BM_PickFromPerspectivePixel(benchmark::State &state)
{
    setUpScene(int(state.range(0)), int(state.range(1)));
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
}

} // namespace

BENCHMARK(BM_PickFromPerspectivePixel)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("median", [](const std::vector<double> &v) {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    })->Repetitions(5);
BENCHMARK(BM_FirstPickAfterLoad)->Args({100000, 500})->Args({1000000, 2000})->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
