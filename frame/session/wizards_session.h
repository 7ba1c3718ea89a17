#pragma once
// The wizards and plug-ins in the running program: the installed lists and
// their menu switches, the hand-over record with the companion programs, the
// document's wizard data with its chooser, the wizard runs and the hand-back
// of wizard parts. The start-up reads the switches and the record through the
// frame's subsystem hooks; the quit clears the record; the creation menu's
// plug-in entry follows the plug-in switch.

#include "core/lifecycle/quit_sequence.h"
#include "output/exchange_info.h"
#include "output/wizard_data_list.h"
#include "output/wizard_registry.h"

#include <memory>

namespace sora {

class DocumentCommands;
class DrawingAreaSession;
class FrameSubsystemHooks;
class MainWindow;
class MainWindowHooks;
class MessagePresenter;
class ProgramContext;
class QuitSequence;
class ToolBarSync;
class WizAskForm;
class WizListForm;
class WizardReEdit;
class WizardRun;

class WizardsSession {
public:
    /// Neither is owned; both must outlive the object.
    WizardsSession(ProgramContext &context, MainWindow &window);
    ~WizardsSession();

    /// The work-menu switch lives with the tool-bar sync (its menu command);
    /// the record reads it into and writes it from there.
    void setToolBarSync(ToolBarSync *sync) { m_sync = sync; }

    /// What the runs and the hand-back work with, made after this session;
    /// none is owned, all must outlive it. Connects the re-edit command, the
    /// navigation's floor-plan button and the part dialog's wizard button.
    struct Program {
        DocumentCommands &documents;
        DrawingAreaSession &area;
        FrameSubsystemHooks &subsystems;
        QuitSequence &quit;
        MessagePresenter &messages;
        /// The window's first show takes the start-up's place and size.
        MainWindowHooks &windowHooks;
    };
    void connectProgram(const Program &program);

    WizardRegistry &registry() { return m_registry; }
    ExchangeInfo &exchange() { return m_exchange; }
    WizardDataList &wizardData() { return m_wizardData; }
    /// "ウィザードデータ一覧", made on first use.
    WizListForm &wizListForm();
    /// The re-edit question, made on first use.
    WizAskForm &wizAskForm();
    /// The wizard runs and the hand-back; null before connectProgram.
    WizardRun *run() { return m_run.get(); }
    WizardReEdit *reEdit() { return m_reEdit.get(); }

    /// The start-up's reading of the record; the work-menu switch follows it.
    CommandLine readExchangeInfo();
    /// WriteExchangeInfo in `mode` with the work-menu switch as it is now.
    void writeExchangeInfo(int mode);
    /// Whether the creation menu's plug-in entry may be used: the plug-in switch.
    int pluginMenuShow() const;

    /// Mai_ExeWizard2 (nothing before connectProgram).
    void Mai_ExeWizard2(int wizardId, int renewal);
    /// The start-up twin.
    void Mai_AdoptWizardScript();
    /// Mai_CheckWizardParts: true when the document holds floor-plan wizard
    /// parts; then the navigation panel comes up and the re-edit entry is on.
    bool Mai_CheckWizardParts();
    /// The re-edit entry "VuzireMenu" and the navigation's floor-plan button
    /// with its picture.
    void Mai_SetVuzireMenuEnabled(bool enabled);
    /// The part plug-ins of the creation menu (ModelPlugIn), one entry per
    /// installed plug-in, built once at start-up.
    void Mai_InitPlugInMenu();
    /// "メインメニューに戻る": after the save question, the hand-over cleared
    /// and the program ended, starting the launcher menu with "/r". Nothing
    /// when the launcher is not installed (the entry is hidden then).
    void WorkMenu_Click();
    /// "テクスチャ・背景作成": the installed image program runs on its own,
    /// the window hidden until it ends (greyed when it is not installed).
    void GazouKakouMenu_Click();
    /// The launcher menu with its "/r"; empty when it is not installed.
    FollowOnProgram launcherMenu() const;
    /// Runs the part plug-in captioned `name` as a new part (ModelPlugIn_Click).
    void ModelPlugIn_Click(const QString &name);
    /// The part dialog's wizard button on a plug-in part: the plug-in runs
    /// on the part's recorded parameters and its result replaces the part.
    /// The new part, or -1 when nothing was replaced.
    int reEditWithPlugIn(int part);

private:
    class Host;

    ProgramContext &m_c;
    MainWindow &m_window;
    ToolBarSync *m_sync = nullptr;
    WizardRegistry m_registry;
    WizardDataList m_wizardData;
    ExchangeInfo m_exchange;
    std::unique_ptr<WizListForm> m_wizListForm;
    std::unique_ptr<WizAskForm> m_wizAskForm;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<WizardRun> m_run;
    std::unique_ptr<WizardReEdit> m_reEdit;
    DrawingAreaSession *m_area = nullptr;
    FrameSubsystemHooks *m_subsystems = nullptr;
    DocumentCommands *m_documents = nullptr;
    QuitSequence *m_quit = nullptr;
};

} // namespace sora
