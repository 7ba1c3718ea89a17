/*
 * Runs the external wizard and plug-in programs for the main window and takes their results back
 * into the document. The constructor makes only the registry and exchange parts; connectProgram()
 * then builds the host, the run and the re-edit, and connects the menus and hooks to them. The run
 * reaches the window and document through Host. Calls that need the run do nothing, or return -1,
 * until it exists.
 */
#include "frame/session/wizards_session.h"

#include "core/basics/message_presenter.h"
#include "core/basics/window_manager_hold.h"
#include "core/documents/document_commands.h"
#include "core/documents/document_open.h"
#include "core/documents/document_save.h"
#include "core/documents/new_document.h"
#include "core/lifecycle/quit_sequence.h"
#include "core/services/asset_locator.h"
#include "core/services/sound_player.h"
#include "core/start/main_window_hooks.h"
#include "core/start/palette_requests.h"
#include "core/start/program_context.h"
#include "core/start/sibling_programs.h"
#include "frame/menus/command.h"
#include "frame/menus/main_menus.h"
#include "frame/menus/command_registry.h"
#include "frame/session/creation_settings_session.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/frame_subsystem_hooks.h"
#include "frame/session/main_window.h"
#include "frame/session/navigation_session.h"
#include "frame/session/part_dialogs_session.h"
#include "frame/session/view_operations_session.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "output/wiz_ask_form.h"
#include "output/wiz_list_form.h"
#include "output/wizard_re_edit.h"
#include "output/wizard_run.h"
#include "palette/navigation_steps.h"
#include "panes/selection.h"
#include "panes/view_operations.h"
#include "parts/level.h"
#include "parts/part_property_hooks.h"
#include "qvi.h"
#include "shapes/creation_kinds.h"
#include "shapes/creation_settings.h"

#include <QFile>
#include <QRect>

#include <algorithm>
#include <optional>
#include <utility>

namespace sora {

/// The main window as the wizard runs and the hand-back see it.
class WizardsSession::Host : public WizardRunHost, public WizardReEditHost {
public:
    Host(WizardsSession &session, const Program &p)
        : m_session(session)
        , m_p(p)
    {
    }

    // The window keeps its place and size across a wizard's run: whatever
    // the user or the window manager made of it since it was first shown.
    // A window a wizard start kept hidden from the start is shown as the
    // start-up shows it, in its stored place and size. The place kept is the
    // inside of the window: a hidden window has no frame, so a place that
    // counts the frame would come back lower by the title bar's height. A
    // run that could not start, or ended at once, hides and shows the window
    // within a moment: each waits for the window manager, which would lose
    // the window otherwise.
    void setMainWindowVisible(bool visible) override
    {
        MainWindow &window = m_session.m_window;
        if (!visible) {
            if (window.isVisible()) {
                // Kept only while the window is visible, so a second hide in a row does not
                // overwrite the place taken by the first.
                m_shownGeometry = window.geometry();
                waitUntilWindowManagerHolds(window);
            }
            window.setVisible(false);
            return;
        }
        if (window.isVisible())
            return;
        // Taking the value also clears it: each kept place serves one show. A hidden window
        // without a kept place goes through the start-up's own show instead.
        if (const std::optional<QRect> shown = std::exchange(m_shownGeometry, std::nullopt)) {
            waitUntilWindowManagerLetsGo(window);
            // A maximized or full-screen window gets its size from that state, so the kept
            // rectangle is not forced on it. The geometry is set before the window is shown, so it
            // appears in its place at once.
            if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                window.setGeometry(*shown);
            window.setVisible(true);
        } else {
            m_p.windowHooks.showWindow();
        }
    }

    void resetDocument() override
    {
        m_p.documents.newDocument().Mai_NewFile();
        m_p.documents.newDocument().InitMenu_Click();
        // Comes last, so the fresh document counts as unmodified whatever the two steps before
        // left in the flag.
        m_session.m_c.state.g_DocumentModified = 0;
    }

    void deselect() override { m_p.area.requests().Prt_Deselect(); }

    void selectPart(int part) override { m_p.area.selection().selectPart(part, true); }

    // Brings the lists, the level tree, the palette and the view menu up to date with the changed
    // document first, and redraws the panes last.
    void refreshAfterWizard(int layerMode) override
    {
        FrameSubsystemHooks &sub = m_p.subsystems;
        sub.Col_FillColorList();
        sub.SetPartsLayerMode(layerMode);
        sub.FillPartsLayerCombo();
        sub.Lev_RefreshTree();
        sub.Mai_UpdatePalette();
        sub.Mai_ViewPointToMenu();
        sub.Viw_FillViewList();
        m_p.area.requests().RefreshAllPanes();
    }

