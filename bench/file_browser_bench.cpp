// The thumbnail browser on a folder of 500 part files: the search alone, the
// search with the first page drawn (thumbnails decoded, and again from the
// memory cache), and one page step.

#include "engine.h"
#include "io/scene_file.h"
#include "store/settings_store.h"

#include "core/basics/message_presenter.h"
#include "core/services/asset_locator.h"
#include "core/settings/qv_regist_class.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "library/file_browser_host.h"
#include "library/file_browser_model.h"
#include "library/file_select_form.h"
#include "recording_program_requests.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 500;

// Written on the first call and shared by the benchmarks after it, so each calls this before its
// timed loop to keep the 500 saves out of the figures. The static folder lasts until the process
// ends. The call that writes the files also resets the engine, and all of them hold that same
// scene.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        QImage preview(96, 64, QImage::Format_RGB32);
        qv::engine().reset();
        for (int i = 0; i < kFiles; ++i) {
            // Red wraps at 256, so file 300 gets red 44 and files 0 and 256 look alike.
            preview.fill(QColor(i % 256, 90, 200));
            qv::saveSceneFile(dir.filePath(QStringLiteral("part%1.v3i").arg(i, 3, 10, QLatin1Char('0'))), preview,
                              qv::engine().scene(), 0, QStringLiteral("comment"), 0, nullptr);
        }
    }
    return dir;
}

// Member order matters: the host is built from the members declared above it, and `form` refers to
// the form the host hands out, so both must stay below what they use.
struct Browser {
    sora::WorkingState state;
    sora::EnvironmentValues environment;
    sora::QvRegistClass regist;
    sora::DialogMessagePresenter messages;
    sora::AssetLocator assets;
    sora::test::RecordingProgramRequests program;
    sora::FileBrowserHost host{nullptr, state, environment, regist, messages, assets, sora::FileBrowserServices{program}};
    sora::FileSelectForm &form;
    // The comma operator sets the caption before the form is asked for, inside the initializer
    // because a reference must be bound there.
    Browser() : form((host.setCaption(QStringLiteral("開く")), *host.form()))
    {
        form.filetype = sora::ModelFamily;
        form.BrowserMode = sora::ModelMode;
        form.SetCombo(sora::ModelFamily);
        form.chooseGrid(1); // the medium grid: 24 thumbnails a page
    }
};

void BM_SearchFile(benchmark::State &state)
{
    // QTemporaryDir gives its path without a closing slash, so one is added.
    const QString path = folder().path() + u'/';
    for (auto _ : state) {
        const auto files = sora::SearchFolder(path, sora::ModelFamily, 0);
        benchmark::DoNotOptimize(files.data());
    }
}
BENCHMARK(BM_SearchFile)->Unit(benchmark::kMillisecond);

void BM_FirstScreenCold(benchmark::State &state)
{
    Browser b;
    const QString path = folder().path() + u'/';
    for (auto _ : state) {
        // Emptied in every iteration, within the timing, or only the first search would decode its
        // thumbnails.
        b.host.thumbnails().clear();
        b.form.SetBrowseFolder(path); // search, then the first page drawn
    }
    state.counters["decoded"] = b.host.thumbnails().decodeCount() / double(state.iterations());
}
BENCHMARK(BM_FirstScreenCold)->Unit(benchmark::kMillisecond);

void BM_FirstScreenCached(benchmark::State &state)
{
    Browser b;
    const QString path = folder().path() + u'/';
    // This untimed search fills the cache with the first page's thumbnails for the timed ones to
    // find.
    b.form.SetBrowseFolder(path);
    for (auto _ : state)
        b.form.SetBrowseFolder(path);
}
BENCHMARK(BM_FirstScreenCached)->Unit(benchmark::kMillisecond);

void BM_PageStepCold(benchmark::State &state)
{
    Browser b;
    b.form.SetBrowseFolder(folder().path() + u'/');
    int page = 0;
    for (auto _ : state) {
        b.host.thumbnails().clear();
        // Goes 1, 2, 1, 2, so each step asks for a different page from the one showing.
        page = page == 1 ? 2 : 1;
        b.form.VScroll1_Change(page);
    }
}
BENCHMARK(BM_PageStepCold)->Unit(benchmark::kMillisecond);

void BM_PageStepCached(benchmark::State &state)
{
    Browser b;
    b.form.SetBrowseFolder(folder().path() + u'/');
    // The search drew page 0 and this draws page 1, so both pages the loop swings between are
    // decoded before timing starts.
    b.form.VScroll1_Change(1);
    int page = 0;
    for (auto _ : state) {
        page = 1 - page;
        b.form.VScroll1_Change(page);
    }
}
BENCHMARK(BM_PageStepCached)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform when constructed; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir settings;
    qv::SettingsStore::setFolders(settings.filePath(QStringLiteral("machine")), settings.filePath(QStringLiteral("user")));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
