/*
 * Answers the counts and the action check by passing the part or group index straight to the
 * engine, keeping nothing between calls.
 */
#include "tree_item_facts.h"

#include "qvi.h"

namespace sora {

int TreeItemFacts::checkAction(int group) const { return Qvi_CheckAction(group); }

int TreeItemFacts::actionCount(int group) const { return Qvi_GetActionNum(group); }

int TreeItemFacts::sensorCount(int part) const { return Qvi_GetSensorNum(part); }

int TreeItemFacts::routeCount(int part) const { return Qvi_GetActionRouteNum(part); }

} // namespace sora
