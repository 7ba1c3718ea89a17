/*
 * Carries the program from its start to a usable main window: initialisation, recovery offer,
 * command line, start file and wizard start. Form_Load runs the numbered steps and calls the other
 * methods. A recovered document takes precedence over a start file, and a start file over the
 * empty new document. loadScript and loadDocument share afterLoad for success and startFailedEmpty
 * for a failed load. The hooks do the work in the window and the subsystems, and ProgramContext
 * holds the state shared between the steps.
 */
#include "main_window_load.h"

#include "core/lifecycle/abnormal_end_recovery.h"
#include "core/services/asset_locator.h"
#include "core/start/main_initialisation.h"
#include "core/start/main_window_hooks.h"
#include "core/basics/message_presenter.h"
#include "core/start/program_context.h"
#include "core/basics/program_error.h"
#include "core/services/progress_message.h"
#include "core/services/sound_player.h"
#include "core/start/start_environment.h"
#include "core/start/subsystem_hooks.h"
#include "qvi.h"

namespace sora {

namespace {

const QString kLoadingText = QStringLiteral("データ読み込み中．．．しばらくお待ち下さい");
const QString kLoadFailedText = QStringLiteral("読み込みに失敗しました");
const QString kLoadDoneText = QStringLiteral("読み込みを終了しました");

// Matches a slash and exactly one letter in either case. The letter passed in must be upper case:
// "/m" matches 'M', but "/M1" does not match.
bool optionIs(const QString &option, QChar letter)
{
    return option.size() == 2 && option[0] == QLatin1Char('/') && option[1].toUpper() == letter;
}

} // namespace

MainWindowLoad::MainWindowLoad(const Collaborators &c)
    : m_c(c)
{
}

void MainWindowLoad::log(const QString &line) const { m_c.context.WriteOperationLog(line); }

// Does nothing unless the start-up message is active and its window exists, so steps can report
// without checking first.
void MainWindowLoad::progress(int position)
{
    if (m_c.context.start.g_BridgeMessageActive && m_c.context.g_BridgeMessage())
        m_c.context.g_BridgeMessage()->SetProgressPos(position);
}

// Offers the automatically saved copy after an abnormal end. Form_Load calls it after the start
// environment is read, because g_PrevAbend comes from there, and before it decides whether to make
// a new document.
void MainWindowLoad::offerRecovery()
{
    // A start with a wizard script makes no offer, and only the value 1 counts as an abnormal end
    // here.
    if (!m_c.subsystems.wizardScriptFile().isEmpty() || m_c.context.startEnvironment.g_PrevAbend != 1)
        return;
    if (!m_c.recovery)
        return;
    const QString autoSaved = m_c.recovery->candidate(m_c.context.startEnvironment.g_PrevAbend);
    if (autoSaved.isEmpty())
        return;
    ProgressMessage *bridge = m_c.context.g_BridgeMessage();
    // The progress window is taken down before the question is asked. Its data goes back to 0, so
    // this branch is not taken again for the same message.
    if (m_c.context.start.g_BridgeMessageActive && bridge && bridge->GetData() > 0) {
        bridge->HideBridgeMessage();
        bridge->setData(0);
    }
    // Set before the answer is known: it records that the question came up, even when the user
    // declines.
    m_recoveryOffered = true;
    if (!m_c.recovery->ask(m_c.messages, &m_c.context.log))
        return;
    log(QStringLiteral("ファイル再読み込み開始"));
    // Kind 1 leaves the recovered document unnamed, so it does not take the path of the automatic
    // copy.
    if (m_c.window.Mai_OpenFileByPath(autoSaved, 1)) {
        log(QStringLiteral("ファイル再読み込み終了"));
    } else {
        // The copy could not be read: the user still gets an empty document.
        m_c.window.Mai_NewFile();
        m_c.window.ShowStatusMessage(kLoadFailedText);
    }
    m_c.window.showWindow();
    log(QStringLiteral("メイン画面表示終了"));
    // Set whether or not the copy could be read, since a document exists either way. Form_Load
    // then makes no new document and skips the start file.
    m_windowShownByRecovery = true;
}

// Only resets the pointer and shows the message. The empty document comes from Form_Load, which
// makes it before this call for an unknown kind of file and after it for a refused document.
void MainWindowLoad::refuseStartFile(const QString &file)
{
    // The window does not stay hidden: the user gets an empty document and the message.
    m_c.window.setBusyCursor(false);
    m_c.messages.show(StartFileRefusalTitle(), StartFileRefusalMessage(file),
                      MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
}

// Leaves an empty document after a failed load. Flag 1 opens the scene afresh, so nothing half
// read stays in it. If even that fails there is nothing to go on with, and the error is thrown.
void MainWindowLoad::startFailedEmpty(const QString &statusText)
{
    const InitResult r = m_c.initialisation.Mai_Initialize(1);
    if (!r)
        throw ProgramError(kInternalErrorNumber, r.errorMessage());
    m_c.window.Mai_NewFile();
    m_c.window.RefreshPanes();
    m_c.window.ShowStatusMessage(statusText);
    m_c.window.setBusyCursor(false);
}

// Brings colours, lights, panes, printouts and view lists in line with the scene just loaded. Both
// loaders call it only after the engine has reported success.
void MainWindowLoad::afterLoad()
{
    m_c.subsystems.ClearUnloadedTextures();
    m_c.subsystems.Col_FillColorList();
    Qvi_TurnLights(1);
    m_c.window.Mai_ResizeSplit();
    m_c.window.Mai_PrintGridInterval();
    m_c.window.Mai_PrintBaseSize();
    m_c.subsystems.Mai_ViewPointToMenu();
    m_c.subsystems.Viw_FillViewList();
}

void MainWindowLoad::returnFromFloorPlan(bool navigate)
{
    // 26: back from the floor-plan program (/M): the perspective bar's rotate
    // tool is pressed, the bridge sound plays and the navigation panel opens
    // on its first group.
    if (navigate) {
        m_c.window.ViewBar_ButtonClick(3, 3);
        const QString sound = AssetLocator().find(QStringLiteral("sound/se_bridge_2.wav"));
        // The sound is optional: it needs sound switched on, a player and a file that was found.
        // The panel opens without it.
        if (m_c.context.start.g_SoundEnabled && m_c.context.g_SoundPlayer() && !sound.isEmpty())
            m_c.context.g_SoundPlayer()->PlaySingle(sound);
        m_c.subsystems.Navi_Execute(0, false);
    } else if (m_c.subsystems.wizardEditMode() == 1) {
        m_c.subsystems.Mai_FixedViewChange(1);
    }
}

// Runs a script into the scene, with true for success. A failure has already left an empty
// document behind, so the caller need not make one.
bool MainWindowLoad::loadScript(const QString &file, const QString &option)
{
    log(QStringLiteral("スクリプト読み込み開始"));
    m_c.window.setBusyCursor(true);
    m_c.window.ShowStatusMessage(kLoadingText);
    const int r = Qvi_LoadScript(0, file, 0);
    m_c.window.setBusyCursor(false);
    // Only a negative result is a failure; 0 and positive results go on.
    if (r < 0) {
        startFailedEmpty(kLoadFailedText);
        m_c.subsystems.Pal_SelectKind(1);
        return false;
    }
    m_c.window.RefreshByChange(5);
    m_c.window.ShowStatusMessage(kLoadDoneText);
    afterLoad();
    // With /A the views are fitted to the scene before the start view is read below, so the start
    // view is the fitted one.
    if (optionIs(option, QLatin1Char('A'))) {
        Qvi_ViewWholeOrthogonal(0);
        Qvi_ViewWholePerspective(0, 0, 1.0f);
    }
    // The view the document starts with, for 保存時の視点: the script's, not the empty start's.
    m_c.context.state.startView.readFromEngine();
    m_c.subsystems.FillPartsLayerCombo();
    m_c.subsystems.Mai_SetWalkMethodChecks();
    m_c.window.Mai_SetDisplayModeChecks();
    m_c.subsystems.SelectPartsLayer(m_c.context.state.g_CurrentLevel);
    // A scene built by a script counts as changed from the beginning; loadDocument sets no such
    // mark.
    m_c.context.state.g_DocumentModified = 1;
    return true;
}

// Loads a document in two stages. The header check refuses a file before anything is touched,
// while a failure in the engine's load goes through startFailedEmpty.
bool MainWindowLoad::loadDocument(const QString &file)
{
    log(QStringLiteral("３Ｄファイル読み込み開始"));
    int width = 0, height = 0, bits = 0, dataOffset = 0;
    // Besides testing the file, this gives the offset at which Qvi_LoadFile starts to read the
    // document's data.
    if (Qvi_GetBmpSize(file, width, height, bits, dataOffset) != 0) {
        refuseStartFile(file);
        return false;
    }
    m_c.window.setBusyCursor(true);
    const int slash = file.lastIndexOf(QLatin1Char('/'));
    // Keeps the trailing slash: "/a/b/c" gives "/a/b/". A bare name gives an empty folder, and "."
    // is used instead.
    const QString folder = slash >= 0 ? file.left(slash + 1) : QString();
    Qvi_SetSearchPath(0, 0, folder.isEmpty() ? QStringLiteral(".") : folder);
    Qvi_SetSearchPath(0, 0, m_c.context.state.g_TempFolder);
    m_c.window.ShowStatusMessage(kLoadingText);
    QString comment;
    int flags = 0;
    const int r = Qvi_LoadFile(-1, file, comment, dataOffset, flags);
    // Two removals for the two paths added above. They stand before the test of the result, so a
    // failed load does not leave its folders in the search.
    Qvi_DeleteSearchPath(0, 0);
    Qvi_DeleteSearchPath(0, 0);
    if (r != 0) {
        startFailedEmpty(kLoadFailedText);
        m_c.messages.show(m_c.context.start.g_ProductTitle,
                          QStringLiteral("3DRモードで表示できるデータ容量を越えています。"),
                          MessagePresenter::Icon::None, MessagePresenter::Buttons::Ok);
        m_c.subsystems.Pal_SelectKind(1);
        return false;
    }
    m_c.window.RefreshByChange(5);
    m_c.window.ShowStatusMessage(kLoadDoneText);
    WorkingState &st = m_c.context.state;
    const QString preserved = m_c.subsystems.preserveFileName();
    // A preserved name comes first; a document in wizard edit mode stays without a path; otherwise
    // the file's own path is taken.
    st.g_CurrentFilePath = !preserved.isEmpty() ? preserved
                           : m_c.subsystems.wizardEditMode() == 1 ? QString()
                                                                  : file;
    st.g_CurrentFileComment = comment;
    st.g_CurrentFileFlags = flags;
    afterLoad();
    // The selection is saved around the filling of the layer list and put back, so that refilling
    // the list cannot change it.
    const int selected = st.g_SelectedParts;
    m_c.subsystems.FillPartsLayerCombo();
    st.g_SelectedParts = selected;
    bool floorPlanParts = false;
    // Stops at the first part whose wizard ID is 2, as one is enough to choose layer mode 1. A
    // negative index ends the walk, so an empty scene gives mode 0.
    for (int part = Qvi_GetTopPartsIndex(); part >= 0 && !floorPlanParts; part = Qvi_GetNextPartsIndex())
        floorPlanParts = Qvi_GetWizardID(part) == 2;
    m_c.subsystems.SetPartsLayerMode(floorPlanParts ? 1 : 0);
    // The view the document was saved with, for 保存時の視点.
    st.startView.readFromEngine();
    m_c.subsystems.Mai_SetWalkMethodChecks();
    m_c.window.Mai_SetDisplayModeChecks();
    m_c.window.setBusyCursor(false);
    return true;
}

// The order of the steps matters: the engine and settings come first, because nearly everything
// after them uses both, and the window is shown last unless recovery showed it. A failed
// initialisation throws before the palettes and tool bars are set up.
void MainWindowLoad::Form_Load(const CommandLine &commandLine)
{
    ProgramContext &ctx = m_c.context;
    MainWindowHooks &win = m_c.window;
    SubsystemHooks &sub = m_c.subsystems;

    // 1-2: controls, hidden window, engine and settings.
    sub.Mai_InitPopupEntries();
    log(QStringLiteral("MainWindow Form_Load"));
    win.hideWindow();
    log(QStringLiteral("データ初期化開始"));
    const InitResult init = m_c.initialisation.Mai_Initialize(0);
    if (!init)
        throw ProgramError(kInternalErrorNumber, init.errorMessage());
    log(QStringLiteral("データ初期化開始"));

    // 3-6: walk palette, tool bars, palettes, environment.
    sub.SyncCustomWalkParams();
    sub.Mai_InitWalkPalette();
    log(QStringLiteral("ウォークスルーパレット設定終了"));
    sub.Mai_InitPlugInMenu();
    sub.Mai_InitToolBars();
    log(QStringLiteral("ＯＣＸ初期化終了"));
    sub.Pal_ReadSettings();
    log(QStringLiteral("パレット初期化終了"));
    log(QStringLiteral("環境初期化開始"));
    // Has to run before offerRecovery, which reads the result of the previous run from this value.
    ctx.startEnvironment = m_c.environment.Mai_InitializeEnvironment(m_c.screenSize);
    log(QStringLiteral("環境初期化終了"));
    log(QStringLiteral("オープニングフォームアンロード終了"));

    // 8: the command line, or what a co-operating program handed over.
    CommandLine line = commandLine;
    // A command line of the program's own wins; the hand-over is asked for only when there is
    // none.
    if (line.isEmpty()) {
        const CommandLine handOver = sub.ReadExchangeInfo();
        if (!handOver.isEmpty())
            line = handOver;
    }
    m_option = line.option;
    m_startFile = line.file;
    // Trimmed because either half may be empty: "/M" alone would otherwise end in a space and a
    // file alone begin with one.
    m_commandLine = line.isEmpty() ? QString() : (line.option + QLatin1Char(' ') + line.file).trimmed();
    if (sub.hideWorkMenu() == 1)
        win.setMenuChecked(QStringLiteral("ShowWorkMenu"), false);
    sub.ReadWizardExchangeInfo();
    log(QStringLiteral("連携情報レジストリ取得終了"));

    // 9-11: navigation panel, recovery offer, new document.
    if (sub.wizardId() == 2 && !sub.navigationPanelShown())
        sub.ToggleNavigationPanel();
    offerRecovery();
    log(QStringLiteral("アベンドチェック終了"));
    // Every start without a start file begins with a new document, an option
    // alone (/M, /W, /U) included; a start file makes its own.
    if (!m_windowShownByRecovery && sub.wizardId() == 0 && line.file.isEmpty()) {
        // Tool bar syncing is off only while the new document is made, and comes back on directly
        // after it.
        ctx.state.g_ToolBarSyncEnabled = 0;
        win.Mai_NewFile();
        ctx.state.g_ToolBarSyncEnabled = -1;
        sub.SetPartsLayerMode(0);
    }

    // 12-16.
    float tall = 0;
    Qvi_GetTall(tall);
    log(QStringLiteral("高さ設定終了"));
    // An empty user version is filled with the current one; a stored version is left alone.
    if (ctx.g_RegistClass.UserVersion().isEmpty())
        ctx.g_RegistClass.setUserVersion(ctx.g_RegistClass.CurrentVersion());
    sub.ReadNavigatorData();
    log(QStringLiteral("ナビゲーションデータ取得終了"));
    for (int kind = 0; kind <= 4; ++kind)
        sub.Pal_LoadTabs(kind);
    log(QStringLiteral("パレットタブロード終了"));
    sub.LoadRecentFilesMenu();
    log(QStringLiteral("以前の読み込みファイルメニュー追加終了"));

    // 17-20: options and the start file.
    ctx.start.g_StartMode = 0;
    ctx.start.g_StartWizardPending = false;
    int wizardToStart = -1;
    bool startFileLoaded = false;
    bool floorPlanNavigation = false;
    bool wizardStart = false;
    if (!m_commandLine.isEmpty()) {
        log(QStringLiteral("コマンドラインオプションチェック開始"));
        const StartRequest request = EvaluateCommandLine(line);
        ctx.start.g_StartMode = request.startMode;
        floorPlanNavigation = request.floorPlanNavigation;
        if (optionIs(m_option, QLatin1Char('U'))) {
            wizardStart = true;
            // A wizard start overrides the mode found in the command line, so the mode 1 and 2
            // branch further down is not taken.
            ctx.start.g_StartMode = 0;
            log(QStringLiteral("コマンドラインオプションチェック-ウィザードを起動する"));
            if (request.startWizardPending) {
                ctx.start.g_StartWizardPending = true;
                // The number is only remembered here. The wizard starts at the very end, once
                // palettes and menus are ready.
                wizardToStart = request.wizardNumber;
                win.hideWindow();
            }
            // Without a number the program starts normally with the new document made above.
            m_startFile.clear();
        }
        log(QStringLiteral("コマンドラインオプションチェック終了"));
        // A document brought back by recovery is not replaced by the start file.
        if (!m_startFile.isEmpty() && !m_windowShownByRecovery) {
            switch (ClassifyStartFile(m_startFile)) {
            case StartFileKind::Script:
                // The result is not needed, as a failed script leaves an empty document itself.
                // startFileLoaded stays false after a script, so /V or /W would still run the open
                // command.
                loadScript(m_startFile, m_option);
                m_startFile.clear();
                break;
            case StartFileKind::Document:
                startFileLoaded = loadDocument(m_startFile);
                if (!startFileLoaded) {
                    // A refused file never reached the engine, so the scene may have no document
                    // yet; one is made when the root has no child parts.
                    if (!Qvi_GetChildPartsNum(0))
                        win.Mai_NewFile();
                    m_startFile.clear();
                }
                break;
            default:
                win.Mai_NewFile();
                refuseStartFile(m_startFile);
                m_startFile.clear();
                break;
            }
        }
    }

    // 21: a wizard start (/U) goes on at step 22: no wizard script is adopted.
    if (!wizardStart) {
        // Comes after the start file, so a script is adopted with that document already in place.
        log(QStringLiteral("ウィザードスクリプト読み込み開始"));
        sub.Mai_AdoptWizardScript();
        log(QStringLiteral("ウィザードスクリプト読み込み終了"));
        progress(185);
        sub.selectAutoPlayEntry(0);
    }

    // 22: below 16 bits per pixel the grid is not shown.
    win.setBusyCursor(false);
    ctx.state.g_Printing = 0;
    if (win.windowColorDepth() < 16) {
        m_c.messages.show(ctx.start.g_ProductTitle,
                          QStringLiteral("表示色が２５６色以下なので、グリッド表示をＯＦＦに設定します"),
                          MessagePresenter::Icon::Information, MessagePresenter::Buttons::Ok);
        // 13 is binary 1101, so the mask clears the bit of value 2 and keeps those of 1, 4 and 8:
        // mode 3 becomes 1, and 2 becomes 0.
        Qvi_SetGridMode(Qvi_GetGridMode() & 13);
        win.setMenuChecked(QStringLiteral("GridModeMenu"), false);
    }

    // 23: menus.
    log(QStringLiteral("メニュー設定開始"));
    win.SetProgramState(win.programState());
    win.setMenuCaption(QStringLiteral("QuitMenu"), ctx.start.g_ProductTitle + QStringLiteral("の終了(&X)"));
    win.setMenuEnabled(QStringLiteral("ExportPelnorMenu"), false);
    sub.AppendMenuShortcutTexts();
    ctx.state.g_LastWindowPos = win.windowPosition();

    // 24-26.
    if (ctx.start.g_StartMode == 1 || ctx.start.g_StartMode == 2) {
        // The walk starts only with a document that was really loaded; after a failure or a script
        // the edit menus are switched instead.
        if (startFileLoaded)
            sub.WalkThrough_Click();
        else
            sub.ShowEditMenus(false);
        log(QStringLiteral("起動モード切替終了"));
    }
    sub.SetTilePanelVisible(true);
    sub.Tex_InitTileLabel();
    sub.Pal_SelectKind(1);
    progress(190);
    log(QStringLiteral("パレット選択終了"));
    if (sub.Mai_CheckWizardParts())
        returnFromFloorPlan(floorPlanNavigation);

    // 27: /V or /W without a loaded file runs the open command.
    if ((m_commandLine.isEmpty() || !startFileLoaded)
        && (optionIs(m_option, QLatin1Char('V')) || optionIs(m_option, QLatin1Char('W')))) {
        // The start-up's progress window stays on top of everything: it goes
        // before the Open dialog, which would otherwise lie under it.
        if (ctx.start.g_BridgeMessageActive && ctx.g_BridgeMessage())
            ctx.g_BridgeMessage()->HideBridgeMessage();
        // The window is disabled around the dialog so that it takes no input of its own meanwhile,
        // and enabled again whether or not a file was opened.
        win.setWindowEnabled(false);
        win.OpenMenu_Click();
        win.setWindowEnabled(true);
        log(QStringLiteral("ファイルオープン終了"));
    }

    // 28.
    if (ctx.start.g_BridgeMessageActive && ctx.g_BridgeMessage()) {
        // Moves the bar to its last position, after 185 and 190 above, before the window is taken
        // down.
        ctx.g_BridgeMessage()->SetProgressPos(200);
        ctx.g_BridgeMessage()->HideBridgeMessage();
        ctx.g_BridgeMessage()->setData(0);
    }
    log(QStringLiteral("MainWindow Form_Load 終了"));
    // A number below 0 means that no wizard was chosen, and the start then ends like an ordinary
    // one.
    if (ctx.start.g_StartWizardPending && wizardToStart >= 0) {
        sub.SetTileSliderEnabled(false);
        sub.Mai_ExeWizard2(wizardToStart, 0);
        // While a wizard runs the main window stays hidden, as step 20 left it.
        if (!sub.wizardRunning() && !win.isWindowVisible()) {
            // No wizard program runs to hand the window back: show it.
            win.showWindow();
        }
    } else if (!win.isWindowVisible()) {
        // Recovery may have shown the window already, hence the test before this.
        win.showWindow();
    }
}

} // namespace sora
