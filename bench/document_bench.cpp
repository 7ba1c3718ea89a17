// The document commands of the running program, started as app/main.cpp
// starts it (tests/frame/session/session_start.h) with its settings, state
// and temp folders in a temporary folder, its window showing four equal panes
// of 640 x 400 (a drawing area of 1285 x 805 with the bars), on a generated
// document of 1,000,000 drawn triangles in 2,000 parts (and one of 100,000 in
// 200):
//
// - BM_OpenFromMenu: the menu's 開く, the file browser answered with the
//   document as soon as it shows, until each of the four panes has painted
//   the new scene (its picture's draw stamp is the engine's stamp of the pane
//   now). Everything the user waits for is in it: the file read, the scene
//   replaced, the parts tree, palette and floor tabs refreshed, the panes
//   drawn. `first_open_ms` is the first open in the process, before any
//   scene of that size was drawn and in memory not touched before;
//   `process_cpu_ms` the processor time of all the program's threads for an
//   open, which the machine's load moves far less than the wall-clock time.
// - BM_SaveFromMenu: 上書き保存 of the named document (the preview drawn
//   off-screen, the file written beside its target and renamed into place).
// - BM_FirstPickAfterOpen: the first pick after an open, in the middle of the
//   perspective pane once its panes are drawn, as the user's first click comes.
// - BM_PreviewImage: the document's preview alone.
//
// Run under a display (tools/with-display.sh or xvfb-run).

#include "scene_generator.h"

#include "frame/session/session_start.h"
#include "program_folders.h"

#include "core/basics/message_presenter.h"
#include "core/documents/document_commands.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_key.h"
#include "core/start/program_context.h"
#include "engine.h"
#include "frame/layout/pane_splitter.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "io/scene_file.h"
#include "library/file_select_form.h"
#include "panes/pane_surface.h"
#include "qvi.h"
#include "render/frame_memory.h"
#include "render/gl_driver_loading.h"
#include "store/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

/// The panes, and the drawing area that gives four of them with the bars
/// between them (each bar 2 * BarHalfWidth + 1 pixels thick).
constexpr QSize kPane(640, 400);
constexpr int kBarHalf = sora::PaneSplitter::BarHalfWidth;
constexpr QSize kDrawArea(2 * kPane.width() + 2 * kBarHalf + 1, 2 * kPane.height() + 2 * kBarHalf + 1);

class Messages : public sora::MessagePresenter {
public:
    /// Yes to replacing the file the benchmark saves over and over.
    Answer show(const QString &, const QString &text, Icon, Buttons buttons) override
    {
        lastText = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    QString lastText;
};

/// The running program in folders of its own.
struct Program {
    QTemporaryDir dir;
    std::optional<ProgramFolders> folders;
    std::unique_ptr<sora::ProgramContext> context;
    Messages messages;
    std::unique_ptr<sora::MainWindowSession> session;
    /// Each pane's picture stamp at its last paint.
    std::array<std::optional<quint64>, 4> shown{};
    /// The generated documents written so far, by triangles and parts.
    std::map<std::pair<int, int>, QString> documents;
    /// The first open in the process, in milliseconds.
    std::optional<double> firstOpenMs;
    QString error;

    Program()
    {
        for (const char *sub : {"machine", "user"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(sub)));
        folders.emplace(dir.path());
        qv::SettingsStore::setFolders(dir.filePath(QStringLiteral("machine")), dir.filePath(QStringLiteral("user")));
        Qvi_RegSetProductCode(sora::QvRegistClass::SoraberutaProductCode);
        // Four panes, as the user has them; no progress window of the sibling program and no sounds.
        sora::RegistryKey(QStringLiteral("Environment")).writeInt(QStringLiteral("SplitMode"), 4);
        sora::RegistryKey(QStringLiteral("ExchangeInfo")).writeInt(QStringLiteral("BridgeFlag"), 1);
        context = std::make_unique<sora::ProgramContext>();
        sora::setProgram(context.get());
        if (!startProgramSession(*context, messages, session)) {
            error = QStringLiteral("the program did not start: ") + messages.lastText;
            return;
        }
        qv::startGlDriverLoading();
        sora::MainWindow &window = session->window();
        for (int i = 0; i < 4; ++i) {
            sora::PaneSurface *pane = window.drawAreaPicture(i);
            QObject::connect(pane, &sora::PaneSurface::painted, pane,
                             [this, pane](int index) { shown[std::size_t(index)] = pane->pictureStamp(); });
        }
        window.show();
        window.resize(window.size() + kDrawArea - window.drawArea()->size());
        if (!waitUntil([&window] { return window.drawArea()->size() == kDrawArea; }))
            error = QStringLiteral("the window did not take its size");
        window.paneSplitter().setCross(QPoint(kPane.width() + kBarHalf, kPane.height() + kBarHalf));
        for (int i = 0; i < 4; ++i)
            if (window.drawAreaPicture(i)->size() != kPane)
                error = QStringLiteral("the panes are not four of 640 x 400: %1 x %2 in %3 x %4")
                            .arg(window.drawAreaPicture(i)->width())
                            .arg(window.drawAreaPicture(i)->height())
                            .arg(window.drawArea()->width())
                            .arg(window.drawArea()->height());
        if (error.isEmpty() && !waitUntil([this] { return panesShowTheScene(); }))
            error = QStringLiteral("the panes did not draw (no OpenGL 3.3?)");
    }

