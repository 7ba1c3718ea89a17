#pragma once
// The current editing level: the one operation that makes a part the level
// (Mai_DispSelectLevel) and the main window's commands that walk the
// hierarchy (into the selected part, one level up, to the top), open the
// hierarchy window and lock or unlock the selection.

namespace sora {

class LevelHooks;
class MainWindowHooks;
class PartSwitches;
class ProgramContext;
class Selection;
struct WorkingState;

/// The views start afresh and are fitted to the editing level's contents.
void FitViewsToLevel();

class EditingLevel {
public:
    /// `context` holds the working state and the program state; `window`
    /// switches the state, redraws and writes the status bar; `selection`
    /// ends and makes selections; `switches` applies a part's handle
    /// switches; `hooks` reaches the layer lists, the tool bar and the
    /// hierarchy window. None is owned; all outlive this object.
    EditingLevel(ProgramContext &context, MainWindowHooks &window, Selection &selection, const PartSwitches &switches,
                 LevelHooks &hooks);

    /// Mai_DispSelectLevel: makes `level` the current editing level and the
    /// allocation layer, ends the selection, fits the views to the level,
    /// redraws when `drawflag` is set (and no floor tab is being selected and
    /// g_LoadPartsLayer_Redraw is on), rewrites the grid and base-size
    /// texts, switches to program state 1 and puts the fixed-view list back.
    /// When the engine refuses the level nothing changes (the old level, the
    /// selection and what the panes show stay) and false is returned.
    bool Mai_DispSelectLevel(int level, bool drawflag);

    /// MoveDownMenu_Click: "このパーツ階層へ移る(&D)": the selected part becomes the level.
    void MoveDownMenu_Click();

    /// MoveUpMenu_Click: index 1 "最上層のパーツ階層へ移る(&T)" makes the root
    /// the level with nothing selected; any other index "上のパーツ階層へ移る(&J)"
    /// makes the parent the level and selects the level left. Nothing
    /// changes at the root or when the engine refuses the new level.
    void MoveUpMenu_Click(int index);

    /// PartsLevelViewMenu_Click: "パーツ階層図(&K)..." opens the hierarchy window.
    void PartsLevelViewMenu_Click();

    /// LockMenu_Click: "ロック(&L)" locks the selected shape, else the
    /// selected part, when it is unlocked and unlocks it when it is locked;
    /// the menu's check mark shows the new state; the document is modified.
    void LockMenu_Click();

private:
    WorkingState &state() const;

    ProgramContext &m_context;
    MainWindowHooks &m_window;
    Selection &m_selection;
    const PartSwitches &m_switches;
    LevelHooks &m_hooks;
};

} // namespace sora
