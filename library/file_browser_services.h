#pragma once
// What the file browser asks of the rest of the program; the composition
// fills it when it creates the browser's host.

#include <QString>

#include <functional>

class QWidget;

namespace sora {

struct FileBrowserServices {
    std::function<void(int state)> SetProgramState;
    std::function<void()> EditModeMenu_Click;
    /// Mai_ReadQrFile: reads a part file into the current level.
    std::function<void(const QString &folder, const QString &name, int dataOffset)> Mai_ReadQrFile;
    std::function<int()> paneLayout;        ///< g_PaneLayout (4 = four panes)
    std::function<bool()> partsWindowShown; ///< g_PartsWindowShown
    std::function<void()> raisePartsWindow; ///< puts the hierarchy window back on top
    /// The shared colour dialog: true when a colour was confirmed (then `colour`, 0x00BBGGRR, holds it).
    std::function<bool(QWidget *owner, int flags, int &colour)> chooseColour;
};

} // namespace sora