    ~Program()
    {
        endProgramSession(session, *context);
        sora::setProgram(nullptr);
        context.reset();
        qv::SettingsStore::setFolders(QString(), QString());
    }

    /// True when each pane's last paint showed the scene as the engine has it now.
    bool panesShowTheScene() const
    {
        for (int i = 0; i < 4; ++i) {
            quint64 now = 0;
            if (!shown[std::size_t(i)] || Qvi_GetPaneDrawStamp(i, now) != 0 || *shown[std::size_t(i)] != now)
                return false;
        }
        return true;
    }

    /// Lets the events run (waiting for them, never sleeping) until `done`
    /// holds; false after two minutes.
    static bool waitUntil(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        QTimer wake; // wakes the wait now and then, so that the deadline is seen
        wake.start(1000);
        while (!done()) {
            if (clock.elapsed() > 120000)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    sora::DocumentCommands &commands() { return *session->services().documents(); }

    /// The generated document of `triangles` in `parts`, written once into a
    /// folder of its own (the file browser shows one file).
    QString document(int triangles, int parts)
    {
        QString &path = documents[{triangles, parts}];
        if (path.isEmpty()) {
            const QString folder = dir.filePath(QStringLiteral("documents-%1").arg(triangles)) + QLatin1Char('/');
            QDir().mkpath(folder);
            QImage preview(160, 120, QImage::Format_RGB888);
            preview.fill(Qt::white);
            QString failure;
            {
                const auto scene = generateScene(triangles, parts, 7);
                frameScene(*scene);
                if (!qv::saveSceneFile(folder + QStringLiteral("generated.v3i"), preview, *scene, 0,
                                       QStringLiteral("generated"), 0, &failure)) {
                    error = failure;
                    return {};
                }
            }
            // What making and writing the document took goes back to the
            // system, so that the first open meets memory it has not touched
            // yet, as a user's first open after the start does.
            qv::releaseFreeHeapMemory();
            path = folder + QStringLiteral("generated.v3i");
        }
        return path;
    }

    /// The menu's 開く with the file browser answered with `path` once it
    /// shows, until the four panes have painted the new scene; false (and
    /// `error` says why) when the document was not opened or not drawn.
    bool openFromMenu(const QString &path)
    {
        const QFileInfo file(path);
        context->state.g_LastModelFolder = file.absolutePath() + QLatin1Char('/');
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [&answer, &file] {
            auto *form = qobject_cast<sora::FileSelectForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            answer.stop();
            for (int cell = 0; cell < form->paging().grid.cells(); ++cell) {
                const int f = form->paging().fileOfCell(cell);
                if (f >= 0 && form->files()[std::size_t(f)].name == file.fileName()) {
                    form->Img_MouseDown(cell);
                    break;
                }
            }
            form->OKCommand->click();
        });
        answer.start(0);
        session->window().commands().run(QStringLiteral("OpenMenu"));
        answer.stop();
        if (context->state.g_CurrentFilePath != path) {
            error = QStringLiteral("not opened: ") + messages.lastText;
            return false;
        }
        if (!waitUntil([this] { return panesShowTheScene(); })) {
            error = QStringLiteral("the panes did not draw the document");
            return false;
        }
        for (int i = 0; i < 4; ++i)
            if (session->window().drawAreaPicture(i)->size() != kPane) {
                error = QStringLiteral("the open laid the panes out anew");
                return false;
            }
        return true;
    }

    /// Waits, outside the timing, for the work the open leaves to the
    /// geometry worker (the picking trees), as the user's next open comes
    /// long after it.
    static void settle()
    {
        qv::engine().geometryWorker().finish();
        QCoreApplication::processEvents();
    }
};

/// The one program of the process, ended before the application object.
std::unique_ptr<Program> g_program;

Program &program()
{
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

/// The program with the generated document of the benchmark's arguments
/// open; null (and the benchmark skipped) when either failed.
Program *withDocumentOpen(benchmark::State &state)
{
    Program &p = program();
    const QString path = p.error.isEmpty() ? p.document(int(state.range(0)), int(state.range(1))) : QString();
    if (!path.isEmpty() && p.context->state.g_CurrentFilePath != path) {
        QElapsedTimer clock;
        clock.start();
        if (p.openFromMenu(path) && !p.firstOpenMs)
            p.firstOpenMs = double(clock.nsecsElapsed()) / 1e6;
    }
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return nullptr;
    }
    return &p;
}

void report(benchmark::State &state)
{
    Program &p = program();
    state.counters["parts"] = Qvi_GetPartsNum();
    state.counters["fileMB"] = double(QFileInfo(p.context->state.g_CurrentFilePath).size()) / 1e6;
}

void BM_OpenFromMenu(benchmark::State &state)
{
    Program *p = withDocumentOpen(state);
    if (!p)
        return;
    const QString path = p->context->state.g_CurrentFilePath;
    double processCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Program::settle();
        state.ResumeTiming();
        const std::clock_t before = std::clock();
        if (!p->openFromMenu(path)) {
            state.SkipWithError(p->error.toUtf8().constData());
            break;
        }
        processCpu += double(std::clock() - before);
    }
    report(state);
    // The processor time of all the program's threads: the wall-clock time
    // on two processors is at least half of it, whatever the machine's load.
    state.counters["process_cpu_ms"] = benchmark::Counter(processCpu * 1000.0 / CLOCKS_PER_SEC,
                                                          benchmark::Counter::kAvgIterations);
    if (p->firstOpenMs)
        state.counters["first_open_ms"] = *p->firstOpenMs;
}

void BM_SaveFromMenu(benchmark::State &state)
{
    Program *p = withDocumentOpen(state);
    if (!p)
        return;
    for (auto _ : state) {
        p->context->state.g_DocumentModified = 1;
        p->session->window().commands().run(sora::commandId("WriteMenu", 0));
        if (p->context->state.g_DocumentModified != 0) {
            state.SkipWithError(p->messages.lastText.toUtf8().constData());
            break;
        }
    }
    report(state);
}

/// The first click after the open: the pick of the perspective pane's middle pixel.
void BM_FirstPickAfterOpen(benchmark::State &state)
{
    Program *p = withDocumentOpen(state);
    if (!p)
        return;
    const QString path = p->context->state.g_CurrentFilePath;
    for (auto _ : state) {
        state.PauseTiming();
        Program::settle();
        const bool opened = p->openFromMenu(path);
        Vector3 eye, dir, point;
        float angle, tilt, distance;
        QString name;
        Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
        float x = 320, y = 200;
        Qvi_GetVirtualCoordinates(3, x, y, point);
        Vector3 ray = point - eye;
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError(p->error.toUtf8().constData());
            break;
        }
        int part, model, shape, prim, r1, r2;
        float d;
        benchmark::DoNotOptimize(Qvi_Select(0, eye, ray, 0, part, model, shape, prim, r1, r2, d));
    }
    // What the pick and the worker made between them (the worker makes the
    // large groups only).
    Program::settle();
    const MadeGeometry made = madeGeometry(qv::engine().scene());
    state.counters["groups_made"] = made.groups;
    state.counters["triangles_made"] = made.triangles;
}

void BM_PreviewImage(benchmark::State &state)
{
    Program *p = withDocumentOpen(state);
    if (!p)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(p->commands().save().Mai_MakePreviewImage(0));
    report(state);
}

} // namespace

// The open first, so that its first iteration is the first open in the process.
BENCHMARK(BM_OpenFromMenu)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFromMenu)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPickAfterOpen)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);
BENCHMARK(BM_PreviewImage)->Args({1000000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The heap limits the program sets at its start (app/main.cpp).
    qv::keepFrameMemoryInHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("soraberuta"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_program.reset();
    return 0;
}
