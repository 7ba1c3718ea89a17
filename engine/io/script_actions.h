#pragma once
// A group's action as script lines (docs/formats/script.md, Actions): what a
// program writes to hand an action over in a script.

#include "scene/part_action.h"

#include <QString>

namespace qv {

/// The `action` line and one `action-key` line a key, to follow the `part`
/// line (and its `link`, if any) of a part drawing the group; locations in
/// millimetres (after a `unit mm` line).
QString scriptLinesOfAction(const PartAction &action);

} // namespace qv
