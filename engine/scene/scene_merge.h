#pragma once
// Copying a part with everything below it from one scene into another, as
// reading a part file into the open document does.

#include "scene.h"

namespace qv {

/// Copies `src`'s part `srcRoot` and its descendants under `destParent` of
/// `dest`, with new indexes and the children in their order. Part records
/// are copied whole (only their structural fields are rewritten), so fields
/// later added to Part come along. Each instance group the copied parts use
/// is copied once, so parts that shared a group still share its copy; the
/// colours and textures that the parts, shapes and faces refer to are added
/// to `dest`'s tables and the references remapped (a reference to a colour
/// or texture that `src` lacks becomes none). `src` may be `dest`, which
/// duplicates the subtree with its own groups. Returns the copy of
/// `srcRoot`, or -1 when either part does not exist.
int mergeSubtree(Scene &dest, int destParent, const Scene &src, int srcRoot);

} // namespace qv
