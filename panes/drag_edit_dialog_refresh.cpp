/*
 * Reads the offset of the selected shape or part from the engine, copies it into the edit record
 * and then calls the hook of the dialog that shows it. An open shape dialog takes precedence over
 * the placement editors. The record is filled before the hook runs, and a failed check or read
 * returns before the record is written.
 */
#include "drag_edit_dialog_refresh.h"

#include "core/start/working_state.h"
#include "panes/selection_name_offset.h"

#include "qvi.h"

namespace sora {

QString ShapeDialogForm(int shapeType)
{
    switch (shapeType) {
    case 0: return QStringLiteral("Mdl_PolygonForm");
    case 1: return QStringLiteral("Mdl_SphereForm");
    case 2: return QStringLiteral("Mdl_CubeForm");
    case 3: return QStringLiteral("Mdl_CylinderForm");
    case 4: return QStringLiteral("Mdl_PoleForm");
    case 5: return QStringLiteral("Mdl_RingForm");
    case 6: return QStringLiteral("Mdl_RevolveForm");
    case 7: return QStringLiteral("Mdl_PullForm");
    case 8: return QStringLiteral("Mdl_SweepForm");
    case 9: return QStringLiteral("Mdl_WallForm");
    case 10: return QStringLiteral("Mdl_RoofForm");
    case 99: return QStringLiteral("Mdl_CubeForm"); // floor slab
    default: return {};
    }
}

EditDialogRefresh::EditDialogRefresh(const WorkingState &state, EditRecord &record, EditDialogRefreshHooks hooks)
    : m_state(state), m_record(record), m_hooks(std::move(hooks))
{
}

void EditDialogRefresh::Prt_RefreshEditDialog()
{
    // Any value but -1 settles the matter here: type 11, for example, has no form, so the call
    // ends without trying the placement editor.
    if (m_state.g_OpenShapeDialogType != -1) {
        const QString form = ShapeDialogForm(m_state.g_OpenShapeDialogType);
        if (form.isEmpty())
            return;
        // The engine fills locals, so a failed read cannot leave the record half changed.
        Vector3 position, rotation, size;
        if (Qvi_GetShapeOffset(m_state.g_SelectedModel, m_state.g_SelectedShape, position, rotation, size) != 0)
            return;
        m_record.g_EditPosition = position;
        m_record.g_EditRotation = rotation;
        m_record.g_EditSize = size;
        if (m_hooks.Mdl_SetData)
            m_hooks.Mdl_SetData(form);
        return;
    }
    const int editor = m_hooks.placementEditor ? m_hooks.placementEditor() : 0;
    if (editor != 1 && editor != 2)
        return;
    Vector3 position, rotation, size;
    if (Qvi_GetPartsOffset(m_state.g_SelectedParts, position, rotation, size) != 0)
        return;
    m_record.g_EditPosition = position;
    m_record.g_EditRotation = rotation;
    m_record.g_EditSize = size;
    // Both choices are members of the same type, so the reference binds to the hook itself without
    // copying it.
    const std::function<void()> &setData = editor == 1 ? m_hooks.allocateFormSetData : m_hooks.scheduleFormSetData;
    if (setData)
        setData();
}

} // namespace sora
