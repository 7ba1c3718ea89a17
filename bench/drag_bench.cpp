// One drag step as the user feels it: a part of a 100,000-triangle scene of
// about 500 parts moved by the mouse in the top pane (the program's drag
// step through the engine, snapping on) and the top pane drawn again
// off-screen at 1280 x 720 as the pane draws its own picture
// (Qvi_RenderPaneImage with the pane's samples, which waits for the
// picture). The step and the drawing are also timed apart, and the step
// with gravity on (a pick down from above the moved part). Figures are
// frames per second ("steps_per_second").

#include "recording_program_requests.h"
#include "frame_rate_ratio_reporter.h"
#include "scene_generator.h"

#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "panes/drag_edit.h"
#include "panes/pane_samples.h"

#include "engine.h"
#include "qvi.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTopPane = 2;

/// The scene, the panes at 1280 x 720 fitted to it, and a drag under way
/// on the part nearest the middle of the scene among those that rest on
/// their origin (so that gravity, when on, looks for the surface below).
struct DragScene {
    sora::WorkingState state;
    sora::EnvironmentValues environment;
    sora::test::RecordingProgramRequests program;
    sora::DragEdit drag{state, environment, sora::DragEditHooks(program)};
    float pressX = 0, pressY = 0;

    explicit DragScene(bool gravity)
    {
        qv::engine().reset();
        qv::engine().replaceScene(generateScene(100000, 500, 7));
        Qvi_SetClippingVolume(kWidth, kHeight, kWidth, kHeight, kWidth, kHeight, kWidth, kHeight);
        Qvi_ViewWholeOrthogonal(0);
        Qvi_ViewWholePerspective(1, 0, 1.0f);
        Qvi_SetGridMode(11);
        environment.g_GravityMode = gravity ? -1 : 0;

        const qv::Scene &scene = qv::engine().scene();
        const qv::Vec3 middle = scene.worldBounds(0).center();
        int best = -1;
        float bestDistance = 0;
        for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p)) {
            Vector3 lowest;
            if (p == 0 || scene.part(p)->model < 0 || Qvi_GetPartsBoundary(p, 2, lowest) != 0 || lowest.z > 1)
                continue;
            const float d = qv::length(scene.worldBounds(p).center() - middle);
            if (best < 0 || d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
        state.g_SelectedParts = best;
        state.g_HandleKind = 0;
        Qvi_SelectParts(best);
        drag.beginEditDrag();
        pressX = kWidth / 2.0f;
        pressY = kHeight / 2.0f;
    }

    /// One step: the pointer swings between points 0 and 40 pixels right of the press.
    bool step(int i)
    {
        const float dx = float(i % 41);
        return drag.dragStep(kTopPane, pressX + dx, pressY - dx / 2, pressX, pressY);
    }
};

/// The top pane's picture, drawn as the pane draws it.
QImage panePicture() { return Qvi_RenderPaneImage(kTopPane, kWidth, kHeight, sora::paneSampleCount()); }

void BM_DragStepAndRedraw(benchmark::State &state)
{
    DragScene scene(false);
    if (panePicture().isNull()) {
        state.SkipWithError("no OpenGL 3.3 context for off-screen drawing");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        scene.step(++i);
        const QImage image = panePicture();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DragStepOnly(benchmark::State &state)
{
    DragScene scene(state.range(0) != 0);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.step(++i));
    state.counters["steps_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RedrawOnly(benchmark::State &state)
{
    DragScene scene(false);
    if (panePicture().isNull()) {
        state.SkipWithError("no OpenGL 3.3 context for off-screen drawing");
        return;
    }
    for (auto _ : state) {
        const QImage image = panePicture();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DragStepAndRedraw)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DragStepOnly)->Arg(0)->Arg(1)->ArgName("gravity")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    PrepareDrawingProcess();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
