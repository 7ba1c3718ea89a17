/*
 * Connects the action and walk-path editor window to the menu, the parts tree, the drawing panes
 * and the walk-path lists, and keeps at most one such window loaded. Both ways in, ActionSet and
 * openPath, get their window from newForm, which either raises the loaded one and returns null or
 * builds one with its services and signal handlers. The guarded pointer m_form is the shared
 * state: the pane hooks, the placement queries and the destructor go through it. On unloading, the
 * window's placement is saved for its successor and the window is deleted from the event loop.
 */
#include "frame/session/schedule_editor_session.h"

#include "actions/schedule_form.h"
#include "actions/sound_form.h"
#include "core/documents/document_commands.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/tree_commands_session.h"
#include "frame/session/view_dialogs_session.h"
#include "core/start/program_context.h"
#include "panes/selection_name_offset.h"
#include "parts/level_switches.h"
#include "parts/parts_list_dialog.h"
#include "parts/tree_service.h"
#include "views/walk_path_lists.h"
#include "panes/drawing_panes.h"
#include "panes/mouse_dispatch.h"

namespace sora {

ScheduleEditorSession::ScheduleEditorSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                             MainWindowServices &services, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("ModelActionMenu"), [this] { ModelActionMenu_Click(); });
    TreeEditorHooks &editors = m_area.treeCommands().editorHooks();
    editors.ActionSet = [this] { ActionSet(); };
    editors.scheduleEditorOpen = [this] { return scheduleEditorOpen(); };
    // The edited walk path over the orthographic panes while the editor shows it.
    m_area.drawingPanes().route().hooks().routePolyline = [this](int pane) {
        // An empty polyline while the editor is closed means there is no route for the pane to
        // draw.
        return scheduleEditorOpen() ? m_form->routePolyline(pane) : std::vector<QPoint>{};
    };
    // The view changed by a drag in the panes goes into the key at the path page's cursor.
    m_area.mouse().hooks().SetViewParamater = [this] {
        if (scheduleEditorOpen())
            m_form->SetViewParamater();
    };
}

void ScheduleEditorSession::connectWalkPaths(WalkPathLists &lists)
{
    // Kept beyond this call because the pathDeleted and pathKept handlers in newForm use it; until
    // it is set they skip the list update.
    m_lists = &lists;
    WalkPathListHooks &hooks = lists.hooks();
    hooks.setScheduleCaption = [this](const QString &caption) { m_caption = caption; };
    hooks.createNewPath = [this] { return openPath(true, -1); };
    hooks.editPath = [this](int lead) { return openPath(false, lead); };
}

bool ScheduleEditorSession::openPath(bool newPath, int lead)
{
    ScheduleForm *form = newForm();
    if (!form)
        return false;
    form->setWindowTitle(m_caption.isEmpty() ? ScheduleForm::defaultCaption() : m_caption);
    // A caption serves one opening, so a later one for which setScheduleCaption was not called
    // falls back to the default caption.
    m_caption.clear();
    if (newPath ? form->createNewPath() : form->editPath(lead))
        return true;
    // Nothing was opened: the caller puts the program back as it was.
    delete form;
    return false;
}

// The form is also a child of the main window, so it may already be gone; m_form is then null and
// the delete does nothing. Otherwise it must go here, since its callbacks capture this session.
ScheduleEditorSession::~ScheduleEditorSession() { delete m_form.data(); }

void ScheduleEditorSession::ModelActionMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("ModelAction"));
    ActionSet();
}

void ScheduleEditorSession::ActionSet()
{
    // Null means an open editor was raised instead, and that one must be left as it is.
    ScheduleForm *form = newForm();
    if (form && !form->ActionSet())
        delete form;
}

ScheduleForm *ScheduleEditorSession::newForm()
{
    if (scheduleEditorOpen()) {
        m_form->raise();
        m_form->activateWindow();
        return nullptr;
    }
    ScheduleEditorServices s(m_area.requests(), m_c.state, m_c.environment, m_messages);
    // The part starts at -1, so the editor receives -1 if the list dialog leaves it unset.
    s.selectPartsIndexWithoutRoot = [](QWidget *owner) {
        int part = -1;
        PartsListForm::selectPartsIndexWithoutRoot(part, owner);
        return part;
    };
    // The answer is passed on through m_form, not a raw pointer, because the editor may be gone
    // when the view dialog reports back.
    s.ShowForm = [this](int lead, int key) {
        return m_area.viewDialogs().ShowForm(lead, key, [this](bool ok) {
            if (m_form)
                m_form->returnFromViewDialog(ok);
        });
    };
    s.SoundSet = [this](int model, int keyCount) { SoundSet(model, keyCount); };
    auto *form = new ScheduleForm(std::move(s), &m_window);
    m_form = form;
    // The editor opens where the user left the last one.
    form->setPlacement(m_lastPlacement);
    // 軌跡削除: the path leaves the hierarchy window and the walk-path lists.
    QObject::connect(form, &ScheduleForm::pathDeleted, form, [this](int lead) {
        if (m_area.requests().partsWindowShown())
            m_area.tree().Lev_RemoveWalkNode(lead);
        if (m_lists)
            m_lists->pathsRemoved();
    });
    // A new path kept while another was chosen is listed at once.
    QObject::connect(form, &ScheduleForm::pathKept, form, [this] {
        if (m_lists)
            m_lists->pathsRemoved();
    });
    // One opening, one window: the next opening loads a fresh one.
    QObject::connect(form, &ScheduleForm::unloaded, form, [this, form] {
        // The placement has to be read while the form still exists. The form is the sender of this
        // signal, so it is deleted later, not inside its own emission.
        m_lastPlacement = form->placement();
        form->deleteLater();
    });
    return form;
}

void ScheduleEditorSession::SoundSet(int model, int keyCount)
{
    SoundForm dialog(
        [this](QWidget *owner) -> std::optional<QString> {
            DocumentCommands *documents = m_services.documents();
            return documents ? documents->fileNameDialogs().Etc_SelectSoundFile(owner) : std::nullopt;
        },
        &m_window);
    dialog.SoundSet(model, keyCount);
}

ScheduleForm *ScheduleEditorSession::form() const { return m_form.data(); }

// A non-null pointer is not enough: an unloaded form stays in m_form until the event loop deletes
// it.
bool ScheduleEditorSession::scheduleEditorOpen() const { return m_form && m_form->isLoaded(); }

int ScheduleEditorSession::placementEditorForSelection() const
{
    // With part 5 being placed, selecting part 5 gives 2, while selecting part 7 gives 0.
    return m_form && m_form->isPlacing() && m_form->editedPart() == m_c.state.g_SelectedParts ? 2 : 0;
}

void ScheduleEditorSession::Prt_SetData()
{
    if (!m_form || !m_form->isPlacing())
        return;
    const EditRecord &record = m_area.nameOffset().record();
    m_form->Prt_SetData(OffsetTriple{record.g_EditPosition, record.g_EditRotation, record.g_EditSize});
}

} // namespace sora
