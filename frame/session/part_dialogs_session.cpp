/*
 * Opens the property dialog of the selected part or shape and answers questions about the part
 * dialog while it edits. The Edit command reads the selection and calls Mai_AllocateObject, which
 * hands a shape to the openShapeDialog hook and a part to openPartProperty. The queries for panes
 * and tree all go through partPropertyDialog(), so they agree on when a dialog counts as open.
 */
#include "part_dialogs_session.h"

#include "core/basics/call_hook.h"
#include "core/services/asset_locator.h"
#include "core/services/product_page.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/layers_session.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "panes/redraw.h"
#include "panes/selection_name_offset.h"
#include "parts/layers.h"
#include "parts/part_property_dialog.h"
#include "parts/tree_service.h"
#include "qvi.h"

#include <QDesktopServices>

namespace sora {

namespace {

constexpr int kPartPropertyState = 3;

} // namespace

PartDialogsSession::PartDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                       MainWindowServices &services, MessagePresenter &messages)
    : m_area(area)
    , m_c(context)
    , m_window(window)
    , m_services(services)
    , m_messages(messages)
    , m_partHooks(area.requests())
{
    PartPropertyHooks h(area.requests());
    h.renamePartsNode = [this](int part) { m_area.tree().renamePartsNode(part); };
    h.ReadProductId = [] { return ReadProductId(AssetLocator()); };
    m_partHooks = std::move(h);


    m_window.commands().setHandler(QStringLiteral("AllocateMenu"), [this] { AllocateMenu_Click(); });
}

// The QPointer turns null if the dialog was already destroyed elsewhere, and deleting null does
// nothing.
PartDialogsSession::~PartDialogsSession()
{
    // The window goes after the session: a dialog still open goes now, unanswered.
    delete m_partDialog.data();
}

void PartDialogsSession::AllocateMenu_Click()
{
    WorkingState &st = m_c.state;
    st.g_PendingCreateKind = -1;
    m_services.ShowCommandHelp(QStringLiteral("Allocate"));
    // A shape needs both numbers: group 2 with shape -1 still takes the part path. The selected
    // part may be -1 as well, and Mai_AllocateObject then opens nothing.
    if (st.g_SelectedModel == -1 || st.g_SelectedShape == -1) {
        Mai_AllocateObject(st.g_SelectedParts, -1, -1, -1);
        return;
    }
    // The edit record receives the shape's position, rotation and size before the shape dialog is
    // asked for.
    EditRecord &r = m_area.nameOffset().record();
    Qvi_GetShapeOffset(st.g_SelectedModel, st.g_SelectedShape, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
    Mai_AllocateObject(-1, st.g_SelectedModel, st.g_SelectedShape, st.g_SelectedShapeType);
}

// Arguments (4, -1, -1, -1) open the dialog of part 4, (-1, 2, 5, 11) go to the shape hook, and
// four times -1 does nothing. When both a part and a shape are given, the shape wins.
void PartDialogsSession::Mai_AllocateObject(int part, int model, int shape, int shapeType)
{
    if (model != -1 && shape != -1) {
        callHook(m_hooks.openShapeDialog, model, shape, shapeType);
        return;
    }
    if (part == -1)
        return;
    openPartProperty(part);
    // The floor tabs and layer lists stay frozen while the dialog is open.
    m_area.requests().parts().SuspendFloorTabs();
}

// The program state is set before the check for an open dialog, so it is also set again when that
// dialog is merely raised and `part` is ignored.
void PartDialogsSession::openPartProperty(int part)
{
    m_services.SetProgramState(kPartPropertyState);
    if (PartPropertyDialog *open = partPropertyDialog()) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    const PartPropertyDialog::Services services{m_c.state, m_c.environment, m_area.nameOffset(),
                                                m_area.partSwitches(), m_messages};
    // The main window is passed as parent, while the QPointer only watches the dialog and does not
    // own it.
    m_partDialog = new PartPropertyDialog(services, m_partHooks, part, &m_window);
    m_partDialog->openEditing();
}

// A dialog object that still exists but has stopped editing counts as closed, so the next request
// builds a new one.
PartPropertyDialog *PartDialogsSession::partPropertyDialog() const
{
    return m_partDialog && m_partDialog->isEditing() ? m_partDialog.data() : nullptr;
}

bool PartDialogsSession::placementEditorOpen() const { return partPropertyDialog() != nullptr; }

// With the dialog on part 3 and part 5 selected the answer is 0; it becomes 1 once part 3 is
// selected.
int PartDialogsSession::placementEditorForSelection() const
{
    const PartPropertyDialog *dialog = partPropertyDialog();
    return dialog && dialog->part() == m_c.state.g_SelectedParts ? 1 : 0;
}

void PartDialogsSession::allocateFormSetData()
{
    if (PartPropertyDialog *dialog = partPropertyDialog())
        dialog->Prt_SetData();
}

} // namespace sora
