#pragma once
// The walk-path chunk of documents (docs/formats/document.md, WALK), for the
// document writer and reader.

#include "byte_io.h"
#include "scene/walk_paths.h"

#include <QString>

#include <functional>

namespace qv::format {

/// Writes every path of `paths`; `partRef` gives the index a path action's
/// part is written with (-1 for a part not written).
void writeWalkPaths(ByteWriter &w, const WalkPaths &paths, const std::function<int(int)> &partRef);

/// Reads the paths of a chunk's payload into `paths`; `mapPart` gives the
/// scene's index of a part as written, -1 when the file holds none. False
/// with `why` on damage (the payload's end is the caller's to check).
bool readWalkPaths(ByteReader &r, WalkPaths &paths, const std::function<int(int)> &mapPart, QString &why);

} // namespace qv::format