    void setProgramState(int state) override { m_p.area.requests().SetProgramState(state); }
    void showStatus(const QString &text) override { m_p.area.requests().ShowStatusMessage(text); }
    void quit(const FollowOnProgram &next) override { m_p.quit.Mai_ExecuteQuit(next); }
    void setVuzireMenuEnabled(bool enabled) override { m_session.Mai_SetVuzireMenuEnabled(enabled); }

    void Mai_CheckHouseParameter() override
    {
        // The -1 marks a value that was not supplied. If the call leaves {120, -1, 2400},
        // thickness and floor height are replaced and the wall height keeps its default. Zero
        // counts as supplied. The settings are saved in either case.
        float values[3] = {-1, -1, -1};
        Qvi_GetHouseInfo(values[0], values[1], values[2]);
        CreationSettings &settings = m_p.area.creationSettings().settings();
        float *defaults[3] = {&settings.g_WallDefaultThickness, &settings.g_WallDefaultHeight,
                              &settings.g_FloorDefaultHeight};
        for (int i = 0; i < 3; ++i)
            if (values[i] >= 0)
                *defaults[i] = values[i];
        Mdl_SaveCreateSettings(settings);
    }

    void fitAllPanes() override { m_p.area.views().operations().AllViewMenu_Click(0); }
    void updatePalette() override { m_p.subsystems.Mai_UpdatePalette(); }
    FollowOnProgram launcherMenu() const override { return m_session.launcherMenu(); }

    void showLevelOf(int part) override
    {
        // A part without a parent, reported as a negative index, is shown on level 0. The same
        // number then goes to the level display, the program state, the Qvi side and the layer
        // selection, which must agree on where parts are allocated.
        const int parent = std::max(0, Qvi_GetParentPartsIndex(part));
        m_p.area.level().Mai_DispSelectLevel(parent, true);
        m_session.m_c.state.g_AllocateLayer = parent;
        Qvi_SetAllocateLayer(parent);
        m_p.subsystems.SelectAllocationLayer(parent);
    }

    void playBridgeSound() override
    {
        SoundPlayer *player = m_session.m_c.g_SoundPlayer();
        const QString path = m_p.area.assets().soundPath(QStringLiteral("sound/se_bridge_3.wav"));
        // Stays silent when sound is off, there is no player, or the sound file was not located.
        if (m_session.m_c.start.g_SoundEnabled && player && !path.isEmpty())
            player->PlaySingle(path);
    }

