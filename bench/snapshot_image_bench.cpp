// The image save of the perspective view at 3000 x 2000 for a scene of
// 1,000,000 triangles: the ray-tracing snapshot written (Qvi_RaytraceFileOut),
// then read and drawn off-screen into a BMP (Qvi_SaveImageByZBuffer). The
// stages are reported as counters (seconds): making the snapshot, writing
// and reading its file, drawing, and the BMP.

#include "scene_generator.h"

#include "engine.h"
#include "io/raytrace_snapshot.h"
#include "qvi.h"
#include "render/snapshot_from_scene.h"
#include "render/offscreen_renderer.h"
#include "render/snapshot_image.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// steady_clock never runs backwards, so a change of the system time cannot disturb a measurement.
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The fixed seed gives the same scene to every benchmark that asks for the same sizes. The view is
// set before the move, because afterwards the engine owns the scene and the local pointer is
// empty.
void prepareScene(int triangles, int parts)
{
    auto scene = generateScene(triangles, parts, 7);
    frameScene(*scene);
    qv::engine().replaceScene(std::move(scene));
}

// Times the save as two calls that meet in the snapshot file: the first writes it, the second
// reads it and writes the BMP. Each iteration reuses both paths, and the files go when dir is
// destroyed.
void BM_SaveImageThroughSnapshot(benchmark::State &state)
{
    prepareScene(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    const QString snapshot = dir.filePath(QStringLiteral("view.qrb"));
    const QString image = dir.filePath(QStringLiteral("view.bmp"));
    double fileOut = 0, zBuffer = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        const bool written = Qvi_RaytraceFileOut(0, snapshot, 3000, 2000) == 0;
        fileOut += since(t);
        const auto t2 = Clock::now();
        // A failed write short-circuits the condition, so no image is attempted from a missing or
        // earlier snapshot.
        if (!written || Qvi_SaveImageByZBuffer(snapshot, image, 3000, 2000, 0, 255, 255, 255, QString(), 0) != 0) {
            state.SkipWithError("the image could not be saved");
            return;
        }
        zBuffer += since(t2);
    }
    // The sums cover all iterations, so dividing gives the mean seconds per image.
    state.counters["file_out_s"] = fileOut / double(state.iterations());
    state.counters["z_buffer_s"] = zBuffer / double(state.iterations());
}

// Runs the stages one after another, restarting t before each so that a counter holds only its own
// stage. The snapshots, scene and image of an iteration are freed after the last reading, so that
// cost is in the benchmark's time but in no counter.
void BM_SaveImageStages(benchmark::State &state)
{
    prepareScene(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    const QString snapshotPath = dir.filePath(QStringLiteral("view.qrb"));
    double scene = 0, geometry = 0, make = 0, write = 0, read = 0, draw = 0, bmp = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        qv::SnapshotOptions o;
        // 3000 / 2000, the proportions of the image drawn below.
        o.aspect = 1.5f;
        const qv::RaytraceSnapshot s = qv::snapshotFromScene(qv::engine().scene(), o);
        make += since(t);
        t = Clock::now();
        qv::writeRaytraceSnapshot(s, snapshotPath);
        write += since(t);
        t = Clock::now();
        const auto back = qv::readRaytraceSnapshot(snapshotPath);
        read += since(t);
        t = Clock::now();
        // tempScene serves only the scene and geometry counters; the drawing below is given the
        // snapshot instead. These two stages are therefore measured in addition to the draw stage.
        const auto tempScene = qv::sceneFromSnapshot(*back);
        scene += since(t);
        t = Clock::now();
        // A negative index ends the walk over the groups.
        for (int i = tempScene->firstModel(); i >= 0; i = tempScene->nextModel(i))
            tempScene->model(i)->geometry();
        geometry += since(t);
        t = Clock::now();
        qv::SnapshotImageOptions io;
        io.size = {3000, 2000};
        io.samples = int(state.range(2));
        const QImage image = qv::renderSnapshotImage(*back, io);
        draw += since(t);
        t = Clock::now();
        image.save(dir.filePath(QStringLiteral("view.bmp")), "BMP");
        bmp += since(t);
    }
    const double n = double(state.iterations());
    {
        // The snapshot is made again because the one in the loop lives for a single iteration.
        // This happens after the timed loop, so the counting does not affect the results. The file
        // size is that of the last snapshot written, in units of 1,000,000 bytes.
        qv::SnapshotOptions o;
        const qv::RaytraceSnapshot s = qv::snapshotFromScene(qv::engine().scene(), o);
        std::size_t vertices = 0, triangles = 0;
        for (const qv::SnapshotMesh &m : s.meshes) {
            vertices += m.positions.size();
            triangles += m.triangles.size();
        }
        state.counters["vertices"] = double(vertices);
        state.counters["triangles"] = double(triangles);
        state.counters["file_MB"] = double(QFileInfo(snapshotPath).size()) / 1e6;
    }
    state.counters["make_s"] = make / n;
    state.counters["write_s"] = write / n;
    state.counters["read_s"] = read / n;
    state.counters["draw_s"] = draw / n;
    state.counters["scene_s"] = scene / n;
    state.counters["geometry_s"] = geometry / n;
    state.counters["bmp_s"] = bmp / n;
}

/// The drawing alone, from a snapshot in memory (copied each time), with a
/// renderer whose framebuffer is made.
void BM_DrawSnapshot(benchmark::State &state)
{
    prepareScene(int(state.range(0)), int(state.range(1)));
    qv::SnapshotOptions o;
    o.aspect = 1.5f;
    const qv::RaytraceSnapshot s = qv::snapshotFromScene(qv::engine().scene(), o);
    // Kept from image to image, as the engine keeps it.
    qv::OffscreenRenderer renderer(int(state.range(2)), nullptr);
    qv::SnapshotImageOptions io;
    io.size = {3000, 2000};
    // Only a pointer is stored, so renderer has to outlive the drawing calls that use io.
    io.renderer = &renderer;
    benchmark::DoNotOptimize(qv::renderSnapshotImage(s, io)); // makes the framebuffer
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::renderSnapshotImage(s, io));
}

/// A new off-screen renderer with its framebuffer of the image's size.
void BM_NewFramebuffer(benchmark::State &state)
{
    for (auto _ : state) {
        // The renderer lives for one iteration, so the time covers its construction, begin, end
        // and destruction.
        qv::OffscreenRenderer r(int(state.range(0)), nullptr);
        r.begin({3000, 2000});
        r.end();
    }
}

// Fixed iteration counts keep these slow cases short. Real time is used because the main thread's
// CPU time would miss waiting and work done elsewhere.
BENCHMARK(BM_NewFramebuffer)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DrawSnapshot)->Args({1'000'000, 2000, 1})->Args({1'000'000, 2000, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveImageThroughSnapshot)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// The arguments are triangles, parts and samples, in the order state.range reads them.
BENCHMARK(BM_SaveImageStages)->Args({1'000'000, 2000, 1})->Args({1'000'000, 2000, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before a benchmark runs, because off-screen rendering needs Qt's GUI set up. It
    // also removes Qt's own options from argc and argv before the benchmark library parses the
    // rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
