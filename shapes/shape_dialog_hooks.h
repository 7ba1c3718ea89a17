#pragma once
// What the shape property dialogs and their opener ask of the rest of the
// program; a hook left empty does nothing (answers false).

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

namespace sora {

struct ShapeDialogHooks : AsksProgram {
    using AsksProgram::AsksProgram;
    /// Lev_AfterShapeEdit: the parts tree shows the edited shape.
    std::function<void()> Lev_AfterShapeEdit;
    /// The parts tree built anew, after a new shape (and maybe its group)
    /// was deleted.
    std::function<void()> rebuildPartsTree;
    /// The application's title, of the dialogs' own message boxes.
    std::function<QString()> productTitle;
};

} // namespace sora
