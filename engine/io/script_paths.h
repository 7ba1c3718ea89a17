#pragma once
// Walk paths as script lines (docs/formats/script.md, Walk paths): what a
// program writes to hand its paths over in a script.

#include "scene/walk_paths.h"

#include <QString>

#include <functional>

namespace qv {

/// The `path`, `key` and `path-action` lines of every path, after a
/// `unit mm` line (lengths are written in millimetres). `partKey` gives the
/// key the script defined for a part (`part ... as KEY`); a path action
/// whose part has none (or -1) is written without a part.
QString scriptLinesOfWalkPaths(const WalkPaths &paths, const std::function<QString(int part)> &partKey);

} // namespace qv
