#pragma once
// The comparison of two engine colour records that the colour drop uses.

#include "scene/records.h"

namespace sora {

/// ColourRecordsEqual: true when the sixteen float fields of the two colour
/// records (four colour triples and four values, in record order) and their
/// final 32-bit field (type and padding) are all equal.
bool ColourRecordsEqual(const qv::ColourRecord &a, const qv::ColourRecord &b);

} // namespace sora
