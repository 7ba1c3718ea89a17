#pragma once
// What the walk-through's mode, methods and steps ask of the rest of the
// window: the program state, the menus, the panes, the saved view, the floor
// tabs, the sounds and the walk palette. The walk session connects them; an
// empty one does nothing (a question answers its default).

#include "core/start/program_requests.h"
#include "core/basics/call_hook.h"
#include "qvi.h"

#include <QString>

#include <functional>

namespace sora {

struct WalkHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- frame
    std::function<void(bool show)> ShowEditMenus;
    std::function<bool(const QString &menu)> menuChecked;
    std::function<void(const QString &menu, const QString &caption)> setMenuCaption;
    /// CmdColMak(1) and (2) of the colour palette disabled with their greyed pictures.
    std::function<void()> disableColourTools;
    // ---- main timer
    // ---- panes and views
    std::function<void(Vector3 &eye, Vector3 &direction)> GetSavedView;
    // ---- floor tabs
    std::function<int()> floorTabCount;
    std::function<QString(int tab)> floorTabCaption;
    /// The storey part a floor tab stands for; -1 when none.
    std::function<int(int tab)> partOfFloorTab;
    /// The part's offset in world coordinates; false when it is not below the current level.
    std::function<bool(int part, Vector3 &offset)> GetPartWorldOffset;
};

} // namespace sora
