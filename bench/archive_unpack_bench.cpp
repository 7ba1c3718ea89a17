// Long work beside the interface, the pieces that take the time: a
// downloaded archive of 10,000 small textures with Shift_JIS names read and
// unpacked into a folder, and a parts-list template of 60,000 rows filled
// with a tally of 2,000 entries. Prints members and rows per second.
#include "lha_stored_archive.h"
#include "output/xlsx/xlsx_sheet_fill.h"
#include "output/zip_package.h"
#include "palette/download_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_UnpackTenThousandMembers(benchmark::State &state)
{
    std::vector<soratest::StoredMember> members;
    for (int i = 0; i < 10000; ++i) {
        // "テクスチャ" then the number, as an archiver on Windows writes it.
        members.push_back({"\x83\x65\x83\x4E\x83\x58\x83\x60\x83\x83" + std::to_string(i) + ".bmp",
                           std::string(246, char('a' + i % 26))});
    }
    const std::string bytes = soratest::StoredLhaArchive(members);
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("many.lzh"));
    QFile file(archive);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(dir.filePath(QStringLiteral("out"))).removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        state.ResumeTiming();
        const sora::UnpackedArchive out = sora::UnpackLhaArchive(archive, dir.filePath(QStringLiteral("out")));
        if (!out.unpacked)
            state.SkipWithError("not unpacked");
    }
    state.counters["members/s"] = benchmark::Counter(10000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UnpackTenThousandMembers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillLargeTemplate(benchmark::State &state)
{
    QByteArray rows;
    for (int r = 1; r <= 60000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" s=\"1\"/></row>";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("template.xlsx"));
    QFile file(source);
    file.open(QIODevice::WriteOnly);
    file.write(*soratest::ZipOf(
        soratest::WorkbookParts({{QStringLiteral("Sheet1"), soratest::WorksheetXml("<sheetData>" + rows + "</sheetData>")}})));
    file.close();
    std::vector<sora::SheetValue> values;
    for (int i = 0; i < 2000; ++i)
        for (int c = 2; c <= 6; ++c)
            values.push_back(sora::SheetValue::ofNumber({10 + i, c}, i));
    int n = 0;
    for (auto _ : state) {
        const QString copy = dir.filePath(QStringLiteral("copy%1.xlsx").arg(n++));
        if (sora::FillSheetCopy(source, copy, QStringLiteral("Sheet1"), values) != sora::SheetFillResult::Filled)
            state.SkipWithError("not filled");
        QFile::remove(copy);
    }
    state.counters["rows/s"] = benchmark::Counter(60000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillLargeTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
