// What the engine holds with a large scene open: the peak resident size of
// this process after a script of 1,000 spheres of 16 x 32 divisions (about
// 1,000,000 triangles) is loaded through Qvi_LoadScript, the views fitted and
// one pick made (which builds the picking trees). Run it on its own: the peak
// is the whole process's. The running program's figure comes from
// tools/measure-memory.sh.

#include "engine.h"
#include "qvi.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;
}

QString writeSpheres(const QTemporaryDir &dir, int count)
{
    const QString path = dir.filePath(QStringLiteral("spheres.qrs"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "qrs 1\n";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("part \"球%1\"\nlocation %2 %3 500\nshape sphere \"球\"\n")
                    .arg(i).arg(i % 40 * 1200).arg(i / 40 * 1200).toUtf8();
    file.write(text);
    return path;
}

void BM_PeakAfterLoadingSpheres(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = writeSpheres(dir, count);
    const double before = peakResidentBytes();
    std::size_t triangles = 0;
    for (auto _ : state) {
        qv::engine().reset();
        if (Qvi_LoadScript(0, path, 0) < 0) {
            state.SkipWithError("the script was refused");
            return;
        }
        Qvi_SetClippingVolume(1280, 720, 1280, 720, 1280, 720, 1280, 720);
        Qvi_ViewWholeOrthogonal(0);
        Qvi_ViewWholePerspective(1, 0, 1.0f);
        Vector3 eye, dir3;
        float angle, tilt, distance;
        QString name;
        Qvi_GetView(0, 0, eye, dir3, angle, tilt, distance, name);
        int part, model, shape, prim, r1, r2;
        float d;
        Qvi_Select(0, eye, dir3, 0, part, model, shape, prim, r1, r2, d);
        triangles = 0;
        const qv::Scene &scene = qv::engine().scene();
        for (int m = scene.firstModel(); m >= 0; m = scene.nextModel(m))
            triangles += scene.model(m)->geometry().triangles;
    }
    const double peak = peakResidentBytes();
    state.counters["triangles"] = double(triangles);
    state.counters["peakMB"] = peak / 1e6;
    state.counters["startMB"] = before / 1e6;
    state.counters["bytesPerTriangle"] = triangles ? peak / double(triangles) : 0;
}

} // namespace

BENCHMARK(BM_PeakAfterLoadingSpheres)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
