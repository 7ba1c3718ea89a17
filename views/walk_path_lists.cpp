#include "views/walk_path_lists.h"
#include "core/lifecycle/timer_requests.h"
#include "core/start/program_numbers.h"

#include "core/basics/call_hook.h"
#include "core/basics/view_pose.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "core/basics/control_events_pause.h"
#include "views/auto_play_chooser.h"
#include "core/start/view_requests.h"
#include "views/walk_path_player.h"
#include "views/walk_play_board.h"
#include "views/walk_play_controls.h"
#include "views/walk_state.h"

namespace sora {

namespace {

constexpr int PathEditorModeStep = 3;
constexpr int RemovalDialogPathMode = 4;

} // namespace

int WalkPathCountForCommands()
{
    const int paths = Qvi_GetPathNum();
    if (paths <= 0)
        return 0;
    QString name;
    for (int h = Qvi_GetViewNameTop(2, name); h != -1; h = Qvi_GetViewNameNext(2, name))
        if (name == TurnRoundPathName)
            return paths;
    return paths + 1;
}

WalkPathLists::WalkPathLists(ProgramContext &context, MotionState &motion, WalkState &walk, WalkPathPlayer &player,
                             WalkPlayControls &controls, WalkPathListHooks hooks)
    : m_c(context)
    , m_motion(motion)
    , m_walk(walk)
    , m_player(player)
    , m_controls(controls)
    , m_hooks(std::move(hooks))
{
}

void WalkPathLists::WalkNameCombo_Click()
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    const int index = b ? b->pathIndex() : -1;
    if (index < 0) {
        m_player.clearChoice();
        return;
    }
    m_player.SetPlayWalkIndex(b->pathHandle(index), -1);
}

void WalkPathLists::WalkNameComboSw_MouseDown(int index)
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (!b || (index != 0 && index != 1))
        return;
    b->setStepPicture(index, index == 0 ? WalkButtonPicture::PreviousPressed : WalkButtonPicture::NextPressed);
    const int at = b->pathIndex();
    const int to = index == 0 ? at - 1 : at + 1;
    if (to >= 0 && to < b->pathCount())
        b->selectPath(to);
}

void WalkPathLists::WalkNameComboSw_MouseUp(int index)
{
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        b->setStepPicture(index, {});
}

void WalkPathLists::fill(int path, bool choose)
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (!b)
        return;
    b->clearPaths();
    int chosen = 0;
    QString name;
    for (int handle = Qvi_GetViewNameTop(2, name); handle != -1; handle = Qvi_GetViewNameNext(2, name)) {
        if (handle == path)
            chosen = b->pathCount();
        b->addPath(name, handle);
    }
    if (choose && b->pathCount() > 0)
        b->selectPath(chosen);
}

void WalkPathLists::ReplaceCombBox(int path) { fill(path, true); }

void WalkPathLists::refill()
{
    // A refill leaves the list without a choice but keeps the path to play.
    const int playing = m_player.state().PlayPath;
    fill(-1, false);
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        b->selectPath(-1);
    m_player.state().PlayPath = playing;
}

void WalkPathLists::chooseFirstQuietly()
{
    const ControlEventsPause quiet(m_c.state.g_ControlEventsEnabled);
    fill(-1, true);
}

void WalkPathLists::pathsRemoved()
{
    m_hooks.program().views().Mai_ViewPointToMenu();
    chooseFirstQuietly();
    if (Qvi_GetPathNum() == 0) {
        m_player.clearChoice();
        m_player.state().PathPoints.clear();
        // Nothing left to delete, play or record a movie of.
        for (const char *id : {"RemoveLead", "PlayWalkThrough", "AVIOutputMenu"})
            m_hooks.program().views().setMenuEnabled(QString::fromLatin1(id), false);
        if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
            b->setButtonPicture(WalkButton::Movie, WalkButtonPicture::MovieDisabled);
    }
    program().RefreshOrthoPanes();
}

