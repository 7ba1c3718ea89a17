// The pose at a time on a walk path (Qvi_GetViewByTime) on paths of 100,
// 1,000 and 10,000 keys: the key starts are kept in a table, so a call is
// a binary search and a curve point whatever the key count. The times asked
// run through the whole path in a scattered order, so that the search does
// not find the same segment again and again.

#include "engine.h"
#include "qvi.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

/// A fresh scene with one path of `keys` keys winding through a house, a
/// second apart give or take; its handle.
int windingPath(int keys)
{
    qv::engine().reset();
    const int lead = Qvi_CreateLead();
    for (int i = 0; i < keys; ++i) {
        const float a = float(i) * 0.05f;
        Vector3 eye{std::cos(a) * 8000, std::sin(a) * 6000, 1500 + float(i % 7) * 10};
        Vector3 direction{-std::sin(a), std::cos(a), -0.05f};
        float angle = 45 + float(i % 5), tilt = 0, distance = 3000;
        QString name;
        Qvi_InsertViewWithTime(lead, i - 1, eye, direction, angle, tilt, distance, name, 0.5 + (i % 3) * 0.25);
    }
    return lead;
}

void BM_PoseAtTime(benchmark::State &state)
{
    const int lead = windingPath(int(state.range(0)));
    double total = 0;
    Qvi_GetPathTime(lead, total);
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetViewByTime(lead, 0, eye, direction, angle, tilt, distance, name); // builds the key starts
    // A golden-ratio walk visits the whole path evenly in no fixed order.
    double f = 0;
    for (auto _ : state) {
        f += 0.6180339887498949;
        f -= std::floor(f);
        Qvi_GetViewByTime(lead, f * total, eye, direction, angle, tilt, distance, name);
        benchmark::DoNotOptimize(eye);
    }
    state.SetLabel(std::to_string(state.range(0)) + " keys");
}
BENCHMARK(BM_PoseAtTime)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
