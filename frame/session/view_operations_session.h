#pragma once
// The view operations as the main window uses them: the view menu's fit,
// mode, angle-of-view, base-plane and viewpoint commands, the zoom by
// click, band and wheel in the panes with the band painted over them, and
// the double-click action of a pane, and what a drag does to the camera.

#include "core/services/asset_locator.h"

#include <memory>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class CameraDrag;
class ViewOperations;

class ViewOperationsSession {
public:
    /// None is owned; all must outlive the object. The view commands, the
    /// band painter and the wheel are connected here; `area` must have its
    /// mouse dispatch.
    ViewOperationsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                          MainWindowServices &services, MessagePresenter &messages);
    ~ViewOperationsSession();

    ViewOperations &operations() { return *m_ops; }
    /// The drag steps of the view modes (the mouse dispatch's view drags).
    CameraDrag &cameraDrag() { return *m_cameraDrag; }

private:
    void connectCommands(MainWindow &window);
    void connectPanes(MainWindow &window);

    AssetLocator m_assets;
    std::unique_ptr<ViewOperations> m_ops;
    std::unique_ptr<CameraDrag> m_cameraDrag;
};

} // namespace sora
