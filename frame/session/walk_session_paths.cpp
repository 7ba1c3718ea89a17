// The walk session's share for walk paths: recording, play-back, the
// transport board, the path lists and menu commands, and the auto-play tour.

#include "walk_session.h"
#include "core/start/program_numbers.h"

#include "core/basics/control_events_pause.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/palette_panel.h"
#include "frame/panels/walk_play_board_widgets.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/navigation_session.h"
#include "palette/navigation_steps.h"
#include "panes/drops.h"
#include "frame/session/palette_session.h"
#include "frame/session/view_dialogs_session.h"
#include "frame/session/view_operations_session.h"
#include "frame/session/views_session.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "panes/camera_drag.h"
#include "panes/mouse_dispatch.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"
#include "panes/view_operations.h"
#include "parts/tree_service.h"
#include "views/auto_play_chooser.h"
#include "views/view_module.h"
#include "views/walk_hooks.h"
#include "views/walk_methods.h"
#include "views/walk_palette.h"
#include "views/walk_path_lists.h"
#include "views/walk_path_player.h"
#include "views/walk_path_recorder.h"
#include "views/walk_play_controls.h"
#include "views/walk_sliders.h"

#include <QPainter>

namespace sora {

namespace {

// Compared with paletteType() before each Pal_SelectKind call here, so a walk palette that is
// already up is not selected a second time.
constexpr int WalkPaletteKind = 4;

} // namespace

// Builds the path objects in dependency order: the controls take the player, the lists take player
// and controls, and the board takes all of these and the recorder. The walk palette must already
// exist, since its slider hook is set here without a test. connectClicks() dereferences the
// recorder made here, so it has to run later.
void WalkSession::connectPaths()
{
    MotionState &m = motion();
    ProgramRequests &program = m_area.requests();

    WalkPlayHooks play(program);
    // Without a palette there is no knob to ask, so each slider reports the top end of the track
    // from the motion state.
    play.walkKnobTop = [this](int k) { return m_palette ? m_palette->knobTop(k) : motion().g_WalkSliderTop; };
    m_player = std::make_shared<WalkPathPlayer>(m_c, m, *m_state, std::move(play));
    m_controls = std::make_shared<WalkPlayControls>(*m_player, m, *m_state);

    WalkRecordHooks record(program);
    // The form lives on the stack for this one call, and its result goes straight back to the
    // recorder.
    record.nameRecording = [this](int lead) {
        Viw_WalkNameForm form(lead, m_area.requests(), &m_window);
        return form.showViewWalkNameForm();
    };
    m_recorder = std::make_shared<WalkPathRecorder>(m, std::move(record));

    WalkPathListHooks lists(program);
    lists.RemoveWalk = [this] { m_area.viewDialogs().RemoveWalk(); };
    // The resize runs even when the walk palette is already up; only the selection is skipped.
    lists.showWalkPalette = [this] {
        if (m_area.palette().paletteType() != WalkPaletteKind)
            m_area.palette().Pal_SelectKind(WalkPaletteKind);
        m_area.palette().Pal_ResizeWalkPalette();
    };
    lists.setWalkKnobTop = [this](int k, float top) {
        if (m_palette)
            m_palette->setKnobTop(k, top);
    };
    m_lists = std::make_shared<WalkPathLists>(m_c, m, *m_state, *m_player, *m_controls, std::move(lists));

    // The board's widgets on the walk palette's right part.
    if (QWidget *container = m_window.palettePanel().WalkPalettePanel()->findChild<QWidget *>(
            QStringLiteral("WalkPalette"))) {
        // The board exists only when the panel has a child named WalkPalette. Otherwise m_board is
        // not set here, which is why walkPathsRecorded() tests it before use.
        m_board = new WalkPlayBoardWidgets(*container, m_area.assets(), *m_player, *m_controls, *m_recorder,
                                           *m_lists);
        CommandRegistry &commands = m_window.commands();
        // The command is looked up on each call, so the board follows its present enabled state,
        // and a command that is not registered counts as disabled.
        m_board->setMovieCommand(
            [&commands] {
                const Command *movie = commands.find(QStringLiteral("AVIOutputMenu"));
                return movie && movie->isEnabled();
            },
            [&commands] { commands.run(QStringLiteral("AVIOutputMenu")); });
    }

    // The main timer: one play-back step.
    m_timerHooks.Ply_PlayStep = [this](bool &redraw) { redraw = m_player->Ply_PlayStep(); };

    // The look and angle-of-view sliders moved during play-back override the path.
    m_palette->sliders().hooks().overrideReplay = [this](int k) {
        // Only sliders 1 and 2 can take over from the path; moving another one during play-back
        // leaves the flags alone. Flag 2 is the same one that markPlaybackAngle sets below, so the
        // slider and the view operation have one effect.
        if (k == 1 || k == 2)
            m_player->state().WalkSliderOverride[size_t(k)] = true;
    };

    // Only remembers the entry. Nothing plays until AutoPlayMenu_Click() hands the index to the
    // chooser as its first selection.
    m_subsystemHooks.selectAutoPlayEntry = [this](int index) { m_playWalkIndex = index; };

    // An angle-of-view change during play-back overrides the path's.
    ViewOperationHooks &ops = m_area.views().operations().hooks();
    ops.markPlaybackAngle = [this] { m_player->state().WalkSliderOverride[2] = true; };

    // The navigation panel's steps and the drops on the panes.
    NavigationStepHooks &steps = m_area.navigation().steps().hooks();
    steps.showAutoPlayChooser = [this] { AutoPlayMenu_Click(); };
    // A drop on the panes, the ExitPlay command and a change of palette kind all end in the
    // player's StopCmd_Click(), so play-back is stopped in one way only.
    m_area.drops().hooks().ExitPlay_Click = [this] { m_player->StopCmd_Click(); };

    // The menus.
    CommandRegistry &commands = m_window.commands();
    commands.setHandler(QStringLiteral("RegisterWalkThrough"), [this] { m_recorder->RegisterWalkThrough_Click(); });
    commands.setHandler(QStringLiteral("StopRegister"), [this] { m_recorder->StopRegister_Click(); });
    commands.setHandler(QStringLiteral("ExitPlay"), [this] { m_player->StopCmd_Click(); });
    commands.setHandler(QStringLiteral("PlayWalkThrough"), [this] { m_lists->PlayWalkThrough_Click(); });
    commands.setHandler(QStringLiteral("RemoveLead"), [this] { m_lists->RemoveLead_Click(); });
    commands.setHandler(QStringLiteral("CreateLead"), [this] { m_lists->CreateLead_Click(); });
    commands.setHandler(QStringLiteral("LeadPointEdit"), [this] { m_lists->LeadPointEdit_Click(); });
    commands.setHandler(QStringLiteral("AutoPlayMenu"), [this] { AutoPlayMenu_Click(); });

    // The palette: Stop when another kind is chosen during play-back, the
    // path list filled when the walk palette opens.
    PaletteKindHooks &kinds = m_area.palette().kindHooks;
    kinds.StopCmd_Click = [this] { m_player->StopCmd_Click(); };

    // The chosen path over the plan panes during the walk-through.
    for (int pane = 0; pane < 3; ++pane) {
        // Panes 0 to 2 are tried, and a pane without a surface is skipped. The painter stays with
        // the surface and calls back into this session, so the session must live as long as the
        // panes can paint.
        if (PaneSurface *surface = m_window.drawAreaPicture(pane)) {
            surface->addOverlayPainter(
                [this](QPainter &painter, int p) {
                    // The state is tested at each paint, so the line disappears with the first
                    // repaint after the walk-through ends and the painter never has to be removed.
                    if (m_area.requests().programState() != WalkThroughState)
                        return;
                    const std::vector<QPointF> line = m_player->Ply_DrawPath(p);
                    // One point makes no segment, so the pen is left alone until there are at
                    // least two.
                    if (line.size() < 2)
                        return;
                    painter.setPen(QPen(QColor(160, 160, 80), 1));
                    painter.drawPolyline(line.data(), int(line.size()));
                },
                OverlayOrder::Paths);
        }
    }
}

// Brings the buttons and the editor commands in line with the present path state; it changes no
// path itself.
void WalkSession::syncWalkPathControls()
{
    m_controls->SetWalkButtonPictures();
    m_lists->SyncEditorCommands();
}

// Called once there are paths to play: it opens the commands and board buttons that need one and
// refreshes the view menu and list. Nothing here disables them again.
void WalkSession::walkPathsRecorded(bool chooseLast)
{
    for (const char *id : {"PlayWalkThrough", "RemoveLead", "AutoPlayMenu"})
        m_services.setMenuEnabled(QString::fromLatin1(id), true);
    m_area.viewsSession().Mai_ViewPointToMenu();
    m_area.viewsSession().Viw_FillViewList();
    if (m_board) {
        m_board->setPathListEnabled(true);
        for (WalkButton b : {WalkButton::Play, WalkButton::Rewind, WalkButton::Cue})
            m_board->setButtonEnabled(b, true);
    }
    // Comes last, so the choice is made when the list and its buttons are already enabled.
    if (chooseLast)
        m_lists->chooseLast();
}

// Runs the auto-play chooser as a modal dialog, then sets up the walk palette and the timer. That
// second part runs however the dialog was closed, even when no tour was played.
void WalkSession::AutoPlayMenu_Click()
{
    AutoPlayHooks hooks(m_area.requests());
    hooks.picture = [this](const QString &relPath) { return m_area.assets().image(relPath); };
    hooks.RePlayWalkThrough = [this] { m_lists->RePlayWalkThrough(); };
    hooks.ReplaceCombBox = [this](int lead) { m_lists->ReplaceCombBox(lead); };
    // The index is stored before the player is asked whether it is active, so a play started here
    // already uses the chosen tour.
    hooks.SetPlayWalkIndex = [this](int lead, int repeat) {
        m_player->SetPlayWalkIndex(lead, repeat);
        // The panel's play started before the tour was chosen when nothing
        // was chosen yet (a new document): the chosen tour plays now.
        if (!m_player->active())
            m_controls->PlayCmd_Click();
    };
    {
        // The inner block destroys the chooser before the timer and palette are touched. A
        // negative playedIndex() means nothing was played and keeps the old choice: with 3
        // remembered and -1 returned, the next chooser opens on 3 again.
        LocusForm chooser(std::move(hooks), &m_window);
        chooser.SetSelectIndex(m_playWalkIndex);
        chooser.exec();
        if (chooser.playedIndex() >= 0)
            m_playWalkIndex = chooser.playedIndex();
    }
    MainTimer *timer = m_area.mainTimer();
    timer->Mai_SetTimerMode(1);
    // The hook is set by connectPalette() and moves the turn point label to x = 17 while keeping
    // its height.
    if (m_timerHooks.setEnterTurnPointLeft)
        m_timerHooks.setEnterTurnPointLeft(17);
    if (m_area.palette().paletteType() != WalkPaletteKind)
        m_area.palette().Pal_SelectKind(WalkPaletteKind);
    timer->runFast();
}

} // namespace sora
