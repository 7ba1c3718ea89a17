#pragma once
// Two questions about the part hierarchy that other commands ask: whether a
// part holds shapes anywhere below it, and where a part lies relative to the
// current editing level.

#include "qvi.h"

namespace sora {

/// PartHasShapes: true when the part's own instance group holds a shape or
/// any part below it, at any depth, does; false for a part without shapes
/// below it and for a bad index.
bool PartHasShapes(int part);

/// GetPartWorldOffset: true when `part` lies below `currentLevel` (or is it)
/// through parts that are neither rotated (no angle off 0 by more than 0.001
/// degrees, either way) nor
/// scaled (no size factor off 1 by more than 0.001); `offset` is then
/// increased by the positions of the part and of every part between it and
/// the level (display unit). False otherwise, `offset` then unchanged.
bool GetPartWorldOffset(int part, int currentLevel, Vector3 &offset);

} // namespace sora
