#pragma once
// What the parts tree needs of other parts of the program. The lead wires
// each; an empty one is skipped.

#include <functional>

namespace sora {

struct PartsTreeHooks {
    /// Lev_UpdateMenuState (the hierarchy window's menu state for the selected
    /// node; 1: a row of the shape list is chosen, 0: otherwise).
    std::function<void(int shapeFlag)> Lev_UpdateMenuState;
    /// Col_FillColorList (materials): rebuilds the scene colour list.
    std::function<void()> Col_FillColorList;
    /// SetProgramState with the current state: menus and tool bars follow
    /// the window's opening and closing.
    std::function<void()> refreshProgramState;
};

} // namespace sora
