#pragma once
// The main window's menu tree as data: one row per item, in display order,
// from which the menu bar and the two pop-up menus are built.

#include <span>

namespace sora {

/// Initial marks of a menu item; an item without marks starts visible,
/// enabled and unchecked.
enum MenuMark : unsigned {
    Hidden = 1u << 0,
    Disabled = 1u << 1,
    Checked = 1u << 2,
};

struct MenuTableRow {
    /// 0 for a top-level menu, 1 for its items, 2 for the items of a submenu.
    /// A row followed by a deeper row opens a submenu.
    int depth;
    /// The control name; members of an array share it.
    const char *name;
    /// The array index, or -1 for an item that is not an array member.
    int index;
    /// UTF-8 caption with its "&" access key; "-" makes a separator.
    const char *caption;
    /// The shortcut key in Qt's portable text ("Ctrl+N", "Del"), or "".
    const char *shortcut;
    /// MenuMark bits.
    unsigned marks;
};

/// The rows of the menu bar, followed by the two menus that only serve as
/// pop-up menus ("DemandMenu" for the drawing panes, "ContPalMenu" for the
/// palette panel), which start hidden in the bar.
std::span<const MenuTableRow> mainMenuTable();

} // namespace sora