void WalkPathLists::fillOnPaletteOpen()
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (!b)
        return;
    chooseFirstQuietly();
    const bool any = b->pathCount() > 0;
    if (!any)
        m_player.clearChoice();
    b->setPathListEnabled(any);
    for (WalkButton button : {WalkButton::Play, WalkButton::Rewind, WalkButton::Cue})
        b->setButtonEnabled(button, any);
}

void WalkPathLists::chooseLast()
{
    WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard();
    if (b && b->pathCount() > 0)
        b->selectPath(b->pathCount() - 1);
}

void WalkPathLists::openEditor(const QString &caption, const std::function<bool()> &open)
{
    // Greyed while the schedule editor does not exist: nothing to open.
    if (!open)
        return;
    const int before = program().programState();
    const qint16 mode = m_c.state.g_PathEditMode;
    program().SetProgramState(WalkPathEditingState);
    m_c.state.g_PathEditMode += PathEditorModeStep;
    callHook(m_hooks.setScheduleCaption, caption);
    if (!open()) {
        m_c.state.g_PathEditMode = mode;
        program().SetProgramState(before);
    }
}

void WalkPathLists::SyncEditorCommands()
{
    if (!m_hooks.createNewPath)
        m_hooks.program().views().setMenuEnabled(QStringLiteral("CreateLead"), false);
    if (!m_hooks.editPath)
        m_hooks.program().views().setMenuEnabled(QStringLiteral("LeadPointEdit"), false);
}

void WalkPathLists::CreateLead_Click() { openEditor(QStringLiteral("軌跡作成"), m_hooks.createNewPath); }

void WalkPathLists::LeadPointEdit_Click()
{
    // The editor opens on the path chosen here.
    const int chosen = m_player.state().PlayPath;
    openEditor(QStringLiteral("軌跡編集"),
               m_hooks.editPath ? std::function<bool()>([this, chosen] { return m_hooks.editPath(chosen); })
                                : std::function<bool()>());
}

void WalkPathLists::RemoveLead_Click()
{
    m_c.state.g_PathEditMode = RemovalDialogPathMode;
    callHook(m_hooks.RemoveWalk);
    pathsRemoved();
}

void WalkPathLists::PlayWalkThrough_Click()
{
    m_hooks.program().views().stopRotation();
    RePlayWalkThrough();
}

void WalkPathLists::RePlayWalkThrough()
{
    if (m_motion.g_JoystickMode > 0)
        m_walk.JoystickWalkActive = true;
    program().Prt_Deselect();
    Qvi_CheckProfile(0, 1);
    Qvi_SetPanning(0, 0);
    program().ShowCommandHelp(QStringLiteral("Walk"));
    m_hooks.program().timer().runTimerFast();
    program().SetProgramState(WalkThroughState);
    m_hooks.program().views().Viw_SaveCurrentView();
    m_motion.g_SensorCheckReset = 1;
    m_hooks.program().views().Mai_SyncWalkMethod();
    callHook(m_hooks.showWalkPalette);
    m_c.g_WalkCtl.WalkingSpeed = -500;

    const float top = m_motion.g_WalkSliderTop, travel = m_motion.g_WalkSliderRange;
    if (m_hooks.setWalkKnobTop) {
        for (int k : {0, 1, 3})
            m_hooks.setWalkKnobTop(k, top + travel / 2);
        ViewPose view;
        view.readFromEngine(0, 0);
        m_hooks.setWalkKnobTop(2, (1 - view.angle / 180) * travel + top);
    }
    m_motion.JoyButtonCode = -1;
    m_motion.g_WalkPlayback = false;
    // The play-back takes the camera: a glide the entry started does not
    // come back when it ends.
    m_motion.WarpInProgress = 0;

    m_player.Ply_SetSliderFromTime(0);
    if (WalkPlayBoard *b = m_hooks.program().views().walkPlayBoard())
        for (WalkButton button : {WalkButton::Play, WalkButton::Rewind, WalkButton::Cue})
            b->setButtonEnabled(button, true);
    program().RefreshByChange(5);
    m_controls.PlayCmd_Click();
}

} // namespace sora
