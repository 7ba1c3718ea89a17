// The parts tree of a generated scene of 500 to 20,000 parts (rooms of
// furniture, a quarter of it linked copies): the full build the hierarchy
// window runs when it opens or a document was read (the engine writes the
// listing, the program reads it and makes the nodes), with the item nodes
// hidden as a first start leaves them and with every item kind shown, and
// the same followed by the window's first paint. The build should grow in
// step with the parts. Runs on the offscreen platform.

#include "recording_program_requests.h"
#include "scene_generator.h"

#include "core/start/working_state.h"
#include "engine.h"
#include "parts/tree_item_facts.h"
#include "parts/tree_view.h"
#include "parts/tree_window_form.h"
#include "qvi.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

/// The generated scene of `parts` parts, the window and its temp folder.
struct TreeBench {
    explicit TreeBench(int parts)
    {
        qv::engine().replaceScene(generateScene(100000, parts, 7));
        state.g_TempFolder = dir.path();
        window = std::make_unique<sora::Lev_WindowForm>(state, facts, hooks, nullptr);
        window->resize(300, 600);
    }
    QTemporaryDir dir;
    sora::WorkingState state;
    sora::TreeItemFacts facts;
    sora::test::RecordingProgramRequests program;
    sora::PartsTreeHooks hooks{program};
    std::unique_ptr<sora::Lev_WindowForm> window;
};

void BM_FullBuild(benchmark::State &s)
{
    TreeBench b(int(s.range(1)));
    b.window->treeState().g_LevItemVisible =
        s.range(0) != 0 ? sora::TreeItemSwitches::all() : sora::TreeItemSwitches{};
    for (auto _ : s)
        b.window->Qvb_FormInit();
    s.counters["nodes"] = b.window->TV().nodeCount();
}
BENCHMARK(BM_FullBuild)
    ->ArgsProduct({{0, 1}, {500, 2000, 8000, 20000}})
    ->ArgNames({"items", "parts"})
    ->Unit(benchmark::kMillisecond);

void BM_FullBuildAndPaint(benchmark::State &s)
{
    TreeBench b(2000);
    b.window->treeState().g_LevItemVisible = sora::TreeItemSwitches{};
    b.window->show();
    for (auto _ : s) {
        b.window->Qvb_FormInit();
        b.window->repaint();
    }
    b.window->hide();
}
BENCHMARK(BM_FullBuildAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
