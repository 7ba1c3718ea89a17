#pragma once
// The layer a dropped part file is read under, as the engine's hierarchy
// gives it: whether it may receive a placed part.

#include "qvi.h" // Vector3

namespace sora {

/// True when `part` lies at or below `level` through parts that are neither
/// turned nor scaled (`level` itself is not tested): a part placed in it by
/// world coordinates lands where it was meant to. False for a part that does
/// not lie below `level`.
bool LayerChainIsPlain(int part, int level);

} // namespace sora
