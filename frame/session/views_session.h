#pragma once
// The views as the main window uses them: the view module with the tool
// bar's view list, the fixed viewpoints, the view menu's registered views and
// "その他...", and the two-point view command with its rubber line over the
// top pane and its glide through the main timer.

#include <functional>
#include <memory>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class ProgramContext;
class TwoPointCommand;
class ViewModule;

class ViewsSession {
public:
    /// None is owned; all must outlive the object. The commands OtherViewData
    /// and ViewTwoPointMenu, the overlay of the top pane and the tool bar's
    /// view list are connected here.
    ViewsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window, MainWindowServices &services);
    ~ViewsSession();

    ViewModule &module() { return *m_module; }
    TwoPointCommand &twoPoint() { return *m_twoPoint; }

    /// Viw_FillViewList: the tool bar's view list built anew.
    void Viw_FillViewList();
    /// The view list back to its first entry (the current view), the control events held off.
    void resetFixedViewList();
    /// Mai_ViewPointToMenu: the view menu's registered views built anew.
    void Mai_ViewPointToMenu();
    /// Mai_FixedViewChange: the perspective view to preset 1..8.
    void Mai_FixedViewChange(int preset);
    /// Viw_RefreshViewDialogs: the open view dialog follows the current view.
    void Viw_RefreshViewDialogs();
    /// The view dialogs' own refresh, run by Viw_RefreshViewDialogs.
    void setViewDialogsRefresh(std::function<void()> refresh);

    /// OtherViewData_Click: "その他の視点", modal.
    void OtherViewData_Click();
    /// ViewTwoPointMenu_Click: the two-point command on or off.
    void ViewTwoPointMenu_Click();
    /// Viw_CancelTwoPointMode: true when the command was on.
    bool Viw_CancelTwoPointMode();

private:
    void connectTwoPoint();

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    std::unique_ptr<ViewModule> m_module;
    std::unique_ptr<TwoPointCommand> m_twoPoint;
    std::function<void()> m_refreshDialogs;
};

} // namespace sora
