#include "parts/tree_delete_undo.h"
#include "core/start/program_requests.h"

#include "core/services/part_group.h"
#include "core/start/working_state.h"
#include "core/start/part_requests.h"
#include "parts/tree_hooks.h"
#include "parts/tree_maintenance.h"
#include "qvi.h"

namespace sora {

TreeDeleteUndo::TreeDeleteUndo(WorkingState &state, const PartsTreeHooks &hooks, PartsTreeMaintenance *tree)
    : s(state), m_hooks(hooks), m_tree(tree)
{
}

void TreeDeleteUndo::Lev_UndoDelete()
{
    m_hooks.program().Prt_Deselect();
    if (s.g_ClipObjectKind == 1) {
        if (!showShape())
            showPart();
    } else if (!showPart()) {
        showShape();
    }
    m_hooks.program().RefreshPanes();
}

bool TreeDeleteUndo::showShape()
{
    // The shape goes back into its own group at its old index. Only when that
    // group is gone does it go into the group of the part that held it, or
    // of the current level; the current level is given a group when it has none.
    const int level = s.g_CurrentLevel;
    int fallback = s.g_UndoDeleteOwner >= 0 ? Qvi_GetPartsModelIndex(s.g_UndoDeleteOwner) : -1;
    if (fallback == -1)
        fallback = Qvi_GetPartsModelIndex(level);
    bool made = false;
    if (fallback == -1)
        fallback = GroupOfPart(level, made);
    int model = fallback;
    const int shape = Qvi_ShowShape(1, model);
    if (made && (shape < 0 || model != fallback))
        Qvi_DeleteModel(fallback); // not needed after all
    if (shape < 0)
        return false;
    const bool inNewGroup = made && model == fallback;
    s.g_ModelAdded = inNewGroup ? 0 : 1;

    s.g_SelectedModel = model;
    s.g_SelectedShape = shape;
    Qvi_SelectShape(model, shape);
    int move = 7, rotate = 7, size = 7;
    Qvi_GetShapeHandleControlSW(model, shape, move, rotate, size);
    Qvi_SetHandleControlSW(move, rotate, size);
    s.g_SelectedShapeType = Qvi_GetShapeType(model, shape);
    s.forgetNewShape();
    if (m_tree) {
        // Back at its old index, the shape renumbers the ones after it.
        if (!inNewGroup)
            m_tree->refillGroupShapes(model);
        m_tree->Lev_RefreshCurrentModelNodes();
    }
    s.g_ModelAdded = 0;
    m_hooks.program().SetProgramState(4);
    return true;
}

bool TreeDeleteUndo::showPart()
{
    const int part = Qvi_ShowParts(1, s.g_CurrentLevel);
    if (part < 0)
        return false;
    s.g_SelectedParts = part;
    Qvi_SelectParts(part);
    m_hooks.program().parts().SetPartHandleControl(part);
    if (m_tree) // the part's nodes come back under its parent
        m_tree->Lev_RebuildTreeAtLevel(Qvi_GetParentPartsIndex(part));
    if (s.g_UndoDeleteLevel != -1) {
        m_hooks.program().parts().Mai_DispSelectLevel(s.g_UndoDeleteLevel, false);
        s.g_UndoDeleteLevel = -1;
        s.g_SelectedParts = part;
    }
    if (m_tree)
        m_tree->Lev_RefreshPartsIcons(s.g_CurrentLevel, s.g_SelectedParts);
    m_hooks.program().parts().refreshLayerLists();
    m_hooks.program().SetProgramState(2);
    return true;
}

} // namespace sora
