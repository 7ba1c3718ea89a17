// Frame times of the perspective pane drawn off-screen at 1280 x 720, for a
// scene of 1,000,000 triangles in 2,000 parts and one of 100,000 in 200,
// against the bare minimum for the same triangles: one buffer of world-space
// positions, one glDrawElements, a shader that only transforms. Every frame
// ends with glFinish so that the GPU's work is counted. The report ends with
// each scene's frame-rate ratio (renderer / bare).

#include "scene_generator.h"

#include "render/offscreen_renderer.h"
#include "scene/scene.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qv;

constexpr QSize kFrame{1280, 720};

/// Scene of about `triangleTarget` triangles in `partCount` parts on a
/// square field: each part a cabinet (cuboid) with a sphere on it, one of
/// partCount / 4 groups (so that groups are shared), in one of 16 colours.
std::unique_ptr<Scene> localScene(int triangleTarget, int partCount, unsigned seed)
{
    auto scene = std::make_unique<Scene>();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<int> colours;
    for (int i = 0; i < 16; ++i) {
        Colour c;
        c.record.colour = {unit(rng), unit(rng), unit(rng)};
        c.record.ambient = c.record.colour;
        c.record.reflection = {0.3f, 0.3f, 0.3f};
        c.record.highlight = 0.4f;
        colours.push_back(scene->editColours().add(c));
    }
    // A sphere of v x h divisions has about 2 v h triangles; the cuboid 12.
    const int perPart = std::max(40, triangleTarget / std::max(1, partCount));
    const int vertical = 10;
    const int horizontal = std::max(3, (perPart - 12) / (2 * vertical - 2));
    const int groups = std::max(1, partCount / 4);
    std::vector<int> models;
    for (int g = 0; g < groups; ++g) {
        const int model = scene->createModel();
        Shape box(ShapeType::Cuboid);
        box.offset.size = {600 + 800 * unit(rng), 600 + 800 * unit(rng), 700};
        box.colour = colours[rng() % colours.size()];
        scene->addShape(model, box);
        Shape ball(ShapeType::Sphere);
        ball.setParams(SphereParams{vertical, horizontal, 90, -90, 0, 360, 0});
        const float d = 500 + 500 * unit(rng);
        ball.offset.size = {d, d, d};
        ball.offset.location = {0, 0, 350 + d / 2};
        ball.colour = colours[rng() % colours.size()];
        scene->addShape(model, ball);
        models.push_back(model);
    }
    const int side = int(std::ceil(std::sqrt(double(partCount))));
    for (int i = 0; i < partCount; ++i) {
        const int part = scene->createPart(0);
        scene->attachModel(part, models[std::size_t(i) % models.size()]);
        Offset &o = scene->editPart(part)->offset;
        o.location = {float(i % side) * 2500.0f, float(i / side) * 2500.0f, 350};
        o.rotation = {0, 0, 360 * unit(rng)};
    }
    return scene;
}

} // namespace

/// Used when scene_generator.h declares no generator of its own: the
/// generator's plain function wins overload resolution over this template.
template <class = void>
std::unique_ptr<Scene> generateScene(int triangleTarget, int partCount, unsigned seed)
{
    return localScene(triangleTarget, partCount, seed);
}

namespace {

/// The perspective view from above one corner of the scene towards its centre.
void frameScene(Scene &scene)
{
    const Aabb box = scene.worldBounds(0);
    const Vec3 centre = box.center();
    const float reach = std::max(1000.0f, length(box.extent()));
    scene.currentView.eye = centre + Vec3{-0.45f, -0.6f, 0.35f} * reach;
    scene.currentView.direction = normalized(centre - scene.currentView.eye);
    scene.currentView.distance = length(centre - scene.currentView.eye);
    scene.currentView.fieldOfView = 45;
}

std::size_t drawnTriangles(const Scene &scene)
{
    std::size_t n = 0;
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (const Model *m = scene.model(scene.part(p)->model); m && scene.effectivelyDisplayed(p))
            n += m->geometry().mesh.triangleCount();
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
            const Mesh &mesh = m->geometry().mesh;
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

// Alternating the two per scene keeps them in the same conditions.
BENCHMARK(BM_BareSingleBufferDraw)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({100'000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareSingleBufferDraw)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawPerspectivePane)->Args({1'000'000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

/// The console report, then each scene's renderer frame rate as a share of
/// the bare draw's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const double seconds = run.GetAdjustedRealTime();
            const auto slash = name.find('/');
            const std::string args = slash == std::string::npos ? std::string() : name.substr(slash);
            (name.rfind("BM_Bare", 0) == 0 ? m_bare : m_renderer)[args] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[args, renderer] : m_renderer) {
            const auto bare = m_bare.find(args);
            if (bare != m_bare.end() && renderer > 0)
                std::printf("frame-rate ratio renderer/bare %s: %.2f\n", args.c_str(), bare->second / renderer);
        }
    }

private:
    std::map<std::string, double> m_bare, m_renderer;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    benches().clear();
    return 0;
}
