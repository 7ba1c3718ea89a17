// Frame times of the perspective pane drawn off-screen at 1280 x 720, for a
// scene of 1,000,000 triangles in 2,000 parts and one of 100,000 in 200,
// against the bare minimum for the same triangles: one buffer of world-space
// positions, one glDrawElements, a shader that only transforms. Every frame
// ends with glFinish so that the GPU's work is counted. The report ends with
// each scene's frame-rate ratio (renderer / bare), taken from a run that
// draws both in turn.

#include "frame_rate_ratio_reporter.h"
#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "scene/scene.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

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
    QOpenGLFunctions_3_3_Core gl;
    std::unique_ptr<QOpenGLShaderProgram> bare;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    Mat4 viewProj;
    std::size_t triangles = 0;
    std::vector<double> ratios; ///< per frame, bare time / renderer time

    Bench(int triangleTarget, int partCount)
    {
        scene = generateScene(triangleTarget, partCount, 7);
        frameScene(*scene);
        triangles = drawnTriangles(*scene);
        offscreen = std::make_unique<OffscreenRenderer>(0);
        if (!offscreen->isValid() || !offscreen->begin(kFrame))
            return;
        gl.initializeOpenGLFunctions();
        buildBareDraw();
        // The first frame uploads everything; frames after it are the steady state.
        offscreen->renderer().draw(*scene, kPerspectivePane, pane(), options());
        gl.glFinish();
        offscreen->end();
    }
    ~Bench()
    {
        if (offscreen && offscreen->begin(kFrame)) {
            gl.glDeleteVertexArrays(1, &vao);
            gl.glDeleteBuffers(1, &vbo);
            gl.glDeleteBuffers(1, &ibo);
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

    void buildBareDraw()
    {
        std::vector<Vec3> positions;
        std::vector<std::uint32_t> indices;
        for (int p = scene->firstPart(); p >= 0; p = scene->nextPart(p)) {
            const Model *m = scene->model(scene->part(p)->model);
            if (!m || !scene->effectivelyDisplayed(p))
                continue;
            const Mat4 world = scene->worldMatrix(p);
            const JoinedMesh joined = m->joinedMesh();
            const Mesh &mesh = joined.mesh;
            const auto base = std::uint32_t(positions.size());
            for (const Vec3 &v : mesh.positions)
                positions.push_back(world.transformPoint(v));
            for (std::uint32_t i : mesh.indices)
                indices.push_back(base + i);
        }
        indexCount = int(indices.size());
        bare = std::make_unique<QOpenGLShaderProgram>();
        bare->addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * vec4(a_position, 1.0); })");
        bare->addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(0.8, 0.6, 0.4, 1.0); })");
        bare->link();
        gl.glGenVertexArrays(1, &vao);
        gl.glGenBuffers(1, &vbo);
        gl.glGenBuffers(1, &ibo);
        gl.glBindVertexArray(vao);
        gl.glBindBuffer(GL_ARRAY_BUFFER, vbo);
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positions.size() * sizeof(Vec3)), positions.data(), GL_STATIC_DRAW);
        gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                        GL_STATIC_DRAW);
        gl.glEnableVertexAttribArray(0);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        gl.glBindVertexArray(0);

        const PaneCamera cam = paneCamera(kPerspectivePane, pane(), scene->currentView, scene->worldBounds(0));
        viewProj = cam.projection * cam.view;
    }

    void drawBare()
    {
        gl.glViewport(0, 0, kFrame.width(), kFrame.height());
        gl.glClearColor(0.55f, 0.7f, 0.9f, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.glEnable(GL_DEPTH_TEST);
        bare->bind();
        gl.glUniformMatrix4fv(bare->uniformLocation("u_viewProj"), 1, GL_FALSE, viewProj.m);
        gl.glBindVertexArray(vao);
        gl.glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        gl.glBindVertexArray(0);
    }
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
        b.gl.glFinish();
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
        b.gl.glFinish();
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
        b.gl.glFinish();
        const auto t1 = Clock::now();
        r.draw(*b.scene, kPerspectivePane, pv, o);
        b.gl.glFinish();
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
    b.offscreen->end();
}

BENCHMARK(BM_BareSingleBufferDraw)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RendererAgainstBare)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_BareSingleBufferDraw)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RendererAgainstBare)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    return RunFrameRateBenchmarks(argc, argv, kNames, [] { benches().clear(); });
}
