// One pick from a mouse press as the program makes it (Mai_PickSelection: the
// pane ray, the handle pick of the current selection, the engine's pick, the
// climb to the level's child, the end of the old selection and the start of
// the new one), on a generated scene of 100k triangles in about 500 parts.
// And a click until its selection is on the screen: the pick, then the four
// equal panes of a 1280 x 800 drawing area asked to draw (Qvi_Draw, as the
// redraw after a selection does) until each has painted, on a scene of 1M
// triangles in 2,000 parts. Run under a display (tools/with-display.sh).

#include "scene_generator.h"

#include "panes/pane_surface.h"
#include "panes/selection.h"
#include "panes/selection_hooks.h"

#include "core/start/main_window_hooks.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "qvi.h"
#include "render/scene_renderer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

#include <array>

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

/// The drawing area: four panes of equal size in two rows, drawn by the
/// engine as the window's are.
struct DrawingArea {
    QWidget area;
    std::array<sora::PaneSurface *, 4> panes{};
    std::array<int, 4> paints{};

    DrawingArea()
    {
        auto *grid = new QGridLayout(&area);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        for (int i = 0; i < 4; ++i) {
            panes[std::size_t(i)] = new sora::PaneSurface(i, &area);
            grid->addWidget(panes[std::size_t(i)], i / 2, i % 2);
            Qvi_InitDraw(panes[std::size_t(i)], i);
            QObject::connect(panes[std::size_t(i)], &sora::PaneSurface::painted, &area,
                             [this](int pane) { ++paints[std::size_t(pane)]; });
        }
        area.resize(1280, 800);
        area.show();
        const QSize s = panes[0]->size();
        Qvi_SetClippingVolume(s.width(), s.height(), s.width(), s.height(), s.width(), s.height(), s.width(),
                              s.height());
    }
    ~DrawingArea() { Qvi_TerminateDraw(); }

    /// Asks every pane to draw and lets the events run until each has
    /// painted since.
    void drawAndWait()
    {
        const std::array<int, 4> before = paints;
        for (int i = 0; i < 4; ++i)
            Qvi_Draw(i);
        for (int i = 0; i < 4; ++i)
            while (paints[std::size_t(i)] == before[std::size_t(i)])
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void BM_ClickToShown(benchmark::State &state)
{
    qv::engine().reset();
    qv::engine().replaceScene(generateScene(int(state.range(0)), int(state.range(1)), 7));
    qv::engine().geometryWorker().finish();
    makeEveryGroupGeometry(qv::engine().scene());
    DrawingArea area;
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    Qvi_ViewWholeOrthogonal(1);
    area.drawAndWait();

    sora::ProgramContext context;
    sora::MainWindowHooks window;
    sora::SelectionHooks hooks;
    sora::Selection selection(context, window, hooks);
    const QSize size = area.panes[3]->size();
    std::vector<Press> presses;
    for (const Press &p : pressesOnParts(qv::kPerspectivePane))
        if (p.x < float(size.width()) && p.y < float(size.height()))
            presses.push_back(p);
    if (presses.size() < 2) {
        state.SkipWithError("no parts to click in the perspective pane");
        return;
    }
    const std::uint64_t sceneDraws = qv::SceneRenderer::sceneDrawsEverywhere();
    std::size_t i = 0;
    int objects = 0;
    for (auto _ : state) {
        const Press &p = presses[i++ % presses.size()];
        objects += selection.Mai_PickSelection(p.pane, p.x, p.y, sora::kPickEditing, 0) == sora::kPickedObject;
        area.drawAndWait();
    }
    state.counters["object_ratio"] = double(objects) / double(state.iterations());
    state.counters["scene_draws"] =
        double(qv::SceneRenderer::sceneDrawsEverywhere() - sceneDraws) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_ClickToShown)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PickFromPress)->Arg(3)->Arg(2)->ArgName("pane")->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
