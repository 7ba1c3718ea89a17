// The schedule editor's walk-path page redrawn: a path of 5,000 keys (a
// quarter of a second apart) with 500 path actions of 10 parts whose
// actions last 2 s, scrolled to its middle. One redraw reads what the two
// tracks, the ruler and the labels show from the page's editor and paints
// both tracks (800 x 16 and 800 x 160 pixels) off-screen. The goal is
// under 16 ms a redraw.

#include "recording_presenter.h"
#include "recording_program_requests.h"

#include "actions/part_action_editor.h"
#include "actions/path_page.h"
#include "actions/path_track.h"
#include "actions/schedule_form_controls.h"
#include "core/start/environment_values.h"
#include "core/start/working_state.h"
#include "engine.h"
#include "qvi.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace sora;

// Builds one scene through the engine's interface, opens the path page on it and times repeated
// redraws. makePart and makePath leave what they make in the engine and hand back only indices, so
// the engine is reset once before both, and the parts come before the path that refers to them.
// The widgets, their sizes and the images are set up before the loop, outside the timing.
constexpr int kKeys = 5000;
// Starting 2.5 s apart, from 0 to 1,247.5 s, the actions cover nearly the whole length of the keys
// (5,000 x 0.25 s = 1,250 s).
constexpr int kPathActions = 500;
constexpr int kParts = 10;

int makePart(int i)
{
    const int part = Qvi_CreateChildParts(0);
    Vector3 at{1000.0f * float(i), 0, 0}, rot{}, one{1, 1, 1};
    Qvi_SetPartsOffset(part, at, rot, one);
    const int model = Qvi_CreateModel();
    Qvi_AddModel(part, model);
    Qvi_CreateNewAction(model);
    Qvi_SetActionNum(model, 2);
    Vector3 zero{}, turned{0, 0, 90};
    Qvi_SetActionOffset(model, 0, 0, zero, zero, one);
    Qvi_SetActionOffset(model, 1, 2, zero, turned, one);
    Qvi_SetActionType(model, 1, 1);
    return part;
}

int makePath(const std::vector<int> &parts)
{
    const int lead = Qvi_CreateLead();
    for (int k = 0; k < kKeys; ++k) {
        const int key = Qvi_CreateView(lead);
        Vector3 eye{100.0f * float(k), 0, 1500}, dir{1, 0, 0};
        float angle = 60, tilt = 0, distance = 1000;
        QString name;
        // The last argument is the step between keys, not the time since the path's start, so it
        // is the same for each key.
        Qvi_SetViewWithTime(lead, key, eye, dir, angle, tilt, distance, name, 0.25);
    }
    for (int a = 0; a < kPathActions; ++a) {
        const int index = Qvi_CreatePathAction(lead);
        // Parts are taken in turn: actions 0, 10 and 20 use the first part, at 0, 25 and 50 s.
        Qvi_SetPathAction(lead, index, parts[size_t(a % kParts)], 2.5 * a);
    }
    return lead;
}

void BM_PathTrackRedraw(benchmark::State &state)
{
    qv::engine().reset();
    std::vector<int> parts;
    for (int i = 0; i < kParts; ++i)
        parts.push_back(makePart(i));
    const int lead = makePath(parts);

    test::RecordingProgramRequests program;
    RecordingPresenter messages;
    WorkingState working;
    EnvironmentValues environment;
    ScheduleEditorServices services(program, working, environment, messages);
    QMainWindow window;
    ScheduleFormControls ui(window);
    PartActionEditor actions(PartActionEditorHooks(program), messages);
    // The page is given objects declared above it, so it must stay below them: it is then
    // destroyed before they are.
    PathPage page(ui, services, actions);
    page.keyRow->resize(800, page.keyRow->height());
    page.actionRows->resize(800, 160);
    page.editor().choosePath(lead, false);
    page.editor().setPathScrollX(kKeys / 2);
    // The images take their sizes from the widgets, so the resizes must come first.
    QImage keys(page.keyRow->size(), QImage::Format_ARGB32_Premultiplied);
    QImage rows(page.actionRows->size(), QImage::Format_ARGB32_Premultiplied);

    for (auto _ : state) {
        page.showState();
        page.keyRow->render(&keys);
        page.actionRows->render(&rows);
        benchmark::DoNotOptimize(keys.constBits());
    }
    // Read after the loop, so the counts describe the last redraw and add nothing to its time.
    state.counters["key_marks"] = double(page.keyRow->picture().marks.size());
    state.counters["action_marks"] = double(page.actionRows->picture().marks.size());
    state.counters["bar_cells"] = double(page.actionRows->picture().bars.size());
}
BENCHMARK(BM_PathTrackRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to be set
    // before; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
