#pragma once
// Where a material dropped from the palette lands: the storey a part stands
// on, told from its own name or an ancestor's, and the wall or roof that
// receives a colour or texture during the exterior-material steps of the
// navigation.

#include <QString>

namespace sora {

struct WorkingState;

/// Storeys: 0 basement, 1..3 the first three storeys.
namespace Storey {
inline constexpr int None = -1;
inline constexpr int Basement = 0;
} // namespace Storey

/// The storey a part name names ("*地下*" 0; "*1階*" or "*１階*" 1; 2 and 3
/// alike), tested in that order; Storey::None when no pattern matches.
int StoreyOfName(const QString &name);

/// GetFloorOfParts: the storey of `part` from its own name, else from the
/// nearest ancestor whose name names one; Storey::None for -1, a part that
/// does not exist, or when no name on the way up names a storey.
int GetFloorOfParts(int part);

/// The navigation steps that put exterior materials on the house.
bool IsExteriorMaterialStep(const QString &naviStep);

/// FindMaterialDropTarget, after the drop has picked its target (or kept the
/// selection when the drag began with Ctrl): during an exterior-material
/// step (`naviStep` "EXMT_EXTR" or "EXMT_ROOF") the target is looked for
/// again below the house part "家", on the storey of the allocation layer:
///  - an allocation layer named "...外壁" or "...屋根" keeps the target,
///    unless `pickMissed`;
///  - without an ancestor "家" of the layer nothing changes;
///  - otherwise the ray through (x, y) of `pane` is cast below the house; a
///    hit on a higher storey than the layer's is cast again below the hit
///    part's parent, whose hit becomes the target (a second ray that meets
///    nothing keeps the first one's).
/// A ray that meets nothing of the house leaves the target the drop's pick
/// left (none after a pick that missed). A hit on the root itself leaves no
/// target (g_SelectedParts, g_SelectedModel and g_SelectedShape -1): the
/// material then goes nowhere rather than to the whole scene.
/// The engine's allocation layer may be left on the house or the hit part's
/// parent; the caller restores it from st.g_AllocateLayer (which is not
/// changed here), as it restores g_SelectedParts.
void FindMaterialDropTarget(WorkingState &st, const QString &naviStep, int pane, float x, float y,
                            bool pickMissed = false);

} // namespace sora
