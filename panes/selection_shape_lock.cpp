/*
 * Locks or unlocks the selected shape by giving its three engine handle switches one common value,
 * then passes the stored values on to the live handles. The query reads the same switches back, so
 * no separate lock flag is kept here.
 */
#include "selection_shape_lock.h"

#include "core/start/working_state.h"
#include "qvi.h"

namespace sora {

namespace {

bool shapeSelected(const WorkingState &s) { return s.g_SelectedModel != -1 && s.g_SelectedShape != -1; }

} // namespace

void Mdl_SetShapeLock(const WorkingState &state, int lock)
{
    if (!shapeSelected(state))
        return;
    const int mask = lock == 1 ? 0 : 7;
    Qvi_SetShapeHandleControlSW(state.g_SelectedModel, state.g_SelectedShape, mask, mask, mask);
    int move = mask, rotate = mask, size = mask;
    Qvi_GetShapeHandleControlSW(state.g_SelectedModel, state.g_SelectedShape, move, rotate, size);
    Qvi_SetHandleControlSW(move, rotate, size);
}

bool Mdl_IsShapeLocked(const WorkingState &state)
{
    if (!shapeSelected(state))
        return false;
    int move = 7, rotate = 7, size = 7;
    // A nonzero result means the read failed, which counts as unlocked.
    if (Qvi_GetShapeHandleControlSW(state.g_SelectedModel, state.g_SelectedShape, move, rotate, size) != 0)
        return false;
    return move == 0 && rotate == 0 && size == 0;
}

} // namespace sora
