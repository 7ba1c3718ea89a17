/*
 * Opens the sensor and route dialogs and passes pane input on to the sensor dialog. The
 * constructor hooks the two menu commands, the hierarchy window's editor hooks and the panes'
 * mouse and key hooks to this object, and both menu and hierarchy window end up in SensorDefine or
 * RouteSet. Each form is made at its first opening, kept, and loaded again at a later one.
 * sensorDialogOpen is the gate for pane input: while it is false, presses, drags and key
 * adjustments leave the sensors alone.
 */
#include "frame/session/action_dialogs_session.h"
#include "core/start/program_numbers.h"

#include "actions/action_dialog_services.h"
#include "actions/route_form.h"
#include "actions/sensor_define_form.h"
#include "core/start/program_context.h"
#include "frame/menus/command_registry.h"
#include "frame/session/drawing_area_session.h"
#include "frame/session/keys_session.h"
#include "panes/pane_keys.h"
#include "frame/session/main_window.h"
#include "frame/session/main_window_services.h"
#include "frame/session/tree_commands_session.h"
#include "panes/mouse_dispatch.h"
#include "parts/parts_list_dialog.h"
#include "parts/tree_service.h"

namespace sora {

namespace {

/// Sen_SelectSensor: a sensor, or a handle of the selected one, was hit.
constexpr int kSensorHit = 0, kHandleHit = 1;

} // namespace

// The handlers and hooks capture this object, so none of them may run after it is gone.
ActionDialogsSession::ActionDialogsSession(DrawingAreaSession &area, ProgramContext &context, MainWindow &window,
                                           MainWindowServices &services, MessagePresenter &messages)
    : m_area(area), m_c(context), m_window(window), m_services(services), m_messages(messages)
{
    m_window.commands().setHandler(QStringLiteral("SensorMenu"), [this] { SensorMenu_Click(); });
    m_window.commands().setHandler(QStringLiteral("RouteMenu"), [this] { RouteMenu_Click(); });
    TreeEditorHooks &editors = m_area.treeCommands().editorHooks();
    editors.SensorDefine = [this] { SensorDefine(); };
    editors.RouteSet = [this] { RouteSet(); };
    editors.sensorDialogOpen = [this] { return sensorDialogOpen(); };
    DrawAreaMouseHooks &mouse = m_area.mouse().hooks();
    mouse.sensorPress = [this](int pane, float x, float y, int shift) { return sensorPress(pane, x, y, shift); };
    // The form pointer is null before the first opening, so the drag must test for an open dialog
    // before it reaches through it.
    mouse.sensorDragStep = [this](int pane, float x, float y, float pressX, float pressY) {
        if (sensorDialogOpen())
            m_sensors->Sen_MoveSensor(pane, x, y, pressX, pressY);
    };
    m_area.keys().paneKeys().hooks().Sen_AdjustSensor = [this](const Vector3 &offset, const Vector3 &scale) {
        if (sensorDialogOpen())
            m_sensors->Sen_AdjustSensor(offset, scale);
    };
}

ActionDialogsSession::~ActionDialogsSession()
{
    // A QPointer turns null when its form is destroyed elsewhere, so a form that was never made or
    // is already gone makes this a delete of null, which does nothing.
    delete m_sensors.data();
    delete m_route.data();
}

ActionDialogServices ActionDialogsSession::services() const
{
    ActionDialogServices s(m_area.requests(), m_c.state, m_c.environment, m_messages);
    s.productTitle = m_c.start.g_ProductTitle;
    // The part starts at -1, and the caller gets that value back if the picker leaves it
    // untouched.
    s.selectPartsIndex = [](QWidget *owner) {
        int part = -1;
        PartsListForm::selectPartsIndex(part, owner);
        return part;
    };
    return s;
}

void ActionDialogsSession::SensorMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("SensorDef"));
    m_services.SetProgramState(SensorState);
    // Only the menu lowers the hierarchy window here; the window's own sensor item goes straight
    // to SensorDefine.
    if (m_area.requests().partsWindowShown())
        m_area.tree().SetWindowPos(-2);
    SensorDefine();
}

void ActionDialogsSession::RouteMenu_Click()
{
    m_services.ShowCommandHelp(QStringLiteral("ModelRoute"));
    RouteSet();
}

void ActionDialogsSession::SensorDefine()
{
    // An open dialog is brought forward without loading again, so a change of g_CurrentLevel does
    // not reach it until it has been closed and reopened.
    if (sensorDialogOpen()) {
        m_sensors->raise();
        m_sensors->activateWindow();
        return;
    }
    if (!m_sensors)
        m_sensors = new SensorDefineForm(services(), &m_window);
    m_sensors->load(m_c.state.g_CurrentLevel);
}

void ActionDialogsSession::RouteSet()
{
    // An open route dialog is left exactly as it is, neither loaded again nor raised.
    if (m_route && m_route->isLoaded())
        return;
    if (!m_route)
        m_route = new RouteForm(services(), &m_window);
    m_route->load();
}

SensorDefineForm *ActionDialogsSession::sensorForm() const { return m_sensors.data(); }

RouteForm *ActionDialogsSession::routeForm() const { return m_route.data(); }

// The form outlives its closing, so its existence alone does not mean that it is open.
bool ActionDialogsSession::sensorDialogOpen() const { return m_sensors && m_sensors->isLoaded(); }

bool ActionDialogsSession::sensorPress(int pane, float x, float y, int shift)
{
    if (!sensorDialogOpen())
        return false;
    // The selection has to run first, because the offset read below is the one it leaves behind.
    const int hit = m_sensors->Sen_SelectSensor(pane, x, y, shift);
    if (hit != kSensorHit && hit != kHandleHit)
        return false;
    // A hit counts only when a sensor is really selected: hit 0 with an offset of -1 still returns
    // false.
    return m_sensors->Sen_GetSensorOffset() != -1;
}

} // namespace sora
