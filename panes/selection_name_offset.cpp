/*
 * Moves a name, position, rotation and size between the engine, one edit record and one backup.
 * Saving fills the record from the engine and copies it to the backup; recalling changes the
 * record alone, and restoring sends the record, not the backup, to the engine. There is a single
 * backup slot, so each save replaces the one before.
 */
#include "selection_name_offset.h"

#include "selection_hooks.h"

#include "core/start/working_state.h"

namespace sora {

SelectionNameOffset::SelectionNameOffset(const WorkingState &state, SelectionHooks &hooks)
    : m_state(state), m_hooks(hooks)
{
}

EditTarget SelectionNameOffset::selectionTarget() const
{
    // The part is tested first because a drop pick can leave a part, a group and a shape set
    // together.
    if (m_state.g_SelectedParts != -1)
        return EditTarget::ofPart(m_state.g_SelectedParts);
    if (m_state.g_SelectedModel != -1 && m_state.g_SelectedShape != -1)
        return {-1, m_state.g_SelectedModel, m_state.g_SelectedShape};
    return {};
}

void SelectionNameOffset::saveNameOffsetOf(const EditTarget &target)
{
    EditRecord &r = m_record;
    if (target.part != -1) {
        Qvi_GetPartsOffset(target.part, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_GetPartsName(target.part, r.g_EditName);
    } else if (target.model != -1 && target.shape != -1) {
        Qvi_GetShapeOffset(target.model, target.shape, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_GetShapeName(target.model, target.shape, r.g_EditName);
    }
    // Runs without a target too; the backup then takes whatever the record already held.
    Prt_StoreNameOffsetCopy();
}

void SelectionNameOffset::Prt_StoreNameOffsetCopy()
{
    m_backup.g_EditBackupName = m_record.g_EditName;
    // The recall reads these by index, 0 to 2, so the order must match there.
    m_backup.g_EditBackupOffset = {m_record.g_EditPosition, m_record.g_EditRotation, m_record.g_EditSize};
}

void SelectionNameOffset::Prt_RecallNameOffsetCopy()
{
    m_record.g_EditName = m_backup.g_EditBackupName;
    m_record.g_EditPosition = m_backup.g_EditBackupOffset[0];
    m_record.g_EditRotation = m_backup.g_EditBackupOffset[1];
    m_record.g_EditSize = m_backup.g_EditBackupOffset[2];
}

void SelectionNameOffset::restoreNameOffsetTo(const EditTarget &target)
{
    EditRecord &r = m_record;
    if (target.part != -1) {
        Qvi_SetPartsOffset(target.part, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_SetPartsName(target.part, r.g_EditName);
    } else if (target.model != -1 && target.shape != -1) {
        Qvi_SetShapeOffset(target.model, target.shape, r.g_EditPosition, r.g_EditRotation, r.g_EditSize);
        Qvi_SetShapeName(target.model, target.shape, r.g_EditName);
    }
    m_hooks.Prt_UpdatePasteShift();
}

} // namespace sora
