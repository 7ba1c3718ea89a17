// One step of a camera drag in the perspective pane over the generated house
// of 100,000 triangles in 200 parts, at 1280 x 720: the engine moves the
// current view from the press pose by the mouse offset (Qvi_WalkAlong kind 3,
// turning about the looked-at point, or the orbit about the scene's centre,
// Qvi_RotateViewAgainstSelection), then the perspective pane is drawn as the
// program's pane draws it (Qvi_PaintPaneImage: drawn off-screen and read back
// into an image). The counter "fps" is steps a second; the goal is 30 or
// more; the same frames with the camera standing still are given for
// comparison, and drawn by a scene renderer of the bench's own into its frame
// (which finds the buffers the engine's renderer filled), waited for
// (glFinish) and not read back. Before the first run the rig draws for a few seconds: the
// first frames of a new scene also build the groups' picking trees and the
// rasteriser's first programs, which is no drag step.
//
// Needs OpenGL 3.3 (under xvfb-run, or Qt's offscreen platform where Mesa
// gives it).

#include "frame_rate_ratio_reporter.h"
#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"
#include "render/offscreen_renderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr QSize kFrame{1280, 720};

struct Rig {
    std::unique_ptr<qv::OffscreenRenderer> out = std::make_unique<qv::OffscreenRenderer>(0);
    Vector3 eye, direction, centre;
    float angle = 0, tilt = 0, distance = 0;

    Rig()
    {
        qv::engine().reset();
        qv::engine().replaceScene(generateScene(100'000, 200, 7));
        Qvi_SetClippingVolume(640, 360, 640, 360, 640, 360, kFrame.width(), kFrame.height());
        Qvi_ViewInitialize();
        Qvi_ViewWholePerspective(0, 0, 1.2f);
        QString name;
        Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name);
        Vector3 low, high;
        Qvi_GetCurrentBoundary(low, high);
        centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
    }
};

/// Made at first use; emptied before the application (and OpenGL) goes.
std::unique_ptr<Rig> &rig()
{
    static std::unique_ptr<Rig> r;
    return r;
}

/// Runs drag steps of `move` (which moves the current view by the mouse
/// offset from the press) each followed by a drawn perspective frame.
template <class Move> void dragSteps(benchmark::State &state, Move move, bool ownRenderer = false)
{
    const bool fresh = !rig();
    if (fresh)
        rig() = std::make_unique<Rig>();
    Rig &r = *rig();
    if (!r.out->isValid() || !r.out->begin(kFrame)) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    if (fresh) {
        QElapsedTimer warm;
        warm.start();
        while (warm.elapsed() < 3000) {
            Qvi_PaintPaneImage(qv::kPerspectivePane, kFrame.width(), kFrame.height(), 0);
        }
    }
    int step = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // A drag to and fro of up to 200 pixels, measured from the press.
        const float dx = float((step % 40) < 20 ? step % 20 : 20 - step % 20) * 10.0f;
        ++step;
        if (move(r, dx) != 0) {
            state.SkipWithError("the camera did not move");
            break;
        }
        if (ownRenderer) {
            qv::PaneView pv = qv::engine().paneView(qv::kPerspectivePane);
            r.out->renderer().draw(qv::engine().scene(), qv::kPerspectivePane, pv, qv::DrawOptions{});
            QOpenGLContext::currentContext()->functions()->glFinish();
        } else if (Qvi_PaintPaneImage(qv::kPerspectivePane, kFrame.width(), kFrame.height(), 0).isNull()) {
            state.SkipWithError("the pane could not be drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    r.out->end();
}

void BM_TurnAboutTarget(benchmark::State &state)
{
    dragSteps(state, [](Rig &r, float dx) {
        Vector3 eye = r.eye, direction = r.direction;
        return Qvi_WalkAlong(3, eye, direction, r.angle, r.tilt, r.distance, dx, dx * 0.25f);
    });
}

void BM_OrbitAboutTheScene(benchmark::State &state)
{
    dragSteps(state, [](Rig &r, float dx) {
        Vector3 eye = r.eye, direction = r.direction, centre = r.centre;
        return Qvi_RotateViewAgainstSelection(eye, direction, r.distance, centre, dx, dx * 0.25f);
    });
}

/// For comparison: the same frames with the camera standing still.
void BM_StillFrame(benchmark::State &state)
{
    dragSteps(state, [](Rig &, float) { return 0; });
}

void BM_StillFrameOwnRenderer(benchmark::State &state)
{
    dragSteps(state, [](Rig &, float) { return 0; }, true);
}

BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_TurnAboutTarget)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_OrbitAboutTheScene)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_StillFrameOwnRenderer)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    PrepareDrawingProcess();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The GL objects go before the application does.
    rig().reset();
    Qvi_TerminateDraw();
    qv::engine().reset();
    return 0;
}
