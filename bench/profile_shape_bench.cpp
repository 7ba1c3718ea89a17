// Rebuild times of the profile shapes' meshes, as a parameter or size change
// makes them: a solid of revolution of 80 divisions turning a profile of 200
// points (the goal is under 5 ms), and a sweep of the default 8-point
// section along a route of 500 points; then the large ones, a revolution of
// 64 divisions turning 400 points and a sweep of a 64-point section along
// 400, 1,600 and 3,300 route points, about 0.22M, 0.88M and 1.8M triangles
// (the goal is under 25 ms for the largest, every point smooth; the times
// should grow as the triangles do). The last argument says whether every
// point is smooth (1; the route's segments are then rounded where they bend
// enough to need it) or a corner (0); the triangles counter shows what was
// made. The heap keeps the limits the program sets at its start.

#include "geometry/profile_mesh.h"
#include "program_heap_main.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace qv;

RevolveParams wavyRevolve(int divisions, int points, bool smooth)
{
    RevolveParams p;
    p.divisions = divisions;
    for (int i = 0; i < points; ++i) {
        const float t = float(i) / float(points - 1);
        p.profile.push_back({0.35f + 0.1f * std::sin(t * 12 * std::numbers::pi_v<float>), t - 0.5f});
    }
    p.profileFlags.assign(p.profile.size(), smooth ? 1 : 0);
    return p;
}

SweepParams helixSweep(int sectionPoints, int routePoints, bool smooth)
{
    SweepParams p = defaultSweepParams();
    if (sectionPoints != int(p.profile.size())) {
        // A round section with a ripple, as a moulding's.
        p.profile.clear();
        for (int k = 0; k < sectionPoints; ++k) {
            const float a = 2 * std::numbers::pi_v<float> * float(k) / float(sectionPoints);
            const float r = 0.15f + 0.02f * std::sin(6 * a);
            p.profile.push_back({r * std::cos(a), r * std::sin(a)});
        }
        p.profileFlags.assign(p.profile.size(), 1);
    }
    p.route.clear();
    for (int i = 0; i < routePoints; ++i) {
        const float t = float(i) / float(routePoints - 1);
        const float a = t * 8 * std::numbers::pi_v<float>;
        p.route.push_back({0.3f * std::cos(a), 0.3f * std::sin(a), t - 0.5f});
    }
    p.routeFlags.assign(p.route.size(), smooth ? 1 : 0);
    return p;
}

// Builds the record's mesh over and over; the triangle count is shown.
template <class Params>
void rebuild(benchmark::State &state, const Params &p, Mesh (*build)(const Params &))
{
    std::size_t triangles = 0;
    for (auto _ : state) {
        const Mesh m = build(p);
        triangles = m.triangleCount();
        benchmark::DoNotOptimize(m.positions.data());
    }
    state.counters["triangles"] = double(triangles);
}

/// Arguments: divisions, profile points, smooth.
void BM_RevolveRebuild(benchmark::State &state)
{
    rebuild(state, wavyRevolve(int(state.range(0)), int(state.range(1)), state.range(2) == 1), buildRevolveMesh);
}
BENCHMARK(BM_RevolveRebuild)->Args({80, 200, 0})->Args({80, 200, 1})->Args({64, 400, 1})->Unit(benchmark::kMillisecond);

/// Arguments: section points, route points, smooth.
void BM_SweepRebuild(benchmark::State &state)
{
    rebuild(state, helixSweep(int(state.range(0)), int(state.range(1)), state.range(2) == 1), buildSweepMesh);
}
BENCHMARK(BM_SweepRebuild)->Args({8, 500, 0})->Args({8, 500, 1})->Args({64, 400, 1})->Args({64, 1600, 1})->Args({64, 3300, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return RunBenchmarksWithProgramHeap(argc, argv); }
