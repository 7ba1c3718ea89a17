#pragma once
// The creation commands as the main window uses them: "形状入力(&S)" and
// its copies in the pane pop-up menu and the modelling tool bar arm the
// creation controller, the drawing area's mouse drives it in program state
// 12, and the band is painted over the pane it is dragged in.

#include "shapes/creation_controller.h"

#include <utility>
#include <vector>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class ProgramContext;
struct DrawAreaMouseHooks;

class ShapeCreationSession {
public:
    /// None is owned; all must outlive the object. The command array
    /// "ModelCreate" is connected here; the kinds the engine cannot make yet
    /// stay disabled.
    ShapeCreationSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window);
    ~ShapeCreationSession();

    /// The mouse in program state 12.
    void connect(DrawAreaMouseHooks &mouse);

    CreationController &controller() { return m_controller; }

private:
    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    CreationController m_controller;
    std::vector<std::pair<int, int>> m_overlays; ///< pane, painter id
};

} // namespace sora
