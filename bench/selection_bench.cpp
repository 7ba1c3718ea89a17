// One pick from a mouse press as the program makes it (Mai_PickSelection: the
// pane ray, the handle pick of the current selection, the engine's pick, the
// climb to the level's child, the end of the old selection and the start of
// the new one), on a generated scene of 100k triangles in about 500 parts.

#include "scene_generator.h"

#include "panes/selection.h"
#include "panes/selection_hooks.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "qvi.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vector>

namespace {

struct Press {
    int pane;
    float x, y;
};

/// The pixels of the parts' centres in `pane`, so that nearly every press hits.
std::vector<Press> pressesOnParts(int pane)
{
    std::vector<Press> presses;
    for (int p = 1; p < Qvi_GetPartsNum(); ++p) {
        if (Qvi_GetPartsModelIndex(p) < 0)
            continue;
        const qv::Aabb box = qv::engine().scene().worldBounds(p);
        Vector3 centre = qv::engine().fromMm(box.center());
        int x = 0, y = 0;
        if (Qvi_GetPosInWindow(pane, centre, x, y) == 0 && x >= 0 && x < 1280 && y >= 0 && y < 720)
            presses.push_back({pane, float(x), float(y)});
    }
    return presses;
}

void BM_PickFromPress(benchmark::State &state)
{
    const int pane = int(state.range(0));
    qv::engine().reset();
    qv::engine().replaceScene(generateScene(100000, 500, 7));
    Qvi_SetClippingVolume(1280, 720, 1280, 720, 1280, 720, 1280, 720);
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);

    sora::ProgramContext context;
    sora::MainWindowHooks window;
    sora::SelectionHooks hooks;
    sora::Selection selection(context, window, hooks);
    const std::vector<Press> presses = pressesOnParts(pane);
    // The first pick builds the engine's trees.
    selection.Mai_PickSelection(pane, presses[0].x, presses[0].y, sora::kPickEditing, 0);

    std::size_t i = 0;
    int objects = 0, handles = 0;
    for (auto _ : state) {
        const Press &p = presses[i++ % presses.size()];
        const int result = selection.Mai_PickSelection(p.pane, p.x, p.y, sora::kPickEditing, 0);
        objects += result == sora::kPickedObject;
        handles += result == sora::kPickedHandle;
    }
    state.counters["object_ratio"] = double(objects) / double(state.iterations());
    state.counters["handle_ratio"] = double(handles) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_PickFromPress)->Arg(3)->Arg(2)->ArgName("pane")->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
