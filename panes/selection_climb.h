#pragma once
// Climbs from a part hit by a pick towards the editing level through the
// engine's parent links. Every climb ends: at the level, or at the root's
// parent (-1) when the part does not lie below the level.

namespace sora {

/// The child of `level` that holds `part` (`part` itself when its parent is
/// `level`); -1 when `part` is `level` or does not lie below it.
int LevelChildContaining(int part, int level);

/// The part one level below `child` on the way up from `part` to `child`:
/// `child` itself when `part` is `child`; -1 when `part` does not lie below
/// `child` or is no part.
int PartBelowOnPath(int part, int child);

/// True when `ancestor` is `part` or lies above it.
bool IsPartOrAncestor(int ancestor, int part);

} // namespace sora
