#pragma once
// The lock of the selected shape: its three handle switches (move, rotate,
// size) all 0 lock it, 7, 7, 7 unlock it, and the live handles follow.

namespace sora {

struct WorkingState;

/// Mdl_SetShapeLock: `lock` 1 stores 0, 0, 0 in the handle switches of the
/// selected shape (g_SelectedModel, g_SelectedShape), any other value 7, 7,
/// 7; the stored triple, read back, becomes the live handles' unchanged.
/// Nothing happens without a selected shape.
void Mdl_SetShapeLock(const WorkingState &state, int lock);

/// Mdl_IsShapeLocked: true when the three handle switches of the selected
/// shape are all 0; false without a selected shape.
bool Mdl_IsShapeLocked(const WorkingState &state);

} // namespace sora
