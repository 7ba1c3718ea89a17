#pragma once
// What drag editing asks of the rest of the program: the redraw, the open
// edit dialog, the clipboard's paste shift and the wall-opening fit, all
// through the program's requests.

#include "core/start/program_requests.h"
#include "qvi.h"

#include <functional>

namespace sora {

struct DragEditHooks : AsksProgram {
    using AsksProgram::AsksProgram;
};

} // namespace sora
