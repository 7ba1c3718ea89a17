// The parts palette on a tab of 500 part files (every fifth one larger than
// the direct-read limit, so shown through the engine's cached preview):
// listing the tab, and the pictures of the first screen of thumbnails, cold
// (nothing cached, previews written) and cached (pictures held in memory);
// and the whole switch to that tab as a tab click runs it (listing, the row,
// its pictures), cold and cached.

#include "engine.h"
#include "io/scene_file.h"

#include "library/library_folder_lists.h"
#include "library/palette_class.h"
#include "palette/palette_file_list.h"
#include "palette/palette_thumbnail_cache.h"
#include "palette/palette_view.h"
#include "palette/thumbnail_row.h"

#include <QGuiApplication>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 500;
constexpr int kAreaWidth = 1400; // a full-width palette: 21 thumbnails

// Builds the part files on the first call and hands back the same folder path afterwards, so the
// benchmarks share one set of 500 files. The directory is a static, which keeps the files in place
// until the process ends.
const QString &tabFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        qv::engine().reset();
        for (int i = 0; i < kFiles; ++i) {
            // Indices 0, 5, 10 up to 495 get the large preview: 100 files of 256 pixels a side
            // against 400 of 96.
            const int side = i % 5 == 0 ? 256 : 96;
            QImage preview(side, side, QImage::Format_RGB32);
            // The remainder keeps red within 0 to 255; file 300 gets 44.
            preview.fill(QColor(i % 256, 90, 200));
            // The index is padded to three digits and its parity picks the extension: 7 gives
            // part007.qrm, 10 gives part010.v3i. As 5 is odd, both extensions occur among the
            // large previews as well as the small.
            const QString name = QStringLiteral("part%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 2 ? "qrm" : "v3i");
            qv::saveSceneFile(dir.filePath(name), preview, qv::engine().scene(), 0, QStringLiteral("comment"), 0,
                              nullptr);
        }
    }
    static const QString path = dir.path();
    return path;
}

// A palette model filled straight through the file lister, without tabs or a view. The position
// setters run before loadFileList, and the Cur... getters used later read back what was listed.
struct ListedTab {
    sora::PaletteClass model;
    sora::LibraryFolderLists lists;
    ListedTab()
    {
        model.setPalPos(2);
        model.setTabNum(1);
        model.setTabPos(0);
        model.setPopupItemNum(1);
        model.setCurPopupItemPos(0);
        // A copy, so the shared static path stays as it is whatever the lister does with its
        // argument.
        QString folder = tabFolder();
        sora::PaletteViewPosition view;
        sora::PaletteFileLister(model, lists).loadFileList(folder, sora::PaletteFileType::Parts, 64, view);
    }
};

// Asks the cache for each picture in the row's span, starting from scroll position 0. Whether this
// measures cold or cached work depends wholly on the cache passed in.
void showFirstScreen(ListedTab &tab, sora::PaletteThumbnailCache &cache)
{
    const sora::ThumbnailRowSpan span = sora::ThumbnailRow(kAreaWidth, 64, 0, tab.model.CurFileNum().value_or(0));
    for (int i = span.first; i < span.first + span.count; ++i)
        benchmark::DoNotOptimize(cache.picture(tab.model.CurFullPathFileName(i).value_or(QString()),
                                               tab.model.CurFileFormat(i).value_or(0)));
}

void BM_ListTab(benchmark::State &state)
{
    // Writes the files before the clock starts; otherwise the first iteration would pay for
    // creating them.
    tabFolder();
    for (auto _ : state) {
        ListedTab tab;
        benchmark::DoNotOptimize(tab.model.CurFileNum());
    }
}
BENCHMARK(BM_ListTab)->Unit(benchmark::kMillisecond);

void BM_FirstScreenCold(benchmark::State &state)
{
    ListedTab tab;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh folder and a fresh cache each iteration leave nothing from the previous one, on
        // disk or in memory. The folder is declared first so that it outlives the cache using it.
        QTemporaryDir temp;
        sora::PaletteThumbnailCache cache(sora::PaletteThumbnailCache::defaultCacheFolder(temp.path()));
        state.ResumeTiming();
        showFirstScreen(tab, cache);
    }
}
BENCHMARK(BM_FirstScreenCold)->Unit(benchmark::kMillisecond);

void BM_FirstScreenCached(benchmark::State &state)
{
    ListedTab tab;
    QTemporaryDir temp;
    sora::PaletteThumbnailCache cache(sora::PaletteThumbnailCache::defaultCacheFolder(temp.path()));
    // Fills the cache outside the timed loop, which then keeps asking the same object for the same
    // pictures.
    showFirstScreen(tab, cache);
    for (auto _ : state)
        showFirstScreen(tab, cache);
}
BENCHMARK(BM_FirstScreenCached)->Unit(benchmark::kMillisecond);

/// A parts palette whose library has the tab of 500 files (tab 1) and a
/// small one (tab 2) to switch away to.
struct PartsPalette {
    QTemporaryDir settings;
    QTemporaryDir library;
    sora::PaletteClass model;
    sora::LibraryFolderLists lists;
    PartsPalette()
    {
        QDir(library.path()).mkpath(QStringLiteral("02_small"));
        // A link to the shared folder, so the 500 files are not written a second time.
        QFile::link(tabFolder(), library.filePath(QStringLiteral("01_many")));
        sora::PaletteTabBuilder builder(model, lists);
        sora::PaletteLibrarySources sources;
        sources.userFolder = library.filePath(QStringLiteral("user/"));
        sources.libraryRoots = {library.path()};
        strips = builder.loadTabs(sora::PartsSlot, sources);
    }
    sora::PaletteTabStrip strips;
};

// Goes to the small tab first so that selecting tab 1 is a real change on every call; both
// selections are part of the measured time. The row is asked for only after the switch, since its
// span belongs to the tab then shown.
void switchToBigTab(sora::PaletteView &view, sora::PaletteThumbnailCache &cache)
{
    view.selectTab(2);
    view.selectTab(1);
    const sora::ThumbnailRowSpan span = view.row(kAreaWidth);
    for (int i = span.first; i < span.first + span.count; ++i)
        benchmark::DoNotOptimize(view.picture(i));
    benchmark::DoNotOptimize(cache.readCount());
}

void BM_SwitchToTabCold(benchmark::State &state)
{
    // The palette is built once and shared by all iterations; only the cache and the view are made
    // anew.
    PartsPalette palette;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir temp;
        sora::PaletteThumbnailCache cache(sora::PaletteThumbnailCache::defaultCacheFolder(temp.path()));
        sora::PaletteView view(palette.model, palette.lists, cache);
        view.selectKind(1);
        // Starts the view on the small tab before timing, so choosing the kind stays out of the
        // figure.
        view.selectTab(2);
        state.ResumeTiming();
        switchToBigTab(view, cache);
        state.counters["files"] = view.fileCount();
    }
}
BENCHMARK(BM_SwitchToTabCold)->Unit(benchmark::kMillisecond);

void BM_SwitchToTabCached(benchmark::State &state)
{
    PartsPalette palette;
    QTemporaryDir temp;
    sora::PaletteThumbnailCache cache(sora::PaletteThumbnailCache::defaultCacheFolder(temp.path()));
    sora::PaletteView view(palette.model, palette.lists, cache);
    view.selectKind(1);
    switchToBigTab(view, cache);
    for (auto _ : state)
        switchToBigTab(view, cache);
    state.counters["files"] = view.fileCount();
}
BENCHMARK(BM_SwitchToTabCached)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application is constructed, because Qt picks its platform plugin there.
    // A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
