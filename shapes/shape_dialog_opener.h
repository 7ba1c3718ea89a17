#pragma once
// Opens the property dialog of a shape by its type (Mai_AllocateObject's
// shape half) and reaches the one that is open: one dialog at a time, shown
// modeless and without an owner, remembered here until it goes.

#include "shapes/shape_dialog_position.h"
#include "shapes/shape_property_dialog.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>

namespace sora {

class ShapeDialogOpener {
public:
    /// The program state while a shape dialog is open.
    static constexpr int kShapeDialogState = 5;

    /// None is owned; all must outlive the opener, which keeps the place
    /// its dialogs share.
    ShapeDialogOpener(WorkingState &state, const EnvironmentValues &environment, SelectionNameOffset &nameOffset,
                      MessagePresenter &messages, ShapeDialogHooks hooks);
    ~ShapeDialogOpener();

    /// Makes the dialog of a shape type that another subsystem owns, with
    /// what every shape dialog works with.
    using DialogFactory =
        std::function<ShapePropertyDialog *(const ShapePropertyDialog::Services &, const ShapeDialogHooks &)>;

    /// True when shape type `shapeType` has its dialog here: 0 polyhedron,
    /// 1 sphere, 2 cuboid, 3 cylinder or cone, 4 prism or pyramid, 5 ring,
    /// 9 wall, 10 roof, 99 a floor or ceiling slab (a cuboid).
    static bool hasOwnDialog(int shapeType);
    /// True when the opener opens a dialog for `shapeType`: its own or a registered one.
    bool hasDialog(int shapeType) const;
    /// From now on `factory` makes the dialog of `shapeType` (the profile
    /// shapes' dialogs, which live above this subsystem). A type with a
    /// dialog of its own keeps it.
    void registerDialog(int shapeType, DialogFactory factory);

    /// The dialog of shape `shape` of group `model`, of type `shapeType`:
    /// program state 5; the shape is no longer marked as new (the dialog's
    /// Cancel keeps it, also right after its creation); g_ModelAdded 1; the
    /// dialog loads and shows; g_OpenShapeDialogType
    /// is the type; the floor tabs are suspended. A type without a dialog
    /// here changes nothing. While a dialog is open it is only brought to
    /// the front.
    void open(int model, int shape, int shapeType);

    /// The open dialog, null when none edits.
    ShapePropertyDialog *openDialog() const;
    /// Mdl_SetData of the open dialog when it is the dialog named `form`
    /// (see ShapeDialogForm); nothing otherwise.
    void Mdl_SetData(const QString &form);

    /// The place all shape dialogs share.
    ShapeDialogPosition &position() { return m_position; }

private:
    ShapePropertyDialog *create(int shapeType);

    ShapeDialogPosition m_position;
    ShapePropertyDialog::Services m_s;
    ShapeDialogHooks m_hooks;
    QPointer<ShapePropertyDialog> m_dialog;
    std::map<int, DialogFactory> m_factories;
};

} // namespace sora
