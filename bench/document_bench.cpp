// The document commands as the menus run them, on a generated scene of
// 1,000,000 drawn triangles in 2,000 parts (and one of 100,000 in 200):
// Save of a named document (the preview drawn off-screen, the file written
// beside its target and renamed into place) and Open (the file read into a
// fresh scene, the working state reset around it, every view refreshed,
// until the four panes are drawn as the window's panes draw them: four
// equal panes of 640 x 400, a drawing area of 1280 x 800). Then the first
// pick after the open, in the middle of the perspective pane once its
// panes are drawn, as the user's first click comes.
// Run under a display (xvfb-run) so that the preview is really drawn.

#include "scene_generator.h"

#include "core/documents/document_commands.h"
#include "core/start/main_initialisation.h"
#include "core/start/main_window_hooks.h"
#include "core/documents/material_services.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/start/subsystem_hooks.h"
#include "engine.h"
#include "qvi.h"
#include "render/frame_memory.h"
#include "store/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

/// The window's panes: four equal panes of a 1280 x 800 drawing area.
QSize paneSize(int) { return QSize(640, 400); }

/// The window's pane as the engine sees it; the benchmark draws the panes
/// when it says (openAndDraw).
class Pane : public qv::DrawTarget {
public:
    void redraw() override {}
    int index = 0;
};

class Window : public sora::MainWindowHooks {
public:
    QSize paneSize(int pane) const override { return ::paneSize(pane); }
};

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

