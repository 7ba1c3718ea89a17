/*
 * Builds the main window and the objects that make up the running program, and joins them by
 * passing references, pointers and closures between them. The constructor works in dependency
 * order: window and wizards first, then services, requests and the state switch, the frame's
 * closures, the documents, the lifecycle, and last the drawing area with the sessions that borrow
 * it. Closures made early look up later members when they are called, so several test for null.
 * After construction, the fatal-error steps are installed and load runs the start-up; a user's
 * quit and a fatal error both end in the lifecycle's quit sequence.
 */
#include "main_window_session.h"

#include "core/basics/fatal_error.h"
#include "core/documents/document_commands.h"
#include "core/documents/document_save.h"
#include "core/start/main_window_load.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/panels/tile_size_slider.h"
#include "frame/session/frame_state_hooks.h"
#include "frame/session/library_session.h"
#include "frame/session/navigation_session.h"
#include "frame/session/palette_placement.h"
#include "frame/session/palette_session.h"
#include "frame/session/view_dialogs_session.h"
#include "frame/session/walk_session.h"
#include "views/walk_methods.h"
#include "library/palette_class.h"
#include "frame/session/frame_state_inputs.h"
#include "library/file_browser_host.h"
#include "materials/texture_query_dialog.h"
#include "panes/mouse_dispatch.h"
#include "parts/tree_service.h"
#include "parts/tree_window_form.h"
#include "frame/menus/main_menus.h"
#include "frame/layout/main_window_layout.h"
#include "frame/toolbars/tool_bar.h"
#include "frame/toolbars/tool_bars.h"
#include "frame/layout/pane_layout_menu.h"
#include "frame/session/frame_subsystem_hooks.h"
#include "frame/session/high_quality_session.h"
#include "frame/session/linked_files_session.h"
#include "frame/session/attributes_session.h"
#include "frame/session/options_session.h"
#include "frame/session/mail_session.h"
#include "frame/session/sibling_exports_session.h"
#include "frame/session/favourites_session.h"
#include "output/help_documents.h"
#include "frame/session/output_session.h"
#include "frame/session/plugin_shapes_session.h"
#include "frame/session/wizards_session.h"
#include "frame/session/main_window_requests.h"
#include "panes/pane_surface.h"
#include "panes/redraw.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace sora {

