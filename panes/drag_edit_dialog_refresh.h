#pragma once
// Prt_RefreshEditDialog: after the selection was moved, turned or resized in
// a pane (by a drag or the arrow keys), the open edit dialog shows the new
// offset. The record it fills is the dialogs' edit record; its backup slot is
// left alone, so Cancel of the dialog also takes the mouse edit back.

#include <QString>

#include <functional>

namespace sora {

struct EditRecord;
struct WorkingState;

/// The dialogs that the refresh reaches; the lead wires each member, one
/// left empty does nothing (answers 0).
struct EditDialogRefreshHooks {
    /// g_PlacementEditor: 1 while the part property dialog is open, 2 while
    /// the schedule editor places parts, else 0.
    std::function<int()> placementEditor;
    /// Mdl_SetData of the shape dialog named by its form (see ShapeDialogForm).
    std::function<void(const QString &form)> Mdl_SetData;
    /// Prt_SetData of Prt_AllocateForm (the part property dialog).
    std::function<void()> allocateFormSetData;
    /// Prt_SetData of ScheduleForm (the schedule editor).
    std::function<void()> scheduleFormSetData;
};

/// The form of the shape property dialog for shape type `shapeType`
/// ("Mdl_PolygonForm" for 0 ... "Mdl_RoofForm" for 10, "Mdl_CubeForm" for a
/// floor slab, 99); empty for a type without one.
QString ShapeDialogForm(int shapeType);

class EditDialogRefresh {
public:
    /// `state` names the selection and the open shape dialog
    /// (g_OpenShapeDialogType); `record` is the dialogs' edit record. Neither
    /// is owned.
    EditDialogRefresh(const WorkingState &state, EditRecord &record, EditDialogRefreshHooks hooks = {});

    void setHooks(EditDialogRefreshHooks hooks) { m_hooks = std::move(hooks); }

    /// With a shape dialog open: the selected shape's offset into the record,
    /// then that dialog's Mdl_SetData. Otherwise with the part property
    /// dialog open (placement editor 1) or the schedule editor placing parts
    /// (2): the selected part's offset into the record, then that dialog's
    /// Prt_SetData. Nothing else; an offset that cannot be read leaves the
    /// record and the dialog as they are.
    void Prt_RefreshEditDialog();

private:
    const WorkingState &m_state;
    EditRecord &m_record;
    EditDialogRefreshHooks m_hooks;
};

} // namespace sora
