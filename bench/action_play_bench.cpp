// Part actions at play. Frame rate of the perspective pane drawn off-screen
// at 1280 x 720 for the generated house of 100,000 triangles in 200 parts
// with 20 of its parts swinging like doors (90 degrees about their upright
// axis and back in 3 s, every frame a new pose) against the same house at
// rest; each frame of the swinging house settles the actions at its time
// (1/60 s after the last) before it is drawn. The report ends with the two
// frame rates and their ratio (swinging / at rest; the goal is 0.9 or
// better). And the cost of one action step (settling every play at a new
// time) for 1,000 playing parts (the goal is under 1 ms), alone and with
// the placements of every part worked out afterwards, as a frame does.

#include "frame_rate_ratio_reporter.h"
#include "lazy_bench.h"
#include "offscreen_frame.h"
#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "scene/lights.h"
#include "scene/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};
constexpr double kFrameStep = 1.0 / 60;

const FrameRateRatioReporter::Names kNames{"BM_SwingingAgainstRest", "at_rest_ms", "swinging_ms", "at rest",
                                           "20 doors swinging"};

/// A swing of 90 degrees about Z in 1.5 s and back, until stopped.
PartAction doorSwing()
{
    PartAction a;
    a.setKeyCount(2);
    a.setKey(1, {1.5f, {{}, {0, 0, 90}, {1, 1, 1}}});
    a.type = actionTypes::kThereAndBack;
    a.loops = 0;
    return a;
}

/// Starts `count` parts that draw a group (or as many as there are) on the
/// swing, each a little after the one before, their groups given it; the
/// parts started.
int startSwings(Scene &scene, int count)
{
    int started = 0;
    for (int p = scene.firstPart(); p >= 0 && started < count; p = scene.nextPart(p)) {
        const int g = scene.part(p)->model;
        if (g < 0)
            continue;
        if (!scene.model(g)->action)
            scene.modelStore().get(g)->action = doorSwing();
        scene.editActions().queue(p, scene.part(p)->id.value(), *scene.model(g)->action, 0.05 * started++);
    }
    scene.settleActions(0);
    return started;
}

struct Bench {
    std::unique_ptr<Scene> rest, swinging;
    std::unique_ptr<OffscreenRenderer> restOut, swingingOut;
    DrawOptions options;
    std::vector<double> ratios;
    double time = 0;

    Bench()
    {
        options.groundGrid = false;
        rest = generateScene(100'000, 200, 7);
        swinging = generateScene(100'000, 200, 7);
        frameScene(*rest);
        frameScene(*swinging);
        startSwings(*swinging, 20);
        restOut = std::make_unique<OffscreenRenderer>(0);
        swingingOut = std::make_unique<OffscreenRenderer>(0);
        warmUp(*restOut, *rest, kFrame, options);
        warmUp(*swingingOut, *swinging, kFrame, options);
    }

    double frame(OffscreenRenderer &out, Scene &scene, bool step)
    {
        if (!out.begin(kFrame))
            return -1;
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        if (step) {
            time += kFrameStep;
            scene.settleActions(time);
        }
        finishedFrame(out, scene, kFrame, options);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        out.end();
        return seconds;
    }
};

Bench &bench() { return LazyBench<Bench>::get(); }

/// Both houses in every iteration, one after the other, so that a machine
/// busy with other work slows them alike; the time is the swinging house's frame.
void BM_SwingingAgainstRest(benchmark::State &state)
{
    Bench &b = bench();
    double restSeconds = 0, swingingSeconds = 0;
    b.ratios.clear();
    for (auto _ : state) {
        const double rest = b.frame(*b.restOut, *b.rest, false);
        const double swinging = b.frame(*b.swingingOut, *b.swinging, true);
        if (rest < 0 || swinging < 0) {
            state.SkipWithError("the off-screen renderer could not start");
            return;
        }
        restSeconds += rest;
        swingingSeconds += swinging;
        b.ratios.push_back(rest / swinging);
        state.SetIterationTime(swinging);
    }
    state.counters["playing"] = double(b.swinging->actions().playingCount());
    SetFrameRateCounters(state, kNames, restSeconds, swingingSeconds, b.ratios);
}
BENCHMARK(BM_SwingingAgainstRest)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

/// A scene of about 1,200 parts (20,000 triangles), 1,000 of them playing.
struct StepScene {
    std::unique_ptr<Scene> scene = generateScene(20'000, 1200, 11);
    int playing = startSwings(*scene, 1000);
    double time = 0;
};

void actionStep(benchmark::State &state, bool withPlacements)
{
    static StepScene s;
    for (auto _ : state) {
        s.time += kFrameStep;
        s.scene->settleActions(s.time);
        if (withPlacements)
            benchmark::DoNotOptimize(s.scene->placements());
    }
    state.counters["playing"] = double(s.scene->actions().playingCount());
    state.counters["parts"] = double(s.scene->partCount());
}
void BM_ActionStep(benchmark::State &state) { actionStep(state, false); }
void BM_ActionStepAndPlacements(benchmark::State &state) { actionStep(state, true); }
BENCHMARK(BM_ActionStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionStepAndPlacements)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { LazyBench<Bench>::release(); });
}
