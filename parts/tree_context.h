#pragma once
// What the parts tree's procedures share: the tree control, the tree's own
// state, the program's working state (selection and editing level), the item
// facts, the hooks to the rest of the program and the window's menu state.

#include "parts/tree_hooks.h"
#include "parts/tree_state.h"

#include <functional>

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
    /// The window's menu state for the selected node (Lev_UpdateMenuState);
    /// the window sets it. The flag is set to 1 when the rules for shapes applied.
    std::function<void(int &shapeFlag)> menuState;

    /// Lev_UpdateMenuState: the window's menus follow the selected node;
    /// `shapeFlag` 1 after a shape operation or a choice in the shape list.
    void Lev_UpdateMenuState(int shapeFlag) const
    {
        if (menuState)
            menuState(shapeFlag);
    }
};

} // namespace sora
