/*
 * Runs external modelling plug-ins and loads the script they leave behind into plug-in shapes.
 * Mai_PluginModelCreate lets the user choose a plug-in and builds a new shape from its result,
 * while PluginShowPanel runs the recorded plug-in of the selected shape again and replaces its
 * data. Both go through run() and share the work files in the temp folder, so what is cleared, and
 * when, decides whether a result can be trusted to be new. The constructor wraps the shape dialog
 * hook, so the hook for ordinary shapes must be set before this session is built.
 */
#include "frame/session/plugin_shapes_session.h"

#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/start/program_requests.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/shape_creation_session.h"
#include "output/external_busy_hold.h"
#include "output/mdl_plugin_form.h"
#include "output/plugin_run.h"
#include "parts/tree_service.h"
#include "qvi.h"
#include "shapes/creation_controller.h"

#include <QFile>

namespace sora {

namespace {

// Used both to create the shape and to recognise it in the dialog hook; the two must stay the same
// number or plug-in shapes would open an ordinary dialog.
constexpr int kPlugInShapeType = 11;
constexpr int kShapeSelectedState = 4;

} // namespace

QString PlugInShapesSession::runFailedText() { return QStringLiteral("プラグインの実行に失敗しました。"); }

QString PlugInShapesSession::badScriptText()
{
    return QStringLiteral("プラグインの作成したデータを読み込めませんでした。");
}

QString PlugInShapesSession::notInstalledText()
{
    return QStringLiteral("このパーツを作成したプラグインがインストールされていないため、編集は行えません。");
}

PlugInShapesSession::PlugInShapesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                         MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_messages(messages)
{
    m_area.shapeCreation().controller().hooks().Mai_PluginModelCreate = [this] { Mai_PluginModelCreate(); };
    // The property command of a plug-in shape runs its plug-in again; the
    // other shapes keep their dialogs.
    PartDialogsHooks &dialogs = m_area.partDialogs().hooks();
    // The earlier hook is moved into the new lambda before the assignment replaces it, so other
    // shape types still reach it. For type 11 the model and shape arguments are not passed on,
    // because PluginShowPanel reads the selection itself.
    dialogs.openShapeDialog = [this, shapeDialog = std::move(dialogs.openShapeDialog)](int model, int shape,
                                                                                       int shapeType) {
        if (shapeType == kPlugInShapeType)
            PluginShowPanel();
        else if (shapeDialog)
            shapeDialog(model, shape, shapeType);
    };
}

void PlugInShapesSession::say(const QString &text)
{
    m_messages.show(QString(), text, MessagePresenter::Icon::Warning, MessagePresenter::Buttons::Ok);
}

void PlugInShapesSession::refreshTree()
{
    PartsTreeService &tree = m_area.tree();
    if (tree.shown())
        tree.Lev_RefreshCurrentModelNodes();
}

// Script means the plug-in finished and left a script file; Nothing means it was cancelled or
// finished without one. Failed has already been reported to the user here, so callers stay silent
// about it.
PlugInShapesSession::RunResult PlugInShapesSession::run(const QString &exePath, Parameters parameters)
{
    const PluginWorkFiles files(m_c.tempFolder.path());
    // A script left by an earlier run must not pass for this run's result;
    // a re-edit's parameter file, just written, is what the plug-in opens with.
    const bool cleared = parameters == Parameters::Recorded ? files.removeResults() : files.removeAll();
    if (!cleared) {
        say(runFailedText());
        return RunResult::Failed;
    }
    // The inner block ends the busy hold as soon as the plug-in returns, so it is no longer held
    // while a failure message is on screen.
    PluginRunEnd end = PluginRunEnd::NotStarted;
    {
        // Auto-save and a second start's hand-over wait while the plug-in works.
        const ExternalBusyHold busy(m_c.startEnvironment.g_ExternalBusy);
        end = RunPlugin(exePath, files.arguments(), &m_window);
    }
    switch (end) {
    case PluginRunEnd::Finished:
        // The file's existence is enough as proof of a result because earlier results were removed
        // before the start.
        return QFile::exists(files.script()) ? RunResult::Script : RunResult::Nothing;
    case PluginRunEnd::Cancelled:
        return RunResult::Nothing;
    case PluginRunEnd::Failed:
    case PluginRunEnd::Crashed:
    case PluginRunEnd::NotStarted:
        break;
    }
    say(runFailedText());
    return RunResult::Failed;
}

// Cancelling the choice, a failed run and an unreadable script all still reach the state change
// and redraw at the end.
void PlugInShapesSession::Mai_PluginModelCreate()
{
    ProgramRequests &program = m_area.requests();
    WorkingState &st = m_c.state;
    PluginChoice choice;
    if (PluginSelect(m_table, &m_window, choice) == 1 && run(choice.exePath, Parameters::Fresh) == RunResult::Script) {
        const PluginWorkFiles files(m_c.tempFolder.path());
        const int level = st.g_CurrentLevel;
        // -1 means the level has no group yet; one is then created and attached to the level, and
        // remembered so that a failure can take it back.
        int group = Qvi_GetPartsModelIndex(level);
        const bool groupCreated = group == -1;
        if (groupCreated) {
            group = Qvi_CreateModel();
            Qvi_AddModel(level, group);
        }
        const int shape = Qvi_CreateShape(group, kPlugInShapeType);
        // The chain stops at the first failure: a negative shape number is never loaded into, and
        // the plug-in's id, name, path and parameters are recorded only after the script was read.
        // The Qvi calls here report success as 0.
        const bool loaded = shape >= 0 && Qvi_LoadPluginScript(level, group, shape, files.script(), 0) == 0
                            && Qvi_SetPlugin(group, shape, choice.id, choice.name, choice.exePath,
                                             files.parameters())
                                   == 0;
        if (loaded) {
            // Runs opposite to groupCreated: 1 when the shape joined an existing group, 0 when the
            // group was made for it.
            st.g_ModelAdded = groupCreated ? 0 : 1;
            st.g_SelectedModel = group;
            st.g_SelectedShape = shape;
            st.g_SelectedShapeType = kPlugInShapeType;
            st.g_ShapeIsNew = 1;
            st.g_CreatedShape = {group, shape, Qvi_GetShapeNum(group), groupCreated};
            Qvi_SelectShape(group, shape);
            // The new shape's own handle switches are fetched and made the current ones, so the
            // handles match the shape just selected.
            int move = 7, rotate = 7, resize = 7;
            Qvi_GetShapeHandleControlSW(group, shape, move, rotate, resize);
            Qvi_SetHandleControlSW(move, rotate, resize);
            st.g_HandleKind = -1;
            st.g_DocumentModified = 1;
            refreshTree();
        } else {
            // Nothing of a result that cannot be read stays in the document.
            if (shape >= 0)
                Qvi_DeleteShape(group, shape);
            // A group that was there before stays. If the level already had group 3, only the new
            // shape is deleted; if the group was made above, it goes too, after its shape.
            if (groupCreated)
                Qvi_DeleteModel(group);
            say(badScriptText());
        }
    }
    program.SetProgramState(kShapeSelectedState);
    program.RefreshPanes();
}

// Edits a plug-in shape by running its plug-in with the recorded parameters. A cancelled or failed
// run leaves the shape's data as it was.
void PlugInShapesSession::PluginShowPanel()
{
    WorkingState &st = m_c.state;
    const int group = st.g_SelectedModel, shape = st.g_SelectedShape;
    const PluginWorkFiles files(m_c.tempFolder.path());
    m_table.Mdl_LoadPluginInfo();
    // Must come before Qvi_GetPlugin, which puts the recorded parameters into the work file;
    // clearing afterwards would delete them. For the same reason run() is told Recorded and
    // removes results only.
    files.removeAll();
    int id = 0;
    QString name, exePath;
    // A shape without a readable record and a plug-in absent from the table just loaded end alike,
    // with the message and the program state unchanged.
    if (Qvi_GetPlugin(group, shape, id, name, exePath, files.parameters()) != 0
        || !m_table.Mdl_CheckPluginExist(id, name, exePath)) {
        say(notInstalledText());
        return;
    }
    if (run(exePath, Parameters::Recorded) == RunResult::Script) {
        // The shape takes the new result only when it can be read; then the
        // record keeps the parameters the plug-in wrote with it.
        if (Qvi_LoadPluginScript(st.g_CurrentLevel, group, shape, files.script(), 0) == 0) {
            // Stored again because the plug-in may have changed its parameter file; the next edit
            // then opens with the values behind the new shape.
            Qvi_SetPlugin(group, shape, id, name, exePath, files.parameters());
            st.g_DocumentModified = 1;
            refreshTree();
        } else {
            say(badScriptText());
        }
    }
    ProgramRequests &program = m_area.requests();
    program.SetProgramState(kShapeSelectedState);
    // Reset whether or not the plug-in gave a result, since no shape dialog is left open after
    // this command.
    st.g_OpenShapeDialogType = -1;
    program.RefreshAllPanes();
}

} // namespace sora
