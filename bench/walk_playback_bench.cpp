// Play-back of a walk path against walking by hand, in the walk-through
// sample (the document the build makes in share/soraberuta/sample/, with
// its pictures): the perspective pane drawn off-screen at 1280 x 720 with
// textures, every frame ending with glFinish.
//
// A walking frame is one step of Qvi_WalkAlong (collisions with the walls,
// the eye kept 1.5 m above the floor and climbing the stair's steps) and the
// redraw; a play-back frame is the pose of the path "玄関から庭へ" at its
// time (Qvi_GetViewByTime), made the current view (Qvi_SetView), the path
// actions due (Qvi_DealWithPathAction) and the same redraw, the time going
// on 1/60 s a frame and starting again at the path's end. The comparison
// draws one of each in every iteration over one round of the path, the
// walker stepping from the play-back's pose, so that both see the same rooms
// and a machine busy with other work slows both alike; the report ends with
// the two frame rates and their ratio (play-back / walking; the goal is 0.95
// or better). The sample has about 1,100 triangles; the second run furnishes
// it with the generated furniture of 100,000 triangles, shrunk into the
// house's box, so that the ratio also speaks of a big house.

#include "frame_rate_ratio_reporter.h"
#include "lazy_bench.h"
#include "sample_document.h"
#include "offscreen_frame.h"
#include "scene_generator.h"

#include "engine.h"
#include "qvi.h"
#include "render/offscreen_renderer.h"
#include "scene/scene.h"
#include "scene/scene_merge.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};
constexpr double kFrameSeconds = 1.0 / 60;
const QString kPathName = QStringLiteral("玄関から庭へ");

const FrameRateRatioReporter::Names kNames{"BM_PlaybackAgainstWalking", "walking_ms", "playback_ms", "walking",
                                           "play-back"};

/// The engine clock, stepped by the benchmark one frame at a time.
double g_now = 0;

void nextFrame()
{
    g_now += kFrameSeconds;
    Qvi_SetCurrentTime();
}

/// The walk-through sample opened as the program opens it, its pictures
/// found through the share folder; the handle of its walk path, or -1.
int openWalkHouse(QString *error)
{
    if (!openSampleDocument(QStringLiteral("sample/walk_house.qrm"), error))
        return -1;
    for (int i = 0; i < Qvi_GetPathNum(); ++i) {
        Vector3 eye, direction;
        float angle = 0, tilt = 0, distance = 0;
        QString name;
        double time = 0;
        if (Qvi_GetViewWithTime(2 + i, 0, eye, direction, angle, tilt, distance, name, time) == 0
            && name == kPathName)
            return 2 + i;
    }
    *error = QStringLiteral("the sample has no walk path %1").arg(kPathName);
    return -1;
}

/// The walker: the eye 1.5 m above the floor, stopped by walls, climbing
/// steps up to 250 mm.
void startWalking()
{
    Qvi_SetWalkThroughMode(1, 1);
    float tall = 1500;
    Qvi_SetTall(tall);
    Qvi_SetThreshold(250);
}

/// The view the walk starts from: the path's first key, outside the front
/// door.
void standAtStart(int lead)
{
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    double time = 0;
    Qvi_GetViewWithTime(lead, 0, eye, direction, angle, tilt, distance, name, time);
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
}

/// One walking step from the current view, as the walk-through's arrow keys
/// make it: turning 30 degrees a second and walking 1.2 m/s, forwards for
/// three seconds and back for three, checked against the walls, door posts
/// and steps on the way.
void walkStep(int frame)
{
    Vector3 eye, dir;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
    const float advance = (frame / 180) % 2 == 0 ? -500.0f : 500.0f;
    Qvi_WalkAlong(0, eye, dir, angle, tilt, distance, 100, advance);
}

/// The play-back at `time` seconds into the path (then held within it):
/// its pose made the current view and its path actions fired. A new round
/// arms the path actions again.
void playBack(int lead, double &time, double total)
{
    if (time > total) {
        time = 0;
        Qvi_SetupPathAction(lead);
    }
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetViewByTime(lead, time, eye, direction, angle, tilt, distance, name);
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
    Qvi_DealWithPathAction(lead, time);
    Qvi_SetDisplayTime(lead, time);
}

/// The pane's picture as the program draws it: smooth, textured, the
/// pictures found through the engine's search folders.
DrawOptions paneOptions()
{
    DrawOptions o;
    o.shading = Shading::Smooth;
    o.textures = true;
    o.resolveTexture = [](const QString &name) { return engine().resolveFile(name); };
    return o;
}

/// The opened sample and its off-screen renderer; kept until the
/// application goes.
struct Bench {
    std::unique_ptr<OffscreenRenderer> out;
    int lead = -1;
    double total = 0;
    QString error;

    Bench()
    {
        lead = openWalkHouse(&error);
        if (lead < 0)
            return;
        Qvi_GetPathTime(lead, total);
        startWalking();
        out = std::make_unique<OffscreenRenderer>(0);
        if (!out->isValid()) {
            error = out->errorString();
            return;
        }
        // The first frames build the draw lists, upload the pictures and
        // the picking trees the steps use.
        standAtStart(lead);
        Qvi_SetupPathAction(lead);
        warmUp(*out, engine().scene(), kFrame, paneOptions());
        qv::setClock([] { return g_now; });
        nextFrame();
        walkStep(0);
        qv::setClock({});
    }
    bool ready() const { return error.isEmpty(); }

