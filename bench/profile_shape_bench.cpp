// Rebuild times of the profile shapes' meshes, as a parameter or size change
// makes them: a solid of revolution of 80 divisions turning a profile of 200
// points (the goal is under 5 ms), and a sweep along a route of 500 points.
// The argument says whether every point is smooth (1; each segment is then
// rounded into six pieces) or a corner (0).

#include "geometry/profile_mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace qv;

RevolveParams wavyRevolve(int points, bool smooth)
{
    RevolveParams p;
    p.divisions = 80;
    for (int i = 0; i < points; ++i) {
        const float t = float(i) / float(points - 1);
        p.profile.push_back({0.35f + 0.1f * std::sin(t * 12 * std::numbers::pi_v<float>), t - 0.5f});
    }
    p.profileFlags.assign(p.profile.size(), smooth ? 1 : 0);
    return p;
}

SweepParams helixSweep(int routePoints, bool smooth)
{
    SweepParams p = defaultSweepParams();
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

void BM_RevolveRebuild80x200(benchmark::State &state)
{
    rebuild(state, wavyRevolve(200, state.range(0) == 1), buildRevolveMesh);
}
BENCHMARK(BM_RevolveRebuild80x200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SweepRebuild500(benchmark::State &state)
{
    rebuild(state, helixSweep(500, state.range(0) == 1), buildSweepMesh);
}
BENCHMARK(BM_SweepRebuild500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
