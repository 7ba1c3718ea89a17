/*
 * Walks the routes of live parts depth first from one part, visiting each part once, and answers
 * the loop question by looking for the part in what the candidate reaches.
 */
#include "action_route.h"

#include "scene.h"

#include <unordered_set>

namespace qv {

std::vector<int> routeReach(const Scene &scene, int part)
{
    std::vector<int> order;
    if (!scene.part(part))
        return order;
    std::unordered_set<int> seen{part};
    // An explicit stack: a long chain of routes is no deep recursion.
    std::vector<std::pair<int, std::size_t>> stack{{part, 0}};
    order.push_back(part);
    while (!stack.empty()) {
        // These references point into the stack, so they must not be used after the emplace_back
        // below, which may move its storage.
        auto &[at, next] = stack.back();
        const std::vector<int> &route = scene.part(at)->route;
        if (next >= route.size()) {
            stack.pop_back();
            continue;
        }
        const int entry = route[next++];
        if (!scene.part(entry) || !seen.insert(entry).second)
            continue;
        order.push_back(entry);
        stack.emplace_back(entry, 0);
    }
    return order;
}

bool routeWouldLoop(const Scene &scene, int part, int candidate)
{
    // Tested apart because routeReach returns nothing for a part that is not live.
    if (candidate == part)
        return true;
    for (int reached : routeReach(scene, candidate))
        if (reached == part)
            return true;
    return false;
}

} // namespace qv
