#pragma once
// Putting what a script built into the open scene.

#include "script_reader.h"

namespace qv {

/// Puts what a script built into `dest`: its parts under `parent` (the
/// children of the script's part 0 become the last children of `parent`,
/// in their order), every colour and texture it defined (used or not), its
/// lights, registered views and walk paths (after the scene's own, their
/// path actions naming the merged parts; the script's part 0 is `parent`),
/// and its viewpoint as the current view.
/// False, with `dest` untouched, when `parent` does not exist.
bool mergeScript(Scene &dest, int parent, const LoadedScript &script);

} // namespace qv
