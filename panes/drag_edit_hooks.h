#pragma once
// What drag editing asks of the rest of the program: the redraw, the open
// edit dialog, the clipboard's paste shift and the wall-opening fit. The
// lead wires each member; one left empty does nothing (answers false).

#include "core/start/program_requests.h"
#include "qvi.h"

#include <functional>

namespace sora {

struct DragEditHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Prt_RefreshEditDialog: shows the changed offset in the open edit
    /// dialog (see EditDialogRefresh).
    std::function<void()> Prt_RefreshEditDialog;
    /// Prt_UpdatePasteShift: the clipboard's next paste follows the moved selection.
    std::function<void()> Prt_UpdatePasteShift;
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
