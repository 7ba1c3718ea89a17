#pragma once
// What the file browser asks of the rest of the program; the composition
// fills it when it creates the browser's host.

#include "core/start/program_requests.h"

#include <QString>

#include <functional>

class QWidget;

namespace sora {

struct FileBrowserServices : AsksProgram {
    using AsksProgram::AsksProgram;
    std::function<void()> EditModeMenu_Click;
    /// Mai_ReadQrFile: reads a part file into the current level.
    std::function<void(const QString &folder, const QString &name, int dataOffset)> Mai_ReadQrFile;
    /// The shared colour dialog: true when a colour was confirmed (then `colour`, 0x00BBGGRR, holds it).
    std::function<bool(QWidget *owner, int flags, int &colour)> chooseColour;
};

} // namespace sora
