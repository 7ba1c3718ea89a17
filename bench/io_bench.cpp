// Saving and loading documents: generated scenes of 100,000 to 3,000,000
// drawn triangles (500 triangles a part), written with a preview picture
// through the temporary-file-and-rename path; read back into a new scene
// (BM_ReadDocumentFile), and opened as the program opens a document, the
// open scene replaced and the views fitted (BM_LoadDocument, Qvi_LoadFile).
// The fileMB counter is the size of the document written.

#include "scene_generator.h"

#include "engine.h"
#include "io/scene_file.h"
#include "qvi.h"
#include "program_heap_main.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

struct Fixture {
    std::unique_ptr<qv::Scene> scene;
    QTemporaryDir dir;
    QString path;
    QImage preview;
    double triangles = 0;
};

/// Triangles drawn: each part counts its group's triangles.
double drawnTriangles(const qv::Scene &scene)
{
    double n = 0;
    for (int p = scene.firstPart(); p >= 0; p = scene.nextPart(p))
        if (const qv::Model *m = scene.model(scene.part(p)->model))
            for (const qv::Shape &s : m->shapes)
                n += double(s.unitMesh().triangleCount());
    return n;
}

Fixture &fixture(int triangles, int parts)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Fixture>> cache;
    auto &f = cache[{triangles, parts}];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->scene = generateScene(triangles, parts, 7);
        f->path = f->dir.filePath(QStringLiteral("bench.qrm"));
        f->preview = QImage(320, 240, QImage::Format_RGB32);
        f->preview.fill(Qt::gray);
        f->triangles = drawnTriangles(*f->scene);
    }
    return *f;
}

void report(benchmark::State &state, const Fixture &f)
{
    state.counters["triangles"] = f.triangles;
    state.counters["parts"] = f.scene->partCount();
    state.counters["fileMB"] = double(QFileInfo(f.path).size()) / 1e6;
}

void BM_SaveDocument(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)), int(state.range(1)));
    QString error;
    for (auto _ : state) {
        if (!qv::saveSceneFile(f.path, f.preview, *f.scene, 0, QStringLiteral("bench"), 0, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    report(state, f);
}

/// The fixture of the benchmark's arguments, written to its file; null (and
/// the benchmark skipped) when it cannot be written.
Fixture *savedFixture(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)), int(state.range(1)));
    QString error;
    if (!qv::saveSceneFile(f.path, f.preview, *f.scene, 0, QStringLiteral("bench"), 0, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return nullptr;
    }
    return &f;
}

/// The file read into a new scene, nothing more.
void BM_ReadDocumentFile(benchmark::State &state)
{
    Fixture *saved = savedFixture(state);
    if (!saved)
        return;
    Fixture &f = *saved;
    QString error;
    for (auto _ : state) {
        const std::optional<qint64> preview = qv::bmpPreviewSize(f.path);
        auto loaded = preview ? qv::readSceneFile(f.path, *preview, &error) : std::nullopt;
        if (!loaded) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(loaded->scene.get());
    }
    report(state, f);
}

/// The program's open of a document (Qvi_LoadFile): the file read, the
/// open scene replaced by it and the views fitted to it.
void BM_LoadDocument(benchmark::State &state)
{
    Fixture *saved = savedFixture(state);
    if (!saved)
        return;
    Fixture &f = *saved;
    QString error;
    qv::engine().reset();
    Qvi_SetClippingVolume(400, 300, 400, 300, 400, 300, 800, 600);
    const std::optional<qint64> preview = qv::bmpPreviewSize(f.path);
    for (auto _ : state) {
        QString comment;
        int flags = 0;
        if (!preview || Qvi_LoadFile(-1, f.path, comment, int(*preview), flags) != 0) {
            state.SkipWithError("the document could not be opened");
            break;
        }
    }
    report(state, f);
    qv::engine().reset();
}

} // namespace

/// The scene sizes: triangles and parts, the parts growing with the triangles.
void sizes(benchmark::internal::Benchmark *b)
{
    for (int triangles : {100000, 300000, 1000000, 3000000})
        b->Args({triangles, triangles / 500});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaveDocument)->Apply(sizes);
BENCHMARK(BM_ReadDocumentFile)->Apply(sizes);
BENCHMARK(BM_LoadDocument)->Apply(sizes);

int main(int argc, char **argv) { return RunBenchmarksWithProgramHeap(argc, argv); }
