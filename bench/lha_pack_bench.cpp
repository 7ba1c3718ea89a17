// Packing a document of about 5 MB as the mail attachment's LHA archive
// (-lh5-), as the mail command does: the document is a generated scene
// written in the program's own file format. Prints MB/s of document packed
// and the archive's size against the document's.
#include "io/scene_file.h"
#include "output/lha/lh5_encoder.h"
#include "output/lha/lha_writer.h"
#include "scene_generator.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

/// A generated scene's document data, repeated scenes until about 5 MB.
const QByteArray &FiveMegabyteDocument()
{
    static const QByteArray document = [] {
        QByteArray bytes;
        for (unsigned seed = 1; bytes.size() < 5 * 1024 * 1024; ++seed) {
            const auto scene = generateScene(120000, 400, seed);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QString error;
            if (!qv::writeSceneData(buffer, *scene, 0, QString(), 0, &error))
                break;
            bytes += buffer.data();
        }
        bytes.truncate(5 * 1024 * 1024);
        return bytes;
    }();
    return document;
}

void BM_PackDocumentLh5(benchmark::State &state)
{
    const QByteArray &document = FiveMegabyteDocument();
    qint64 packed = 0;
    for (auto _ : state) {
        const QByteArray stream = sora::lha::EncodeLh5(document);
        packed = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(state.iterations() * document.size());
    state.counters["ratio"] = document.isEmpty() ? 0.0 : double(packed) / double(document.size());
}
BENCHMARK(BM_PackDocumentLh5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteMailArchive(benchmark::State &state)
{
    const QByteArray &document = FiveMegabyteDocument();
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("家の計画.lzh"));
    for (auto _ : state) {
        if (!sora::lha::WriteLhaArchive(archive, {{QStringLiteral("家の計画.v3i"), document, {}}})) {
            state.SkipWithError("the archive was not written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_WriteMailArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
