#pragma once
// What the parts tree and its window need of other parts of the program. The
// lead wires each; an empty one is skipped (a question answers its default).

#include "core/start/program_requests.h"
#include "core/basics/call_hook.h"

#include <QString>

#include <functional>

namespace sora {

/// The commands of the hierarchy window's menus that open editors or change
/// switches; each runs on the tree's selected node. An item whose command
/// is not connected stays disabled.
struct TreeMenuCommandHooks {
    std::function<void()> PartsSelect_Click;
    std::function<void()> PartsAttri_Click;
    std::function<void()> ShapeEdit_Click;
    /// The colour dialog on the node's shape; a shape without a colour of
    /// its own (-1) gets a scene colour first, so the dialog has one to edit.
    std::function<void()> SetColorMenu_Click;
    std::function<void()> SetTextureMenu_Click;
    std::function<void()> SetDispMenu_Click;
    std::function<void()> SetPositionMenu_Click;
    /// The linked-files dialog of the node's part.
    std::function<void()> SetObjectMenu_Click;
    std::function<void()> AddPartsToListMenu_Click;
    std::function<void()> LockMenu_Click;
    std::function<void()> CreateChildPartsMenu_Click;
    std::function<void()> NewData_Click;
    std::function<void()> LightOnOffMenu_Click;
};

struct PartsTreeHooks : AsksProgram {
    using AsksProgram::AsksProgram;

    // ---- the editing level and the main window's level menu
    /// Enables both entries of the main window's level menu (up one level, to the top).
    std::function<void()> enableMoveUpMenu;


    // ---- editors and commands of the window's menus that other parts own
    /// Deletes walk path `path` (its row of the walk-path list and the engine's path).
    std::function<void(int path)> deleteWalkPath;

    // ---- a palette texture dropped on a node
    /// The texture palette's target level (Pal_ObjectIndex: 0 whole part,
    /// 1 element, 2 shape, 3 face).
    std::function<int()> textureDropLevel;
    /// Applies the palette texture at `path` as the panes' texture drop
    /// does, with its undo record: `kind` 0 to the whole `part`, 2 to
    /// `shape` of `group`, 3 to its `face`. True when it was set.
    std::function<bool(int kind, int part, int group, int shape, int face, const QString &path)> applyTextureDrop;

    TreeMenuCommandHooks commands;
};

} // namespace sora