    /// Puts 100,000 triangles of furniture into the house, once: the
    /// generated rooms shrunk into the house's box, standing on its floor.
    void furnish()
    {
        if (furnished || !ready())
            return;
        furnished = true;
        Scene &house = engine().scene();
        const Aabb inside = house.drawnBounds();
        const auto rooms = generateScene(100'000, 200, 7);
        const Aabb box = rooms->drawnBounds();
        const int part = mergeSubtree(house, 0, *rooms, 0);
        if (part < 0 || inside.empty() || box.empty())
            return;
        const Vec3 span = box.max - box.min, room = inside.max - inside.min;
        const float scale = 0.9f * std::min(room.x / span.x, room.y / span.y);
        Part *p = house.editPart(part);
        p->offset.size = {scale, scale, scale};
        const Vec3 centre = (inside.min + inside.max) * 0.5f, middle = (box.min + box.max) * 0.5f;
        p->offset.location = {centre.x - middle.x * scale, centre.y - middle.y * scale,
                              inside.min.z - box.min.z * scale};
        // The new furniture's draw lists are built before the timed frames.
        warmUp(*out, house, kFrame, paneOptions());
    }
    bool furnished = false;
};

Bench &bench() { return LazyBench<Bench>::get(); }

/// Begins the timed frames: false (and the benchmark skipped) when the
/// sample or OpenGL is missing.
bool begin(benchmark::State &state, Bench &b)
{
    if (!b.ready()) {
        state.SkipWithError(b.error.toStdString().c_str());
        return false;
    }
    if (!b.out->begin(kFrame)) {
        state.SkipWithError(b.out->errorString().toStdString().c_str());
        return false;
    }
    standAtStart(b.lead);
    Qvi_SetupPathAction(b.lead);
    qv::setClock([] { return g_now; });
    return true;
}

void end(benchmark::State &state, Bench &b)
{
    state.counters["drawCalls"] = b.out->renderer().lastDrawCalls();
    state.counters["triangles"] = double(Qvi_GetPartsPrimitiveNum(0));
    qv::setClock({});
    b.out->end();
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

/// The play-back's pose at `time` made the current view, untimed: where the
/// walker of the comparison stands before his step.
void standOnPath(int lead, double time)
{
    Vector3 eye, direction;
    float angle = 0, tilt = 0, distance = 0;
    QString name;
    Qvi_GetViewByTime(lead, time, eye, direction, angle, tilt, distance, name);
    Qvi_SetView(0, 0, eye, direction, angle, tilt, distance, name);
}

/// A walking frame and a play-back frame in every iteration, in turns
/// first, at the same place: the walker steps from the play-back's pose of
/// the frame, so that both draw the same rooms and the ratio tells what the
/// play-back costs against the walking step. The time is the play-back
/// frame; the counters give both mean frame times and the median of the
/// per-iteration ratios (walking time / play-back time).
void BM_PlaybackAgainstWalking(benchmark::State &state)
{
    Bench &b = bench();
    if (state.range(0) == 1)
        b.furnish();
    if (!begin(state, b))
        return;
    const DrawOptions o = paneOptions();
    double time = 0, walkingSeconds = 0, playbackSeconds = 0;
    std::vector<double> ratios;
    int frame = 0;
    const auto walkingFrame = [&] {
        standOnPath(b.lead, std::min(time, b.total));
        const auto t0 = Clock::now();
        walkStep(frame);
        finishedFrame(*b.out, engine().scene(), kFrame, o);
        return seconds(t0);
    };
    const auto playbackFrame = [&] {
        const auto t0 = Clock::now();
        playBack(b.lead, time, b.total);
        finishedFrame(*b.out, engine().scene(), kFrame, o);
        return seconds(t0);
    };
    for (auto _ : state) {
        nextFrame();
        ++frame;
        double walking = 0, playing = 0;
        if (frame % 2 == 0) {
            walking = walkingFrame();
            playing = playbackFrame();
        } else {
            playing = playbackFrame();
            walking = walkingFrame();
        }
        time += kFrameSeconds;
        walkingSeconds += walking;
        playbackSeconds += playing;
        ratios.push_back(walking / playing);
        state.SetIterationTime(playing);
    }
    SetFrameRateCounters(state, kNames, walkingSeconds, playbackSeconds, ratios);
    state.counters["walking_fps"] = walkingSeconds > 0 ? double(frame) / walkingSeconds : 0;
    state.counters["playback_fps"] = playbackSeconds > 0 ? double(frame) / playbackSeconds : 0;
    end(state, b);
}

// One round of the path: 33.3 s at 60 frames a second; in the furnished
// house the first 10 s of it (through the front door into the rooms).
BENCHMARK(BM_PlaybackAgainstWalking)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_PlaybackAgainstWalking)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { LazyBench<Bench>::release(); });
}