MainWindowSession::MainWindowSession(ProgramContext &context, MessagePresenter &messages)
    : m_c(context)
    , m_messages(messages)
    , m_window(std::make_unique<MainWindow>())
    , m_subsystems(std::make_unique<FrameSubsystemHooks>(*m_window, context))
    , m_wizards(std::make_unique<WizardsSession>(context, *m_window))
{
    // The subsystem hooks are constructed before the wizards, so they get the pointer here and not
    // through their constructor.
    m_subsystems->setWizards(m_wizards.get());
    QGuiApplication::setApplicationDisplayName(QString());
    m_services = std::make_unique<MainWindowServices>(*m_window, m_c);
    m_requests = std::make_unique<MainWindowRequests>(m_c, *m_services, *m_window);
    m_stateSwitch = std::make_unique<ProgramStateSwitch>(m_c, m_window->commands(), *m_window);
    m_services->setProgramStateSwitch(m_stateSwitch.get());
    // Has to come after the services, the requests and the state switch, which it dereferences,
    // and before the lifecycle, which is handed the timer hooks made in it.
    connectFrame();
    // One drawing surface for each pane, at the pane's own index; the initialisation below
    // receives the whole set.
    PaneTargets panes{};
    for (int pane = 0; pane < MainWindow::PaneCount; ++pane)
        panes[pane] = m_window->drawAreaPicture(pane);
    m_initialisation = std::make_unique<MainInitialisation>(
        MainInitialisation::Collaborators{m_c.g_RegistClass, m_c.environment, m_c.state, m_c.tempFolder,
                                          &m_c.log, *m_services, *m_subsystems},
        panes);
    m_environment = std::make_unique<StartEnvironment>(&m_c.log, *m_subsystems);
    // The missing-texture question of the materials, choosing the other bitmap with the documents' chooser.
    m_materials = std::make_unique<SceneMaterialServices>(
        m_c.state,
        [this](const QString &missing) {
            // The materials and the documents need each other: m_documents is made next and is
            // itself handed m_materials. The chooser therefore looks the documents up at the
            // moment of the question and answers nullopt, no bitmap chosen, while they are not
            // there.
            return m_documents ? m_documents->fileNameDialogs().selectTextureImage(missing) : std::nullopt;
        },
        m_window.get());
    m_documents = std::make_unique<DocumentCommands>(DocumentCommands::Setup{
        m_c, *m_services, *m_subsystems, m_messages, *m_initialisation, m_window.get(), nullptr, m_materials.get()});
    // Services and subsystem hooks were made before the documents and hold them as plain pointers;
    // m_documents keeps the ownership.
    m_services->setDocuments(m_documents.get());
    m_subsystems->setDocuments(m_documents.get());
    // お気に入りに登録: the selected part saved as a part file into the
    // favourites, the part still selected, and the favourites on show list it.
    m_window->commands().setHandler(QStringLiteral("CopyToUserPartsMenu"), [this] {
        // The file is written before the palette lists the user parts again, otherwise the new
        // favourite would be missing from the list on show.
        m_documents->save().Mai_WriteQrFile(SaveFavourite);
        m_services->SetProgramState(2);
        if (m_drawingArea)
            m_drawingArea->palette().showUserPartsAgain();
    });
    // The documents supply their own tables of command names and handlers. Array handlers are
    // registered apart because they also take the index of the chosen menu item.
    for (auto &[name, handler] : m_documents->commandHandlers())
        m_window->commands().setHandler(name, handler);
    for (auto &[name, handler] : m_documents->arrayHandlers())
        m_window->commands().setArrayHandler(name, handler);

    // The two split menus number their items separately, so each has its own translation from item
    // index to pane layout before both end in Mai_SetSplitView.
    m_window->commands().setArrayHandler(QStringLiteral("SplitAMenu"), [this](int index) {
        m_services->Mai_SetSplitView(PaneLayoutOfSplitAMenu(index));
    });
    m_window->commands().setArrayHandler(QStringLiteral("SplitBMenu"), [this](int index) {
        m_services->Mai_SetSplitView(PaneLayoutOfSplitBMenu(index));
    });
    // The cross is centred first and the panes are resized after it. ResetAllMenu runs this
    // command by its name, so a renamed id has to change in both places.
    m_window->commands().setHandler(QStringLiteral("ResetSplitMenu"), [this] {
        m_services->centerSplitCross();
        m_services->Mai_ResizeSplit();
    });

    // The hooks are filled completely before the lifecycle's constructor receives them. Their
    // closures read m_documents and m_drawingArea only when a quit is under way.
    QuitCommand::Hooks quitHooks;
    // The hand-over with the companion programs is over once the user quits.
    quitHooks.clearExchangeInfo = [this] { m_wizards->writeExchangeInfo(ExchangeInfo::Clear); };
    // The questions before the end: a cancel or a failed save keeps the program running.
    quitHooks.mayQuit = [this] { return m_documents->quitQuestion().mayQuit(); };
    // The custom walk method's row is kept for the next run.
    quitHooks.storeCustomWalkRow = [this] {
        // The drawing area is made after these hooks and may have no walk part, so both are
        // tested; without them there is no row to store.
        if (m_drawingArea && m_drawingArea->hasWalk())
            m_drawingArea->walk().methods().storeCustomWalkRow();
    };
    // m_timerHooks was created in connectFrame; the lifecycle gets a plain pointer to it, and the
    // walk's part is added below once the drawing area exists.
    m_lifecycle = std::make_unique<DocumentLifecycle>(m_c, *m_window, *m_services, m_messages, m_timerHooks.get(),
                                                      quitHooks);
    m_subsystems->setLifecycle(m_lifecycle.get());
    m_drawingArea = std::make_unique<DrawingAreaSession>(m_c, *m_window, *m_services, *m_requests, m_messages);
    // Auto-save and main timer belong to the lifecycle. Members are destroyed in reverse order of
    // declaration, and m_drawingArea is declared after m_lifecycle, so it goes first and these
    // pointers hold for its whole life. Keep that order in the header.
    m_drawingArea->setAutoSave(&m_lifecycle->autoSave());
    m_drawingArea->setMainTimer(&m_lifecycle->mainTimer());
    m_timerHooks->setWalk(&m_drawingArea->walk().timerHooks());
    m_subsystems->setDrawingArea(m_drawingArea.get());
    m_drawingArea->navigation().setSubsystems(m_subsystems.get());
    // This session and the ones below borrow the drawing area by reference. They are created after
    // it and declared after it in the header, so they are also destroyed before it.
    m_linkedFiles = std::make_unique<LinkedFilesSession>(*m_drawingArea, m_c, *m_window,
                                                         m_documents->fileNameDialogs(), m_messages);
    m_attributes = std::make_unique<AttributesSession>(*m_drawingArea, m_c, *m_window,
                                                       m_documents->fileNameDialogs(), m_messages);
    m_highQuality = std::make_unique<HighQualitySession>(*m_drawingArea, m_c, *m_window,
                                                         m_documents->fileNameDialogs().dialogs(), m_messages);
    m_output = std::make_unique<OutputSession>(*m_drawingArea, m_c, *m_window,
                                               m_documents->fileNameDialogs().dialogs(), m_messages);
    m_options = std::make_unique<OptionsSession>(*m_drawingArea, m_c, *m_window, *m_services, m_messages);
    m_mail = std::make_unique<MailSession>(*m_drawingArea, m_c, *m_window, m_messages);
    m_siblingExports =
        std::make_unique<SiblingExportsSession>(*m_drawingArea, m_c, *m_window, m_messages);
    // Waits until here because it sets the shortcut opener on the drawing area's favourites.
    connectHelpDocuments();
    // Second half of the wizards' set-up: they were constructed in the initialiser list, when the
    // documents, the drawing area and the quit sequence did not exist yet.
    m_wizards->connectProgram(
        {*m_documents, *m_drawingArea, *m_subsystems, m_lifecycle->quitSequence(), m_messages, *m_services});
    m_plugInShapes = std::make_unique<PlugInShapesSession>(*m_drawingArea, m_c, *m_window, m_messages);
    // The close box is answered by the lifecycle, whose result goes back to the window as the
    // handler's return value.
    m_window->setCloseHandler([this] { return m_lifecycle->closeRequested(); });
    // Shift, Ctrl and Alt held down on the window's surface during the walk-through: the drawing benchmark.
    QObject::connect(m_window.get(), &MainWindow::surfacePressed, m_window.get(),
                     [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
                         m_lifecycle->mainTimer().startBenchmarkIfAsked(modifiers);
                     });
}

