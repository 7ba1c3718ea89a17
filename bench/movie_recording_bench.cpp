// Recording a movie of the walk-through sample's path "玄関から庭へ" as the
// program's AVIファイル出力 does it, the whole command from the confirmed
// settings to the finished file: every frame the path's pose at its time,
// the path actions and sensors, the perspective view drawn off-screen with
// textures at the movie's size, and the frame encoded and appended, under
// the progress window from the event loop. Ten seconds of the path (20 s to
// 30 s, out of the front door with the gate and the garage door moving) at
// 15 frames a second: 151 frames, at 640 x 480 and 1280 x 720. "fps" is
// frames made per second of wall time; the goal is the movie's own rate, 15.

#include "recording_presenter.h"
#include "recording_program_requests.h"
#include "sample_document.h"
#include "core/scripted_dialogs.h"

#include "core/start/working_state.h"
#include "output/movie_recording.h"
#include "output/movie_settings_dialog.h"
#include "output/pane_capture.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

class ShownPanes : public sora::PaneCaptureSource {
public:
    bool IsPaneDrawable(int) const override { return true; }
    QImage CapturePictureImage(int) const override { return {}; }
};

void BM_RecordSamplePath(benchmark::State &state)
{
    QString error;
    if (!openSampleDocument(QStringLiteral("sample/walk_house.qrm"), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QString name;
    const int path = Qvi_GetViewNameTop(2, name);
    QTemporaryDir folder;
    sora::WorkingState working;
    working.g_PersonalFolder = folder.path();
    sora::test::RecordingProgramRequests program;
    RecordingPresenter messages;
    ShownPanes panes;
    qint16 busy = 0;
    ScriptedDialogs dialogs;
    sora::MovieSettingsDialog dialog(dialogs, messages, working);
    sora::MovieRecording recording({working, program, messages, panes, busy, QStringLiteral("ソラベルタ2004"), nullptr},
                                   dialog, {});
    int frames = 0;
    recording.setFrameObserver([&frames](int, double, const QImage &) { ++frames; });
    double seconds = 0;
    for (auto _ : state) {
        sora::MovieSaveDialogChoice choice;
        choice.path = folder.filePath(QStringLiteral("walk.avi"));
        QFile::remove(choice.path);
        choice.pathHandle = path;
        choice.startTenths = 200;
        choice.endTenths = 300;
        choice.frameRate = 15;
        choice.width = int(state.range(0));
        choice.height = int(state.range(1));
        dialogs.movieAnswers.push_back(choice);
        const auto start = std::chrono::steady_clock::now();
        recording.AVIOutputMenu_Click();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (frames != 151 * int(state.iterations()))
        state.SkipWithError("the movie did not get its 151 frames");
    state.counters["fps"] = frames / seconds;
}

BENCHMARK(BM_RecordSamplePath)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
