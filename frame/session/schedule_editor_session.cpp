#include "frame/session/schedule_editor_session.h"

#include "actions/schedule_form.h"
#include "actions/sound_form.h"
#include "core/documents/document_commands.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/tree_commands_session.h"
#include "core/start/program_context.h"
#include "panes/selection_name_offset.h"
#include "parts/level_switches.h"
#include "parts/parts_list_dialog.h"
#include "parts/tree_service.h"

namespace sora {

ScheduleEditorSession::ScheduleEditorSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                             MainWindowServices &services, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("ModelActionMenu"), [this] { ModelActionMenu_Click(); });
    TreeEditorHooks &editors = m_area.treeCommands().editorHooks();
    editors.ActionSet = [this] { ActionSet(); };
    editors.scheduleEditorOpen = [this] { return scheduleEditorOpen(); };
}

ScheduleEditorSession::~ScheduleEditorSession() { delete m_form.data(); }

void ScheduleEditorSession::ModelActionMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("ModelAction"));
    ActionSet();
}

void ScheduleEditorSession::ActionSet()
{
    if (scheduleEditorOpen()) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    ScheduleEditorServices s(m_area.requests(), m_c.state, m_c.environment, m_messages);
    s.SetPartHandleControl = [this](int part) { m_area.partSwitches().SetPartHandleControl(part); };
    s.setPartsWindowPos = [this](int placement) { m_area.tree().SetWindowPos(placement); };
    s.selectPartsIndexWithoutRoot = [](QWidget *owner) {
        int part = -1;
        PartsListForm::selectPartsIndexWithoutRoot(part, owner);
        return part;
    };
    s.SoundSet = [this](int model, int keyCount) { SoundSet(model, keyCount); };
    auto *form = new ScheduleForm(std::move(s), &m_window);
    m_form = form;
    // One opening, one window: the next opening loads a fresh one.
    QObject::connect(form, &ScheduleForm::unloaded, form, [form] { form->deleteLater(); });
    if (!form->ActionSet())
        delete form;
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

bool ScheduleEditorSession::scheduleEditorOpen() const { return m_form && m_form->isLoaded(); }

int ScheduleEditorSession::placementEditorForSelection() const
{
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
