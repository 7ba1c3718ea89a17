#pragma once
// What the status bar's level and mode panels show after a program-state
// change: the editing level, the selection and the active view tools.

namespace sora {

struct WorkingState;

struct StatusPanelInputs {
    int currentLevel = 0;        ///< g_CurrentLevel
    int selectedParts = -1;      ///< g_SelectedParts
    int selectedModel = -1;      ///< g_SelectedModel
    int selectedShape = -1;      ///< g_SelectedShape
    int selectedShapeType = -1;  ///< g_SelectedShapeType: 0 polygon .. 10 roof, 99 floor
    int multiSelectGroup = -1;   ///< g_MultiSelectGroup, -1 none
    int zoomMode = 0;            ///< g_ZoomMode: 0 none, 1 zoom in, 2 zoom out
    int orthoViewMode = 1;       ///< g_OrthoViewMode: 1 scroll, 2 camera drag
    int perspectiveViewMode = 8; ///< g_PerspectiveViewMode: the chosen PerspectiveViewChange item
    bool openWindowMode = false; ///< OpenWindowMode's check mark (wall-opening tool)
};

/// The inputs as the working state holds them now; the selected shape's type
/// is asked of the engine (Qvi_GetShapeType) when a shape is selected, -1
/// otherwise. `openWindowMode` is OpenWindowMode's check mark.
StatusPanelInputs StatusPanelInputsOf(const WorkingState &state, bool openWindowMode);

} // namespace sora
