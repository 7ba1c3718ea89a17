/*
 * Copies the selection and view-tool fields of the working state into the plain struct that the
 * status panels read, adding the selected shape's type from the engine.
 */
#include "status_panel_inputs.h"

#include "core/start/working_state.h"
#include "qvi.h"

namespace sora {

StatusPanelInputs StatusPanelInputsOf(const WorkingState &state, bool openWindowMode)
{
    StatusPanelInputs in;
    in.currentLevel = state.g_CurrentLevel;
    in.selectedParts = state.g_SelectedParts;
    in.selectedModel = state.g_SelectedModel;
    in.selectedShape = state.g_SelectedShape;
    // The engine is asked only when neither id is -1; otherwise the type is -1.
    in.selectedShapeType = (state.g_SelectedModel != -1 && state.g_SelectedShape != -1)
        ? Qvi_GetShapeType(state.g_SelectedModel, state.g_SelectedShape)
        : -1;
    in.multiSelectGroup = state.g_MultiSelectGroup;
    in.zoomMode = state.g_ZoomMode;
    in.orthoViewMode = state.g_OrthoViewMode;
    in.perspectiveViewMode = state.g_PerspectiveViewMode;
    in.openWindowMode = openWindowMode;
    return in;
}

} // namespace sora
