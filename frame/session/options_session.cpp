/*
 * Builds the settings dialog on first use and keeps it for later openings. The dialog knows
 * nothing of the drawing area: it gets a set of callbacks and addresses through which its changes
 * reach the tree, the menus, the layers, the timer and the walk. The menu command creates the
 * dialog if needed, reloads its values and runs it modally.
 */
#include "frame/session/options_session.h"

#include "core/basics/display_units.h"
#include "core/lifecycle/main_timer.h"
#include "core/lifecycle/motion_state.h"
#include "core/start/program_context.h"
#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/palette_session.h"
#include "frame/session/walk_session.h"
#include "library/dir_select_form.h"
#include "options/env_main_form.h"
#include "parts/layers.h"
#include "parts/tree_service.h"
#include "views/two_point.h"
#include "views/walk_state.h"

namespace sora {

OptionsSession::OptionsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                               MainWindowServices &services, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("EnvMenu"), [this] { EnvMenu_Click(); });
}

OptionsSession::~OptionsSession() = default;

void OptionsSession::createDialog()
{
    // The callbacks look up their owners when they run, but the walk's addresses and the product
    // title are taken once, when the dialog is made.
    EnvDialogServices s(m_area.requests(), m_messages, m_c.environment, m_c.startEnvironment, m_c.state);
    s.lowerPartsWindow = [this](bool lowered) {
        PartsTreeService &tree = m_area.tree();
        // A tree window that is not shown is left alone, so opening the settings does not bring it
        // up.
        if (tree.shown())
            tree.SetWindowPos(lowered ? -2 : -1);
    };
    s.showGridModeChecks = [this](int mode) {
        CommandRegistry &commands = m_window.commands();
        // The mode is a pair of bits, 1 for snapping and 2 for the grid: mode 3 checks both items,
        // mode 2 only the grid. A command that is not registered is skipped.
        if (Command *snap = commands.find(QStringLiteral("AlignToGridMenu")))
            snap->setChecked((mode & 1) != 0);
        if (Command *grid = commands.find(QStringLiteral("GridModeMenu")))
            grid->setChecked((mode & 2) != 0);
    };
    s.displayUnitChanged = [this](int fromUnit, int toUnit) {
        CreationSettings &settings = m_area.creationSettings().settings();
        // These defaults are held in the display unit. Without the conversion the old numbers
        // would be read in the new unit and mean other lengths.
        for (float *length : {&settings.g_ModelDefaultHeight, &settings.g_WallDefaultHeight,
                              &settings.g_WallDefaultThickness, &settings.g_FloorDefaultHeight})
            *length = ConvertDisplayLength(*length, fromUnit, toUnit);
    };
    s.SetPartsLayerMode = [this](int mode) {
        PartsLayers &layers = m_area.layers().partsLayers();
        layers.SetPartsLayerMode(mode);
        layers.EnableFloorTabs(true);
    };
    s.autoSaveChanged = [this] {
        // The idle tick counts the minutes; it may not run while auto-save was off.
        MainTimer *timer = m_area.mainTimer();
        // Only a stopped timer is started; one that already runs keeps its interval, which may be
        // shorter than the idle one.
        if (timer && m_c.startEnvironment.g_AutoSaveInterval > 0 && timer->interval() == 0)
            timer->setInterval(MainTimer::IdleInterval);
    };
    s.Viw_GetShowTwoViewDialog = [] { return sora::Viw_GetShowTwoViewDialog(); };
    s.Viw_SetShowTwoViewDialog = [](bool show) { sora::Viw_SetShowTwoViewDialog(show); };
    s.GetDir = [this](QString &folder) { return folderChooser().GetDir(folder); };
    s.GetSaveDir = [this](QString &folder) { return folderChooser().GetSaveDir(folder); };
    s.Mai_UpdateTab = [this] { m_area.palette().Mai_UpdateTab(); };
    // Without a walk the joystick addresses are not filled in. With one, the dialog holds plain
    // addresses into the walk's state, so the walk must live as long as the dialog is used.
    if (m_area.hasWalk()) {
        WalkSession &walk = m_area.walk();
        s.joystickState = &walk.motion().g_JoystickMode;
        s.joystickSwitches = &walk.state().g_JoystickButtons;
        s.joystickHatSwitch = &walk.state().g_JoystickHatSwitch;
    }
    s.productTitle = m_c.start.g_ProductTitle;
    // The services are moved into the dialog, so each field has to be set before this line.
    m_dialog = std::make_unique<Env_MainForm>(std::move(s), &m_window);
}

DirSelectForm &OptionsSession::folderChooser()
{
    // Made at the first request for a folder. Requests come from the dialog's own callbacks, so
    // m_dialog is already there to be passed along.
    if (!m_dirSelect)
        m_dirSelect = std::make_unique<DirSelectForm>(m_messages, m_dialog.get());
    return *m_dirSelect;
}

void OptionsSession::EnvMenu_Click()
{
    m_area.requests().ShowCommandHelp(QStringLiteral("GeneralProperty"));
    if (!m_dialog)
        createDialog();
    // A modal dialog must not be entered twice; a second command while it is open only shows the
    // help.
    if (m_dialog->isVisible())
        return;
    // The kept dialog still has its values from last time, so they are loaded afresh before each
    // opening.
    m_dialog->Form_Load();
    m_dialog->exec();
}

} // namespace sora