class Dialogs : public sora::FileDialogs {
public:
    std::optional<QString> openFile(const sora::FileDialogRequest &) override { return path; }
    std::optional<QString> saveFile(const sora::FileDialogRequest &) override { return path; }
    std::optional<sora::SaveModelDialogChoice> saveModel(const sora::SaveModelDialogRequest &) override
    {
        return sora::SaveModelDialogChoice{path, {}};
    }
    std::optional<sora::DxfOpenDialogChoice> openDxf(const QString &, const QString &,
                                                      const sora::DxfImportOptions &) override
    {
        return std::nullopt;
    }
    std::optional<sora::ImageSaveDialogChoice> saveImage(const sora::ImageSaveDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<sora::RenderFileDialogChoice> saveRenderFile(const sora::RenderFileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<sora::MovieSaveDialogChoice> saveMovie(const sora::MovieSaveDialogRequest &) override
    {
        return std::nullopt;
    }
    QString path;
};

class Materials : public sora::MaterialServices {
public:
    void Lit_ResetDefaultLights() override {}
    sora::TextureQueryAnswer ShowTexQueryForm(int, const QString &) override { return {}; }
};

/// A program of its own: settings, state and temp folders in a temporary folder.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<sora::ProgramContext> context;
    Window window;
    sora::SubsystemHooks subsystems;
    Messages messages;
    Dialogs dialogs;
    Materials materials;
    std::array<Pane, 4> panes;
    std::unique_ptr<sora::MainInitialisation> initialisation;
    std::unique_ptr<sora::DocumentCommands> commands;
    QString path;

    Program()
    {
        for (const char *sub : {"machine", "user", "state", "data", "tmp"})
            QDir().mkpath(dir.filePath(QString::fromLatin1(sub)));
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("state"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
        qv::SettingsStore::setFolders(dir.filePath(QStringLiteral("machine")), dir.filePath(QStringLiteral("user")));
        context = std::make_unique<sora::ProgramContext>();
        context->g_RegistClass.setProductCode(sora::QvRegistClass::SoraberutaProductCode);
        initialisation = std::make_unique<sora::MainInitialisation>(
            sora::MainInitialisation::Collaborators{context->g_RegistClass, context->environment, context->state,
                                                    context->tempFolder, nullptr, window, subsystems},
            sora::PaneTargets{&panes[0], &panes[1], &panes[2], &panes[3]});
        initialisation->Mai_Initialize(0);
        commands = std::make_unique<sora::DocumentCommands>(sora::DocumentCommands::Setup{
            *context, window, subsystems, messages, *initialisation, nullptr, &dialogs, &materials, nullptr});
        for (int i = 0; i < 4; ++i)
            panes[std::size_t(i)].index = i;
        path = dir.filePath(QStringLiteral("bench.v3i"));
        dialogs.path = path;
    }
};

Program &program()
{
    static Program p;
    return p;
}

/// The generated scene as the open document, saved once under its name.
void openGenerated(int triangles, int parts)
{
    static std::pair<int, int> current{0, 0};
    if (current == std::pair{triangles, parts})
        return;
    Program &p = program();
    p.commands->newDocument().Mai_NewFile();
    qv::engine().replaceScene(generateScene(triangles, parts, 7));
    Qvi_ViewWholePerspective(1, 0, 1.0f);
    p.context->state.g_DocumentModified = 1;
    p.commands->save().Mai_WriteQrFile(1);
    current = {triangles, parts};
}

void report(benchmark::State &state)
{
    state.counters["parts"] = Qvi_GetPartsNum();
    state.counters["fileMB"] = double(QFileInfo(program().path).size()) / 1e6;
}

void BM_SaveFromMenu(benchmark::State &state)
{
    openGenerated(int(state.range(0)), int(state.range(1)));
    Program &p = program();
    for (auto _ : state) {
        p.context->state.g_DocumentModified = 1;
        p.commands->save().WriteMenu_Click(0);
        if (p.context->state.g_DocumentModified != 0) {
            state.SkipWithError(p.messages.lastText.toUtf8().constData());
            break;
        }
    }
    report(state);
}

/// The open command, then the four panes drawn as the window's paint draws
/// them, side by side (Qvi_PaintPaneImages: software rendering, so one
/// sample a pixel); false (and the benchmark skipped) when the file was not
/// opened or a pane could not draw.
bool openAndDraw(benchmark::State &state)
{
    Program &p = program();
    p.commands->open().OpenMenu_Click();
    if (p.context->state.g_CurrentFilePath != p.path) {
        state.SkipWithError(p.messages.lastText.toUtf8().constData());
        return false;
    }
    QList<int> panes;
    QList<QSize> sizes;
    for (const Pane &pane : p.panes) {
        panes.push_back(pane.index);
        sizes.push_back(paneSize(pane.index));
    }
    QList<QImage> images;
    Qvi_PaintPaneImages(panes, sizes, 0, images);
    for (const QImage &image : images)
        if (image.isNull()) {
            state.SkipWithError("a pane could not draw (no OpenGL 3.3?)");
            return false;
        }
    return true;
}

void BM_OpenFromMenu(benchmark::State &state)
{
    openGenerated(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        if (!openAndDraw(state))
            break;
    report(state);
}

/// The first click after the open: the pick of the pane's middle pixel.
void BM_FirstPickAfterOpen(benchmark::State &state)
{
    openGenerated(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        const bool opened = openAndDraw(state);
        Vector3 eye, dir, point;
        float angle, tilt, distance;
        QString name;
        Qvi_GetView(0, 0, eye, dir, angle, tilt, distance, name);
        float x = 320, y = 200;
        Qvi_GetVirtualCoordinates(3, x, y, point);
        Vector3 ray = point - eye;
        state.ResumeTiming();
        if (!opened)
            break;
        int part, model, shape, prim, r1, r2;
        float d;
        benchmark::DoNotOptimize(Qvi_Select(0, eye, ray, 0, part, model, shape, prim, r1, r2, d));
    }
}

void BM_PreviewImage(benchmark::State &state)
{
    openGenerated(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(program().commands->save().Mai_MakePreviewImage(0));
    report(state);
}

} // namespace

BENCHMARK(BM_SaveFromMenu)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenFromMenu)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPickAfterOpen)->Args({1000000, 2000})->Args({100000, 200})->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);
BENCHMARK(BM_PreviewImage)->Args({1000000, 2000})->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The heap limits the program sets at its start (app/main.cpp).
    qv::keepFrameMemoryInHeap();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program().commands.reset();
    Qvi_TerminateDraw();
    return 0;
}
