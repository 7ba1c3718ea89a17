#pragma once
// The sensor definition dialog and the action-propagation route dialog as
// the running program opens them: the Edit menu's "*センサー設定(&S)..."
// (SensorMenu) switches to sensor definition (state 13) and opens the
// sensor dialog on the editing level; "*動作伝播ルート設定(&H)..."
// (RouteMenu) opens the route dialog on the selected part. The hierarchy
// window's sensor and route items open them the same way. While the sensor
// dialog is open, a press in a pane picks a sensor box and a drag moves it,
// and the hierarchy window opens no editor. Each dialog is made on first use
// and kept.

#include <QPointer>

namespace sora {

class DrawingAreaSession;
class MainWindow;
class MainWindowServices;
class MessagePresenter;
class ProgramContext;
class RouteForm;
class SensorDefineForm;
struct ActionDialogServices;

class ActionDialogsSession {
public:
    /// None is owned; all must outlive the object. The menu commands, the
    /// hierarchy window's hooks and the panes' sensor hooks are connected here.
    ActionDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                         MainWindowServices &services, MessagePresenter &messages);
    ~ActionDialogsSession();

    /// SensorMenu_Click: the command's help text, state 13, the sensor dialog.
    void SensorMenu_Click();
    /// RouteMenu_Click: the command's help text, the route dialog.
    void RouteMenu_Click();
    /// The sensor dialog on the sensors of g_CurrentLevel (the open one is brought to the front).
    void SensorDefine();
    /// The route dialog on g_SelectedParts; nothing without a selected part.
    void RouteSet();

    /// g_SensorDialogOpen.
    bool sensorDialogOpen() const;
    /// The dialogs, null before their first use.
    SensorDefineForm *sensorForm() const;
    RouteForm *routeForm() const;

private:
    ActionDialogServices services() const;
    bool sensorPress(int pane, float x, float y, int shift);

    DrawingAreaSession &m_area;
    ProgramContext &m_c;
    MainWindow &m_window;
    MainWindowServices &m_services;
    MessagePresenter &m_messages;
    QPointer<SensorDefineForm> m_sensors;
    QPointer<RouteForm> m_route;
};

} // namespace sora
