// Frame rate of the perspective pane drawn off-screen at 1280 x 720 for the
// generated house of 100,000 triangles in 200 parts, untextured and with
// every shape textured by a generated picture, each shape's coordinates
// computed by the box projection with 300 mm tiles. Every frame ends with
// glFinish. The report ends with the two frame rates and their ratio
// (textured / untextured; the goal is 0.9 or better), taken from a run that
// draws both in turn. The argument is the number of pictures dealt out
// over the shapes: 1, and 6 as the worst case where neighbouring shapes of
// a group never share one (a draw per shape rather than per part).

#include "frame_rate_ratio_reporter.h"
#include "offscreen_frame.h"
#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "scene/scene.h"
#include "scene/texture_mapping.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};

const FrameRateRatioReporter::Names kNames{"BM_TexturedAgainstUntextured", "untextured_ms", "textured_ms",
                                           "untextured", "textured"};

/// A brick-like picture of 256 x 256 pixels in its own colours.
QImage bricks(int k)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(20 + 50 * k, 120, 170));
    QPainter p(&image);
    p.setPen(QPen(QColor(230, 225, 215), 6));
    for (int row = 0; row < 4; ++row) {
        p.drawLine(0, row * 64, 256, row * 64);
        for (int x = (row % 2) * 64; x < 256; x += 128)
            p.drawLine(x, row * 64, x, row * 64 + 64);
    }
    return image;
}

/// Every shape of every group gets one of the pictures and box coordinates.
void dressEveryShape(Scene &scene, const QString &folder, int pictures)
{
    std::vector<int> textures;
    for (int k = 0; k < pictures; ++k) {
        const QString name = QStringLiteral("bricks%1.png").arg(k);
        bricks(k).save(QDir(folder).filePath(name));
        Texture t;
        t.fileName = name;
        t.info.mode = 7; // box, tile sizes
        t.info.width = t.info.height = 300;
        textures.push_back(scene.editTextures().add(t));
    }
    int dealt = 0;
    for (int m = scene.modelStore().first(); m >= 0; m = scene.modelStore().next(m)) {
        const int shapes = int(scene.model(m)->shapes.size());
        for (int s = 0; s < shapes; ++s) {
            scene.editShape(m, s)->texture = textures[std::size_t(dealt++ % pictures)];
            mapShapeTexture(scene, m, s);
        }
    }
}

/// The two scenes, each with a renderer of its own (so that neither
/// rebuilds its draw list for the other).
struct Bench {
    QTemporaryDir folder;
    std::unique_ptr<Scene> plain, textured;
    std::unique_ptr<OffscreenRenderer> plainOut, texturedOut;
    std::vector<double> ratios;

    explicit Bench(int pictures)
    {
        plain = generateScene(100'000, 200, 7);
        textured = generateScene(100'000, 200, 7);
        frameScene(*plain);
        frameScene(*textured);
        dressEveryShape(*textured, folder.path(), pictures);
        plainOut = std::make_unique<OffscreenRenderer>(0);
        texturedOut = std::make_unique<OffscreenRenderer>(0);
        warmUp(*plainOut, *plain, kFrame, options());
        warmUp(*texturedOut, *textured, kFrame, options());
    }

    DrawOptions options() const
    {
        DrawOptions o;
        o.shading = Shading::Smooth;
        o.groundGrid = false;
        const QString base = folder.path();
        o.resolveTexture = [base](const QString &name) { return QDir(base).filePath(name); };
        return o;
    }
};

/// Built on first use; emptied before the application (and OpenGL) goes.
std::map<int, std::unique_ptr<Bench>> &benches()
{
    static std::map<int, std::unique_ptr<Bench>> all;
    return all;
}

Bench &bench(int pictures)
{
    auto &slot = benches()[pictures];
    if (!slot)
        slot = std::make_unique<Bench>(pictures);
    return *slot;
}

void drawOne(benchmark::State &state, bool textured)
{
    Bench &b = bench(int(state.range(0)));
    OffscreenRenderer &out = textured ? *b.texturedOut : *b.plainOut;
    if (!out.begin(kFrame)) {
        state.SkipWithError(out.errorString().toStdString().c_str());
        return;
    }
    const DrawOptions o = b.options();
    for (auto _ : state)
        state.SetIterationTime(finishedFrame(out, textured ? *b.textured : *b.plain, kFrame, o));
    state.counters["drawCalls"] = out.renderer().lastDrawCalls();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    out.end();
}

void BM_UntexturedHouse(benchmark::State &state) { drawOne(state, false); }
void BM_TexturedHouse(benchmark::State &state) { drawOne(state, true); }

/// Both scenes in every iteration, one after the other, so that a machine
/// busy with other work slows them alike; the time is the textured frame.
void BM_TexturedAgainstUntextured(benchmark::State &state)
{
    Bench &b = bench(int(state.range(0)));
    const DrawOptions o = b.options();
    double plainSeconds = 0, texturedSeconds = 0;
    b.ratios.clear();
    for (auto _ : state) {
        if (!b.plainOut->begin(kFrame)) {
            state.SkipWithError(b.plainOut->errorString().toStdString().c_str());
            return;
        }
        const double p = finishedFrame(*b.plainOut, *b.plain, kFrame, o);
        b.plainOut->end();
        if (!b.texturedOut->begin(kFrame)) {
            state.SkipWithError(b.texturedOut->errorString().toStdString().c_str());
            return;
        }
        const double t = finishedFrame(*b.texturedOut, *b.textured, kFrame, o);
        b.texturedOut->end();
        plainSeconds += p;
        texturedSeconds += t;
        b.ratios.push_back(p / t);
        state.SetIterationTime(t);
    }
    SetFrameRateCounters(state, kNames, plainSeconds, texturedSeconds, b.ratios);
}

BENCHMARK(BM_UntexturedHouse)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TexturedHouse)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TexturedAgainstUntextured)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { benches().clear(); });
}
