#pragma once
// Action-propagation routes: a part's route lists the parts whose actions
// start with its own (Part::route). Routes never loop: a part never
// reaches itself through them.

#include <vector>

namespace qv {

class Scene;

/// The most entries a part's route keeps.
inline constexpr int kMaxRouteEntries = 100000;

/// True when giving `part`'s route the entry `candidate` would let an
/// action come back round: `candidate` is `part`, or `part` is reached
/// from `candidate` along the routes of live parts.
bool routeWouldLoop(const Scene &scene, int part, int candidate);

/// `part` and every live part its route reaches, directly or through the
/// routes of the parts on it, each once, in the order the action travels
/// (depth first, entries in list order). A loop a file brought is cut
/// where a part comes round again.
std::vector<int> routeReach(const Scene &scene, int part);

} // namespace qv
