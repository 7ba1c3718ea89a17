#pragma once
// What drag editing asks of the rest of the program: the redraw, the open
// edit dialog, the clipboard's paste shift and the wall-opening fit. The
// lead wires each member; one left empty does nothing (answers false).

#include "qvi.h"

#include <functional>

namespace sora {

struct DragEditHooks {
    /// RefreshByChange of the redraw: redraws the pane of the step (0..3).
    std::function<void(int kind)> RefreshByChange;
    /// Prt_RefreshEditDialog: shows the changed offset in the open edit
    /// dialog (see EditDialogRefresh).
    std::function<void()> Prt_RefreshEditDialog;
    /// Prt_UpdatePasteShift: the clipboard's next paste follows the moved selection.
    std::function<void()> Prt_UpdatePasteShift;
    /// True while the menu entry "壁穴開けモード(&V)" (OpenWindowMode) carries its check mark.
    std::function<bool()> wallOpeningMode;
    /// Prt_FitWalls: fits the openings of the walls around the part placed at
    /// this offset and turns the rotation along the wall; true when the
    /// perspective pane's move plane changed to follow a wall (the drag then
    /// goes on step by step).
    std::function<bool(Vector3 &position, Vector3 &rotation, Vector3 &size)> Prt_FitWalls;
    /// Empties the wall list of the wall-opening fit (g_WallListCount = 0).
    std::function<void()> clearWallList;
    /// Prt_RestoreFittedWalls: the walls a wall-following drag fitted get
    /// their openings back (and the drag's kept original offset returns).
    std::function<void()> Prt_RestoreFittedWalls;
};

} // namespace sora
