/*
 * Ties pane layouts to menu entries in both directions. One table indexed by layout serves the
 * lookup and the check marks, while two switches turn an entry's index back into its layout and
 * must mirror that table.
 */
#include "pane_layout_menu.h"

#include "frame/menus/command.h"
#include "frame/menus/command_registry.h"
#include "frame/layout/pane_placement.h"

#include <array>

namespace sora {

namespace {

// The row number is the layout: row 0 names SplitBMenu entry 2, and PaneLayoutOfSplitBMenu(2)
// gives 0 back.
constexpr std::array<PaneLayoutMenuEntry, PaneLayoutCount> Entries{{
    {"SplitBMenu", 2, "FrontView"},
    {"SplitBMenu", 3, "SideView"},
    {"SplitBMenu", 1, "TopView"},
    {"SplitBMenu", 0, "PersView"},
    {"SplitAMenu", 1, "AllView"},
    {"SplitAMenu", 0, "TwoSideView"},
}};

} // namespace

PaneLayoutMenuEntry PaneLayoutMenuEntryOf(int layout)
{
    return Entries[std::size_t(ValidPaneLayout(layout))];
}

void CheckPaneLayoutMenu(CommandRegistry &commands, int layout)
{
    layout = ValidPaneLayout(layout);
    for (int each = 0; each < PaneLayoutCount; ++each) {
        const PaneLayoutMenuEntry &entry = Entries[std::size_t(each)];
        // A layout whose command is not registered is skipped and the others are still marked.
        if (Command *command = commands.find(QLatin1String(entry.name), entry.index))
            command->setChecked(each == layout);
    }
}

int PaneLayoutOfSplitAMenu(int index)
{
    switch (index) {
    case 0: return 5;
    case 1: return 4;
    default: return -1;
    }
}

int PaneLayoutOfSplitBMenu(int index)
{
    switch (index) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 0;
    case 3: return 1;
    default: return -1;
    }
}

} // namespace sora
