/*
 * Connects the linked-files dialog and the file-association table to their menu commands, the
 * hierarchy window and clicks in the walk-through. One runner, built on a replaceable desktop
 * object, serves both the dialog and the clicks. Both dialogs are modal, and each lowers the
 * hierarchy window before it runs and raises it again afterwards.
 */
#include "frame/session/linked_files_session.h"

#include "actions/clicked_objects.h"
#include "frame/session/walk_session.h"

#include "core/documents/file_name_dialogs.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/tree_commands_session.h"
#include "options/linked_file_desktop.h"
#include "options/linked_file_runner.h"
#include "options/desktop_applications.h"
#include "options/object_rel_set_form.h"
#include "options/run_env_set_form.h"
#include "parts/tree_service.h"

#include <QGuiApplication>

namespace sora {

// The runner's initialiser dereferences m_desktop, so the header must keep m_desktop declared
// before m_runner. That order also destroys the runner before the desktop it was built on.
LinkedFilesSession::LinkedFilesSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                       FileNameDialogs &fileDialogs, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_fileDialogs(fileDialogs)
    , m_messages(messages)
    , m_desktop(std::make_unique<SystemLinkedFileDesktop>())
    , m_runner(std::make_unique<LinkedFileRunner>(context.state, *m_desktop))
{
    m_window.commands().setHandler(QStringLiteral("SetObjectMenu"), [this] { SetObjectMenu_Click(); });
    m_window.commands().setHandler(QStringLiteral("ObjectRelEnvMenu"), [this] { ObjectRelEnvMenu_Click(); });
    // The hook shows the help text itself because Run_ObjectRelSetForm shows none; the menu
    // command does the same before its call.
    m_area.treeCommands().editorHooks().Run_ObjectRelSetForm = [this](int part) {
        m_area.requests().ShowCommandHelp(QStringLiteral("SetObject"));
        Run_ObjectRelSetForm(part);
    };
    // A click on a part in the walk-through opens its linked files.
    m_area.walk().clicks().setLinkedFileRunner(*m_runner, &m_window);
}

LinkedFilesSession::~LinkedFilesSession() = default;

void LinkedFilesSession::SetObjectMenu_Click()
{
    m_area.requests().ShowCommandHelp(QStringLiteral("SetObject"));
    Run_ObjectRelSetForm(m_c.state.g_SelectedParts);
}

void LinkedFilesSession::ObjectRelEnvMenu_Click()
{
    // The desktop's applications as they are now: one may have been installed since.
    const DesktopApplications applications(XdgFolders::fromEnvironment());
    sora::Run_EnvSetForm dialog({m_area.requests(), applications, m_messages}, &m_window);
    PartsTreeService &tree = m_area.tree();
    if (tree.shown())
        tree.SetWindowPos(-2);
    dialog.exec();
    // Asked afresh, since the hierarchy window may have been opened or closed while the dialog's
    // event loop ran.
    if (tree.shown())
        tree.SetWindowPos(-1);
}

// `desktop` must not be null, as it is dereferenced at once. A reference taken earlier from
// runner() is dead after this call.
void LinkedFilesSession::setDesktop(std::unique_ptr<LinkedFileDesktop> desktop)
{
    auto runner = std::make_unique<LinkedFileRunner>(m_c.state, *desktop);
    // The clicks move to the new runner before the old one is destroyed, so they are not left
    // pointing at a deleted object.
    m_area.walk().clicks().setLinkedFileRunner(*runner, &m_window);
    // Runner first, then desktop: the old runner is gone before the desktop it was built on. The
    // new runner's reference stays good, because moving the unique_ptr does not move the desktop
    // object.
    m_runner = std::move(runner);
    m_desktop = std::move(desktop);
}

void LinkedFilesSession::Run_ObjectRelSetForm(int part)
{
    if (part <= 0)
        return;
    // The sora:: prefix is needed: inside this member function the plain name finds the method,
    // not the dialog class. The empty braces hold the place of selectAnyFile, filled in below.
    sora::Run_ObjectRelSetForm::Services services{m_messages, m_area.requests(), *m_runner, {},
                                                  QGuiApplication::applicationDisplayName()};
    services.selectAnyFile = [this](QString &path) { return m_fileDialogs.Etc_SelectAnyFile(path); };
    sora::Run_ObjectRelSetForm dialog(std::move(services), &m_window);
    PartsTreeService &tree = m_area.tree();
    // The hierarchy window stays above every window, so it steps back while the dialog is up.
    if (tree.shown())
        tree.SetWindowPos(-2);
    dialog.load(part);
    dialog.exec();
    // Covers a hierarchy window that first appeared during the dialog as well; one closed
    // meanwhile is left alone.
    if (tree.shown())
        tree.SetWindowPos(-1);
}

} // namespace sora
