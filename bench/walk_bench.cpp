// The walk-through: one walking step with collisions on a house of
// 1,000,000 triangles, and the walking frame in the perspective pane at
// 1280 x 720 on a house of 100,000 triangles seen from inside, against the
// bare draw of all its triangles from the same eye. The houses are the
// generated rooms of furniture on one floor slab, each room walled round
// with a door in every wall.

#include "bare_draw.h"
#include "frame_rate_ratio_reporter.h"
#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"
#include "render/offscreen_renderer.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};

const FrameRateRatioReporter::Names kNames{"BM_WalkingFrameAgainstBare", "bare_ms", "walking_ms", "bare",
                                           "walking"};

/// A part under the scene holding one cuboid spanning min..max (mm).
void addBox(Vector3 min, Vector3 max)
{
    const int part = Qvi_CreateChildParts(0);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    const int shape = Qvi_CreateShape(model, 2);
    Vector3 centre = (min + max) * 0.5f, size = max - min, rot{};
    Qvi_SetShapeOffset(model, shape, centre, rot, size);
}

/// Two wall pieces and a lintel from a to b (on the level, along x or y)
/// with a door 1000 wide and 2000 high in the middle.
void addWallWithDoor(Vector3 a, Vector3 b)
{
    constexpr float thick = 60, high = 2400, half = 500;
    const bool alongX = a.y == b.y;
    const float mid = alongX ? (a.x + b.x) / 2 : (a.y + b.y) / 2;
    const auto span = [&](float from, float to, float z0, float z1) {
        if (alongX)
            addBox({from, a.y - thick, z0}, {to, a.y + thick, z1});
        else
            addBox({a.x - thick, from, z0}, {a.x + thick, to, z1});
    };
    const float start = alongX ? a.x : a.y, end = alongX ? b.x : b.y;
    span(start, mid - half, 0, high);
    span(mid + half, end, 0, high);
    span(mid - half, mid + half, 2000, high);
}

/// Where the walk starts, and starts again every 180 steps.
Vector3 g_startEye, g_startDirection;

/// The engine's scene made a house of about `triangles` triangles; the
/// eye stands between the middle rooms at eye height, walls stopping it.
void buildHouse(int triangles)
{
    const int parts = std::max(20, triangles / 500);
    engine().reset();
    engine().replaceScene(generateScene(triangles, parts, 7));
    const Aabb box = engine().scene().worldBounds(0);
    addBox({box.min.x - 1000, box.min.y - 1000, -200}, {box.max.x + 1000, box.max.y + 1000, 0});
    // The generated rooms stand 8 m apart and keep their furniture within 5 m.
    const int rooms = std::max(1, parts / 10);
    const int side = int(std::ceil(std::sqrt(double(rooms))));
    for (int r = 0; r < rooms; ++r) {
        if (r % 4 == 3)
            continue; // a room inside the one before it
        const float x = float(r % side) * 8000 - 500, y = float(r / side) * 8000 - 500;
        addWallWithDoor({x, y, 0}, {x + 6000, y, 0});
        addWallWithDoor({x, y + 6000, 0}, {x + 6000, y + 6000, 0});
        addWallWithDoor({x, y, 0}, {x, y + 6000, 0});
        addWallWithDoor({x + 6000, y, 0}, {x + 6000, y + 6000, 0});
    }
    // In the passage between two middle rooms, 1 m before the wall of one
    // of them, beside its door.
    Vector3 eye{float(side / 2) * 8000 - 1500, float(side / 2) * 8000 + 1000, 1500}, dir{1, 0, 0};
    float angle = 60, tilt = 0, distance = 3000;
    QString name;
    Qvi_SetView(0, 0, eye, dir, angle, tilt, distance, name);
    g_startEye = eye;
    g_startDirection = dir;
    Qvi_SetWalkThroughMode(1, 1);
    float tall = 1500;
    Qvi_SetTall(tall);
    Qvi_SetThreshold(450);
}

/// The engine clock stepped by the benchmark: one nominal frame a step.
double g_now = 0;

void nextFrame()
{
    g_now += 1.0 / 30;
    Qvi_SetCurrentTime();
}

