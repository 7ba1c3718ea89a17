// The ray-tracing snapshot's text: a generated snapshot of 1,000,000
// triangles (500,000 vertices with normals and texture coordinates, in 200
// parts of world-millimetre coordinates) formatted to text and parsed back,
// and written to a file and read from it. The textMB counter is the size of
// the text.

#include "io/raytrace_snapshot.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

/// `triangles` triangles over half as many vertices, spread over `parts`
/// parts; coordinates like those of a house in millimetres.
std::unique_ptr<qv::RaytraceSnapshot> generatedSnapshot(int triangles, int parts)
{
    auto s = std::make_unique<qv::RaytraceSnapshot>();
    s->camera = {{-4000, -6000, 1500}, {5000, 4000, 1200}, {0, 0, 1}, 45, 1.5f};
    for (int m = 0; m < 8; ++m) {
        qv::SnapshotMaterial material;
        material.name = QStringLiteral("色%1").arg(m);
        material.colour.colour = {0.1f * float(m), 0.5f, 0.3f};
        s->materials.push_back(material);
    }
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24);
    };
    const int perPart = triangles / parts;
    for (int p = 0; p < parts; ++p) {
        qv::SnapshotMesh mesh;
        mesh.name = QStringLiteral("部品%1").arg(p);
        const int vertices = perPart / 2 + 2;
        for (int v = 0; v < vertices; ++v) {
            mesh.positions.push_back({next() * 20000 - 10000, next() * 15000, next() * 6000});
            const qv::Vec3 n{next() - 0.5f, next() - 0.5f, next()};
            mesh.normals.push_back(qv::normalized(n));
            mesh.uvs.push_back({next() * 4, next() * 4});
        }
        for (int t = 0; t < perPart; ++t) {
            const auto a = std::uint32_t(t / 2);
            mesh.triangles.push_back({{a, a + 1, a + 2}, std::uint32_t(t % 8)});
        }
        s->meshes.push_back(std::move(mesh));
    }
    return s;
}

const qv::RaytraceSnapshot &snapshot()
{
    static const std::unique_ptr<qv::RaytraceSnapshot> s = generatedSnapshot(1000000, 200);
    return *s;
}

void BM_FormatSnapshot(benchmark::State &state)
{
    const qv::RaytraceSnapshot &s = snapshot();
    QByteArray text;
    for (auto _ : state) {
        text = qv::formatRaytraceSnapshot(s);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["textMB"] = double(text.size()) / 1e6;
}

void BM_ParseSnapshot(benchmark::State &state)
{
    const QByteArray text = qv::formatRaytraceSnapshot(snapshot());
    QString error;
    for (auto _ : state) {
        const std::optional<qv::RaytraceSnapshot> read = qv::parseRaytraceSnapshot(text, &error);
        if (!read)
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(read);
    }
    state.counters["textMB"] = double(text.size()) / 1e6;
}

/// The file written through the save file, a megabyte of text at a time.
void BM_WriteSnapshotFile(benchmark::State &state)
{
    const qv::RaytraceSnapshot &s = snapshot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qrb"));
    QString error;
    for (auto _ : state) {
        if (!qv::writeRaytraceSnapshot(s, path, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}

void BM_ReadSnapshotFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qrb"));
    QString error;
    if (!qv::writeRaytraceSnapshot(snapshot(), path, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const std::optional<qv::RaytraceSnapshot> read = qv::readRaytraceSnapshot(path, &error);
        if (!read)
            state.SkipWithError(error.toUtf8().constData());
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

BENCHMARK(BM_FormatSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSnapshotFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSnapshotFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
