// The walk-through's sensor check: one Qvi_CheckSensor a walk step with
// 1,000 sensors on the level walked in (a grid of rooms' boxes, a third of
// them showing, a third hiding a lamp, a third off), the eye walking a
// straight line through the grid at 50 mm a step so that it keeps entering
// and leaving boxes. Run on the scene itself and on a level that is turned
// and placed (the eye is carried into its space). The goal is under 50 us
// a step.

#include "engine.h"
#include "qvi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSensors = 1000;
constexpr float kCell = 2000; ///< mm between the boxes' centres
constexpr int kColumns = 40;

/// A fresh engine whose level (0: the scene, 1: a placed part) holds the
/// sensors; the level's index.
int sceneWithSensors(bool placed)
{
    qv::engine().reset();
    const int lamp = Qvi_CreateChildParts(0);
    int level = 0;
    if (placed) {
        level = Qvi_CreateChildParts(0);
        Vector3 at{5000, -3000, 0}, turn{0, 0, 30}, one{1, 1, 1};
        Qvi_SetPartsOffset(level, at, turn, one);
    }
    const int events[] = {2, 3, 0}; // show, hide, off
    for (int i = 0; i < kSensors; ++i) {
        const Vector3 centre{float(i % kColumns) * kCell, float(i / kColumns) * kCell, 1200};
        const Vector3 size{1500, 1500, 2400};
        Qvi_AddSensor(level, i, QStringLiteral("部屋%1").arg(i), centre, size, events[i % 3], lamp);
    }
    return level;
}

void BM_CheckSensorPerWalkStep(benchmark::State &state)
{
    const int level = sceneWithSensors(state.range(0) != 0);
    const float length = float(kColumns) * kCell;
    float along = 0;
    Vector3 eye{0, kCell * 3, 1500};
    Qvi_CheckSensor(level, eye, 1);
    std::int64_t fired = 0;
    for (auto _ : state) {
        along += 50;
        if (along > length)
            along = 0;
        eye = Vector3{along, kCell * 3 + along * 0.3f, 1500};
        fired += Qvi_CheckSensor(level, eye, 0);
    }
    state.counters["events"] = benchmark::Counter(double(fired), benchmark::Counter::kAvgIterations);
    qv::engine().reset();
}

BENCHMARK(BM_CheckSensorPerWalkStep)->ArgName("placed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
