#pragma once
// A group's action as script lines (docs/formats/script.md, Actions): what a
// program writes to hand an action over in a script.

#include "scene/part_action.h"
#include "scene/sensor.h"

#include <QString>

#include <functional>
#include <vector>

namespace qv {

/// The `action` line, one `action-key` line a key and an `action-sound`
/// line for each sound set, to follow the `part`
/// line (and its `link`, if any) of a part drawing the group; locations in
/// millimetres (after a `unit mm` line).
QString scriptLinesOfAction(const PartAction &action);

/// The `sensor` lines of `part`'s sensors, the holder named by `partKey`
/// (empty: the part the script is read into) and targets by `targetKey`
/// (a sensor whose target has no key is left out); lengths in millimetres.
QString scriptLinesOfSensors(const std::vector<Sensor> &sensors, const QString &partKey,
                             const std::function<QString(int part)> &targetKey);

/// The `route` lines of a part's route: `partKey` the part's key, entries
/// named by `entryKey` (an entry without a key is left out).
QString scriptLinesOfRoute(const std::vector<int> &route, const QString &partKey,
                           const std::function<QString(int part)> &entryKey);

} // namespace qv
