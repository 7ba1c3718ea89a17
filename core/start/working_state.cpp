/*
 * Puts the shared WorkingState back to idle step by step. Each step writes plain values straight
 * into the state and passes the matching change on: to the window and the other subsystems through
 * their hooks, to the engine through the Qvi_ calls. The number given to Opn_LoadStatus rises from
 * 35 in resetSelection to 70 in createFolders, which follows the letter order A to K. Steps that
 * take firstStart show their progress only then. createFolders alone can report a failure; the
 * other steps return nothing.
 */
#include "core/start/working_state.h"

#include "core/start/main_window_hooks.h"
#include "core/basics/operation_log.h"
#include "core/basics/path_helpers.h"
#include "core/settings/qv_regist_class.h"
#include "core/settings/registry_layout.h"
#include "core/settings/search_paths.h"
#include "core/services/asset_locator.h"
#include "core/start/subsystem_hooks.h"
#include "core/start/temp_folder.h"

#include <QDir>
#include <QFile>

namespace sora {

namespace {

const QString ProductTitle = QStringLiteral("ソラベルタ2004");

} // namespace

// Keeps references and a bare log pointer, so everything passed in must outlive this object.
WorkingStateReset::WorkingStateReset(WorkingState &state, QvRegistClass &regist, TempFolder &tempFolder,
                                     const OperationLog *log, MainWindowHooks &window,
                                     SubsystemHooks &subsystems)
    : m_state(state), m_regist(regist), m_tempFolder(tempFolder), m_log(log), m_window(window),
      m_subsystems(subsystems)
{
}

// Every step logs through here, so a null log needs no test anywhere else.
void WorkingStateReset::log(const QString &line) const
{
    if (m_log)
        m_log->write(line);
}

// Static, so the path can be asked for without a reset object. It only builds the name;
// createFolders makes the folder.
QString WorkingStateReset::menuTempFolderPath()
{
    return ProgramStateFolder() + QStringLiteral("/~vostmenu");
}

// firstStart adds only the progress text and the log line; the reset itself is the same both
// times.
void WorkingStateReset::resetSelection(bool firstStart)
{
    if (firstStart) {
        m_window.Opn_LoadStatus(35, QStringLiteral("オブジェクトを初期化しています"));
        log(QStringLiteral("オブジェクトを初期化開始"));
    }
    // Must come before the next line: the window is given the axis in force until now, and after
    // the assignment that value would be lost.
    m_window.markPerspectiveAxis(m_state.g_PerspectiveAxis);
    m_state.g_PerspectiveAxis = 0;
    m_subsystems.Mdl_InitCreate();
    m_state.g_CurrentLevel = 0;
    // The level and the receiving part are held twice, in the state and in the engine. Both copies
    // go to 0 together, or edits would work on different parts.
    Qvi_SetCurrentParts(0);
    m_state.g_AllocateLayer = 0;
    Qvi_SetAllocateLayer(0);
    m_state.g_SelectedParts = -1;
    m_state.g_SelectedModel = -1;
    m_state.g_SelectedShape = -1;
    m_state.g_OpenShapeDialogType = -1;
    m_state.g_MultiSelectGroup = -1;
    // Drops the new-shape mark too, since its group and shape indexes speak of the scene being
    // left.
    m_state.forgetNewShape();
}

void WorkingStateReset::resetViews(bool firstStart)
{
    log(QStringLiteral("視線、視線を初期化開始"));
    if (firstStart)
        m_window.Opn_LoadStatus(40, QStringLiteral("視線、視線を初期化しています"));
    m_subsystems.resetPaneDragState();
    // Takes the old modes, so it has to run before the three assignments below overwrite them.
    if (!firstStart)
        m_window.unmarkViewModes(m_state.g_ZoomMode, m_state.g_OrthoViewMode, m_state.g_PerspectiveViewMode);
    m_state.g_ZoomMode = 0;
    m_state.g_OrthoViewMode = 1;
    m_state.g_PerspectiveViewMode = 8;
    m_state.g_OpenViewDialog = 0;
    m_state.g_ShowAxes = 1;
    m_state.g_ViewDragActive = 0;
    m_state.g_PathEditMode = 0;
    m_state.routeSubdivision = 1;
    m_subsystems.forgetWalkPathChoice();
    m_subsystems.Mai_ViewPointToMenu();
    // These lists are refilled only at a later reset; at the first start this step leaves them
    // alone.
    if (!firstStart) {
        m_subsystems.Viw_FillViewList();
        m_subsystems.ClearFloorTabs();
        m_subsystems.FillPartsLayerCombo();
    }
    m_window.disableWalkHomeMenu();
    m_state.g_LightDefaultVector = {1, 0, 0};
}

void WorkingStateReset::resetMenus(bool firstStart)
{
    if (firstStart) {
        log(QStringLiteral("メニューを初期化開始"));
        m_window.Opn_LoadStatus(45, QStringLiteral("メニューを初期化しています"));
    }
    m_state.g_ToolBarSyncEnabled = -1;
    // State 99 survives the reset; any other state goes to 0 through SetProgramState, not by a
    // plain assignment.
    if (m_window.programState() != 99)
        m_window.SetProgramState(0);
}

void WorkingStateReset::prepareDrawing(bool firstStart)
{
    if (firstStart) {
        m_window.Opn_LoadStatus(50, QStringLiteral("描画準備をしています"));
        log(QStringLiteral("描画準備開始"));
    }
    m_subsystems.resetClipboardState();
    Qvi_ViewInitialize();
}

void WorkingStateReset::setClipping()
{
    // Pane i puts its width at 2 * i and its height at 2 * i + 1, so pane 2 fills s[4] and s[5].
    // The call below relies on this order.
    std::array<int, 8> s{};
    for (int pane = 0; pane < 4; ++pane) {
        const QSize size = m_window.paneSize(pane);
        s[2 * pane] = size.width();
        s[2 * pane + 1] = size.height();
    }
    Qvi_SetClippingVolume(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

void WorkingStateReset::initialisePaths()
{
    log(QStringLiteral("パス初期化開始"));
    m_window.Opn_LoadStatus(55, QStringLiteral("パスを初期化しています"));
    Qvi_SetSearchPath(0, 0, QDir::currentPath());
    Qvi_SetSearchPath(0, 1, m_regist.InstallDir());
    // Documents name the shipped sounds of their actions by file name alone.
    const QString sounds = AssetLocator().soundFolder();
    // With no sound folder found, slot 2 is not written at all, rather than set to an empty path.
    if (!sounds.isEmpty())
        Qvi_SetSearchPath(0, 2, sounds);
    m_window.ShowStatusMessage(QStringLiteral("Welcome to ") + ProductTitle + QStringLiteral(" Version ")
                               + QLatin1String(layout::ProgramVersion));
    log(QStringLiteral("パス初期化終了"));
}

void WorkingStateReset::resetDocument()
{
    m_window.Mai_SetDisplayModeChecks();
    // Goes through UndoRecordKind's assignment, which also clears its committed mark, so no undo
    // record of the previous document remains.
    m_state.g_PendingUndoKind = 0;
    m_state.g_CurrentFilePath.clear();
    m_state.g_CurrentFileComment.clear();
    m_state.g_CurrentFileFlags = 0;
    m_state.g_DocumentModified = 0;
    m_state.g_PendingCreateKind = -1;
    m_state.palTexSizeIndex = 2;
    m_state.ActionInProgress = 0;
    log(QStringLiteral("描画関係フラグ初期化終了"));
    m_state.sceneColourCount = 0;
    m_state.walkThroughActive = 0;
}

void WorkingStateReset::readJoystick()
{
    m_window.Opn_LoadStatus(60, QStringLiteral("ジョイスティックを初期化しています"));
    m_subsystems.Mai_ReadJoystickSettings();
}

void WorkingStateReset::loadSearchPaths()
{
    m_window.Opn_LoadStatus(65, QStringLiteral("ファイル検索パスを初期化しています"));
    log(QStringLiteral("ファイル検索パスを初期化終了"));
    LoadSearchPaths();
}

// Stops at the first folder that fails. If the hand-over folder is the one that fails,
// g_TempFolder is already set, while g_MenuTempFolder and the later values keep what they had.
InitResult WorkingStateReset::createFolders()
{
    if (!m_tempFolder.create())
        return InitResult::failure(m_tempFolder.errorString());
    m_state.g_TempFolder = m_tempFolder.path();

    // The hand-over folder outlives the run (the launcher reads what is left
    // in it), so it lives in the user's own state folder, never in a folder
    // that other users can reach.
    const QString menuFolder = menuTempFolderPath();
    // mkpath also succeeds when the folder is already there, the usual case after an earlier run.
    if (!QDir().mkpath(menuFolder))
        return InitResult::failure(QStringLiteral("テンポラリフォルダ %1 を作成できませんでした。").arg(menuFolder));
    // Applied at each start, so a folder left by an earlier run is limited to its owner as well.
    QFile::setPermissions(menuFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_state.g_MenuTempFolder = menuFolder;
    m_state.g_PersonalFolder = SpecialFolderPath(SpecialFolderDocuments);
    log(QStringLiteral("テンポラリディレクトリ初期化終了"));

    m_window.Opn_LoadStatus(70, QStringLiteral("内部変数を初期化しています"));
    m_state.unitAxes = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    m_subsystems.Mdl_SetDefaultDialogPos();
    return InitResult::success();
}

// Writes the same values as the member defaults in WorkingState; a changed default has to be
// changed here too.
void WorkingStateReset::setFinalFlags()
{
    m_state.partsLayerComboGuard = 0;
    m_state.g_BenchmarkStep = -1;
    m_state.g_LoadPartsLayer_Redraw = -1;
}

} // namespace sora