    bool saveHandOverCopy(const QString &path) override { return m_p.documents.save().Mai_SaveTempQrmFile(path, true); }

private:
    WizardsSession &m_session;
    Program m_p;
    std::optional<QRect> m_shownGeometry; ///< the window's inside when a run hid it
};

WizardsSession::WizardsSession(ProgramContext &context, MainWindow &window)
    : m_c(context)
    , m_window(window)
    , m_registry(context.g_RegistClass)
    , m_exchange(context.state, m_wizardData)
{
}

// Defined here because Host is a complete type only in this file, and a unique_ptr cannot delete
// an incomplete one.
WizardsSession::~WizardsSession() = default;

// Must run before the wizard commands can do anything. It keeps addresses of the program's parts,
// so these must outlive the session. Host, run and re-edit are built in this order because each
// takes a reference to the ones before.
void WizardsSession::connectProgram(const Program &program)
{
    m_area = &program.area;
    m_subsystems = &program.subsystems;
    m_host = std::make_unique<Host>(*this, program);
    m_run = std::make_unique<WizardRun>(
        WizardRun::Setup{m_c.state, m_c.startEnvironment.g_ExternalBusy, m_exchange, *m_host, program.messages});
    // The list form is created right here, since a reference to it is passed; the ask form comes
    // through a function and is created at its first use. The bridge message is null unless it is
    // active at this moment.
    m_reEdit = std::make_unique<WizardReEdit>(WizardReEdit::Setup{
        m_c.state, m_exchange, *m_run, wizListForm(), [this]() -> WizAskForm & { return wizAskForm(); }, *m_host,
        program.messages, m_c.start.g_BridgeMessageActive ? m_c.g_BridgeMessage() : nullptr});

    m_window.commands().setHandler(QStringLiteral("VuzireMenu"), [this] { m_reEdit->Mai_EditWizardParts(); });
    m_documents = &program.documents;
    m_quit = &program.quit;
    // "メインメニューに戻る" is there only when the launcher menu is installed to return to.
    m_window.commands().setHandler(QStringLiteral("WorkMenu"), [this] { WorkMenu_Click(); });
    // Visibility is decided once, here. WorkMenu_Click() asks for the launcher again, so a
    // launcher that has gone since then makes the click do nothing.
    if (Command *work = m_window.commands().find(QStringLiteral("WorkMenu")))
        work->setVisible(!launcherMenu().isEmpty());
    m_window.commands().setHandler(QStringLiteral("GazouKakouMenu"), [this] { GazouKakouMenu_Click(); });
    program.area.navigation().steps().hooks().Mai_EditWizardParts = [this] { m_reEdit->Mai_EditWizardParts(); };
    PartPropertyHooks &property = program.area.partDialogs().partPropertyHooks();
    // An empty string tells the property dialog that the registry has no program for this number.
    property.GetWizardExePath = [](int wizardId) {
        QString name, exePath;
        return WizardRegistry::GetWizardExePath(wizardId, name, exePath) ? exePath : QString();
    };
    property.reEditWithWizard = [this](int part, int wizardId) { m_reEdit->reEditPart(part, wizardId); };
    property.GetPlugInExePath = [](int wizardId) {
        QString name, exePath;
        return WizardRegistry::GetPlugInExePath(wizardId, name, exePath) ? exePath : QString();
    };
    property.reEditWithPlugIn = [this](int part) { return reEditWithPlugIn(part); };
    // The caption is the key by which the plug-in is found, so it must stay exactly the name that
    // Mai_InitPlugInMenu() put there.
    m_window.commands().setArrayHandler(QStringLiteral("ModelPlugIn"), [this](int index) {
        if (const Command *entry = m_window.commands().find(QStringLiteral("ModelPlugIn"), index))
            ModelPlugIn_Click(entry->caption());
    });
}

WizListForm &WizardsSession::wizListForm()
{
    if (!m_wizListForm)
        m_wizListForm = std::make_unique<WizListForm>(&m_window);
    return *m_wizListForm;
}

WizAskForm &WizardsSession::wizAskForm()
{
    if (!m_wizAskForm)
        m_wizAskForm = std::make_unique<WizAskForm>(&m_window);
    return *m_wizAskForm;
}

// Reading and writing mirror each other: the hide flag goes from the exchange to the tool bar sync
// after a read, and back before a write. Without a sync, the exchange's own value is kept.
CommandLine WizardsSession::readExchangeInfo()
{
    const CommandLine line = m_exchange.ReadExchangeInfo();
    if (m_sync)
        m_sync->setHideWorkMenu(m_exchange.g_HideWorkMenu);
    return line;
}

void WizardsSession::writeExchangeInfo(int mode)
{
    if (m_sync)
        m_exchange.g_HideWorkMenu = m_sync->g_HideWorkMenu();
    m_exchange.WriteExchangeInfo(mode);
}

int WizardsSession::pluginMenuShow() const
{
    return m_registry.g_PluginMenuShow();
}

void WizardsSession::Mai_ExeWizard2(int wizardId, int renewal)
{
    if (m_run)
        m_run->Mai_ExeWizard2(wizardId, renewal);
}

void WizardsSession::Mai_AdoptWizardScript()
{
    if (m_run)
        m_run->Mai_AdoptWizardScript();
}

bool WizardsSession::Mai_CheckWizardParts()
{
    const bool found = Qvi_GetWizardPartsNumEx(WizardRun::FloorPlanWizardID) > 0;
    // The panel is only ever opened here: the toggle runs when wizard parts are found and the
    // panel is hidden. A document without such parts leaves both the panel and the menu entry as
    // they are.
    if (m_subsystems && found != m_subsystems->navigationPanelShown() && found)
        m_subsystems->ToggleNavigationPanel();
    if (found)
        Mai_SetVuzireMenuEnabled(true);
    return found;
}

// Fills the plug-in menu in two steps, first collecting the numbers and then giving each one a
// menu entry. Entry 0 must exist already; the further ones are loaded as array items.
void WizardsSession::Mai_InitPlugInMenu()
{
    CommandRegistry &commands = m_window.commands();
    Command *first = commands.find(QStringLiteral("ModelPlugIn"), 0);
    if (!first)
        return;
    int id = 0;
    const bool any = Qvi_GetPlugInFirstNum(id) == 0;
    if (Command *separator = commands.find(QStringLiteral("SeparatoPlugIn")))
        separator->setVisible(any);
    std::vector<int> ids;
    // Each call replaces id with the next number. The list ends at a nonzero result or a negative
    // id, and the guard stops at 1000 entries should the numbers never end.
    for (int guard = 0; any && guard < 1000; ++guard) {
        ids.push_back(id);
        if (Qvi_GetPlugInNextNum(id) != 0 || id < 0)
            break;
    }
    // Runs at least once, so that entry 0 is hidden when there are no plug-ins. With numbers 3 and
    // 5, where 5 has no name, entry 0 shows the name of 3 and entry 1 is hidden.
    for (std::size_t i = 0; i < std::max<std::size_t>(ids.size(), 1); ++i) {
        Command *entry = i == 0 ? first : m_window.menus().loadArrayItem(QStringLiteral("ModelPlugIn"), int(i));
        if (!entry)
            continue;
        QString name;
        // The index test comes first because the forced pass over an empty list has no ids[0] to
        // read. The floor plan wizard is left out of this menu.
        const bool usable = i < ids.size() && Qvi_GetPlugInName(ids[i], name) == 0 && !name.isEmpty()
                            && ids[i] != WizardRun::FloorPlanWizardID;
        if (usable)
            entry->setCaption(name);
        entry->setEnabled(usable);
        entry->setVisible(usable);
    }
}

void WizardsSession::ModelPlugIn_Click(const QString &name)
{
    if (!m_run || m_run->running())
        return;
    QString plugInName = name, exePath;
    if (Qvi_GetPlugInExePathforName(plugInName, exePath) != 0)
        return;
    const int id = Qvi_GetPlugInNumforName(plugInName);
    const QString paramPath = m_run->workPath(WizardRun::PlugInParamFileName());
    // Removes the file of an earlier run, so that old parameters cannot be taken for those of this
    // one.
    QFile::remove(paramPath);
    m_run->Qvb_PlugInExeute(id, plugInName, exePath, paramPath, false);
    // State 9 is kept as it is; from any other state the program goes to state 2.
    if (m_c.g_ProgramState != 9 && m_area)
        m_area->requests().SetProgramState(2);
}

// Returns -1 whenever the edit cannot start or the run fails. On success it returns the selection
// as it stands after the run, which may be another index than the one passed in.
int WizardsSession::reEditWithPlugIn(int part)
{
    if (!m_run || m_run->running())
        return -1;
    const QString paramPath = m_run->workPath(WizardRun::PlugInParamFileName());
    QFile::remove(paramPath);
    int id = 0;
    QString recordedName, recordedExe, written = paramPath;
    if (Qvi_GetWizard(part, id, recordedName, recordedExe, written) != 0)
        return -1;
    // The registered program, wherever the record says it was when the part was made.
    QString name, exePath;
    if (!WizardRegistry::GetPlugInExePath(id, name, exePath))
        return -1;
    // The part is selected before the run, since the selection is also what is read back as the
    // result.
    m_c.state.g_SelectedParts = part;
    if (!m_run->Qvb_PlugInExeute(id, name, exePath, paramPath, true))
        return -1;
    return m_c.state.g_SelectedParts;
}

FollowOnProgram WizardsSession::launcherMenu() const { return LauncherFollowOn(m_c.g_RegistClass.InstallDir()); }

// The question about saving comes first, so a refusal leaves the exchange info unwritten and the
// program running. The info is written before the quit, which starts the launcher as the follow-on
// program.
void WizardsSession::WorkMenu_Click()
{
    const FollowOnProgram launcher = launcherMenu();
    if (!m_documents || !m_quit || launcher.isEmpty())
        return;
    if (!m_documents->open().Mai_AskSaveBeforeOpen())
        return;
    writeExchangeInfo(ExchangeInfo::Clear);
    m_quit->Mai_ExecuteQuit(launcher);
}

void WizardsSession::GazouKakouMenu_Click()
{
    const QString program = InstalledSiblingProgram(m_c.g_RegistClass.InstallDir(), ImageProgramInInstall());
    if (!m_run || m_run->running() || program.isEmpty())
        return;
    // The slider is switched off only after all checks have passed, so a click that starts nothing
    // leaves it usable.
    if (m_area)
        m_area->requests().palette().SetTileSliderEnabled(false);
    m_run->GazouKakouMenu_Click(program);
}

// Keeps the menu entry and the navigation panel's button in the same state. Before
// connectProgram() there is no panel to reach, and only the menu entry changes.
void WizardsSession::Mai_SetVuzireMenuEnabled(bool enabled)
{
    if (Command *entry = m_window.commands().find(QStringLiteral("VuzireMenu")))
        entry->setEnabled(enabled);
    if (m_area)
        m_area->navigation().setFloorPlanButtonEnabled(enabled);
}

} // namespace sora
