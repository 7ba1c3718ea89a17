#pragma once
// The pop-up menu of the four drawing panes ("DemandMenu"): one menu of the
// main window, rebuilt at every opening from the program state and the
// selection in one of four versions (paste and create, part, shape,
// walk-through). Each entry runs the handler of the main-window command it
// stands for, through the command registry, and is usable only while that
// command has a handler and is enabled: an entry whose command nobody has
// connected yet stays greyed.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>
#include <vector>

namespace sora {

class Command;
class CommandRegistry;
class MainMenus;
class ProgramContext;

/// What the menu reads that the registry does not hold.
struct DrawAreaPopupHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<int()> walkMethod;           ///< the walk method, 0..5
};

class DrawAreaPopupMenu {
public:
    /// The usable entries are DemandMenuEntry(1) to (EntryCount).
    static constexpr int EntryCount = 26;

    /// The versions; their numbers are those of the menu state that selects them.
    enum Version { NoMenu, PasteAndCreate, PartVersion, ShapeVersion, WalkThroughVersion };

    /// None is owned; all must outlive the object.
    DrawAreaPopupMenu(ProgramContext &context, CommandRegistry &commands, MainMenus &menus,
                      DrawAreaPopupHooks hooks);

    /// Mai_InitPopupEntries: removes the entries a former call added, adds
    /// entries 1 to 26 and hides entry 0, the table's placeholder.
    void Mai_InitPopupEntries();

    /// The menu state of this moment: 4 for a selected shape, 2 for a
    /// selected part and 1 for nothing in the view state (0); 4 or 1 while a
    /// creation is armed (12); the program state itself otherwise.
    int menuState() const;
    /// The version that a menu state shows.
    static Version versionOf(int menuState);

    /// Sets caption, check, enabled and visible marks of every entry for the
    /// version of the moment; false (and nothing set) when it has none.
    bool prepare();
    /// Mai_PopupMenu: prepares the menu and shows it at the pointer; returns
    /// when it has closed, after the handler of a chosen entry has run.
    /// Nothing when the state has no version. `pane` (the pane clicked) is
    /// not used.
    void Mai_PopupMenu(int pane);
    /// DemandMenuEntry_Click: runs the command of entry `index` of the
    /// version of this moment, if the entry has one and it is usable now.
    void DemandMenuEntry_Click(int index);

    /// The entry `index` (0..26), or null before Mai_InitPopupEntries.
    Command *entry(int index) const;

private:
    struct Row;
    /// Entries 1, 2, ... of `version` as this moment shows them.
    std::vector<Row> rows(Version version) const;
    /// True when the command has a handler and it and every menu above it are enabled.
    bool usable(const QString &commandId) const;
    void fill(Version version);

    ProgramContext &m_c;
    CommandRegistry &m_commands;
    MainMenus &m_menus;
    DrawAreaPopupHooks m_hooks;
};

} // namespace sora
