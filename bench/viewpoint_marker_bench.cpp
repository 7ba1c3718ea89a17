// One step of the perspective camera with the viewpoint markers following in
// the orthographic panes: four on-screen panes of 1280 x 720 over a scene of
// 100,000 triangles. A step changes the current view through the engine, as
// a camera drag does, draws the perspective pane and has the orthographic
// panes paint their overlays again; it ends when all four panes have shown
// their new frame. The counters give the scene draws per step in the
// orthographic panes (0 while they put their kept pictures back) and in the
// perspective pane. For comparison, the same step with every pane drawn
// again from the scene, and the perspective pane and the markers each alone.
//
// Needs a display with OpenGL 3.3 (xvfb-run with a screen of 2600 x 1500 or
// more, so that the four panes are all on it).

#include "scene_generator.h"

#include "core/start/program_context.h"
#include "engine.h"
#include "panes/drawing_panes.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/viewpoint_markers.h"
#include "qvi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace sora;

constexpr QSize kPane{1280, 720};

/// The four panes in one window over the generated scene, the redraw
/// procedures over them and the markers painted in the orthographic ones.
struct Rig {
    ProgramContext context;
    QWidget host;
    std::array<PaneSurface *, 4> surfaces{};
    std::unique_ptr<DrawingPanes> panes;
    ViewpointMarkers markers{context};
    std::array<bool, 4> swapped{};
    bool ready = false;

    Rig()
    {
        qv::engine().reset();
        qv::engine().replaceScene(generateScene(100000, 200, 7));
        host.resize(kPane.width() * 2, kPane.height() * 2);
        for (int pane = 0; pane < 4; ++pane) {
            PaneSurface *s = new PaneSurface(pane, &host);
            s->setGeometry((pane % 2) * kPane.width(), (pane / 2) * kPane.height(), kPane.width(), kPane.height());
            Qvi_InitDraw(s, pane);
            surfaces[std::size_t(pane)] = s;
            QObject::connect(s, &sora::PaneSurface::painted, s, [this, pane] { swapped[std::size_t(pane)] = true; });
            if (pane < 3)
                s->addOverlayPainter([this, s](QPainter &p, int i) { markers.paint(p, i, QSizeF(s->size())); },
                                     OverlayOrder::ViewpointMarkers);
        }
        panes = std::make_unique<DrawingPanes>(context, surfaces);
        host.show();
        Qvi_ViewWholeOrthogonal(1);
        Qvi_ViewWholePerspective(0, 0, 1.2f);
        panes->redraw().RefreshPanes();
        ready = waitForFrames({0, 1, 2, 3}) && surfaces[0]->hasPicture();
    }
    ~Rig() { Qvi_TerminateDraw(); }

    /// Lets the event loop run until every pane named has shown a new frame.
    bool waitForFrames(std::initializer_list<int> due)
    {
        for (int pane : due)
            swapped[std::size_t(pane)] = false;
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool all = true;
            for (int pane : due)
                all = all && swapped[std::size_t(pane)];
            if (all)
                return true;
            if (clock.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    /// The camera turned a little about the scene's centre.
    void turnCamera(int step)
    {
        Vector3 eye, direction;
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        Qvi_GetView(0, 0, eye, direction, angle, tilt, distance, name);
        const Vector3 target = eye + direction * distance;
        const float turn = (step % 2 == 0 ? 1.0f : -1.0f) * 0.02f;
        const float c = std::cos(turn), s = std::sin(turn);
        const Vector3 back = eye - target;
        Vector3 moved{target.x + back.x * c - back.y * s, target.y + back.x * s + back.y * c, eye.z};
        Vector3 look = target - moved;
        Qvi_SetView(0, 0, moved, look, angle, tilt, distance, name);
    }

    int orthoRenders() const
    {
        return surfaces[0]->sceneRenderCount() + surfaces[1]->sceneRenderCount() + surfaces[2]->sceneRenderCount();
    }
};

std::unique_ptr<Rig> g_rig;

/// Made at first use, gone before the application is.
Rig &rig()
{
    if (!g_rig)
        g_rig = std::make_unique<Rig>();
    return *g_rig;
}

void report(benchmark::State &state, int orthoBefore, int perspectiveBefore)
{
    Rig &r = rig();
    const double steps = double(state.iterations());
    state.counters["ortho_scene_draws_per_step"] = (r.orthoRenders() - orthoBefore) / steps;
    state.counters["perspective_scene_draws_per_step"] = (r.surfaces[3]->sceneRenderCount() - perspectiveBefore) / steps;
    state.counters["steps_per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

/// Turns the camera one step at a time, `redraw` draws what the step needs,
/// and each step waits for the frames of the panes `due`.
void runCameraSteps(benchmark::State &state, const std::function<void(PaneRedraw &)> &redraw,
                    std::initializer_list<int> due)
{
    Rig &r = rig();
    if (!r.ready) {
        state.SkipWithError("no OpenGL 3.3 display");
        return;
    }
    const int ortho = r.orthoRenders(), perspective = r.surfaces[3]->sceneRenderCount();
    int step = 0;
    for (auto _ : state) {
        r.turnCamera(step++);
        redraw(r.panes->redraw());
        if (!r.waitForFrames(due)) {
            state.SkipWithError("a pane showed no frame");
            return;
        }
    }
    report(state, ortho, perspective);
}

/// The camera step as the program makes it: the perspective pane drawn, the
/// orthographic panes' markers painted over their kept pictures.
void BM_CameraStepWithMarkers(benchmark::State &state)
{
    runCameraSteps(
        state,
        [](PaneRedraw &redraw) {
            redraw.RefreshPane(3);
            redraw.RedrawViewpointMarkers();
        },
        {0, 1, 2, 3});
}
BENCHMARK(BM_CameraStepWithMarkers)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

/// Where a step's time goes: the perspective pane alone ...
void BM_PerspectivePaneAlone(benchmark::State &state)
{
    runCameraSteps(state, [](PaneRedraw &redraw) { redraw.RefreshPane(3); }, {3});
}
BENCHMARK(BM_PerspectivePaneAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// ... and the orthographic panes' markers alone, over their kept pictures.
void BM_MarkersAlone(benchmark::State &state)
{
    runCameraSteps(state, [](PaneRedraw &redraw) { redraw.RedrawViewpointMarkers(); }, {0, 1, 2});
}
BENCHMARK(BM_MarkersAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

/// For comparison: the same step with every pane's scene drawn again.
void BM_CameraStepRedrawingEveryPane(benchmark::State &state)
{
    runCameraSteps(state, [](PaneRedraw &redraw) { redraw.RefreshPanes(); }, {0, 1, 2, 3});
}
BENCHMARK(BM_CameraStepRedrawingEveryPane)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_rig.reset();
    return 0;
}
