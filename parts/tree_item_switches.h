#pragma once
// g_LevItemVisible: which kinds of item node the parts tree makes, one switch
// per kind, kept under Environment as "LevItemVisible0" to "LevItemVisible9"
// (32-bit, 0 hidden, non-zero shown; a missing value is written as 0).

#include "core/settings/setting_decl.h"

#include <array>

namespace sora {

/// The item kinds, numbered as stored.
enum class TreeItemKind : int {
    Placement = 0,
    Sensors = 1,
    Routes = 2,
    Attribute = 3,
    Actions = 4,
    Anchor = 5,
    Inline = 6,
    LinkFiles = 7,
    Textures = 8,
    Colour = 9,
};

struct TreeItemSwitches {
    static constexpr int Count = 10;
    std::array<bool, Count> shown{};

    bool operator[](TreeItemKind kind) const { return shown[std::size_t(kind)]; }
    void set(TreeItemKind kind, bool on) { shown[std::size_t(kind)] = on; }
    /// Every kind shown.
    static TreeItemSwitches all();
};

namespace TreeItemSettings {

/// The setting of one kind.
IntSetting setting(TreeItemKind kind);
/// GetLevViewItem: the ten switches as stored (missing values are written as 0).
TreeItemSwitches read();
/// SetLevViewItem: writes the ten switches (-1 shown, 0 hidden).
void write(const TreeItemSwitches &switches);

} // namespace TreeItemSettings
} // namespace sora
