#include "selection_name_offset.h"

#include "selection_hooks.h"

#include "core/start/working_state.h"

namespace sora {

SelectionNameOffset::SelectionNameOffset(const WorkingState &state, SelectionHooks &hooks)
    : m_state(state), m_hooks(hooks)
{
}

void SelectionNameOffset::Prt_SaveNameOffset()
{
    EditRecord &r = m_record;
    if (m_state.g_SelectedParts != -1) {
        Qvi_GetPartsOffset(m_state.g_SelectedParts, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_GetPartsName(m_state.g_SelectedParts, r.g_EditName);
    } else if (m_state.g_SelectedModel != -1 && m_state.g_SelectedShape != -1) {
        Qvi_GetShapeOffset(m_state.g_SelectedModel, m_state.g_SelectedShape, r.g_EditPosition, r.g_EditRotation,
                           r.g_EditSize);
        Qvi_GetShapeName(m_state.g_SelectedModel, m_state.g_SelectedShape, r.g_EditName);
    }
    Prt_StoreNameOffsetCopy();
}

void SelectionNameOffset::Prt_StoreNameOffsetCopy()
{
    m_backup.g_EditBackupName = m_record.g_EditName;
    m_backup.g_EditBackupOffset = {m_record.g_EditPosition, m_record.g_EditRotation, m_record.g_EditSize};
}

void SelectionNameOffset::Prt_RecallNameOffsetCopy()
{
    m_record.g_EditName = m_backup.g_EditBackupName;
    m_record.g_EditPosition = m_backup.g_EditBackupOffset[0];
    m_record.g_EditRotation = m_backup.g_EditBackupOffset[1];
    m_record.g_EditSize = m_backup.g_EditBackupOffset[2];
}

void SelectionNameOffset::Prt_RestoreNameOffset()
{
    EditRecord &r = m_record;
    if (m_state.g_SelectedParts != -1) {
        Qvi_SetPartsOffset(m_state.g_SelectedParts, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_SetPartsName(m_state.g_SelectedParts, r.g_EditName);
    } else if (m_state.g_SelectedModel != -1 && m_state.g_SelectedShape != -1) {
        Qvi_SetShapeOffset(m_state.g_SelectedModel, m_state.g_SelectedShape, r.g_EditPosition, r.g_EditRotation,
                           r.g_EditSize);
        Qvi_SetShapeName(m_state.g_SelectedModel, m_state.g_SelectedShape, r.g_EditName);
    }
    m_hooks.Prt_UpdatePasteShift();
}

} // namespace sora
