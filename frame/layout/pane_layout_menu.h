#pragma once
// The menu entries of the six pane layouts, their check marks and their
// status help keys.

#include <QString>

namespace sora {

class CommandRegistry;

/// The menu entry that stands for a pane layout.
struct PaneLayoutMenuEntry {
    const char *name; ///< control name ("SplitAMenu" or "SplitBMenu")
    int index;        ///< entry in the control array
    const char *helpKey; ///< the status help text's key
};

/// The entry of `layout` 0..5; layouts out of range give layout 5's entry.
PaneLayoutMenuEntry PaneLayoutMenuEntryOf(int layout);

/// Checks the entry of `layout` and clears the checks of the other five.
void CheckPaneLayoutMenu(CommandRegistry &commands, int layout);

/// The layout chosen by SplitAMenu entry `index`: 0 -> 5, 1 -> 4; -1 for
/// any other index.
int PaneLayoutOfSplitAMenu(int index);
/// The layout chosen by SplitBMenu entry `index`: 0 -> 3, 1 -> 2, 2 -> 0,
/// 3 -> 1; -1 for any other index.
int PaneLayoutOfSplitBMenu(int index);

} // namespace sora
