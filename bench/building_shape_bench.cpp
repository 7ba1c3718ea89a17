// Rebuilding the mesh of a wall with an opening, of a roof and of a ring when
// a parameter changes, as a dialog's preview or a drag of the wall-opening
// fit does it: the shape takes a new record and builds its unit mesh again.

#include "geometry/shape_mesh.h"
#include "scene/shape.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

// Each step a new record (the opening moved along the wall), so that no
// mesh shared with another shape can be taken instead of building.
void BM_WallOpeningMoved(benchmark::State &state)
{
    Shape wall(ShapeType::Wall);
    wall.offset.size = {3600, 150, 2400};
    WallParams p{kWindowOpening, 0.25f, 0.5f, 0.1f, 0.25f, 1, static_cast<std::int32_t>(state.range(0))};
    int step = 0;
    for (auto _ : state) {
        p.leftFraction = 0.1f + 0.5f * float(step++ % 1000) / 1000.0f;
        wall.setParams(p);
        benchmark::DoNotOptimize(wall.unitMesh().triangleCount());
    }
}
BENCHMARK(BM_WallOpeningMoved)->Arg(0)->Arg(1)->ArgName("innerOffset");

// A wall whose size changes under a drag: with the inner offset the mesh
// depends on the size and is built again.
void BM_WallResized(benchmark::State &state)
{
    Shape wall(ShapeType::Wall);
    wall.setParams(WallParams{kDoorOpening, 0.25f, 0.7f, 0.3f, 0, 1, 1});
    int step = 0;
    for (auto _ : state) {
        wall.offset.size = {3000.0f + float(step++ % 1000), 150, 2400};
        benchmark::DoNotOptimize(wall.unitMesh().triangleCount());
    }
}
BENCHMARK(BM_WallResized);

void BM_RoofTopDragged(benchmark::State &state)
{
    Shape roof(ShapeType::Roof);
    RoofParams p{static_cast<std::int32_t>(state.range(0)), 0.3f, 0.3f, 0.1f, 1};
    int step = 0;
    for (auto _ : state) {
        p.xFraction = 0.1f + 0.5f * float(step++ % 1000) / 1000.0f;
        roof.setParams(p);
        benchmark::DoNotOptimize(roof.unitMesh().triangleCount());
    }
}
BENCHMARK(BM_RoofTopDragged)->Arg(kHipRoof)->Arg(kGableRoof)->ArgName("roofType");

// The ring at the dialog's most divisions, 40 by 80.
void BM_RingRatioChanged(benchmark::State &state)
{
    Shape ring(ShapeType::Ring);
    RingParams p{0.5f, 40, 80, 0, 360, 0, 270, 1};
    int step = 0;
    for (auto _ : state) {
        p.innerRatio = 0.1f + 0.5f * float(step++ % 1000) / 1000.0f;
        ring.setParams(p);
        benchmark::DoNotOptimize(ring.unitMesh().triangleCount());
    }
}
BENCHMARK(BM_RingRatioChanged);

} // namespace

BENCHMARK_MAIN();
