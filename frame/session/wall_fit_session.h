#pragma once
// The wall-opening mode as the main window uses it: the menu switch
// "壁穴開けモード(&V)" (OpenWindowMode, also F2 and the tool bar's button)
// and the fit of the walls' openings, which everything that moves a part in
// that mode (the drag, the arrow keys, the drops, the alignment, the origin
// dialog and the part property dialog) and the undo that puts the openings
// back reach through the program's part requests.

#include "panes/wall_fit.h"

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;

class WallFitSession {
public:
    /// None is owned; all must outlive the object. `area` must have built
    /// its panes' subsystems; their wall hooks and the menu command are
    /// connected here.
    WallFitSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                   MainWindowServices &services);

    /// MainWindow.OpenWindowMode_Click: the selection mode, and the
    /// wall-opening mode switched on or off.
    void OpenWindowMode_Click();

    WallOpeningFit &fit() { return m_fit; }

private:
    void connectHooks();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    WallOpeningFit m_fit;
};

} // namespace sora
