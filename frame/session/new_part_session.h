#pragma once
// The commands that make a new child part: the main window's
// "下層パーツの作成" (a child of the part receiving new objects) and the
// hierarchy window's (a child of the selected node's part), both through the
// naming dialog.

#include "parts/new_part_dialog.h"

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;

class NewPartSession {
public:
    /// None is owned; all must outlive the object.
    NewPartSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                   MainWindowServices &services);

    /// Prt_NameForm.createLevel, from the main window's command.
    void createLevel();
    /// The hierarchy window's CreateChildPartsMenu_Click.
    void CreateChildPartsMenu_Click();

private:
    void made(int part);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindowServices &m_services;
    NewPartHooks m_hooks;
};

} // namespace sora
