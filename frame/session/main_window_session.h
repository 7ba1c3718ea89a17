#pragma once
// frame/session: the main window and the composition of the running program:
// the session, the drawing area, and the hooks the frame answers for the start-
// up, the program state, the timer and the quit.
//
// The main window with everything its load and its end need: the services
// the start-up asks of the window, the initialisation of the engine and the
// settings, the environment at start and the quit sequence. Created by the
// last step of the splash start-up; lives until the program ends.

#include "core/basics/command_line.h"
#include "core/documents/document_commands.h"
#include "core/start/main_initialisation.h"
#include "core/start/openning_form.h"
#include "core/start/start_environment.h"
#include "core/start/subsystem_hooks.h"
#include "frame/session/main_window.h"
#include "frame/lifecycle/document_lifecycle.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/frame_subsystem_hooks.h"
#include "frame/session/frame_timer_hooks.h"
#include "frame/toolbars/tool_bar_commands.h"
#include "frame/toolbars/tool_bar_sync.h"
#include "frame/session/main_window_services.h"
#include "frame/state/program_state.h"

#include <memory>

namespace sora {

class HelpDocuments;
class HighQualitySession;
class LinkedFilesSession;
class AttributesSession;
class OptionsSession;
class MailSession;
class SiblingExportsSession;
class PlugInShapesSession;
class OutputSession;
class WizardsSession;
class MainWindowRequests;
class MaterialServices;
class MessagePresenter;
class ProgramContext;

class MainWindowSession {
public:
    MainWindowSession(ProgramContext &context, MessagePresenter &messages);
    ~MainWindowSession();

    /// The main window's load (throws a ProgramError when the engine cannot start).
    void load(const CommandLine &commandLine);
    /// The quit sequence of an orderly end (close box, quit command).
    void quit();
    /// A fatal error's end: emergency copy, quit sequence without the
    /// orderly-end mark. Installs itself into the fatal-error handler.
    void installFatalErrorSteps();

    MainWindow &window() { return *m_window; }
    MainWindowServices &services() { return *m_services; }
    QuitSequence &shutDown() { return m_lifecycle->quitSequence(); }
    DocumentLifecycle &lifecycle() { return *m_lifecycle; }
    DrawingAreaSession &drawingArea() { return *m_drawingArea; }
    /// Files linked to parts: their dialog and the program's one runner that opens them.
    LinkedFilesSession &linkedFiles() { return *m_linkedFiles; }
    AttributesSession &attributes() { return *m_attributes; }
    /// The high-quality image and the render-file output.
    HighQualitySession &highQuality() { return *m_highQuality; }
    /// Image files, the clipboard copy and printing of the panes.
    OutputSession &output() { return *m_output; }
    /// The options dialog 環境設定.
    OptionsSession &options() { return *m_options; }
    /// The installed wizards and plug-ins, the hand-over record and the wizard data.
    WizardsSession &wizards() { return *m_wizards; }
    /// The mail with the document attached.
    MailSession &mail() { return *m_mail; }
    SiblingExportsSession &siblingExports() { return *m_siblingExports; }
    /// The help menu's web pages and manuals, and the palette's download page.
    HelpDocuments &helpDocuments() { return *m_helpDocuments; }
    PlugInShapesSession &plugInShapes() { return *m_plugInShapes; }

private:
    void connectFrame();
    void connectHelpDocuments();

    ProgramContext &m_c;
    MessagePresenter &m_messages;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ProgramStateSwitch> m_stateSwitch;
    std::unique_ptr<MainWindowServices> m_services;
    std::unique_ptr<MainWindowRequests> m_requests;
    std::unique_ptr<ToolBarSync> m_toolBarSync;
    std::unique_ptr<ToolBarCommands> m_toolBarCommands;
    std::unique_ptr<FrameTimerHooks> m_timerHooks;
    std::unique_ptr<FrameSubsystemHooks> m_subsystems;
    std::unique_ptr<WizardsSession> m_wizards;
    std::unique_ptr<MainInitialisation> m_initialisation;
    std::unique_ptr<StartEnvironment> m_environment;
    std::unique_ptr<MaterialServices> m_materials;
    std::unique_ptr<DocumentCommands> m_documents;
    std::unique_ptr<DocumentLifecycle> m_lifecycle;
    std::unique_ptr<DrawingAreaSession> m_drawingArea;
    std::unique_ptr<LinkedFilesSession> m_linkedFiles;
    std::unique_ptr<AttributesSession> m_attributes;
    std::unique_ptr<HighQualitySession> m_highQuality;
    std::unique_ptr<OutputSession> m_output;
    std::unique_ptr<OptionsSession> m_options;
    std::unique_ptr<MailSession> m_mail;
    std::unique_ptr<SiblingExportsSession> m_siblingExports;
    std::unique_ptr<HelpDocuments> m_helpDocuments;
    std::unique_ptr<PlugInShapesSession> m_plugInShapes;
};

/// The program's start as the desktop starts it: the splash start-up with
/// `arguments` (without the program's name), whose last step makes the main
/// window's session into `session`, installs its fatal-error steps and loads
/// the command line.
OpenningForm::Outcome startMainWindowSession(ProgramContext &context, MessagePresenter &messages,
                                             const QStringList &arguments, int screenDepth,
                                             std::unique_ptr<MainWindowSession> &session);

} // namespace sora
