// Frame rate of the perspective pane drawn off-screen at 1280 x 720 for the
// generated house of 100,000 triangles in 200 parts, lit by one parallel
// light and by eight lights switched on at once (three parallel, three
// point, two spot: as many as are drawn). Every frame ends with glFinish.
// The report ends with the two frame rates and their ratio (eight lights /
// one light; the goal is 0.8 or better), taken from a run that draws both in
// turn. The argument is the shading: 1 smooth (lit per vertex under parallel
// light alone), 0 flat (lit per fragment).

#include "frame_rate_ratio_reporter.h"
#include "offscreen_frame.h"
#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "scene/lights.h"
#include "scene/scene.h"


#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};

const FrameRateRatioReporter::Names kNames{"BM_EightLightsAgainstOne", "one_light_ms", "eight_lights_ms",
                                           "one light", "eight lights"};

Light parallelLight(float level, float elevation, float direction)
{
    Light l;
    l.record.colour = {level, level, level};
    l.record.ambient = 0.3f;
    l.record.elevation = elevation;
    l.record.direction = direction;
    l.record.position = lightAngleVector(elevation, direction);
    return l;
}

Light placedLight(LightType type, const Vec3 &at, float direction)
{
    Light l;
    l.record.type = std::int32_t(type);
    l.record.colour = {0.3f, 0.28f, 0.25f};
    l.record.position = at;
    l.record.elevation = 60;
    l.record.direction = direction;
    l.record.spotAngle = 40;
    return l;
}

/// Eight lights about the scene's box: three parallel ones, three point
/// lights and two spots at two thirds of its height.
void addEightLights(Scene &scene)
{
    const Aabb box = scene.worldBounds(0);
    const Vec3 c = box.center(), e = box.extent();
    const float z = box.min.z + e.z * 0.66f;
    scene.editLights().add(parallelLight(0.4f, 45, 26));
    scene.editLights().add(parallelLight(0.2f, 45, -125));
    scene.editLights().add(parallelLight(0.15f, 20, 150));
    scene.editLights().add(placedLight(LightType::Point, {c.x - e.x * 0.25f, c.y, z}, 0));
    scene.editLights().add(placedLight(LightType::Point, {c.x + e.x * 0.25f, c.y, z}, 0));
    scene.editLights().add(placedLight(LightType::Point, {c.x, c.y + e.y * 0.25f, z}, 0));
    scene.editLights().add(placedLight(LightType::Spot, {c.x, c.y - e.y * 0.25f, z}, 90));
    scene.editLights().add(placedLight(LightType::Spot, {c.x - e.x * 0.25f, c.y - e.y * 0.25f, z}, 45));
}

/// The two scenes, each with a renderer of its own (so that neither
/// rebuilds its draw list for the other).
struct Bench {
    std::unique_ptr<Scene> one, eight;
    std::unique_ptr<OffscreenRenderer> oneOut, eightOut;
    DrawOptions options;
    std::vector<double> ratios;

    explicit Bench(bool smooth)
    {
        options.shading = smooth ? Shading::Smooth : Shading::Flat;
        options.groundGrid = false;
        one = generateScene(100'000, 200, 7);
        eight = generateScene(100'000, 200, 7);
        frameScene(*one);
        frameScene(*eight);
        one->editLights().add(parallelLight(0.8f, 45, 26));
        addEightLights(*eight);
        oneOut = std::make_unique<OffscreenRenderer>(0);
        eightOut = std::make_unique<OffscreenRenderer>(0);
        warmUp(*oneOut, *one, kFrame, options);
        warmUp(*eightOut, *eight, kFrame, options);
    }

    /// One finished frame of a scene; its seconds, or a negative number when
    /// the renderer could not start.
    double frame(OffscreenRenderer &out, const Scene &scene)
    {
        if (!out.begin(kFrame))
            return -1;
        const double seconds = finishedFrame(out, scene, kFrame, options);
        out.end();
        return seconds;
    }
};

/// Built on first use; emptied before the application (and OpenGL) goes.
std::map<int, std::unique_ptr<Bench>> &benches()
{
    static std::map<int, std::unique_ptr<Bench>> all;
    return all;
}

Bench &bench(int smooth)
{
    auto &slot = benches()[smooth];
    if (!slot)
        slot = std::make_unique<Bench>(smooth != 0);
    return *slot;
}

void drawOne(benchmark::State &state, bool eight)
{
    Bench &b = bench(int(state.range(0)));
    OffscreenRenderer &out = eight ? *b.eightOut : *b.oneOut;
    for (auto _ : state) {
        const double seconds = b.frame(out, eight ? *b.eight : *b.one);
        if (seconds < 0) {
            state.SkipWithError(out.errorString().toStdString().c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OneLight(benchmark::State &state) { drawOne(state, false); }
void BM_EightLights(benchmark::State &state) { drawOne(state, true); }

/// Both scenes in every iteration, one after the other, so that a machine
/// busy with other work slows them alike; the time is the eight lights' frame.
void BM_EightLightsAgainstOne(benchmark::State &state)
{
    Bench &b = bench(int(state.range(0)));
    double oneSeconds = 0, eightSeconds = 0;
    b.ratios.clear();
    for (auto _ : state) {
        const double one = b.frame(*b.oneOut, *b.one);
        const double eight = b.frame(*b.eightOut, *b.eight);
        if (one < 0 || eight < 0) {
            state.SkipWithError("the off-screen renderer could not start");
            return;
        }
        oneSeconds += one;
        eightSeconds += eight;
        b.ratios.push_back(one / eight);
        state.SetIterationTime(eight);
    }
    SetFrameRateCounters(state, kNames, oneSeconds, eightSeconds, b.ratios);
}

BENCHMARK(BM_OneLight)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EightLights)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EightLightsAgainstOne)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { benches().clear(); });
}