// Defined here and not in the header, where several of the owned classes are only declared:
// unique_ptr needs the complete type to delete its object.
MainWindowSession::~MainWindowSession() = default;

// Makes the help documents and points the help menu, the File menu's page and the favourites'
// shortcuts at them. Needs m_requests and m_drawingArea to exist.
void MainWindowSession::connectHelpDocuments()
{
    m_helpDocuments = std::make_unique<HelpDocuments>(*m_requests, m_messages, m_c.g_RegistClass,
                                                      m_c.start.g_ProductTitle);
    CommandRegistry &commands = m_window->commands();
    commands.setArrayHandler(QStringLiteral("OpenWebPageMenu"),
                             [this](int index) { m_helpDocuments->Etc_OpenWebPage(index); });
    // The material download page, also from the File menu.
    commands.setHandler(QStringLiteral("SoldanMenu"), [this] { m_helpDocuments->Etc_OpenWebPage(3); });
    // The fixed numbers are indexes of the same page list that OpenWebPageMenu uses: this entry
    // opens what item 7 of that menu opens, and SoldanMenu what item 3 opens.
    commands.setHandler(QStringLiteral("OpenWebPageMenu2"), [this] { m_helpDocuments->Etc_OpenWebPage(7); });
    commands.setArrayHandler(QStringLiteral("HelpHLPMenu"),
                             [this](int index) { m_helpDocuments->Hlp_OpenManual(index); });
    // The palette's download page is a shortcut like the help menu's pages.
    m_drawingArea->favourites().shortcutOpener() = [this](const QString &file) {
        return m_helpDocuments->openShortcut(file);
    };
}

