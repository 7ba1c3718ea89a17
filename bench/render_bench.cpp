// Frame times of the perspective pane drawn off-screen at 1280 x 720, for a
// scene of 1,000,000 triangles in 2,000 parts and one of 100,000 in 200
// (the comparison also at 300,000 and 3,000,000),
// as the program's pane drawn alone draws it (the farther half of its parts
// on a helper context, laid in by depth: FrameShare; `shared` says it was),
// against the bare minimum for the same triangles: one buffer of world-space
// positions, one glDrawElements, a shader that only transforms. Every frame
// ends with glFinish so that the GPU's work is counted. The report ends with
// each scene's frame-rate ratio (renderer / bare), taken from a run that
// draws both in turn.

#include "bare_draw.h"
#include "frame_rate_ratio_reporter.h"
#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "render/pane_draw_threads.h"
#include "scene/scene.h"

#include <QOpenGLContext>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};

const FrameRateRatioReporter::Names kNames{"BM_RendererAgainstBare", "bare_ms", "renderer_ms", "bare", "renderer"};

std::size_t drawnTriangles(const Scene &scene)
{
    std::size_t n = 0;
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (const Model *m = scene.model(scene.part(p)->model); m && scene.effectivelyDisplayed(p))
            n += m->geometry().triangles;
    return n;
}

/// One scene, its off-screen renderer and the bare draw of its triangles.
struct Bench {
    std::unique_ptr<Scene> scene;
    std::unique_ptr<OffscreenRenderer> offscreen;
    /// The helper that draws the farther half of each frame, as a pane drawn alone has it.
    std::unique_ptr<PaneDrawThreads> helpers;
    std::unique_ptr<BareDraw> bare;
    Mat4 viewProj;
    std::size_t triangles = 0;
    std::vector<double> ratios; ///< per frame, bare time / renderer time

    Bench(int triangleTarget, int partCount)
    {
        scene = generateScene(triangleTarget, partCount, 7);
        frameScene(*scene);
        triangles = drawnTriangles(*scene);
        offscreen = std::make_unique<OffscreenRenderer>(0);
        helpers = std::make_unique<PaneDrawThreads>(0);
        offscreen->renderer().setFrameShare(&helpers->frameShare(*offscreen));
        if (!offscreen->isValid() || !offscreen->begin(kFrame))
            return;
        bare = std::make_unique<BareDraw>(*scene);
        const PaneCamera cam = paneCamera(kPerspectivePane, pane(), scene->currentView, scene->worldBounds(0));
        viewProj = cam.projection * cam.view;
        // The first frame uploads everything; frames after it are the steady state.
        offscreen->renderer().draw(*scene, kPerspectivePane, pane(), options());
        bare->gl.glFinish();
        offscreen->end();
    }
    ~Bench()
    {
        if (offscreen && offscreen->begin(kFrame)) {
            bare.reset();
            offscreen->end();
        }
    }

    static PaneView pane()
    {
        PaneView pv;
        pv.width = kFrame.width();
        pv.height = kFrame.height();
        return pv;
    }
    static DrawOptions options()
    {
        DrawOptions o;
        o.shading = Shading::Smooth;
        o.groundGrid = false;
        return o;
    }

    void drawBare() { bare->draw(kFrame, viewProj); }
};

/// Built on first use; emptied before the application (and OpenGL) goes.
std::map<std::pair<int, int>, std::unique_ptr<Bench>> &benches()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Bench>> all;
    return all;
}

Bench &bench(int triangles, int parts)
{
    auto &slot = benches()[{triangles, parts}];
    if (!slot)
        slot = std::make_unique<Bench>(triangles, parts);
    return *slot;
}

void BM_DrawPerspectivePane(benchmark::State &state)
{
    Bench &b = bench(int(state.range(0)), int(state.range(1)));
    if (!b.offscreen->begin(kFrame)) {
        state.SkipWithError(b.offscreen->errorString().toStdString().c_str());
        return;
    }
    SceneRenderer &r = b.offscreen->renderer();
    const PaneView pv = Bench::pane();
    const DrawOptions o = Bench::options();
    for (auto _ : state) {
        r.draw(*b.scene, kPerspectivePane, pv, o);
        b.bare->gl.glFinish();
    }
    state.counters["triangles"] = double(b.triangles);
    state.counters["drawCalls"] = r.lastDrawCalls();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    b.offscreen->end();
}

void BM_BareSingleBufferDraw(benchmark::State &state)
{
    Bench &b = bench(int(state.range(0)), int(state.range(1)));
    if (!b.offscreen->begin(kFrame)) {
        state.SkipWithError(b.offscreen->errorString().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        b.drawBare();
        b.bare->gl.glFinish();
    }
    state.counters["triangles"] = double(b.triangles);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    b.offscreen->end();
}

/// Both draws in every iteration, one after the other, so that a machine
/// busy with other work slows them alike: the time is the renderer's frame,
/// the counters give the bare frame and the frame-rate ratio.
void BM_RendererAgainstBare(benchmark::State &state)
{
    Bench &b = bench(int(state.range(0)), int(state.range(1)));
    if (!b.offscreen->begin(kFrame)) {
        state.SkipWithError(b.offscreen->errorString().toStdString().c_str());
        return;
    }
    SceneRenderer &r = b.offscreen->renderer();
    const PaneView pv = Bench::pane();
    const DrawOptions o = Bench::options();
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0, rendererSeconds = 0;
    std::vector<double> &ratios = b.ratios;
    ratios.clear();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        b.drawBare();
        b.bare->gl.glFinish();
        const auto t1 = Clock::now();
        r.draw(*b.scene, kPerspectivePane, pv, o);
        b.bare->gl.glFinish();
        const auto t2 = Clock::now();
        const double renderer = std::chrono::duration<double>(t2 - t1).count();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        rendererSeconds += renderer;
        ratios.push_back(std::chrono::duration<double>(t1 - t0).count() / renderer);
        state.SetIterationTime(renderer);
    }
    SetFrameRateCounters(state, kNames, bareSeconds, rendererSeconds, ratios);
    state.counters["fps_ratio"] = rendererSeconds > 0 ? bareSeconds / rendererSeconds : 0;
    state.counters["triangles"] = double(b.triangles);
    state.counters["shared"] = r.lastFrameShared() ? 1 : 0;
    b.offscreen->end();
}

BENCHMARK(BM_BareSingleBufferDraw)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RendererAgainstBare)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BareSingleBufferDraw)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RendererAgainstBare)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
// How the ratio grows with the scene: 300,000 triangles in 600 parts and 3,000,000 in 6,000.
BENCHMARK(BM_RendererAgainstBare)->Args({300'000, 600})->Args({3'000'000, 6000})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { benches().clear(); });
}
