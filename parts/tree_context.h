#pragma once
// What the parts tree's procedures share: the tree control, the tree's own
// state, the program's working state (selection and editing level), the item
// facts and the hooks to the rest of the program.

#include "parts/tree_hooks.h"
#include "parts/tree_state.h"

namespace sora {

class PartsTreeView;
class TreeItemFacts;
struct WorkingState;

struct PartsTreeContext {
    PartsTreeView &TV;
    PartsTreeState &tree;
    WorkingState &state;
    const TreeItemFacts &facts;
    const PartsTreeHooks &hooks;

    /// Runs the Lev_UpdateMenuState hook when there is one.
    void Lev_UpdateMenuState(int shapeFlag) const
    {
        if (hooks.Lev_UpdateMenuState)
            hooks.Lev_UpdateMenuState(shapeFlag);
    }
};

} // namespace sora
