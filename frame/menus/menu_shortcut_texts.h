#pragma once
// The key texts shown beside the menu items whose keys the main window's own
// key handling acts on (they are not the items' shortcut keys).

namespace sora {

class CommandRegistry;

/// Appends a tab and the key text to the caption of each of those items
/// ("システム終了(&X)" + "\t" + "Alt+F4", ...); the menus show the text after
/// the tab in the shortcut column. The load sequence calls it once, after the
/// menus and tool bars are built. An item whose caption already carries a tab
/// is left as it is, so a second call changes nothing; missing items are
/// skipped.
void AppendMenuShortcutTexts(CommandRegistry &registry);

} // namespace sora
