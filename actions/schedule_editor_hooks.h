#pragma once
// What both editors of the schedule window (the walk-path keys and a part's
// action keys) ask: the program's requests, and the window's status line.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

struct ScheduleEditorHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Panel 1 of the schedule window's status bar shows `text` ("" empties it).
    std::function<void(const QString &text)> setStatusText;
};

} // namespace sora