/// One walking step of 40 mm, towards the wall for 90 steps and back for
/// 90 from where it started: the eye meets the wall after about 18 steps
/// and is held there for the rest of the way (blocked_share about 0.4),
/// sliding a little along it as it turns a tenth of a degree a step.
int walkOnce(int frame)
{
    Vector3 eye, dir;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
    if (frame % 180 == 0) {
        eye = g_startEye;
        dir = g_startDirection;
    }
    const bool towards = (frame / 90) % 2 == 0;
    return Qvi_WalkAlong(0, eye, dir, angle, tilt, distance, towards ? 10 : -10, towards ? -500.0f : 500.0f);
}

void BM_WalkStepWithCollisions(benchmark::State &state)
{
    buildHouse(int(state.range(0)));
    qv::setClock([] { return g_now; });
    nextFrame();
    walkOnce(0); // builds the picking trees
    int frame = 0, blocked = 0;
    for (auto _ : state) {
        nextFrame();
        blocked += walkOnce(++frame) == 1;
    }
    state.counters["triangles"] = double(Qvi_GetPartsPrimitiveNum(0));
    state.counters["blocked_share"] = double(blocked) / double(std::max(frame, 1));
    qv::setClock({});
}

PaneView pane()
{
    PaneView pv;
    pv.width = kFrame.width();
    pv.height = kFrame.height();
    return pv;
}

/// The off-screen renderer and the bare draw of the house; kept until the
/// application goes.
struct Drawing {
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::unique_ptr<BareDraw> bare;

    /// Deletes the bare draw's objects in the context that made them, then
    /// that context. Deleted in whichever context is current, they would
    /// take the names of the next run's objects with them.
    void release()
    {
        if (offscreen && offscreen->begin(kFrame)) {
            bare.reset();
            offscreen->end();
        }
        bare.reset();
        offscreen.reset();
    }
};

Drawing &drawing()
{
    static Drawing d;
    return d;
}

/// Walking frames: a step, then the perspective pane drawn by the renderer,
/// and in each iteration also the bare draw of every triangle from the same
/// eye, so that a machine busy with other work slows both alike. The time
/// is the walking frame (step and draw); the counters give the bare frame
/// and the frame-rate ratio.
void BM_WalkingFrameAgainstBare(benchmark::State &state)
{
    buildHouse(int(state.range(0)));
    Drawing &d = drawing();
    d.release(); // the benchmark library runs this function more than once
    d.offscreen = std::make_unique<OffscreenRenderer>(0);
    if (!d.offscreen->isValid() || !d.offscreen->begin(kFrame)) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    d.bare = std::make_unique<BareDraw>(engine().scene());
    DrawOptions options;
    options.shading = Shading::Smooth;
    options.groundGrid = false;
    qv::setClock([] { return g_now; });
    SceneRenderer &r = d.offscreen->renderer();
    r.draw(engine().scene(), kPerspectivePane, pane(), options);
    d.bare->gl.glFinish();

    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0, walkingSeconds = 0;
    std::vector<double> ratios;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        nextFrame();
        walkOnce(++frame);
        r.draw(engine().scene(), kPerspectivePane, pane(), options);
        d.bare->gl.glFinish();
        const auto t1 = Clock::now();
        const PaneCamera cam = paneCamera(kPerspectivePane, pane(), engine().scene().currentView, engine().scene().worldBounds(0));
        d.bare->draw(kFrame, cam.projection * cam.view);
        d.bare->gl.glFinish();
        const auto t2 = Clock::now();
        const double walking = std::chrono::duration<double>(t1 - t0).count();
        const double bare = std::chrono::duration<double>(t2 - t1).count();
        walkingSeconds += walking;
        bareSeconds += bare;
        ratios.push_back(bare / walking);
        state.SetIterationTime(walking);
    }
    SetFrameRateCounters(state, kNames, bareSeconds, walkingSeconds, ratios);
    state.counters["fps"] = walkingSeconds > 0 ? double(frame) / walkingSeconds : 0;
    state.counters["drawCalls"] = r.lastDrawCalls();
    state.counters["triangles"] = double(Qvi_GetPartsPrimitiveNum(0));
    qv::setClock({});
    d.offscreen->end();
}

BENCHMARK(BM_WalkStepWithCollisions)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkingFrameAgainstBare)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { drawing().release(); });
}
