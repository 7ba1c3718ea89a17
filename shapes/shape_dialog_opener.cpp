/*
 * Opens the property dialog that fits a shape's type and keeps track of it, so that no second one
 * opens while it is editing. The type selects either a built-in dialog or a factory, which must be
 * registered before open is called for its type. Opening also moves the shared working state and
 * the program state into dialog mode. Later requests reach the dialog through openDialog, which
 * ignores one that has stopped editing.
 */
#include "shapes/shape_dialog_opener.h"
#include "core/start/part_requests.h"
#include "core/start/program_requests.h"

#include "core/basics/call_hook.h"
#include "core/start/working_state.h"
#include "panes/drag_edit_dialog_refresh.h"
#include "shapes/creation_kinds.h"
#include "shapes/cuboid_dialog.h"
#include "shapes/cylinder_dialog.h"
#include "shapes/pole_dialog.h"
#include "shapes/polyhedron_dialog.h"
#include "shapes/ring_dialog.h"
#include "shapes/roof_dialog.h"
#include "shapes/sphere_dialog.h"
#include "shapes/wall_dialog.h"

#include "qvi.h"

namespace sora {

// m_s is built from m_position, so the header must keep declaring m_position first: members are
// initialised in order of declaration.
ShapeDialogOpener::ShapeDialogOpener(WorkingState &state, const EnvironmentValues &environment,
                                     SelectionNameOffset &nameOffset, MessagePresenter &messages,
                                     ShapeDialogHooks hooks)
    : m_s{state, environment, nameOffset, messages, m_position}
    , m_hooks(std::move(hooks))
{
}

ShapeDialogOpener::~ShapeDialogOpener()
{
    // The dialogs have no owner: one still open goes with the opener, unanswered.
    delete m_dialog.data();
}

bool ShapeDialogOpener::hasDialog(int shapeType) const
{
    return hasOwnDialog(shapeType) || m_factories.contains(shapeType);
}

// An empty factory is ignored, so a stored one can be called; registering a type again replaces
// its factory.
void ShapeDialogOpener::registerDialog(int shapeType, DialogFactory factory)
{
    if (!hasOwnDialog(shapeType) && factory)
        m_factories[shapeType] = std::move(factory);
}

// Must list the same types as the cases in create. A type named only here could not be registered
// and would get no dialog.
bool ShapeDialogOpener::hasOwnDialog(int shapeType)
{
    return shapeType == SphereDialog::kShapeType || shapeType == CuboidDialog::kShapeType
           || shapeType == CylinderDialog::kShapeType || shapeType == FloorSlabShapeType
           || shapeType == WallDialog::kShapeType
           || shapeType == PolyhedronDialog::kShapeType || shapeType == PoleDialog::kShapeType
           || shapeType == RingDialog::kShapeType || shapeType == RoofDialog::kShapeType;
}

ShapePropertyDialog *ShapeDialogOpener::create(int shapeType)
{
    switch (shapeType) {
    case SphereDialog::kShapeType: return new SphereDialog(m_s, m_hooks);
    case CylinderDialog::kShapeType: return new CylinderDialog(m_s, m_hooks);
    case WallDialog::kShapeType: return new WallDialog(m_s, m_hooks);
    case PolyhedronDialog::kShapeType: return new PolyhedronDialog(m_s, m_hooks);
    case PoleDialog::kShapeType: return new PoleDialog(m_s, m_hooks);
    case RingDialog::kShapeType: return new RingDialog(m_s, m_hooks);
    case RoofDialog::kShapeType: return new RoofDialog(m_s, m_hooks);
    case CuboidDialog::kShapeType:
    case FloorSlabShapeType: return new CuboidDialog(m_s, m_hooks);
    default: {
        // Looked up with find, because operator[] would insert an empty factory and hasDialog
        // would then answer true.
        const auto found = m_factories.find(shapeType);
        return found == m_factories.end() ? nullptr : found->second(m_s, m_hooks);
    }
    }
}

void ShapeDialogOpener::open(int model, int shape, int shapeType)
{
    if (!hasDialog(shapeType))
        return;
    // Comes before any state changes; the model and shape asked for are ignored while another
    // dialog is editing.
    if (ShapePropertyDialog *open = openDialog()) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    WorkingState &st = m_s.state;
    m_hooks.program().SetProgramState(kShapeDialogState);
    // The properties of a shape in the scene: Cancel puts its values back
    // and keeps it, also when the last creation has just made it.
    st.forgetNewShape();
    st.g_ModelAdded = 1;
    m_dialog = create(shapeType);
    if (!m_dialog)
        return;
    m_dialog->load(model, shape);
    // Stores the type as asked for, so a floor slab stays distinct from a cuboid although both use
    // CuboidDialog.
    st.g_OpenShapeDialogType = shapeType;
    m_hooks.program().parts().SuspendFloorTabs();
}

ShapePropertyDialog *ShapeDialogOpener::openDialog() const
{
    // The QPointer becomes null when the dialog is deleted; isEditing covers one that still exists
    // but has finished.
    return m_dialog && m_dialog->isEditing() ? m_dialog.data() : nullptr;
}

void ShapeDialogOpener::Mdl_SetData(const QString &form)
{
    ShapePropertyDialog *dialog = openDialog();
    if (dialog && ShapeDialogForm(dialog->shapeType()) == form)
        dialog->Mdl_SetData();
}

} // namespace sora
