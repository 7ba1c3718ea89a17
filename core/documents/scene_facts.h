#pragma once
// Facts about the open scene that the document commands decide by.

#include <vector>

namespace sora {

/// True when the root part has no child part and no instance group of its own.
bool SceneIsEmpty();

/// True when a top-level part was made by the floor-plan wizard (wizard id 2).
bool HasFloorPlanWizardPart();

/// The engine indexes of the scene's colours, in the engine's order.
std::vector<int> SceneColourIndexes();

} // namespace sora
