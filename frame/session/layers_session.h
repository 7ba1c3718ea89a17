#pragma once
// The floor tabs and layer lists as the running program has them: the
// layers over the main window's floor tab strip and the main tool bar's
// layer list, connected to the editing level, the selection, the panes and
// the hierarchy window, and handed to the edits that change the hierarchy.

#include <memory>

namespace sora {

class ProgramRequests;

class FloorTabStripControl;
class MainWindow;
class PartsLayers;
class ProgramContext;
class ToolBarLayerList;

class LayersSession {
public:
    /// None is owned; all must outlive the object.
    LayersSession(ProgramContext &context, MainWindow &window, ProgramRequests &program);
    ~LayersSession();

    PartsLayers &partsLayers() { return *m_layers; }
    const PartsLayers &partsLayers() const { return *m_layers; }

private:
    void showLayerList();

    ProgramContext &m_c;
    MainWindow &m_window;
    std::unique_ptr<FloorTabStripControl> m_tabs;
    std::unique_ptr<PartsLayers> m_layers;
    std::unique_ptr<ToolBarLayerList> m_list;
};

} // namespace sora
