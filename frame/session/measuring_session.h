#pragma once
// Measuring between two clicks and the perspective camera's markers in the
// orthographic panes, as the main window uses them: the measure command, the
// mouse steps of state 19, the rubber line and the markers painted over the
// panes, and the redraw of the markers after a change of the perspective
// view alone.

#include "panes/measuring.h"
#include "panes/viewpoint_markers.h"

#include <utility>
#include <vector>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class ProgramContext;
struct DrawAreaMouseHooks;

class MeasuringSession {
public:
    /// None is owned; all must outlive the object. The measure command and
    /// the overlays of the four panes are connected here; `area` is used only
    /// when a command or a mouse step runs.
    MeasuringSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window);
    /// Takes its overlays off the panes.
    ~MeasuringSession();

    /// The mouse steps of state 19 and the markers' redraw after a view drag.
    void connect(DrawAreaMouseHooks &mouse);

    Measuring &measuring() { return m_measuring; }
    ViewpointMarkers &markers() { return m_markers; }

private:
    DrawingAreaSession &m_area;
    MainWindow &m_window;
    Measuring m_measuring;
    ViewpointMarkers m_markers;
    std::vector<std::pair<int, int>> m_overlays; ///< pane and overlay id
};

} // namespace sora