// Connects commands, tool bars, program state and window layout through closures. It runs when the
// documents, the lifecycle and the drawing area are still null, so closures that use the drawing
// area or the lifecycle test them at the call. The wizards come from the initialiser list and need
// no test.
void MainWindowSession::connectFrame()
{
    // The locals window, commands and layout are references to objects reached through m_window.
    // Closures that capture them by reference therefore stay valid after this method has returned;
    // a local held by value could not be captured that way.
    MainWindow &window = *m_window;
    CommandRegistry &commands = window.commands();
    // A command's edit keeps its undo through all of the command's own state
    // switches (a dialog's OK, then its closing).
    commands.setCommandFrame([this](const std::function<void()> &handler) {
        // The scope object needs its name: it then lives until the handler has returned, while an
        // unnamed temporary would end before the handler starts.
        const UndoCommandScope command(m_c.state.g_PendingUndoKind);
        handler();
    });
    ToolBarSyncInputs syncInputs(*m_requests);
    syncInputs.setControlEnabled = [&window](const QString &name, bool on) {
        SetWindowControlEnabled(window, name, on);
    };
    syncInputs.setWalkButtonPictures = [this] {
        if (m_drawingArea && m_drawingArea->hasWalk())
            m_drawingArea->walk().syncWalkPathControls();
    };
    syncInputs.pluginMenuShow = [this] { return m_wizards->pluginMenuShow(); };
    // The inputs are complete before the synchronisation is built from them. The services, the
    // wizards, the subsystem hooks and the state hooks below all work with this one object.
    m_toolBarSync = std::make_unique<ToolBarSync>(commands, window.toolBars(), window.paneSplitter(), m_c, syncInputs);
    m_services->setToolBarSync(m_toolBarSync.get());
    m_wizards->setToolBarSync(m_toolBarSync.get());
    m_subsystems->setToolBarSync(m_toolBarSync.get());
    m_stateSwitch->setHooks(std::make_unique<FrameStateHooks>(FrameStateHooks::Parts{
        *m_toolBarSync, window.toolBars(), window.paneSplitter(), &window.statusPanels(), commands, m_c.state, window,
        m_c.environment.g_PaneLayout,
        [this] {
            if (m_drawingArea)
                m_drawingArea->mouse().SelectToolCursor();
        },
        // The auto-save at the next operation ("AutoSaveExecTiming" 1): a save that fell due is written now.
        [this] {
            if (m_lifecycle)
                m_lifecycle->autoSave().AutoSave();
        },
        [this]() -> TileSizeSlider * { return m_drawingArea ? &m_drawingArea->palette().tileSlider() : nullptr; },
        [this](bool enabled) { m_wizards->Mai_SetVuzireMenuEnabled(enabled); }}));
    auto inputs = std::make_unique<FrameStateInputs>(window.frameLayout(), m_c.state, *m_requests);
    // Counts as closed as long as there is no drawing area.
    inputs->setFileBrowserShown([this] { return m_drawingArea && m_drawingArea->library().browser().isOpen(); });
    inputs->setWizardId([this] { return m_wizards->exchange().g_WizardID; });
    // Ownership moves to the state switch, so both closures have to be set before this line;
    // inputs is empty after it.
    m_stateSwitch->setInputs(std::move(inputs));
    m_timerHooks = std::make_unique<FrameTimerHooks>(*m_toolBarSync, window.toolBars(), m_requests->views());

    ToolBarCommandHooks clicks(*m_requests);
    clicks.IsTileSliderEnabled = [this] {
        return m_drawingArea && m_drawingArea->palette().tileSlider().IsTileSliderEnabled();
    };
    clicks.ViewEasySet_Click = [this] {
        if (m_drawingArea)
            m_drawingArea->viewDialogs().ViewEasySet_Click();
    };
    clicks.ModelingNavigationButton = [this] {
        if (m_drawingArea)
            m_drawingArea->navigation().steps().ModelingNavigationButton();
    };
    clicks.resetPointer = [this, &window](bool always) {
        // An explicit cursor is removed only when its shape is not the arrow, so repeated calls
        // with the arrow showing leave the window alone.
        if (window.cursor().shape() != Qt::ArrowCursor)
            window.unsetCursor();
        // Leaving the main bar also takes the mouse-over picture off the navigation panel.
        if (always && m_drawingArea)
            m_drawingArea->navigation().steps().Navi_UpdateImages(-1);
    };
    m_toolBarCommands = std::make_unique<ToolBarCommands>(window.toolBars(), commands, m_c, clicks);
    m_services->setToolBarCommands(m_toolBarCommands.get());

    MainWindowLayout &layout = window.frameLayout();
    MainWindowLayout::Hooks layoutHooks;
    layoutHooks.Mai_ResizeSplit = [this] { m_services->Mai_ResizeSplit(); };
    // The floating tool windows that are open come back with the window.
    layoutHooks.showOpenToolWindows = [this] {
        if (m_drawingArea && m_drawingArea->tree().shown())
            m_drawingArea->tree().window()->show();
    };
    // Follow-ups of a change between the side panel's two forms; shown means the navigation panel
    // is now on show. PaletteShowMenu is then disabled, and enabled again when the panel goes.
    layoutHooks.sidePanelSwitched = [this](bool shown) {
        // The switch marks the side panel's two menu entries.
        m_services->setMenuEnabled(QStringLiteral("PaletteShowMenu"), !shown);
        // The navigation panel works with the palette panel on show.
        if (shown && m_drawingArea)
            m_drawingArea->palettePlacement().SetPaletteVisibleIF(true);
        // A material palette belongs to the navigation's steps.
        if (m_drawingArea)
            m_drawingArea->palette().followSidePanel(shown);
        // Applies the current state number again, without choosing a new one, after the menu entry
        // and the palettes have been adjusted to the panel.
        m_services->SetProgramState(m_c.g_ProgramState);
    };
    layout.setHooks(layoutHooks);
    // The side panel's two forms (the menus' own handlers are the navigation's).
    const auto showSidePanel = [this, &layout](bool navigation) {
        // ToggleNavigationPanel flips whatever is showing, so it runs only when the wanted form
        // differs. With the navigation panel already on show, showSidePanel(true) neither toggles
        // nor resizes; a plain toggle would hide the panel.
        if (layout.navigationPanelShown() != navigation) {
            layout.ToggleNavigationPanel();
            m_services->Form_Resize();
        }
    };
    commands.setHandler(QStringLiteral("PaletteShowMenu"), [this] {
        if (m_drawingArea)
            m_drawingArea->palettePlacement().PaletteShowMenu_Click();
    });
    commands.setHandler(QStringLiteral("ShowWorkMenu"), [this] { m_toolBarSync->ShowWorkMenu_Click(); });
    // Everything the user can rearrange on screen back as it was at first start.
    commands.setHandler(QStringLiteral("ResetAllMenu"), [this, &commands, &window, showSidePanel] {
        m_services->Mai_SetSplitView(5);
        commands.run(QStringLiteral("ResetSplitMenu"));
        showSidePanel(true);
        commands.run(commandId(QStringLiteral("PartsDispModeSelect"), 0));
        for (const char *toggle : {"ShadingModeMenu", "TextureModeMenu", "GridModeMenu"}) {
            const Command *c = commands.find(QString::fromLatin1(toggle));
            // These commands are toggles, so only the unchecked ones are run. With shading on and
            // texture off, TextureModeMenu runs and ShadingModeMenu is left alone; running both
            // would switch shading off. A name the registry does not find is skipped.
            if (c && !c->isChecked())
                commands.run(c->id());
        }
        window.toolBars().mainToolBar().selectListEntry(MainBarItem::ViewList, 1);
        m_services->SetProgramState(m_c.g_ProgramState);
    });
    // aboutToShow comes before the menu appears, so its entries are brought up to date at every
    // opening. A missing menu is left unconnected.
    if (QMenu *edit = window.menus().menu(QStringLiteral("EditMenu")))
        QObject::connect(edit, &QMenu::aboutToShow, &window, [this] { m_toolBarSync->EditMenu_Click(); });
}

