// The external renderer: the POV-Ray scene of a snapshot of about 50,000
// triangles, and povray rendering it at 800 x 600; and the whole render of
// the sample house's snapshot at 800 x 600 as the program asks for it.
#include "qvrender/pov_scene.h"
#include "qvrender/povray_run.h"
#include "qvrender/qvrender_app.h"

#include "core/basics/message_presenter.h"
#include "qvi.h"
#include "sample_document.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

/// A rolling ground of 158 x 158 squares (49,928 triangles) in two colours,
/// 20 m across, with a box standing on it, lit by the sun and a lamp.
qv::RaytraceSnapshot rollingGround()
{
    qv::RaytraceSnapshot s;
    s.camera.eye = {-9000, -12000, 6000};
    s.camera.target = {0, 0, 0};
    s.camera.fovY = 45;
    s.camera.aspect = 4.f / 3;
    s.background.colour = {0.6f, 0.75f, 1};
    for (const qv::Rgb colour : {qv::Rgb{0.3f, 0.6f, 0.2f}, qv::Rgb{0.8f, 0.7f, 0.5f}}) {
        qv::SnapshotMaterial m;
        m.colour.colour = colour;
        m.colour.reflection = {0.3f, 0.3f, 0.3f};
        m.colour.highlight = 0.4f;
        s.materials.push_back(m);
    }
    qv::SnapshotLight sun;
    sun.type = qv::LightType::Parallel;
    sun.direction = {0.3f, 0.4f, -0.866f};
    sun.ambient = 0.3f;
    qv::SnapshotLight lamp;
    lamp.type = qv::LightType::Point;
    lamp.position = {2000, -3000, 3000};
    lamp.colour = {0.4f, 0.4f, 0.3f};
    s.lights = {sun, lamp};

    constexpr int n = 158;
    constexpr float size = 20000;
    qv::SnapshotMesh ground;
    ground.name = QStringLiteral("ground");
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = size * (float(i) / n - 0.5f), y = size * (float(j) / n - 0.5f);
            const float z = 400 * std::sin(x / 1500) * std::cos(y / 2000);
            ground.positions.push_back({x, y, z});
            const qv::Vec3 slope{-400 / 1500.f * std::cos(x / 1500) * std::cos(y / 2000),
                                 400 / 2000.f * std::sin(x / 1500) * std::sin(y / 2000), 1};
            ground.normals.push_back(slope / qv::length(slope));
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const auto at = [](int ii, int jj) { return std::uint32_t(jj * (n + 1) + ii); };
            const std::uint32_t material = ((i / 8 + j / 8) % 2);
            ground.triangles.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}, material});
            ground.triangles.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}, material});
        }
    s.meshes.push_back(ground);
    return s;
}

void BM_PovSceneOf50kTriangles(benchmark::State &state)
{
    const qv::RaytraceSnapshot s = rollingGround();
    for (auto _ : state)
        benchmark::DoNotOptimize(qvrender::povScene(s, {800, 600, {}}));
    state.counters["triangles"] = double(s.meshes[0].triangles.size());
}
BENCHMARK(BM_PovSceneOf50kTriangles)->Unit(benchmark::kMillisecond);

void BM_PovrayRender800x600(benchmark::State &state)
{
    const QString povray = qvrender::findPovray();
    if (povray.isEmpty()) {
        state.SkipWithError("povray is not installed");
        return;
    }
    QTemporaryDir work;
    QFile scene(work.filePath(QStringLiteral("scene.pov")));
    if (!scene.open(QIODevice::WriteOnly) || scene.write(qvrender::povScene(rollingGround(), {800, 600, {}})) < 0) {
        state.SkipWithError("cannot write the scene");
        return;
    }
    scene.close();
    for (auto _ : state) {
        const auto outcome = qvrender::runPovray(
            povray, qvrender::povrayArguments(QStringLiteral("scene.pov"), QStringLiteral("out.png"), 800, 600),
            work.path());
        if (outcome.status != qvrender::PovrayOutcome::Status::Finished)
            state.SkipWithError(qPrintable(outcome.detail));
    }
}
BENCHMARK(BM_PovrayRender800x600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// Message boxes that only note that one was asked for.
class SilentBoxes : public sora::MessagePresenter {
public:
    Answer show(const QString &, const QString &text, Icon, Buttons) override
    {
        last = text;
        return Answer::Ok;
    }
    QString last;
};

/// The sample house opened as the program opens it, its snapshot written for
/// a 4:3 pane and rendered by the renderer at 800 x 600 (the scene, its
/// pictures and the povray run; no window).
void BM_SampleHouseRender800x600(benchmark::State &state)
{
    QString error;
    if (!openSampleDocument(QStringLiteral("sample/house.qrm"), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir work;
    const QString snapshot = work.filePath(QStringLiteral("house.qrb"));
    if (Qvi_RaytraceFileOut(0, snapshot, 800, 600) != 0) {
        state.SkipWithError("cannot write the snapshot");
        return;
    }
    for (auto _ : state) {
        SilentBoxes boxes;
        qvrender::RenderServices services(boxes, {}, false);
        if (qvrender::runRender({snapshot, 800, 600}, services) != qvrender::kExitDone) {
            state.SkipWithError(qPrintable(boxes.last));
            return;
        }
    }
}
BENCHMARK(BM_SampleHouseRender800x600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The renderer's pictures want a GUI application.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
