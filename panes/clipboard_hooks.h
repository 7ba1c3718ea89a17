#pragma once
// What the clipboard, delete and undo commands need beyond the main window's
// own services and the program's requests (the parts tree, the editing level
// and the layer lists among them): the panes' selection and the owners of the
// views and of other undo records. The lead wires each; an empty one is
// skipped (a question answers its default).

#include "core/start/program_requests.h"

#include <functional>

namespace sora {

struct ClipboardHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    // ---- the panes' selection
    /// Selects a shape or part as a click does, without the state switch.
    std::function<void(int model, int shape)> selectShape;
    std::function<void(int part)> selectPart;

    // ---- other owners
    /// Prt_NameForm.createLevel: the dialog that names and makes a child part.
    std::function<void()> createChildPart;
    /// ReplacedByPart: the part that replaced another from the palette (undo kind 20), -1 none.
    std::function<int()> replacedByPart;
};

} // namespace sora