// Runs the start-up between the lifecycle's beginSession and afterLoad. When Form_Load throws,
// afterLoad is not reached.
void MainWindowSession::load(const CommandLine &commandLine)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_lifecycle->beginSession();
    // Without a primary screen the load works with an assumed area of 1280 by 800.
    MainWindowLoad load({m_c, *m_services, *m_subsystems, *m_initialisation, *m_environment, m_messages,
                         screen ? screen->availableSize() : QSize(1280, 800), &m_lifecycle->recovery()});
    load.Form_Load(commandLine);
    m_lifecycle->afterLoad();
}

void MainWindowSession::quit() { m_lifecycle->quitSequence().Mai_ExecuteQuit(); }

// The handler is one object for the whole process and its closures hold this session, so the
// session has to live as long as a fatal error can still call them.
void MainWindowSession::installFatalErrorSteps()
{
    FatalErrorHandler &handler = FatalErrorHandler::instance();
    handler.setOperationLog(&m_c.log);
    handler.setSaveEmergencyCopy([this] { return m_lifecycle->autoSave().saveEmergencyCopy(); });
    // Unlike quit(), this passes false, which ends the program without the orderly-end mark.
    handler.setExecuteQuit([this] { m_lifecycle->quitSequence().Mai_ExecuteQuit({}, false); });
}

OpenningForm::Outcome startMainWindowSession(ProgramContext &context, MessagePresenter &messages,
                                             const QStringList &arguments, int screenDepth,
                                             std::unique_ptr<MainWindowSession> &session)
{
    OpenningForm splash(context, messages);
    return splash.Form_Load(arguments, screenDepth, [&](const CommandLine &commandLine) {
        // The caller's pointer is filled before load runs, and the fatal-error steps are installed
        // in between, so an error during the load already finds the emergency copy and the quit
        // sequence. If the splash never reaches this step, session keeps what it held.
        session = std::make_unique<MainWindowSession>(context, messages);
        session->installFatalErrorSteps();
        session->load(commandLine);
    });
}

} // namespace sora
