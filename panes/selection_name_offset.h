#pragma once
// The edit record that every part and shape dialog edits (the name and
// offset of the selection) and its backup slot, with the four moves between
// the engine, the record and the backup. A dialog fills the record when it
// opens (Prt_SaveNameOffset), applies it with Preview and OK
// (Prt_RestoreNameOffset), and Restore and Cancel take the backup back
// (Prt_RecallNameOffsetCopy, then for Cancel Prt_RestoreNameOffset).

#include "qvi.h"

#include <QString>

#include <array>

namespace sora {

class SelectionHooks;
struct WorkingState;

/// The edit record: name, position, rotation (degrees about x, y, z) and size.
struct EditRecord {
    QString g_EditName;
    Vector3 g_EditPosition{};
    Vector3 g_EditRotation{};
    Vector3 g_EditSize{1, 1, 1};
};

/// The backup slot: the name, and position, rotation and size in this order.
struct EditBackup {
    QString g_EditBackupName;
    std::array<Vector3, 3> g_EditBackupOffset{{{}, {}, {1, 1, 1}}};
};

/// The object whose name and offset the record holds: part `part`, else
/// shape `shape` of group `model`; -1 none.
struct EditTarget {
    int part = -1;
    int model = -1;
    int shape = -1;
    static EditTarget ofPart(int part) { return {part, -1, -1}; }
    friend bool operator==(const EditTarget &, const EditTarget &) = default;
};

class SelectionNameOffset {
public:
    /// `state` names the selection (the record's target: the selected part,
    /// else the selected shape); `hooks` gives Prt_UpdatePasteShift. Neither is owned.
    SelectionNameOffset(const WorkingState &state, SelectionHooks &hooks);

    /// The record and its backup; the dialogs read and write the record field by field.
    EditRecord &record() { return m_record; }
    const EditBackup &backup() const { return m_backup; }

    /// The selection as a target: the selected part, else the selected shape.
    EditTarget selectionTarget() const;

    /// Prt_SaveNameOffset: the target's offset and name into the record (with
    /// no target the record keeps its contents), then the record into the backup.
    void Prt_SaveNameOffset() { saveNameOffsetOf(selectionTarget()); }
    /// The same for a given target: a dialog that stays with the object it
    /// was opened for, whatever is selected later.
    void saveNameOffsetOf(const EditTarget &target);
    /// Prt_StoreNameOffsetCopy: the record into the backup.
    void Prt_StoreNameOffsetCopy();
    /// Prt_RecallNameOffsetCopy: the backup into the record.
    void Prt_RecallNameOffsetCopy();
    /// Prt_RestoreNameOffset: the record's offset, then its name, to the
    /// target (the record takes back the name as the engine keeps it);
    /// nothing is written without a target. Then Prt_UpdatePasteShift.
    void Prt_RestoreNameOffset() { restoreNameOffsetTo(selectionTarget()); }
    void restoreNameOffsetTo(const EditTarget &target);

private:
    const WorkingState &m_state;
    SelectionHooks &m_hooks;
    EditRecord m_record;
    EditBackup m_backup;
};

} // namespace sora
